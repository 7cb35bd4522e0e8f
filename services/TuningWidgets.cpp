/*
 * Builds small UI objects in layers: Node makes a centred rectangle, Panel and Label put an image
 * or a text on it, and the button, slider and input field are made from those. Each builder passes
 * its parent down to Node, and the null that Node returns for a null parent comes back up before
 * anything is added. Handlers are attached last, so setting a widget up does not call them.
 */
#include "services/TuningWidgets.h"

#include "engine/ui/RectTransform.h"

namespace tuningui {

using engine::Vector2;

namespace {
const Vector2 kCenter{0.5f, 0.5f};
}

// Both anchors sit on the same point, so size is the full size and does not stretch with the
// parent, while position is the offset from the parent's centre.
engine::GameObject* Node(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    if (!parent) return nullptr;
    auto* go = engine::CreateGameObject(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors(kCenter, kCenter);
    rect->anchoredPosition = position;
    rect->SetSize(size);
    return go;
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                     const engine::Color& color) {
    auto* go = Node(name, parent, position, size);
    if (!go) return nullptr;
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float fontSize, Vector2 position, Vector2 size) {
    auto* go = Node(name, parent, position, size);
    if (!go) return nullptr;
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = kTextColor;
    return label;
}

engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& text,
                       Vector2 position, Vector2 size, std::function<void()> onClick) {
    auto* image = Panel(name, parent, position, size, kButtonColor);
    if (!image) return nullptr;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Label("Label", image->transform(), text, 28, {0, 0}, size);
    // An empty std::function throws when it is called, so it is never registered.
    if (onClick) button->onClick.Add(button, [fn = std::move(onClick)] { fn(); });
    return button;
}

engine::Slider* Slider(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                       float minValue, float maxValue, std::function<void(float)> onChange) {
    auto* bg = Panel(name, parent, position, size, engine::Color(0.2f, 0.22f, 0.28f, 1));
    if (!bg) return nullptr;
    auto* slider = bg->gameObject()->AddComponent<engine::Slider>();
    slider->targetGraphic = bg;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    auto* fill = Panel("Fill", bg->transform(), {0, 0}, {0, size.y}, engine::Color(0.3f, 0.75f, 0.95f, 1));
    auto* rt = fill->gameObject()->GetComponent<engine::RectTransform>();
    // The anchors span the full height of the left edge and have no width, and a zero sizeDelta
    // adds none, so the fill starts empty whatever size Panel gave it.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->sizeDelta = {0, 0};
    // The background is the slider's target graphic; the fill on top of it must not take the
    // pointer.
    fill->raycastTarget = false;
    slider->fillRect = rt;
    if (onChange) slider->onValueChanged.Add(slider, [fn = std::move(onChange)](float v) { fn(v); });
    return slider;
}

engine::InputField* Input(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                          int characterLimit, std::function<void(const std::string&)> onChange) {
    auto* bg = Panel(name, parent, position, size, engine::Color(0.92f, 0.92f, 0.95f, 1));
    if (!bg) return nullptr;
    auto* field = bg->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic = bg;
    field->characterLimit = characterLimit;
    auto* text = Label("Text", bg->transform(), "", 34, {0, 0}, size);
    // Label's near-white default would be unreadable on this pale background.
    text->color = engine::Color(0.08f, 0.08f, 0.1f, 1);
    text->raycastTarget = false;
    field->textComponent = text;
    if (onChange) field->onValueChanged.Add(field, [fn = std::move(onChange)](std::string s) { fn(s); });
    return field;
}

// Takes the null that Button returns for a null parent, so callers can chain the two.
engine::Text* ButtonText(engine::Button* button) {
    return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace tuningui
