#pragma once
// Bus-stop travel about the town: the points, their panel with the trip
// price and the "travelling" screen, and the manager the hub hands out.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class FastTravelArea : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Travel;
    engine::Ref<engine::Transform> travelPoint;  // where the traveller is put
    int id = 0;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
};

class TravelManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<FastTravelArea>> points;  // index = travel id
    void OnEnable() override;
    void OnDisable() override;
};

struct TravelSlot {
    engine::Ref<engine::GameObject> alreadyHereTxt;
    engine::Ref<engine::Text> slotTitleTxt;
    engine::Ref<engine::Button> travelButton;
    engine::Ref<engine::GameObject> locationImg;
};

class TravelPanel : public BaseUIPanel {
public:
    static constexpr float kTripSeconds = 2.0f;        // s on the travelling screen
    static constexpr float kSavingToastSeconds = 5.0f;
    static constexpr int kTutorialSlot = 1;

    TravelPanel() {
        panelID = PanelID::TravelPanel;
        inputType = InputManager::InputType::GameUI;
        showCursor = true;
    }

    std::vector<TravelSlot> travelSlots;
    engine::Ref<engine::GameObject> travelingPanel;
    float travelPrice = 10.0f;
    int selectPoint = 0;
    engine::Ref<TravelManager> travelManager;
    bool isTraveling = false;
    int currentID = -1;  // the point the panel was opened at, -1 from the tablet
    // Who travels; the UI manager's player when not set.
    engine::Ref<engine::Transform> traveller;

    void Init(const std::any& data) override;
    void SelectTravelPoint(int travelID);
    void GoNewPoint();
    void Back() override;
    void Close() override;
    void OnDestroy() override;

private:
    void EndTrip();
    engine::Tween trip_;
};
