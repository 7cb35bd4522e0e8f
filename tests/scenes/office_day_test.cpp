// A day played in the town as a player would: spawn at the office, open its
// door with the interact key, walk to a seller's car on the street, lie down
// in the caravan bed, press the next-day button and wake on day 2, with the
// save written and the yard reloaded from it unchanged.
#include <gtest/gtest.h>

#include "support/SceneTest.h"

#include <cstdlib>
#include <filesystem>

#include "base/hub/OfficeEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/save/SaveTextWriter.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Widgets.h"
#include "office/Bed.h"
#include "office/Office.h"
#include "office/OfficeDoor.h"
#include "office/OnlineTowPanel.h"
#include "model/progression/Skill.h"
#include "progression/SkillManager.h"
#include "progression/SkillPanel.h"
#include "ui/panels/UI_Manager.h"
#include "office/TownCarSpawner.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/RemoteConfigService.h"
#include "scenes/Scenes.h"
#include "ui/input/InputManager.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/player/FirstPerson.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;
using engine::Vector3;

class OfficeDayTest : public carlot::test::SceneTest {
protected:
    OfficeDayTest() : SceneTest("carlot_office_day") {}
    // Stands the player at `at` facing south (half a turn from the spawn's north).
    static void StandFacingSouth(const Vector3& at) {
        engine::GameObject* p = Player();
        p->transform()->SetPosition(at);
        auto* look = p->GetComponentInChildren<FirstPersonLook>();
        engine::Input::InjectMouseDelta({180.0f / (look->settingsSensitivity * FirstPersonLook::kPointerScale), 0});
        Frames(30);
    }
    static void PressInteract() {
        engine::Input::InjectKey(Key::E, true);
        Frames(1);
        engine::Input::InjectKey(Key::E, false);
        Frames(2);
    }
    static IInteractable* Aimed() { return Player()->GetComponent<PlayerInteract>()->triggerInteract; }
};

TEST_F(OfficeDayTest, ADayIsPlayedFromTheOfficeDoorToTheBedAndTheNextMorning) {
    StartedGameAt(9, 1);
    LoadTown();
    Office* office = EventManager::OfficeEvents.Office();
    ASSERT_NE(office, nullptr);
    TimeManager* clock = engine::FindObjectOfType<TimeManager>();
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(clock->bed, nullptr);  // the caravan bed registered itself
    EXPECT_EQ(office->allCars.size(), 3u);  // the starter cars are the office's
    EXPECT_EQ(GameDataHandler::GetGameData()->gameManagerSave->starterCarsGranted, 1);
    // A saved game without a position wakes at the caravan's bed.
    const Vector3 bed = engine::GameObject::Find("CaravanBed")->transform()->Find("ExitPoint")->position();
    EXPECT_LT(Vector3::Distance(Player()->transform()->position(), bed), 0.5f);

    // Open the office door.
    StandFacingSouth({9.6f, 0.2f, -14.0f});
    ASSERT_NE(Aimed(), nullptr);
    ASSERT_EQ(Aimed()->Interact_ID(), IInteractable::InteractID::Open_Office);
    PressInteract();
    EXPECT_TRUE(office->isOpen);
    EXPECT_TRUE(engine::GameObject::Find("OfficeDoor")->GetComponent<OfficeDoor>()->isOpen);

    // The morning brings sellers' cars onto the street; walk up to one.
    auto* spawner = engine::FindObjectOfType<TownCarSpawner>();
    ASSERT_NE(spawner, nullptr);
    for (int i = 0; i < 600 && spawner->cars.empty(); ++i) Frames(1);
    ASSERT_FALSE(spawner->cars.empty());
    ICar* seller = spawner->cars.front();
    EXPECT_TRUE(seller->CarStateMachine()->IsBuyable());
    const Vector3 at = seller->GetTransform()->position();
    Player()->transform()->SetPosition({at.x, 0.2f, at.z + 4.0f});  // still facing south
    engine::Input::InjectKey(Key::W, true);
    Frames(40);
    engine::Input::InjectKey(Key::W, false);
    Frames(10);
    EXPECT_LT(Vector3::Distance(Player()->transform()->position(), at), 3.5f);

    // Lie down in the caravan bed and start the next day from the sleep panel.
    Player()->transform()->SetPosition({-7.0f, 0.2f, -13.0f});
    auto* look = Player()->GetComponentInChildren<FirstPersonLook>();
    engine::Input::InjectMouseDelta({0, -45.0f / (look->settingsSensitivity * FirstPersonLook::kPointerScale)});
    Frames(30);
    ASSERT_NE(Aimed(), nullptr);
    ASSERT_EQ(Aimed()->Interact_ID(), IInteractable::InteractID::Sleep);
    PressInteract();
    EXPECT_FALSE(clock->bed->_canSleepNightCycle && Aimed() && Aimed()->IsInteractable());
    for (int i = 0; i < 600 && !(clock->nextDayBttn && clock->nextDayBttn->activeSelf()); ++i) Frames(1);
    ASSERT_TRUE(clock->nextDayBttn && clock->nextDayBttn->activeSelf());
    ASSERT_TRUE(clock->nextDayBttn->GetComponent<engine::Button>()->Press());
    Frames(5);
    EXPECT_EQ(clock->totalDay, 2);
    EXPECT_FALSE(clock->sleepPanel->activeSelf());
    GameSaver* saver = Saver();
    for (int i = 0; i < 200 && saver->isSaving; ++i) Frames(5);
    ASSERT_FALSE(saver->lastSaveFailed());

    // The written save brings the same yard back.
    GameDataHandler::ResetForTests();
    auto loaded = SaveManager::LoadSaveFiles().data;
    ASSERT_TRUE(loaded && loaded->officeData && loaded->timeSave);
    EXPECT_EQ(loaded->timeSave->totalDay, 2);
    EXPECT_EQ(loaded->officeData->carsData.size(), 3u);
    // Cars settle by fractions of a millimetre on every load, and a load runs
    // the day's update, which adds a step of dirt: compare without poses and dirt.
    auto withoutPoses = [](OfficeSaveData record) {
        for (auto& c : record.carsData) {
            c.pos = c.rot = {};
            c.dirtyValue = 0;
        }
        return save_text::Write(record);
    };
    const std::string written = withoutPoses(*loaded->officeData);
    GameDataHandler::SetGameData(loaded);
    LoadTown();
    office = EventManager::OfficeEvents.Office();
    ASSERT_NE(office, nullptr);
    EXPECT_FALSE(office->isOpen);  // every load starts closed
    office->Save(*GameDataHandler::GetGameData());
    EXPECT_EQ(withoutPoses(*GameDataHandler::GetGameData()->officeData), written);
}

