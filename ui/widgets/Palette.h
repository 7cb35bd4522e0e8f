#pragma once
// The game's palette, one for every screen and scene: slate panels with a
// thin border, light text, orange for the primary action, and one accent per
// meaning (money, losses, premium currency, information).
#include <cstdint>

#include "engine/core/Maths.h"

namespace palette {

// A colour from its 0xRRGGBB code and an opacity.
constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            alpha};
}

inline constexpr engine::Color kSlate = Hex(0x1E2430);           // a panel's colour, drawn opaque
inline constexpr engine::Color kPanel = Hex(0x1E2430, 0.92f);    // a panel over the scene
inline constexpr engine::Color kBorder = Hex(0x2E3646);
inline constexpr engine::Color kText = Hex(0xF2F4F7);
inline constexpr engine::Color kTextSecondary = Hex(0xA0A8B8);
inline constexpr engine::Color kPrimary = Hex(0xF28C28);         // buy, confirm, post
inline constexpr engine::Color kSecondaryButton = Hex(0x33415C);
inline constexpr engine::Color kMoney = Hex(0x3CC47C);           // money and gains
inline constexpr engine::Color kLoss = Hex(0xE5484D);            // losses, warnings, damage
inline constexpr engine::Color kPremium = Hex(0xF5C542);
inline constexpr engine::Color kInfo = Hex(0x4C9BE8);

}  // namespace palette
