#pragma once
// The yard's save record (Office::OfficeSaveData) and a car bought in the
// store (Office::IapCarData). The office reaches them as
//   using OfficeSaveData = ::OfficeSaveData; using IapCarData = OfficeIapCarData;
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "model/cars/CarSaveData.h"
#include "engine/core/Json.h"

struct OfficeIapCarData {
    std::string carId;  // store product id (the catalogue's inGamePurchaseID)
    int isSpawned = 0;
};
CARLOT_JSON(OfficeIapCarData, carId, isSpawned)

using IapCarDataList = std::vector<OfficeIapCarData>;
// Null entries are skipped by readers.
using CaseCarDataList = std::vector<std::shared_ptr<CarData>>;

struct OfficeSaveData {
    std::string officeName = "Guest Player";
    int subOfficeIndex = 0;
    float letterSpace = 2.0f;
    float letterSize = 1.0f;
    float letterSizeMultiplier = 100.0f;
    std::string letterColorID = "FFFFFF";
    int towSlotID = -1;
    int haveEmployee = 0;
    std::vector<CarSaveData> carsData;
    // Shared between the office's loaded record and every record it saves, so
    // entries added through the current record reach the office.
    std::shared_ptr<IapCarDataList> iapCarDatas = std::make_shared<IapCarDataList>();
    std::shared_ptr<CaseCarDataList> caseCarDatas = std::make_shared<CaseCarDataList>();
    bool isDataCorrect = false;
};
// A case car is written by its identity (brand, model, level, specialID):
// only its name is read back.
void to_json(engine::Json& j, const OfficeSaveData& v);
void from_json(const engine::Json& j, OfficeSaveData& v);
