#pragma once
// The per-car look systems and the car's lights and sound, as far as the car
// object and its states drive them. Each keeps the car it serves; the looks
// they show come from the car's live record.
#include <memory>
#include <vector>

#include "cars/CarData.h"
#include "cars/CarPartController.h"
#include "cars/CarPartObject.h"
#include "cars/ICar.h"
#include "driving/player/CarLights.h"
#include "engine/core/Action.h"
#include "engine/core/Object.h"

namespace engine {
class Light;
class WheelCollider;
}  // namespace engine

class CarSoundData;

// The model's body parts and its four wheel colliders.
class CarPartControllerView {
public:
    std::vector<CarPartObject> bodyParts;
    engine::Ref<engine::WheelCollider> flWheel, frWheel, rlWheel, rrWheel;
};

class CarLookSystem {
public:
    virtual ~CarLookSystem() = default;
    void Init(ICar* car) { _car = car; }
    ICar* car() const { return _car; }

protected:
    std::shared_ptr<CarData> Record() const { return _car ? _car->GetCarData() : nullptr; }
    ICar* _car = nullptr;
};

class CarDirtSystem : public CarLookSystem {
public:
    void Load() { shownDirt = Record() ? Record()->dirtyValue : 0.0f; }
    void RestoreDirtyValue() { Load(); }
    // Clean car: the record and the look both at 0.
    void CloseAllDirty() {
        if (auto r = Record()) r->dirtyValue = 0.0f;
        shownDirt = 0.0f;
    }
    float shownDirt = 0;  // 0..100
};

class CarPaintSystem : public CarLookSystem {
public:
    void Load() { RestorePaint(); RestorePolish(); }
    void RestorePaint() { if (auto r = Record()) shownColorHex = r->currentColorHex; }
    void RestorePolish() { if (auto r = Record()) shownPolish = r->GetPolishData(); }
    std::string shownColorHex;
    engine::Vector2 shownPolish;  // smoothness, metallic
};

class CarTuningSystem : public CarLookSystem {
public:
    void Load() { RestoreAll(); }
    void RestoreAll() {
        if (auto r = Record()) shownSuspension = engine::Vector2(r->frontSuspension, r->rearSuspension);
    }
    void BuyAndUseKit(CarData::CarKit kit) {
        if (auto r = Record(); r && !r->CheckHaveKit(kit)) r->AddKit(kit);
    }
    engine::Vector2 shownSuspension;  // front, rear (m)
};

class CarDamageSystem : public CarLookSystem {
public:
    void Load() { shownDamage = Record() ? Record()->damageValue : 0.0f; }
    float shownDamage = 0;  // 0..100
};

class TuningCarController : public CarLookSystem {
public:
    void Load() {}
    void RestoreTuningParts() {}
};

// Lamps of the car; the states switch the whole system off while parked.
class CarLightingSystem : public engine::Behaviour, public VQ::ICarLights {
public:
    void Init() { isInit = true; }
    void SwitchOffAllLights();
    void SwitchMainLights(bool on) override;
    void TurnsEnable(TurnsStates state) override;
    bool MainLightsOn() const override { return mainLightsOn; }
    bool mainLightsOn = false;
    TurnsStates turnsState = TurnsStates::Off;
    bool isInit = false;
    std::vector<engine::Ref<engine::Light>> mainLights;  // headlamps with scene lights
};

// Engine and cabin sound; the states switch it with the drive state.
class CarSoundController : public engine::Behaviour {
public:
    void Init() { isInit = true; }
    void SetSoundData(std::shared_ptr<CarSoundData> data) { soundData = std::move(data); }
    void EnterDriveState() { inDrive = true; }
    void ExitDriveState() { inDrive = false; }
    // 0 outside set, 1 inside set.
    void ChangeCurrentRes(int index) { currentRes = index; }
    std::shared_ptr<CarSoundData> soundData;
    bool isInit = false;
    bool inDrive = false;
    int currentRes = 0;
};
