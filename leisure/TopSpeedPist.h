#pragma once
// The closed tracks beyond the town's gate: the gate that checks the car in
// its trigger, the entry panel that takes the price and saves before the
// trip, the carrier of the car's record across the scene load, and the
// managers of the two track scenes that spawn the car and, on the top-speed
// track, time 0 to 100 km/h and keep the visit's best speed.
#include <memory>
#include <string>

#include "model/cars/ICar.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class CarData;
class CarTrigger;
class TimeManager;
namespace VQ {
class CarController;
class PlayerController;
}

// Carries the record of the car that goes to a track; survives the scene load.
class TopSpeedSceneData : public engine::MonoBehaviour {
public:
    static constexpr const char* kObjectName = "TopSpeedSceneData";
    std::shared_ptr<CarData> data;
    void Start() override;
    // A new carrier object holding `data`.
    static TopSpeedSceneData* Create(std::shared_ptr<CarData> data);
};

// The gate in town: the player drives in, gets out and talks to it.
class TopSpeedPistEntryer : public engine::MonoBehaviour, public IInteractable {
public:
    static constexpr float kToastSeconds = 2.0f;
    bool isInteractable = true;
    std::shared_ptr<CarData> rangeCarData;
    ICar* rangeBaseCar = nullptr;  // only while rangeCarData is set
    engine::Ref<CarTrigger> carTrigger;
    bool isEnterable = true;

    InteractID Interact_ID() const override { return InteractID::Talk; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
    // The clock closes the gate while the evening turns to night.
    void Update() override;

private:
    engine::Ref<TimeManager> clock_;
};

class TopSpeedSelectPanel : public BaseUIPanel {
public:
    static constexpr float kDefaultPrice = 30.0f;
    static constexpr float kOpeningAlpha = 0.6f;
    static constexpr float kFadeSeconds = 0.25f;
    float entryPrice = kDefaultPrice;
    bool isOpening = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<TopSpeedSceneData> data;
    engine::Ref<engine::Text> entryPriceText;
    engine::Ref<TopSpeedPistEntryer> gate;

    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;
    void TopSpeedMapButton() { SelectMap(0); }
    void TopSpeedDriftMapButton() { SelectMap(1); }
    void SelectMap(int track);

private:
    engine::Coroutine Opening(int track);
};

// A track scene's manager: what the UI manager's respawn asks for.
class PistManager : public engine::MonoBehaviour {
public:
    engine::Ref<VQ::PlayerController> PlayerController;
    virtual engine::Transform* GetRespawnPosition() = 0;
};

// Spawns the carrier's car at the start and seats the player in it: no fuel
// use, no damage, no getting out.
class PistCarSpawner : public PistManager {
public:
    engine::Ref<engine::GameObject> MyCar;
    std::shared_ptr<CarData> MyData;
    engine::Ref<engine::Transform> myStartPos;
    engine::Ref<TopSpeedSceneData> sceneData;
    // Driven when the scene opens without a carrier (started directly).
    std::shared_ptr<CarData> fallbackData;

    engine::Transform* GetRespawnPosition() override { return myStartPos.get(); }
    void Start() override { StartCoroutine(StartTrack()); }
    // The spawned car (null before it stands at the start).
    ICar* Car() const;
    VQ::CarController* Vehicle() const;
    // Whether the player sits in the track car.
    bool Seated() const { return seated_; }

private:
    engine::Coroutine StartTrack();
    bool seated_ = false;
};

class DriftMapPistManager : public PistCarSpawner {};

class TopSpeedPistManager : public PistCarSpawner {
public:
    static constexpr float kStandstill = 1.0f;   // km/h: at or below, the car counts as stopped
    static constexpr float kTarget = 100.0f;     // km/h
    static constexpr float kMinRecord = 8.0f;    // km/h: slower never sets a speed record
    engine::Ref<engine::GameObject> topSpeedPanel, oneTo100Panel;
    engine::Ref<engine::Text> topSpeedRecordText, oneTo100Text;
    float topSpeedRecord = 0;    // km/h
    float oneTo100Record = 0;    // s; 0: none
    float nowOneTo100Time = 0;   // s
    bool isReadyOneTo100 = false;
    bool nowTryingOneTo100 = false;

    engine::Transform* GetSpawnPosition() { return myStartPos.get(); }
    void Update() override;
    void OnDestroy() override;
    // One frame of the timer at `kmh`.
    void Tick(float kmh, float dt);

    // "6.0/s" for 6.04 s.
    static std::string OneTo100Text(float seconds);
    // "123" for 123.9 km/h.
    static std::string TopSpeedText(float kmh);
    static std::string TopSpeedKey(const CarData& car);
    static std::string OneTo100Key(const CarData& car);
};
