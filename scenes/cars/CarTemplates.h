#pragma once
// The car model templates: one per size class, built from procedural meshes
// over the drivable car, with the per-car object, its settings, exit
// points, lamps, the driver, the buy camera, the seller and the triggers.
#include "model/cars/CarData.h"
#include "engine/core/Object.h"

class CarsData;
namespace VQ {
struct CarFrame;
}

namespace cartemplates {

// Body figures of a size class (m).
struct BodyShape {
    const char* name;
    float length, width, height;  // overall
    float wheelbase, beltline;    // wheel spacing, top of the lower body above the sill
    float hoodLength, trunkLength;  // from the nose and from the tail to the glass
    float roofFront, roofRear;      // roof ends, from the centre (+ forward)
    int doors;                      // per side: 1 or 2
    bool openBed;                   // pickup: no glass or roof behind the cab
};

const BodyShape& ShapeFor(CarData::CarType type);
// The drivable body of a size class: every scene builds its cars on this.
VQ::CarFrame FrameOf(const BodyShape& s);
engine::Prefab TemplateFor(CarData::CarType type);
// Every catalogue entry without a template gets the one of its size class.
void AssignTemplates(CarsData& cars);
// A parked scenery car: body and a solid collider, no physics of its own.
engine::GameObject* BuildDecorCar(engine::Transform* parent);
// A sedan's body and tyres alone (nothing solid), nose along the parent's +z.
engine::GameObject* BuildCarLook(engine::Transform* parent, const engine::Color& paint);

// The exit test's mask: everything but the player, the car bodies and the
// interaction colliders.
int ExitMask();

}  // namespace cartemplates
