// The aim ray and its gates, the inventory's counts, switches and save, and
// the free-look drag.
#include "base/hub/HubNotices.h"
#include "base/hub/UIEvents.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "player/PlayerWorld.h"
#include "ui/cameras/NonDrivingCameras.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/interaction/SmallInteractables.h"
#include "ui/inventory/PlayerInventory.h"

using namespace playertest;

namespace {

class Target : public engine::MonoBehaviour, public IInteractable {
public:
    bool on = true;
    int used = 0;
    InteractID id = InteractID::Open;
    InteractID Interact_ID() const override { return id; }
    bool IsInteractable() const override { return on; }
    void SetIsInteractable(bool v) override { on = v; }
    void OnInteract() override {
        ++used;
        // Flips between Open and Close like a door, so the next aim has to show a different
        // prompt.
        id = id == InteractID::Open ? InteractID::Close : InteractID::Open;
    }
};

// A player with the aim ray, crosshair, prompt and input mode wired up, plus a way to place
// targets in the line of sight.
struct AimWorld {
    Player p;
    PlayerInteract* ray = nullptr;
    PlayerInventory* inv = nullptr;
    engine::GameObject* cross = nullptr;
    engine::GameObject* prompt = nullptr;
    InputManager* input = nullptr;

    AimWorld() {
        input = engine::CreateGameObject("Input")->AddComponent<InputManager>();
        p = MakePlayer({0, 50, 0});
        // There is no ground in this world; a kinematic body keeps the camera at y = 51.65, level
        // with the targets.
        p.rb->SetIsKinematic(true);
        inv = p.go->AddComponent<PlayerInventory>();
        ray = p.go->AddComponent<PlayerInteract>();
        cross = engine::CreateGameObject("Cross");
        prompt = engine::CreateGameObject("Prompt");
        ray->crossHair = cross;
        ray->keyPanel = prompt;
        ray->cam = p.cam;
        // Runs a few frames after the wiring, so the components have started before a test places
        // its target.
        Step(0.05f);
    }
    // A target in front of the camera at `distance` m.
    Target* Put(float distance, int layer = GameLayers::Interact, bool onParent = false) {
        // The distance is to the box's centre; the near face is 0.1 m closer, so 2.0 is hit at 1.9
        // and 3.5 at 3.4.
        auto* go = Box("Target", {0, 51.65f, distance}, {1, 1, 0.2f}, layer);
        if (!onParent) return go->AddComponent<Target>();
        auto* parent = engine::CreateGameObject("Parent");
        // Keeps the world position, so only the place of the component changes: the collider is on
        // the child and the interactable on its parent.
        go->transform()->SetParent(parent->transform(), true);
        return parent->AddComponent<Target>();
    }
    void Frame() { engine::Runtime::Current().Step(0.02f); }
};

}  // namespace

TEST(InteractID, PromptKeysAreTheLowerCaseNames) {
    EXPECT_EQ(IInteractable::PromptKey(IInteractable::InteractID::Collect_Trash), "interact_collect_trash");
    EXPECT_EQ(IInteractable::PromptKey(IInteractable::InteractID::LuxuryiAPCarPart), "interact_luxuryiapcarpart");
    EXPECT_EQ(IInteractable::PromptKey(IInteractable::InteractID::Open_Office), "interact_open_office");
    // Walks through every id, so a new one without a text for its prompt fails here.
    for (int i = 0; i < IInteractable::kInteractIDCount; ++i)
        EXPECT_TRUE(engine::Localization::HasKey(IInteractable::PromptKey((IInteractable::InteractID)i))) << i;
}

