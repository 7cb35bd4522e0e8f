// The street racers in the loaded town: who stands with a car after a load,
// which of the player's cars a talk takes as the challenger, the refusals,
// the stake kept per car, the entry panel's race button, the night's re-roll
// with a blocked parking box and the race countdown's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarStateMachine.h"
#include "core/money/CashCalls.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "leisure/DragRaceCity.h"
#include "leisure/DragRaceManager.h"
#include "office/Office.h"
#include "support/SceneTest.h"
#include "ui/player/GameLayers.h"

namespace {

// Plays the talks with the street racers in a loaded town. LoadWithRacers writes three racer slots
// into a started game before the town reads them: one good car, one of an unknown model and one
// empty. Cases then stand the office's cars at set distances from racer 0, talk to him and read
// the chosen car, the race data and the notices. Notices pile up in toasts, so a case that talks
// more than once clears them before the talk it checks. The entry panel is the last gate: its race
// button checks everything again before a stake is taken.
class DragRacersTown : public carlot::test::SceneTest {
protected:
    DragRacersTown() : SceneTest("carlot_dragracers") {}

    void SetUp() override {
        SceneTest::SetUp();
        EventManager::NewNotification.Add(this, [this](std::string text, float) { toasts.push_back(text); });
    }
    void TearDown() override {
        // The listener captures the fixture, so it is removed before the scene and the fixture go.
        EventManager::NewNotification.RemoveAll(this);
        SceneTest::TearDown();
    }
    // A started game whose racers 0 and 1 had cars saved: racer 1's model is
    // gone from the catalogue.
    void LoadWithRacers() {
        auto data = StartedGame();
        auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        ASSERT_TRUE(cars && !cars->cars.empty());
        CarSaveData known = CarSaveData::GetSave(*cars->cars[0], {}, {});
        CarSaveData gone = known;
        // A copy that differs only in its name, so the name alone is the reason why this car
        // cannot be made.
        gone.name = std::string("Nomake Nomodel");
        // Has to be set before LoadTown, which reads the slots; the null entry is a racer with no
        // saved car.
        data->cityDragCarsData = {std::make_shared<CarSaveData>(known), std::make_shared<CarSaveData>(gone), nullptr};
        LoadTown();
        Frames(30);
        // The hook is asked whether it is set before it is called, so a town without a manager
        // fails the assertion below.
        manager = EventManager::DragRaceCityManager.IsSet() ? EventManager::DragRaceCityManager() : nullptr;
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->dragRaceStreetRacers.size(), 3u);
        office = EventManager::OfficeEvents.Office();
        // The cases place the office's first two cars, so fewer than two would make their indices
        // run past the list.
        ASSERT_TRUE(office && office->allCars.size() >= 2);
    }
    DragRaceStreetRacerController* Racer(int i) { return manager->dragRaceStreetRacers[(size_t)i].get(); }
    // Stands the office's car `i` `metres` east of racer 0.
    void Park(size_t i, float metres) {
        // The index is the car's place in the office's list, which also decides ties between
        // equally near cars.
        ICar* car = office->allCars[i];
        const engine::Vector3 at = Racer(0)->transform()->position() + engine::Vector3(metres, 0, 0);
        car->GetTransform()->SetPosition({at.x, 0.75f, at.z});
        // The body is moved with the transform, so that physics does not hold the car at its old
        // place.
        if (auto* rb = car->Rigidbody()) rb->SetPosition({at.x, 0.75f, at.z});
    }
    void ParkAllFar() {
        // 60 metres, then 70, then 80: all well beyond the twenty that a talk reaches, so only
        // cars parked nearer afterwards can be chosen.
        for (size_t i = 0; i < office->allCars.size(); ++i) Park(i, 60.0f + 10.0f * (float)i);
    }
    // Finds the panel while it is closed too, since the search takes in inactive objects.
    DragRacePanel* Panel() { return engine::FindObjectOfType<DragRacePanel>(true); }

    DragRaceCityManager* manager = nullptr;
    Office* office = nullptr;
    std::vector<std::string> toasts;
};

