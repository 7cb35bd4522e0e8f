#pragma once
// Building blocks of the game's screens on the 1920x1080 canvas. Positions
// are the anchored position of the widget's centre from the anchor point
// (fractions of the parent), sizes in canvas units.
#include <string>
#include <string_view>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace uikit {

// The anchor at the middle of the parent.
inline const engine::Vector2 kCenter{0.5f, 0.5f};

// The text of a localisation key in the chosen language.
std::string T(const char* key);

engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// A node that fills its parent.
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent);
// A plain box of `color`.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, const engine::Color& color);
// A text in the palette's text colour.
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float fontSize, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// Shows or hides the object; nothing when it is gone.
void Show(const engine::Ref<engine::GameObject>& go, bool on);
// Shows or hides the component's object; nothing without a component.
void Show(engine::Component* c, bool on);
// Sets the text; nothing when it is gone.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s);
// Shows the localised line for `key` as a notification for `seconds`.
void Toast(std::string_view key, float seconds);

}  // namespace uikit
