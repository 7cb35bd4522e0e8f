/*
 * Moves the player's money and flags between the running game and the save record. Load makes this
 * manager's Cash the shared one and starts the balance; Save reads it back from there. The record
 * itself is shared with the game data, so OnBuyHouse changes what is saved next, and GetBed reads
 * the same flag.
 */
#include "core/game/GameManager.h"

#include <algorithm>

#include "base/hub/HubServices.h"
#include "core/money/CashManager.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Log.h"

#include "core/economy/EconomyData.h"

float GameManager::StartMoney() {
    if (auto economy = EconomyData::Instance()) return economy->startMoney;
    return float(GameManagerSave::kDefaultCash);
}

void GameManager::OnEnable() {
    EventManager::GameManager.Set(this, [this] { return this; });
    if (auto current = GameDataHandler::gameData) data = current->gameManagerSave;
}

void GameManager::OnDisable() { EventManager::GameManager.Clear(this); }

void GameManager::Save(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("Saving GM");
    if (!data) data = gameData.gameManagerSave ? gameData.gameManagerSave : std::make_shared<GameManagerSave>();
    // Without a shared Cash the amounts already in the record are kept.
    if (CashManager::cash) {
        data->cash = CashManager::SavedCash(CashManager::cash->cash);
        data->cashCents = CashManager::SavedCents(CashManager::cash->cash);
    }
    // Coins are taken from the live record, so a differing older record held here cannot overwrite
    // them.
    if (auto current = GameDataHandler::gameData; current && current->gameManagerSave)
        data->hvCoin = current->gameManagerSave->hvCoin;
    gameData.gameManagerSave = data;
    engine::Debug::Log("Saving GM is done");
    isWorkingData = false;
}

void GameManager::Load(GameData& gameData) {
    isWorkingData = true;
    engine::Debug::Log("Loading GM");
    cash->infinity = false;
    CashManager::cash = cash;
    if (!gameData.gameManagerSave) gameData.gameManagerSave = std::make_shared<GameManagerSave>();
    data = gameData.gameManagerSave;
    // Limits a bad stored value so that cents never reach a whole unit.
    const int cents = std::clamp(data->cashCents, 0, 99);
    // The default cash with no cents marks a new game and gets the start money. Otherwise 1200 and
    // 50 cents give 1200.5.
    float start = data->cash == GameManagerSave::kDefaultCash && cents == 0
                      ? StartMoney()
                      : float(double(data->cash) + cents / 100.0);
    CashManager::InitCash(start);
    engine::Debug::Log("Loading GM is done");
    isWorkingData = false;
}

void GameManager::OnBuyHouse() {
    // Fetches the record late if none was there at OnEnable; without game data the purchase is not
    // recorded.
    if (!data) {
        if (auto current = GameDataHandler::gameData) data = current->gameManagerSave;
        if (!data) return;
    }
    data->isHouseBuy = 1;
}

engine::GameObject* GameManager::GetBed() const {
    bool house = data && data->isHouseBuy == 1;
    return house ? houseBed.get() : containerBed.get();
}

engine::Transform* GameManager::GetBedExitPoint() const {
    engine::GameObject* bed = GetBed();
    if (!bed) return nullptr;
    if (auto* exit = bed->transform()->Find("ExitPoint")) return exit;
    return bed->transform();
}
