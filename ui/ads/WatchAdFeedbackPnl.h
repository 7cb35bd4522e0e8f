#pragma once
// A short notice that a watched ad paid its reward: each time its object is
// shown it pulses, fades in, stays four seconds and fades out and hides. It
// runs on unscaled time, since the game is still frozen when a reward comes
// in while the ad is on screen.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

class WatchAdFeedbackPnl : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kShownSeconds = 4.0f;  // from showing to the start of the fade-out

    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Stop();
    engine::Tween fadeIn_, fadeOut_;
};
