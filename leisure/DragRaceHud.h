/*
 * Declares the components a drag race writes to and the record that gathers references to them.
 * DragRaceManagerPanel owns a CanvasSettings, and its Init copies that record into the manager's
 * race data; the states work on the copy from then on. Several components have no code of their
 * own and serve as distinct types, so that a text or panel can be held by a typed reference.
 */
#pragma once
// What the player sees of a drag race besides the cars: the race panel and
// its sub-panels, the hints and result texts, the live read-outs, the
// distance sliders, the name tags, the shift rating and the result block.
// They hold no race logic: the race states fill them.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"

struct UserStats;
class DragRaceManager;
class DrivePanel;
namespace VQ {
class CarController;
namespace UI {
class MobileUI;
}
}  // namespace VQ

// Base of the single-text parts. SetText does nothing while partText is unbound, and SetZeroText
// goes through it, so callers need to check only the part itself.
class TextPartBase : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> partText;
    engine::Text* PartText() const { return partText.get(); }
    void SetText(const std::string& text);
    void SetZeroText() { SetText("0"); }
};
// Each use makes a type with no members of its own, so a reference meant for the player's time
// cannot be bound to the racer's by mistake.
#define CARLOT_TEXT_PART(Name) \
    class Name : public TextPartBase {};
CARLOT_TEXT_PART(PlayerNamePart)
CARLOT_TEXT_PART(AINamePart)
CARLOT_TEXT_PART(PlayerTimeResultPart)
CARLOT_TEXT_PART(AITimeResultPart)
CARLOT_TEXT_PART(PlayerSpeedResultPart)
CARLOT_TEXT_PART(AISpeedResultPart)
CARLOT_TEXT_PART(MoveRaceLinePart)
CARLOT_TEXT_PART(SlowDownPart)
CARLOT_TEXT_PART(BetResultPart)
CARLOT_TEXT_PART(RaceTimerPart)
CARLOT_TEXT_PART(StartEnginePart)
CARLOT_TEXT_PART(TotalBetLabelPart)
CARLOT_TEXT_PART(TotalBetResultPart)
#undef CARLOT_TEXT_PART

// The live read-out of one car: time and speed.
class DragRaceResultCanvasBase : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> raceTimeText, carSpeedText;
    void UpdateTexts(const std::string& totalRaceTime, const std::string& carSpeed);
};
class PlayerResultCanvas : public DragRaceResultCanvasBase {};
class AIResultCanvas : public DragRaceResultCanvasBase {};

// The name tag above a car.
class DragRaceCarCanvas : public engine::MonoBehaviour {
public:
    static constexpr float kRayRise = 20.0f, kRayLength = 30.0f, kAboveHit = 0.4f;  // m
    static constexpr float kScale = 0.0005f;  // world metres per canvas unit
    engine::Ref<engine::Text> driverNameText;
    // Filled on the first name lookup and reused after it; a container set beforehand is used as
    // it is.
    std::shared_ptr<UserStats> nameContainer;
    engine::Text* DriverNameText() const { return driverNameText.get(); }
    void UpdatePlayerNameText();
    void UpdateAINameText();
    void SetCarParent(engine::Transform* car);
    // Hides the tag but leaves its text in place, as the end state still copies it into the result
    // block.
    void DisableText() { gameObject()->SetActive(false); }
};

class DistanceSlider : public engine::MonoBehaviour {
public:
    // When this is unset, Awake looks for a slider on the same object.
    engine::Ref<engine::Slider> _slider;
    void Awake() override;
    // The race state passes progress along the strip here, from 0 at the start line to 1 at the
    // finish.
    void UpdateDistanceSlider(float fraction);
};

class DragRaceDistancePanel : public engine::MonoBehaviour {
public:
    engine::Ref<DistanceSlider> playerDistanceSlider, aiDistanceSlider;
    DistanceSlider* PlayerDistanceSlider() const { return playerDistanceSlider.get(); }
    DistanceSlider* AIDistanceSlider() const { return aiDistanceSlider.get(); }
    void SetSlidersActive(bool active);
};

// Rates each gear change of the player's car: late, good or best.
class DragRaceShiftUI : public engine::MonoBehaviour {
public:
    enum class Rating { None, Late, Good, Best };
    static constexpr float kShowSeconds = 1.0f;
    // r = (cut - rpm) / cut: below 0.15 best, below 0.3 good, below 1 late.
    static Rating Rate(float cutOffRpm, float engineRpm);

    std::vector<engine::Ref<engine::GameObject>> shiftingTexts;  // late, good, best
    // Found by a scene search on first use; while the search finds nothing, the next use searches
    // again.
    engine::Ref<DragRaceManager> _dragRaceManager;
    // The figures behind the last gear change looked at. They are stored before Rate is called, so
    // a change that earns no rating updates them too.
    float _cutOffRpm = 0, _currentEngineRpm = 0;

