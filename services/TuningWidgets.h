#pragma once
// Plain widgets for the tuning panel's sections on the 1920x1080 canvas:
// every widget is anchored at its parent's centre, positions and sizes in
// canvas units. A null parent builds nothing and returns null.
#include <functional>
#include <string>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace tuningui {

inline const engine::Color kButtonColor{0.22f, 0.36f, 0.62f, 1};
inline const engine::Color kTextColor{0.95f, 0.95f, 0.97f, 1};

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size);
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                     engine::Vector2 size, const engine::Color& color);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float fontSize, engine::Vector2 position, engine::Vector2 size);
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vector2 position, engine::Vector2 size, std::function<void()> onClick);
// A horizontal slider with a fill bar; `onChange` gets each new value.
engine::Slider* Slider(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, float minValue, float maxValue,
                       std::function<void(float)> onChange);
// A one-line text field limited to `characterLimit` characters.
engine::InputField* Input(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                          engine::Vector2 size, int characterLimit,
                          std::function<void(const std::string&)> onChange);
// The button's own text (its first Text child), or null.
engine::Text* ButtonText(engine::Button* button);

}  // namespace tuningui
