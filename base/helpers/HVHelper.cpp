/*
 * Turns numbers, colours and random draws into the values the game shows or uses. The money
 * formatters all end in one digit-grouping routine, which takes its separator from
 * NumberCulture::Current(), while the currency symbol follows the game's chosen language, so the
 * two can come from different locales. The invariant float text ignores both. Apart from the
 * random helpers, which advance the shared engine::Random sequence, the functions keep no state of
 * their own.
 */
#include "base/helpers/HVHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/helpers/NumberCulture.h"
#include "engine/core/Files.h"
#include "engine/resources/Localization.h"

namespace {

std::string Grouped(unsigned long long magnitude, const std::string& separator) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = (int)digits.size();
    for (int i = 0; i < n; ++i) {
        // A separator goes in when the digits still to come are a multiple of three: for 1234567
        // that is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The i > 0 test keeps
        // 123456 from starting with a separator. The separator is a string because some cultures
        // use a character of several bytes.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string GroupedInteger(long long v) {
    const auto& sep = NumberCulture::Current().groupSeparator;
    // Negating the smallest long long would overflow, so one is added before the sign change and
    // given back in unsigned arithmetic: -5 becomes 4, then 5.
    if (v < 0) return "-" + Grouped((unsigned long long)(-(v + 1)) + 1ull, sep);
    return Grouped((unsigned long long)v, sep);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}



}  // namespace

// --- money and numbers ---

std::string HVHelper::FormatGroupedWhole(double v) {
    // NaN and the infinities must leave here, since converting them to an integer further down is
    // undefined.
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "∞" : "-∞");
    double rounded = std::round(v);  // half away from zero, as the culture formatting does
    if (rounded == 0.0) return "0";  // no "-0" for small negatives
    // The limit lies just under 2^63 (about 9.223e18), so the cast to long long stays in range;
    // larger amounts are shown as the limit.
    rounded = std::clamp(rounded, -9.2e18, 9.2e18);
    return GroupedInteger((long long)rounded);
}

std::string HVHelper::GetFormatWithDollar(float v) { return FormatGroupedWhole(v) + " " + GetCurrencySymbol(); }
// The int overload skips floating point, so every digit is exact; a float amount above 2^24 may
// already have lost its last digits before it gets here.
std::string HVHelper::GetFormatWithDollar(int v) { return GroupedInteger(v) + " " + GetCurrencySymbol(); }
std::string HVHelper::GetFormat(float v) { return FormatGroupedWhole(v); }
std::string HVHelper::GetFormatWithMoneyCount(float v) { return FormatGroupedWhole(v); }
std::string HVHelper::GetFormatWithMoneyCount(int v) { return GroupedInteger(v); }
std::string HVHelper::FormatWithThousandSeparator(int v) { return GroupedInteger(v); }

bool HVHelper::HasFormatPlaceholders(std::string_view text) {
    return text.find('{') != std::string_view::npos && text.find('}') != std::string_view::npos;
}

std::string HVHelper::GetCurrencySymbol() { return GetCurrencySymbol(engine::Localization::CurrentLanguage()); }

std::string HVHelper::GetCurrencySymbol(std::string_view language) {
    struct Entry {
        const char* language;
        const char* symbol;
    };
    static const Entry table[] = {
        {"Turkish", "₺"},   {"German", "€"},    {"Russian", "₽"},     {"French", "€"},     {"Italian", "€"},
        {"Japanese", "¥"},  {"Spanish", "€"},   {"Greece", "€"},      {"Dutch", "€"},      {"Arabian", "ر.س"},
        {"Czech", "Kč"},    {"Chinese", "¥"},   {"Portuguese", "€"},  {"Hungarian", "Ft"}, {"Brazillian", "R$"},
        {"Sweden", "kr"},   {"Norway", "kr"},   {"Lithuanian", "Lt"}, {"Slovak", "Sk"},    {"Ukrainian", "₴"},
    };
    // The match is exact and case-sensitive. A language with no row, English among them, gets the
    // dollar sign.
    for (const auto& e : table)
        if (language == e.language) return e.symbol;
    return "$";
}

// --- rich text and colours ---

std::string HVHelper::Bold(std::string_view text) { return "<b>" + std::string(text) + "</b>"; }
std::string HVHelper::Italic(std::string_view text) { return "<i>" + std::string(text) + "</i>"; }
std::string HVHelper::Size(std::string_view text, int size) {
    return "<size=" + std::to_string(size) + ">" + std::string(text) + "</size>";
}
std::string HVHelper::Color(std::string_view text, std::string_view colour) {
    return "<color=" + std::string(colour) + ">" + std::string(text) + "</color>";
}

