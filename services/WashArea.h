#pragma once
// The car wash: a paid wash runs the brushes and the foam while the car's
// dirt falls to zero over a span of time; premium currency cleans at once.
// A wash still running when the game is saved and closed goes on after the
// next load.
#include <array>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "services/CarAreaBase.h"
#include "services/HVPaymentInfo.h"
#include "ui/panels/BaseUIPanel.h"

class Skill;

class WashArea : public CarAreaBase {
public:
    WashArea() { areaID = AreaID::Wash; }

    bool isWash = false;
    float washTime = 0;          // wash units done
    float washFinishTime = 120;  // wash units of the running wash
    float washLowTime = 80;      // wash units
    float washHighTime = 120;    // wash units
    float washPrice = 0;         // base price for the current car
    float washRatio = 0;
    engine::Ref<engine::AudioSource> workSound;
    engine::Ref<WorkAnimator> rotateObject1, carWashBrushRayAnim, rotateObject2;
    engine::Ref<engine::GameObject> foamParticle;
    std::shared_ptr<Skill> speedSkill, priceSkill;
    float startDirty = 0;    // 0..1 when the wash began
    float _washSped = 0.1f;  // wash units per second

    // Preference keys of a running wash, so that a load resumes it.
    static constexpr const char* kSavedCarKey = "WashCarSpecialID";
    static constexpr const char* kSavedTimeKey = "WashTime";
    static constexpr const char* kSavedFinishKey = "WashFinishTime";
    static constexpr const char* kSavedDirtKey = "WashStartDirty";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void NewFakeCar(engine::GameObject* decoy, float lifetime) override;
    void DestroyFakeCar() override;
    void StartArea() override;
    bool CheckCarForStartArea() override;

    float GetPrice() const;
    void SetPrice(float price) { washPrice = price; }
    void StartWash();
    void DoneWash();
    void FastWash();
    // The wash length: the shorter one once the speed skill is learned.
    static float FinishTime(float low, float high, bool learned);
    void OnDayCycleCompleted(float clock);

private:
    void Machinery(bool brushes, bool carriage);
    void StoreProgress() const;
    static void ClearStoredProgress();
    engine::Tween pumpStop_;
};

class WashPanel : public BaseUIPanel {
public:
    WashPanel() {
        panelID = PanelID::WashPanel;
        inputType = InputManager::InputType::GameUI;
        showCursor = true;
    }

    CarRef car;
    engine::Ref<WashArea> washArea;
    engine::Ref<engine::GameObject> repairButton, totalRepairButton, carisDirty;
    engine::Ref<engine::Text> totalWashText, washPriceText, washHVPriceText;
    engine::Ref<engine::Slider> washSlider;
    std::array<engine::Ref<engine::GameObject>, 2> informationSlots;
    HVPaymentInfo hvPaymentInfo;
    engine::Ref<engine::Button> hvPaymentButton;

    void Init(const std::any& data) override;
    void Update() override;
    void Back() override { Close(); }
    void Close() override;
    void ClickWash();
    void ClickWashWithHVCoin();

private:
    void SetButtons();
};
