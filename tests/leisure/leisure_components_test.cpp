// The bar's pieces on a bare scene: the barman, the guests, the card table's
// screen through a hand and a hand left mid-way, the back room's timing game
// and visit, the drunk value and camera, the bottle in the hand, and fainting.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <vector>

#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashCalls.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "leisure/Bar.h"
#include "leisure/BarBackRoom.h"
#include "leisure/Blackjack.h"
#include "leisure/Drunk.h"
#include "support/ProcessState.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/GameLayers.h"

namespace {

using engine::Vector3;

// Hub events, cash and the runtime are shared by the whole process, so each test starts from a
// reset and leaves one behind. The fixed seed makes every draw repeatable, and the 1000 in cash is
// the base for the card table's sums, such as 800 after a bet of 200.
class Leisure : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        GameLayers::Setup();
        engine::Random::InitState(7);
        CashManager::InitCash(1000);
    }
    void TearDown() override { carlot::test::ResetProcessState(); }
    // Steps the runtime in slices of dt. The small margin keeps float rounding from adding a step,
    // so 0.1 s is two steps of 0.05. A time that is no multiple of dt rounds up: 0.12 s takes
    // three steps. Long runs can be a step out, which is why the checks after them allow 0.06.
    static void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine::Runtime::Current().Step(dt);
    }
    static float Cash() { return CashManager::cash->cash; }
};

// --- the barman and the guests --------------------------------------------------

TEST_F(Leisure, TheBarmanSellsABeerOnlyForItsPriceAndSaysWhyNot) {
    auto* player = engine::CreateGameObject("Player");
    auto* inv = player->AddComponent<PlayerInventory>();
    auto* barman = engine::CreateGameObject("Barman")->AddComponent<BarBarman>();
    EXPECT_FLOAT_EQ(barman->beerPrice, 3.0f);  // the economy's price
    std::vector<std::string> toasts;
    EventManager::NewNotification.Add(this, [&](const std::string& s, float) { toasts.push_back(s); });
    struct Case {
        float cash;
        int beers;
        float left;
        size_t toasts;
    };
    // The rows run in order on one inventory and one toast list, so beers and toasts are running
    // totals. 10 less 3 leaves 7, exactly 3 still buys and leaves 0, 2.5 is refused with the cash
    // untouched and the first toast, and 0 brings the second.
    const Case cases[] = {{10, 1, 7, 0}, {3, 2, 0, 0}, {2.5f, 2, 2.5f, 1}, {0, 2, 0, 2}};
    for (const Case& c : cases) {
        CashManager::SetCash(c.cash, false);
        barman->OnInteract();
        EXPECT_EQ(inv->beerCount, c.beers) << c.cash;
        EXPECT_FLOAT_EQ(Cash(), c.left) << c.cash;
        EXPECT_EQ(toasts.size(), c.toasts) << c.cash;
    }
    EXPECT_EQ(toasts.back(), engine::Localization::Get("bar_beer_no_cash"));
    // The handler holds a reference to the local toasts, so it has to go before the test returns.
    EventManager::NewNotification.RemoveAll(this);
}