std::string HVHelper::GetHexByColor(const engine::Color& colour) {
    // Clamping first keeps each channel within 0 to 255, so it prints as exactly two digits and
    // the six digits plus terminator fit in buf. For example 0.2 becomes 51, printed as 33. Alpha
    // is not written.
    auto byte = [](float c) { return engine::Mathf::RoundToInt(engine::Mathf::Clamp01(c) * 255.0f); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
    return buf;
}

engine::Color HVHelper::GetColorByHex(std::string_view hex) {
    const engine::Color none(0, 0, 0, 0);
    const size_t n = hex.size();
    // Accepts RGB, RGBA, RRGGBB and RRGGBBAA without a leading hash sign, the form GetHexByColor
    // writes. Any other length or a non-hex character gives the fully transparent colour.
    if (n != 3 && n != 4 && n != 6 && n != 8) return none;
    for (char c : hex)
        if (HexDigit(c) < 0) return none;
    float ch[4] = {1, 1, 1, 1};
    if (n <= 4) {
        // A single digit stands for that digit doubled, and times 17 does this: F gives 255 and 8
        // gives 136, the same as 88. Without an alpha digit, ch[3] keeps its starting 1.
        for (size_t i = 0; i < n; ++i) ch[i] = (HexDigit(hex[i]) * 17) / 255.0f;
    } else {
        for (size_t i = 0; i < n / 2; ++i) ch[i] = (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
    }
    return engine::Color(ch[0], ch[1], ch[2], ch[3]);
}

// --- random ---

bool HVHelper::GetBoolByRandom01(float probability) { return engine::Random::Range(0.0f, 1.0f) < probability; }

int HVHelper::GetRandomIntByVector2(const engine::Vector2& range) {
    // The casts cut off fractions before the draw, so a range of (1.9, 5.9) draws with the bounds
    // 1 and 5.
    return engine::Random::Range((int)range.x, (int)range.y);
}

float HVHelper::GetRandomFloatByVector2(const engine::Vector2& range) { return engine::Random::Range(range.x, range.y); }

// The percentages are signed offsets from the price: 1000 with -10 and 20 draws between 900 and
// 1200.
float HVHelper::GenerateBoundedPrice(float price, float lowerPercentage, float upperPercentage) {
    return engine::Random::Range((lowerPercentage / 100.0f + 1.0f) * price, (upperPercentage / 100.0f + 1.0f) * price);
}

engine::Vector2 HVHelper::GenerateBoundedPriceWithBounds(float price, float lowerPercentage, float upperPercentage) {
    return {(lowerPercentage / 100.0f + 1.0f) * price, (upperPercentage / 100.0f + 1.0f) * price};
}

engine::Quaternion HVHelper::RandomQuaternion(const engine::Quaternion& /*rotation*/) {
    // The draws are separate statements because the evaluation order of function arguments is
    // unspecified; this fixes which draw goes to which axis. The rotation passed in has no
    // influence.
    const int a = engine::Random::Range(0, 180);
    const int b = engine::Random::Range(0, 180);
    const int c = engine::Random::Range(0, 180);
    return engine::Quaternion::Euler((float)a, (float)b, (float)c);
}

// --- localisation ---

std::string HVHelper::GetLocalize(std::string_view key) { return engine::Localization::Get(key); }



std::string HVHelper::FloatToInvariantText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "∞" : "-∞";
    if (v == 0.0f) return std::signbit(v) ? "-0" : "0";
    // Shortest round-trip digits, laid out as fixed notation unless the
    // exponent is far out (then "1.5E+20").
    char buf[64];
    // For 1234.5 this writes 1.2345e+03, which is split into the digits 12345 and the exponent 3.
    // to_chars adds no terminator, so the string is built from res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string out;
    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char ebuf[16];
        std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ebuf;
    } else if (exponent < 0) {
        // 0.0015 has digits 15 and exponent -3, so two zeros go between the point and the digits.
        out = "0." + std::string(-exponent - 1, '0') + digits;
    } else if ((int)digits.size() <= exponent + 1) {
        // A whole number is padded up to its size: 1200 has digits 12 and exponent 3, so two zeros
        // follow.
        out = digits + std::string(exponent + 1 - digits.size(), '0');
    } else {
        // The point falls after exponent + 1 digits: 12.5 has digits 125 and exponent 1, so it
        // splits into 12 and 5.
        out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return negative ? "-" + out : out;
}


void HVHelper::WriteToTextFile(std::string_view /*text*/) {}
