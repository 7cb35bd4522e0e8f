/*
 * Builds the save record of a car in two steps. The pointer overload collects the live car's
 * record and its pose, then hands both to the value overload, which copies field by field into a
 * new CarSaveData. The result holds its own copies of the part lists, detached from the owning
 * car. The new-tuning and luxury blocks are filled only when their flags are set on the record, so
 * a reader should check the flag before trusting the block.
 */
#include "model/cars/CarSaveData.h"

#include "model/cars/ICar.h"

namespace {
// Goes through Clone because a plain vector copy would also carry each part's owner pointer,
// transform reference and isInit. The order of the parts is kept.
std::vector<CarPartObject> CloneSavedParts(const std::vector<CarPartObject>& parts) {
    std::vector<CarPartObject> out;
    out.reserve(parts.size());
    for (const auto& p : parts) out.push_back(p.Clone());
    return out;
}
}  // namespace

// A car without a record gives nothing, just as a null car does, so callers must test the result
// before using it.
std::optional<CarSaveData> CarSaveData::GetSave(const ICar* car) {
    if (!car) return std::nullopt;
    auto data = car->GetCarData();
    if (!data) return std::nullopt;
    // These zeros are what gets saved when the car has no transform, so a missing pose reads later
    // as the origin with no rotation.
    engine::Vector3 position{}, euler{};
    if (auto* t = car->GetTransform()) {
        position = t->position();
        euler = t->eulerAngles();
    }
    return GetSave(*data, position, euler);
}

CarSaveData CarSaveData::GetSave(const CarData& d, const engine::Vector3& position,
                                 const engine::Vector3& euler) {
    CarSaveData s;
    s.pos = SaveVector3(position);
    s.rot = SaveVector3(euler);
    s.name = d.GetName();
    s.specialID = d.specialID;
    s.mileage = d.mileage;
    s.year = d.year;
    s.gearType = d.gearType;
    s.damageValue = d.damageValue;
    s.paintValue = d.paintValue;
    s.dirtyValue = d.dirtyValue;
    s.fuelValue = d.fuelValue;
    s.nosValue = d.nosValue;
    s.expenseIncurred = d.expenseIncurred;
    s.modifiedIncurred = d.modifiedIncurred;
    s.newTuningModifiedIncurred = d.newTuningModifiedIncurred;
    s.damagedParts = CloneSavedParts(d.damagedParts);
    s.paintedParts = CloneSavedParts(d.paintedParts);
    s.customerSellPrice = d.customerSellPrice;
    s.buyPrice = d.buyPrice;
    s.sellPrice = d.sellPrice;
    s.currentColorHex = d.currentColorHex;
    s.factoryColorHex = d.factoryColorHex;
    s.headLightColorHex = d.headLightColorHex;
    s.frontSuspension = d.frontSuspension;
    s.rearSuspension = d.rearSuspension;
    s.frontCamber = d.frontCamber;
    s.rearCamber = d.rearCamber;
    s.frontExtraTrackWidth = d.frontExtraTrackWidth;
    s.rearExtraTrackWidth = d.rearExtraTrackWidth;
    s.smoothes = d.smoothes;
    s.metallic = d.metallic;
    s.currentWheelType = d.currentWheelType;
    s.wheelModelType = d.wheelModelType;
    // The record's defaultKits are saved under the name exactlyKits; the two names mean the same
    // list on either side of the save.
    s.exactlyKits = d.defaultKits;
    s.addableKits = d.addableKits;
    s.currentKits = d.currentKits;
    s.plateNumber = d.plateNumber;
    s.plateType = d.plateType;
    s.postName = d.postName;
    // Without the flag the block keeps its defaults, -1 and empty lists, even if the record holds
    // choices. A record with DefaultHoodIndex 2 and the flag off is saved with -1.
    if (d.IsCarHaveNewTuning) {
        s.NewTuningData = NewTuningCarData{};
        UpdateTuningData(s.NewTuningData, d.NewTuningCarData);
        s.IsCarHaveNewTuning = true;
    }
    // Both indexes default to 0, which is also a usable index, so only the flag tells a real
    // choice of 0 from no choice.
    if (d.isCarLuxury) {
        s.isCarLuxury = true;
        s.luxuryCarSelection = d.luxuryCarSelection;
    }
    return s;
}

void CarSaveData::UpdateTuningData(NewTuningCarData& target, const NewTuningCarData& source) {
    CarData::UpdateTuningData(target, source);
}

// Forwards to CarData, as UpdateTuningData does, so the live record and the save record share one
// merging rule.
void CarSaveData::AddOwnedIndexes(std::vector<int>& target, const std::vector<int>& source) {
    CarData::AddOwnedIndexes(target, source);
}