// The first row opens every gate and the following ones close them one at a time. Item 1 blocks
// the ray even when not held, whereas item 5 blocks it only while holdItem is set, as the last two
// rows show.
TEST_F(PlayerTest, AimRayGatesOnModeTabletHeldItemRangeMaskAndOwnComponent) {
    struct Case {
        const char* name;
        float distance;
        int layer;
        bool onParent, offered;
        InputManager::InputType mode;
        int item;
        bool hold;
        bool prompt;
    };
    const auto P = InputManager::InputType::Player;
    const Case cases[] = {
        {"aimed", 2.0f, GameLayers::Interact, false, true, P, 0, false, true},
        {"too far", 3.5f, GameLayers::Interact, false, true, P, 0, false, false},
        {"other layer", 2.0f, 0, false, true, P, 0, false, false},
        {"on parent", 2.0f, GameLayers::Interact, true, true, P, 0, false, false},
        {"not offered", 2.0f, GameLayers::Interact, false, false, P, 0, false, false},
        {"panel mode", 2.0f, GameLayers::Interact, false, true, InputManager::InputType::GameUI, 0, false, false},
        {"car mode", 2.0f, GameLayers::Interact, false, true, InputManager::InputType::Car, 0, false, false},
        {"tablet", 2.0f, GameLayers::Interact, false, true, P, 1, false, false},
        {"held item", 2.0f, GameLayers::Interact, false, true, P, 5, true, false},
        {"hammer not held", 2.0f, GameLayers::Interact, false, true, P, 5, false, true},
    };
    for (const Case& c : cases) {
        ResetAll();
        AimWorld w;
        Target* t = w.Put(c.distance, c.layer, c.onParent);
        t->on = c.offered;
        w.input->EnableInput(c.mode);
        w.inv->currentItemID = c.item;
        w.inv->holdItem = c.hold;
        w.Frame();
        // The target, the prompt and the crosshair size must agree; a mismatch would offer the
        // player something a click does not do.
        EXPECT_EQ(w.ray->triggerInteract != nullptr, c.prompt) << c.name;
        EXPECT_EQ(w.prompt->activeSelf(), c.prompt) << c.name;
        EXPECT_FLOAT_EQ(w.cross->transform()->localScale().x, c.prompt ? 1.5f : 1.0f) << c.name;
        // Clicked in the blocked cases too, where it must do nothing and must not fail on the
        // missing target.
        w.ray->ClickInteract();
        EXPECT_EQ(t->used, c.prompt ? 1 : 0) << c.name;
    }
}

TEST_F(PlayerTest, InteractionClosesThePromptAndTheNextAimReopensItWithTheNewKind) {
    AimWorld w;
    auto* text = engine::UI::CreateObject("Text", nullptr)->AddComponent<engine::Text>();
    w.ray->keyText = text;
    Target* t = w.Put(2.0f);
    w.Frame();
    EXPECT_EQ(text->text, engine::Localization::Get("interact_open"));
    w.ray->ClickInteract();
    EXPECT_EQ(t->used, 1);
    // A click drops the target at once, so a second use needs another frame of aiming.
    EXPECT_EQ(w.ray->triggerInteract, nullptr);
    EXPECT_FALSE(w.prompt->activeSelf());
    // The target now reports Close, and the ray has to ask again instead of reusing the old text.
    w.Frame();
    EXPECT_EQ(text->text, engine::Localization::Get("interact_close"));
    // Aim moves straight onto another: the prompt stays, the target changes.
    engine::Destroy(t->gameObject());
    Target* other = w.Put(1.5f);
    // Two frames give the destroyed target time to go and the ray time to settle on the new one.
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.ray->TriggerObject(), other->gameObject());
    EXPECT_FLOAT_EQ(w.cross->transform()->localScale().x, 1.5f);
    w.ray->ClickInteract();
    EXPECT_EQ(other->used, 1);
    w.ray->ClickInteract();  // no target now
    EXPECT_EQ(other->used, 1);
}

// The seller keeps its own kind, Enter, and reports itself not interactable, although the area
// behind it is on and says Open. Its OnInteract still passes the action to the area.
TEST_F(PlayerTest, CarSellerPromptsItsOwnKindButActsAsTheBuyArea) {
    auto* area = engine::CreateGameObject("BuyArea")->AddComponent<Target>();
    auto* seller = engine::CreateGameObject("Seller")->AddComponent<CarSellerInteract>();
    seller->buyArea = area;
    EXPECT_FALSE(seller->IsInteractable());
    EXPECT_EQ(seller->Interact_ID(), IInteractable::InteractID::Enter);
    seller->OnInteract();
    EXPECT_EQ(area->used, 1);
}

