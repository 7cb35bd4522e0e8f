// The ad manager with its desktop card, the analytics files and the
// reminders, kept for the whole run.
#include <cstdlib>
#include <filesystem>

#include "base/hub/HubServices.h"
#include "core/ads/GameAdHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "online/MobileNotificationManager.h"
#include "progression/LootCases.h"
#include "progression/MissionManager.h"
#include "scenes/SceneKit.h"
#include "ui/ads/AdCard.h"
#include "ui/ads/WatchAdFeedbackPnl.h"
#include "ui/widgets/Palette.h"

namespace scenekit {

namespace {
// Builds the ad card and the reward notice on canvases that survive scene loads, and creates the
// ad, analytics and reminder services. EnsureAdsAndReminders is the way in: each service has its
// own Instance() test, so a repeated call makes only what is absent. The ad manager is given the
// hooks, which hold the notice, and then the card as its provider. Through the hooks an ad's
// outcome reaches the notice, the missions and the case shop, the last two looked up at the moment
// of the call.
std::unique_ptr<AdCard> BuildAdCard() {
    auto card = std::make_unique<AdCard>();
    // Above every panel, the loading screen included.
    auto* canvas = Canvas("AdCard", 300);
    engine::DontDestroyOnLoad(canvas);
    auto* root = Stretched("Card", canvas->transform());
    root->AddComponent<engine::Image>()->color = palette::Hex(0x11151C, 0.97f);
    auto* r = root->transform();
    auto* box = Panel("Frame", r, {0.5f, 0.5f}, {0, 0}, {1280, 820}, palette::kSlate);
    auto* b = box->transform();
    card->kind = Label("Kind", b, "", 24, {0.5f, 1.0f}, {0, -36}, {1200, 36});
    card->kind->color = palette::kTextSecondary;
    // The generated picture: sky, road, car body, roof, two wheels.
    card->picture.push_back(Panel("Sky", b, {0.5f, 0.5f}, {0, 90}, {1160, 420}, palette::kSecondaryButton));
    // Offsets are from the frame's centre. The road spans y -120 to 0, covering the lowest 120
    // units of the sky, which spans -120 to 300, so it has to come after the sky.
    card->picture.push_back(Panel("Road", b, {0.5f, 0.5f}, {0, -60}, {1160, 120}, palette::kBorder));
    card->picture.push_back(Panel("Body", b, {0.5f, 0.5f}, {0, 30}, {520, 120}, palette::kInfo));
    card->picture.push_back(Panel("Roof", b, {0.5f, 0.5f}, {-20, 120}, {300, 80}, palette::kInfo));
    card->picture.push_back(Panel("WheelL", b, {0.5f, 0.5f}, {-160, -40}, {110, 110}, palette::Hex(0x11151C)));
    card->picture.push_back(Panel("WheelR", b, {0.5f, 0.5f}, {160, -40}, {110, 110}, palette::Hex(0x11151C)));
    card->headline = Label("Headline", b, "", 64, {0.5f, 0.0f}, {0, 200}, {1200, 80});
    card->tagline = Label("Tagline", b, "", 32, {0.5f, 0.0f}, {0, 140}, {1200, 50});
    card->tagline->color = palette::kTextSecondary;
    card->countdown = Label("Countdown", b, "", 30, {0.5f, 0.0f}, {0, 60}, {1200, 50});
    // The handler captures nothing and goes through a static call, so it doesn't depend on the
    // unique_ptr that changes hands later.
    auto* close = ButtonWidget("Close", b, engine::Localization::Get("ad_card_close"), {1.0f, 1.0f}, {-110, -50},
                               {180, 64}, [] { AdCard::CloseShown(); });
    if (auto* img = close->gameObject()->GetComponent<engine::Image>()) img->color = palette::kPrimary;
    card->closeButton = close->gameObject();
    card->root = root;
    // Only the full-screen child is switched off; the canvas stays active, and card->root is the
    // handle for showing it.
    root->SetActive(false);
    return card;
}

// The short "reward received" notice over the game, shown after each paid rewarded ad.
engine::GameObject* BuildWatchAdFeedback() {
    // Ten below the ad card's 300, so an open card covers the notice.
    auto* canvas = Canvas("WatchAdFeedback", 290);
    engine::DontDestroyOnLoad(canvas);
    auto* box = Panel("WatchAdFeedbackPnl", canvas->transform(), {0.5f, 1.0f}, {0, -140}, {720, 96}, palette::kPanel);
    auto* go = box->gameObject();
    // The notice starts both inactive and fully transparent; RewardPaid switches on this panel,
    // not its canvas.
    go->SetActive(false);
    go->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    auto* label = Label("Text", box->transform(), engine::Localization::Get("ad_feedback_watched"), 32, {0.5f, 0.5f},
                        {0, 0}, {680, 80});
    label->color = palette::kMoney;
    go->AddComponent<WatchAdFeedbackPnl>();
    return go;
}

// The town's answers to the ads: the thank-you notice, and the mission swap,
// which reaches the day's missions above the core.
class TownAdHooks : public GameAdHooks {
public:
    engine::Ref<engine::GameObject> feedback;
    void RewardPaid() override {
        if (feedback) feedback->SetActive(true);
    }
    void ChangeDailyMission(int missionIndex) override {
        // Without a mission manager the swap is dropped silently.
        if (MissionManager* missions = MissionManager::Instance()) missions->OnChangeDailyMission(missionIndex);
    }
    void RefreshCaseData() override {
        // Two separate cases: no provider registered, which must be ruled out before the call, and
        // a provider that returns null.
        if (EventManager::CasePurchasing.IsSet())
            if (CasePurchasing* cases = EventManager::CasePurchasing()) cases->RefreshCaseData();
    }
};
}  // namespace

void EnsureAdsAndReminders() {
    const std::filesystem::path data(engine::Application::persistentDataPath());
    // Both canvases are built inside this guard because they persist; building them on each call
    // would pile up copies.
    if (!MaxAdManager::Instance()) {
        auto* ads = engine::CreateGameObject("MaxAdManager")->AddComponent<MaxAdManager>();
        auto hooks = std::make_unique<TownAdHooks>();
        hooks->feedback = BuildWatchAdFeedback();
        ads->SetHooks(std::move(hooks));
        auto card = BuildAdCard();
        // CARLOT_ADS picks the card's fill ("Fill", "NoFill", ...). A run
        // without a window or driven by a script shows none unless asked, so
        // unattended runs never wait on a close button.
        auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
        // A variable that exists but is empty counts as not set.
        const bool unattended =
            engine::Application::isHeadless || set("CARLOT_SCRIPTED_UI") || set("CARLOT_SCRIPTED_ROAD");
        card->fill = unattended ? ads::AdFill::NoFill : ads::AdFill::Fill;
        // An explicit mode wins over the default, even unattended: a headless run with
        // CARLOT_ADS=Fill gets Fill.
        if (const char* mode = std::getenv("CARLOT_ADS"); mode && *mode) {
            bool known = false;
            // Tries enum values 0 to 5 by exact, case-sensitive name, so "fill" matches nothing
            // and only logs the warning. A seventh value would need a higher bound to be
            // selectable here.
            for (int i = 0; i < 6; ++i)
                if (std::string(mode) == ads::AdFillName(ads::AdFill(i))) {
                    card->fill = ads::AdFill(i);
                    known = true;
                }
            if (!known) engine::Debug::LogWarning(std::string("CARLOT_ADS: unknown mode '") + mode + "'; ads keep their default.");
        }
        // Ownership passes to the manager and `card` is null afterwards, so the fill has to be
        // chosen before this.
        ads->SetProvider(std::move(card));
    }
    if (!GameAnalyticsEventManager::Instance()) {
        auto* analytics = engine::CreateGameObject("GameAnalytics")->AddComponent<GameAnalyticsEventManager>();
        // With no persistent data path the service still exists, but no sink is opened; the
        // reminders' file below follows the same rule.
        if (!data.empty()) analytics->OpenSink((data / "analytics").string());
    }
    if (!FirebaseAnalyticsManager::Instance())
        engine::CreateGameObject("FirebaseAnalytics")->AddComponent<FirebaseAnalyticsManager>();
    if (!MobileNotificationManager::Instance()) {
        auto* reminders = engine::CreateGameObject("MobileNotificationManager")->AddComponent<MobileNotificationManager>();
        if (!data.empty()) reminders->UseFile((data / "notifications.json").string());
    }
}

}  // namespace scenekit
