#pragma once
// A saved manager of the town scene: copies its state into its part of the
// root record on save and restores from it on load.
#include <string>

struct GameData;

class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The manager's name on the loading panel ("Game", "Office", ...).
    virtual std::string DataID() const = 0;
    virtual void Save(GameData& gameData) = 0;
    virtual void Load(GameData& gameData) = 0;
    // True while a save or load that finishes later is still running.
    virtual bool IsWorkingData() const = 0;
    virtual void SetIsWorkingData(bool value) = 0;
};
