/*
 * Builds UI objects in code and wraps a few everyday operations on them. The builders create a
 * game object with a RectTransform under the given parent and return a pointer, so the caller can
 * adjust what the arguments don't cover; Panel and Label build on Node for placement. The
 * remaining helpers handle translation, visibility, text and notices.
 */
#include "ui/widgets/UiKit.h"

#include "base/helpers/HVHelper.h"
#include "base/hub/HubNotices.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/Palette.h"

namespace uikit {

std::string T(const char* key) { return HVHelper::GetLocalize(key); }

engine::GameObject* Canvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
    auto* go = engine::CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return go;
}

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size) {
    auto* go = engine::CreateGameObject(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Using one point for both anchors pins the node there, so its size stays as given when the
    // parent is resized, and position is an offset from that point.
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->SetSize(size);
    return go;
}

engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    auto* go = engine::CreateGameObject(name, parent);
    // Unlike Node, this one follows its parent's size, so it takes no position or size.
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, const engine::Color& color) {
    auto* image = Node(name, parent, anchor, position, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                    engine::TextAnchor alignment) {
    auto* label = Node(name, parent, anchor, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    // Labels start in the palette's main text colour; a caller wanting another sets it on the
    // returned pointer.
    label->color = palette::kText;
    return label;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) { HVHelper::Show(go.get(), on); }

// A null component is passed on as a null object, so it is not dereferenced here.
void Show(engine::Component* c, bool on) { HVHelper::Show(c ? c->gameObject() : nullptr, on); }

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

void Toast(std::string_view key, float seconds) {
    // Takes a localisation key, not finished text, and translates it before sending. With no
    // handler set the notice is dropped.
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(HVHelper::GetLocalize(key), seconds);
}

}  // namespace uikit
