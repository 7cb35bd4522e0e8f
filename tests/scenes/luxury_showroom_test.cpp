// The luxury showroom in the town loaded in the test process: its opening
// calendar, the delivery bays, the customisation panel's buttons and prices,
// and purchases booked with the office and its save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/LuxuryEvents.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarStateMachine.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "engine/input/Input.h"
#include "office/Office.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/player/FirstPerson.h"
#include "progression/LuxuryShowroom.h"
#include "support/SceneTest.h"
#include "ui/player/GameLayers.h"

namespace {

using Day = TimeManager::Day;
using Info = TimeManagerDayInfo;

// Fixture for the tests below. Its helpers look the manager and panel up anew at each call instead
// of keeping pointers, so they still find the right objects after a test loads the town a second
// time.
class LuxuryShowroom : public carlot::test::SceneTest {
protected:
    LuxuryShowroom() : SceneTest("carlot_luxury") {}

    // Slot(), Offering(), Icon() and Block() use this result without a null check, so the town has
    // to be loaded before they are called.
    static LuxuryManager* Manager() { return engine::FindObjectOfType<LuxuryManager>(); }
    // Tests also ask for the panel while it is closed, to see that IsShown() is false, hence the
    // true passed to the lookup.
    static LuxuryCarPartPanel* Panel() { return engine::FindObjectOfType<LuxuryCarPartPanel>(true); }
    static LuxuryCarPartController* Slot(int i) { return Manager()->luxuryCarPartControllers[(size_t)i].get(); }
    // Counts the slots a player could buy from now: the slot exists, can be interacted with and
    // has a car. A sold slot drops out, so a fully stocked showroom gives 3 and a closed one 0.
    static int Offering() {
        int n = 0;
        for (auto& s : Manager()->luxuryCarPartControllers) n += s && s->IsInteractable() && s->Car();
        return n;
    }
    static bool Icon() { return Manager()->luxuryGamePanelIcon && Manager()->luxuryGamePanelIcon->activeSelf(); }
    // Cash is read from the live manager, with -1 when there is none, while Coins() reads the
    // game's save record.
    static float CashNow() { return CashManager::cash ? CashManager::cash->cash : -1.0f; }
    static int Coins() { return GameDataHandler::GetGameData()->gameManagerSave->hvCoin; }
    // Adds to what the player already has, so tests compare against a balance read afterwards and
    // not against the amounts given here.
    static void Give(float cash, int coins) {
        CashManager::AddCash(cash, false);
        CashManager::AddHVCoinOnPurchase(coins);
    }
    // Wednesday (an opening day) at nine, the showroom opened by the load.
    void LoadOpenDay() {
        // The hour comes first, then the day index, where 3 is Wednesday. The game has to be set
        // up before LoadTown, because the load decides whether the showroom opens.
        StartedGameAt(9, 3);
        LoadTown();
        Frames(30);
        ASSERT_TRUE(Manager() && Manager()->isOpenToday);
    }
    // Puts entry `entry` of the list on slot 0 with the slot's own car and opens the panel on it.
    LuxuryCarPartPanel* OpenOn(int entry) {
        // The car already exhibited on slot 0 is kept and given the data of the wanted entry, so a
        // test can choose a cash car or a store-only car whatever was drawn. OnInteract needs a
        // free delivery point, or the panel stays closed.
        LuxuryCarPartController* slot = Slot(0);
        ICar* car = slot->Car();
        const LuxuryCarData* e = &Manager()->luxuryCarsSO->luxuryCarDataList[(size_t)entry];
        car->SetCarData(e->carData->CreateLuxuryData(*e->carData));
        slot->Initialize(e, car);
        slot->OnInteract();
        Frames(2);
        LuxuryCarPartPanel* p = Panel();
        // An EXPECT and not an ASSERT, since gtest's fatal assertions can't be used in a function
        // that returns a value.
        EXPECT_TRUE(p && p->IsShown());
        return p;
    }
    // Finds the first entry of the wanted kind that has at least one sticker, which makes sticker
    // index 0 valid for every caller. Gives -1 when there is none; OpenOn casts its argument to an
    // unsigned index, so -1 must not reach it.
    static int EntryWhere(bool iap) {
        const auto& list = Manager()->luxuryCarsSO->luxuryCarDataList;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].isIAPCar == iap && !list[i].stickerDataList.empty()) return (int)i;
        return -1;
    }
    // A button that is visible but greyed out counts as not shown: it has to be both active and
    // interactable.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf() && b->interactable; }
    // A parked car's body standing on delivery point i.
    static engine::GameObject* Block(int i) {
        // Stands in for a parked car by its layer and a car-sized box collider. Callers step a
        // frame after placing it before they ask which points are free, and the name is what lets
        // a test find and remove blockers it kept no pointer to.
        auto* go = engine::CreateGameObject("Blocker");
        go->layer = GameLayers::Car;
        go->transform()->SetPosition(Manager()->spawnPoints[(size_t)i]->position());
        go->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 4.2f});
        return go;
    }
};

