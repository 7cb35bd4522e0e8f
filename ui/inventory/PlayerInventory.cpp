/*
 * Keeps the player's item counts, shows one hand object at a time and handles carried trash,
 * metal, beer and the auction ticket. Requests arrive through the circle menu and the player
 * events. Changes of item run as coroutines that drop the trash, hide the newspaper, slide the old
 * item away and then show the new one. switchingItem is set for that whole time, while holdItem
 * tells others, such as the aim test, that the hands are busy.
 */
#include "ui/inventory/PlayerInventory.h"

#include "base/helpers/HVHelper.h"
#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "core/money/CashCalls.h"
#include "core/money/DailyBooks.h"
#include "model/save/GameData.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "ui/interaction/IInteractable.h"
#include "ui/inventory/HandItem.h"
#include "ui/inventory/Trash.h"
#include "engine/tween/Tween.h"

namespace {
void Toast(const std::string& text, float seconds) {
    // With no listener set the message is dropped.
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(text, seconds);
}
void SetBagInteractable(engine::GameObject* bag, bool value) {
    if (auto* i = bag->GetComponent<IInteractable>()) i->SetIsInteractable(value);
}
}  // namespace

void PlayerInventory::OnEnable() {
    // Publishes this inventory through a getter; the subscriptions below are keyed by this, so
    // OnDisable can remove them.
    EventManager::PlayerEvents.Inventory = [this] { return this; };
    menu.selectIndex.Add(this, [this](int id) { ListenCircleMenu(id); });
    EventManager::PlayerEvents.OpenLockPick.Add(this, [this](ICar* car) { OpenLockPick(car); });
    EventManager::PlayerEvents.CollectTrash.Add(this, [this](TrashObj* piece) { CollectTrash(piece); });
    EventManager::PlayerEvents.TrashToBox.Add(this, [this](TrashBox* box) { TrashToBox(box); });
}

void PlayerInventory::OnDisable() {
    // The getter stays: the sale site and others read the inventory while the player is hidden.
    menu.selectIndex.Remove(this);
    EventManager::PlayerEvents.OpenLockPick.Remove(this);
    EventManager::PlayerEvents.CollectTrash.Remove(this);
    EventManager::PlayerEvents.TrashToBox.Remove(this);
}

void PlayerInventory::Start() {
    holdItem = false;
    if (auto* t = TabletHand()) t->Setup();
    TakeItem(0);
}

void PlayerInventory::Save(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("saving inventory");
    data->tabletCount = tabletCount;
    data->hammerCount = hammerCount;
    data->beerCount = beerCount;
    data->metalCount = metalCount;
    data->lockPickCount = lockPickCount;
    // A bought ticket is paid for: keep it across a restart.
    data->auctionTicket = auctionTicket;
    // The save shares this object, but the live counts are separate fields, so later changes reach
    // it only at the next Save.
    gameData.inventorySave = data;
    engine::Debug::Log("saving inventory is done");
    isWorkingData = false;
}

void PlayerInventory::Load(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("loading inventory");
    // A save without an inventory gets a fresh record, which is also stored back into the save.
    if (!gameData.inventorySave) gameData.inventorySave = std::make_shared<InventorySaveData>();
    data = gameData.inventorySave;
    tabletCount = data->tabletCount;
    hammerCount = data->hammerCount;
    beerCount = data->beerCount;
    metalCount = data->metalCount;
    lockPickCount = data->lockPickCount;
    // Any positive saved value becomes one ticket and anything else none: 3 loads as 1, -1 as 0.
    auctionTicket = data->auctionTicket > 0 ? 1 : 0;
    SwitchItem(0);
    engine::Debug::Log("loading inventory is done");
    isWorkingData = false;
}

void PlayerInventory::AddTablet() {
    // Set, not added to: a second tablet still leaves the count at 1.
    tabletCount = 1;
    CheckItemsAvaliable();
}

void PlayerInventory::AddHammer() {
    hammerCount = 1;
    CheckItemsAvaliable();
}

void PlayerInventory::AddBeer(int v) {
    beerCount += v;
    menu.isLock[4] = beerCount <= 0;
    // The buttons follow the new count.
    CheckItemsAvaliable();
    // A negative v uses beer up. From 2, AddBeer(-1) leaves 1 and calls SwitchItem(0); from 1 it
    // leaves 0, locks slot 4 and calls CloseItem.
    if (v < 0) {
        if (beerCount > 0)
            SwitchItem(0);
        else
            CloseItem();
    }
}

void PlayerInventory::AddMetal() {
    Toast(HVHelper::GetLocalize("junkyard_took_metal_part"), 2.0f);
    menu.isLock[6] = false;
    ++metalCount;
}

