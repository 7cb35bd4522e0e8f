// The small UI widgets: page switcher and its special pages, the balance
// texts, the frame-rate maths, the scale shake, the fade by camera speed,
// the info toast, the text copier, the fade animation and the watched-ad notice.
#include <gtest/gtest.h>

#include "PanelTestWorld.h"
#include "base/hub/GameObjectAnimationEvents.h"
#include "base/hub/HubNotices.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashManager.h"
#include "model/save/GameDataHandler.h"
#include "engine/backend/Clipboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/core/Haptics.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "ui/ads/WatchAdFeedbackPnl.h"
#include "ui/widgets/UIWidgets.h"
#include "support/ProcessState.h"

using engine::Vector3;
using paneltest::PanelID;
using paneltest::PanelWorld;

namespace {

// Builds the scene the opener tests share: two recording panels, a started world and an opener
// with pageCount hidden pages. By the time the constructor returns the opener has been enabled
// once, so page 0 is already showing.
struct OpenerWorld {
    PanelWorld world;
    paneltest::RecordingPanel* travel = nullptr;
    paneltest::RecordingPanel* decoration = nullptr;
    PanelOpener* opener = nullptr;
    std::vector<engine::GameObject*> pages;
    OpenerWorld(int pageCount) {
        travel = world.AddPanel(PanelID::TravelPanel);
        decoration = world.AddPanel(PanelID::DecorationPanel);
        world.Start();
        auto* go = engine::CreateGameObject("Opener");
        // The opener stays inactive while its pages are filled in. Enabling it is what picks page
        // 0, so with an empty list at that moment there would be no page to show.
        go->SetActive(false);
        opener = go->AddComponent<PanelOpener>();
        for (int i = 0; i < pageCount; ++i) {
            pages.push_back(engine::CreateGameObject("Page" + std::to_string(i), go->transform()));
            pages.back()->SetActive(false);
            opener->panels.push_back(pages.back());
        }
        go->SetActive(true);
    }
};

TEST(PanelOpener, PagesAndSpecialIds) {
    struct Case {
        const char* name;
        int id;
        int shownPage;  // -1: none
        const char* opened;
        bool hudHidden;
    };
    const Case cases[] = {
        {"ordinary page", 2, 2, nullptr, false},
        {"-1 shows none", -1, -1, nullptr, false},
        {"beyond the list shows none", 9, -1, nullptr, false},
        {"11 opens travel without a page 11", 11, -1, "init TravelPanel", true},
        {"7 opens decoration and shows page 7", 7, 7, "init DecorationPanel", true},
    };
    // Each case builds its own world, so the last page, the HUD state and the log of one case
    // cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenerWorld w(8);
        EXPECT_TRUE(w.pages[0]->activeSelf());  // page 0 on enable
        // Entries from set-up are dropped, so only what OpenPanel itself causes can match the
        // expected text.
        w.world.log.clear();
        w.opener->OpenPanel(c.id);
        // With shownPage at -1 the comparison is false for every i, so the same loop also checks
        // that all eight pages are hidden.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(w.pages[i]->activeSelf(), i == c.shownPage) << i;
        // The null check comes first and short-circuits: a case that opens no panel never compares
        // the log with a null string.
        const bool opened = c.opened && std::find(w.world.log.begin(), w.world.log.end(), c.opened) != w.world.log.end();
        EXPECT_EQ(opened, c.opened != nullptr);
        EXPECT_EQ(!w.opener->gamePanel->activeSelf(), c.hudHidden);
        // Hiding the HUD must leave the panel just opened in sight.
        if (c.opened) {
            auto* panel = c.id == PanelOpener::kTravelPage ? w.travel : w.decoration;
            // activeInHierarchy also turns false when a parent is switched off, which activeSelf
            // would not notice.
            EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << panel->label;
        }
        if (c.shownPage >= 0) {
            EXPECT_EQ(w.opener->lastID, c.shownPage);
        }
    }
}