// Goes the player's whole way on injected mouse and key input, so that walking, aiming, the
// interact key and the button are covered as well as the purchase. The other tests call the slot
// and the panel directly.
TEST_F(LuxuryShowroom, WalkedInTheInteractKeyOpensTheSlotAndTheBuyButtonDeliversTheCar) {
    LoadOpenDay();
    Give(1000000, 0);
    std::vector<MissionEventType> missions;
    int interstitials = 0;
    // Both handlers write to locals of this test and are registered under `this`, the key
    // RemoveAll uses at the end. Left registered, they would write to variables that no longer
    // exist.
    EventManager::MissionEvents.OnGameplayMissionEvent.Add(
        this, [&](MissionEventType t, hub::CarLevel) { missions.push_back(t); });
    EventManager::OnShowInterstitialAd.Add(this, [&](hub::InterstitialAdType t) {
        interstitials += t == hub::InterstitialAdType::LuxuryCars;
    });
    // From the pavement through the open front to the middle slot's stand, on the keys.
    LuxuryCarPartController* slot = Slot(1);
    const engine::Vector3 stand = slot->transform()->position();
    engine::GameObject* p = Player();
    // Starts level with the stand in x and 4 units beyond the middle delivery point in z, so that
    // a straight walk along z leads to the slot.
    p->transform()->SetPosition({stand.x, 0.2f, Manager()->spawnPoints[1]->position().z + 4.0f});
    auto* look = p->GetComponentInChildren<FirstPersonLook>();
    // Mouse movement for one degree of turn, the inverse of sensitivity times pointer scale, so
    // the angles hold for any sensitivity setting. If that product were 0.05, one degree would
    // take 20 units and the half turn below 3600.
    const float perDegree = 1.0f / (look->settingsSensitivity * FirstPersonLook::kPointerScale);
    engine::Input::InjectMouseDelta({180.0f * perDegree, 0});
    Frames(30);
    engine::Input::InjectKey(engine::Key::W, true);
    // Walks until 1.6 units before the stand. The limit of 1200 frames ends the loop if something
    // blocks the way, and the assertion below, with 0.4 units of slack, then reports it.
    for (int i = 0; i < 1200 && p->transform()->position().z > stand.z + 1.6f; ++i) Frames(1);
    engine::Input::InjectKey(engine::Key::W, false);
    Frames(10);
    ASSERT_LT(p->transform()->position().z, stand.z + 2.0f) << "the walk stopped short";
    // Tilts the view by 35 degrees to bring the slot under the player's aim; the assertions after
    // it check that the interaction target really is a luxury slot.
    engine::Input::InjectMouseDelta({0, -35.0f * perDegree});
    Frames(10);
    IInteractable* aimed = p->GetComponent<PlayerInteract>()->triggerInteract;
    ASSERT_TRUE(aimed);
    ASSERT_EQ(aimed->Interact_ID(), IInteractable::InteractID::LuxuryCarPart);
    // Held for one frame and released, so the slot gets a single key press.
    engine::Input::InjectKey(engine::Key::E, true);
    Frames(1);
    engine::Input::InjectKey(engine::Key::E, false);
    Frames(5);
    LuxuryCarPartPanel* panel = Panel();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->currentController.get(), slot);
    // Car, cash and price are read before the press, because the purchase changes the balance and
    // takes the car off the slot.
    ICar* car = slot->Car();
    const float before = CashNow(), price = panel->carMoneyPrice;
    ASSERT_TRUE(panel->buyCarWithMoneyBttn->Press());
    Frames(5);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FLOAT_EQ(CashNow(), before - price);
    // All three points are free here, so the car has to stand on the last one, index 2.
    EXPECT_LT(engine::Vector3::Distance(car->GetTransform()->position(), Manager()->spawnPoints[2]->position()), 0.5f);
    // The visit, the purchase as any purchase, and the showroom's own; an interstitial at the stand and at the close.
    EXPECT_EQ(missions, (std::vector<MissionEventType>{MissionEventType::VisitLuxuryCar, MissionEventType::CarPurchased,
                                                       MissionEventType::BuyCarInLuxury}));
    EXPECT_EQ(interstitials, 2);
    EventManager::MissionEvents.OnGameplayMissionEvent.RemoveAll(this);
    EventManager::OnShowInterstitialAd.RemoveAll(this);
}

