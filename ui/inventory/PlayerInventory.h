#pragma once
// What the player carries: the counts, the hand object shown in front of the
// camera, a carried trash bag or newspaper, and the saved "Inventory" part.
#include <array>
#include <memory>
#include <vector>

#include "base/save/ISaveable.h"
#include "model/save/PartRecords.h"
#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "model/progression/Skill.h"
#include "ui/input/EscapeTargets.h"
#include "ui/inventory/TabletHand.h"

class Tablet;
class TrashObj;
class TrashBox;
class ICar;

class PlayerInventory : public engine::MonoBehaviour, public ISaveable, public IInventoryEscape {
public:
    using InventorySaveData = PlayerInventoryInventorySaveData;
    static constexpr float kSwitchTime = 0.2f;  // s of the put-away and take-out moves
    static constexpr int kItemCount = 8;

    // The radial menu's slots as the inventory prepares them (ids as items).
    struct MenuSlots {
        std::array<bool, kItemCount> isLock{};
        engine::Action<int> selectIndex;
    };

    engine::Ref<engine::GameObject> trashParent;
    engine::Ref<engine::GameObject> currentTrash;  // the carried bag (a TrashObj's object)
    engine::Ref<engine::GameObject> currentPaper;
    engine::Ref<engine::GameObject> currentItem;
    int currentItemID = 0;
    bool switchingItem = false;
    bool holdItem = false;
    int tabletCount = 0, hammerCount = 0, beerCount = 0, auctionTicket = 0, metalCount = 0, lockPickCount = 0;
    engine::Ref<engine::Text> paperText;
    std::array<engine::Ref<engine::GameObject>, kItemCount> inventoryList;
    // Buttons 1..5 (index 0 unused): tablet, hammer, beer, wash gun, sponge.
    std::array<engine::Ref<engine::Button>, 6> inventoryItemButtons;
    std::array<engine::Ref<engine::GameObject>, 6> inventoryItemButtonsChilds;
    bool isWorkingData = false;
    MenuSlots menu;
    std::shared_ptr<Skill> spongeSkill, carWashMachineSkill;
    std::shared_ptr<InventorySaveData> data = std::make_shared<InventorySaveData>();
    // The tablet hand component (an ITabletHand); none until the tablet is in the game.
    engine::Ref<engine::Component> tablet;
    // The car the lockpick works on (the lock-pick game takes it from here).
    ICar* lockPickCar = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // ISaveable.
    std::string DataID() const override { return "Inventory"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    // What escape asks of the inventory.
    void ClearHoldItem() override { holdItem = false; }
    int CurrentItemID() const override { return currentItemID; }
    void TabletBack() override {
        if (auto* t = TabletHand()) t->Back();
    }
    ITabletHand* TabletHand() const { return dynamic_cast<ITabletHand*>(tablet.get()); }

    // Counts.
    void AddTablet();
    void AddHammer();
    void AddBeer(int v);
    void AddMetal();
    void SellAllMetal(float price);
    void AddLockPick(int v) { lockPickCount += v; }
    void AddPaper(const std::string& carName);
    bool IsHaveAnAuctionTicket() const { return auctionTicket > 0; }
    // 0 a ticket is already held, 2 cash does not cover the price, 1 bought.
    int AddAuctionTicket(float price);
    void RemoveAuctionTicket() { auctionTicket = 0; }

    // Switching.
    void TakeItem(int index);
    void SwitchItem(int id) { StartCoroutine(SwitchItemRoutine(id)); }
    void CloseItem() { StartCoroutine(CloseItemRoutine()); }
    void CloseItem(int) { CloseItem(); }
    void ClosingItem() { CloseItem(); }
    void DirectClose();
    void DirectCloseItem();
    void ListenCircleMenu(int id);
    void CheckItemsAvaliable();
    void InventoryItemNotification(int index);

    // Inputs.
    void Input_OpenInventory();
    void Input_DropItem();

    // Trash and lockpick.
    // A piece with a TrashObj jumps into the hand; any other object is simply held there.
    void CollectTrash(engine::GameObject* bag);
    void CollectTrash(TrashObj* piece);
    void DropTrash();
    // Into a TrashBox the piece is thrown; a box without one swallows it at once.
    void TrashToBox(engine::GameObject* box);
    void TrashToBox(TrashBox* box);
    void OpenLockPick(ICar* car);
    void SuccesLockPick() { CloseItem(); }
    void FailLockPick() { CloseItem(); }

    static bool SkillLearned(const std::shared_ptr<Skill>& s) { return s && !s->isLock; }

private:
    engine::Coroutine SwitchItemRoutine(int id);
    engine::Coroutine CloseItemRoutine();
    engine::Coroutine PutAway();
    void Show(int id);
};
