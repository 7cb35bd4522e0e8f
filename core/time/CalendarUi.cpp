/*
 * Each widget helper looks its component up afresh on the object it is given. A null object or one
 * without that component turns a write into a no-op and a read into an empty string or false, so
 * callers need not check first. The save helpers work as a pair over the hub's GameSaver slot: the
 * sleep routine calls RequestSave and, when that returns true, waits until IsSaving turns false.
 */
#include "core/time/CalendarUi.h"

#include "base/helpers/HVHelper.h"
#include "base/hub/HubServices.h"
#include "core/save/GameSaver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace calendar_ui {

void SetLabel(engine::GameObject* label, std::string_view text) {
    if (!label) return;
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(std::string(text));
}

void SetLabelColor(engine::GameObject* label, const engine::Color& color) {
    if (!label) return;
    if (auto* t = label->GetComponent<engine::Text>()) t->color = color;
}

std::string GetLabel(engine::GameObject* label) {
    if (!label) return {};
    if (auto* t = label->GetComponent<engine::Text>()) return t->text;
    return {};
}

void SetInteractable(engine::GameObject* button, bool interactable) {
    if (!button) return;
    if (auto* s = button->GetComponent<engine::Selectable>()) s->interactable = interactable;
}

bool IsInteractable(engine::GameObject* button) {
    if (!button) return false;
    auto* s = button->GetComponent<engine::Selectable>();
    return s && s->interactable;
}

void SetAlpha(engine::GameObject* canvasGroup, float alpha) {
    if (!canvasGroup) return;
    if (auto* g = canvasGroup->GetComponent<engine::CanvasGroup>()) g->alpha = alpha;
}

std::string GetInputText(engine::GameObject* inputField) {
    if (!inputField) return {};
    if (auto* f = inputField->GetComponent<engine::InputField>()) return f->text();
    return {};
}

void PlaceAtTopRight(engine::GameObject* marker, engine::GameObject* target) {
    if (!marker || !target) return;
    // Passing false keeps the marker's local transform, so it takes on the target's position and
    // scale instead of holding its old place in the world.
    marker->transform()->SetParent(target->transform(), false);
    if (auto* rect = marker->GetComponent<engine::RectTransform>()) {
        // Both anchors at (1, 1) tie the marker to the corner whatever the target's size; the zero
        // offset then puts it exactly there.
        rect->anchorMin = rect->anchorMax = engine::Vector2(1.0f, 1.0f);
        rect->anchoredPosition = engine::Vector2(0.0f, 0.0f);
    }
    marker->SetActive(true);
}

std::string Money(float amount) { return HVHelper::GetFormatWithDollar(amount); }

std::string MoneyWhole(int amount) { return HVHelper::GetFormatWithDollar(amount); }

bool RequestSave() {
    // The slot may have no provider, and a provider may still return null, so both are checked.
    if (!EventManager::GameSaver.IsSet()) return false;
    GameSaver* saver = EventManager::GameSaver();
    if (!saver) return false;
    saver->SaveGame();
    return true;
}

bool IsSaving() {
    if (!EventManager::GameSaver.IsSet()) return false;
    GameSaver* saver = EventManager::GameSaver();
    return saver && saver->isSaving;
}

}  // namespace calendar_ui