TEST(PanelOpener, EnablingAlwaysLandsOnPageZero) {
    OpenerWorld w(4);
    w.opener->OpenPanel(3);
    w.opener->gameObject()->SetActive(false);
    // activeSelf reads the page's own flag. A page that was only out of sight because its parent
    // is inactive would fail here and would come back together with page 0.
    EXPECT_FALSE(w.pages[3]->activeSelf());
    w.opener->gameObject()->SetActive(true);
    EXPECT_TRUE(w.pages[0]->activeSelf());
    EXPECT_FALSE(w.pages[3]->activeSelf());
    EXPECT_EQ(w.opener->lastID, 0);
}

TEST(PanelOpener, ButtonsClickThroughToTheirPage) {
    OpenerWorld w(3);
    auto* b = engine::UI::Create<engine::Button>("B", w.world.canvas->transform());
    auto* pb = b->gameObject()->AddComponent<PanelOpenerButton>();
    pb->panel = w.opener;
    pb->id = 2;
    // The panel and id are filled in after AddComponent, so the button is switched off and on to
    // run its enabling again with both set.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    ASSERT_TRUE(engine::UI::Click(b));
    EXPECT_TRUE(w.pages[2]->activeSelf());
}

TEST(FPSCalculator, AveragesOverTheIntervalAndReportsZeroWhilePaused) {
    struct Case {
        const char* name;
        float dt;
        float timeScale;
        float fps;
    };
    // The expected rate is time scale divided by frame time: 1 / (1/60) = 60, 0.5 / 0.02 = 25, and
    // a scale of 0 gives 0.
    for (const Case& c : {Case{"60 frames a second", 1.0f / 60, 1.0f, 60.0f}, Case{"paused", 1.0f / 60, 0.0f, 0.0f},
                          Case{"half speed", 0.02f, 0.5f, 25.0f}}) {
        FPSCalculator f;
        f.timeleft = f.updateInterval;
        // Forty ticks cover about 0.67 s at 60 frames a second and 0.8 s at 0.02 s a tick. At
        // least one interval has to end within that, or there is no average to compare.
        for (int i = 0; i < 40; ++i) f.Tick(c.dt, c.timeScale);
        EXPECT_NEAR(f.fps, c.fps, 0.01f) << c.name;
    }
    FPSCalculator f;
    f.timeleft = 0.5f;
    // 4 x 0.125 s uses up the 0.5 s exactly. These fractions have no rounding error in binary, so
    // the interval ends on the fourth tick and not one later.
    for (int i = 0; i < 4; ++i) f.Tick(0.125f, 1.0f);  // one interval at 8 frames a second
    EXPECT_FLOAT_EQ(f.fps, 8.0f);
    for (int i = 0; i < 2; ++i) f.Tick(0.25f, 1.0f);  // the next at 4
    // The slower second interval lowers the minimum to 4 and must leave the maximum of the first
    // at 8.
    EXPECT_FLOAT_EQ(f.maxFPS, 8.0f);
    EXPECT_FLOAT_EQ(f.minFPS, 4.0f);
    EXPECT_EQ(f.LabelTexts()[0], "FPS : 4.00");
    EXPECT_EQ(f.LabelTexts()[1], "MIN FPS : 4.00");
    EXPECT_EQ(f.LabelTexts()[2], "MAX FPS : 8.00");
    const engine::Vector4 r = FPSCalculator::LabelRect(2, 721);
    EXPECT_FLOAT_EQ(r.x, 360.0f);  // half the height in whole pixels
    EXPECT_FLOAT_EQ(r.y, 65.0f);
}

