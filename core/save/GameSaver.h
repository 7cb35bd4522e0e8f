#pragma once
// Loads the town scene's saved managers from the current record in a fixed
// order, and saves them back on request, one queued saving run at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/GameData.h"
#include "core/save/ISaveable.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "ui/input/InputManager.h"

class GameSaver : public engine::Behaviour {
public:
    // The saved managers' ids, in load and save order.
    static const std::vector<std::string>& LoadOrder();

    std::shared_ptr<GameData> data;
    engine::Ref<engine::GameObject> player;
    bool isCaseCarSpawn = false;
    std::vector<ISaveable*> saveables;
    bool isLoading = false;
    bool isSaving = false;
    bool isEditor = false;
    std::string currentLoadName;
    engine::Ref<engine::GameObject> savePanel;
    // Shown when the last save could not be written, until a save succeeds.
    engine::Ref<engine::GameObject> saveFailedPanel;
    engine::Ref<engine::Transform> playerTutorialSP;
    std::vector<int> saveQueue;
    std::function<void()> OnSaveCompletedAction;

    // The steps of the load that belong to other subsystems. Each is filled
    // from the scene's services when the saver wakes (where the service is
    // there) and may be set by the scene; an unset step is skipped.
    struct SceneSteps {
        std::function<bool()> sceneLoaderExists;
        std::function<void(const std::string&)> setProcessText;
        std::function<void()> closeLoadingPanel;
        std::function<void(InputManager::InputType)> enableInput;
        std::function<void()> initTutorial;
        std::function<void()> tutorialFirstDay;
        std::function<void()> startNewGameTut;
        std::function<void()> initDay;
        std::function<void()> loadIAPCars;
        std::function<bool()> isTutorial;
        std::function<std::string(const std::string&)> localize;
    };
    SceneSteps steps;

    void SaveGame();
    void SaveAfterLoading() { isCaseCarSpawn = true; }
    void LoadGame();
    void RemoveData();

    // The last save run could not write the files; its request is kept and
    // served by the next SaveGame.
    bool lastSaveFailed() const { return retryPending_; }
    bool loadFinished() const { return loadFinished_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    ISaveable* FindSaveable(const std::string& id) const;
    void SetProcessText(const std::string& text);
    engine::Coroutine LoadingRoutine();
    engine::Coroutine SavingRoutine();

    bool loadFinished_ = false;
    bool retryPending_ = false;
};
