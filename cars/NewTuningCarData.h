#pragma once
// Chosen (Default...) and bought (Owned...) new-tuning parts of one car;
// -1 is the factory part. Field order is the save order.
#include <vector>

#include "engine/core/Json.h"

class NewTuningCarData {
public:
    int DefaultExhaustIndex = -1;
    std::vector<int> OwnedExhaustIndexes;
    int DefaultFrontBumperIndex = -1;
    std::vector<int> OwnedFrontBumperIndexes;
    int DefaultHoodIndex = -1;
    std::vector<int> OwnedHoodIndexes;
    int DefaultMirrorIndex = -1;
    std::vector<int> OwnedMirrorIndexes;
    int DefaultRearBumperIndex = -1;
    std::vector<int> OwnedRearBumperIndexes;
    int DefaultSpoilerIndex = -1;
    std::vector<int> OwnedSpoilerIndexes;

    bool operator==(const NewTuningCarData&) const = default;
};

CARLOT_JSON(NewTuningCarData, DefaultExhaustIndex, OwnedExhaustIndexes, DefaultFrontBumperIndex,
            OwnedFrontBumperIndexes, DefaultHoodIndex, OwnedHoodIndexes, DefaultMirrorIndex,
            OwnedMirrorIndexes, DefaultRearBumperIndex, OwnedRearBumperIndexes, DefaultSpoilerIndex,
            OwnedSpoilerIndexes)