// The showroom opens when the load falls on a Wednesday or Saturday and it is not night. The last
// case has the right day but the night flag set, and stays closed.
TEST_F(LuxuryShowroom, ALoadOpensItOnAnOpeningDayByDayOnly) {
    struct Case {
        const char* what;
        int clock, day;
        bool night, open;
    } cases[] = {
        {"Wednesday morning", 9, 3, false, true},
        {"Saturday afternoon", 15, 6, false, true},
        {"Monday morning", 9, 1, false, false},
        {"Friday morning", 9, 5, false, false},
        {"Wednesday night", 21, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = StartedGameAt(c.clock, c.day);
        // Set on the record before LoadTown, so that the load already sees the night.
        data->timeSave->inNight = c.night;
        LoadTown();
        Frames(30);
        LuxuryManager* m = Manager();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->isOpenToday, c.open);
        EXPECT_EQ(Icon(), c.open);
        EXPECT_EQ(Offering(), c.open ? 3 : 0);
        EXPECT_EQ(m->peopleGroups.front()->activeSelf(), c.open);
        // Slots without a car are skipped. An exhibited car is in the Luxury state, has never been
        // driven and is priced at exactly its market value.
        for (auto& s : m->luxuryCarPartControllers)
            if (ICar* car = s->Car()) {
                EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ICar::CarStateID::Luxury);
                EXPECT_EQ(car->GetCarData()->mileage, 0.0f);
                EXPECT_EQ(car->GetCarData()->customerSellPrice, car->GetCarData()->marketValue);
            }
        // Each case starts from a clean state. The data path and the scene list are set again
        // after the Reset so that the next case can load the town.
        Reset();
        engine::Application::SetPersistentDataPath(dataDir.string());
        RegisterAllScenes();
    }
}