TEST_F(OfficeDayTest, TheStarterCarsComeOnceEvenWhenEverySavedCarIsGone) {
    StartedGameAt(9, 1);
    LoadTown();
    ASSERT_EQ(EventManager::OfficeEvents.Office()->allCars.size(), 3u);
    ASSERT_TRUE(Saver()->SaveNow());
    // Every car sold from My cars in the main menu, then back to town.
    GameDataHandler::ResetForTests();
    auto loaded = SaveManager::LoadSaveFiles().data;
    EXPECT_EQ(loaded->gameManagerSave->starterCarsGranted, 1);
    loaded->officeData->carsData.clear();
    GameDataHandler::SetGameData(loaded);
    LoadTown();
    EXPECT_TRUE(EventManager::OfficeEvents.Office()->allCars.empty());
}

TEST_F(OfficeDayTest, ASavedPositionOutsideTheTownWakesAtTheOffice) {
    const Vector3 spawn(10, 0.2f, -7);
    struct Case {
        const char* what;
        Vector3 saved;
        Vector3 wakes;
    };
    const Case cases[] = {
        {"on the lawn", {3, 0.2f, 2}, {3, 0.2f, 2}},
        {"under the ground", {3, -40.0f, 2}, spawn},
        {"far outside the town", {5000, 1, 0}, spawn},
        {"clamped huge numbers", {2.1e9f, 2.1e9f, 2.1e9f}, spawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = StartedGameAt(9, 1);
        data->playerPos = c.saved;
        LoadTown();
        EXPECT_LT(Vector3::Distance(Player()->transform()->position(), c.wakes), 0.5f);
        // The next save keeps a good position only.
        ASSERT_TRUE(Saver()->SaveNow());
        EXPECT_TRUE(Saver()->IsSavablePosition(GameDataHandler::GetGameData()->playerPos));
    }
}

TEST_F(OfficeDayTest, ACarLeftDownTheStreetIsTowedBackFromTheTowDesk) {
    StartedGameAt(9, 1);
    LoadTown();
    Office* office = EventManager::OfficeEvents.Office();
    ASSERT_NE(office, nullptr);
    ASSERT_FALSE(office->allCars.empty());
    ICar* car = office->allCars.front();
    car->GetTransform()->SetPosition({60.0f, 0.8f, 4.0f});  // left by the road, far from the yard
    Frames(30);
    CashManager::SetCash(1500, false);

    // The desk on the porch opens the tow page with the interact key.
    StandFacingSouth({12.6f, 0.2f, -12.6f});
    auto* look = Player()->GetComponentInChildren<FirstPersonLook>();
    engine::Input::InjectMouseDelta({0, -30.0f / (look->settingsSensitivity * FirstPersonLook::kPointerScale)});
    Frames(30);
    ASSERT_NE(Aimed(), nullptr);
    ASSERT_EQ(Aimed()->Interact_ID(), IInteractable::InteractID::Computer);
    PressInteract();
    auto* page = engine::FindObjectOfType<OnlineTowPanel>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::FindObjectOfType<InputManager>(true)->currentInputType(), InputManager::InputType::GameUI);
    ASSERT_TRUE(page->onlineTowButtons[0]->gameObject()->activeSelf());
    EXPECT_EQ(page->onlineTowButtons[0]->carName->text, car->GetCarData()->GetName());

    // Choose the car, tow it: it stands on a free spot of the yard, 1000 paid.
    ASSERT_TRUE(page->onlineTowButtons[0]->button->Press());
    auto* tow = engine::GameObject::Find("Tow")->GetComponent<engine::Button>();
    ASSERT_TRUE(tow->Press());
    Frames(10);
    const Vector3 at = car->GetTransform()->position();
    EXPECT_GT(at.z, -13.0f);
    EXPECT_LT(at.z, -3.0f);
    EXPECT_GT(at.x, -3.0f);
    EXPECT_LT(at.x, 23.0f);
    EXPECT_TRUE(car->GetCarData()->isSentToGarage);
    EXPECT_TRUE(CashManager::CheckCash(500) && !CashManager::CheckCash(501));
    // Brought once, it cannot be towed again while it stands there.
    EXPECT_FALSE(page->onlineTowButtons[0]->towBtn->interactable);

    // Back closes the page and hands the walk back.
    auto* back = page->transform()->Find("Box")->Find("Close")->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(back->Press());
    Frames(2);
    EXPECT_FALSE(page->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::FindObjectOfType<InputManager>(true)->currentInputType(), InputManager::InputType::Player);
}

