/*
 * Runs a drag race from the making of the cars to the result as a chain of states. Start opens the
 * panel, applies the tuning, picks the start camera and builds the states, then enters Setup; from
 * there the order is WaitEngine, Prepare, Pending, Race and End. Prepare and Pending can also go
 * straight to End, when the player stays over the line too long or moves before the green light.
 * The states share DragRaceGameData and pair a per-frame OnTick with coroutines for the timed
 * steps, so a change of state can come from either. The start and finish are judged along world z
 * by each car's front.
 */
#include "leisure/DragRaceManager.h"

#include <algorithm>
#include <cmath>

#include "base/hub/UIEvents.h"
#include "cars/car/BaseCar.h"
#include "cars/car/VehicleLink.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/PoolManager.h"
#include "base/helpers/HVRandom.h"
#include "core/scene/SceneLoader.h"
#include "driving/WheelController.h"
#include "driving/player/CameraController.h"
#include "driving/player/CarStateUI.h"
#include "driving/player/MobileUI.h"
#include "driving/vehicle/CarController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Localization.h"
#include "ui/panels/DrivePanel.h"
#include "ui/panels/UI_Manager.h"

using engine::Vector3;
using ID = IDragRaceState::DragRaceStateID;

namespace {

VQ::CarController* ControllerOf(ICar* car) {
    ICarController* c = car ? car->CarController() : nullptr;
    return c ? dynamic_cast<VQ::CarController*>(c->AsBehaviour()) : nullptr;
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Every gearbox copy of the car, so that a kit switch keeps the choice.
void SetAutomatic(VQ::CarController* c, bool automatic) {
    if (!c) return;
    for (auto* g : {&c->Gearbox, &c->_defaultGearbox, &c->_racingKitGearbox, &c->_driftKitGearbox})
        g->AutomaticGearBox = automatic;
}

void MoveCar(ICar* car, const Vector3& at) {
    if (!car || !car->GetTransform()) return;
    car->GetTransform()->SetPosition(at);
    if (auto* rb = car->Rigidbody()) rb->SetPosition(at);
}

// The cast drops the fraction, so 87.9 shows as "87 km/h". A car without a controller reads as 0.
std::string SpeedText(ICar* car) {
    VQ::CarController* c = ControllerOf(car);
    return std::to_string(c ? (int)c->SpeedInHour() : 0) + " km/h";
}

}  // namespace

// ---- measures ----

namespace DragRaceMeasure {

// The world z by which the states judge the lines: the first plate's position if the car's
// settings have one, else the car's own. A null car gives 0, which is also a valid coordinate, so
// a caller who must tell the two apart has to test the car first.
float Front(ICar* car) {
    if (!car || !car->GetTransform()) return 0;
    if (CarSettings* s = car->CarSettings(); s && !s->plateCanvasTransforms.empty() && s->plateCanvasTransforms[0])
        return s->plateCanvasTransforms[0]->position().z;
    return car->GetTransform()->position().z;
}

float Speed(ICar* car) {
    engine::Rigidbody* rb = car ? car->Rigidbody() : nullptr;
    return rb ? rb->velocity().magnitude() : 0.0f;
}

float StartLine(const SettingsData& s) { return s._raceStartPoint ? s._raceStartPoint->transform()->position().z : 0; }
float FinishLine(const SettingsData& s) { return s._raceEndPoint ? s._raceEndPoint->transform()->position().z : 0; }

// With the lines at 0 and 400 and the front at 100, 300 remain and the result is 1 - 300/400 =
// 0.25. Being past the finish is tested first and gives 1; the next test keeps a strip of no
// length from dividing by zero.
float Progress(float front, float startLine, float finishLine) {
    const float remaining = finishLine - front;
    if (remaining < 0) return 1;
    if (front < startLine || finishLine <= startLine) return 0;
    return engine::Mathf::Clamp01(1 - remaining / (finishLine - startLine));
}

// Speed factor of the racer's roll-up over its progress u: 0.04 at 0, 0.52 at 0.1, 1 from 0.2 to
// 0.8, and down to 0.03 at 1. It must not reach 0, as it also drives the clock that u is taken
// from, and a zero would stop the roll for good.
float RollUpFactor(float u) {
    if (u < 0.2f) return 0.04f + 0.96f * engine::Mathf::Clamp01(5 * u);
    if (u > 0.8f) return 1 - 0.97f * engine::Mathf::Clamp01(5 * (u - 0.8f));
    return 1;
}

}  // namespace DragRaceMeasure

using namespace DragRaceMeasure;

// ---- data ----

VQ::CarController* DragRaceCarData::MyController() const { return ControllerOf(_myCar); }
VQ::CarController* DragRaceCarData::AIController() const { return ControllerOf(_aiCar); }

// Copies part of the tuning; the stake ratios, for one, stay in the config. Without a config the
// data keeps the values it has. This must run before AdjustEndDistance, which draws between the
// two end-line bounds set here.
void DragRaceGameData::ApplyRemoteConfig() {
    const HC_DragRace* c = remoteConfigData._dragRaceConfig.get();
    if (!c) return;
    generalData._additionalTorque = c->additionalTorque;
    generalData._raceLineWaitTime = c->raceLineWaitTime;
    generalData._raceStartOffset = c->raceStartOffset;
    generalData._eliminatePlayerTime = c->eliminatePlayerTime;
    generalData._minimumDifficultyPercentage = c->minimumDifficultyPercentage;
    generalData._minimumEndRaceLine = c->minimumEndRaceLine;
    generalData._maximumEndRaceLine = c->maximumEndRaceLine;
    opponentData._aiPowerVector = {c->minimumAiPower, c->maximumAiPower};
}

// Compares the car's local z, not its front, with the drawn end distance. The race state does not
// use this test; it goes by Front and the finish line.
bool DragRaceGameData::CalculateIsPlayerPassed() const {
    ICar* c = dragRaceCarData._myCar;
    return c && c->GetTransform() && c->GetTransform()->localPosition().z >= generalData._endDis;
}
bool DragRaceGameData::CalculateIsAIPassed() const {
    ICar* c = dragRaceCarData._aiCar;
    return c && c->GetTransform() && c->GetTransform()->localPosition().z >= generalData._endDis;
}

// ---- cameras and the starter ----

void DragRaceDolly::Update() {
    t_ += engine::Time::deltaTime;
    const float u = clipLength > 0 ? engine::Mathf::Clamp01(t_ / clipLength) : 1.0f;
    // Eases in and out: a quarter of the clip gives 0.0625 * 2.5 = 0.156 of the path, half of it
    // gives 0.5. A clip length of 0 has already set u to 1, which is the end position.
    const float eased = u * u * (3 - 2 * u);
    transform()->SetPosition(from + (to - from) * eased);
    transform()->LookAt(lookAt);
}

engine::GameObject* DragRaceInitialCameraController::EnableRandomStartCamera() {
    engine::Ref<engine::GameObject> pick = HVHelper::GetRandomItemToList(startCameras);
    if (pick) pick->SetActive(true);
    return pick.get();
}

// Works once: _enter is cleared at the end, and calls made while it is false return null without
// touching a camera.
engine::GameObject* DragRaceEndCameraController::EnableRandomEndCamera() {
    if (!_enter) return nullptr;
    engine::Ref<engine::GameObject> pick = HVHelper::GetRandomItemToList(endCameras);
    if (pick) pick->SetActive(true);
    defaultBlendTime = kBlendSeconds;
    _enter = false;
    return pick.get();
}

void DragRaceWomanController::PlayRaceStartAnimation() { raceStart = true; }

void DragRaceWomanController::Update() {
    if (!arm) return;
    // The flag arm drops from straight up to forward once the race starts.
    const float target = raceStart ? 90.0f : 170.0f;
    // The drop from 170 to 90 degrees at 360 degrees a second takes about 0.22 s.
    armAngle_ = engine::Mathf::MoveTowards(armAngle_, target, 360.0f * engine::Time::deltaTime);
    arm->SetLocalRotation(engine::Quaternion::Euler(Vector3(armAngle_, 0, 0)));
}

// ---- the states ----

namespace {

// Common ground of the states: shorthand for the shared race data, and the lane hold. A subclass
// that overrides OnTick replaces the lane hold too, so it must call LaneHold itself. The car
// accessors read the shared data at each call and give null until Setup has made the cars.
class StateBase : public IState, public IDragRaceState {
public:
    StateBase(DragRaceManager* m, ID id) : manager(m), data(&m->dragRaceGameData), id_(id) {}
    DragRaceStateID CurrentStateID() const override { return id_; }
    void OnEnter() override {}
    void OnTick() override { LaneHold(); }
    void OnExit() override {}

protected:
    GeneralData& G() { return data->generalData; }
    SettingsData& S() { return data->settingsData; }
    CanvasSettings& C() { return data->_canvasSettings; }
    ICar* My() { return data->dragRaceCarData._myCar; }
    ICar* AI() { return data->dragRaceCarData._aiCar; }
    VQ::CarController* MyC() { return data->dragRaceCarData.MyController(); }
    VQ::CarController* AIC() { return data->dragRaceCarData.AIController(); }
    DragRaceManagerPanel* Panel() { return C()._panel.get(); }
    // The line distance: the player's front past the start line.
    float LineDistance() { return Front(My()) - StartLine(S()); }
    void ShowDrivePanel(bool on) {
        if (DrivePanel* p = C()._drivePanel.get()) p->PanelRoot()->SetActive(on);
        // The rig's gauges stand on a canvas of their own beside the drive panel.
        if (auto* hud = engine::FindObjectOfType<VQ::CarStateUI>(true)) hud->gameObject()->SetActive(on);
    }
    // Puts the car on the lane's x and sets its yaw to 0, while height, z, pitch and roll stay as
    // they are; what is left to the car is movement along the strip. Transform and rigidbody are
    // both written so that they agree.
    void HoldLane(ICar* car, engine::Transform* lane) {
        if (!car || !car->GetTransform() || !lane) return;
        engine::Transform* t = car->GetTransform();
        const Vector3 e = t->eulerAngles();
        const engine::Quaternion straight = engine::Quaternion::Euler(Vector3(e.x, 0, e.z));
        Vector3 p = t->position();
        p.x = lane->position().x;
        t->SetPositionAndRotation(p, straight);
        if (auto* rb = car->Rigidbody()) {
            rb->SetPosition(p);
            rb->SetRotation(straight);
        }
    }
    void LaneHold() {
        HoldLane(My(), S()._myStartPos.get());
        HoldLane(AI(), S()._aiStartPos.get());
    }

