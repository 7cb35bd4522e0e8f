#pragma once
// The save files' text form: compact JSON whose UTF-16 code units are each
// combined by exclusive-or with the key's unit at the same position modulo the
// key length, stored as UTF-8 without a byte-order mark.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace save_codec {

// Scrambles or unscrambles (the operation is its own inverse). An empty key
// leaves the text unchanged.
std::string Scramble(std::string_view utf8, std::u16string_view key);
// The same in the text's own buffer (large saves skip a copy).
void ScrambleInPlace(std::string& text, std::u16string_view key);

// Compact JSON of a tree, as the files hold it before scrambling.
std::string Dump(const engine::Json& j);

// Parses unscrambled text. Numbers beyond the whole-number range are clamped
// so that reading them into the records' int fields stays defined.
// A top-level key to skip leaves that member out without building it.
engine::Json Parse(std::string_view text, const char* skipTopLevelKey = nullptr);
// The clamp Parse applies to each fraction, and to every one in a tree.
double ClampNumber(double v);
void ClampNumbers(engine::Json& j);
// The text without one member of its top-level object, or nothing.
std::optional<std::string> WithoutTopLevelMember(std::string_view text, std::string_view key);

// Stable 64-bit hash of file bytes.
std::uint64_t Hash(std::string_view bytes);

}  // namespace save_codec
