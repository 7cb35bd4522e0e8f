// The town scene's calendar, taxes and bank as the scene builders place
// them, and the services kept across scenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/hub/HubServices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "core/bank/BankManager.h"
#include "ui/panels/BankPanel.h"
#include "core/money/CashCalls.h"
#include "core/remote/HV_RemoteConfig.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "ui/panels/NewTaxSystemPanel.h"
#include "core/tax/TaxManager.h"
#include "core/time/NightTimers.h"
#include "core/time/TimeManager.h"
#include "core/time/TimerCore.h"
#include "core/user/HVUserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Widgets.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/LeaderBoards.h"
#include "online/MaxAdManager.h"
#include "online/MobileNotificationManager.h"
#include "online/NTPServer.h"
#include "online/RemoteConfigService.h"
#include "model/progression/Skill.h"
#include "trading/CarBuyPanel.h"
#include "scenes/Scenes.h"
#include "ui/input/InputManager.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"
#include "support/SceneTest.h"

namespace {

namespace fs = std::filesystem;
// The tests load the town through the scene builders, step the engine by hand and read the
// managers straight out of the running scene. A test that calls StartedGameAt first gets a town
// resumed from a save, and one that only calls LoadTown gets a new game. The helpers look objects
// up on each call because a scene load replaces the town's managers, so a pointer taken before a
// load must be fetched again afterwards.
class WiringTest : public carlot::test::SceneTest {
protected:
    WiringTest() : SceneTest("carlot_wiring") {}

    // A started game saved at `clock` on day `totalDay`.
    static void StartedGameAt(int clock, int totalDay = 3) { SceneTest::StartedGameAt(clock, totalDay); }

    // Runs the engine for `seconds` in frames of `dt`. The default half second is coarser than the
    // longest frame the engine lets through, so tests that measure game time pass 0.25 or less.
    static void Step(float seconds, float dt = 0.5f) { engine::Runtime::Current().StepSeconds(seconds, dt); }
    static TimeManager* Clock() { return engine::FindObjectOfType<TimeManager>(); }
    static UI_Manager* Ui() { return engine::FindObjectOfType<UI_Manager>(); }
    // Walks the panel's tree with an explicit stack, the root included. Children are pushed in
    // order and popped from the back, so when a name repeats, the match in the later sibling's
    // branch wins. Gives null when nothing has the name.
    static engine::GameObject* Under(BaseUIPanel* panel, const char* name) {
        engine::Transform* t = panel->PanelRoot()->transform();
        std::vector<engine::Transform*> open{t};
        while (!open.empty()) {
            engine::Transform* cur = open.back();
            open.pop_back();
            if (cur->gameObject()->name == name) return cur->gameObject();
            for (int i = 0; i < cur->childCount(); ++i) open.push_back(cur->GetChild(i));
        }
        return nullptr;
    }
    // False when the object is missing, when it has no Button, or when the button refuses the
    // press, so one ASSERT_TRUE covers all three.
    static bool Press(BaseUIPanel* panel, const char* name) {
        engine::GameObject* go = Under(panel, name);
        return go && go->GetComponent<engine::Button>() && go->GetComponent<engine::Button>()->Press();
    }
};

// Objects that are switched off are left out unless asked for, so a screen waiting hidden needs
// `true` to be counted.
template <class T>
size_t Count(bool includeInactive = false) {
    return engine::FindObjectsOfType<T>(includeInactive).size();
}

TEST_F(WiringTest, TownHoldsOneOfEachManagerWithItsHubGetterAndTheKeptServices) {
    // Twice over: the kept services are made once, the town's managers per load.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        // The second pass is the one that tells kept from rebuilt: a service made again with each
        // town would count two here.
        engine::Runtime::Current().LoadSceneNow(kTown);
        Step(0.1f, 0.1f);
        EXPECT_EQ(Count<TimeManager>(), 1u);
        EXPECT_EQ(Count<TaxManager>(), 1u);
        EXPECT_EQ(Count<BankManager>(), 1u);
        EXPECT_EQ(Count<NewTaxSystemPanel>(true), 1u);  // screens wait hidden
        EXPECT_EQ(Count<BankPanel>(true), 1u);
        EXPECT_EQ(Count<GameSaver>(), 1u);
        for (size_t n : {Count<TimerCore>(), Count<NTPServer>(), Count<HV_RemoteConfig>(), Count<HVUserData>(),
                         Count<MaxAdManager>(), Count<GameAnalyticsEventManager>(), Count<FirebaseAnalyticsManager>(),
                         Count<MobileNotificationManager>(), Count<LeaderBoards>(),
                         Count<SceneLoader>(), Count<InputManager>()})
            EXPECT_EQ(n, 1u);

        TimeManager* clock = Clock();
        ASSERT_NE(clock, nullptr);
        // Compared by address, so on the second load a getter still holding the first town's
        // manager would fail.
        EXPECT_EQ(EventManager::TimeEvents.TimeManager(), clock);
        EXPECT_EQ(EventManager::TaxEvents.TaxManager(), engine::FindObjectOfType<TaxManager>());
        EXPECT_EQ(EventManager::BankManager(), engine::FindObjectOfType<BankManager>());
        // The tax and bank managers share their object, as the bill needs.
        EXPECT_EQ(engine::FindObjectOfType<TaxManager>()->bankManager.get(), engine::FindObjectOfType<BankManager>());
        // The clock lights the scene through its sun and volume.
        ASSERT_TRUE(clock->directionLight);
        EXPECT_EQ(clock->directionLight->type, engine::LightType::Directional);
        ASSERT_TRUE(clock->volume);
        EXPECT_TRUE(clock->volume->profile->Has<engine::ColorAdjustments>());
        EXPECT_TRUE(clock->sleepPanel && clock->nextDayBttn && clock->spendText);
        EXPECT_EQ(clock->gameObject()->tag, "Time");

        UI_Manager* ui = Ui();
        ASSERT_NE(ui, nullptr);
        EXPECT_TRUE(ui->panels.count(BaseUIPanel::PanelID::NewTaxSystemPanel));
        EXPECT_TRUE(ui->panels.count(BaseUIPanel::PanelID::TabletPanel));
    }
    // The real-time clock starts without the network, on the device time, within its time-out.
    TimerCore* timer = TimerCore::Instance();
    ASSERT_NE(timer, nullptr);
    Step(6.0f);
    // The two flags are read together: the first alone would also hold after an answer from the
    // network, while the pair shows that the clock fell back to the device time.
    EXPECT_TRUE(timer->isInitialized);
    EXPECT_FALSE(timer->isNetworkTime);
}