    DragRaceManager* manager;
    DragRaceGameData* data;

private:
    ID id_;
};

// Makes the two cars from the carrier's records and readies them: the player's with its engine
// locked, the racer's braked and on AI throttle. It moves on to WaitEngine by itself after a
// delay.
class DragRaceSetupState : public StateBase {
public:
    explicit DragRaceSetupState(DragRaceManager* m) : StateBase(m, ID::Setup) {}
    void OnEnter() override { manager->RunRoutine(SetupRace()); }

private:
    static ICar* Make(const std::shared_ptr<CarData>& record, engine::Transform* at, engine::Transform* parent) {
        if (!record || !at || !PoolManager::Instance) return nullptr;
        engine::GameObject* obj =
            PoolManager::Instance->GetCar(record, at->position(), engine::Quaternion::identity(), parent);
        return obj ? obj->GetComponent<BaseCar>() : nullptr;
    }
    // Places the tag 1.8 collider heights above the car; the fallback height of 1.4 gives 2.52 m.
    // SetCarParent then settles it on the body with its ray.
    DragRaceCarCanvas* Tag(engine::Prefab prefab, ICar* car) {
        if (!prefab || !car || !car->GetTransform()) return nullptr;
        float height = 1.4f;
        if (auto* box = car->GetTransform()->GetComponentInChildren<engine::BoxCollider>()) height = box->size().y;
        const Vector3 at = car->GetTransform()->position() + Vector3(0, 1.8f * height, 0);
        engine::GameObject* obj = engine::Instantiate(prefab, at, engine::Quaternion::identity());
        auto* tag = obj ? obj->GetComponent<DragRaceCarCanvas>() : nullptr;
        if (tag) tag->SetCarParent(car->GetTransform());
        return tag;
    }