TEST_F(Leisure, GuestsAreDrawnAnewOnSleepAndStartOnly) {
    auto* go = engine::CreateGameObject("Bar");
    auto* bar = go->AddComponent<CrestBar>();
    int made = 0;
    // The only kind of guest is a factory that counts its calls, which lets the last check compare
    // guests made with guests seated.
    bar->barPeople = {[&](engine::Transform* p) {
        ++made;
        return engine::CreateGameObject("Guest", p);
    }};
    // With this many chairs the share seated is a steady figure: 236 are expected and the checks
    // allow 40 either way, about four standard deviations.
    constexpr int kChairs = 400;
    for (int i = 0; i < kChairs; ++i) {
        auto* c = engine::CreateGameObject("Chair", go->transform())->AddComponent<BarChair>();
        c->sitPoint = engine::CreateGameObject("Seat", c->transform())->transform();
        bar->chairs.emplace_back(c);
    }
    // Counts the taken chairs and also checks each seat for a second child, which would mean an
    // earlier guest was left sitting under a new one.
    auto seated = [&] {
        int n = 0;
        for (auto& c : bar->chairs) {
            EXPECT_LE(c->sitPoint->childCount(), 1);
            n += c->Seated() != nullptr;
        }
        return n;
    };
    TimeManagerDayInfo info;
    // These notices come while the bar is still empty, so a count of zero afterwards shows that
    // neither of them draws guests.
    for (auto type : {TimeManagerDayInfo::InfoType::Day, TimeManagerDayInfo::InfoType::Night}) {
        info.infoType = type;
        bar->TimeControl(info);
    }
    EXPECT_EQ(seated(), 0);
    info.infoType = TimeManagerDayInfo::InfoType::InitMe;
    bar->TimeControl(info);
    const int first = seated();
    // 59 chances in 100 a chair.
    EXPECT_NEAR(first, kChairs * 0.59, kChairs * 0.1);
    info.infoType = TimeManagerDayInfo::InfoType::Sleep;
    bar->TimeControl(info);
    // Two steps let removals that wait for the end of a frame take effect, so the count sees only
    // the new guests on the seats.
    Run(0.1f);
    EXPECT_NEAR(seated(), kChairs * 0.59, kChairs * 0.1);
    // Every guest made was seated in one of the two draws: none was made for a chair left empty,
    // and the second draw made its guests afresh.
    EXPECT_EQ(made, first + seated());
}

// --- the card table's screen ------------------------------------------------------

class CardTable : public Leisure {
protected:
    void SetUp() override {
        Leisure::SetUp();
        auto* tableGo = engine::CreateGameObject("Table");
        game = tableGo->AddComponent<BlackjackGame>();
        // The cards are dealt under the table itself, beside the three position markers made next.
        // Another child added to the table would upset Cards().
        game->cardParent = tableGo->transform();
        game->weCardPos = engine::CreateGameObject("Me", tableGo->transform())->transform();
        game->curpierCardPos = engine::CreateGameObject("Dealer", tableGo->transform())->transform();
        game->cardSPPos = engine::CreateGameObject("Shoe", tableGo->transform())->transform();
        game->cardPrefab = [](engine::Transform* p) {
            return engine::CreateGameObject("Card", p)->AddComponent<BlackjackCard>();
        };
        auto* root = engine::CreateGameObject("PanelRoot");
        panel = engine::CreateGameObject("GamblingPanel", root->transform())->AddComponent<GamblingPanel>();
        auto node = [&](const char* n) { return engine::CreateGameObject(n, panel->transform()); };
        panel->startPanel = node("Start");
        panel->inGamePanel = node("InGame");
        panel->endGameStatus = node("End");
        panel->buttonPanels = node("Buttons");
        panel->startButton = node("StartButton");
        panel->nocashPanel = node("NoCash");
        panel->exitPanel = node("Exit");
        panel->winText = node("Win");
        panel->lostText = node("Lost");
        panel->drawText = node("Draw");
        panel->betSlider = node("Slider")->AddComponent<engine::Slider>();
        panel->weStatus = node("Me")->AddComponent<engine::Text>();
        panel->curpierStatus = node("Dealer")->AddComponent<engine::Text>();
        // The game and the panel hold no reference to each other here. The game's request to open
        // a panel travels through the hub with its data, and this handler passes that data to
        // Init. The panel id is ignored because the scene has one panel.
        EventManager::UIEvents.OpenPanelEvent.Add(this, [this](hub::PanelID, std::any data) { panel->Init(data); });
    }
    void TearDown() override {
        // The handler captures the fixture, so it is removed while the fixture is still alive and
        // before the base class resets the shared state.
        EventManager::UIEvents.OpenPanelEvent.RemoveAll(this);
        Leisure::TearDown();
    }
    // Until the buttons show or the hand is over.
    void UntilTurnOrEnd() {
        // Each pass is one step of 0.05 s, so a hand that stalls gives up after 400 passes, 20 s
        // of game time, and the checks that follow fail instead of the test hanging. Waiting for
        // both turnMe and the visible buttons means the deal has finished on the table and on the
        // screen.
        for (int f = 0; f < 400 && !(game->turnMe && panel->buttonPanels->activeSelf()) &&
                        game->round.phase != blackjack::Round::Phase::Done;
             ++f)
            Run(0.05f);
    }
    // Takes off the three position markers, which are children of the same parent as the cards.
    int Cards() const { return (int)game->cardParent->childCount() - 3; }
    BlackjackGame* game = nullptr;
    GamblingPanel* panel = nullptr;
};

