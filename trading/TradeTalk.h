#pragma once
// Small helpers the buy and sale talks share: the player's standing (skills,
// tutorial, club), the offer typed in the field and how money is written.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

class Skill;

namespace trade_talk {

bool Learned(const std::shared_ptr<Skill>& s);
bool ClubMember();
// A usable group is fully drawn; an unusable one is dimmed.
void SetUsable(const engine::Ref<engine::CanvasGroup>& g, bool usable);
void SetUsable(const engine::Ref<engine::Button>& b, bool usable);
// The whole positive number typed, or 0 for anything else.
float ParseOffer(const std::string& text);
// Bold orange money text.
std::string Money(float amount);

}  // namespace trade_talk