// Each step moves alpha a part of the way to its target, 0 above the threshold and 1 otherwise.
// The part is 2 x the frame time, so the expected values build on one another and the steps cannot
// be reordered.
TEST(CanvasFade, FadesOutAboveTheThresholdAndBackIn) {
    PanelWorld world;
    auto* go = engine::CreateGameObject("Rig");
    auto* c = go->AddComponent<CanvasFadeController>();
    c->fadeCanvasGroup = go->AddComponent<engine::CanvasGroup>();
    c->Step(3.0f, 0.1f);
    EXPECT_FLOAT_EQ(c->fadeCanvasGroup->alpha, 0.8f);  // 1 - 2 x 0.1 of the way
    // The sign of the speed does not matter: -3 fades out like 3, from 0.8 to 0.8 - 0.8 x 0.2 =
    // 0.64.
    c->Step(-3.0f, 0.1f);
    EXPECT_FLOAT_EQ(c->fadeCanvasGroup->alpha, 0.64f);
    // Fading in covers a fifth of what is missing: 0.64 + 0.36 x 0.2 = 0.712.
    c->Step(1.0f, 0.1f);  // exactly the threshold fades back in
    EXPECT_FLOAT_EQ(c->fadeCanvasGroup->alpha, 0.712f);
    // 2 x 1.0 would be twice the way; without the clamp alpha would land at 0.712 - 2 x 0.712 =
    // -0.712.
    c->Step(5.0f, 1.0f);  // the step is clamped to the whole way
    EXPECT_FLOAT_EQ(c->fadeCanvasGroup->alpha, 0.0f);
    // Disabling puts alpha back to 1 and the speed to 0, so a rig switched off in mid-movement
    // does not leave the canvas faded.
    go->SetActive(false);
    EXPECT_FLOAT_EQ(c->fadeCanvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(c->camSpeed, 0.0f);
}

TEST(ScaleShake, ASecondRequestDuringAShakeIsIgnored) {
    PanelWorld world;
    auto* manager = engine::CreateGameObject("Tweens")->AddComponent<BaseTweenAnimationManager>();
    auto* a = engine::CreateGameObject("A");
    auto* b = engine::CreateGameObject("B");
    auto& channel = EventManager::GameObjectAnimationEvents.OnScaleUpGameObject;
    channel.Invoke(a->transform(), Vector3(2, 2, 2), 0.5f, 0.3f, 10);
    // One step of 0.1 s leaves the first shake of 0.5 s still running when the request for the
    // second object arrives.
    engine::Runtime::Current().Step(0.1f);
    channel.Invoke(b->transform(), Vector3(3, 3, 3), 0.5f, 0.3f, 10);
    // At 1.1 s in all, a request that had been queued behind the first shake would have finished
    // too (0.5 + 0.5 s). The second object still at scale 1 shows that it was dropped, not
    // delayed.
    for (int i = 0; i < 10; ++i) engine::Runtime::Current().Step(0.1f);
    EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(b->transform()->localScale(), Vector3(1, 1, 1));
    // After the first shake a new one runs.
    channel.Invoke(b->transform(), Vector3(3, 3, 3), 0.2f, 0.3f, 10);
    for (int i = 0; i < 5; ++i) engine::Runtime::Current().Step(0.1f);
    EXPECT_EQ(b->transform()->localScale(), Vector3(3, 3, 3));
    (void)manager;
}

TEST(Widgets, BalanceTextsInfoToastCopierAndFade) {
    PanelWorld world;
    GameDataHandler::SetGameData(std::make_shared<GameData>());
    CashManager::ResetForTests();
    CashManager::InitCash(2500.0f);
    auto* go = engine::CreateGameObject("Balances");
    auto* cashText = engine::UI::Create<engine::Text>("Cash", world.canvas->transform());
    auto* cash = go->AddComponent<CashDisplayer>();
    cash->text = cashText;
    // The text is assigned after AddComponent, so the balance can reach it only from the next
    // frame on.
    engine::Runtime::Current().Step(1.0f / 60);
    EXPECT_EQ(cashText->text, CashManager::GetCash());
    CashManager::AddCash(500.0f, false);
    // No frame is stepped in between: a change of the balance has to reach the text within the
    // AddCash call.
    EXPECT_EQ(cashText->text, CashManager::GetCash());
    engine::Destroy(go);
    // The step lets the destruction go through, after which the displayer must have taken itself
    // off the manager's list.
    engine::Runtime::Current().Step(1.0f / 60);
    EXPECT_TRUE(CashManager::CashDisplayers().empty());
    // The gain's pulse on the text that stays goes with its displayer: left
    // running, it would finish on the freed displayer.
    EXPECT_EQ(engine::Tweens::Kill(cashText), 0);
    // Another half second of frames gives any animation left behind the time to run to its end and
    // touch the destroyed displayer.
    for (int i = 0; i < 30; ++i) engine::Runtime::Current().Step(1.0f / 60);

    std::vector<std::pair<std::string, float>> toasts;
    // The callback holds the local list by reference, so nothing may raise this notification once
    // the test's locals are gone.
    EventManager::NewNotification.Add(&world, [&](std::string t, float s) { toasts.push_back({t, s}); });
    auto* info = engine::CreateGameObject("Info")->AddComponent<GamePanelInfoSection>();
    info->localKey = "menu_cash";
    info->GiveInfo();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, engine::Localization::Get("menu_cash"));
    EXPECT_FLOAT_EQ(toasts[0].second, 1.5f);

    auto* copier = engine::CreateGameObject("Copier")->AddComponent<TextCopier>();
    copier->playerIDTxt = engine::UI::Create<engine::Text>("Id", world.canvas->transform());
    // A known text is put in first, so that a copy that did nothing can be told from one that
    // wrote an empty string.
    engine::Clipboard::memoryText = "unchanged";
    copier->playerIDTxt->text = "ID";
    copier->CopyText();  // too short: nothing copied, nothing thrown
    EXPECT_EQ(engine::Clipboard::GetText(), "unchanged");
    copier->playerIDTxt->text = "ID:4F2A";
    // The first three characters are cut off, so "ID:4F2A" gives "4F2A"; the bare "ID" above is
    // shorter than that prefix.
    copier->CopyText();
    EXPECT_EQ(engine::Clipboard::GetText(), "4F2A");

    auto* panel = engine::UI::Create<engine::CanvasGroup>("Panel", world.canvas->transform());
    auto* shown = engine::CreateGameObject("Shown");
    auto* hidden = engine::CreateGameObject("Hidden");
    auto* anim = engine::CreateGameObject("Anim")->AddComponent<UIPanelOpenCloseAnimation>();
    anim->panelCanvasGroup = panel;
    anim->openedObjects = {shown};
    anim->closedObjects = {hidden};
    // The two object lists switch at once, before any frame of the fade. Both objects start
    // active, so here only the one in closedObjects changes.
    anim->ClosePanel();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // Twenty steps of 0.05 s make one second, enough for the fade to end and hide the panel.
    for (int i = 0; i < 20; ++i) engine::Runtime::Current().Step(0.05f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Alpha is back at 1 once the panel is hidden, so switching it on without the animation would
    // still show it.
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    anim->OpenPanel();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    // Opening starts from 0 although closing left alpha at 1; otherwise the panel would flash up
    // fully before fading in.
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
    for (int i = 0; i < 20; ++i) engine::Runtime::Current().Step(0.05f);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);

    RandomFloatForAnimator r;
    r.floatName = "idle";
    r.min = 0;
    // The draw is cut to a whole number, so a maximum of 3.9 gives 3 at most. The values are
    // random, hence the checks on the range and not on one result.
    r.max = 3.9f;
    for (int i = 0; i < 20; ++i) {
        const float v = r.OnStateEnter(nullptr);
        EXPECT_EQ(v, std::trunc(v));
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 3.0f);
    }
    carlot::test::ResetProcessState();
}

}  // namespace

