#pragma once
// The look of the trading screens: their palette, bordered boxes and
// buttons, and the pieces the buy and sale talks share.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "model/cars/CarPartController.h"

#include "engine/core/Maths.h"
#include "engine/ui/Widgets.h"
#include "scenes/TownKit.h"
#include "ui/widgets/Palette.h"

class CarDamagePanel;
class DialoguePanel;
class Skill;

namespace scenekit {

// The trading screens' names for the palette's colours.
inline constexpr engine::Color kSlate = palette::kPanel;
inline constexpr engine::Color kBorder = palette::kBorder;
inline constexpr engine::Color kOrange = palette::kPrimary;
inline constexpr engine::Color kSecondary = palette::kSecondaryButton;
inline constexpr engine::Color kGold = palette::kPremium;
inline constexpr engine::Color kMuted = palette::kTextSecondary;
inline constexpr engine::Color kRed = palette::kLoss;
inline constexpr engine::Color kBlue = palette::kInfo;
inline constexpr engine::Color kGreen = palette::kMoney;

// A slate box with a one-unit border.
engine::Image* Box(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos,
                   engine::Vector2 size);
// A centred button of the given colour with a bold label.
engine::Button* Action(const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vector2 pos, engine::Vector2 size, const engine::Color& colour,
                       std::function<void()> fn, float fontSize = 26);

// A line of a facts box: the muted key on the left, the value ("-") on the right.
struct ValueLine {
    engine::GameObject* row = nullptr;
    engine::Text* value = nullptr;
};
ValueLine KeyValueLine(const std::string& name, engine::Transform* parent, const char* key, float y);
// The orange-tinted band under the facts with the price asked or offered.
ValueLine PriceBand(const std::string& name, engine::Transform* parent, const char* key);

// A body part of a damage diagram: where it sits, its size and its own share
// of the car's damage.
struct DiagramPart {
    CarPartController::CarPartID id;
    engine::Vector2 pos, size;
    float share;
};
// Adds the parts to the diagram, each a patch in the panel's colour with its
// damage text of `fontSize` in a `textBox`.
void AddDiagramParts(CarDamagePanel* panel, engine::Transform* parent, std::span<const DiagramPart> parts,
                     float fontSize, engine::Vector2 textBox);


// The chat list of a talk box.
DialoguePanel* TalkLines(engine::Transform* talk);
// The offer bar at the bottom of a talk screen: the prompt and the number
// field; callers add its buttons.
struct OfferBar {
    engine::Image* box = nullptr;
    engine::InputField* field = nullptr;
};
OfferBar BuildOfferBar(engine::Transform* parent, const char* promptKey, const char* hintKey);
// The leave button in the top left corner.
engine::Button* LeaveButton(engine::Transform* parent, const char* key, std::function<void()> fn);

}  // namespace scenekit
