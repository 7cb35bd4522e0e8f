/*
 * Plays the notice's whole showing from OnEnable: a haptic pulse, a fade-in and a delayed fade-out
 * that hides the object, with Stop ending both fades on any disable.
 */
#include "ui/ads/WatchAdFeedbackPnl.h"

#include "engine/core/Haptics.h"
#include "engine/ui/UITweens.h"

void WatchAdFeedbackPnl::OnEnable() {
    // A hide from outside mid-show must not let the old fade-out cut a new showing short.
    Stop();
    _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Haptics::Play(engine::HapticType::Medium);
    fadeIn_ = engine::UITweens::Fade(_canvasGroup.get(), 1.0f, kFadeSeconds).SetUpdate(true);
    engine::Ref<engine::GameObject> self(gameObject());
    // The delay counts from the showing, not from the end of the fade-in: fading starts at 4.0 s
    // and the object hides at 4.5 s.
    fadeOut_ = engine::UITweens::Fade(_canvasGroup.get(), 0.0f, kFadeSeconds)
                   .SetDelay(kShownSeconds)
                   .SetUpdate(true)
                   .OnComplete([self] {
                       if (self) self->SetActive(false);
                   });
}

void WatchAdFeedbackPnl::OnDisable() { Stop(); }

void WatchAdFeedbackPnl::Stop() {
    if (fadeIn_.IsActive()) fadeIn_.Kill();
    if (fadeOut_.IsActive()) fadeOut_.Kill();
}
