/*
 * Plays out the ad life cycle from a script instead of a network. Load marks a unit ready, Show
 * uses that up and starts a countdown, and Tick or Close leads to End, which reports the reward
 * before the hiding. The `fill` setting bends single steps of this path.
 */
#include "online/ads/AdProvider.h"

namespace ads {

const char* AdFillName(AdFill fill) {
    switch (fill) {
        case AdFill::Fill: return "Fill";
        case AdFill::NoFill: return "NoFill";
        case AdFill::FailLoad: return "FailLoad";
        case AdFill::FailShow: return "FailShow";
        case AdFill::CloseEarly: return "CloseEarly";
        case AdFill::RewardTwice: return "RewardTwice";
    }
    return "Fill";
}

namespace {
const AdInfo kInfo{"carlot-house", 0.0};
}

void ScriptedAdProvider::Load(AdUnit unit) {
    ++loads;
    if (!listener_) return;
    if (fill == AdFill::NoFill || fill == AdFill::FailLoad) {
        ready_[int(unit)] = false;
        // Reset before the listener is told, so a reload made inside the callback succeeds.
        if (fill == AdFill::FailLoad) fill = AdFill::Fill;
        listener_->OnAdFailedToLoad(unit);
        return;
    }
    ready_[int(unit)] = true;
    listener_->OnAdLoaded(unit);
}

void ScriptedAdProvider::Show(AdUnit unit) {
    if (!listener_ || showing_ || !ready_[int(unit)]) return;
    ++shows;
    // The load is spent even if the display then fails; the unit must be loaded again.
    ready_[int(unit)] = false;
    if (fill == AdFill::FailShow) {
        listener_->OnAdFailedToDisplay(unit);
        return;
    }
    showing_ = true;
    unit_ = unit;
    remaining_ = watchSeconds;
    listener_->OnAdDisplayed(unit, kInfo);
    OnShown();
    if (fill == AdFill::CloseEarly) {
        End(false);
        return;
    }
    if (remaining_ <= 0.0f && !waitForClose) End(true);
}

void ScriptedAdProvider::Tick(float unscaledDelta) {
    if (!showing_) return;
    if (remaining_ > 0.0f) remaining_ -= unscaledDelta;
    if (remaining_ <= 0.0f && !waitForClose) End(true);
}

void ScriptedAdProvider::Close() {
    // Closing before the countdown has run out ends the ad without a reward.
    if (showing_) End(remaining_ <= 0.0f);
}

void ScriptedAdProvider::End(bool finished) {
    // Cleared before the callbacks, so Showing() is already false when they run.
    showing_ = false;
    remaining_ = 0.0f;
    OnClosed();
    if (!listener_) return;
    if (finished && unit_ == AdUnit::Rewarded) {
        listener_->OnAdRewarded(kInfo);
        if (fill == AdFill::RewardTwice) listener_->OnAdRewarded(kInfo);
    }
    listener_->OnAdHidden(unit_);
}

}  // namespace ads