TEST_F(OfficeDayTest, TheSkillKeyOpensTheTreeWhereAPointLearnsASkillThatTheSaveKeeps) {
    StartedGameAt(9, 1);
    LoadTown();
    auto* skills = EventManager::SkillEvents.SkillManager();
    ASSERT_NE(skills, nullptr);
    UI_Manager* ui = EventManager::UIEvents.UIManager();
    ASSERT_NE(ui, nullptr);
    EventManager::SkillEvents.AddSkillPoint.Invoke(2);
    ASSERT_TRUE(ui->miniPanels.skillPointPanel->activeSelf());

    auto pressK = [] {
        engine::Input::InjectKey(Key::K, true);
        Frames(1);
        engine::Input::InjectKey(Key::K, false);
        Frames(2);
    };
    pressK();
    ASSERT_EQ(ui->state, UI_Manager::State::SkillPanel);
    auto* panel = engine::FindObjectOfType<SkillPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->skillCountText->text, "2");

    // Bargaining is open from the start; one point learns it.
    auto trade = engine::Resources::Load<Skill>("Skills/trade");
    ASSERT_TRUE(trade && trade->isLock && trade->isOpenable);
    SkillSlot* slot = nullptr;
    for (auto& s : panel->slots)
        if (s->skill == trade) slot = s.get();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(panel->unlockButton->Press());
    EXPECT_FALSE(trade->isLock);
    EXPECT_EQ(skills->skillPoint, 1);
    EXPECT_TRUE(engine::Resources::Load<Skill>("Skills/trade1")->isOpenable);
    pressK();
    EXPECT_EQ(ui->state, UI_Manager::State::GamePanel);
    EXPECT_FALSE(panel->IsShown());

    // Saved and loaded again: the skill stays learned, the point's marker shows.
    Saver()->SaveGame();
    for (int i = 0; i < 200 && Saver()->isSaving; ++i) Frames(5);
    ASSERT_FALSE(Saver()->lastSaveFailed());
    GameDataHandler::ResetForTests();
    GameDataHandler::SetGameData(SaveManager::LoadSaveFiles().data);
    trade->isLock = true;
    LoadTown();
    EXPECT_FALSE(engine::Resources::Load<Skill>("Skills/trade")->isLock);
    EXPECT_EQ(EventManager::SkillEvents.SkillManager()->skillPoint, 1);
    EXPECT_TRUE(EventManager::UIEvents.UIManager()->miniPanels.skillPointPanel->activeSelf());
}

}  // namespace