    engine::Coroutine SetupRace() {
        manager->SceneData = DragRaceSceneData::Find();
        std::shared_ptr<CarData> myData, aiData;
        if (DragRaceSceneData* c = manager->SceneData.get()) {
            myData = c->myData;
            aiData = c->aiData;
        }
        // Both records are needed, so one missing record replaces the pair. If practiceCars is not
        // set, Make returns null for the missing record and the error branch below ends the setup.
        if (!myData || !aiData) {
            engine::Debug::LogWarning("Drag race: no challenge came with the scene; a practice race is run");
            if (manager->practiceCars) std::tie(myData, aiData) = manager->practiceCars();
        }
        ICar* mine = Make(myData, S()._myStartPos.get(), S()._carParent.get());
        ICar* theirs = Make(aiData, S()._aiStartPos.get(), S()._carParent.get());
        data->dragRaceCarData._myCar = mine;
        data->dragRaceCarData._aiCar = theirs;
        VQ::CarController* my = MyC();
        VQ::CarController* ai = AIC();
        if (!mine || !theirs || !my || !ai) {
            engine::Debug::LogError("Drag race: the cars could not be made; back to the town");
            // This path leaves before the close at the end of the routine, so the loading panel
            // has to be closed here as well.
            if (SceneLoader* l = SceneLoader::Instance()) l->CloseLoadingPanel();
            if (UI_Manager* ui = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr)
                ui->TurnCity();
            co_return;
        }
        my->EngineCanConsumeFuel = false;
        ai->EngineCanConsumeFuel = false;
        // The engine waits for the intro; set before the player gets in.
        my->EngineCanOn = false;
        mine->SetState(ICar::CarStateID::Idle);
        if (CarSettings* s = mine->CarSettings(); s && s->enterDoor) s->enterDoor->OnInteract();
        if (auto* c = mine->CarContainer()) c->RestoreAll();
        SetAutomatic(my, false);
        theirs->SetState(ICar::CarStateID::Drive);
        if (auto* c = theirs->CarContainer()) c->RestoreAll();
        // The nitro override answers only a car with a control source, and the racer's car has
        // none of its own: give it one that presses nothing.
        if (!ai->CarControl()) {
            engine::GameObject* body = ai->gameObject();
            auto* hands = body->GetComponent<VQ::ScriptedCarControl>();
            if (!hands) hands = body->AddComponent<VQ::ScriptedCarControl>();
            ai->SetCarControl(hands);
        }
        if (ai->Engine.EnableBoost && ai->BoostAmount > 0) engine::Debug::Log("Drag race: the racer's car carries nitro");
        // From here the racer's throttle is AIAcceleration. StateBrake stays on until the race
        // state releases it; the roll-up before that moves the car by setting its position.
        ai->AIAccelerationMode = true;
        ai->AIAcceleration = 0;
        ai->StateBrake = true;
        // Next to no steering for either car; LaneHold corrects what is left in position and yaw.
        my->Steer.MaxSteerAngle = 0.1f;
        ai->Steer.MaxSteerAngle = 0.1f;
        ShowDrivePanel(false);
        manager->AICanvas = Tag(C().aiCanvasPrefab, theirs);
        manager->PlayerCanvas = Tag(C().playerCanvasPrefab, mine);
        if (manager->PlayerCanvas) manager->PlayerCanvas->UpdatePlayerNameText();
        if (manager->AICanvas) manager->AICanvas->UpdateAINameText();
        co_await engine::WaitForSeconds(DragRaceTimeConst::SetupRaceDelayTime);
        manager->SetDragRaceState(ID::WaitEngine);
        if (SceneLoader* l = SceneLoader::Instance()) l->CloseLoadingPanel();
    }
};

// Plays the start camera's move, hands the view to the driving camera and waits until the player
// has started the engine. The camera is fixed at construction, so it must be picked before
// DragRaceStatesInit.
class DragRaceWaitEngineState : public StateBase {
public:
    DragRaceWaitEngineState(DragRaceManager* m, engine::GameObject* camera)
        : StateBase(m, ID::WaitEngine), startCamera_(camera) {}
    void OnEnter() override { manager->RunRoutine(WaitEngineStart()); }

private:
    float FindAnimationDuration() {
        DragRaceDolly* dolly = startCamera_ ? startCamera_->GetComponentInChildren<DragRaceDolly>(true) : nullptr;
        return dolly ? dolly->clipLength : 0.0f;
    }
    engine::Coroutine WaitEngineStart() {
        DragRaceDolly* dolly = startCamera_ ? startCamera_->GetComponentInChildren<DragRaceDolly>(true) : nullptr;
        if (dolly) dolly->SetEnabled(true);
        co_await engine::WaitForSeconds(FindAnimationDuration() + 1.0f);
        if (VQ::CarController* ai = AIC()) ai->StartEngine();
        ShowDrivePanel(true);
        if (VQ::UI::MobileUI* m = C()._mobileDriveUI.get(); m && m->ExitFromCar) m->ExitFromCar->gameObject()->SetActive(false);
        if (VQ::UI::MobileUI* m = C()._mobileDriveUI.get()) m->SelectControl(0);
        VQ::CarController* my = MyC();
        // Lifts the lock put on in Setup; the loop below waits for the engine to run.
        if (my) my->EngineCanOn = true;
        if (VQ::CameraController* cam = S().cameraController.get(); cam && my) cam->Initialize(my);
        if (startCamera_) startCamera_->SetActive(false);  // the driving camera takes over
        engine::Debug::Log("Drag race: start the engine");
        for (;;) {
            my = MyC();
            if (my && my->EngineIsOn()) {
                co_await engine::WaitForSeconds(0.1f);
                manager->SetDragRaceState(ID::Prepare);
                co_return;
            }
            co_await engine::WaitForEndOfFrame();
        }
    }
    engine::Ref<engine::GameObject> startCamera_;
};

// Brings both cars to the start line. The player has to stop with his front less than 1 m short of
// it, while a coroutine rolls the racer up. Being past the line starts a countdown to elimination.
class DragRacePrepareState : public StateBase {
public:
    static constexpr float kRollUpSeconds = 3.5f;
    explicit DragRacePrepareState(DragRaceManager* m) : StateBase(m, ID::Prepare) {}

