/*
 * Keeps the decoration state of each slot and converts it to and from JSON. Every access turns the
 * part id into its name first, and that text is the key both in memory and in the save. Plain
 * slots hold a chosen item and a list of owned ones, and reading a slot that isn't there creates
 * it. Market slots instead hold two flags per item index, and the queries over them leave the maps
 * unchanged.
 */
#include "model/office/UserDecorationData.h"

#include <iterator>

// The table is indexed by the enum's number, so its order must follow DecorationPartID exactly: 10
// gives "Caravan_Market", 15 gives "None", and 16 falls past the end and gives "16". Changing a
// text here orphans the entries already saved under it.
std::string DecorationPartName(DecorationPartID id) {
    static const char* const kNames[] = {"Office_InWall",        "Office_InFloor",        "Office_OutTopWall",
                                         "Office_OutWall",       "Office_OutFloor",       "Office_OutFences",
                                         "Office_Market",        "Caravan_Window",        "Caravan_Bed",
                                         "Caravan_OutWall",      "Caravan_Market",        "House_InWallAndFloor",
                                         "House_OutWallAndFloor", "House_OutFences",      "House_Garage",
                                         "None"};
    int i = static_cast<int>(id);
    if (i >= 0 && i < int(std::size(kNames))) return kNames[i];
    return std::to_string(i);
}

// Not const, because a miss stores the 0 it returns; merely asking about a slot therefore adds it
// to the next save.
int DecorationSaveDetail::GetCurrentItem(DecorationPartID id) {
    auto key = DecorationPartName(id);
    auto it = currentItemDic.find(key);
    if (it != currentItemDic.end()) return it->second;
    currentItemDic[key] = 0;
    return 0;
}

// Returns a copy, so changes to the result reach the record only through SetAvailableItems. A miss
// stores {0}, which makes item 0 owned from the start.
std::vector<int> DecorationSaveDetail::GetAvailableItems(DecorationPartID id) {
    auto key = DecorationPartName(id);
    auto it = availableItemsDic.find(key);
    if (it != availableItemsDic.end()) return it->second;
    return availableItemsDic[key] = std::vector<int>{0};
}

// The index is stored as given, without a look at the owned list; the two maps are independent.
void DecorationSaveDetail::SetCurrentItem(DecorationPartID id, int index) {
    currentItemDic[DecorationPartName(id)] = index;
}

void DecorationSaveDetail::SetAvailableItems(DecorationPartID id, std::vector<int> items) {
    availableItemsDic[DecorationPartName(id)] = std::move(items);
}

// Empty maps are a valid state: the next read of a slot puts back item 0 and the list {0}.
void DecorationSaveDetail::Reset() {
    currentItemDic.clear();
    availableItemsDic.clear();
}

void to_json(engine::Json& j, const DecorationSaveDetail& v) {
    j = engine::Json::object();
    save_json::MapToJson(j["currentItemDic"], v.currentItemDic);
    save_json::MapToJson(j["availableItemsDic"], v.availableItemsDic);
}

void from_json(const engine::Json& j, DecorationSaveDetail& v) {
    engine::json_detail::RequireObject(j, "DecorationSaveDetail");
    if (j.is_null()) return;
    if (auto it = j.find("currentItemDic"); it != j.end()) save_json::MapFromJson(*it, v.currentItemDic);
    if (auto it = j.find("availableItemsDic"); it != j.end()) save_json::MapFromJson(*it, v.availableItemsDic);
}

// The pointer leads into marketItemsData itself, so writes through it change the record, and it
// must not be kept across a load, which replaces the map. Null is returned only for an absent slot
// with createIfNeeded false.
SaveMap<int, MarketItemSaveDetail>* SharedDecorationSaveDetail::GetItemsForPart(DecorationPartID id,
                                                                              bool createIfNeeded) {
    auto key = DecorationPartName(id);
    auto it = marketItemsData.find(key);
    if (it != marketItemsData.end()) return &it->second;
    if (!createIfNeeded) return nullptr;
    return &marketItemsData[key];
}

// Looks the slot up directly since GetItemsForPart is not const; an absent slot gives an empty
// list and is not created.
std::vector<int> SharedDecorationSaveDetail::GetUsedItems(DecorationPartID id) const {
    std::vector<int> out;
    auto it = marketItemsData.find(DecorationPartName(id));
    if (it == marketItemsData.end()) return out;
    for (const auto& [index, item] : it->second)
        if (item.isUse) out.push_back(index);
    return out;
}

std::vector<int> SharedDecorationSaveDetail::GetUnlockedItems(DecorationPartID id) const {
    std::vector<int> out;
    auto it = marketItemsData.find(DecorationPartName(id));
    if (it == marketItemsData.end()) return out;
    for (const auto& [index, item] : it->second)
        if (item.unlock) out.push_back(index);
    return out;
}

// Clears the use mark as well, so an item that is to be both must be unlocked first and marked
// used second; the other order ends with isUse false.
void SharedDecorationSaveDetail::SetUnlocked(DecorationPartID id, int dataIndex) {
    auto& item = (*GetItemsForPart(id, true))[dataIndex];
    item.unlock = true;
    item.isUse = false;
}

// Marks this one item and leaves the others in the slot alone, so GetUsedItems can return several.
// The unlock flag isn't touched either.
void SharedDecorationSaveDetail::SetUsed(DecorationPartID id, int dataIndex) {
    (*GetItemsForPart(id, true))[dataIndex].isUse = true;
}

void to_json(engine::Json& j, const SharedDecorationSaveDetail& v) {
    j = engine::Json::object();
    j["sharedSaveDetail"] = v.sharedSaveDetail;
    auto& market = j["marketItemsData"];
    // Set to an object before the loop so that a record without slots is written as {} and not as
    // null.
    market = engine::Json::object();
    for (const auto& [slot, items] : v.marketItemsData) save_json::MapToJson(market[slot], items);
}

void from_json(const engine::Json& j, SharedDecorationSaveDetail& v) {
    engine::json_detail::RequireObject(j, "SharedDecorationSaveDetail");
    if (j.is_null()) return;
    if (auto it = j.find("sharedSaveDetail"); it != j.end()) it->get_to(v.sharedSaveDetail);
    if (auto it = j.find("marketItemsData"); it != j.end()) {
        if (it->is_null()) {
            v.marketItemsData.clear();
        } else {
            engine::json_detail::RequireObject(*it, "marketItemsData");
            // The saved slots replace the present ones rather than merging with them, and only
            // after all of them have been read without an exception.
            SaveMap<std::string, SaveMap<int, MarketItemSaveDetail>> out;
            for (auto m = it->begin(); m != it->end(); ++m) save_json::MapFromJson(m.value(), out[m.key()]);
            v.marketItemsData = std::move(out);
        }
    }
}
