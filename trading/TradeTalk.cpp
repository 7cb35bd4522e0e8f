/*
 * Holds stateless helpers for the buy and sale talks, which treat a missing skill, save or widget
 * as "no" or as nothing to do.
 */
#include "trading/TradeTalk.h"

#include <cmath>
#include <cstdlib>

#include "base/hub/HubServices.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVHelper.h"
#include "model/save/GameDataHandler.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"

namespace trade_talk {

bool Learned(const std::shared_ptr<Skill>& s) { return s && !s->isLock; }

bool ClubMember() {
    auto* s = GameDataHandler::gameData ? GameDataHandler::gameData->gameManagerSave.get() : nullptr;
    return s && s->crestClubMember;
}

void SetUsable(const engine::Ref<engine::CanvasGroup>& g, bool usable) {
    if (!g) return;
    g->interactable = usable;
    g->alpha = usable ? 1.0f : 0.4f;
}

void SetUsable(const engine::Ref<engine::Button>& b, bool usable) {
    if (b) b->interactable = usable;
}

// The number must fill the text to its end: "1500" gives 1500, while "1500$", "12 " and "-20" give
// 0. The finite check turns "inf" and "nan" into 0 as well, so callers can take 0 as "no offer".
float ParseOffer(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return 0;
    return v > 0 ? v : 0;
}

std::string Money(float amount) {
    return HVHelper::Color(HVHelper::Bold(HVHelper::GetFormatWithDollar(amount)), "orange");
}

}  // namespace trade_talk