    void OnEnter() override {
        manager->RunRoutine(PrepareRace());
        manager->RunRoutine(MoveCarToRacePosition(AI(), StartLine(S()), kRollUpSeconds));
    }
    void OnTick() override {
        LaneHold();
        // 0 is the line itself and negative values lie before it: -0.5 is in the stopping zone, -3
        // is too far back and 0.2 is over the line.
        const float p = LineDistance();
        const float speed = Speed(My());
        if (p > -1 && !G()._hasEliminateRisk) {
            Show(C().moveRaceLinePart.get(), false);
            Show(C().slowDownPart.get(), true);
            // The still time is counted without a break: a speed of 0.1 or more sets it back to 0.
            _pendingTimer = speed < 0.1f ? _pendingTimer + engine::Time::deltaTime : 0.0f;
        } else {
            Show(C().moveRaceLinePart.get(), true);
            Show(C().slowDownPart.get(), false);
            _pendingTimer = 0;
        }
        _isPlayerArrived = p > -1;
        if (p > 0) {
            G()._hasEliminateRisk = true;
            Show(C().moveRaceLinePart.get(), false);
            Show(C().slowDownPart.get(), false);
            if (DragRaceManagerPanel* panel = Panel()) panel->OpenReturnRacePanel(true);
            S()._currentEliminateTime -= engine::Time::deltaTime;
            CheckEliminatePlayer();
        } else {
            // Going back to the line or behind it restores the full countdown, so time spent over
            // the line does not add up over several tries.
            S()._currentEliminateTime = G()._eliminatePlayerTime;
            if (DragRaceManagerPanel* panel = Panel()) panel->OpenReturnRacePanel(false);
            G()._hasEliminateRisk = false;
        }
        if (G()._playerEliminated)
            if (VQ::CarController* my = MyC()) my->StateBrake = true;
    }

