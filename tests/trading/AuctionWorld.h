/*
 * Builds an auction on top of the trading world and records what it tells the rest of the game.
 * SetUp hands the clock and inventory to the event hub, subscribes listeners that write into the
 * fixture's own fields, then makes a hall whose spawnCar goes through NewCar. FillRooms uses that
 * same spawnCar to put one prepared car in each room, and UntilBidding and UntilRoomEnds then step
 * frames until the hall's own flags or counter change. SetUp leaves the rooms without cars, so a
 * test fills them itself before it steps.
 */
#pragma once
// Trading's world with an auction hall: four rooms with spawn, show and exit
// points, a stopped clock, an office that keeps and saves the won cars, the
// player's inventory, and stand-in cars with a real auction controller.
#include <map>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TimeEvents.h"
#include "model/save/GameManagerSave.h"
#include "core/time/TimeManager.h"
#include "office/Office.h"
#include "tests/trading/TradeWorld.h"
#include "trading/auction/AuctionTicketSellerPanel.h"
#include "trading/auction/CarAuctionController.h"
#include "trading/auction/CarAuctionManager.h"
#include "trading/auction/CarAuctionPanel.h"
#include "ui/inventory/PlayerInventory.h"

namespace tradetest {

class AuctionCar : public StubCar {
public:
    // The leading :: names the controller class; inside this class the plain name means the method
    // below. The car owns the controller and hands out a bare pointer, good only while the car
    // lives.
    std::unique_ptr<::CarAuctionController> auction = std::make_unique<::CarAuctionController>();
    ICarAuctionController* CarAuctionController() const override { return auction.get(); }
};

class AuctionWorld : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        economy->auctionDailyTicketPrice = 500;
        // gameData has to exist by now, and Save() dereferences this record unchecked.
        GameDataHandler::gameData->gameManagerSave = std::make_shared<GameManagerSave>();
        clock = engine::CreateGameObject("Clock")->AddComponent<TimeManager>();
        clock->SetEnabled(false);  // the hour moves only when a test sets it
        clock->clock = 9.0f;
        clock->currentDayIndex = (int)TimeManager::Day::Monday;
        clock->totalDay = 3;
        // The getter holds its own copy of the pointer, so calling it does not go through the
        // fixture.
        EventManager::TimeEvents.TimeManager.Set(clock, [c = clock] { return c; });
        office = engine::CreateGameObject("Office")->AddComponent<Office>();
        inventory = engine::CreateGameObject("Inventory")->AddComponent<PlayerInventory>();
        EventManager::PlayerEvents.Inventory.Set(inventory, [i = inventory] { return i; });
        // This listener and the two after it capture the fixture and write into its fields, so
        // none may fire once the fixture is gone.
        EventManager::PlayerEvents.OnAuctionSleepAllowed.Add(this, [this](bool on) { bed.push_back(on); });
        EventManager::NewNotification.Add(this, [this](std::string text, float seconds) {
            toasts.push_back({text, seconds});
        });
        EventManager::OnShowInterstitialAd.Add(this, [this](hub::InterstitialAdType) { ++interstitials; });

