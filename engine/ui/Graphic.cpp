/*
 * Supplies the text and sprite helpers that the layout code and the drawer read from. Markup goes
 * through one scanner: ReadTag recognises a tag, ParseRichText keeps a stack of open styles and
 * cuts the string into runs, and ParseHtmlColor turns a colour value into numbers. plainText joins
 * those runs back without their styles, and preferredSize measures that plain text when no drawer
 * has installed a measurer. A tag that cannot be used is not an error: its characters stay in the
 * output.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/UI.h"

namespace engine {

const std::string& Image::spriteName() const {
    // Static so that the returned reference stays valid when there is no sprite to refer to.
    static const std::string none;
    return sprite ? sprite->name : none;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

size_t CodePoints(std::string_view s) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter
    // counts once.
    return (size_t)std::count_if(s.begin(), s.end(), [](char c) { return ((unsigned char)c & 0xC0) != 0x80; });
}

enum class Tag { None, Bold, Italic, Color, Size };

// Reads a tag at text[i] == '<'. Returns its kind, whether it closes, its
// value and its length; Tag::None when it is not a tag we know.
Tag ReadTag(const std::string& text, size_t i, bool& closing, std::string& value, size_t& length) {
    // The first '>' ends the tag, even one inside quotes.
    size_t end = text.find('>', i);
    if (end == std::string::npos) return Tag::None;
    std::string body = text.substr(i + 1, end - i - 1);
    length = end - i + 1;
    closing = !body.empty() && body[0] == '/';
    if (closing) body.erase(0, 1);
    std::string name = body, arg;
    if (auto eq = body.find('='); eq != std::string::npos) {
        name = body.substr(0, eq);
        arg = body.substr(eq + 1);
        // One matching pair of quotes is dropped, so a quoted and a bare value read the same.
        if (arg.size() >= 2 && (arg.front() == '"' || arg.front() == '\'') && arg.back() == arg.front())
            arg = arg.substr(1, arg.size() - 2);
    }
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    value = arg;
    // An opening b or i must have no value, while color and size must have one. A closing tag
    // passes either way, its value ignored.
    if (name == "b") return (closing || arg.empty()) ? Tag::Bold : Tag::None;
    if (name == "i") return (closing || arg.empty()) ? Tag::Italic : Tag::None;
    if (name == "color" || name == "colour") return (closing || !arg.empty()) ? Tag::Color : Tag::None;
    if (name == "size") return (closing || !arg.empty()) ? Tag::Size : Tag::None;
    return Tag::None;
}

}  // namespace

std::optional<Color> ParseHtmlColor(const std::string& v) {
    if (!v.empty() && v[0] == '#') {
        std::string h = v.substr(1);
        for (char c : h)
            if (HexDigit(c) < 0) return std::nullopt;
        // Two digits make one channel: 80 gives 128 / 255. A single digit is doubled by the 17, so
        // f gives 15 * 17 = 255, the same as ff.
        auto byte = [&](size_t at) { return (float)(HexDigit(h[at]) * 16 + HexDigit(h[at + 1])) / 255.0f; };
        auto nib = [&](size_t at) { return (float)(HexDigit(h[at]) * 17) / 255.0f; };
        if (h.size() == 3) return Color(nib(0), nib(1), nib(2), 1);
        // The four-digit form carries alpha in its last digit.
        if (h.size() == 4) return Color(nib(0), nib(1), nib(2), nib(3));
        if (h.size() == 6) return Color(byte(0), byte(2), byte(4), 1);
        if (h.size() == 8) return Color(byte(0), byte(2), byte(4), byte(6));
        return std::nullopt;
    }
    std::string n = v;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},     {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},   {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& e : names)
        if (n == e.name) return e.c;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(const std::string& text) {
    struct Style {
        Tag tag;
        std::optional<Color> color;
        std::optional<float> size;
    };
    // Innermost style last. styleNow walks from the bottom up, so an inner colour or size replaces
    // an outer one, while bold and italic add up.
    std::vector<Style> stack;
    std::vector<TextRun> runs;
    std::string current;
    auto styleNow = [&] {
        TextRun r;
        for (auto& s : stack) {
            if (s.tag == Tag::Bold) r.bold = true;
            if (s.tag == Tag::Italic) r.italic = true;
            if (s.tag == Tag::Color) r.color = s.color;
            if (s.tag == Tag::Size) r.size = s.size;
        }
        return r;
    };
    // Must run before the stack changes, as the pending text takes the style in force at this
    // moment. A run styled like the one before is joined to it.
    auto flush = [&] {
        if (current.empty()) return;
        TextRun r = styleNow();
        r.text = std::move(current);
        current.clear();
        if (!runs.empty() && runs.back().bold == r.bold && runs.back().italic == r.italic &&
            runs.back().color == r.color && runs.back().size == r.size)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            bool closing = false;
            std::string value;
            size_t len = 0;
            Tag tag = ReadTag(text, i, closing, value, len);
            if (tag != Tag::None) {
                if (!closing) {
                    Style s{tag, std::nullopt, std::nullopt};
                    bool ok = true;
                    if (tag == Tag::Color) ok = (bool)(s.color = ParseHtmlColor(value));
                    if (tag == Tag::Size) {
                        char* endp = nullptr;
                        float f = std::strtof(value.c_str(), &endp);
                        // The whole value must be a positive number: 12px stops at p and the tag
                        // stays as text.
                        ok = endp && *endp == '\0' && f > 0;
                        s.size = f;
                    }
                    if (ok) {
                        flush();
                        stack.push_back(s);
                        i += len;
                        continue;
                    }
                } else {
                    // Closes the innermost open tag of this kind, even when others were opened
                    // after it: b, i, then closing b leaves italic on.
                    auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const Style& s) { return s.tag == tag; });
                    if (it != stack.rend()) {
                        flush();
                        stack.erase(std::next(it).base());
                        i += len;
                        continue;
                    }
                }
            }
        }
        // Only this one character is taken as text, so a real tag that begins later inside a
        // rejected one is still found.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string Text::plainText() const {
    if (!richText) return text;
    std::string out;
    for (auto& r : ParseRichText(text)) out += r.text;
    return out;
}

// The estimate takes the longest line by code points. At size 24 and line spacing 1, a line of 2
// characters above one of 4 gives 4 * 24 * 0.5 = 48 wide and 2 * 24 * 1.2 = 57.6 high.
Vector2 Text::preferredSize() const {
    if (UI::textMeasurer) return UI::textMeasurer(*this);
    std::string plain = plainText();
    size_t lines = 1, longest = 0, start = 0;
    for (size_t i = 0; i <= plain.size(); ++i) {
        if (i == plain.size() || plain[i] == '\n') {
            longest = std::max(longest, CodePoints(std::string_view(plain).substr(start, i - start)));
            // A newline at the very end still opens one more, empty line.
            if (i < plain.size()) ++lines;
            start = i + 1;
        }
    }
    return Vector2((float)longest * fontSize * 0.5f, (float)lines * fontSize * 1.2f * lineSpacing);
}

}  // namespace engine