TEST_F(WiringTest, ClockRunsAtTheConfiguredRateAndAnnouncesHoursAndNightfall) {
    StartedGameAt(9);
    std::vector<int> hours;
    // Added before the town loads, since the saved hour is announced on the first running frame
    // and a later listener would miss it.
    EventManager::TimeEvents.NewClock.Add(this, [&hours](int h) { hours.push_back(h); });
    LoadTown();
    TimeManager* clock = Clock();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(clock->init);
    // Game hours per real second. With the 13 hours in 750 seconds checked below, that is about
    // 0.0173, so a game hour lasts some 58 seconds and the three-hour step further down about 173.
    const float rate = (clock->timeConfig.endDay - clock->timeConfig.startDay) / clock->timeConfig.oneDaySec;
    EXPECT_NEAR(clock->speed, 13.0f / 750.0f, 1e-6f);
    const float start = clock->clock;
    EXPECT_NEAR(start, 9.0f, 0.1f);
    EXPECT_EQ(hours, (std::vector<int>{9}));  // the loaded hour, on the first running frame
    // Emptied so that the next comparison holds only the hours crossed during the step.
    hours.clear();

    Step(3.0f / rate, 0.25f);  // three game hours (a frame is capped at a third of a second)
    EXPECT_NEAR(clock->clock, start + 3.0f, 0.02f);
    EXPECT_EQ(hours, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(clock->clockStateString, "pm");
    EXPECT_EQ(Ui()->miniPanels.clockText->text, TimeManager::FormatClock(clock->clock, true, "pm"));

    // Nightfall: the sun, the exposure, the bloom and the street lamps turn to night.
    auto* lamps = engine::FindObjectOfType<CloseObjectAtNight>();
    ASSERT_NE(lamps, nullptr);
    // Checked first because front() on an empty vector is undefined.
    ASSERT_FALSE(lamps->openNight.empty());
    EXPECT_FALSE(lamps->openNight.front()->activeSelf());
    // A hundredth of an hour short of 20, so night falls by the clock running and not by being
    // set. At 13/750 hours a second that takes about 0.6 seconds, which the extra second in the
    // next step covers on top of the transition's own duration.
    clock->SetTime(19.99f);
    Step(clock->duration + 1.0f, 0.25f);
    EXPECT_TRUE(clock->isNight);
    EXPECT_FALSE(clock->IsSunsetRunning());
    ASSERT_NE(clock->bed, nullptr);
    EXPECT_TRUE(clock->bed->_canSleepNightCycle);
    EXPECT_TRUE(lamps->openNight.front()->activeSelf());
    std::shared_ptr<engine::ColorAdjustments> exposure;
    ASSERT_TRUE(clock->volume->profile->TryGet(exposure));
    EXPECT_FLOAT_EQ(exposure->postExposure, clock->volumeNightExposureValue);
    const engine::Quaternion sun = clock->directionLight->transform()->rotation();
    const engine::Quaternion night = engine::Quaternion::Euler(clock->nightRot);
    // A quaternion and its negative are the same turn, hence the absolute value. The dot product
    // is the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(static_cast<const glm::quat&>(sun), static_cast<const glm::quat&>(night))),
              0.9999f);
    auto* bloom = engine::FindObjectOfType<BloomTimer>();
    ASSERT_NE(bloom, nullptr);
    ASSERT_TRUE(bloom->_bloom);
    EXPECT_FLOAT_EQ(bloom->_bloom->intensity, bloom->nightIntensity);
    // Nightfall passes without hour 20 being announced through NewClock.
    EXPECT_EQ(std::count(hours.begin(), hours.end(), 20), 0);
}