    // Holds when the racer's roll-up is done, the player is in the zone before the line, both cars
    // stand still, and the player has done so for more than 2 s. PrepareRace waits on it.
    bool RaceStartCondition() {
        return data->opponentData._isAIArrived && _isPlayerArrived && !G()._hasEliminateRisk && Speed(My()) < 0.1f &&
               Speed(AI()) < 0.1f && _pendingTimer > 2.0f;
    }

private:
    void CheckEliminatePlayer() {
        if (S()._currentEliminateTime <= 0) {
            // Both flags are set before the change to End, which reads them to fill the result.
            G()._playerEliminated = true;
            G()._winnerIsPlayer = false;
            Show(C().returnToRace.get(), false);
            manager->SetDragRaceState(ID::End);
            return;
        }
        ReturnRacePanel* back = C().returnToRace.get();
        engine::Text* t = back ? back->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (!t) return;
        std::string text = C()._eliminateTimeLocalizedText;
        const std::string n = std::to_string((int)S()._currentEliminateTime);
        // A translation without {0} gets the number at its end. The cast above drops the fraction,
        // so 2.9 s left shows as 2.
        if (const size_t at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, n);
        else
            text += " " + n;
        t->text = text;
    }

    engine::Coroutine PrepareRace() {
        if (DragRaceManagerPanel* panel = Panel()) panel->OpenPrepareRacePanel(true);
        Show(C().moveRaceLinePart.get(), true);
        // The state test keeps this routine from moving on to Pending when the player has been
        // eliminated and the race is already in End.
        co_await engine::WaitUntil([this] { return manager->CurrentStateID() == ID::Prepare && RaceStartCondition(); });
        if (DragRaceManagerPanel* panel = Panel()) panel->StartEngine();
        manager->SetDragRaceState(ID::Pending);
    }

    // Slides the racer's car along z until its front, not its origin, is at lineZ. The position is
    // set directly, so throttle and brake play no part.
    engine::Coroutine MoveCarToRacePosition(ICar* car, float lineZ, float time) {
        if (!car || !car->GetTransform()) co_return;
        engine::Transform* t = car->GetTransform();
        // With the origin at 100, the front at 102 and the line at 110, the target is 108.
        const float target = lineZ - (Front(car) - t->position().z);
        const float origin = t->position().z;
        float clock = 0, s = 0.1f;
        auto* wheels = t->GetComponentInChildren<WheelController>();
        const float radius = wheels && wheels->GetWheelsRadius() > 0 ? wheels->GetWheelsRadius() : 0.35f;
        while (std::fabs(t->position().z - target) > 0.01f && time > 0) {
            Vector3 p = t->position();
            p.z = origin + (target - origin) * engine::Mathf::Clamp01(clock / time);
            MoveCar(car, p);
            if (auto* rb = car->Rigidbody()) rb->SetVelocity(Vector3(0, 0, 0));
            // The clock itself is slowed by s, so the roll takes longer than the given time.
            // RollUpFactor then works out the next step's s from the new clock.
            clock += engine::Time::deltaTime * s;
            s = RollUpFactor(clock / time);
            if (wheels) wheels->WheelRotateAnimation(s * 510.0f / time / radius);
            co_await engine::NextFrame();
            // The car can lose its transform during the wait, and t must not be used then. Leaving
            // here keeps _isAIArrived unset, so the start condition does not come true.
            if (!car->GetTransform()) co_return;
        }
        Vector3 p = t->position();
        p.z = target;
        MoveCar(car, p);
        data->opponentData._isAIArrived = true;
    }