namespace {

TEST(WatchAdFeedbackPnl, PulsesFadesInStaysFourSecondsAndHidesEvenWithTheGameFrozen) {
    carlot::test::ResetProcessState();
    auto* go = engine::CreateGameObject("Feedback");
    // The notice is put together while inactive, so its show begins with SetActive(true) below and
    // not when the component is added.
    go->SetActive(false);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    go->AddComponent<WatchAdFeedbackPnl>();
    auto& rt = engine::Runtime::Current();
    engine::Time::timeScale = 0.0f;  // the reward comes while the ad is still on screen
    // The count runs on across the process, so the checks compare with this starting value and not
    // with 0.
    const int pulses = engine::Haptics::Count(engine::HapticType::Medium);
    go->SetActive(true);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), pulses + 1);
    rt.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    rt.StepSeconds(3.2f);  // 3.8 s
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    rt.StepSeconds(0.8f);  // 4.6 s: faded out and hidden
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // Hidden from outside mid-show and shown again: the first showing's fade-out does not cut the new one short.
    go->SetActive(true);
    rt.StepSeconds(3.0f);
    go->SetActive(false);
    go->SetActive(true);
    // The first showing was cut off at 3 s, so its fade-out would have ended at most 1.6 s into
    // this one. Still being fully visible after 2 s proves that it was cancelled.
    rt.StepSeconds(2.0f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // 2.0 + 2.6 = 4.6 s, the same age at which the first showing was gone.
    rt.StepSeconds(2.6f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), pulses + 3);
    // The time scale is shared by the whole process; left at 0 it would freeze game time for
    // whatever runs next.
    engine::Time::timeScale = 1.0f;
    carlot::test::ResetProcessState();
}

}  // namespace

