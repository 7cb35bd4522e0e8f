#pragma once
// Holder of the current root save record (none until the main menu loaded it).
#include <memory>

#include "model/save/GameData.h"
#include "engine/core/ProcessState.h"

class GameDataHandler {
public:
    GameDataHandler() = delete;

    static inline std::shared_ptr<GameData> gameData;

    static void SetGameData(std::shared_ptr<GameData> newGameData) { gameData = std::move(newGameData); }
    static std::shared_ptr<GameData> GetGameData() { return gameData; }
    // Parts of the current record; they require a current record.
    static std::shared_ptr<GameManagerSave> GetGameManagerSave() { return gameData->gameManagerSave; }
    static std::shared_ptr<OfficeSaveData> GetOfficeSaveData() { return gameData->officeData; }
    static std::shared_ptr<UserProgressData> GetUserProgressData() { return gameData->userProgressData; }

    static void ResetForTests() { gameData.reset(); }
    static inline const engine::ProcessStateEntry processStateEntry_{"GameDataHandler", engine::ResetOrder::GameCore, &ResetForTests};
};
