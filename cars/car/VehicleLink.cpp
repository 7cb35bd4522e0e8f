#include "cars/car/VehicleLink.h"

#include "engine/core/ComponentIndex.h"

// Cars ask for the rig as their state changes; the index answers without a scene scan.
DrivingRig* DrivingRig::GetOrCreatePlayerController() {
    DrivingRig* rig = nullptr;
    engine::ComponentIndex::Of(engine::Runtime::Current()).ForEach<DrivingRig>(
        [&](DrivingRig* r) {
            if (!rig) rig = r;
        },
        true);
    return rig;
}