TEST_F(PlayerTest, OpenerByDistanceShowsItemsWithinReachOncePerSecond) {
    auto* player = engine::CreateGameObject("P");
    auto* near = engine::CreateGameObject("Near");
    near->transform()->SetPosition({10, 0, 0});
    auto* far = engine::CreateGameObject("Far");
    far->transform()->SetPosition({10.5f, 0, 0});
    auto* opener = engine::CreateGameObject("Opener")->AddComponent<OpenerByDistance>();
    opener->player = player->transform();
    opener->items = {{near->transform(), 10.0f}, {far->transform(), 10.0f}};
    // Five frames of 0.1 s stay below the one-second interval, so the far item must be untouched;
    // the next eight bring the total to 1.3 s and pass one check.
    Step(0.5f, 0.1f);
    EXPECT_TRUE(far->activeSelf());  // not checked yet
    Step(0.8f, 0.1f);
    // The limit is inclusive: 10 m with a reach of 10 is shown, 10.5 m is hidden.
    EXPECT_TRUE(near->activeSelf());  // exactly at the distance
    EXPECT_FALSE(far->activeSelf());
}

// ---- inventory -------------------------------------------------------------

namespace {
// Keeps the object together with its Target, so a test can see whether the bag is still offered.
struct Bag {
    engine::GameObject* go;
    Target* t;
};
Bag MakeBag(const Vector3& at) {
    auto* go = Box("Bag", at, {0.4f, 0.5f, 0.4f}, GameLayers::Interact);
    // A carried bag must stop being simulated and a dropped one must start again, which needs a
    // body to switch.
    go->AddComponent<engine::Rigidbody>();
    auto* t = go->AddComponent<Target>();
    return {go, t};
}

// An inventory with one dummy object per item and an anchor for the trash bag, but no buttons; the
// beer test adds those itself.
PlayerInventory* MakeInventory() {
    auto* go = engine::CreateGameObject("Inventory");
    auto* inv = go->AddComponent<PlayerInventory>();
    for (int i = 0; i < PlayerInventory::kItemCount; ++i) {
        auto* hand = engine::CreateGameObject("Hand" + std::to_string(i), go->transform());
        // Hidden at first, so an active hand object later can only come from a switch.
        hand->SetActive(false);
        // The list is indexed by item id, so entry 5 is the object shown for item 5.
        inv->inventoryList[(size_t)i] = hand;
    }
    auto* anchor = engine::CreateGameObject("Anchor", go->transform());
    inv->trashParent = anchor;
    // Lets the component start with its lists filled before a test uses it.
    Step(0.05f);
    return inv;
}
}  // namespace

// The return value tells the cases apart: 2 for too little cash, 1 for a purchase, 0 when a ticket
// is already owned. Only 1 takes money, here 1000 - 400 = 600.
TEST_F(PlayerTest, AuctionTicketReturnCodes) {
    CashManager::InitCash(1000.0f);
    auto* inv = MakeInventory();
    // Taken as a baseline, because the stored figure need not start at zero; the test compares the
    // difference.
    const float spendBefore = engine::PlayerPrefs::GetFloat("DailySpend");
    EXPECT_EQ(inv->AddAuctionTicket(5000.0f), 2);
    EXPECT_FALSE(inv->IsHaveAnAuctionTicket());
    EXPECT_EQ(inv->AddAuctionTicket(400.0f), 1);
    EXPECT_TRUE(inv->IsHaveAnAuctionTicket());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 600.0f);
    EXPECT_EQ(inv->AddAuctionTicket(100.0f), 0);  // a second takes no money
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 600.0f);
    // The one ticket bought is the day's spend.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend") - spendBefore, 400.0f);
    inv->RemoveAuctionTicket();
    EXPECT_FALSE(inv->IsHaveAnAuctionTicket());
}

TEST_F(PlayerTest, MetalIsCollectedSoldAtCountTimesPriceAndLocksItsSlot) {
    CashManager::InitCash(0.0f);
    auto* inv = MakeInventory();
    std::vector<std::pair<std::string, float>> toasts;
    EventManager::NewNotification.Add(nullptr, [&](std::string t, float s) { toasts.emplace_back(t, s); });
    // With nothing to sell there is a message but no payment.
    inv->SellAllMetal(30.0f);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, engine::Localization::Get("junkyard_noHaveMetal"));
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 0.0f);
    for (int i = 0; i < 5; ++i) inv->AddMetal();
    EXPECT_EQ(inv->metalCount, 5);
    // Slot 6 is the metal's; it opens with the first piece and locks again when the count drops to
    // zero.
    EXPECT_FALSE(inv->menu.isLock[6]);
    EXPECT_FLOAT_EQ(toasts.back().second, 2.0f);
    inv->SellAllMetal(30.0f);
    // Five pieces at 30 each make 150, and the whole stock goes in one sale.
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 150.0f);
    EXPECT_EQ(inv->metalCount, 0);
    EXPECT_TRUE(inv->menu.isLock[6]);
    // The message has to contain the number sold, so it must be put together before the count is
    // cleared.
    EXPECT_NE(toasts.back().first.find('5'), std::string::npos);
    EXPECT_FLOAT_EQ(toasts.back().second, 3.0f);
}

