#include "core/save/SaveCodec.h"

#include <cmath>
#include <optional>
#include <cstring>
#include <stdexcept>

#include "engine/core/Utf.h"

namespace save_codec {
namespace {

bool IsCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// Works on the UTF-8 bytes directly: a BMP unit's low six bits are the low six
// bits of its sequence's last byte, so only that byte changes. Returns where
// it stopped: `n` when the whole text was valid UTF-8 (otherwise the caller
// takes the UTF-16 path, which replaces what is invalid). `d` may be `s`
// itself: each sequence is read whole before it is written.
std::size_t ScrambleRun(const unsigned char* s, unsigned char* d, std::size_t n, std::u16string_view key) {
    const std::size_t klen = key.size();
    std::size_t k = 0;
    auto next = [&]() {
        char16_t u = key[k];
        if (++k == klen) k = 0;
        return static_cast<unsigned char>(u);
    };
    // The key repeated past its end, so that any eight units from position k
    // are one load: runs of ASCII (one unit per byte) go a word at a time.
    std::string stream(klen + 8, '\0');
    for (std::size_t j = 0; j < stream.size(); ++j) stream[j] = static_cast<char>(key[j % klen]);
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t w, kw;
            std::memcpy(&w, s + i, 8);
            if ((w & kHighBits) == 0) {
                std::memcpy(&kw, stream.data() + k, 8);
                w ^= kw;
                std::memcpy(d + i, &w, 8);
                i += 8;
                k = (k + 8) % klen;
                continue;
            }
        }
        unsigned char c = s[i];
        if (c < 0x80) {
            d[i] = c ^ next();
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= n || !IsCont(s[i + 1])) return i;
            d[i] = c;
            d[i + 1] = s[i + 1] ^ next();
            i += 2;
        } else if ((c & 0xF0) == 0xE0) {
            if (i + 2 >= n || !IsCont(s[i + 1]) || !IsCont(s[i + 2])) return i;
            if (c == 0xE0 && s[i + 1] < 0xA0) return i;  // overlong
            if (c == 0xED && s[i + 1] >= 0xA0) return i;  // surrogate
            d[i] = c;
            d[i + 1] = s[i + 1];
            d[i + 2] = s[i + 2] ^ next();
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (i + 3 >= n || !IsCont(s[i + 1]) || !IsCont(s[i + 2]) || !IsCont(s[i + 3])) return i;
            if (c == 0xF0 && s[i + 1] < 0x90) return i;
            if (c == 0xF4 && s[i + 1] >= 0x90) return i;
            char32_t cp = (char32_t(c & 0x07) << 18) | (char32_t(s[i + 1] & 0x3F) << 12) |
                          (char32_t(s[i + 2] & 0x3F) << 6) | char32_t(s[i + 3] & 0x3F);
            char32_t v = cp - 0x10000;
            char16_t hi = char16_t(0xD800 + (v >> 10)) ^ next();
            char16_t lo = char16_t(0xDC00 + (v & 0x3FF)) ^ next();
            cp = 0x10000 + (char32_t(hi - 0xD800) << 10) + char32_t(lo - 0xDC00);
            d[i] = static_cast<unsigned char>(0xF0 | (cp >> 18));
            d[i + 1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            d[i + 2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            d[i + 3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            i += 4;
        } else {
            return i;
        }
    }
    return n;
}

bool ScrambleFast(std::string_view in, std::u16string_view key, std::string& out) {
    out.resize(in.size());
    return ScrambleRun(reinterpret_cast<const unsigned char*>(in.data()), reinterpret_cast<unsigned char*>(out.data()),
                       in.size(), key) == in.size();
}

bool SmallKey(std::u16string_view key) {
    for (char16_t u : key)
        if (u >= 0x40) return false;
    return true;
}

}  // namespace

double ClampNumber(double v) {
    constexpr double kMax = 2147483647.0, kMin = -2147483648.0;
    if (std::isnan(v)) return 0.0;
    if (v > kMax) return kMax;
    if (v < kMin) return kMin;
    return v;
}

void ClampNumbers(engine::Json& j) {
    switch (j.type()) {
        case engine::Json::value_t::object:
        case engine::Json::value_t::array:
            for (auto& e : j) ClampNumbers(e);
            break;
        case engine::Json::value_t::number_float: {
            const double v = j.get<double>();
            const double c = ClampNumber(v);
            if (c != v || std::isnan(v)) j = c;
            break;
        }
        default:
            break;
    }
}

std::string Scramble(std::string_view utf8, std::u16string_view key) {
    if (key.empty() || utf8.empty()) return std::string(utf8);
    std::string out;
    if (SmallKey(key) && ScrambleFast(utf8, key, out)) return out;
    std::u16string units = engine::Utf8ToUtf16(utf8);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= key[i % key.size()];
    return engine::Utf16ToUtf8(units);
}

void ScrambleInPlace(std::string& text, std::u16string_view key) {
    if (key.empty() || text.empty()) return;
    if (SmallKey(key)) {
        auto* bytes = reinterpret_cast<unsigned char*>(text.data());
        const std::size_t stop = ScrambleRun(bytes, bytes, text.size(), key);
        if (stop == text.size()) return;
        // Invalid UTF-8 further on: the part done is undone (the operation is
        // its own inverse) and the whole text takes the replacing path.
        ScrambleRun(bytes, bytes, stop, key);
    }
    text = Scramble(text, key);
}

std::string Dump(const engine::Json& j) { return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace); }