    bool _isPlayerArrived = false;
    float _pendingTimer = 0;
};

// Runs the lights while OnTick watches for a false start. The two share _isPlayerEliminated:
// OnTick sets it and sends the race to End, and the coroutine, which may be in the middle of a
// wait, checks it before it changes the lights again.
class DragRacePendingState : public StateBase {
public:
    explicit DragRacePendingState(DragRaceManager* m) : StateBase(m, ID::Pending) {}
    void OnEnter() override { manager->RunRoutine(PendingRace()); }
    void OnTick() override {
        LaneHold();
        if (_isPlayerEliminated) return;
        if (LineDistance() > 0 || Speed(My()) > 0.1f) {
            _isPlayerEliminated = true;
            G()._winnerIsPlayer = false;
            engine::Debug::Log("Drag race: false start");
            if (DragRaceManagerPanel* panel = Panel()) panel->ClosePendingPanel();
            manager->SetDragRaceState(ID::End);
        }
    }

private:
    void Lights(bool y1, bool y2, bool g, bool finish) {
        if (DragRaceManagerPanel* panel = Panel(); panel && panel->pendingPanel) panel->pendingPanel->SetTrafficLights(y1, y2, g);
        auto clip = finish ? S().dragRaceStartFinishAudioClip : S().dragRaceStartAudioClip;
        if (engine::AudioSource* a = S().dragRaceStartAudioSource.get(); a && clip) a->PlayOneShot(clip, finish ? 1.0f : 0.45f);
    }
    void StopRevving() {
        if (VQ::CarController* ai = AIC()) ai->AIAcceleration = 0;
    }
    engine::Coroutine PendingRace() {
        if (_isPlayerEliminated || Speed(My()) > 0.1f) co_return;
        if (VQ::CarController* ai = AIC()) {
            // The racer revs in gear 0 at full throttle while StateBrake from Setup is still on.
            // Automatic shifting comes back at the green light, before the brake is released.
            SetAutomatic(ai, false);
            ai->SetCurrentGear(0);
            ai->AIAcceleration = 1;
        }
        Show(C().slowDownPart.get(), false);
        if (DragRaceManagerPanel* panel = Panel()) panel->OpenPrepareRacePanel(false);
        Lights(true, false, false, false);
        co_await engine::WaitForSeconds(1.0f);
        // Drops the racer's throttle and ends the routine; going on would put a race that is
        // already over back into Race.
        if (_isPlayerEliminated) co_return StopRevving();
        Lights(false, true, false, false);
        // With the 1 s before it, the green light comes 2.5 to 3.5 s after the first amber.
        co_await engine::WaitForSeconds(engine::Random::Range(1.5f, 2.5f));
        if (_isPlayerEliminated) co_return StopRevving();
        Lights(false, false, true, true);
        if (VQ::CarController* ai = AIC()) SetAutomatic(ai, true);
        if (DragRaceWomanController* w = S().dragRaceWomanController.get()) w->PlayRaceStartAnimation();
        if (DragRaceManagerPanel* panel = Panel()) panel->StartRace();
        engine::Debug::Log("Drag race: green light");
        manager->SetDragRaceState(ID::Race);
        // Race is already the current state during this wait: the lights stay up 1.5 s into it, so
        // this state object must outlive its own turn.
        co_await engine::WaitForSeconds(1.5f);
        if (DragRaceManagerPanel* panel = Panel()) panel->ClosePendingPanel();
    }
    bool _isPlayerEliminated = false;
};

// Times both cars from the green light and moves to End once each has finished or, for the racer,
// dropped out. The timer and the racer's flags are not reset in OnEnter, so one object serves one
// race; DragRaceStatesInit makes a fresh one.
class DragRaceRaceState : public StateBase {
public:
    explicit DragRaceRaceState(DragRaceManager* m) : StateBase(m, ID::Race) {}
    void OnEnter() override {
        endPositionZ = FinishLine(S());
        startPositionZ = StartLine(S());
        if (DragRaceManagerPanel* panel = Panel()) panel->OpenPrepareRacePanel(false);
        if (DragRaceDistancePanel* d = C().dragRaceDistancePanel.get()) d->SetSlidersActive(true);
        if (manager->PlayerCanvas) manager->PlayerCanvas->DisableText();
        if (manager->AICanvas) manager->AICanvas->DisableText();
        manager->RunRoutine(StartRace());
    }
    void OnTick() override {
        timer += engine::Time::deltaTime;
        LaneHold();
        const float myFront = Front(My()), aiFront = Front(AI());
        const float myProgress = Progress(myFront, startPositionZ, endPositionZ);
        const float aiProgress = Progress(aiFront, startPositionZ, endPositionZ);
        // The player is tested first: if both cars cross in the same tick, _isAIEnd is still false
        // and he wins.
        if (endPositionZ - myFront < 0 && !G()._isMyEnd) EndPlayerRace();
        if (endPositionZ - aiFront < 0 && !G()._isAIEnd) EndAIRace();
        DragRaceDistancePanel* d = C().dragRaceDistancePanel.get();
        if (!G()._isMyEnd) {
            if (PlayerResultCanvas* r = C()._playerResultCanvas.get()) r->UpdateTexts(DragRaceTimeText(timer) + " s", SpeedText(My()));
            if (d && d->playerDistanceSlider) d->playerDistanceSlider->UpdateDistanceSlider(myProgress);
        }
        if (!G()._isAIEnd) {
            // The racer's boost is asked for once he is past a fifth of the strip, until he
            // finishes or drops out.
            if (aiProgress > 0.2f)
                if (VQ::CarController* ai = AIC()) ai->BoostAI = true;
            if (VQ::CarController* ai = AIC(); ai && ai->InBoost && !aiNitroSeen) {
                aiNitroSeen = true;
                engine::Debug::Log("Drag race: the racer's nitro fires");
            }
            WatchRacerGoing(aiFront);
            if (AIResultCanvas* r = C()._aiResultCanvas.get()) r->UpdateTexts(DragRaceTimeText(timer) + " s", SpeedText(AI()));
            if (d && d->aiDistanceSlider) d->aiDistanceSlider->UpdateDistanceSlider(aiProgress);
        }
        // After the player's finish the race goes on until the racer has finished too or is
        // retired, which is why the stuck watch is needed.
        if (G()._isMyEnd && G()._isAIEnd) manager->SetDragRaceState(ID::End);
    }