namespace {

// A notice shows the cannons one a frame in order and starts each; after five
// seconds of game time all stop and hide. A notice mid-way starts over.
TEST(UIConfettiEffect, ShowsTheEffectsInOrderFlingsPiecesAndHidesAfterFiveSeconds) {
    carlot::test::ResetProcessState();
    auto* go = engine::CreateGameObject("Canvas");
    go->AddComponent<engine::RectTransform>();
    auto* confetti = go->AddComponent<UIConfettiEffect>();
    std::vector<engine::UIParticleEffect*> effects;
    for (int i = 0; i < 3; ++i) {
        auto* e = engine::CreateGameObject("Cannon" + std::to_string(i), go->transform());
        e->AddComponent<engine::RectTransform>();
        e->SetActive(false);
        auto* effect = e->AddComponent<engine::UIParticleEffect>();
        effect->system()->emissionRate = 20;
        effect->system()->startSpeed = 500;
        effect->system()->gravity = 900;
        confetti->uiConfettis.push_back(effect);
        effects.push_back(effect);
    }
    auto& rt = engine::Runtime::Current();
    rt.Step(1.0f / 60.0f);
    const int pulses = engine::Haptics::Count(engine::HapticType::Medium);
    EventManager::UIEvents.OnPlayConfettiParticles.Invoke();
    EXPECT_EQ(engine::Haptics::Count(engine::HapticType::Medium), pulses + 1);
    EXPECT_TRUE(effects[0]->gameObject()->activeSelf());
    // The first cannon appears within the notice call itself, the second only with the next frame.
    EXPECT_FALSE(effects[1]->gameObject()->activeSelf());
    rt.Step(1.0f / 60.0f);
    EXPECT_TRUE(effects[0]->system()->isPlaying());
    EXPECT_TRUE(effects[1]->gameObject()->activeSelf());
    // A cannon is shown in one frame and starts playing in the next, so the second is visible here
    // but still idle.
    EXPECT_FALSE(effects[1]->system()->isPlaying());
    rt.StepSeconds(1.0f);
    for (auto* e : effects) {
        EXPECT_TRUE(e->system()->isPlaying());
        EXPECT_GT(e->shownPieces(), 0);
        // Pieces are thrown up from the cannon and stay in the canvas's frame.
        const auto& p = e->system()->particles()[0];
        EXPECT_NE(p.position.y, 0.0f);
        EXPECT_EQ(p.position.z, 0.0f);
    }
    // Started over two seconds in: the first cannon is the only one shown again.
    rt.StepSeconds(1.0f);
    EventManager::UIEvents.OnPlayConfettiParticles.Invoke();
    EXPECT_TRUE(effects[0]->gameObject()->activeSelf());
    EXPECT_FALSE(effects[2]->gameObject()->activeSelf());
    // The restart also clears the pieces of the old run, so none of them hang in the air when the
    // first cannon comes back.
    EXPECT_EQ(effects[0]->shownPieces(), 0);
    // The first run began about 2 s before the second, so its end would fall about 3 s into the
    // new one. At 4.5 s a leftover timer would already have hidden the cannons.
    rt.StepSeconds(4.5f);
    EXPECT_TRUE(effects[2]->gameObject()->activeSelf());  // the old run's end did not hide the new one
    rt.StepSeconds(1.0f);
    for (auto* e : effects) {
        EXPECT_FALSE(e->gameObject()->activeSelf());
        // The particles are removed as well as hidden, so the next notice does not start with old
        // pieces.
        EXPECT_EQ(e->system()->particleCount(), 0u);
    }
    carlot::test::ResetProcessState();
}

}  // namespace
