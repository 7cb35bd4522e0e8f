#pragma once
// Loads the town scene's saved managers from the current record in a fixed
// order, and saves them back on request, one queued saving run at a time.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/money/CashTypes.h"
#include "model/save/GameData.h"
#include "base/save/ISaveable.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class BankManager;
class GameManager;
class TaxManager;
class TimeManager;
class TutorialManager;

class GameSaver : public engine::Behaviour, public ICashDisplay {
public:
    // The saved managers' ids, in load and save order.
    static const std::vector<std::string>& LoadOrder();

    std::shared_ptr<GameData> data;
    engine::Ref<engine::GameObject> player;
    // The managers the saver calls into (this layer's and the tutorial),
    // found through their hub getters when the saver starts; null when the
    // scene has none. The others it reaches only as ISaveable (FindSaveable).
    engine::Ref<GameManager> gameManager;
    engine::Ref<TaxManager> taxManager;
    engine::Ref<BankManager> bankManager;
    engine::Ref<TimeManager> timeManager;
    engine::Ref<TutorialManager> tutorialManager;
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

    // Where the player is put when the saved position cannot be used, and
    // the box a saved position must lie in (empty: any finite position).
    engine::Ref<engine::Transform> officeSpawn;
    engine::Vector3 playAreaMin{0, 0, 0};
    engine::Vector3 playAreaMax{0, 0, 0};

    void SaveGame();
    // Writes the whole game at once, before the call returns: every manager's
    // state into the record, then the save files in one step. Trades call it
    // (through SaveTrade) so money and what the player owns never part.
    bool SaveNow();
    // The same from anywhere: through the town's saver when there is one,
    // otherwise the current record as it stands (the main menu).
    static bool SaveTrade();
    // Saves before the town is left (for the menu or for good), with the
    // indicator; a new game's tutorial is not kept.
    void SaveOnLeave();
    // A position the save may hold: finite and inside the play area.
    bool IsSavablePosition(const engine::Vector3& p) const;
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
    // A quit (window, quit button, SIGTERM) saves before the game goes.
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    // Told of every change of the cash: the frame's trades are written at its end.
    void UpdateText() override;

    // Real seconds between two writes of trades made one after the other.
    static constexpr float kTradeSaveSpacing = 0.5f;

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

    // Saving is allowed in this state: the managers hold the loaded game.
    bool CanSaveManagers() const;
    void StorePlayerPosition();

    std::set<std::string> missingLogged_;
    bool managersLoaded_ = false;
    bool quitSaved_ = false;
    bool tradePending_ = false;
    double lastTradeSave_ = -1e9;
    bool loadFinished_ = false;
    bool retryPending_ = false;
};
