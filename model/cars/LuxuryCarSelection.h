#pragma once
#include "engine/core/Json.h"

// The luxury showroom's choice for a car: list entry and sticker.
struct LuxuryCarSelection {
    int carIndex = 0;
    int stickerIndex = 0;
    bool operator==(const LuxuryCarSelection&) const = default;
};

CARLOT_JSON(LuxuryCarSelection, carIndex, stickerIndex)
