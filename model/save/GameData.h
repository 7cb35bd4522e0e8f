#pragma once
// The whole saved state of a game: the root record and its parts. Parts are
// shared objects: a manager may keep the part it loaded and put it back on
// save, and code that needs a part reads it from the current record.
#include <memory>
#include <string>

#include "model/save/GameManagerSave.h"
#include "model/save/PartRecords.h"
#include "model/save/UserProgressData.h"
#include "engine/core/Json.h"
#include "engine/core/Maths.h"
#include "model/leisure/CityDragCarsData.h"
#include "model/office/OfficeSaveData.h"
#include "model/progression/SkillManagerSaveData.h"

struct GameData {
    float saveID = 0.0f;
    int firstLogin = 0;      // 1 once a game has been saved from the town scene
    int isTutorialDone = 0;  // 1 once the tutorial runner has saved
    std::string saveDate;    // short date text of the last save
    engine::Vector3 playerPos;
    std::shared_ptr<OfficeSaveData> officeData = std::make_shared<OfficeSaveData>();
    std::shared_ptr<GameManagerSave> gameManagerSave = std::make_shared<GameManagerSave>();
    std::shared_ptr<TaxManagerTaxDataSave> taxSave = std::make_shared<TaxManagerTaxDataSave>();
    std::shared_ptr<BankManagerBankDataSave> bankSave = std::make_shared<BankManagerBankDataSave>();
    std::shared_ptr<TimeManagerTimeDataSave> timeSave = std::make_shared<TimeManagerTimeDataSave>();
    std::shared_ptr<PlayerInventoryInventorySaveData> inventorySave =
        std::make_shared<PlayerInventoryInventorySaveData>();
    std::shared_ptr<SkillManagerSaveData> skillSave = std::make_shared<SkillManagerSaveData>();
    CityDragCarsData cityDragCarsData = NewCityDragCarsData();
    std::shared_ptr<UserProgressData> userProgressData = std::make_shared<UserProgressData>();

    // Puts a fresh record in every part that a text left empty (an explicit
    // null), and pads the drag-race slots to one per racer.
    void FillMissingParts();
};
// Whether the town still owes this game its starter cars: a new game's once.
// A save from before the flag counts them given when it holds a car or a sale.
bool StarterCarsDue(const GameData& g);
// Brings figures read from a save into the ranges the game works in, with a
// log line for each one changed.
void ClampSavedFigures(GameData& g);

void to_json(engine::Json& j, const GameData& v);
void from_json(const engine::Json& j, GameData& v);