TEST_F(WiringTest, TaxAndBankScreensOpenByIdAndReturnToTheGame) {
    StartedGameAt(10);
    LoadTown();
    UI_Manager* ui = Ui();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->state, UI_Manager::State::GamePanel);
    auto* tax = engine::FindObjectOfType<TaxManager>();
    auto* taxPanel = engine::FindObjectOfType<NewTaxSystemPanel>(true);
    ASSERT_TRUE(tax && taxPanel);

    tax->tax.officeTax = 900.0f;
    // The event carries the address of the manager's own tax record. The panel is checked below
    // for that same address, so it works on the live bill and not on a copy.
    EventManager::UIEvents.OnOpenNewTaxSystemPanel.Invoke(BaseUIPanel::PanelID::NewTaxSystemPanel, &tax->tax);
    // A screen opened by id makes that id the UI's state number, so the two enums have to stay in
    // step.
    EXPECT_EQ(UI_Manager::StateNumber(ui->state), static_cast<int>(BaseUIPanel::PanelID::NewTaxSystemPanel));
    EXPECT_TRUE(taxPanel->IsShown());
    EXPECT_EQ(taxPanel->tax, &tax->tax);
    EXPECT_FLOAT_EQ(taxPanel->weeklyDebt, 900.0f);
    ASSERT_TRUE(Press(taxPanel, "Back"));
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);
    EXPECT_EQ(ui->mainState, UI_Manager::MainState::Game);
    EXPECT_FALSE(taxPanel->IsShown());
    EXPECT_FLOAT_EQ(tax->tax.officeTax, 900.0f);  // leaving keeps the bill due
    // Escape leaves it the same way.
    EventManager::UIEvents.OnOpenNewTaxSystemPanel.Invoke(BaseUIPanel::PanelID::NewTaxSystemPanel, &tax->tax);
    ASSERT_TRUE(taxPanel->IsShown());
    ui->ClickEscape();
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);
    EXPECT_FALSE(taxPanel->IsShown());
    EXPECT_TRUE(ui->gamePanel->PanelRoot()->activeSelf());
    tax->PayToAllText();

    // The bank: welcome, then the request page; a credit of 5000 is paid out.
    CashManager::InitCash(1000.0f);
    EventManager::UIEvents.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::TabletPanel, std::any{});
    ASSERT_EQ(ui->state, UI_Manager::State::TabletPanel);
    // operator[] adds an empty entry when the id is unknown, so the null check that follows is
    // what reports a missing screen.
    BaseUIPanel* bankHost = ui->panels[BaseUIPanel::PanelID::TabletPanel].get();
    ASSERT_NE(bankHost, nullptr);
    EXPECT_TRUE(bankHost->IsShown());
    // The bank is a component on the tablet's screen and not a screen of its own, which is why its
    // buttons are pressed through bankHost.
    auto* bankPanel = bankHost->GetComponent<BankPanel>();
    ASSERT_NE(bankPanel, nullptr);
    // Gives the welcome time to pass. With no credit owed yet, the request page follows it and the
    // bill page stays off.
    Step(2.5f, 0.1f);
    EXPECT_TRUE(bankPanel->mainPanel->activeSelf());
    EXPECT_TRUE(bankPanel->requestPanel->activeSelf());
    EXPECT_FALSE(bankPanel->haveBillPanel->activeSelf());
    // The amount goes in before the button is looked at, because the button has to be interactable
    // for the press to count.
    bankPanel->inputField->GetComponent<engine::InputField>()->SetText("5000");
    ASSERT_TRUE(bankPanel->requestButton->GetComponent<engine::Button>()->interactable);
    ASSERT_TRUE(Press(bankHost, "RequestButton"));
    Step(2.5f, 0.1f);
    auto* bank = engine::FindObjectOfType<BankManager>();
    // What is owed is the credit plus a tenth, 5000 + 500, while the cash grows by the bare
    // credit, 1000 + 5000.
    EXPECT_FLOAT_EQ(bank->totalPayment, 5500.0f);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 6000.0f);
    ASSERT_TRUE(Press(bankHost, "Close"));
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);
    EXPECT_FALSE(bankHost->IsShown());
}