// Sends day, night and sleep messages straight to one manager. The steps build on each other:
// Thursday and Friday must leave it closed after the sleep, and the last Wednesday must open it
// again after Saturday's night.
TEST_F(LuxuryShowroom, SleepAndNightCloseItAndOnlyAnOpeningDayOpensItAgain) {
    LoadOpenDay();
    LuxuryManager* m = Manager();
    std::vector<engine::Ref<engine::GameObject>> shown;
    // Kept as Refs and not as raw pointers, because a Ref tests false once its object is
    // destroyed, which is what the check after the loop relies on.
    for (auto& s : m->luxuryCarPartControllers) shown.emplace_back(s->Car()->GetTransform()->gameObject());
    struct Step {
        Info::InfoType type;
        Day day;
        bool open;
    } steps[] = {
        {Info::InfoType::Sleep, Day::Wednesday, false},  // the unsold cars go
        {Info::InfoType::Day, Day::Thursday, false},
        {Info::InfoType::Day, Day::Friday, false},
        {Info::InfoType::Day, Day::Saturday, true},
        {Info::InfoType::Night, Day::Saturday, false},
        {Info::InfoType::Day, Day::Wednesday, true},
    };
    for (const Step& s : steps) {
        Info info;
        info.infoType = s.type;
        info.day = s.day;
        m->TimeControl(info);
        Frames(2);
        EXPECT_EQ(m->isOpenToday, s.open) << int(s.day);
        EXPECT_EQ(Offering(), s.open ? 3 : 0) << int(s.day);
        EXPECT_EQ(Icon(), s.open);
    }
    for (auto& go : shown) EXPECT_FALSE(go) << "a closing destroys the exhibited cars";
}