    // A racer's car that makes no headway for this long after its start cannot
    // finish; the race would wait for it for ever.
    static constexpr float kRacerStuckSeconds = 8.0f;
    static constexpr float kRacerHeadway = 1.0f;  // m

private:
    // The racer sets off 0.25 to 0.75 s after the green light, while the timer is already running.
    // aiReleased starts the stuck watch, so this wait does not count as standing still.
    engine::Coroutine StartRace() {
        co_await engine::WaitForSeconds(engine::Random::Range(0.25f, 0.75f));
        if (VQ::CarController* ai = AIC()) {
            ai->StateBrake = false;
            ai->AIAcceleration = 1;
        }
        aiReleased = true;
    }
    // Headway is measured from the last mark: with a mark of 50, a front at 50.8 lets the still
    // time run on, while 51.1 sets a new mark and clears it. A car that creeps less than 1 m in 8
    // s is therefore retired as well.
    void WatchRacerGoing(float aiFront) {
        if (!aiReleased) {
            aiMark = aiFront;
            return;
        }
        if (aiFront > aiMark + kRacerHeadway) {
            aiMark = aiFront;
            aiStill = 0;
            return;
        }
        aiStill += engine::Time::deltaTime;
        if (aiStill >= kRacerStuckSeconds) RetireAI();
    }
    // The racer drops out: he counts as finished behind the player, with no time.
    void RetireAI() {
        if (VQ::CarController* ai = AIC()) {
            ai->BoostAI = false;
            ai->StateBrake = true;
            ai->AIAcceleration = 0;
        }
        for (TextPartBase* t : std::initializer_list<TextPartBase*>{C().aiTimeResultPart.get(), C().aiSpeedResultPart.get()})
            if (t) t->SetZeroText();
        // Kept apart from _isAIEnd so that EndPlayerRace can tell a racer who dropped out from one
        // who finished first.
        aiRetired = true;
        G()._isAIEnd = true;
        engine::Debug::Log("Drag race: the racer's car cannot go on; he drops out");
    }
    void EndPlayerRace() {
        myEndTime = timer;
        if (VQ::CameraController* cam = S().cameraController.get()) cam->Uninitialize();
        if (DragRaceEndCameraController* e = S().dragRaceEndCamera.get()) e->EnableRandomEndCamera();
        ShowDrivePanel(false);
        if (DragRaceDistancePanel* d = C().dragRaceDistancePanel.get()) d->SetSlidersActive(false);
        // The player wins if the racer is still on the strip or has dropped out. Otherwise the
        // flag keeps its value. This must be settled before both end flags are set, as End reads
        // it.
        if (!G()._isAIEnd || aiRetired) G()._winnerIsPlayer = true;
        if (auto* t = C().playerTimeResultPart.get()) t->SetText(DragRaceTimeText(myEndTime) + "s");
        if (auto* t = C().playerSpeedResultPart.get()) t->SetText(SpeedText(My()));
        G()._isMyEnd = true;
        engine::Debug::Log("Drag race: the player finished in " + DragRaceTimeText(myEndTime) + " s");
    }
    // Stops the racer and notes his time. The winner is not settled here: EndPlayerRace reads
    // _isAIEnd when the player crosses.
    void EndAIRace() {
        aiEndTime = timer;
        if (VQ::CarController* ai = AIC()) {
            ai->BoostAI = false;
            ai->StateBrake = true;
            ai->AIAcceleration = 0;
        }
        if (auto* t = C().aiTimeResultPart.get()) t->SetText(DragRaceTimeText(aiEndTime) + "s");
        if (auto* t = C().aiSpeedResultPart.get()) t->SetText(SpeedText(AI()));
        G()._isAIEnd = true;
        engine::Debug::Log("Drag race: the racer finished in " + DragRaceTimeText(aiEndTime) + " s");
    }

