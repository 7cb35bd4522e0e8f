#pragma once
// Saved decoration of the office and the caravan. Slots are stored under the
// name of their DecorationPartID, so those names are save keys.
#include <memory>
#include <string>
#include <vector>

#include "base/save/JsonMaps.h"
#include "engine/core/Json.h"

enum class DecorationPartID {
    Office_InWall = 0,
    Office_InFloor = 1,
    Office_OutTopWall = 2,
    Office_OutWall = 3,
    Office_OutFloor = 4,
    Office_OutFences = 5,
    Office_Market = 6,
    Caravan_Window = 7,
    Caravan_Bed = 8,
    Caravan_OutWall = 9,
    Caravan_Market = 10,
    House_InWallAndFloor = 11,
    House_OutWallAndFloor = 12,
    House_OutFences = 13,
    House_Garage = 14,
    None = 15,
};

// The value's name; numbers outside the enumeration give their decimal text.
std::string DecorationPartName(DecorationPartID id);

struct MarketItemSaveDetail {
    bool unlock = false;
    bool isUse = false;
};
CARLOT_JSON(MarketItemSaveDetail, unlock, isUse)

struct DecorationSaveDetail {
    SaveMap<std::string, int> currentItemDic;
    SaveMap<std::string, std::vector<int>> availableItemsDic;

    // Missing slots read as item 0, owned list [0], and are stored so.
    int GetCurrentItem(DecorationPartID id);
    std::vector<int> GetAvailableItems(DecorationPartID id);
    void SetCurrentItem(DecorationPartID id, int index);
    void SetAvailableItems(DecorationPartID id, std::vector<int> items);
    void Reset();
};
void to_json(engine::Json& j, const DecorationSaveDetail& v);
void from_json(const engine::Json& j, DecorationSaveDetail& v);

struct SharedDecorationSaveDetail {
    DecorationSaveDetail sharedSaveDetail;
    // slot name -> market item data index -> state
    SaveMap<std::string, SaveMap<int, MarketItemSaveDetail>> marketItemsData;

    SaveMap<int, MarketItemSaveDetail>* GetItemsForPart(DecorationPartID id, bool createIfNeeded);
    std::vector<int> GetUsedItems(DecorationPartID id) const;
    std::vector<int> GetUnlockedItems(DecorationPartID id) const;
    void SetUnlocked(DecorationPartID id, int dataIndex);
    void SetUsed(DecorationPartID id, int dataIndex);
};
void to_json(engine::Json& j, const SharedDecorationSaveDetail& v);
void from_json(const engine::Json& j, SharedDecorationSaveDetail& v);

struct BaseDecorationData {
    int currentLevel = 0;
    SharedDecorationSaveDetail sharedDecorationSaveDetail;
    DecorationSaveDetail uniqueSaveDetail;
};
CARLOT_JSON(BaseDecorationData, currentLevel, sharedDecorationSaveDetail, uniqueSaveDetail)

// A new record is complete: both areas at level 0 with empty details.
struct UserDecorationData {
    std::shared_ptr<BaseDecorationData> officeDecorationData = std::make_shared<BaseDecorationData>();
    std::shared_ptr<BaseDecorationData> caravanDecorationData = std::make_shared<BaseDecorationData>();
};
CARLOT_JSON(UserDecorationData, officeDecorationData, caravanDecorationData)