// The points are searched from the last to the first. With 2 taken the answer is 1, with 1 and 2
// taken it is 0, and a gap counts too: with 0 and 2 taken the car goes to 1.
TEST_F(LuxuryShowroom, ABoughtCarGoesToTheLastFreeDeliveryPoint) {
    LoadOpenDay();
    LuxuryManager* m = Manager();
    ASSERT_EQ(m->spawnPoints.size(), 3u);
    struct Case {
        std::vector<int> taken;
        int expected;  // -1: none is free
    } cases[] = {
        {{}, 2}, {{1}, 2}, {{2}, 1}, {{1, 2}, 0}, {{0, 2}, 1}, {{0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        std::vector<engine::GameObject*> blockers;
        for (int i : c.taken) blockers.push_back(Block(i));
        Frames(1);
        // CheckEmptySlot is the one to ask whether there is room. GetLuxurySpawnPosition answers
        // point 0 both when just that point is free and when none is, so its result can't show a
        // full row.
        EXPECT_EQ(m->CheckEmptySlot(), c.expected >= 0);
        // With none free the first point is the answer.
        EXPECT_EQ(m->GetLuxurySpawnPosition(), m->spawnPoints[(size_t)std::max(c.expected, 0)].get())
            << c.taken.size() << " taken";
        // The same answer has to come through the event, which returns a value and so needs a
        // handler set before it is called.
        ASSERT_TRUE(EventManager::LuxuryEvents.OnGetLuxurySpawnPosition.IsSet());
        EXPECT_EQ(EventManager::LuxuryEvents.OnGetLuxurySpawnPosition(), m->GetLuxurySpawnPosition());
        // The blockers go before the next case, which counts on every point being free except its
        // own.
        for (auto* b : blockers) engine::DestroyImmediate(b);
        Frames(1);
    }
    // Only A and C free: the car bought for cash stands on C.
    engine::GameObject* onB = Block(1);
    Frames(1);
    Give(500000, 0);
    LuxuryCarPartPanel* p = OpenOn(EntryWhere(false));
    ICar* car = Slot(0)->Car();
    const float before = CashNow(), price = p->carMoneyPrice;
    p->BuyWithMoney();
    Frames(2);
    EXPECT_FLOAT_EQ(CashNow(), before - price);
    EXPECT_NEAR(car->GetTransform()->position().x, m->spawnPoints[2]->position().x, 0.01f);
    EXPECT_NEAR(car->GetTransform()->position().z, m->spawnPoints[2]->position().z, 0.01f);
    engine::DestroyImmediate(onB);
}

// Two separate guards: interacting with a slot while the bays are full gives one notification and
// no panel, and the purchase itself checks again in case the bays filled after the panel opened.
TEST_F(LuxuryShowroom, NoPanelAndNoPaymentWithoutAFreeDeliveryPoint) {
    LoadOpenDay();
    std::vector<std::string> toasts;
    EventManager::NewNotification.Add(this, [&](const std::string& t, float) { toasts.push_back(t); });
    for (int i = 0; i < 3; ++i) Block(i);
    Frames(1);
    Slot(0)->OnInteract();
    Frames(2);
    EXPECT_FALSE(Panel()->IsShown());
    ASSERT_EQ(toasts.size(), 1u);
    // Compared with the localised text of the key, so the check doesn't depend on the language in
    // use.
    EXPECT_EQ(toasts[0], engine::Localization::Get("move_purchased_cars"));
    // Coins are never taken for a car that has nowhere to stand, even when
    // the bays fill while the panel is open.
    for (auto* b : engine::FindObjectsOfType<engine::BoxCollider>())
        if (b->gameObject()->name == "Blocker") engine::DestroyImmediate(b->gameObject());
    Frames(1);
    Give(0, 5000);
    LuxuryCarPartPanel* p = OpenOn(EntryWhere(true));
    // Blocked after OpenOn and not before it, since the panel wouldn't open with the bays full.
    // The coins were given earlier, so the refusal isn't down to an empty purse.
    for (int i = 0; i < 3; ++i) Block(i);
    Frames(1);
    const int coins = Coins();
    p->BuyIAPCarWithHC();
    Frames(2);
    EXPECT_EQ(Coins(), coins);
    // A refused purchase leaves everything as it was: the slot still offers its car and the car is
    // still an exhibit.
    EXPECT_TRUE(Slot(0)->IsInteractable());
    ASSERT_TRUE(Slot(0)->Car());
    EXPECT_EQ(Slot(0)->Car()->CarStateMachine()->CurrentStateID(), ICar::CarStateID::Luxury);
    EventManager::NewNotification.RemoveAll(this);
}

// Runs the same steps on a cash car and a store-only car. The chosen sticker or colour decides
// which buy button is offered and what price it carries.
TEST_F(LuxuryShowroom, StickerAndColourButtonsSetTheButtonAndThePrice) {
    LoadOpenDay();
    const auto& list = Manager()->luxuryCarsSO->luxuryCarDataList;
    for (bool iap : {false, true}) {
        SCOPED_TRACE(iap ? "store-only car" : "cash car");
        const int entry = EntryWhere(iap);
        ASSERT_GE(entry, 0);
        const LuxuryCarData& e = list[(size_t)entry];
        LuxuryCarPartPanel* p = OpenOn(entry);
        const float cash = Slot(0)->CarData()->customerSellPrice;
        // At opening: a store-only car offers only premium currency, a cash car only cash.
        EXPECT_EQ(Shown(p->buyCarWithMoneyBttn), !iap);
        EXPECT_EQ(Shown(p->buyCarWithHCBttn), iap);
        EXPECT_EQ(p->carStickerPrice, iap ? e.iapCarHcPrice : 0);
        EXPECT_FLOAT_EQ(p->carMoneyPrice, cash);
        EXPECT_EQ(p->carMoneyPriceTxt->text, HVHelper::GetFormatWithDollar(cash));
        // Sticker buttons: one per sticker of the entry.
        for (size_t i = 0; i < p->stickerButtonList.size(); ++i)
            EXPECT_EQ(p->stickerButtonList[i]->gameObject()->activeSelf(), i < e.stickerDataList.size());
        // The last sticker and not the first, so that a price always taken from index 0 would show
        // up wherever an entry has several stickers at different prices.
        const int last = (int)e.stickerDataList.size() - 1;
        p->SelectSticker(last);
        // With a sticker chosen the coin button replaces the cash button even for a cash car. That
        // button shows the coins alone; the car's cash price is still charged along with them.
        EXPECT_TRUE(Shown(p->buyCarWithHCBttn));
        EXPECT_FALSE(Shown(p->buyCarWithMoneyBttn));
        // The coin price is the sticker's price plus the entry's store price. A sticker of 100 on
        // a car with a store price of 400 would show 500.
        EXPECT_EQ(p->carStickerPrice, e.stickerDataList[(size_t)last].stickerPrice + e.iapCarHcPrice);
        EXPECT_EQ(p->carStickerPriceTxt->text, std::to_string(p->carStickerPrice));
        // Choosing a colour drops the sticker, so buttons and prices return to what they were at
        // opening.
        p->SelectColor(2);
        EXPECT_EQ(Shown(p->buyCarWithMoneyBttn), !iap);
        EXPECT_EQ(Shown(p->buyCarWithHCBttn), iap);
        EXPECT_EQ(p->carStickerPrice, iap ? e.iapCarHcPrice : 0);
        EXPECT_FLOAT_EQ(p->carMoneyPrice, cash);
        EXPECT_EQ(Slot(0)->selectedColorHexCode, HVHelper::GetHexByColor(p->paintColors[2]));
        // Tabs: the active one orange with white text.
        p->OpenSelectPanel(false);
        // False selects the colour tab; exactly one of the two tab panels is active at a time.
        EXPECT_TRUE(p->colorTab.panel->activeSelf());
        EXPECT_FALSE(p->stickerTab.panel->activeSelf());
        EXPECT_EQ(HVHelper::GetHexByColor(p->colorTab.buttonImage->color), "FFA200");
        EXPECT_EQ(p->stickerTab.buttonText->color, engine::Color::black());
        p->Back();
        Frames(2);
        EXPECT_FALSE(p->IsShown());
    }
}

TEST_F(LuxuryShowroom, BackAfterAStickerPreviewLeavesTheOpeningColour) {
    LoadOpenDay();
    LuxuryCarPartPanel* p = OpenOn(EntryWhere(false));
    LuxuryCarPartController* slot = Slot(0);
    // Read before the preview, because it is what Back has to restore on every renderer and in the
    // slot's selection.
    const std::string opening = slot->defaultColorHexCode;
    ASSERT_FALSE(slot->carRenderers.empty());
    EXPECT_TRUE(Manager()->freeLookCamera->activeSelf());
    p->SelectSticker(0);
    // The sticker is applied as a per-renderer override of _BaseMap and not by changing the
    // material, so the preview is checked, and later seen to be gone, through the property block
    // of material 0.
    engine::MaterialPropertyBlock block;
    slot->carRenderers.front()->GetPropertyBlock(block, 0);
    EXPECT_TRUE(block.GetTexture("_BaseMap"));
    p->Back();
    Frames(2);
    for (auto* r : slot->carRenderers) {
        r->GetPropertyBlock(block, 0);
        EXPECT_FALSE(block.GetTexture("_BaseMap"));
        EXPECT_EQ(HVHelper::GetHexByColor(block.GetColor("_Color")), opening);
    }
    EXPECT_EQ(slot->selectedColorHexCode, opening);
    EXPECT_FALSE(Manager()->freeLookCamera->activeSelf());
    // Backing out isn't a purchase, so the slot can be opened again.
    EXPECT_TRUE(slot->IsInteractable());
}

// Goes through the four ways to buy and checks payment, car state, office list and save for each.
// The Day message at the start of each case restocks the slot the previous case sold.
TEST_F(LuxuryShowroom, PurchasesAreBookedOnceWithTheOfficeAndItsSave) {
    LoadOpenDay();
    Office* office = EventManager::OfficeEvents.Office();
    ASSERT_TRUE(office);
    Give(1000000, 5000);
    struct Case {
        const char* what;
        bool iap, sticker;
    } cases[] = {
        {"cash car in a colour", false, false},
        {"cash car with a sticker", false, true},
        {"store-only car with a sticker", true, true},
        {"store-only car in its colour", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a fresh draw.
        Manager()->TimeControl({Day::Wednesday, 3, 7.0f, Info::InfoType::Day});
        Frames(2);
        const int entry = EntryWhere(c.iap);
        const LuxuryCarData& e = Manager()->luxuryCarsSO->luxuryCarDataList[(size_t)entry];
        LuxuryCarPartPanel* p = OpenOn(entry);
        LuxuryCarPartController* slot = Slot(0);
        ICar* car = slot->Car();
        // The car's record is held on to, since its flags, colours and name are checked after the
        // sale.
        auto record = car->GetCarData();
        const float cash0 = CashNow(), price = record->customerSellPrice;
        const int coins0 = Coins();
        if (c.sticker) p->SelectSticker(0);
        else p->SelectColor(3);
        // Read after the choice of sticker or colour, which is what sets it. It is 0 for a cash
        // car in a plain colour.
        const int coinPrice = p->carStickerPrice;
        // With a sticker chosen a cash car is not sold for cash alone.
        p->BuyWithMoney();
        // Demands something just for the sticker cases, where the cash button's method must not
        // have sold the car. Without a sticker a cash car has been sold by now.
        EXPECT_TRUE(slot->IsInteractable() || !c.sticker);
        // A cash car in a colour is already paid for at this point. The rest are bought by coin:
        // store-only cars through their own method, a cash car with a sticker through the one that
        // takes both currencies.
        if (c.iap || c.sticker) (c.iap ? p->BuyIAPCarWithHC() : p->BuyWithHC());
        Frames(2);
        EXPECT_FALSE(slot->IsInteractable());
        EXPECT_FALSE(p->IsShown());
        // Cash: the car's price for a cash car, sticker or not; coins: the sticker and store price.
        EXPECT_FLOAT_EQ(CashNow(), c.iap ? cash0 : cash0 - price);
        EXPECT_EQ(Coins(), coins0 - (c.iap || c.sticker ? coinPrice : 0));
        EXPECT_EQ(coinPrice, (c.sticker ? e.stickerDataList[0].stickerPrice : 0) + e.iapCarHcPrice);
        EXPECT_EQ(car->CarStateMachine()->CurrentStateID(), ICar::CarStateID::Idle);
        EXPECT_NE(std::find(office->allCars.begin(), office->allCars.end(), car), office->allCars.end());
        // The flag marks a car with a sticker, not one that came from this showroom: a car bought
        // here in a plain colour is saved with it false.
        EXPECT_EQ(record->isCarLuxury, c.sticker);
        const std::string white = HVHelper::GetHexByColor(engine::Color::white());
        if (c.sticker) {
            // The saved selection uses the entry's own dataIndex and not its position in the list,
            // together with the sticker's index.
            EXPECT_EQ(record->luxuryCarSelection, (LuxuryCarSelection{e.dataIndex, 0}));
            EXPECT_EQ(record->currentColorHex, white);
            EXPECT_EQ(record->factoryColorHex, white);
        } else {
            EXPECT_EQ(record->currentColorHex, HVHelper::GetHexByColor(p->paintColors[3]));
        }
        // A second purchase on the released slot does nothing.
        const float cash1 = CashNow();
        const int coins1 = Coins();
        EXPECT_FALSE(slot->BuyWithMoney(price));
        EXPECT_FALSE(slot->BuyWithHc(coinPrice, 0, c.sticker));
        EXPECT_FLOAT_EQ(CashNow(), cash1);
        EXPECT_EQ(Coins(), coins1);
        // The office wrote the car and the money in one save.
        auto saved = GameDataHandler::GetGameData();
        // The save holds whole units of cash, so the live float is cut to an int before comparing.
        EXPECT_EQ(saved->gameManagerSave->cash, (int)CashNow());
        EXPECT_EQ(saved->gameManagerSave->hvCoin, Coins());
        const auto& cars = saved->officeData->carsData;
        // Name and flag identify the car in the save; for a sticker car the selection has to match
        // as well, since two cars of the same name can carry different stickers.
        const auto it = std::find_if(cars.begin(), cars.end(), [&](const CarSaveData& s) {
            return s.isCarLuxury == c.sticker && s.name && *s.name == record->GetName() &&
                   (!c.sticker || s.luxuryCarSelection == record->luxuryCarSelection);
        });
        EXPECT_NE(it, cars.end());
        // The bought car takes its delivery point; move it off for the next case.
        car->GetTransform()->SetPosition({0, -50, 0});
        Frames(1);
    }
}

// Buys a sticker car, loads the town again from the record that purchase saved, and checks that
// the car looks the same.
TEST_F(LuxuryShowroom, ASavedStickerCarComesBackWithItsSticker) {
    LoadOpenDay();
    Give(1000000, 5000);
    const int entry = EntryWhere(false);
    LuxuryCarPartPanel* p = OpenOn(entry);
    const int last = (int)Manager()->luxuryCarsSO->luxuryCarDataList[(size_t)entry].stickerDataList.size() - 1;
    p->SelectSticker(last);
    p->BuyWithHC();
    Frames(2);
    ASSERT_FALSE(Slot(0)->IsInteractable());
    // The town again from the record the purchase saved, on a closed day.
    GameDataHandler::GetGameData()->timeSave->currentDayIndex = 2;
    // Day index 2 is not an opening day, so no exhibits are put out and the cars found below come
    // from the save.
    LoadTown();
    Frames(30);
    ASSERT_FALSE(Manager()->isOpenToday);
    const LuxuryCarData& e = Manager()->luxuryCarsSO->luxuryCarDataList[(size_t)entry];
    int found = 0;
    for (BaseCar* car : engine::FindObjectsOfType<BaseCar>()) {
        auto d = car->GetCarData();
        // Passes over cars without a record and those without a sticker, which leaves the bought
        // car as the one expected match.
        if (!d || !d->isCarLuxury) continue;
        ++found;
        EXPECT_EQ(d->luxuryCarSelection, (LuxuryCarSelection{e.dataIndex, last}));
        auto body = car->CarBodyMeshRenderers();
        ASSERT_FALSE(body.empty());
        engine::MaterialPropertyBlock block;
        body.front()->GetPropertyBlock(block, 0);
        EXPECT_EQ(block.GetTexture("_BaseMap"), e.stickerDataList[(size_t)last].stickerTexture);
        // White leaves the sticker's texture untinted, so a car restored with another colour would
        // look different even with the right texture.
        EXPECT_EQ(HVHelper::GetHexByColor(block.GetColor("_Color")), HVHelper::GetHexByColor(engine::Color::white()));
    }
    // Exactly one, so a car that was lost or restored twice both fail.
    EXPECT_EQ(found, 1);
}

// A sticker on a cash car needs enough of both currencies. Each is tried with the other missing or
// short, and neither may be taken on its own.
TEST_F(LuxuryShowroom, TooLittleMoneyBuysNothing) {
    LoadOpenDay();
    // Sets the balance outright where Give() would add to it, so the player has exactly 1000, too
    // little for the car.
    CashManager::SetCash(1000, false);
    LuxuryCarPartPanel* p = OpenOn(EntryWhere(false));
    p->BuyWithMoney();
    p->SelectSticker(0);
    p->BuyWithHC();  // no coins
    Frames(2);
    EXPECT_TRUE(p->IsShown());
    EXPECT_TRUE(Slot(0)->IsInteractable());
    EXPECT_FLOAT_EQ(CashNow(), 1000);
    // Coins for the sticker but not the cash for the car: still nothing.
    Give(0, 5000);
    const int coins = Coins();
    p->BuyWithHC();
    Frames(2);
    // Unchanged coins show that the cash is checked before any coins are taken; otherwise the
    // player would lose them and get no car.
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(Slot(0)->IsInteractable());
}

}  // namespace