TEST_F(CardTable, TheSliderFollowsTheCashAndNoCashHidesTheDeal) {
    struct Case {
        float cash;
        bool canBet;
        float max, start;
    };
    // The slider's top is the cash, capped at 20000, and it starts at half of that: 50000 gives
    // 20000 and 10000, while 300 gives 300 and 150. With 0.5 there is no bet to make, so the
    // slider is not looked at.
    for (const Case& c : {Case{50000, true, 20000, 10000}, Case{300, true, 300, 150}, Case{0.5f, false, 0, 0}}) {
        CashManager::SetCash(c.cash, false);
        game->OnInteract();
        EXPECT_TRUE(panel->IsShown());
        EXPECT_EQ(panel->nocashPanel->activeSelf(), !c.canBet) << c.cash;
        EXPECT_EQ(panel->startButton->activeSelf(), c.canBet) << c.cash;
        if (c.canBet) {
            EXPECT_FLOAT_EQ(panel->betSlider->maxValue, c.max);
            EXPECT_FLOAT_EQ(panel->betSlider->value(), c.start);
            EXPECT_EQ(panel->bet, (int)c.start);
        }
        // Closing between rows makes the next OnInteract open the panel afresh with the new cash.
        panel->Close();
        EXPECT_FALSE(panel->IsShown());
    }
}

TEST_F(CardTable, AHandTakesTheBetOnceAndPaysItsResultOnce) {
    game->OnInteract();
    panel->SetBet(200);
    // The slider is moved without its change event, so it agrees with the bet set above and no
    // handler runs a second time.
    panel->betSlider->SetValueWithoutNotify(200);
    panel->StartButton();
    panel->StartButton();  // a second press mid-deal takes nothing more
    EXPECT_FLOAT_EQ(Cash(), 800);
    UntilTurnOrEnd();
    EXPECT_EQ(game->round.player.size(), 2u);
    EXPECT_EQ(game->round.dealer.size(), 2u);
    EXPECT_EQ(Cards(), 4);
    // While he plays only the dealer's first card counts on the screen.
    const int open = game->round.dealer[0];
    // Card number 1 is the ace and is shown with both of its values; other cards show a single
    // one. The dealer holds two cards by now, so a sum here would give the second one away.
    EXPECT_EQ(panel->curpierStatus->text, open == 1 ? "1/11" : std::to_string(blackjack::CardValue(open)));
    // Two cards can already end the hand, so he stands only if it is still open. The second
    // StopCard must change nothing, which the single payout below confirms.
    if (game->round.phase != blackjack::Round::Phase::Done) {
        game->StopCard();
        game->StopCard();
        UntilTurnOrEnd();
    }
    ASSERT_EQ(game->round.phase, blackjack::Round::Phase::Done);
    // The verdict is worked out again from the cards on the table, so the test holds for whatever
    // hand the seed deals.
    const blackjack::Verdict v = blackjack::Judge(blackjack::Count(game->round.player).Total(),
                                                  blackjack::Count(game->round.dealer).Total(), true);
    // The stake left the cash at the deal, so a win brings back 400, stake and winnings together,
    // and a draw just the 200. The cash ends at 1200, 1000 or, after a loss, 800.
    const float back = v == blackjack::Verdict::Win ? 400 : v == blackjack::Verdict::Draw ? 200 : 0;
    EXPECT_FLOAT_EQ(Cash(), 800 + back);
    EXPECT_EQ(game->round.payouts, 1);
    // The result shows two seconds, then the bet screen over an empty table.
    EXPECT_TRUE(panel->endGameStatus->activeSelf());
    Run(2.2f);
    // The cash is compared once more after the result screen has gone, so a second payout on the
    // way back to the bet screen would show.
    EXPECT_FLOAT_EQ(Cash(), 800 + back);
    EXPECT_EQ(Cards(), 0);
    EXPECT_EQ(panel->state, GamblingPanel::GamlingState::Start);
    EXPECT_TRUE(panel->startPanel->activeSelf());
}