    float endPositionZ = 0, startPositionZ = 0, timer = 0, myEndTime = 0, aiEndTime = 0;
    bool aiReleased = false, aiRetired = false, aiNitroSeen = false;
    float aiMark = 0, aiStill = 0;  // the racer's front when he last made headway, and the time since
};

// Brakes both cars, fills the result block and records the outcome. It is entered from Prepare,
// Pending or Race, so the race panel may never have been shown.
class DragRaceEndState : public StateBase {
public:
    explicit DragRaceEndState(DragRaceManager* m) : StateBase(m, ID::End) {}
    void OnEnter() override { SetupEndRace(); }

private:
    void SetupEndRace() {
        if (VQ::CarController* my = MyC()) {
            my->StateBrake = true;
            // Takes the throttle from the player: the car now follows AIAcceleration, set to 0
            // below.
            my->AIAccelerationMode = true;
            my->AIAcceleration = 0;
        }
        if (VQ::CarController* ai = AIC()) {
            ai->StateBrake = true;
            ai->AIAcceleration = 0;
        }
        // The names come from the tags, because the racer's was drawn at random and a second draw
        // could differ. The tags may be hidden by now, but their text is still there.
        if (auto* n = C().aiNamePart.get(); n && manager->AICanvas && manager->AICanvas->driverNameText)
            n->SetText(manager->AICanvas->driverNameText->text);
        if (auto* n = C().playerNamePart.get(); n && manager->PlayerCanvas && manager->PlayerCanvas->driverNameText)
            n->SetText(manager->PlayerCanvas->driverNameText->text);
        if (DragRaceManagerPanel* panel = Panel()) {
            panel->OpenRacePanel(false);
            panel->OpenEndPanel(true);
        }
        if (DragRaceDistancePanel* d = C().dragRaceDistancePanel.get()) d->SetSlidersActive(false);
        ShowDrivePanel(false);
        const bool won = G()._winnerIsPlayer;
        // Without a carrier, as in a practice race, no result is stored and the kept stake is left
        // alone.
        if (DragRaceSceneData* c = manager->SceneData.get()) {
            c->win = won;
            DragRaceKeptStake::SetResult(won);
        }
        RaceResultPart* result = C().raceResultPart.get();
        if (result) result->SetWin(won && !G()._hasEliminateRisk);
        if (G()._playerEliminated) {
            for (TextPartBase* t : std::initializer_list<TextPartBase*>{C().aiSpeedResultPart.get(), C().playerSpeedResultPart.get(),
                                                                        C().aiTimeResultPart.get(), C().playerTimeResultPart.get()})
                if (t) t->SetZeroText();
            if (result) result->SetWin(false);
        }
        // The end panel's return button takes the pointer.
        if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor.Invoke(true);
        engine::Debug::Log(std::string("Drag race: ") + (won ? "won" : "lost"));
    }
};

}  // namespace

// ---- the manager ----

void DragRaceManager::OnEnable() { engine::Localization::OnLanguageChanged.Add(this, &DragRaceManager::LocalizeText); }

void DragRaceManager::OnDisable() { engine::Localization::OnLanguageChanged.RemoveAll(this); }

// The order matters. Opening the panel comes first, because its Init replaces the whole canvas
// record that is completed further down. The tuning must be applied before the end distance is
// drawn, and the start camera picked before the states are built, as WaitEngine receives it in its
// constructor. Setup is entered when these are in place.
void DragRaceManager::Start() {
    if (EventManager::UIEvents.UIManager.IsSet())
        if (UI_Manager* ui = EventManager::UIEvents.UIManager()) ui->OpenPanel(BaseUIPanel::PanelID::DragRacePanel, this);
    _aiResultCanvas = engine::FindObjectOfType<AIResultCanvas>(true);
    _playerResultCanvas = engine::FindObjectOfType<PlayerResultCanvas>(true);
    if (EventManager::UIEvents.OpenDragRacePanel.IsSet()) EventManager::UIEvents.OpenDragRacePanel.Invoke(this);
    if (!dragRaceGameData.remoteConfigData._dragRaceConfig)
        dragRaceGameData.remoteConfigData._dragRaceConfig = HC_DragRace::LoadOrDefault();
    dragRaceGameData.ApplyRemoteConfig();
    AdjustEndDistance();
    if (DragRaceInitialCameraController* c = dragRaceGameData.settingsData.dragRaceInitialCamera.get())
        _selectedStartCamera = c->EnableRandomStartCamera();
    CanvasSettings& cs = dragRaceGameData._canvasSettings;
    cs.InitDragRaceResultCanvas(_playerResultCanvas.get(), _aiResultCanvas.get());
    cs._drivePanel = engine::FindObjectOfType<DrivePanel>(true);
    cs._mobileDriveUI = engine::FindObjectOfType<VQ::UI::MobileUI>(true);
    DragRaceStatesInit();
    SetDragRaceState(StateID::Setup);
    const float clock = DrawRaceClock();
    if (applyClock) applyClock(clock);
    LocalizeText();
}

void DragRaceManager::Update() { Tick(); }

// Picks between two clock values: a draw of 0 gives 12, any other draw gives 23.
float DragRaceManager::DrawRaceClock() { return engine::Random::Range(0, 3) != 0 ? 23.0f : 12.0f; }

void DragRaceManager::AdjustEndDistance() {
    GeneralData& g = dragRaceGameData.generalData;
    g._endDis = engine::Random::Range(g._minimumEndRaceLine, g._maximumEndRaceLine);
    if (DragRaceEndCameraController* e = dragRaceGameData.settingsData.dragRaceEndCamera.get())
        e->transform()->SetLocalPosition(Vector3(0, 0, g._endDis));
}

void DragRaceManager::LocalizeText() {
    dragRaceGameData._canvasSettings._eliminateTimeLocalizedText = engine::Localization::Get("ui_dragRace_eliminate");
}

// Builds new states, so that their timers and flags start from the defaults. Clearing destroys the
// old ones, and their coroutines work through the state's own pointer, so none may be running when
// this is called.
void DragRaceManager::DragRaceStatesInit() {
    states.clear();
    states[StateID::Setup] = std::make_unique<DragRaceSetupState>(this);
    states[StateID::WaitEngine] = std::make_unique<DragRaceWaitEngineState>(this, _selectedStartCamera.get());
    states[StateID::Prepare] = std::make_unique<DragRacePrepareState>(this);
    states[StateID::Pending] = std::make_unique<DragRacePendingState>(this);
    states[StateID::Race] = std::make_unique<DragRaceRaceState>(this);
    states[StateID::End] = std::make_unique<DragRaceEndState>(this);
}

// An id without a state, such as Eliminate, is ignored and the current state stays.
void DragRaceManager::SetDragRaceState(StateID id) {
    auto it = states.find(id);
    if (it == states.end() || !it->second) return;
    SetState(it->second.get());
}

// Eliminate has no entry in states; here it means that no drag-race state is current.
DragRaceManager::StateID DragRaceManager::CurrentStateID() const {
    auto* s = dynamic_cast<IDragRaceState*>(_currentState);
    return s ? s->CurrentStateID() : StateID::Eliminate;
}