// The text without one member of its top-level object (key, value and one
// comma), found by a scan that only tracks strings and nesting; nothing when
// the member is not there or the text is not shaped as expected.
std::optional<std::string> WithoutTopLevelMember(std::string_view text, std::string_view key) {
    std::size_t i = 0, n = text.size();
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    auto skipString = [&]() -> bool {  // at the opening quote
        for (++i; i < n; ++i) {
            if (text[i] == '\\') ++i;
            else if (text[i] == '"') {
                ++i;
                return true;
            }
        }
        return false;
    };
    auto skipValue = [&]() -> bool {
        skipSpace();
        if (i >= n) return false;
        if (text[i] == '"') return skipString();
        if (text[i] == '{' || text[i] == '[') {
            int depth = 0;
            while (i < n) {
                char c = text[i];
                if (c == '"') {
                    if (!skipString()) return false;
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                else if (c == '}' || c == ']') {
                    if (--depth == 0) {
                        ++i;
                        return true;
                    }
                }
                ++i;
            }
            return false;
        }
        while (i < n && text[i] != ',' && text[i] != '}') ++i;
        return i < n;
    };
    skipSpace();
    if (i >= n || text[i] != '{') return std::nullopt;
    ++i;
    std::size_t previousEnd = i;  // just after '{' or after the previous value
    bool first = true;
    while (true) {
        skipSpace();
        if (i >= n) return std::nullopt;
        if (text[i] == '}') return std::nullopt;
        if (!first) {
            if (text[i] != ',') return std::nullopt;
            ++i;
            skipSpace();
        }
        if (i >= n || text[i] != '"') return std::nullopt;
        std::size_t keyStart = i;
        if (!skipString()) return std::nullopt;
        std::string_view name = text.substr(keyStart + 1, i - keyStart - 2);
        skipSpace();
        if (i >= n || text[i] != ':') return std::nullopt;
        ++i;
        if (!skipValue()) return std::nullopt;
        if (name == key) {
            std::string out;
            out.reserve(n);
            if (first) {
                // Drop the member and the comma after it.
                std::size_t after = i;
                while (after < n && text[after] != ',' && text[after] != '}') ++after;
                if (after < n && text[after] == ',') ++after;
                out.append(text.substr(0, previousEnd));
                out.append(text.substr(after));
            } else {
                out.append(text.substr(0, previousEnd));
                out.append(text.substr(i));
            }
            return out;
        }
        previousEnd = i;
        first = false;
    }
}

namespace {
// The bounded parse, with the library's habit of throwing on bad text.
engine::Json ParseOrThrow(std::string_view text) {
    std::string error;
    auto j = engine::ParseJson(text, &error);
    if (!j) throw std::runtime_error(error);
    return std::move(*j);
}
}  // namespace

engine::Json Parse(std::string_view text, const char* skipTopLevelKey) {
    engine::Json j;
    std::optional<std::string> shorter;
    if (skipTopLevelKey) shorter = WithoutTopLevelMember(text, skipTopLevelKey);
    if (shorter) {
        try {
            j = ParseOrThrow(*shorter);
        } catch (const std::exception&) {
            // The scan misread the text: let the full parse give the verdict.
            j = ParseOrThrow(text);
        }
    } else {
        j = ParseOrThrow(text);
    }
    ClampNumbers(j);
    return j;
}

std::uint64_t Hash(std::string_view bytes) {
    // FNV-1a over 8-byte words, then the tail bytes, then the length.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * kPrime;
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    h = (h ^ bytes.size()) * kPrime;
    return h ^ (h >> 32);
}

}  // namespace save_codec
