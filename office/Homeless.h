#pragma once
// The homeless man by the office: he moves to another of his places each
// morning, and his panel hires him as the office employee for a fee, or tips him.
#include <any>
#include <string>
#include <vector>

#include "core/time/ITimeControl.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class Homeless : public engine::MonoBehaviour, public IInteractable, public ITimeControl {
public:
    bool isInteractable = true;
    std::vector<engine::Ref<engine::Transform>> points;
    std::vector<engine::AudioClipPtr> sounds;

    InteractID Interact_ID() const override { return InteractID::Homeless; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    std::string Name() const override { return "Homeless"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return false; }
    bool CheckSleep() const override { return false; }
    bool InitMe() const override { return false; }
    void TimeControl(TimeManagerDayInfo info) override;

    void Start() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

class HomelessPanel : public BaseUIPanel {
public:
    static constexpr int kMinTip = 5, kMaxTip = 29;  // whole money, both included
    static constexpr float kToastSeconds = 3.0f;

    HomelessPanel() {
        panelID = PanelID::HomelessPanel;
        inputType = InputManager::InputType::GameUI;
        showCursor = true;
    }

    float employeeStartCash = 500.0f;
    engine::Ref<engine::Text> weeklyWageTxt;
    int lastTip = 0;  // the last drawn tip

    void Awake() override;
    void Open() override;
    void Back() override;
    void Close() override;
    void Hire();
    void GiveMoney();
};
