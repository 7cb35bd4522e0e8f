#pragma once
// Small widgets of the driving screen and the cars' interiors.
#include <cstdint>
#include <string>
#include <vector>

#include "driving/damage/DamageableObject.h"
#include "engine/core/Maths.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace VQ {

class CarController;

// A gear-stick marker on a gate picture, moved by the shift requests.
class GearUIPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> targetUIGearRectTransforms;  // forward slots in gear order
    engine::Ref<engine::Transform> reverseGearRectTransform;
    engine::Ref<engine::Transform> currentGearRectTransform;  // the marker
    std::int16_t gear = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnSetGearUI(std::int16_t delta);
};

// Speed and engine-speed needles of an interior dashboard.
class DashboardInsideCar : public DamageableObject {
public:
    engine::Ref<engine::Transform> SpeedArrow, RPMArrow;
    float MaxSpeed = 280;                        // m/s at the end of the dial
    float MinSpeedAngle = 30, MaxSpeedAngle = 240;  // degrees
    float MinRPMAngle = 30, MaxRPMAngle = 240;      // degrees
    engine::Ref<CarController> Car;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

class LookAtTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> TargetTransform, ParentTransform;
    engine::Vector3 LocalPositionOffset{0, 0, 0};
    engine::Vector3 RotationOffset{0, 0, 0};  // Euler degrees
    void LateUpdate() override;
};

// A world-space text that fades out and goes when something passes its trigger.
class DisappearingText : public engine::Behaviour {
public:
    enum class DisappearAction { OnEnter = 0, OnExit = 1 };
    engine::Ref<engine::Text> Text;
    float DisappearTime = 3;  // s
    DisappearAction Action = DisappearAction::OnEnter;
    bool Fading() const { return fading_; }
    void OnTriggerEnter(engine::Collider*) override;
    void OnTriggerExit(engine::Collider*) override;
    void Update() override;

private:
    void Begin();
    bool fading_ = false;
    float t_ = 0;
};

class TargetFrameSwitch : public engine::UIBehaviour {
public:
    engine::Ref<engine::Text> CurrentFpsText;
    unsigned HandledEvents() const override { return engine::kPointerClick; }
    void Start() override;
    void OnPointerClick(const engine::PointerEventData&) override;

private:
    void ShowText();
};

class QualitySwitch : public engine::UIBehaviour {
public:
    engine::Ref<engine::Text> CurrentFpsText;
    int QualityIndex() const;
    void SetQualityIndex(int v);
    unsigned HandledEvents() const override { return engine::kPointerClick; }
    void Start() override;
    void OnPointerClick(const engine::PointerEventData&) override;

private:
    void ShowText();
};

// The vehicle demo's scene menu.
class Menu : public engine::Behaviour {
public:
    struct ButtonScene {
        engine::Ref<engine::Button> Btn;
        int Scene = -1;  // build index
    };
    std::vector<ButtonScene> ButtonScenes;
    bool CanHideMainMenu = false;
    engine::Ref<engine::GameObject> MainParent, SplitScreenParent, HelpTextGO;
    engine::Ref<engine::Dropdown> GamepadPlayer1, GamepadPlayer2;
    engine::CursorLockMode CursorMode = engine::CursorLockMode::Locked;
    int LastSelectedGamepadP1() const;
    int LastSelectedGamepadP2() const;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnChangeGamepadP1(int v);
    void OnChangeGamepadP2(int v);
};

}  // namespace VQ
