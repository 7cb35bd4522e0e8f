#pragma once
// Money and number texts, rich-text tags, colours as hex and localisation
// shortcuts: the text side of the game's static toolbox.
#include <string>
#include <string_view>

#include "engine/core/Maths.h"
#include "engine/ui/Graphic.h"

namespace HVHelper {

// --- money and numbers (grouped by NumberCulture::Current()) ---
// "1,000 $": whole number, a blank, then the UI language's currency symbol.
std::string GetFormatWithDollar(float v);
// "12€": whole number directly followed by the symbol.
std::string GetFormatWithDollar(int v);
std::string GetFormat(float v);
std::string GetFormatWithMoneyCount(float v);
std::string GetFormatWithMoneyCount(int v);
std::string FormatWithThousandSeparator(int v);
bool HasFormatPlaceholders(std::string_view text);
// The symbol of the current localisation language, or of a given language name.
std::string GetCurrencySymbol();
std::string GetCurrencySymbol(std::string_view language);
// "#,0": the value rounded half away from zero, grouped in thousands.
std::string FormatGroupedWhole(double v);

// --- rich text and colours ---
std::string Bold(std::string_view text);
std::string Italic(std::string_view text);
std::string Size(std::string_view text, int size);
std::string Color(std::string_view text, std::string_view colour);
// "RRGGBB", upper case, alpha dropped.
std::string GetHexByColor(const engine::Color& colour);
// The colour of the HTML text "#" + hex (RGB, RGBA, RRGGBB or RRGGBBAA);
// all zeros (alpha too) when the text is no colour.
engine::Color GetColorByHex(std::string_view hex);

// --- localisation ---
std::string GetLocalize(std::string_view key);

// The float's shortest round-trip text with '.' and no grouping ("12345.5", "12000").
std::string FloatToInvariantText(float v);

void WriteToTextFile(std::string_view text);

}  // namespace HVHelper