void PlayerInventory::SellAllMetal(float price) {
    if (metalCount <= 0) {
        Toast(HVHelper::GetLocalize("junkyard_noHaveMetal"), 3.0f);
        return;
    }
    // Three pieces at 50 pay 150. The count is cleared only at the end because both the total and
    // the message need it.
    const float total = (float)metalCount * price;
    std::string text = HVHelper::GetLocalize("junkyard_sellMetal");
    auto replace = [&text](const std::string& tag, const std::string& with) {
        // Replaces the first occurrence only; a translation without the tag stays as it is.
        if (auto at = text.find(tag); at != std::string::npos) text.replace(at, tag.size(), with);
    };
    replace("{0}", std::to_string(metalCount));
    replace("{1}", HVHelper::GetFormatWithDollar(total));
    Toast(text, 3.0f);
    CashManager::AddCash(total, true);
    metalCount = 0;
    menu.isLock[6] = true;
}

// Returns 0 when a ticket is already held, 1 when one was bought and 2 when the cash does not
// suffice. Only the result 1 changes cash, books or ticket.
int PlayerInventory::AddAuctionTicket(float price) {
    if (auctionTicket > 0) return 0;
    if (!CashManager::CheckCash(price)) return 2;
    CashManager::AddCash(-price, true);
    daily_books::AddSpend(price);
    auctionTicket = 1;
    return 1;
}

void PlayerInventory::AddPaper(const std::string& carName) {
    // Must come before the paper is shown, because closing an item also hides the paper.
    CloseItem();
    if (currentPaper) currentPaper->SetActive(true);
    if (paperText) {
        std::string text = HVHelper::GetLocalize("newspaper_car_stolen");
        const std::string name = HVHelper::Bold(HVHelper::Color(carName, "orange"));
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
        paperText->text = text;
    }
}

void PlayerInventory::Show(int id) {
    currentItemID = id;
    // An id outside the list leaves currentItem empty, so nothing is shown though currentItemID
    // still takes the id. The previous object is not hidden here; callers do that first.
    currentItem = (id >= 0 && id < kItemCount) ? inventoryList[(size_t)id] : engine::Ref<engine::GameObject>();
    if (currentItem) currentItem->SetActive(true);
}

// Swaps at once, without the slide or the waits of SwitchItemRoutine. Index 0 is empty hands, so
// holdItem ends false for it.
void PlayerInventory::TakeItem(int index) {
    holdItem = true;
    if (currentItem) currentItem->SetActive(false);
    Show(index);
    if (index == 0) holdItem = false;
    CheckItemsAvaliable();
}

engine::Coroutine PlayerInventory::PutAway() {
    if (currentItem) {
        if (auto* hand = currentItem->GetComponent<HandItem>()) {
            // Out only moves the object, so the wait lets the slide finish before the object is
            // hidden. Items without a HandItem vanish at once.
            hand->Out(kSwitchTime);
            co_await engine::WaitForSeconds(kSwitchTime);
        }
        // Tested again because the object may have been destroyed or replaced during the wait.
        if (currentItem) currentItem->SetActive(false);
        currentItem = nullptr;
    }
}

engine::Coroutine PlayerInventory::SwitchItemRoutine(int id) {
    switchingItem = true;
    if (id == 6) id = 0;  // metal is carried, not held
    // The trash and the paper go before the first wait, so callers can rely on both being gone
    // once the routine has started.
    DropTrash();
    if (currentPaper) currentPaper->SetActive(false);
    co_await PutAway();
    Show(id);
    co_await engine::WaitForSeconds(kSwitchTime);
    switchingItem = false;
}

engine::Coroutine PlayerInventory::CloseItemRoutine() {
    switchingItem = true;
    DropTrash();
    if (currentPaper) currentPaper->SetActive(false);
    co_await PutAway();
    Show(0);
    // Cleared only after the old item is out of view, so a held item keeps blocking the aim test
    // during its slide.
    holdItem = false;
    co_await engine::WaitForSeconds(kSwitchTime);
    switchingItem = false;
}

// Brings up empty hands in one call, with no slide and no wait. switchingItem is cleared because
// OpenLockPick refuses while it is set.
void PlayerInventory::DirectClose() {
    DropTrash();
    if (currentPaper) currentPaper->SetActive(false);
    if (currentItem) currentItem->SetActive(false);
    Show(0);
    switchingItem = false;
}

void PlayerInventory::DirectCloseItem() {
    if (currentItem) currentItem->SetActive(false);
    holdItem = false;
}

void PlayerInventory::ListenCircleMenu(int id) {
    // Choosing the item already in hand puts it away.
    if (id == currentItemID)
        CloseItem();
    else
        SwitchItem(id);
}

void PlayerInventory::CheckItemsAvaliable() {
    // This is the order of the buttons, not of the item ids: here 2 is the hammer and 5 the
    // sponge, while in the menu locks 2 is the sponge and 5 the hammer. Index 0 is a filler that
    // the loop skips.
    const std::array<bool, 6> usable = {false,
                                        tabletCount != 0,
                                        hammerCount != 0,
                                        beerCount > 0,
                                        SkillLearned(carWashMachineSkill),
                                        SkillLearned(spongeSkill)};
    for (size_t i = 1; i < usable.size(); ++i) {
        if (engine::Button* b = inventoryItemButtons[i].get()) b->interactable = usable[i];
        if (engine::GameObject* lock = inventoryItemButtonsChilds[i].get()) lock->SetActive(!usable[i]);
    }
}

