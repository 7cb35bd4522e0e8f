#pragma once
// The town's bar: guests drawn on the chairs each night, the tables'
// decorations and the barman who sells beer into the player's inventory.
#include <functional>
#include <string>
#include <vector>

#include "core/time/ITimeControl.h"
#include "engine/core/Object.h"
#include "ui/interaction/IInteractable.h"

class BarChair : public engine::MonoBehaviour {
public:
    // Makes a guest under the given parent.
    using Guest = std::function<engine::GameObject*(engine::Transform*)>;
    engine::Ref<engine::Transform> sitPoint;

    // Replaces whoever sits here by a new guest made from `guest`, or leaves the chair empty.
    void SitAI(const Guest* guest);
    engine::GameObject* Seated() const;
};

class BarTable : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> randomObjs;
    void UpdateTable();
};

class CrestBar : public engine::MonoBehaviour, public ITimeControl {
public:
    static constexpr int kGuestFrom = 41;  // a draw of 0..99 at or above this seats a guest
    static constexpr const char* kRandomStream = "bar";
    std::vector<BarChair::Guest> barPeople;
    std::vector<engine::Ref<BarChair>> chairs;
    std::vector<engine::Ref<BarTable>> tables;

    void Start() override;
    void OnDestroy() override;

    std::string Name() const override { return "CrestCafe"; }
    bool CheckDay() const override { return false; }
    bool CheckNight() const override { return false; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return true; }
    void TimeControl(TimeManagerDayInfo info) override;
    void RandomBar();
    bool drawn = false;  // guests have been drawn in this scene

private:
    bool registered_ = false;
};

class BarBarman : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Buy_Beer;
    engine::Ref<engine::GameObject> barman;
    float beerPrice = 3.0f;

    BarBarman();
    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    // One beer into the inventory for the price; a player who cannot pay is told so.
    void OnInteract() override;
};
