/*
 * Applies the tuning values of the car's record to its wheels, plates, lights and drive kit. Set
 * methods write the record when there is one and pass the value to the matching Update method,
 * which changes only the car; Restore methods read the record and go through the same Update
 * methods. That makes an Update call a preview which the matching Restore undoes. Wheel geometry
 * is reached through the part list in the car's container, and wheel looks and kit through the
 * wheel controller and car controller. The rear wheels' untouched sideways position has to be
 * captured before a track width is applied, as later widths are measured from it.
 */
#include "cars/car/CarTuningSystem.h"

#include <stdexcept>

#include "cars/car/CarContainer.h"
#include "cars/car/CarLightingSystem.h"
#include "cars/car/CarWheelAppearance.h"
#include "cars/car/VehicleLink.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"

namespace {
// Null when there is no car or it has no container. Callers test the result first, and a non-null
// result also proves that _car is set, so they use _car afterwards without a further test.
CarPartControllerView* Parts(ICar* car) {
    return car && car->CarContainer() ? &car->CarContainer()->carPartController : nullptr;
}
// Sets the angle outright instead of turning the wheel further, so repeated calls with the same
// value don't add up.
void SetCamberOf(engine::WheelCollider* w, float degrees) {
    // Only the roll about the forward axis: the other angles are cleared.
    if (w) w->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}
// Moves the wheel sideways only; height and fore-aft position are read back and kept.
void SetSideOf(engine::WheelCollider* w, float x) {
    if (!w) return;
    auto p = w->transform()->localPosition();
    w->transform()->SetLocalPosition({x, p.y, p.z});
}
}  // namespace

// The base class gets the car first, because the capture reads it through _car.
void CarTuningSystem::Init(ICar* car) {
    CarLookSystem::Init(car);
    CaptureTrackDefaults();
}

// Remembers the rear-left wheel's x once. The flag stops later calls from taking an already
// widened position as the default, which would make the extra width grow with each change. A call
// that finds no rear-left wheel leaves the flag clear, so the next caller tries again.
void CarTuningSystem::CaptureTrackDefaults() {
    if (haveRearDefault_) return;
    if (auto* p = Parts(_car); p && p->rlWheel) {
        rearDefault_ = p->rlWheel->transform()->localPosition().x;
        haveRearDefault_ = true;
        if (auto* wc = _car->WheelController()) wc->defaultRearTrackWidth = rearDefault_;
    }
}

// Applies the record to the car and does nothing without one. The Set calls used here write back
// the values just read from the record.
void CarTuningSystem::Load() {
    auto r = Record();
    if (!r) return;
    CaptureTrackDefaults();
    if (auto* wc = _car->WheelController()) wc->SetWheelAppearance(r->wheelModelType);
    UpdateSuspension(r->frontSuspension, r->rearSuspension);
    SetPlateType(r->plateType);
    UpdatePlateNumber(r->plateNumber);
    SetFrontLight(HVHelper::GetColorByHex(r->headLightColorHex));
    UpdateWheelModel(r->wheelModelType);
    SetWheelModel(r->wheelModelType);
    RestoreKit();
}

void CarTuningSystem::RestoreAll() {
    RestoreSuspension();
    RestoreCamber();
    RestoreTrackWidth();
    RestorePlateNumber();
    RestorePlateType();
    RestoreFrontLight();
    RestoreWheelModel();
    RestoreKit();
}

void CarTuningSystem::SetSuspension(float front, float rear) {
    if (auto r = Record()) {
        r->frontSuspension = front;
        r->rearSuspension = rear;
    }
    UpdateSuspension(front, rear);
}

// The axles are tested separately: front 0.2 with rear 0 changes the two front wheels and leaves
// the rear ones alone.
void CarTuningSystem::UpdateSuspension(float front, float rear) {
    auto* p = Parts(_car);
    if (!p) return;
    // An axle whose record never had a suspension set (a catalogue entry) keeps the car's own travel.
    if (front > 0.0f) {
        if (p->flWheel) p->flWheel->suspensionDistance = front;
        if (p->frWheel) p->frWheel->suspensionDistance = front;
    }
    if (rear > 0.0f) {
        if (p->rlWheel) p->rlWheel->suspensionDistance = rear;
        if (p->rrWheel) p->rrWheel->suspensionDistance = rear;
    }
}

void CarTuningSystem::RestoreSuspension() {
    if (auto r = Record()) UpdateSuspension(r->frontSuspension, r->rearSuspension);
}

void CarTuningSystem::SetCamber(float front, float rear) {
    if (auto r = Record()) {
        r->frontCamber = front;
        r->rearCamber = rear;
    }
    UpdateCamber(front, rear);
}

