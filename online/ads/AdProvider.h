#pragma once
// The ad network behind MaxAdManager. A provider loads and shows the two units
// and answers through the listener, always later on the main thread or at
// once inside the call; the manager never waits for it.
#include <string>

namespace ads {

enum class AdUnit : int { Interstitial = 0, Rewarded = 1 };

struct AdInfo {
    std::string networkName;
    double revenue = 0.0;
};

class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void OnAdLoaded(AdUnit unit) = 0;
    virtual void OnAdFailedToLoad(AdUnit unit) = 0;
    virtual void OnAdFailedToDisplay(AdUnit unit) = 0;
    virtual void OnAdDisplayed(AdUnit unit, const AdInfo& info) = 0;
    virtual void OnAdHidden(AdUnit unit) = 0;
    virtual void OnAdRewarded(const AdInfo& info) = 0;
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual void Initialise(IAdListener* listener) = 0;
    virtual void Load(AdUnit unit) = 0;
    virtual bool IsReady(AdUnit unit) const = 0;
    virtual void Show(AdUnit unit) = 0;
    // Called every frame with real (unscaled) time: ads run while the game is frozen.
    virtual void Tick(float unscaledDelta) { (void)unscaledDelta; }
};

// How the built-in provider behaves; the developer panel and tests set it.
enum class AdFill : int {
    Fill = 0,         // loads, shows, pays a rewarded ad that runs to its end
    NoFill = 1,       // every load fails
    FailLoad = 2,     // the next load fails, later ones fill
    FailShow = 3,     // loads, but showing fails
    CloseEarly = 4,   // shows, then is closed before its end: no reward
    RewardTwice = 5,  // a finished rewarded ad reports its reward twice
};
const char* AdFillName(AdFill fill);

// A provider with no network: an ad is on screen for `watchSeconds` of real
// time (0: it finishes within the Show call) and then closes by itself unless
// `waitForClose` keeps it until Close() is called, the way a card's close
// button does.
class ScriptedAdProvider : public IAdProvider {
public:
    AdFill fill = AdFill::Fill;
    float watchSeconds = 0.0f;
    bool waitForClose = false;
    int loads = 0, shows = 0;

    void Initialise(IAdListener* listener) override { listener_ = listener; }
    void Load(AdUnit unit) override;
    bool IsReady(AdUnit unit) const override { return ready_[int(unit)]; }
    void Show(AdUnit unit) override;
    void Tick(float unscaledDelta) override;

    // The ad on screen, if any.
    bool Showing() const { return showing_; }
    AdUnit ShowingUnit() const { return unit_; }
    float Remaining() const { return remaining_; }
    // Whether the ad on screen has run to its end (its close button may show).
    bool Finished() const { return showing_ && remaining_ <= 0.0f; }
    // The player closes the ad on screen: a finished rewarded ad pays first.
    void Close();

protected:
    virtual void OnShown() {}
    virtual void OnClosed() {}

private:
    void End(bool finished);
    IAdListener* listener_ = nullptr;
    bool ready_[2] = {false, false};
    bool showing_ = false;
    AdUnit unit_ = AdUnit::Interstitial;
    float remaining_ = 0.0f;
};

}  // namespace ads
