#pragma once
// What every service shop of the office yard shares: the trigger that tells
// which car stands in it, the answer when the player uses it, closing at
// night with its worker figure, and the decoy cars the town parks in it.
#include <memory>
#include <string>

#include "model/cars/ICar.h"
#include "core/time/ITimeControl.h"
#include "base/hub/InterstitialAdType.h"
#include "base/hub/PanelData.h"
#include "base/hub/PanelID.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class CarAreaBase;

// A weak handle on a car: the car is a scene object behind the car interface,
// and a car destroyed while an area still names it reads as none.
class CarRef {
public:
    CarRef() = default;
    CarRef(ICar* car) { Reset(car); }  // NOLINT: a car converts to its handle
    CarRef& operator=(ICar* car) {
        Reset(car);
        return *this;
    }
    ICar* get() const { return (car_ && !life_.expired() && *life_.lock()) ? car_ : nullptr; }
    ICar* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ICar* other) const { return get() == other; }

private:
    void Reset(ICar* car);
    ICar* car_ = nullptr;
    std::weak_ptr<bool> life_;
    std::shared_ptr<bool> keep_;
};

// The trigger volume of an area, or the one a car carries. A collider with
// no CarTrigger of its own that belongs to a car counts as that car's.
class CarTrigger : public engine::MonoBehaviour {
public:
    enum class AreaID : int { None = 0, Repair = 1, Paint = 2, Tuning = 3, Wash = 4, GasStation = 5 };

    bool isCar = false;      // the trigger belongs to a car
    bool isTrigger = false;  // an object that carries a trigger is inside
    CarRef car;              // owner, when isCar
    CarRef triggerCar;       // the car standing in this trigger
    AreaID areaID = AreaID::None;

    void Init(ICar* owner) {
        car = owner;
        isCar = true;
    }
    void Init(const CarAreaBase& area);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The car a collider's object belongs to (itself or a parent), or none.
    static ICar* CarOf(engine::GameObject* go);
};

// A service's work machinery: a brush, a lift motor or a spray head that
// turns about its local axis while "Work" is on.
class WorkAnimator : public engine::MonoBehaviour {
public:
    bool work = false;
    engine::Vector3 axis{0, 1, 0};
    float degreesPerSecond = 180.0f;  // deg/s
    engine::Ref<engine::GameObject> glow;  // shown while working (foam, sparks, spray)
    void SetWork(bool on);
    void Update() override;
};

class CarAreaBase : public engine::MonoBehaviour, public ITimeControl {
public:
    using AreaID = CarTrigger::AreaID;
    using DayInfo = TimeManagerDayInfo;

    AreaID areaID = AreaID::None;
    engine::Ref<CarTrigger> carTrigger;
    bool isWorking = false;  // only the repair lift sets it
    bool isEmpty = true;
    bool isEmptyFakeCar = true;
    engine::Ref<engine::Transform> carParent;
    CarRef currentCar;
    engine::Ref<engine::GameObject> employee;
    engine::Ref<engine::GameObject> showCarCam;
    bool isCloseNight = true;
    std::string masterID = "master";
    std::string haventCarID = "no_car_on_area";
    std::string carNotUsableID = "car_not_usable";
    std::string fakeCarID = "fake_car";
    std::string carSpecialEditionID = "ui_tuning_special_cars";
    std::string masterText, haventCarText, carSpecialEdition, carNotUsableText, fakeCarText;
    engine::Ref<engine::GameObject> fakeCar;
    float fakeTime = 0;  // s left of the decoy's lifetime

    // ITimeControl
    std::string Name() const override { return "CarAreaBase"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return true; }
    bool CheckSleep() const override { return false; }
    bool InitMe() const override { return false; }
    void TimeControl(DayInfo info) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void NewFakeCar(engine::GameObject* decoy, float lifetime);
    virtual void DestroyFakeCar();
    virtual void InteractArea();
    virtual void StartArea();
    virtual void ExitArea();
    virtual bool CheckCarForStartArea() = 0;
    virtual void PauseAndResumeAreaState(bool /*pause*/) {}

    bool IsEmpty() const;
    void ShowFakeCar();
    void ShowNoCar();
    void ShowNotUsable();
    void UpdateText();
    void UpdateAchievement() {}

    // The car standing in the area's trigger, or none.
    ICar* TriggerCar() const { return carTrigger ? carTrigger->triggerCar.get() : nullptr; }

protected:
    // Puts a car at the area's car point (world position and rotation).
    void PlaceAtCarParent(ICar* car) const;
    static bool IsTutorial();
    static void OpenPanel(hub::PanelID id, PanelData data);

public:
    static void PlayIfStopped(const engine::Ref<engine::AudioSource>& s);
    static void StopIfPlaying(const engine::Ref<engine::AudioSource>& s);

private:
    void ShowInfo(const std::string& desc);
    bool registered_ = false;
};

// The talk point of a service area: asks for the area's interstitial, then
// uses the area.
class AreaInteract : public engine::MonoBehaviour, public IInteractable {
public:
    hub::InterstitialAdType InterstitialAdType = hub::InterstitialAdType::CarRepair;
    engine::Ref<CarAreaBase> area;
    bool isInteractable = true;
    InteractID interactID = InteractID::Talk;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};
