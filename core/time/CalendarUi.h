#pragma once
// Small glue shared by the clock, tax and bank screens: label writes that
// skip missing widgets, money texts, and save requests through the hub.
#include <string>
#include <string_view>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace calendar_ui {

void SetLabel(engine::GameObject* label, std::string_view text);
void SetLabelColor(engine::GameObject* label, const engine::Color& color);
std::string GetLabel(engine::GameObject* label);

void SetInteractable(engine::GameObject* button, bool interactable);
bool IsInteractable(engine::GameObject* button);
void SetAlpha(engine::GameObject* canvasGroup, float alpha);
std::string GetInputText(engine::GameObject* inputField);
// Puts `marker` on the top-right corner of `target`'s rectangle.
void PlaceAtTopRight(engine::GameObject* marker, engine::GameObject* target);

// Whole amount with the currency symbol of the UI language.
std::string Money(float amount);
std::string MoneyWhole(int amount);

// Asks the game saver for a save when one is there; false when there is none.
bool RequestSave();
bool IsSaving();

}  // namespace calendar_ui