TEST_F(PlayerTest, BeerCountButtonsAndTheDrinkingSwitch) {
    auto* inv = MakeInventory();
    auto* button = engine::UI::CreateObject("BeerButton", nullptr)->AddComponent<engine::Button>();
    auto* lock = engine::CreateGameObject("Lock");
    // Buttons are indexed from 0 and items from 1: beer is item 4 in the menu's locks but entry 3
    // in both button arrays.
    inv->inventoryItemButtons[3] = button;
    inv->inventoryItemButtonsChilds[3] = lock;
    inv->AddBeer(2);
    EXPECT_TRUE(button->interactable);  // refreshed after the count changed
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_FALSE(inv->menu.isLock[4]);
    inv->SwitchItem(4);
    // A switch takes time; half a second is enough for the old item to go away and the new one to
    // appear.
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 4);
    // One of two beers is left, so the hands become empty but the slot stays open.
    inv->AddBeer(-1);  // beers left: empty hands
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 0);
    inv->SwitchItem(4);
    Step(0.5f);
    // The count reaches zero, so the slot, its button and the lock picture must change together
    // with the hands.
    inv->AddBeer(-1);  // the last one: put away and lock
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 0);
    EXPECT_TRUE(inv->menu.isLock[4]);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(lock->activeSelf());
}

TEST_F(PlayerTest, RadialChoiceSwitchTimingsAndMetalEmptiesTheHands) {
    auto* inv = MakeInventory();
    inv->hammerCount = 1;
    inv->menu.selectIndex.Invoke(5);
    EXPECT_TRUE(inv->switchingItem);
    // From empty hands the item changes within 0.1 s, but the switch is still marked as running;
    // the flag clears by 0.3 s.
    Step(0.1f);
    EXPECT_EQ(inv->currentItemID, 5);  // no put-away move from empty hands
    EXPECT_TRUE(inv->switchingItem);
    Step(0.2f);
    EXPECT_FALSE(inv->switchingItem);
    EXPECT_TRUE(inv->inventoryList[5]->activeSelf());
    // Choosing the slot already in hand works as a toggle and returns to item 0.
    inv->menu.selectIndex.Invoke(5);  // the same slot puts it away
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 0);
    EXPECT_FALSE(inv->inventoryList[5]->activeSelf());
    // Metal can be selected but not held, so the current item ends as 0 and not 6.
    inv->menu.selectIndex.Invoke(6);
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 0);
    // Locks follow the counts when the inventory input fires.
    inv->beerCount = 0;
    // Writing the counts directly leaves the locks stale until the inventory input below
    // recomputes them.
    inv->metalCount = 2;
    inv->Input_OpenInventory();
    // Entry 0 is only a filler, since the loop starts at 1. Only slot 5, with one hammer, and slot
    // 6, with two metal, are open.
    const bool expected[] = {false, true, true, true, true, false, false};
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(inv->menu.isLock[(size_t)i], expected[i]) << i;
}

TEST_F(PlayerTest, TakeItemHoldsAndDropItemReleases) {
    auto* inv = MakeInventory();
    inv->TakeItem(2);
    EXPECT_TRUE(inv->holdItem);
    // No step has run: TakeItem sets the item at once, unlike SwitchItem.
    EXPECT_EQ(inv->currentItemID, 2);
    inv->Input_DropItem();
    // The hold ends immediately, while the item itself needs the put-away time and is checked
    // after half a second.
    EXPECT_FALSE(inv->holdItem);
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 0);
    // Taking item 0 means empty hands, so it must not set the hold, which would close the aim ray
    // for nothing.
    inv->TakeItem(0);
    EXPECT_FALSE(inv->holdItem);
}