    void OnEnable() override;
    void OnDisable() override;
    void ControlShiftingUI(int gearIndex, bool nextGear);
    void EnableShifting(bool late, bool good, bool best);

private:
    VQ::CarController* PlayerCar();
    engine::Coroutine Display(bool late, bool good, bool best);
    // The car whose gear event carries this object's handler; null while not subscribed.
    engine::Ref<VQ::CarController> listened_;
};

class PendingPanel : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> trafficLights;  // amber, amber, green
    void SetTrafficLights(bool y1, bool y2, bool g);
};

class RaceResultPart : public engine::MonoBehaviour {
public:
    // SetWin shows one of the two and hides the other, from the player's point of view.
    engine::Ref<engine::GameObject> win, lose;
    engine::Ref<engine::Text> playerRank, aiRank;
    engine::Ref<engine::Image> playerBar, aiBar;
    std::shared_ptr<engine::Sprite> winBarSprite, loseBarSprite;
    engine::Color winBarColor{1, 1, 1, 1}, loseBarColor{1, 1, 1, 1};
    void SetWin(bool victory);
};

class EndPanel : public engine::MonoBehaviour {};
class PrepareRacePanel : public engine::MonoBehaviour {};
class ReturnRacePanel : public engine::MonoBehaviour {};
class StartEnginePanel : public engine::MonoBehaviour {};
class RacePanel : public engine::MonoBehaviour {
public:
    engine::Ref<DragRaceShiftUI> dragRaceShiftUI;
    DragRaceShiftUI* DragRaceShiftUI_() const { return dragRaceShiftUI.get(); }
};

class DragRaceManagerPanel;

// The race panel's settings record, bound into the race data when it opens.
struct CanvasSettings {
    engine::Prefab playerCanvasPrefab = nullptr, aiCanvasPrefab = nullptr;
    engine::Ref<DragRaceDistancePanel> dragRaceDistancePanel;
    engine::Ref<AISpeedResultPart> aiSpeedResultPart;
    engine::Ref<AITimeResultPart> aiTimeResultPart;
    engine::Ref<PlayerTimeResultPart> playerTimeResultPart;
    engine::Ref<PlayerSpeedResultPart> playerSpeedResultPart;
    engine::Ref<ReturnRacePanel> returnToRace;
    engine::Ref<MoveRaceLinePart> moveRaceLinePart;
    engine::Ref<SlowDownPart> slowDownPart;
    engine::Ref<RaceResultPart> raceResultPart;
    engine::Ref<PlayerNamePart> playerNamePart;
    engine::Ref<AINamePart> aiNamePart;
    // Set by Init to the panel that owns the original record, so that the states can open
    // sub-panels from the race data.
    engine::Ref<DragRaceManagerPanel> _panel;
    // This and the next three do not come from the panel: the manager finds them in the scene
    // after opening it and writes them into the race data's copy.
    engine::Ref<PlayerResultCanvas> _playerResultCanvas;
    engine::Ref<AIResultCanvas> _aiResultCanvas;
    engine::Ref<DrivePanel> _drivePanel;
    engine::Ref<VQ::UI::MobileUI> _mobileDriveUI;
    // The countdown text shown over the line. Its {0}, if present, is replaced by the seconds
    // left, and the manager fetches it again when the language changes.
    std::string _eliminateTimeLocalizedText;

    DragRaceManagerPanel* DragRaceManagerPanel_() const { return _panel.get(); }
    const std::string& EliminateTimeTypeText() const { return _eliminateTimeLocalizedText; }
    void InitDragRaceResultCanvas(PlayerResultCanvas* player, AIResultCanvas* ai) {
        _playerResultCanvas = player;
        _aiResultCanvas = ai;
    }
};

class DragRaceManagerPanel : public BaseUIPanel {
public:
    DragRaceManagerPanel() {
        panelID = PanelID::DragRacePanel;
        inputType = InputManager::InputType::Car;
        showCursor = false;
    }
    engine::Ref<PendingPanel> pendingPanel;
    engine::Ref<RacePanel> racePanel;
    engine::Ref<EndPanel> endPanel;
    engine::Ref<PrepareRacePanel> prepareRacePanel;
    engine::Ref<ReturnRacePanel> returnRacePanel;
    CanvasSettings canvasSettings;
    engine::Ref<DragRaceManager> _manager;

    // Data: the race manager.
    void Init(const std::any& data) override;
    // Back and Close do nothing, so neither call takes the race's screen away.
    void Back() override {}
    void Close() override {}

    void OpenPendingPanel(bool on);
    void OpenRacePanel(bool on);
    void OpenEndPanel(bool on);
    void OpenPrepareRacePanel(bool on);
    void OpenReturnRacePanel(bool on);
    // Shows the panel with the traffic lights; the prepare state calls it once both cars stand
    // ready at the line.
    void StartEngine() { OpenPendingPanel(true); }
    void ClosePendingPanel() { OpenPendingPanel(false); }
    void StartRace() { OpenRacePanel(true); }
};
