#pragma once
// Reads the two records that hold the yard's cars (the root record and the
// yard's part) from unscrambled save text with a streaming parser: the cars
// go straight into their records, only the small rest of the file becomes a
// JSON tree. The record read is the one the tree reader gives
// (save_codec::Parse, then from_json). Anything the stream does not take as
// it stands (a wrong type, a repeated member, text that does not parse)
// returns false, and the caller reads the text through the tree, which then
// gives the same verdict and message as always.
#include <string_view>

struct GameData;
struct OfficeSaveData;

namespace save_text {

// `fresh` must be a default-constructed record; on false it may be partly
// filled and is to be thrown away.
bool Read(std::string_view text, GameData& fresh);
bool Read(std::string_view text, OfficeSaveData& fresh);

// False once the self-check at first use found the car record's fields out of
// step with this reader (every read then goes through the tree).
bool StreamingReaderInUse();

}  // namespace save_text
