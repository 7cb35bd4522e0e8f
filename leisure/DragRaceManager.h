#pragma once
// The drag-race scene's race: the race data with its parts, the camera
// pickers, the starter figure and the manager, a state machine of six states
// (Setup, WaitEngine, Prepare, Pending, Race, End) ticked every frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/bases/BaseStateMachineMonoBehavior.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "leisure/DragRaceData.h"
#include "leisure/DragRaceHud.h"

class ICar;
class InputManager;
namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine
namespace VQ {
class CarController;
class CameraController;
}  // namespace VQ

class IDragRaceState {
public:
    enum class DragRaceStateID { Setup = 0, WaitEngine = 1, Pending = 2, Eliminate = 3, Prepare = 4, Race = 5, End = 6 };
    virtual ~IDragRaceState() = default;
    virtual DragRaceStateID CurrentStateID() const = 0;
};

struct DragRaceTimeConst {
    static constexpr float SetupRaceDelayTime = 1.0f;  // s
};

struct GeneralData {
    bool _isMyEnd = false, _isAIEnd = false, _winnerIsPlayer = false, _hasEliminateRisk = false,
         _playerEliminated = false;
    float _endDis = 300, _additionalTorque = 100, _generalTimer = 20, _raceLineWaitTime = 3, _raceStartOffset = 2,
          _eliminatePlayerTime = 5, _forgivenessLine = -0.3f, _minimumDifficultyPercentage = 0.95f,
          _minimumEndRaceLine = 0, _maximumEndRaceLine = 0;
};

struct OpponentData {
    bool _isAIArrived = false;
    engine::Vector2 _aiPowerVector{0, 0};
    float _aiPower = 0, _aiGearTime = 0, _aiGearTmpTime = 0;
    int _lastAIWantGear = 0, _aiWantGear = 0;
};

struct RemoteConfigData {
    std::shared_ptr<HC_DragRace> _dragRaceConfig;
};

struct DragRaceCarData {
    ICar* _myCar = nullptr;
    ICar* _aiCar = nullptr;
    VQ::CarController* MyController() const;
    VQ::CarController* AIController() const;
};

struct DragRaceInput {
    engine::Ref<InputManager> _inputManager;
};

class DragRaceInitialCameraController;
class DragRaceEndCameraController;
class DragRaceWomanController;

struct SettingsData {
    engine::Ref<engine::GameObject> _raceStartPoint, _raceEndPoint;
    engine::Ref<engine::Transform> _myStartPos, _aiStartPos, _carParent;
    engine::Ref<DragRaceInitialCameraController> dragRaceInitialCamera;
    engine::Ref<DragRaceEndCameraController> dragRaceEndCamera;
    engine::Ref<VQ::CameraController> cameraController;
    engine::Ref<DragRaceWomanController> dragRaceWomanController;
    engine::Ref<engine::AudioSource> dragRaceStartAudioSource;
    std::shared_ptr<engine::AudioClip> dragRaceStartAudioClip, dragRaceStartFinishAudioClip;
    float _currentEliminateTime = 5;
};

struct DragRaceGameData {
    DragRaceInput dragRaceInput;
    GeneralData generalData;
    DragRaceCarData dragRaceCarData;
    RemoteConfigData remoteConfigData;
    OpponentData opponentData;
    SettingsData settingsData;
    CanvasSettings _canvasSettings;

    void ApplyRemoteConfig();
    bool CalculateIsPlayerPassed() const;
    bool CalculateIsAIPassed() const;
};

// A camera that flies in along a straight dolly over its clip length.
class DragRaceDolly : public engine::MonoBehaviour {
public:
    engine::Vector3 from, to;
    engine::Vector3 lookAt;
    float clipLength = 4.0f;  // s
    void Update() override;

private:
    float t_ = 0;
};

class DragRaceInitialCameraController : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> startCameras;
    engine::GameObject* EnableRandomStartCamera();
};

class DragRaceEndCameraController : public engine::MonoBehaviour {
public:
    static constexpr float kBlendSeconds = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> endCameras;
    bool _enter = true;
    float defaultBlendTime = 0;  // the scene's camera blend, set on the first finish camera
    engine::GameObject* EnableRandomEndCamera();
};

// The starter figure: her arm drops when the race starts.
class DragRaceWomanController : public engine::MonoBehaviour {
public:
    std::string AnimationName = "raceStart";
    bool raceStart = false;  // the animator's bool parameter
    engine::Ref<engine::Transform> arm;
    void PlayRaceStartAnimation();
    void Update() override;

private:
    float armAngle_ = 170;  // degrees about the shoulder
};

class DragRaceManager : public BaseStateMachineMonoBehavior {
public:
    using StateID = IDragRaceState::DragRaceStateID;

    DragRaceGameData dragRaceGameData;
    engine::Ref<PlayerResultCanvas> _playerResultCanvas;
    engine::Ref<AIResultCanvas> _aiResultCanvas;
    engine::Ref<engine::GameObject> _selectedStartCamera;
    std::map<StateID, std::unique_ptr<IState>> states;
    engine::Ref<DragRaceSceneData> SceneData;
    engine::Ref<DragRaceCarCanvas> PlayerCanvas, AICanvas;
    // The scene's light for the drawn hour, and the two cars of a race that
    // came without a challenge (the scene started on its own).
    std::function<void(float clock)> applyClock;
    std::function<std::pair<std::shared_ptr<CarData>, std::shared_ptr<CarData>>()> practiceCars;

    DragRaceGameData& GameData() { return dragRaceGameData; }
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetDragRaceState(StateID id);
    StateID CurrentStateID() const;
    void RunRoutine(engine::Coroutine routine) { StartCoroutine(std::move(routine)); }
    void LocalizeText();
    void AdjustEndDistance();
    // Time of day: 23 o'clock with probability 2/3, else 12.
    static float DrawRaceClock();

private:
    void DragRaceStatesInit();
};

// Race measures shared by the states (world z, metres).
namespace DragRaceMeasure {
float Front(ICar* car);
float Speed(ICar* car);
float StartLine(const SettingsData& s);
float FinishLine(const SettingsData& s);
// 1 once past the finish, 0 behind the start, else the share of the strip run.
float Progress(float front, float startLine, float finishLine);
// The roll-up's speed factor at the share u of its nominal time.
float RollUpFactor(float u);
}  // namespace DragRaceMeasure