// Left and right get opposite signs so that an axle leans symmetrically: a front value of 3 rolls
// the left wheel to -3 degrees and the right one to 3.
void CarTuningSystem::UpdateCamber(float front, float rear) {
    auto* p = Parts(_car);
    if (!p) return;
    SetCamberOf(p->flWheel.get(), -front);
    SetCamberOf(p->frWheel.get(), front);
    SetCamberOf(p->rlWheel.get(), -rear);
    SetCamberOf(p->rrWheel.get(), rear);
}

void CarTuningSystem::RestoreCamber() {
    if (auto r = Record()) UpdateCamber(r->frontCamber, r->rearCamber);
}

void CarTuningSystem::SetTrackWidth(float front, float rear) {
    if (auto r = Record()) {
        r->frontExtraTrackWidth = front;
        r->rearExtraTrackWidth = rear;
    }
    UpdateTrackWidth(front, rear);
}

// Places each wheel from the default and not from where it is now, so previews can follow one
// another without drifting. With a left default of -0.8 and an extra 0.05, the left wheel goes to
// -0.85 and the right one to 0.85.
void CarTuningSystem::UpdateTrackWidth(float front, float rear) {
    auto* p = Parts(_car);
    if (!p) return;
    // Must come before the SetSideOf calls below: this may be the first time the wheels are
    // present, and their own position is lost once they move.
    CaptureTrackDefaults();
    const float d = _car->WheelController() ? _car->WheelController()->defaultTrackWidth : 0.0f;
    // Each axle from its own default: a car may have a wider rear track.
    const float dr = haveRearDefault_ ? rearDefault_ : d;
    SetSideOf(p->flWheel.get(), d - front);
    SetSideOf(p->frWheel.get(), front - d);
    SetSideOf(p->rlWheel.get(), dr - rear);
    SetSideOf(p->rrWheel.get(), rear - dr);
}

void CarTuningSystem::RestoreTrackWidth() {
    if (auto r = Record()) UpdateTrackWidth(r->frontExtraTrackWidth, r->rearExtraTrackWidth);
}

void CarTuningSystem::SetPlateNumber(const std::string& text) {
    if (auto r = Record()) r->plateNumber = text;
    UpdatePlateNumber(text);
}

void CarTuningSystem::UpdatePlateNumber(const std::string& text) {
    for (auto* label : carPlateTexts)
        if (label) label->SetText(text);
}

void CarTuningSystem::RestorePlateNumber() {
    if (!carPlateData) return;
    if (auto r = Record()) UpdatePlateNumber(r->plateNumber);
}

void CarTuningSystem::SetPlateType(int index) {
    if (auto r = Record()) r->plateType = index;
    UpdatePlateType(index);
}

// Finds the body part marked as the plate, whose matID tells which material slot of the body
// renderers carries the plate texture. Without textures or such a part nothing changes.
void CarTuningSystem::UpdatePlateType(int index) {
    if (!carPlateData || carPlateData->plateTypes.empty()) return;
    auto* p = Parts(_car);
    const CarPartObject* plate = nullptr;
    if (p)
        for (const auto& part : p->bodyParts)
            if (part.id == CarPartController::CarPartID::Plate) {
                plate = &part;
                break;
            }
    if (!plate) {
        engine::Debug::LogWarning("There is no Body Part");
        return;
    }
    const int count = (int)carPlateData->plateTypes.size();
    // Only the shown plate falls back, the record is not touched here. With three textures the
    // valid indexes are 0 to 2, so 3 or -1 shows texture 0.
    if (index < 0 || index >= count) {
        engine::Debug::LogWarning("Plate type " + std::to_string(index) + " is not in the list of " +
                                  std::to_string(count) + "; showing the first plate");
        index = 0;
    }
    ChangePlateType(carPlateData->plateTypes[(size_t)index], _car->CarBodyMeshRenderers(), plate->matID);
}

void CarTuningSystem::RestorePlateType() {
    if (!carPlateData) return;
    if (auto r = Record()) UpdatePlateType(r->plateType);
}

// Each renderer is checked by itself: slot 2 on a renderer with two materials is skipped with a
// warning, and the remaining renderers are still painted.
void CarTuningSystem::ChangePlateType(const std::shared_ptr<engine::Texture>& texture,
                                      const std::vector<engine::Renderer*>& renderers, int slot) {
    for (auto* renderer : renderers) {
        if (!renderer) continue;
        if (slot < 0 || slot >= (int)renderer->sharedMaterials().size()) {
            engine::Debug::LogWarning("Material index out of bounds. PAINTING FAILED!");
            continue;
        }
        // The list is edited locally and handed back with SetMaterials. A null entry in the slot
        // stays null.
        auto mats = renderer->materials();
        if (mats[(size_t)slot]) mats[(size_t)slot]->SetMainTexture(texture);
        renderer->SetMaterials(std::move(mats));
    }
}