TEST_F(PlayerTest, ASecondBagDropsTheFirst) {
    auto* inv = MakeInventory();
    Bag a = MakeBag({0, 1, 2}), b = MakeBag({1, 1, 2});
    Step(0.05f);
    inv->CollectTrash(a.go);
    EXPECT_EQ(inv->currentTrash.get(), a.go);
    // A carried bag cannot be picked up again, and its body is kinematic so that it follows the
    // hand and not gravity.
    EXPECT_FALSE(a.t->on);
    EXPECT_TRUE(a.go->GetComponent<engine::Rigidbody>()->isKinematic());
    inv->CollectTrash(b.go);
    EXPECT_EQ(inv->currentTrash.get(), b.go);
    // Taking the second bag has to undo all of this for the first: offered again, simulated again
    // and without a parent.
    EXPECT_TRUE(a.t->on);
    EXPECT_FALSE(a.go->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(a.go->transform()->parent(), nullptr);
    EXPECT_EQ(b.go->transform()->parent(), inv->trashParent->transform());
    EXPECT_TRUE(inv->trashParent->activeSelf());
    // Putting the bag in the box forgets it and hides the anchor, so the hands no longer show one.
    inv->TrashToBox(engine::CreateGameObject("Box"));
    EXPECT_EQ(inv->currentTrash.get(), nullptr);
    EXPECT_FALSE(inv->trashParent->activeSelf());
}

TEST_F(PlayerTest, SaveAndLoadKeepEveryCountIncludingTheTicket) {
    CashManager::InitCash(1000.0f);
    auto* inv = MakeInventory();
    inv->tabletCount = 1;
    inv->hammerCount = 1;
    inv->beerCount = 3;
    inv->metalCount = 4;
    inv->lockPickCount = 2;
    // The ticket has no public count here, so it is bought; the assert stops the test if the
    // purchase fails, as the save would then prove nothing.
    ASSERT_EQ(inv->AddAuctionTicket(100.0f), 1);
    GameData saved;
    inv->Save(saved);
    // A copy as plain JSON, which stays valid after the reset and shows that the data survives the
    // text form and not just a shared pointer.
    const nlohmann::ordered_json j = *saved.inventorySave;
    EXPECT_EQ(j.at("auctionTicket"), 1);
    EXPECT_EQ(j.at("beerCount"), 3);

    // Everything from the first inventory is gone after this, so inv must not be used below.
    ResetAll();
    auto* fresh = MakeInventory();
    GameData loaded;
    loaded.inventorySave = std::make_shared<PlayerInventory::InventorySaveData>();
    *loaded.inventorySave = j.get<PlayerInventory::InventorySaveData>();
    fresh->Load(loaded);
    EXPECT_EQ(fresh->tabletCount, 1);
    EXPECT_EQ(fresh->hammerCount, 1);
    EXPECT_EQ(fresh->beerCount, 3);
    EXPECT_EQ(fresh->metalCount, 4);
    EXPECT_EQ(fresh->lockPickCount, 2);
    EXPECT_TRUE(fresh->IsHaveAnAuctionTicket());

    // An older save without the key loads without a ticket.
    GameData old;
    old.inventorySave = std::make_shared<PlayerInventory::InventorySaveData>();
    nlohmann::ordered_json oldJson = {{"tabletCount", 1}, {"hammerCount", 0}, {"beerCount", 0},
                                      {"metalCount", 0},  {"lockPickCount", 0}};
    *old.inventorySave = oldJson.get<PlayerInventory::InventorySaveData>();
    // Loaded into an inventory that owns a ticket: the missing key has to clear it, not leave the
    // old value standing.
    fresh->Load(old);
    EXPECT_FALSE(fresh->IsHaveAnAuctionTicket());
    EXPECT_EQ(fresh->tabletCount, 1);
}

TEST_F(PlayerTest, LockpickNeedsAPickAndNoSwitchRunning) {
    auto* inv = MakeInventory();
    std::vector<std::string> toasts;
    EventManager::NewNotification.Add(nullptr, [&](std::string t, float) { toasts.push_back(t); });
    // There is no pick, so the call ends with the message, and the lock may be null.
    inv->OpenLockPick(nullptr);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], engine::Localization::Get("lockpick_not_available"));
    // The key itself as the result would mean that no text exists, and the check above would pass
    // all the same.
    EXPECT_NE(toasts[0], "lockpick_not_available");  // has an English text
    inv->AddLockPick(1);
    // The message has not started a switch, so a single pick is now enough to bring item 7 into
    // the hands.
    inv->OpenLockPick(nullptr);
    Step(0.5f);
    EXPECT_EQ(inv->currentItemID, 7);
}

