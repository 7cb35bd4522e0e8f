#pragma once
// Loads the town scene's saved managers from the current record in a fixed
// order, and saves them back on request, one queued saving run at a time.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/save/GameData.h"
#include "core/save/ISaveable.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class BankManager;
class DecorationManager;
class DragRaceCityManager;
class GameManager;
class Office;
class PlayerInventory;
class SkillManager;
class TaxManager;
class TimeManager;
class TutorialManager;

class GameSaver : public engine::Behaviour {
public:
    // The saved managers' ids, in load and save order.
    static const std::vector<std::string>& LoadOrder();

    std::shared_ptr<GameData> data;
    engine::Ref<engine::GameObject> player;
    // The managers, found through their hub getters when the saver starts;
    // null when the scene has none. The saver calls into those of this layer
    // and the tutorial; the others it only counts (their steps go through the
    // hub's channels).
    engine::Ref<GameManager> gameManager;
    engine::Ref<TaxManager> taxManager;
    engine::Ref<BankManager> bankManager;
    engine::Ref<TimeManager> timeManager;
    engine::Ref<TutorialManager> tutorialManager;
    Office* office = nullptr;
    PlayerInventory* inventory = nullptr;
    SkillManager* skills = nullptr;
    DecorationManager* decorationManager = nullptr;
    DragRaceCityManager* dragRaceCityManager = nullptr;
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

    void SaveGame();
    void SaveAfterLoading() { isCaseCarSpawn = true; }
    void LoadGame();
    void RemoveData();

    // The last save run could not write the files; its request is kept and
    // served by the next SaveGame.
    bool lastSaveFailed() const { return retryPending_; }
    bool loadFinished() const { return loadFinished_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void FindManagers();
    ISaveable* FindSaveable(const std::string& id) const;
    // Logs once per saver that a load step has no manager to run on.
    void LogMissing(const std::string& name);
    void SetProcessText(const std::string& text);
    // "Loading: <step>" with the localised word for Loading.
    static std::string LoadingStep(const std::string& step);
    engine::Coroutine LoadingRoutine();
    engine::Coroutine SavingRoutine();

    std::set<std::string> missingLogged_;
    bool loadFinished_ = false;
    bool retryPending_ = false;
};
