#pragma once
// UTF-8 <-> UTF-16 conversion. Invalid input becomes U+FFFD, as the game's
// original text encoder does; valid surrogate pairs round-trip.
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
