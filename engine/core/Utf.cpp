/*
 * Converts text between UTF-8 and UTF-16 through two independent functions that share no state.
 * Each decodes one code point at a time, puts U+FFFD in place of what is malformed, then encodes
 * the result through a raw write pointer. That pointer is not bounds-checked, so the starting size
 * of the buffer must cover the worst case.
 */
#include "engine/core/Utf.h"

namespace engine {

// Both conversions write into a buffer sized for the longest result and trim
// it once: a save's text goes through here a unit at a time.
std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out(s.size(), u'\0');  // never more units than bytes
    char16_t* d = out.data();
    size_t i = 0, n = s.size();
    // The bounds test comes first, so a sequence cut off at the end of the input fails here and
    // nothing past the view is read.
    auto cont = [&](size_t k) { return k < n && ((unsigned char)s[k] & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char c = (unsigned char)s[i];
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
            cp = ((c & 0x1F) << 6) | ((unsigned char)s[i + 1] & 0x3F);
            len = 2;
            // Overlong forms are refused: C0 80 decodes to 0, which needs one byte, so both bytes
            // together become a single U+FFFD.
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0F) << 12) | (((unsigned char)s[i + 1] & 0x3F) << 6) | ((unsigned char)s[i + 2] & 0x3F);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07) << 18) | (((unsigned char)s[i + 1] & 0x3F) << 12) |
                 (((unsigned char)s[i + 2] & 0x3F) << 6) | ((unsigned char)s[i + 3] & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        } else {
            // Only the bad lead byte is consumed, so decoding picks up again at the next byte: E2
            // 82 41 gives U+FFFD, U+FFFD, "A".
            cp = 0xFFFD;
            len = 1;
        }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            *d++ = (char16_t)(0xD800 + (cp >> 10));
            *d++ = (char16_t)(0xDC00 + (cp & 0x3FF));
        } else {
            *d++ = (char16_t)cp;
        }
    }
    out.resize(size_t(d - out.data()));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out(s.size() * 3, '\0');  // three bytes per unit at most (a pair makes four)
    char* d = out.data();
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
                // The low half has been used up; without this step it would be read again as an
                // unpaired surrogate.
                ++i;
            } else {
                cp = 0xFFFD;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            *d++ = (char)cp;
        } else if (cp < 0x800) {
            *d++ = (char)(0xC0 | (cp >> 6));
            *d++ = (char)(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *d++ = (char)(0xE0 | (cp >> 12));
            *d++ = (char)(0x80 | ((cp >> 6) & 0x3F));
            *d++ = (char)(0x80 | (cp & 0x3F));
        } else {
            *d++ = (char)(0xF0 | (cp >> 18));
            *d++ = (char)(0x80 | ((cp >> 12) & 0x3F));
            *d++ = (char)(0x80 | ((cp >> 6) & 0x3F));
            *d++ = (char)(0x80 | (cp & 0x3F));
        }
    }
    out.resize(size_t(d - out.data()));
    return out;
}

}  // namespace engine