TEST_F(WiringTest, SaveWritesTheCalendarTaxAndBankAndAReloadResumesAtTheSavedHour) {
    StartedGameAt(9, 5);
    LoadTown();
    TimeManager* clock = Clock();
    // One more second moves the clock by under 0.02 hours, so it stays within hour 13 and the save
    // must hold a plain 13.
    clock->SetTime(13.4f);
    Step(1.0f);
    CashManager::InitCash(20000.0f);
    // The first figure is the credit and the second the sum to pay back. The second is the one
    // looked for in the save.
    engine::FindObjectOfType<BankManager>()->Request(8000.0f, 8800.0f);
    engine::FindObjectOfType<TaxManager>()->tax.officeTax = 250.0f;

    GameSaver* saver = Saver();
    saver->SaveGame();
    // The save runs over several frames. The bound of 100 rounds keeps a stuck save from hanging
    // the test, and the assertion after the loop reports it.
    for (int i = 0; i < 100 && saver->isSaving; ++i) Step(0.5f, 0.5f);
    ASSERT_FALSE(saver->isSaving);
    ASSERT_FALSE(saver->lastSaveFailed());

    // Read back from the files, as the next start would.
    GameDataHandler::ResetForTests();
    // Read after the handler is reset, so the values can only come from the files and not from the
    // game still in memory.
    auto loaded = SaveManager::LoadSaveFiles().data;
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->timeSave && loaded->taxSave && loaded->bankSave);
    EXPECT_EQ(loaded->timeSave->clock, 13);
    EXPECT_EQ(loaded->timeSave->totalDay, 5);
    EXPECT_EQ(loaded->taxSave->officeTax, 250);
    EXPECT_EQ(loaded->bankSave->totalPayment, 8800);
    // Has to come before the load, as the new town's managers take their starting values from this
    // data.
    GameDataHandler::SetGameData(loaded);

    LoadTown();
    clock = Clock();
    ASSERT_NE(clock, nullptr);
    // 13.0 and not 13.4: the save keeps whole hours, so the minutes are lost on a reload.
    EXPECT_NEAR(clock->clock, 13.0f, 0.1f);
    EXPECT_EQ(clock->totalDay, 5);
    EXPECT_TRUE(clock->init);
    EXPECT_FLOAT_EQ(engine::FindObjectOfType<TaxManager>()->tax.officeTax, 250.0f);
    EXPECT_FLOAT_EQ(engine::FindObjectOfType<BankManager>()->totalPayment, 8800.0f);
}

}  // namespace

namespace {

// A new game (no save) in a town without a tutorial is played at once: the
// controls go to the player on foot, who stands at the office and whose
// inventory is the saved "Inventory" manager.
TEST_F(WiringTest, ANewGameWithoutATutorialIsPlayedOnFootFromTheOffice) {
    LoadTown();
    ASSERT_NE(InputManager::Instance(), nullptr);
    EXPECT_EQ(InputManager::Instance()->currentInputType(), InputManager::InputType::Player);
    engine::GameObject* player = EventManager::PlayerEvents.Player.get();
    ASSERT_NE(player, nullptr);
    engine::GameObject* spawn = engine::GameObject::Find("PlayerSpawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_LT(engine::Vector3::Distance(player->transform()->position(), spawn->transform()->position()), 0.5f);
    // Makes sure the getter is filled before the next line calls it and uses the result.
    ASSERT_TRUE(EventManager::PlayerEvents.Inventory.IsSet());
    EXPECT_EQ(EventManager::PlayerEvents.Inventory()->DataID(), "Inventory");
}

// The talk with a seller reads the skill tree's higher trade levels and
// damage view: a level learned in the tree lowers the price a seller takes.
TEST_F(WiringTest, TheTalkUsesTheSkillTreesTradeAndDamageSkills) {
    LoadTown();
    // `true` because the panel is hidden until a talk begins.
    auto* panel = engine::FindObjectOfType<CarBuyPanel>(true);
    ASSERT_NE(panel, nullptr);
    // Compared by address: the panel must hold the same Skill object that Resources hands out, or
    // a level learned in the tree would not show in the talk.
    EXPECT_EQ(panel->trade1Skill, engine::Resources::Load<Skill>("Skills/trade1"));
    EXPECT_EQ(panel->trade2Skill, engine::Resources::Load<Skill>("Skills/trade2"));
    EXPECT_EQ(panel->showDamageSkill, engine::Resources::Load<Skill>("Skills/showDamage"));
    // Bargaining itself is the tree's too: openable, not known, in a new game.
    ASSERT_EQ(panel->tradeSkill, engine::Resources::Load<Skill>("Skills/trade"));
    EXPECT_TRUE(panel->tradeSkill->isLock);
    EXPECT_TRUE(panel->tradeSkill->isOpenable);
}

}  // namespace
