#pragma once
// The town scene's game manager: saves and loads the money and flags record.
#include <memory>
#include <string>

#include "model/save/GameManagerSave.h"
#include "core/money/CashTypes.h"
#include "base/save/ISaveable.h"
#include "engine/core/Object.h"

class DataContainer;

class GameManager : public engine::Behaviour, public ISaveable {
public:
    using GameManagerSave = ::GameManagerSave;

    std::shared_ptr<Cash> cash = std::make_shared<Cash>();
    bool isWorkingData = false;
    std::shared_ptr<GameManagerSave> data;
    // The two beds. The player wakes at a bed's child "ExitPoint" (or at the
    // bed itself when it has none).
    engine::Ref<engine::GameObject> containerBed;
    engine::Ref<engine::GameObject> houseBed;
    std::shared_ptr<DataContainer> dataContainer;

    std::string DataID() const override { return "Game"; }
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;

    void OnBuyHouse();
    engine::GameObject* GetBed() const;
    // Where the player stands after waking at the current bed (null without a bed).
    engine::Transform* GetBedExitPoint() const;

    // The starting balance of a new game (the economy data's start money).
    static float StartMoney();

    void OnEnable() override;
    void OnDisable() override;
};
