#pragma once
// Writes the large parts of a save straight to compact JSON text, without
// building a JSON tree first: the yard's cars are most of a save. The text is
// the same as the tree's dump; a self-check at first use falls back to the
// tree when the car record's fields no longer match this writer.
#include <string>

struct GameData;
struct OfficeSaveData;
class CarSaveData;

namespace save_text {

std::string Write(const GameData& g);
std::string Write(const OfficeSaveData& o);
// The root record with the yard's text given (Write of its officeData), so a
// save writes the cars once for both files.
std::string Write(const GameData& g, const std::string* officeText);
// One car record, as the tree would dump it.
std::string Write(const CarSaveData& c);

// False once the self-check found the writer out of step (the tree is used then).
bool DirectWriterInUse();

}  // namespace save_text
