// Towing: the tow slots and their levels, the drop-off marker, the online
// tow page with its refusals, prices, tints and the photo clean-up.
#include "base/hub/EventManager.h"
#include "base/hub/IRepairBays.h"
#include "model/cars/CarHelpers.h"
#include "cars/car/CarInteractionController.h"
#include "engine/core/Files.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UI.h"
#include "office/OfficeWorld.h"
#include "office/OnlineTowPanel.h"
#include "office/TowManager.h"
#include "model/progression/TutorialManager.h"
#include "core/money/CashCalls.h"

namespace officetest {
namespace {

using S = ICar::CarStateID;

// A state that only answers its id.
struct FakeState : ICarState {
    S id;
    explicit FakeState(S i) : id(i) {}
    S CurrentStateID() const override { return id; }
    void OnEnter() override {}
    void OnTick() override {}
    void OnExit() override {}
};

// A car the circle menu can act on, with a body in the car layer.
class TowCar : public StubCar {
public:
    ::CarInteractionController interaction;
    ::CarInteractionController* CarInteractionController() const override {
        // The override is const but callers need a pointer they can change. Casting const away is
        // defined here because the cars are created as non-const objects through AddComponent.
        return const_cast<::CarInteractionController*>(&interaction);
    }
    // Only records what was asked for and leaves the car's real state machine alone. The state
    // that refusals look at is the one Put installs, so the two never mix in a test.
    void SetState(S id) override { lastState = id; }
    // Starts at Idle, so a later Exit can only come from a SetState call.
    S lastState = S::Idle;
};

// The fixture is also the repair bay service: by implementing IRepairBays it can register itself
// in the hub and see each send to a lift first hand.
class TowWorld : public OfficeWorld, public IRepairBays {
protected:
    // Builds a car and hands it to the office, which is where the page finds its cars. The name
    // tells rows and cars apart in tests that own several.
    TowCar* Owned(const std::string& model, const Vector3& at) {
        auto* car = engine::CreateGameObject("Car " + model)->AddComponent<TowCar>();
        car->data->brand = "Brand";
        car->data->model = model;
        car->interaction.Init(car);
        car->transform()->SetPosition(at);
        office->AddCarAfterDragRace(car);
        return car;
    }
    // Slot i stands at x = 40 + 6 * i, so slot 2 is at 52, far from the cars that start at x = 0.
    // No level is applied here: a test calls UpdateSlots itself before it relies on which slots
    // are on.
    TowManager* Manager(int slots) {
        auto* go = engine::CreateGameObject("TowManager");
        auto* m = go->AddComponent<TowManager>();
        for (int i = 0; i < slots; ++i) {
            auto* s = engine::CreateGameObject("TowSlot", go->transform());
            s->transform()->SetPosition({40.0f + 6.0f * i, 0, 0});
            auto* box = s->AddComponent<engine::BoxCollider>();
            box->SetSize({3, 2, 5});
            box->SetIsTrigger(true);
            m->towSlots.push_back(s->AddComponent<TowSlot>());
        }
        return m;
    }
    // The page with one row per car it should list, shown at once.
    OnlineTowPanel* Page(int rows) {
        auto* root = engine::CreateGameObject("TowPage");
        // The root stays inactive until each reference and row is in place, because the page fills
        // its list when it is shown. Activating it earlier would run that step against fields
        // still empty.
        root->SetActive(false);
        auto* page = root->AddComponent<OnlineTowPanel>();
        page->office = office;
        page->haveNotCar = engine::CreateGameObject("NoCar", root->transform());
        page->TowPanel = engine::CreateGameObject("Detail", root->transform());
        page->verticalImage = engine::CreateGameObject("List", root->transform());
        page->carTierImage = engine::CreateGameObject("Tier", root->transform())->AddComponent<engine::Image>();
        page->towPriceTxt = engine::CreateGameObject("TowPrice", root->transform())->AddComponent<engine::Text>();
        page->repairPriceTxt = engine::CreateGameObject("LiftPrice", root->transform())->AddComponent<engine::Text>();
        page->towPanelText = engine::CreateGameObject("Name", root->transform())->AddComponent<engine::Text>();
        // The number of rows is independent of the number of cars, so a test can ask for fewer
        // rows than there are cars.
        for (int i = 0; i < rows; ++i) {
            auto* r = engine::CreateGameObject("Row", page->verticalImage->transform());
            // This button covers the row itself and opens the detail view; towBtn below is a
            // separate one. Nothing here assigns row->button, so the row component has to pick
            // this one up by itself.
            r->AddComponent<engine::Button>();
            auto* row = r->AddComponent<OnlineTowSlots>();
            row->carName = engine::CreateGameObject("Name", r->transform())->AddComponent<engine::Text>();
            row->towBtn = engine::CreateGameObject("Tow", r->transform())->AddComponent<engine::Button>();
            row->towInfoPanel = engine::CreateGameObject("AtOffice", r->transform());
            page->onlineTowButtons.push_back(row);
        }
        root->SetActive(true);
        return page;
    }
    // Lifts the page can see: each true is free. A send places the car on
    // the chosen lift's spot, as the services do.
    void Lifts(std::vector<bool> free) {
        // Must run before the page asks for a lift. A test that skips this call leaves the hub
        // without any repair bays, which is a case of its own.
        lifts_ = std::move(free);
        EventManager::RepairBays.Set(this, [this]() -> IRepairBays* { return this; });
    }
    // Logs the lift, moves the car to x = -40 - 6 * i (lift 1 gives -46) and marks the lift taken,
    // so a second send would see it occupied. The index is used unchecked and must lie inside
    // lifts_.
    void AddCarToRepairArea(ICar* car, int i) override {
        sentTo.push_back(i);
        car->GetTransform()->SetPosition({-40.0f - 6.0f * i, 0, 0});
        lifts_[i] = false;
    }
    // Returns a copy, so a caller holds the state at the time of its call and does not see a lift
    // being taken afterwards.
    std::vector<bool> GetEmptyRepairArea() const override { return lifts_; }
    // Forces the car into a state without running any real state logic. SetState gets a raw
    // pointer, so the fixture has to own the object for as long as the car may ask for its id.
    void Put(TowCar* car, S id) {
        states_.push_back(std::make_unique<FakeState>(id));
        car->states.SetState(states_.back().get());
    }
    // Holds pointers rather than the states themselves: when the vector grows, the pointers move
    // but the states stay at their addresses, which the cars still refer to.
    std::vector<std::unique_ptr<FakeState>> states_;
    std::vector<bool> lifts_;
    std::vector<int> sentTo;
};

TEST_F(TowWorld, TheTowLevelSwitchesSlotsOnUpToItsIndexAndAFullSlotReportsTaken) {
    auto* m = Manager(3);
    // Level n switches on slots 0 to n, so -1 leaves all three off and 2 turns all on.
    struct Case {
        int level;
        std::vector<bool> states;
    } cases[] = {{-1, {false, false, false}}, {0, {true, false, false}}, {1, {true, true, false}}, {2, {true, true, true}}};
    for (const auto& c : cases) {
        m->UpdateSlots(c.level);
        EXPECT_EQ(m->GetSlotState(), c.states) << "level " << c.level;
    }
    // A step down from level 2, so slot 2 has to go off again. With a car then in slot 1, the
    // expected true, false, false has two different reasons: slot 1 is on but taken, slot 2 is
    // off.
    m->UpdateSlots(1);
    auto* car = Owned("A", {0, 0, 0});
    m->towSlots[1]->SetCar(car);
    EXPECT_EQ(m->GetSlotState(), (std::vector<bool>{true, false, false}));
    // The hub answers the circle menu while the manager is enabled, and not after.
    ASSERT_TRUE(EventManager::OfficeEvents.TowSlots.IsSet());
    EXPECT_EQ(EventManager::OfficeEvents.TowSlots()->GetTowSlotStates(),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ(EventManager::OfficeEvents.TowManager(), m);
    // Both hub entries have to go with the manager, since anything that asked them later would
    // reach a manager no longer in service.
    m->SetEnabled(false);
    EXPECT_FALSE(EventManager::OfficeEvents.TowSlots.IsSet());
    EXPECT_FALSE(EventManager::OfficeEvents.TowManager.IsSet());
}

TEST_F(TowWorld, ACarSoldWhileParkedLeavesTheSlotFree) {
    auto* m = Manager(1);
    m->UpdateSlots(0);
    auto* car = Owned("A", {0, 0, 0});
    m->towSlots[0]->SetCar(car);
    // The car goes without any call to the slot. After the step has let the destruction take
    // effect, the slot must read as empty by itself instead of holding on to a pointer to a dead
    // car.
    engine::Destroy(car->gameObject());
    Step(0.04f);
    EXPECT_EQ(m->towSlots[0]->Car(), nullptr);
    EXPECT_EQ(m->GetSlotState(), std::vector<bool>{true});
}

TEST_F(TowWorld, TheCircleMenuParksTheCarOnTheSlotInTheExitState) {
    auto* m = Manager(3);
    m->UpdateSlots(2);
    auto* car = Owned("A", {0, 0, 0});
    // Goes through the hub entry, as the menu does, and not through the manager directly. Slot 2
    // stands at 40 + 6 * 2 = 52, which is the x checked next.
    EventManager::OfficeEvents.TowSlots()->AddToCarTowSlot(car, 2);
    EXPECT_NEAR(car->transform()->position().x, 52.0f, 1e-4f);
    EXPECT_EQ(car->lastState, S::Exit);
}

TEST_F(TowWorld, TheTowSlotsRefuseMissingSlotsAndBusyCars) {
    auto* m = Manager(3);
    m->UpdateSlots(0);
    // Level 0 leaves only slot 0 on. Slot 3 is one past the end of a list of three, while slot 1
    // exists but is off; both are refused without a message. The last three rows use the free slot
    // 0, so only the car's state can be the reason.
    struct Case {
        const char* name;
        int slot;
        S state;
        const char* toast;  // nullptr: refused silently (logged)
    } cases[] = {
        {"slot below the list", -1, S::Idle, nullptr},
        {"slot past the list", 3, S::Idle, nullptr},
        {"slot switched off", 1, S::Idle, nullptr},
        {"car being driven", 0, S::Drive, "cant_tow_driven_car"},
        {"car on a lift", 0, S::Repair, "car_in_repair"},
        {"car in the wash", 0, S::Wash, "car_in_repair"},
    };
    for (const auto& c : cases) {
        // A new car per row, starting at x = 0. Slot 0 is at x = 40, so even a refused car that
        // was moved by mistake would show up in the position check.
        auto* car = Owned(c.name, {0, 0, 0});
        toasts.clear();
        Put(car, c.state);
        EXPECT_FALSE(m->AddCar(car, c.slot)) << c.name;
        EXPECT_NEAR(car->transform()->position().x, 0.0f, 1e-4f) << c.name;
        if (c.toast)
            EXPECT_TRUE(Toasted(c.toast)) << c.name;
        else
            EXPECT_TRUE(toasts.empty()) << c.name;
    }
}

TEST_F(TowWorld, TheDropOffVolumeMarksACarWhileItStandsInside) {
    auto* go = engine::CreateGameObject("DropOff");
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Centred on the origin, the volume reaches from -3 to 3 along x. The car is 2 wide, so at x =
    // 30 it is well outside and at x = 0 fully inside.
    box->SetSize({6, 3, 6});
    box->SetIsTrigger(true);
    go->AddComponent<OnlineTowSlot>();
    auto* car = Owned("A", {30, 0.7f, 0});
    car->gameObject()->layer = GameLayers::Car;
    car->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({2, 1.4f, 4});
    // Kinematic, so the car stays where the test puts it and does not fall or get pushed between
    // the checks.
    car->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Each move needs simulated time before the trigger reports it. This first step also proves
    // that the mark is not set from the start.
    Step(0.06f);
    EXPECT_FALSE(car->data->isSentToGarage);
    car->transform()->SetPosition({0, 0.7f, 0});
    Step(0.06f);
    EXPECT_TRUE(car->data->isSentToGarage);
    car->transform()->SetPosition({30, 0.7f, 0});
    Step(0.06f);
    // The mark follows presence, not a past visit: leaving the volume takes it away again.
    EXPECT_FALSE(car->data->isSentToGarage);
}

TEST_F(TowWorld, TowingNeedsTheFullPriceAndAPostedOrBusyCarStays) {
    // The z of -20 is what tells a towed car from one that stayed, since the cars start at z = 0.
    Point({10, 0, -20});
    struct Case {
        const char* name;
        float cash;
        bool posted;
        S state;
        const char* toast;
        float seconds;
        bool moved;
        float cashAfter;
    } cases[] = {
        {"999 is not enough", 999, false, S::Idle, "dont_have_money_to_tow", 2, false, 999},
        {"1000 tows and leaves 0", 1000, false, S::Idle, "online_tow_car_sended", 5, true, 0},
        {"posted car", 5000, true, S::Idle, "cant_move_sale_car", 2, false, 5000},
        {"car on a lift", 5000, false, S::Repair, "car_in_repair", 5, false, 5000},
        {"car being driven", 5000, false, S::Drive, "cant_tow_driven_car", 2, false, 5000},
    };
    for (const auto& c : cases) {
        // Emptying both lists makes the row's own car index 0, the one the page opens on, and
        // stops an earlier posted car from affecting this row.
        office->allCars.clear();
        office->sellingCars.clear();
        auto* car = Owned(c.name, {0, 0, 0});
        if (c.posted) office->sellingCars.push_back(car);
        Put(car, c.state);
        CashManager::InitCash(c.cash);
        // Built after the car has joined the office, because the page reads the list when it is
        // shown. The toasts are cleared after that, so only the tow itself is counted.
        auto* page = Page(1);
        toasts.clear();
        toastSeconds.clear();
        page->SendCarToTow();
        // An assert, because the duration check below reads toastSeconds[0] and must not run on an
        // empty list.
        ASSERT_EQ(toasts.size(), 1u) << c.name;
        EXPECT_TRUE(Toasted(c.toast)) << c.name;
        EXPECT_FLOAT_EQ(toastSeconds[0], c.seconds) << c.name;
        EXPECT_EQ(car->transform()->position().z == -20.0f, c.moved) << c.name;
        EXPECT_EQ(car->data->isSentToGarage, c.moved) << c.name;
        // CheckCash asks for at least an amount, so the pair pins the balance from both sides. For
        // 999 left, 999 must pass and 1000 must fail.
        EXPECT_TRUE(CashManager::CheckCash(c.cashAfter) && !CashManager::CheckCash(c.cashAfter + 1)) << c.name;
        engine::Destroy(page->gameObject());
        Step(0.02f);
    }
}

TEST_F(TowWorld, TowingAnIndexOutsideTheListDoesNothing) {
    Point({10, 0, -20});
    Owned("A", {0, 0, 0});
    CashManager::InitCash(5000);
    auto* page = Page(1);
    toasts.clear();
    // With one car only index 0 is valid: -1 lies below the list and 1 is the first past its end.
    // The cash of 5000 covers either price, so the silence cannot come from a lack of money.
    for (int index : {-1, 1, 7}) {
        page->currentIndex = index;
        page->SendCarToTow();
        page->SendCarToRepair();
    }
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(CashManager::CheckCash(5000));
}

TEST_F(TowWorld, SendingToALiftTakesTheFirstFreeLiftAndChargesOnlyWhatIsDone) {
    // A send costs 1000, so 1500 leaves 500. In the tutorial with both lifts free the car is
    // neither sent to lift 0 nor passed on to lift 1, and nothing is charged; with lift 0 taken,
    // lift 1 works as usual.
    struct Case {
        const char* name;
        std::vector<bool> lifts;  // empty: no lift registered
        float cash;
        bool tutorial;
        int sentTo;  // -1 none
        const char* toast;
        float cashAfter;
    } cases[] = {
        {"first lift free", {true, true}, 1500, false, 0, nullptr, 500},
        {"second lift free", {false, true}, 1500, false, 1, nullptr, 500},
        {"both taken", {false, false}, 1500, false, -1, "repair_area_is_full", 1500},
        {"no lift at all", {}, 1500, false, -1, "repair_area_is_full", 1500},
        {"300 cannot pay the lift", {true, true}, 300, false, -1, "dont_have_money_for_lift", 300},
        {"tutorial ignores the first lift", {true, true}, 1500, true, -1, nullptr, 1500},
        {"tutorial lets the second lift work", {false, true}, 1500, true, 1, nullptr, 500},
    };
    for (const auto& c : cases) {
        // Rows share the global hub, so bays or a tutorial registered by an earlier row must go,
        // or the row without a lift would find one. The toast listener goes with them and is added
        // again.
        EventManager::ResetForTests();
        EventManager::NewNotification.Add(this, [this](std::string text, float seconds) {
            toasts.push_back(text);
            toastSeconds.push_back(seconds);
        });
        sentTo.clear();
        office->allCars.clear();
        if (!c.lifts.empty()) Lifts(c.lifts);
        TutorialManager* tutorial = nullptr;
        if (c.tutorial) {
            tutorial = engine::CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
            tutorial->isTutorial = true;
            EventManager::TutorialManager.Set(this, [tutorial] { return tutorial; });
        }
        Owned(c.name, {0, 0, 0});
        CashManager::InitCash(c.cash);
        auto* page = Page(1);
        toasts.clear();
        page->SendCarToRepair();
        // Comparing the whole list also catches a car sent twice, not only one sent to the wrong
        // lift.
        if (c.sentTo < 0)
            EXPECT_TRUE(sentTo.empty()) << c.name;
        else
            EXPECT_EQ(sentTo, std::vector<int>{c.sentTo}) << c.name;
        if (c.toast)
            EXPECT_TRUE(Toasted(c.toast)) << c.name;
        else
            EXPECT_TRUE(toasts.empty()) << c.name;
        EXPECT_TRUE(CashManager::CheckCash(c.cashAfter) && !CashManager::CheckCash(c.cashAfter + 1)) << c.name;
        engine::Destroy(page->gameObject());
        if (tutorial) engine::Destroy(tutorial->gameObject());
        Step(0.02f);
    }
}

TEST_F(TowWorld, APostedCarIsNotSentToALift) {
    // Free lifts and 5000 in cash leave the posting as the only reason for the refusal.
    Lifts({true, true});
    auto* car = Owned("A", {0, 0, 0});
    office->sellingCars.push_back(car);
    CashManager::InitCash(5000);
    auto* page = Page(1);
    toasts.clear();
    page->SendCarToRepair();
    EXPECT_TRUE(sentTo.empty());
    EXPECT_TRUE(Toasted("cant_move_sale_car"));
}

TEST_F(TowWorld, ThePageListsTheFirstCarsItHasRowsForAndMarksCarsAtTheOffice) {
    auto* a = Owned("A", {0, 0, 0});
    Owned("B", {0, 0, 0});
    auto* c = Owned("C", {0, 0, 0});
    // Set before the page is built, as the rows take their marker and button state when the page
    // is shown.
    a->data->isSentToGarage = true;
    auto* page = Page(2);
    EXPECT_FALSE(page->haveNotCar->activeSelf());
    EXPECT_TRUE(page->verticalImage->activeSelf());
    ASSERT_EQ(page->onlineTowButtons.size(), 2u);
    EXPECT_TRUE(page->onlineTowButtons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(page->onlineTowButtons[1]->gameObject()->activeSelf());
    // Compared with the office's own order rather than with a fixed name. Three cars meet two
    // rows, so the last car gets none, which the next check confirms.
    EXPECT_EQ(page->onlineTowButtons[1]->carName->text, office->allCars[1]->GetCarData()->GetName());
    EXPECT_NE(page->onlineTowButtons[1]->carName->text, c->data->GetName());
    // The first car stands at the office: marker on, tow button locked.
    EXPECT_TRUE(page->onlineTowButtons[0]->towInfoPanel->activeSelf());
    EXPECT_FALSE(page->onlineTowButtons[0]->towBtn->interactable);
    EXPECT_FALSE(page->onlineTowButtons[1]->towInfoPanel->activeSelf());
    EXPECT_TRUE(page->onlineTowButtons[1]->towBtn->interactable);
    // The detail view opens on car 0 with both prices; a row click moves it.
    EXPECT_TRUE(page->TowPanel->activeSelf());
    EXPECT_EQ(page->currentIndex, 0);
    EXPECT_EQ(page->towPriceTxt->text, HVHelper::GetFormatWithDollar(1000.0f));
    EXPECT_EQ(page->repairPriceTxt->text, HVHelper::GetFormatWithDollar(1000.0f));
    page->onlineTowButtons[1]->button->Press();
    EXPECT_EQ(page->currentIndex, 1);
    EXPECT_EQ(page->towPanelText->text, office->allCars[1]->GetCarData()->GetName());
    // Hidden, the page lets go of the office's lists and the detail view.
    page->gameObject()->SetActive(false);
    // The page only borrows the list from the office, so the pointer must not outlive its time on
    // screen.
    EXPECT_EQ(page->officeCars, nullptr);
    EXPECT_FALSE(page->TowPanel->activeSelf());
}

TEST_F(TowWorld, TheDetailViewIsTintedByTheCarsLevel) {
    using L = hub::CarLevel;
    struct Case {
        L level;
        engine::Color color;
    } cases[] = {
        {L::AuctionUltra, {1, 0.5f, 0, 1}}, {L::Ultra, {1, 0.5f, 0, 1}}, {L::High, {1, 0, 1, 1}},
        {L::Mid, {0, 0, 1, 1}},           {L::Low, {0, 1, 0, 1}},      {L::VeryLow, {0.5f, 0.5f, 0.5f, 1}},
        {L::None, {0, 0, 0, 0}},
    };
    auto* car = Owned("A", {0, 0, 0});
    auto* page = Page(1);
    for (const auto& c : cases) {
        // Only the level changes between rows, and the same page is opened again, so the tint has
        // to be worked out on each opening. A car of level None gives alpha 0, which makes the
        // image invisible.
        car->data->level = c.level;
        page->OpenCarTowInfoPanel(0, false);
        const engine::Color got = page->carTierImage->color;
        EXPECT_FLOAT_EQ(got.r, c.color.r) << ToString(c.level);
        EXPECT_FLOAT_EQ(got.g, c.color.g) << ToString(c.level);
        EXPECT_FLOAT_EQ(got.b, c.color.b) << ToString(c.level);
        EXPECT_FLOAT_EQ(got.a, c.color.a) << ToString(c.level);
    }
}

TEST_F(TowWorld, WithNoCarThePageShowsTheEmptyTextAndDeletesOnlyPhotosOfGoneCars) {
    const std::string folder = EventManager::GetGameCarSSSavePath();
    engine::Directory::CreateDirectory(folder);
    // A car away at a race is still in the saved record: its photo stays.
    GameData gd;
    // The record has to be loaded before the away car is added to it through office->data below.
    office->Load(gd);
    auto away = std::make_shared<CarData>();
    away->brand = "Away";
    away->model = "Racer";
    // The car enters only the saved record, never the office's list, so the page still counts no
    // cars. The photo's name is built from the CarData while the clean-up has the record to go by,
    // so these three fields must lead to the same name.
    CarSaveData save;
    save.name = away->GetName();
    save.specialID = away->specialID;
    save.customerSellPrice = away->customerSellPrice;
    office->data->carsData.push_back(save);
    const std::string kept = engine::Path::Combine(folder, HVHelper::GetCarImageDataPathForCarData(*away));
    const std::string gone = engine::Path::Combine(folder, "Sold Car_car_screenshot_ABCDE_1000.png");
    const std::string other = engine::Path::Combine(folder, "notes.txt");
    // All three files must exist before the page is shown, because showing it runs the clean-up.
    for (const auto& f : {kept, gone, other}) engine::File::WriteAllText(f, "x");
    auto* page = Page(2);
    EXPECT_TRUE(page->haveNotCar->activeSelf());
    EXPECT_FALSE(page->verticalImage->activeSelf());
    EXPECT_TRUE(engine::File::Exists(kept));
    EXPECT_FALSE(engine::File::Exists(gone));
    EXPECT_TRUE(engine::File::Exists(other));  // not a photo
    for (auto& row : page->onlineTowButtons) EXPECT_FALSE(row->gameObject()->activeSelf());
}

}  // namespace
}  // namespace officetest
