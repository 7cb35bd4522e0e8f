/*
 * Builds a small UI scene in which a test can open and close panels and then read back what
 * happened. PanelWorld first clears the process state, then creates input, canvas, HUD and pause
 * panel, and last the UI manager that is given pointers to them. A test adds its panels with
 * AddPanel and then calls Start, whose single frame lets the manager build its registry. The
 * recording classes write into one shared log, so it holds the calls across panels in the order
 * they happened.
 */
#pragma once
// A small headless UI world: an input manager, a HUD, a pause panel, a
// crosshair and a UI manager, plus recording panels registered by id.
#include <any>
#include <string>
#include <vector>

#include "base/hub/InputType.h"
#include "base/hub/PanelID.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "ui/input/InputManager.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"
#include "support/ProcessState.h"

namespace paneltest {

using PanelID = BaseUIPanel::PanelID;
using InputType = InputManager::InputType;

// A panel that follows the framework's habits and writes what happens to a log.
class RecordingPanel : public BaseUIPanel {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    bool closesToGame = true;  // Close raises UIEvents.ToGame
    bool backCloses = true;
    int inits = 0;
    std::any lastData;

    void Init(const std::any& data) override {
        Write("init " + label);
        ++inits;
        lastData = data;
        // Called after the entry is written, so whatever the base class sets off is logged behind
        // it.
        BaseUIPanel::Init(data);
    }
    void Back() override {
        Write("back " + label);
        // With backCloses off the panel takes the Back and stays open, and the log gets no close
        // entry.
        if (backCloses) Close();
    }
    void Close() override {
        Write("close " + label);
        BaseUIPanel::Close();
        // Raised after the base class has closed the panel, so listeners find it closed already.
        if (closesToGame) RaiseToGame();
    }
    void Write(const std::string& s) {
        // Without a log the panel works as usual and records nothing.
        if (log) log->push_back(s);
    }
};

class RecordingHud : public GamePanel {
public:
    std::vector<std::string>* log = nullptr;
    void Open() override {
        if (log) log->push_back("hud open");
        GamePanel::Open();
    }
};

// Callers fill this with brace lists such as {false, InputType::Player, true, false}, so the order
// of the fields is part of its use.
struct PanelSettings {
    bool showCursor = true;
    InputType inputType = InputType::GameUI;
    bool useGamePanel = false;
    bool openGamePanel = false;
};

class PanelWorld {
public:
    // The panels hold a pointer to this member, so a world must stay where it was built and not be
    // copied or moved.
    std::vector<std::string> log;
    engine::GameObject* canvas = nullptr;
    InputManager* input = nullptr;
    UI_Manager* ui = nullptr;
    RecordingHud* hud = nullptr;
    PausePanel* pause = nullptr;
    engine::GameObject* crossHair = nullptr;
    engine::GameObject* mainPanel = nullptr;
    engine::CanvasGroup* mainGroup = nullptr;

    explicit PanelWorld(GameMode mode = GameMode::Normal) {
        // Has to come first, since it would also wipe objects created before it.
        ResetAll();
        input = engine::CreateGameObject("InputManager")->AddComponent<InputManager>();
        canvas = engine::CreateGameObject("Canvas");
        mainPanel = engine::CreateGameObject("MainPanel", canvas->transform());
        mainGroup = mainPanel->AddComponent<engine::CanvasGroup>();
        crossHair = engine::CreateGameObject("CrossHair", mainPanel->transform());
        hud = MakePanel<RecordingHud>(PanelID::GamePanel, {false, InputType::Player, true, false});
        hud->log = &log;
        // The pause panel has no id of its own and is not put into AllPanels. The manager gets it
        // through its own field.
        pause = MakePanel<PausePanel>(PanelID::None, {true, InputType::GameUI, false, false});
        pause->gameMode = mode;
        pause->PanelRoot()->SetActive(false);

        auto* go = engine::CreateGameObject("UI_Manager");
        ui = go->AddComponent<UI_Manager>();
        ui->gameMode = mode;
        ui->gamePanel = hud;
        ui->pausePanel = pause;
        ui->mainPanel = mainGroup;
        ui->miniPanels.crossHair = crossHair;
    }
    // Runs before the members are destroyed, so a panel that writes while being torn down still
    // finds the log.
    ~PanelWorld() { ResetAll(); }

    static void ResetAll() {
        carlot::test::ResetProcessState();
        // Volume and cursor are global values, set back here so that a test does not inherit a
        // muted or locked state.
        engine::AudioListener::volume = 1.0f;
        engine::Cursor::visible = true;
        engine::Cursor::lockState = engine::CursorLockMode::None;
    }

    // A panel under its own root object "<name>Root", not yet registered.
    template <class T>
    T* MakePanel(PanelID id, PanelSettings s, const std::string& name = {}) {
        // Without a name the id's name is used, so panels that share an id need names to be told
        // apart.
        const std::string n = name.empty() ? BaseUIPanel::PanelIDName(id) : name;
        auto* root = engine::CreateGameObject(n + "Root", canvas->transform());
        auto* go = engine::CreateGameObject(n, root->transform());
        T* p = go->AddComponent<T>();
        p->panelID = id;
        p->showCursor = s.showCursor;
        p->inputType = s.inputType;
        p->useGamePanel = s.useGamePanel;
        p->openGamePanel = s.openGamePanel;
        return p;
    }

    // Call it before Start, so the panel is on the list when the registry is built. It starts
    // hidden, and its label is the id's name, so opening it logs "init " and that name.
    RecordingPanel* AddPanel(PanelID id, PanelSettings s = {}) {
        auto* p = MakePanel<RecordingPanel>(id, s);
        p->log = &log;
        p->label = BaseUIPanel::PanelIDName(id);
        p->PanelRoot()->SetActive(false);
        ui->AllPanels.push_back(p);
        return p;
    }

    // Runs the scene's start (registry build and first state).
    void Start() { engine::Runtime::Current().Step(1.0f / 60.0f); }

    int State() const { return UI_Manager::StateNumber(ui->state); }
    bool CursorShownAndFree() const {
        return engine::Cursor::visible && engine::Cursor::lockState == engine::CursorLockMode::None;
    }
    bool CursorHiddenAndLocked() const {
        return !engine::Cursor::visible && engine::Cursor::lockState == engine::CursorLockMode::Locked;
    }
    bool HudShown() const { return hud->PanelRoot()->activeSelf(); }
};

}  // namespace paneltest