void CarTuningSystem::SetFrontLight(const engine::Color& colour) {
    if (auto r = Record()) r->headLightColorHex = HVHelper::GetHexByColor(colour);
    UpdateFrontLight(colour);
}

// The colour has to be stored in the lighting system before ReloadMainLights is called, so that
// the reload finds the new one.
void CarTuningSystem::UpdateFrontLight(const engine::Color& colour, bool /*switchLights*/) {
    auto* lighting = _car ? _car->CarLightingSystem() : nullptr;
    if (!lighting) return;
    lighting->frontLightColor = colour;
    lighting->ReloadMainLights();
}

void CarTuningSystem::RestoreFrontLight() {
    if (auto r = Record()) UpdateFrontLight(HVHelper::GetColorByHex(r->headLightColorHex));
}

void CarTuningSystem::SetWheelModel(int index) {
    if (auto r = Record()) r->wheelModelType = index;
    UpdateWheelModel(index);
}

void CarTuningSystem::UpdateWheelModel(int index) {
    if (auto* wc = _car ? _car->WheelController() : nullptr) wc->SetWheelAppearance(index);
}

void CarTuningSystem::RestoreWheelModel() {
    if (auto r = Record()) UpdateWheelModel(r->wheelModelType);
}

// Switches the six add-ons off on the car only. The record keeps its kits, which is what lets
// RestoreKit bring them back.
void CarTuningSystem::RemoveAllKit() {
    auto* c = _car ? _car->CarController() : nullptr;
    if (!c) return;
    c->EnableBoost(false);
    c->EnableTurbo(false);
    c->EnableSupercharger(false);
    c->EnableStraightCutGearbox(false);
    c->SetABS(false);
    c->SetTCS(false);
}

// Starts from everything off, so an add-on that was previewed but isn't in the record ends up
// disabled. Without a record the add-ons stay off.
void CarTuningSystem::RestoreKit() {
    RemoveAllKit();
    auto r = Record();
    auto* c = _car ? _car->CarController() : nullptr;
    if (!r || !c) return;
    using Kit = CarData::CarKit;
    for (Kit k : r->currentKits) {
        switch (k) {
            case Kit::ABS: c->SetABS(true); break;
            case Kit::TCS: c->SetTCS(true); break;
            case Kit::Nos: c->EnableBoost(true); break;
            case Kit::Turbo: c->EnableTurbo(true); break;
            case Kit::Supercharger: c->EnableSupercharger(true); break;
            case Kit::StraightCutGearbox: c->EnableStraightCutGearbox(true); break;
            // Wheel kits in the list are passed over here, as the single one in use is chosen from
            // currentWheelType below.
            default: break;
        }
    }
    // These numbers must match the ones BuyAndUseKit stores: 1 is racing, 2 is drift, and anything
    // else gives the default kit.
    c->SetCarKit(r->currentWheelType == 1   ? Kit::RacingKit
                 : r->currentWheelType == 2 ? Kit::DriftKit
                                            : Kit::DefaultKit);
}

// Adds the kit to the record and switches it on at once. The record is changed even when there is
// no car controller, and RestoreKit can then apply it later.
void CarTuningSystem::BuyAndUseKit(CarData::CarKit kit) {
    using Kit = CarData::CarKit;
    const int v = static_cast<int>(kit);
    // An enum class can hold any cast integer, so the range is checked before the record is
    // touched. The test relies on None and StraightCutGearbox being the lowest and highest values
    // of CarKit; a kit added outside them would be refused.
    if (v < static_cast<int>(Kit::None) || v > static_cast<int>(Kit::StraightCutGearbox))
        throw std::out_of_range("kitType");
    auto r = Record();
    if (!r) return;
    r->AddKit(kit);
    auto* c = _car->CarController();
    switch (kit) {
        case Kit::None: break;
        case Kit::DefaultKit:
        case Kit::DriftKit:
        case Kit::RacingKit:
            // Wheel kits exclude one another, so a single number is stored: default 0, racing 1,
            // drift 2. Buying drift after racing turns 1 into 2.
            r->currentWheelType = kit == Kit::DefaultKit ? 0 : kit == Kit::DriftKit ? 2 : 1;
            if (c) c->SetCarKit(kit);
            break;
        case Kit::ABS: if (c) c->SetABS(true); break;
        case Kit::TCS: if (c) c->SetTCS(true); break;
        case Kit::Nos:
            if (c) {
                c->EnableBoost(true);
                c->SetBoostAmount(r->nosCapacity);
            }
            break;
        case Kit::Turbo: if (c) c->EnableTurbo(true); break;
        case Kit::Supercharger: if (c) c->EnableSupercharger(true); break;
        case Kit::StraightCutGearbox: if (c) c->EnableStraightCutGearbox(true); break;
    }
}
