#pragma once
// The look of the trading screens: their palette, bordered boxes and
// buttons, and the pieces the buy and sale talks share.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "cars/CarPartController.h"

#include "engine/core/Maths.h"
#include "engine/ui/Widgets.h"
#include "scenes/TownKit.h"

class CarDamagePanel;
class DialoguePanel;
class Skill;

namespace scenekit {

inline const engine::Color kSlate{0.118f, 0.141f, 0.188f, 0.92f};   // #1E2430
inline const engine::Color kBorder{0.18f, 0.21f, 0.27f, 1.0f};      // #2E3646
inline const engine::Color kOrange{0.95f, 0.55f, 0.16f, 1.0f};      // #F28C28
inline const engine::Color kSecondary{0.20f, 0.25f, 0.36f, 1.0f};   // #33415C
inline const engine::Color kGold{0.96f, 0.77f, 0.26f, 1.0f};        // #F5C542
inline const engine::Color kMuted{0.63f, 0.66f, 0.72f, 1.0f};       // #A0A8B8
inline const engine::Color kRed{0.90f, 0.28f, 0.30f, 1.0f};         // #E5484D
inline const engine::Color kBlue{0.30f, 0.61f, 0.91f, 1.0f};        // #4C9BE8
inline const engine::Color kGreen{0.24f, 0.77f, 0.49f, 1.0f};       // #3CC47C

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