TEST_F(CardTable, LeavingMidHandLosesTheBetAndClearsTheTable) {
    game->OnInteract();
    panel->SetBet(300);
    panel->betSlider->SetValueWithoutNotify(300);
    panel->StartButton();
    Run(1.6f);  // in the middle of the deal
    EXPECT_GT(Cards(), 0);
    // Back does not leave during a hand but asks first. Closing the question keeps the panel open,
    // and only ClickExit, after a second Back, gives the hand up.
    panel->Back();
    EXPECT_TRUE(panel->exitPanel->activeSelf());
    EXPECT_TRUE(panel->IsShown());
    panel->CloseExitPanel();
    EXPECT_FALSE(panel->exitPanel->activeSelf());
    panel->Back();
    panel->ClickExit();
    EXPECT_FALSE(panel->IsShown());
    Run(0.05f);  // the cards go at the end of the frame
    EXPECT_EQ(Cards(), 0);
    Run(10.0f);  // nothing of the left hand deals on, judges or pays
    EXPECT_EQ(Cards(), 0);
    // 1000 less the stake of 300. The count of payouts is checked as well, so the stake is neither
    // refunded nor settled later.
    EXPECT_FLOAT_EQ(Cash(), 700);
    EXPECT_EQ(game->round.payouts, 0);
    // The next visit starts from the bet screen and an empty table.
    game->OnInteract();
    EXPECT_EQ(panel->state, GamblingPanel::GamlingState::Start);
    EXPECT_EQ(Cards(), 0);
    EXPECT_EQ(panel->weStatus->text, "");
}

// --- the back room --------------------------------------------------------------

TEST_F(Leisure, TheTargetNarrowsWithTheStepAndTheMarkerTurnsAtTheEnds) {
    auto* go = engine::CreateGameObject("Game");
    auto* game = go->AddComponent<MiniGame1>();
    // The strip is centred on zero, so 900 runs from -450 to 450. The marker turns half its own
    // size earlier: 450 less 5 is the 445 checked below.
    game->areaWidth = 900;
    game->mySize = 10;
    for (int step = 0; step <= 4; ++step) {
        std::set<int> widths;
        // The width is drawn from five whole numbers, so 60 draws a step are ample to meet both
        // ends of the range. At step 4 the widths run from 24 to 40, and the zone must fit on the
        // strip wherever it lands.
        for (int i = 0; i < 60; ++i) {
            game->SetCombo(step);
            widths.insert((int)game->targetWidth);
            EXPECT_NEAR(game->target.y - game->target.x, game->targetWidth, 1e-3f);
            EXPECT_GE(game->target.x, -450.0f - 1e-3f);
            EXPECT_LE(game->target.y, 450.0f + 1e-3f);
        }
        // 100 less the step times a whole 15..19.
        EXPECT_EQ(*widths.begin(), 100 - step * 19) << step;
        EXPECT_EQ(*widths.rbegin(), 100 - step * 15) << step;
    }
    EXPECT_FLOAT_EQ(game->limit.y, 445.0f);
    // The marker runs right to the turning point, then back.
    game->myPos = 0;
    game->inverse = false;
    game->lineSpeed = 100;
    // Fifty sweeps of 0.1 s at speed 100 make 500 units of travel, more than the 445 to the
    // turning point, so the marker must have turned. One sweep covers 10 units, which is the
    // overshoot the limit of 455 leaves room for.
    for (int i = 0; i < 50; ++i) game->Sweep(0.1f);
    EXPECT_TRUE(game->inverse);
    EXPECT_LE(game->myPos, 455.0f);
    // Inside the zone (as its edges, less half the marker, say) a tap hits.
    std::vector<bool> taps;
    game->MiniGameState.Add(this, [&](bool hit) { taps.push_back(hit); });
    game->target = {100, 140};
    game->myPos = 120;
    // A sweep of no time leaves the marker where it was put but works out inTarget again. Without
    // it the tap would be judged by the previous position.
    game->Sweep(0);
    EXPECT_TRUE(game->inTarget);
    game->combo = 3;
    game->Tap();
    EXPECT_EQ(game->combo, 4);
    // The zone is set by hand again so that the miss does not depend on what the hit did to it. At
    // 300 the marker is far outside 100 to 140, and the step falls from 4 back to 3.
    game->target = {100, 140};
    game->myPos = 300;
    game->Sweep(0);
    game->Tap();
    EXPECT_EQ(taps, (std::vector<bool>{true, false}));
    EXPECT_EQ(game->combo, 3);
}