TEST_F(DragRacersTown, ALoadShowsOnlyTheRacersWhoseSavedCarsCouldBeMade) {
    LoadWithRacers();
    // Only the slot with a known model gives a standing racer; the other two stay hidden, each for
    // its own reason.
    EXPECT_TRUE(Racer(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Racer(0)->LiveAreaCar());
    EXPECT_FALSE(Racer(1)->gameObject()->activeSelf()) << "a saved car not in the catalogue is not made";
    EXPECT_FALSE(Racer(2)->gameObject()->activeSelf()) << "an empty slot stays hidden";
    ASSERT_TRUE(Racer(0)->LiveAreaCar()->CarStateMachine());
    EXPECT_TRUE(Racer(0)->LiveAreaCar()->CarStateMachine()->IsDrag());
    EXPECT_TRUE(Racer(0)->dragRaceScene) << "a strip is drawn for his car";
}

TEST_F(DragRacersTown, ATalkTakesTheNearestOwnCarNotOnSaleWithinTwentyMetres) {
    LoadWithRacers();
    const struct {
        const char* name;
        float first, second;  // m east of the racer
        // The car on sale stands at 2 metres and the free one at 15, so distance alone would
        // choose wrongly.
        bool secondOnSale;
        int chosen;  // -1: none
    } rows[] = {
        {"the nearer one", 12, 6, false, 1},
        {"a tie goes to the earlier in the list", 8, 8, false, 0},
        {"exactly 20 m is too far", 20, 40, false, -1},
        {"one on sale is skipped however near", 15, 2, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears away the places left by the row before.
        ParkAllFar();
        Park(0, r.first);
        Park(1, r.second);
        ICar* second = office->allCars[1];
        if (r.secondOnSale) second->SetState(ICar::CarStateID::Sellable);
        Frames(2);
        // Only this talk's notices may count, since the list is compared as a whole.
        toasts.clear();
        Racer(0)->OnInteract();
        if (r.chosen < 0) {
            EXPECT_EQ(Racer(0)->playerCar, nullptr);
            EXPECT_EQ(toasts, std::vector<std::string>{engine::Localization::Get("ui_dragRace_cantFindCar")});
            EXPECT_FALSE(Racer(0)->raceData);
        } else {
            EXPECT_EQ(Racer(0)->playerCar, office->allCars[(size_t)r.chosen]);
            ASSERT_TRUE(Racer(0)->raceData);
            // An open panel would carry over into the next row's talk.
            if (DragRacePanel* p = Panel()) p->Close();
        }
        // The state is put back, or the car would be left out of the rows that follow.
        if (r.secondOnSale) second->SetState(ICar::CarStateID::Idle);
        Frames(2);
    }
}

TEST_F(DragRacersTown, ABrokenNearestCarIsRefusedEvenWithASoundOneFarther) {
    LoadWithRacers();
    ParkAllFar();
    Park(0, 4);
    Park(1, 9);
    // The nearest car is picked first and its damage looked at afterwards, so the sound car at 9
    // metres is not taken in its place.
    office->allCars[0]->GetCarData()->damageValue = 85;
    Racer(0)->OnInteract();
    EXPECT_EQ(toasts, std::vector<std::string>{engine::Localization::Get("ui_drivePanel_carBrokeDown")});
    EXPECT_FALSE(Racer(0)->raceData);
}

TEST_F(DragRacersTown, TheSameCarGetsTheSameStakeAndTheEntryPanelTellsWhetherTheCashCovers) {
    LoadWithRacers();
    ParkAllFar();
    Park(0, 5);
    Racer(0)->OnInteract();
    ASSERT_TRUE(Racer(0)->raceData);
    // The stake is drawn by chance but kept for this car. Both parts are noted here, so that
    // closing the panel and talking again can be shown not to draw a new one.
    const float bet = Racer(0)->raceData->bet;
    const bool car = Racer(0)->raceData->betIsCar;
    ASSERT_TRUE(Panel() && Panel()->IsShown());
    Panel()->Back();
    Frames(2);
    EXPECT_FALSE(DragRaceSceneData::Find()) << "closing the panel drops the carrier";
    Racer(0)->OnInteract();
    ASSERT_TRUE(Racer(0)->raceData);
    EXPECT_EQ(Racer(0)->raceData->bet, bet);
    EXPECT_EQ(Racer(0)->raceData->betIsCar, car);
    if (car) GTEST_SKIP() << "a car bet needs no cash";
    // Too little cash: the panel opens with the race button off.
    Panel()->Close();
    // One unit short of the stake, the narrowest miss that must still be refused.
    CashManager::SetCash(bet - 1, false);
    Racer(0)->OnInteract();
    ASSERT_TRUE(Panel()->raceBttn);
    EXPECT_FALSE(Panel()->raceBttn->interactable);
    EXPECT_FALSE(Panel()->betText->text.empty());
    // Called directly, past the disabled button, to show that the entry itself checks the cash as
    // well.
    Panel()->EnterDragRace();
    EXPECT_FALSE(Panel()->isSetuping) << "a stake above the cash is never taken";
    EXPECT_FLOAT_EQ(CashManager::cash->cash, bet - 1);
}

TEST_F(DragRacersTown, ACarGoneBetweenTheTalkAndTheRaceButtonIsRefusedAndNothingIsTaken) {
    LoadWithRacers();
    const struct {
        const char* name;
        bool postMine;      // the player's car put on sale with the panel open
        bool racerLosesHis;  // the racer's car taken away with the panel open
    } rows[] = {
        {"the player's car posted for sale", true, false},
        {"the racer's car gone", false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ParkAllFar();
        Park(0, 5);
        Frames(2);
        ASSERT_TRUE(Racer(0)->LiveAreaCar());
        Racer(0)->OnInteract();
        ASSERT_TRUE(Racer(0)->raceData);
        ASSERT_TRUE(Panel() && Panel()->IsShown());
        // A thousand more than the stake, so the refusal cannot come from a lack of cash.
        CashManager::SetCash(Racer(0)->raceData->bet + 1000, false);
        const float cash = CashManager::cash->cash;
        const size_t cars = office->allCars.size();
        // The change comes after the panel has opened, so what the talk found is out of date and
        // the button has to look again.
        if (r.postMine) office->allCars[0]->SetState(ICar::CarStateID::Sellable);
        if (r.racerLosesHis) Racer(0)->RemoveCar();
        toasts.clear();
        Panel()->EnterDragRace();
        Frames(2);
        EXPECT_FALSE(Panel()->isSetuping) << "no race starts";
        EXPECT_EQ(toasts, std::vector<std::string>{engine::Localization::Get("ui_dragRace_cantFindCar")});
        EXPECT_FLOAT_EQ(CashManager::cash->cash, cash) << "no stake taken";
        EXPECT_EQ(office->allCars.size(), cars) << "no car taken";
        if (r.postMine) office->allCars[0]->SetState(ICar::CarStateID::Idle);
        if (r.racerLosesHis) break;  // racer 0 has no car until a later night
    }
}

TEST_F(DragRacersTown, TheNightReRollGivesNoCarToARacerWhoseBoxIsTaken) {
    LoadWithRacers();
    // Another car's body standing in racer 0's box.
    engine::Transform* spot = Racer(0)->transform()->parent();
    // His own car goes first, so that the only thing in the box is the body made here.
    Racer(0)->RemoveCar();
    auto* blocker = engine::CreateGameObject("ParkedCarBody");
    // Put on the layer for cars, so that it counts as a parked car.
    blocker->layer = GameLayers::Car;
    blocker->transform()->SetPosition(spot->position());
    blocker->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.4f, 4.2f});
    Frames(2);
    TimeManagerDayInfo night;
    night.infoType = TimeManagerDayInfo::InfoType::Sleep;
    night.totalDay = 4;
    // The roll depends on chance, so a single night without a car would prove little; twelve make
    // a missed check likely to show.
    for (int n = 0; n < 12; ++n) {
        manager->TimeControl(night);
        Frames(2);
        EXPECT_FALSE(Racer(0)->LiveAreaCar()) << "night " << n;
        EXPECT_FALSE(manager->cityDragCarsData[0]);
    }
    // The first night of a game rolls nothing.
    night.totalDay = 1;
    // Racer 2 is watched because his box is free. Racer 0 would have no car either way, so he
    // could not show whether this night rolled.
    const bool before = Racer(2)->LiveAreaCar() != nullptr;
    manager->TimeControl(night);
    EXPECT_EQ(Racer(2)->LiveAreaCar() != nullptr, before);
}

TEST_F(DragRacersTown, TheCountdownTextFollowsTheLanguage) {
    engine::Localization::SetLanguage("English");
    auto* go = engine::CreateGameObject("DragRaceManager");
    auto* race = go->AddComponent<DragRaceManager>();
    race->LocalizeText();
    const std::string english = race->dragRaceGameData._canvasSettings._eliminateTimeLocalizedText;
    engine::Localization::SetLanguage("Turkish");
    // Read again without another LocalizeText, so the text must have followed the change of
    // language by itself.
    const std::string turkish = race->dragRaceGameData._canvasSettings._eliminateTimeLocalizedText;
    // The language is shared by the whole process, so it is put back, and the English text below
    // is then looked up in English.
    engine::Localization::SetLanguage("English");
    engine::DestroyImmediate(go);
    EXPECT_EQ(english, engine::Localization::Get("ui_dragRace_eliminate"));
    EXPECT_NE(turkish, english);
    // The translation has to keep the placeholder, or the countdown would have no spot for its
    // number.
    EXPECT_NE(turkish.find("{0}"), std::string::npos);
}

}  // namespace
