#pragma once
// The desktop's ad: a full-screen card over the game with a generated
// picture, a countdown and a close button that appears when the ad has run
// its time. It plays the scripted provider's part, so the developer panel and
// tests can make it have no fill, fail or be closed early.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/ads/AdProvider.h"

class AdCard : public ads::ScriptedAdProvider {
public:
    static constexpr float kInterstitialSeconds = 5.0f;
    static constexpr float kRewardedSeconds = 8.0f;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> kind, headline, tagline, countdown;
    std::vector<engine::Ref<engine::Image>> picture;  // the generated picture's shapes
    engine::Ref<engine::GameObject> closeButton;
    int adsShown = 0;

    AdCard() { waitForClose = true; }
    void Show(ads::AdUnit unit) override;
    void Tick(float unscaledDelta) override;
    // The card's close button: the card on screen closes, if any.
    static void CloseShown();
    // The developer panel's switch: the next fill mode; its name.
    static std::string CycleFill();

protected:
    void OnShown() override;
    void OnClosed() override;

private:
    void Paint();
    int lastSecond_ = -1;
    engine::CursorLockMode savedLock_ = engine::CursorLockMode::None;
    bool savedVisible_ = true;
};