// ---- free-look camera ------------------------------------------------------

TEST_F(PlayerTest, FreeLookDragTurnsThenSwingsHomeAndClampsTheVerticalAxis) {
    auto* go = engine::CreateGameObject("FreeLook");
    go->AddComponent<FreeLookRig>();
    auto* cam = go->AddComponent<FreeLookCamera>();
    Step(0.02f);
    // The first flag marks the press and the second the release. This call only sets the starting
    // point for the drag.
    cam->Drag(true, false, {100, 100, 0});
    cam->Drag(false, false, {300, 100, 0});
    // Dragging 200 pixels to the right moves the target angle by 1.0, and TotalVelocity reports
    // the same 200 pixels.
    EXPECT_FLOAT_EQ(cam->_targetMouseX, 1.0f);
    EXPECT_FLOAT_EQ(cam->TotalVelocity(), 200.0f);
    // The drag sets a target only; Smooth brings the visible angle towards it, here over 0.4 s.
    for (int i = 0; i < 20; ++i) cam->Smooth(0.02f);
    EXPECT_NEAR(cam->_currentMouseX, 1.0f, 0.01f);
    cam->Drag(false, false, {300, 2000, 0});  // dragging up lowers the axis, not below 0
    EXPECT_FLOAT_EQ(cam->_targetMouseY, 0.0f);
    // The jump of 7000 pixels the other way goes far beyond the range, so the upper limit of 1 is
    // tested as well.
    cam->Drag(false, false, {300, -5000, 0});
    EXPECT_FLOAT_EQ(cam->_targetMouseY, 1.0f);
    cam->Drag(false, true, {300, -5000, 0});
    EXPECT_FLOAT_EQ(cam->TotalVelocity(), 0.0f);
    // Two seconds after the release the horizontal angle has swung back to 0, while the vertical
    // one keeps its last value.
    for (int i = 0; i < 100; ++i) cam->Smooth(0.02f);
    EXPECT_NEAR(cam->_currentMouseX, 0.0f, 0.01f);  // home angle
    EXPECT_NEAR(cam->_currentMouseY, 1.0f, 0.01f);  // stays
    EXPECT_NEAR(go->GetComponent<FreeLookRig>()->verticalValue, 1.0f, 0.01f);
}

TEST_F(PlayerTest, BlendWatchRaisesOneStartAndOneFinishPerBlend) {
    auto* go = engine::CreateGameObject("Brain");
    auto* brain = go->AddComponent<CameraBrain>();
    go->AddComponent<CheckForCameraBlending>();
    int started = 0, finished = 0;
    // The events are static and the handlers hold references to the local counters. They are
    // registered under this, so that they can be removed by the same key.
    CheckForCameraBlending::onCameraBlendStarted.Add(this, [&] { ++started; });
    CheckForCameraBlending::onCameraBlendFinished.Add(this, [&] { ++finished; });
    Step(0.1f);
    brain->isBlending = true;
    // Five frames pass with the blend still running, yet the start may be reported only once: the
    // change counts, not the state.
    Step(0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 0);
    brain->isBlending = false;
    Step(0.1f);
    EXPECT_EQ(finished, 1);
    // Must come before the function returns, as a later blend would otherwise write to counters
    // that no longer exist.
    CheckForCameraBlending::onCameraBlendStarted.Remove(this);
    CheckForCameraBlending::onCameraBlendFinished.Remove(this);
}

TEST_F(PlayerTest, OverlayCameraFollowsTheTabletState) {
    auto* overlay = engine::CreateGameObject("Overlay");
    overlay->SetActive(false);
    // Sits on an object of its own, so it still hears the event while the overlay is inactive.
    auto* toggler = engine::CreateGameObject("Toggler")->AddComponent<TabletOverlayToggler>();
    toggler->uiOverlayCamera = overlay;
    // No frame has run since the component was added, so it must be listening from the moment it
    // is created.
    EventManager::UIEvents.OnTabletStateChanged.Invoke(true);
    EXPECT_TRUE(overlay->activeSelf());
    EventManager::UIEvents.OnTabletStateChanged.Invoke(false);
    EXPECT_FALSE(overlay->activeSelf());
}
