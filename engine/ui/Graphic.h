#pragma once
// Drawn widgets: Image, RawImage, Text, and Mask (clips its children).
// The drawer reads these fields; the model never draws.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture: a texture (or just a name until textures are loaded) and the
// part of it to show.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;  // texels; empty: the whole texture
};

// Base of everything drawn and of every pointer target.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // false: the pointer passes through this graphic.
    bool raycastTarget = true;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: a plain colour rect
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom,
    // 1 right, 2 top, 3 left (where the fill starts).
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // 0..1, part shown with type Filled
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::string& spriteName() const;
};

// Shows a texture directly (camera pictures, photos).
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // fractions of the texture
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    // Kept as written; with richText the drawer honours <b>, <i>,
    // <color=#rrggbb[aa]|name>, <size=n> (see ParseRichText).
    std::string text;
    float fontSize = 24.0f;  // canvas units (line height is about 1.2 x this)
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wordWrap = true;
    bool autoSize = false;  // shrink between fontSizeMin and fontSizeMax to fit the rect
    float fontSizeMin = 10.0f;
    float fontSizeMax = 72.0f;
    float lineSpacing = 1.0f;  // multiple of the normal line height

    void SetText(std::string value) { text = std::move(value); }
    // The text without markup.
    std::string plainText() const;
    // Size of the text unwrapped in canvas units: measured by the drawer when
    // it installs UI::textMeasurer, otherwise estimated (0.5 em per character).
    Vector2 preferredSize() const;
};

// Children are drawn and hit only inside this object's rect.
class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;  // draw this object's own graphic
};

// One run of rich text with its style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<float> size;
};
// Splits rich text into styled runs. Unknown or unbalanced tags are kept as
// literal text; colours are #rgb, #rrggbb, #rrggbbaa or a name (red, green,
// blue, white, black, yellow, cyan, magenta, orange, grey/gray, purple).
std::vector<TextRun> ParseRichText(const std::string& text);
std::optional<Color> ParseHtmlColor(const std::string& value);

}  // namespace engine