void PlayerInventory::InventoryItemNotification(int index) {
    // Same order as the buttons in CheckItemsAvaliable. Entry 0 is null, which is why the range
    // check starts at 1.
    static const char* const kKeys[] = {nullptr,
                                        "tablet_not_avaliable_notification",
                                        "hammer_not_avaliable_notification",
                                        "coffee_not_avaliable_notification",
                                        "wash_gun_not_avaliable_notification",
                                        "sponge_not_avaliable_notification"};
    if (index < 1 || index > 5) return;
    Toast(HVHelper::GetLocalize(kKeys[index]), 5.0f);
}

void PlayerInventory::Input_OpenInventory() {
    CloseItem();
    // Locks are indexed by item id, and InventoryWheel::Open copies them, so this must run before
    // the wheel opens.
    menu.isLock[1] = tabletCount == 0;
    menu.isLock[2] = !SkillLearned(spongeSkill);
    menu.isLock[3] = !SkillLearned(carWashMachineSkill);
    menu.isLock[4] = beerCount == 0;
    menu.isLock[5] = hammerCount == 0;
    menu.isLock[6] = metalCount == 0;
}

void PlayerInventory::Input_DropItem() {
    holdItem = false;
    // With empty hands the drop input closes the tablet instead, if there is one.
    if (currentItemID != 0)
        CloseItem();
    else if (auto* t = TabletHand())
        t->SetClose();
}

// Undoes CollectTrash: the piece can be aimed at again, collides and falls.
void PlayerInventory::DropTrash() {
    if (engine::GameObject* bag = currentTrash.get()) {
        SetBagInteractable(bag, true);
        engine::Tweens::Kill(bag->transform());  // a piece still jumping into the hand falls from where it is
        if (auto* piece = bag->GetComponent<TrashObj>()) EventManager::PlayerEvents.DropTrash.Invoke(piece);
        if (auto* c = bag->GetComponent<engine::Collider>()) c->SetEnabled(true);
        if (auto* rb = bag->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
        // Keeps the world position, so the piece drops from the hand. It must be detached before
        // trashParent is hidden below, or it would disappear with it.
        bag->transform()->SetParent(nullptr, true);
        currentTrash = nullptr;
    }
    if (trashParent) trashParent->SetActive(false);
}

void PlayerInventory::CollectTrash(engine::GameObject* bag) {
    if (!bag) return;
    // Keeps the aim test from offering the bag while it is carried.
    SetBagInteractable(bag, false);
    // Putting the held item away drops a bag already carried; it runs its
    // first steps now, before the new bag is taken.
    CloseItem();
    if (trashParent) trashParent->SetActive(true);
    currentTrash = bag;
    if (auto* piece = bag->GetComponent<TrashObj>(); piece && trashParent) {
        // A TrashObj sets up its own carrying; the steps below are for plain bags.
        piece->SetupCarry(trashParent->transform());
        return;
    }
    // Without its collider and with a kinematic body, the bag follows the hand instead of being
    // moved by physics.
    if (auto* c = bag->GetComponent<engine::Collider>()) c->SetEnabled(false);
    if (auto* rb = bag->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
    if (trashParent) {
        bag->transform()->SetParent(trashParent->transform(), false);
        bag->transform()->SetLocalPosition(engine::Vector3::zero());
        bag->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

void PlayerInventory::CollectTrash(TrashObj* piece) {
    if (piece) CollectTrash(piece->gameObject());
}

// A TrashObj goes into a TrashBox through ThrowTrash; with either component missing, the bag is
// destroyed instead. Clearing currentTrash keeps a later DropTrash from releasing a piece that was
// already thrown.
void PlayerInventory::TrashToBox(engine::GameObject* box) {
    if (engine::GameObject* bag = currentTrash.get(); bag && box) {
        auto* piece = bag->GetComponent<TrashObj>();
        if (auto* trashBox = box->GetComponent<TrashBox>(); trashBox && piece)
            trashBox->ThrowTrash(piece);
        else
            engine::Destroy(bag);
    }
    currentTrash = nullptr;
    if (trashParent) trashParent->SetActive(false);
}

void PlayerInventory::TrashToBox(TrashBox* box) { TrashToBox(box ? box->gameObject() : nullptr); }

void PlayerInventory::OpenLockPick(ICar* car) {
    // A request during a change of item is ignored without a message.
    if (switchingItem) return;
    if (lockPickCount > 0) {
        // Stores the car before the switch to item 7, which the wheel does not offer. The count is
        // only checked here, not reduced.
        lockPickCar = car;
        SwitchItem(7);
    } else {
        Toast(HVHelper::GetLocalize("lockpick_not_available"), 3.0f);
    }
}