        auto* hallGo = engine::CreateGameObject("Hall");
        hall = hallGo->AddComponent<CarAuctionManager>();
        hall->waitNewBidTime = 10;
        for (int i = 0; i < 4; ++i) {
            auto* rg = engine::CreateGameObject("Room", hallGo->transform());
            auto* room = rg->AddComponent<AuctionRoom>();
            // Rooms stand 8 apart along x, and a car's way through one runs down z from 10 by 5 to
            // -5. Room 2, for example, has its points at x = 16.
            room->carSpawnPoint = Point("Spawn", {i * 8.0f, 0, 10}, rg);
            room->carShowPoint = Point("Show", {i * 8.0f, 0, 5}, rg);
            room->carExitPoint = Point("Exit", {i * 8.0f, 0, -5}, rg);
            room->lastBidText = rg->AddComponent<engine::Text>();
            hall->rooms.push_back(room);
        }
        for (int i = 0; i < 8; ++i) {
            auto* seat = engine::CreateGameObject("Seat", hallGo->transform());
            seat->transform()->SetPosition({(float)i, 0, 0});
            seat->SetActive(false);
            hall->peoples.push_back(seat);
        }
        // With a record, the car shares it in place of the one NewCar filled in, so a change made
        // through either is seen by both. Without one, the car keeps its own record at a value of
        // 10000.
        hall->spawnCar = [this](const std::shared_ptr<CarData>& d, engine::Transform* at) -> ICar* {
            AuctionCar* car = NewCar(d ? d->marketValue : 10000);
            if (d) car->data = d;
            if (at) {
                car->transform()->SetPositionAndRotation(at->position(), at->rotation());
                car->transform()->SetParent(at, true);
            }
            return car;
        };
    }

    static engine::Transform* Point(const char* name, engine::Vector3 at, engine::GameObject* parent) {
        auto* go = engine::CreateGameObject(name, parent->transform());
        go->transform()->SetPosition(at);
        return go->transform();
    }

    AuctionCar* NewCar(float value = 10000, CarData::CarLevel level = CarData::CarLevel::Mid) {
        auto* go = engine::CreateGameObject("Car");
        auto* car = go->AddComponent<AuctionCar>();
        car->data->brand = "Brand";
        car->data->model = "Model";
        car->data->marketValue = value;
        car->data->level = level;
        // One year serves as both ends of the range, so the car's age cannot vary between runs.
        car->data->year = car->data->minYear = car->data->maxYear = 2010;
        // Counted up before use, so the first car is VIN1 and the next VIN2; a new fixture starts
        // again. A car spawned with a record uses up a number too, but carries that record's ID.
        car->data->specialID = "VIN" + std::to_string(++serial_);
        auto* so = engine::CreateGameObject("CarSettings", go->transform());
        car->settings = so->AddComponent<::CarSettings>();
        car->sell->Init(car);
        car->auction->Init(car);
        return car;
    }

    // Fills every room with a car of the given value in a room of the given
    // type, the hall set up as on an auction day (without the catalogue).
    void FillRooms(float value = 10000, CarAuctionManager::PeopleType type = CarAuctionManager::PeopleType::Mid) {
        hall->isOpenToday = true;
        for (auto& r : hall->rooms) {
            AuctionRoom* room = r.get();
            // No record is passed, so each room's car has a record and ID of its own. The cast
            // below relies on SetUp's spawnCar, which makes an AuctionCar; a test that swaps in
            // another kind of car cannot use this helper.
            ICar* car = hall->spawnCar(nullptr, room->carSpawnPoint.get());
            static_cast<AuctionCar*>(car)->data->marketValue = value;
            // The market value is written first, because this call is handed the record that
            // carries it.
            car->CarAuctionController()->SetupAuctionCar(car->GetCarData());
            hall->auctionCars.push_back(car);
            hall->auctionCarsData.push_back(car->GetCarData());
            room->Setup((int)type, car);
        }
    }
    // The worked example's room: start 7 500, mid mark and ceiling 8 800.
    static void WorkedRoom(AuctionRoom* room) {
        room->startValue = room->currentValue = 7500;
        room->midValue = room->aiLastBid = 8800;
    }
    // Until the current room opens for bids (or the auction is over).
    void UntilBidding(float dt = 1.0f / 60) {
        // Gives up quietly after 2000 steps, about 33 seconds of play at the default dt, so a test
        // still has to check isCarStart.
        for (int i = 0; i < 2000 && hall->isOpenToday && !hall->isCarStart; ++i) Step(dt, dt);
    }
    void UntilRoomEnds(float dt = 1.0f / 60) {
        // Waits for the count to move from where it stands now, so it can be called once per room
        // in turn. It too stops without a failure, after 20000 steps.
        const int rooms = hall->roomsEnded;
        for (int i = 0; i < 20000 && hall->roomsEnded == rooms; ++i) Step(dt, dt);
    }
    GameManagerSave& Save() { return *GameDataHandler::gameData->gameManagerSave; }
    bool Toasted(const std::string& key) const {
        const std::string text = engine::Localization::Get(key);
        // A toast matches when it begins with the first 12 bytes of the localized text, so values
        // filled in further along do not matter. Shorter texts are compared whole.
        for (const auto& t : toasts)
            if (t.first.find(text.substr(0, std::min<size_t>(text.size(), 12))) == 0) return true;
        return false;
    }

    TimeManager* clock = nullptr;
    Office* office = nullptr;
    PlayerInventory* inventory = nullptr;
    CarAuctionManager* hall = nullptr;
    // Each value sent by OnAuctionSleepAllowed, oldest first, so a test can check the order as
    // well as the last one.
    std::vector<bool> bed;
    std::vector<std::pair<std::string, float>> toasts;
    int interstitials = 0;

private:
    int serial_ = 0;
};

}  // namespace tradetest
