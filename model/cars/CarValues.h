#pragma once
// The per-car values that a car carries in play and writes to its save,
// declared once for the live record and the save record. Both start from
// these defaults except where the live record says otherwise.
#include <vector>

#include "model/cars/CarPartObject.h"
#include "model/cars/LuxuryCarSelection.h"

struct CarValues {
    float mileage = 0.0f;
    int year = 0;
    float damageValue = 0.0f;
    float paintValue = 0.0f;
    float dirtyValue = 0.0f;
    // A save without them reads as an empty tank and no nitro.
    float fuelValue = 0.0f;
    float nosValue = 0.0f;
    float expenseIncurred = 0.0f;
    float modifiedIncurred = 0.0f;
    float newTuningModifiedIncurred = 0.0f;
    std::vector<CarPartObject> damagedParts;
    std::vector<CarPartObject> paintedParts;
    float customerSellPrice = 0.0f;
    float buyPrice = 0.0f;
    float sellPrice = 0.0f;
    float frontSuspension = 0.0f;
    float rearSuspension = 0.0f;
    float frontCamber = 0.0f;
    float rearCamber = 0.0f;
    float frontExtraTrackWidth = 0.0f;
    float rearExtraTrackWidth = 0.0f;
    float smoothes = 0.0f;
    float metallic = 0.0f;
    int currentWheelType = 0;
    int wheelModelType = 0;
    int plateType = 0;
    bool IsCarHaveNewTuning = false;
    bool isCarLuxury = false;
    LuxuryCarSelection luxuryCarSelection;
};