TEST_F(Leisure, TheBackRoomStepsOnAndBackAndEndsAfterTheLastStep) {
    auto* player = engine::CreateGameObject("Player");
    // The room is not handed the player; it has to find him through the hub in order to hide him
    // during the visit and bring him back at the end.
    EventManager::PlayerEvents.Player = player;
    auto* go = engine::CreateGameObject("BackRoomDoor");
    auto* room = go->AddComponent<BarBackRoom>();
    room->cam = engine::CreateGameObject("Cam");
    room->cam->SetActive(false);
    room->canvas = engine::CreateGameObject("Canvas");
    room->canvas->SetActive(false);
    room->woman = engine::CreateGameObject("Dancer")->transform();
    // One spot for each step from 0 up to and including maxCombo. Each spot's x is its step
    // number, so the dancer's position tells which step she is on.
    for (int i = 0; i <= room->maxCombo; ++i) {
        auto* p = engine::CreateGameObject("Pos");
        p->transform()->SetPosition({float(i), 0, 0});
        room->dancePos.emplace_back(p->transform());
    }
    room->miniGame = engine::CreateGameObject("Game")->AddComponent<MiniGame1>();
    room->miniGame->gameObject()->SetActive(false);
    // The component was enabled when it was added, while miniGame and the other fields were still
    // empty. Switching it off and on runs its enabling again with everything set, so that the taps
    // below are heard.
    room->SetEnabled(false);
    room->SetEnabled(true);
    // Raises the timing game's result directly, so hits and misses do not depend on where the
    // marker happens to be.
    auto tap = [&](bool hit) { room->miniGame->MiniGameState.Invoke(hit); };

    room->OnInteract();
    EXPECT_TRUE(room->canvas->activeSelf());
    Run(2.7f);  // the opening: 1.2 + 0.3 + 1 s
    EXPECT_TRUE(room->cam->activeSelf());
    EXPECT_FALSE(player->activeSelf());
    ASSERT_TRUE(room->isComboGame);
    // A miss at step 0 stays there and still begins a new attempt a second later.
    tap(false);
    EXPECT_EQ(room->combo, 0);
    EXPECT_FALSE(room->isComboGame);
    Run(1.1f);
    EXPECT_TRUE(room->isComboGame);
    // Two hits take the step from 0 to 2, and the miss brings it back to 1. Each hit is followed
    // by a little over a second, because a tap ends the attempt and the next one begins a second
    // later.
    tap(true), Run(1.1f);
    tap(true), Run(1.1f);
    tap(false);
    EXPECT_EQ(room->combo, 1);
    EXPECT_EQ(room->womanCombo, 1);
    // Within 0.4 s she has reached the spot of step 1. The 0.7 s after the check fills up the
    // second before the next attempt.
    Run(0.4f);
    EXPECT_NEAR(room->woman->position().x, 1.0f, 1e-3f);
    Run(0.7f);
    // Three hits from step 1 reach 4, the last step, where the visit ends instead of offering
    // another attempt.
    for (int i = 0; i < 3; ++i) tap(true), Run(1.1f);
    EXPECT_EQ(room->combo, 4);
    EXPECT_FALSE(room->isComboGame);  // no attempt after the last step
    EXPECT_TRUE(room->cam->activeSelf());
    Run(3.0f);  // 2.5 s and the screen closes, 1.1 s more and the camera goes
    EXPECT_TRUE(room->screenClosed);
    Run(1.0f);
    EXPECT_FALSE(room->cam->activeSelf());
    EXPECT_FALSE(room->canvas->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(room->IsInteractable());
}

// --- drunk mode -----------------------------------------------------------------

class Drunk : public Leisure {
protected:
    void SetUp() override {
        Leisure::SetUp();
        // The manager is made before the camera's mode because the mode announces itself as it is
        // enabled, and the manager has to be there to take it.
        manager = engine::CreateGameObject("DrunkManager")->AddComponent<DrunkManager>();
        auto* camGo = engine::CreateGameObject("Cam");
        mode = camGo->AddComponent<DrunkMode>();
        mode->camera = camGo->AddComponent<engine::Camera>();
        mode->requireLook = false;  // a bare camera, not in the player's look rig
    }
    DrunkManager* manager = nullptr;
    DrunkMode* mode = nullptr;
};

TEST_F(Drunk, TheValueIsCappedFallsOneASecondAndTheModeEndsAtZero) {
    ASSERT_EQ(manager->currentDrunkMode.get(), mode);  // it announced itself when enabled
    EventManager::PlayerEvents.AddDrunk.Invoke(60);
    EXPECT_TRUE(manager->isDrunk);
    EXPECT_TRUE(mode->isDrunk);
    Run(10);
    // 60 less one a second for 10 s. The tolerance is just over what one step of 0.05 s takes off.
    EXPECT_NEAR(manager->drunkValue, 50, 0.06f);
    EventManager::PlayerEvents.AddDrunk.Invoke(70);
    // 50 and 70 would make 120, but the value stops at 100. It therefore takes 100 s to sober up
    // from here, of which 99.5 are run next.
    EXPECT_FLOAT_EQ(manager->drunkValue, 100);
    Run(99.5f);
    EXPECT_TRUE(manager->isDrunk);
    EXPECT_NEAR(manager->drunkValue, 0.5f, 0.06f);
    // The camera swayed, rolled and zoomed on the way.
    EXPECT_FLOAT_EQ(mode->perlin.m_AmplitudeGain, 3.0f);
    EXPECT_FLOAT_EQ(mode->perlin.m_FrequencyGain, 0.5f);
    // Together with the 99.5 s this passes the 100 s needed, so the value must stop at exactly
    // zero and not go below it.
    Run(0.7f);
    EXPECT_FALSE(manager->isDrunk);
    EXPECT_FALSE(mode->isDrunk);
    EXPECT_FLOAT_EQ(manager->drunkValue, 0);
    Run(2.1f);  // the roll eases back over 2 s, the rest over 0.5 s
    EXPECT_FLOAT_EQ(mode->perlin.m_AmplitudeGain, 0.5f);
    EXPECT_FLOAT_EQ(mode->dutch, 0);
    EXPECT_FLOAT_EQ(mode->camera->fieldOfView, 60);
}

TEST_F(Drunk, RollAndZoomStayInTheirRangesAndADisabledCameraIsSober) {
    manager->AddDrunk(100);
    // The view limits start at 90 and 0, beyond what the camera should show, so the first sample
    // replaces both. The roll limits start at 0, its value at rest.
    float minRoll = 0, maxRoll = 0, minFov = 90, maxFov = 0;
    // 1200 steps make 60 s, so about 40 of the 100 is left at the end and every sample is taken
    // while he is drunk.
    for (int i = 0; i < 1200; ++i) {
        Run(0.05f);
        minRoll = std::min(minRoll, mode->dutch), maxRoll = std::max(maxRoll, mode->dutch);
        minFov = std::min(minFov, mode->camera->fieldOfView), maxFov = std::max(maxFov, mode->camera->fieldOfView);
    }
    EXPECT_GE(minRoll, -11.0f);
    EXPECT_LE(maxRoll, 10.0f);
    // The bounds above would also hold for a camera that never moved. These two, and the last
    // check on the zoom, prove that it rolled both ways and did zoom.
    EXPECT_LT(minRoll, -1.0f);
    EXPECT_GT(maxRoll, 1.0f);
    EXPECT_GE(manager->currentIntensity, manager->minIntensity);
    EXPECT_LE(manager->currentIntensity, manager->maxIntensity);
    EXPECT_GE(minFov, 60.0f);
    EXPECT_LE(maxFov, 79.0f);
    EXPECT_GT(maxFov, 65.0f);
    // No step is run before the checks: disabling puts the camera back at once, without the easing
    // seen when the value runs out.
    mode->SetEnabled(false);
    EXPECT_FLOAT_EQ(mode->perlin.m_AmplitudeGain, 0.5f);
    EXPECT_FLOAT_EQ(mode->perlin.m_FrequencyGain, 0.3f);
    EXPECT_FLOAT_EQ(mode->dutch, 0);
    EXPECT_FLOAT_EQ(mode->camera->fieldOfView, 60);
    // Enabled again while he is still drunk, it sways again at once.
    mode->SetEnabled(true);
    EXPECT_TRUE(mode->isDrunk);
    // A camera outside the walking player's look rig (handed to a car) is not swayed.
    mode->requireLook = true;
    Run(3.0f);
    EXPECT_FLOAT_EQ(mode->camera->fieldOfView, 60);
    EXPECT_TRUE(mode->isDrunk);
    // A manager that goes (a scene change) leaves the camera sober.
    manager->SetEnabled(false);
    Run(2.1f);
    EXPECT_FALSE(mode->isDrunk);
    EXPECT_FLOAT_EQ(mode->dutch, 0);
    EXPECT_FLOAT_EQ(mode->camera->fieldOfView, 60);
}

TEST_F(Drunk, ABottleEmptiesInTwoSecondsOfDrinkingAndAShortSipUsesNothing) {
    auto* player = engine::CreateGameObject("Player");
    auto* inv = player->AddComponent<PlayerInventory>();
    inv->AddBeer(2);
    auto* hand = engine::CreateGameObject("BeerHand")->AddComponent<BeerHand>();
    hand->inventory = inv;
    int bottles = 0;
    hand->bottleFinished.Add(this, [&] { ++bottles; });
    // The hand being at work and the button going down are two separate calls, and drinking takes
    // both. The release lambda undoes them in the same order.
    auto press = [&] { hand->IsWork(true), hand->Press(); };
    auto release = [&] { hand->IsWork(false), hand->Release(); };
    // Let go within half a second: nothing flowed.
    press();
    Run(0.4f);
    release();
    Run(1.0f);
    EXPECT_FLOAT_EQ(hand->beerValue, 10);
    EXPECT_EQ(inv->beerCount, 2);
    // Held: half a second to start, then two seconds of drinking.
    press();
    // The bottle holds 10 and empties in 2 s, so 5 a second. After 1.9 s of flow 9.5 is gone and
    // 0.5 left; the tolerance of 0.3 covers one step, which drinks 0.25.
    Run(0.5f + 1.9f);
    EXPECT_EQ(inv->beerCount, 2);
    EXPECT_NEAR(hand->beerValue, 0.5f, 0.3f);
    Run(0.2f);
    EXPECT_EQ(inv->beerCount, 1);
    EXPECT_EQ(bottles, 1);
    // The value is full again, yet setup blocks further drinking while the button stays down, so
    // the next 3 s must not use up the second beer.
    EXPECT_TRUE(hand->setup);
    EXPECT_FLOAT_EQ(hand->beerValue, 10);
    // The finished bottle waits for the hand to be taken again.
    Run(3.0f);
    EXPECT_EQ(inv->beerCount, 1);
    // Putting the hand away and taking it out again is what clears setup.
    hand->gameObject()->SetActive(false);
    hand->gameObject()->SetActive(true);
    EXPECT_FALSE(hand->setup);
}

TEST_F(Drunk, BottlesGoToTheHeadAndTheFourthKnocksHimOut) {
    int faints = 0;
    EventManager::PlayerEvents.FaintPlayer.Add(this, [&] { ++faints; });
    // Each bottle adds 25, so three reach 75 with no faint, and the fourth brings the value to 100
    // and the faint with it.
    for (int i = 0; i < 3; ++i) manager->Bottle();
    EXPECT_FLOAT_EQ(manager->drunkValue, 75);
    EXPECT_EQ(faints, 0);
    manager->Bottle();
    EXPECT_EQ(faints, 1);
    EXPECT_FLOAT_EQ(manager->drunkValue, 100);
    EventManager::PlayerEvents.FaintPlayer.RemoveAll(this);
}

TEST_F(Drunk, AFaintWakesHimAtAGroundedPlaceEightSecondsLaterFullyDrunk) {
    auto* ground = engine::CreateGameObject("Ground");
    // The box is 1 high and its centre lies at -0.5, so its top is at height 0. It reaches 10
    // units to each side.
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* player = engine::CreateGameObject("Player");
    EventManager::PlayerEvents.Player = player;
    auto* fm = engine::CreateGameObject("Fainting")->AddComponent<FaintingManager>();
    fm->groundMask = GameLayers::WorldMask;
    fm->faintCam = engine::CreateGameObject("FaintCam");
    fm->faintCam->SetActive(false);
    const Vector3 onGround[] = {{2, 0, 3}, {-4, 0, 1}};
    // The second point has no ground anywhere near it and the fourth lies far below the box, so
    // just the first and third count as grounded. Mixing the order shows up a choice made by index
    // from the unfiltered list.
    for (const Vector3& at : {onGround[0], Vector3(500, 0, 500), onGround[1], Vector3(0, -80, 0)}) {
        auto* p = engine::CreateGameObject("Point");
        p->transform()->SetPosition(at);
        fm->points.emplace_back(p);
    }
    ASSERT_EQ(fm->GroundedPoints().size(), 2u);
    std::set<int> woke;
    for (int visit = 0; visit < 12; ++visit) {
        // Cleared on each visit so that the 100 checked after waking comes from this faint and not
        // from the one before.
        manager->drunkValue = 0;
        EventManager::PlayerEvents.FaintPlayer.Invoke();
        EXPECT_TRUE(fm->faintCam->activeSelf());
        EXPECT_FALSE(player->activeSelf());
        // 7.9 s and then 0.15 s more bracket the wake-up at 8 s: he is still away at the first
        // check and back at the second.
        Run(7.9f);
        EXPECT_FALSE(player->activeSelf());
        Run(0.15f);
        EXPECT_TRUE(player->activeSelf());
        EXPECT_FALSE(fm->faintCam->activeSelf());
        EXPECT_NEAR(manager->drunkValue, 100, 0.06f);
        EXPECT_TRUE(manager->isDrunk);
        const Vector3 at = player->transform()->position();
        const bool known = Vector3::Distance(at, onGround[0]) < 1e-3f || Vector3::Distance(at, onGround[1]) < 1e-3f;
        EXPECT_TRUE(known) << at.x << "," << at.z;
        woke.insert((int)at.x);
    }
    // Over twelve visits both grounded places must have come up. Their x values, 2 and -4, are
    // enough to tell them apart.
    EXPECT_EQ(woke.size(), 2u);
}

}  // namespace
