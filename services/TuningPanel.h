#pragma once
// The tuning bay's screen. Section 0 sells the driving kits; sections 1 to
// 10 (wheel set-up, front light, plate, wheel model, six body-part kinds) are
// TuningSection objects. Every section previews on the car; a purchase
// stores the choice in the record; closing re-applies the record.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "online/HVPaymentInfo.h"
#include "services/TuningArea.h"
#include "services/TuningSection.h"
#include "ui/panels/BaseUIPanel.h"

class CarTuningSystem;
class CarLightingSystem;
class TuningCarController;
class TuningPanel;

// One kit's place in the kit list: not for this model, for sale, fitted, or
// (a wheel kit the car owns but does not drive on) switchable.
class TuningSlot : public engine::MonoBehaviour {
public:
    CarData::CarKit kit = CarData::CarKit::None;
    engine::Ref<engine::GameObject> notAddablePanel;
    engine::Ref<engine::GameObject> addButton;
    engine::Ref<engine::GameObject> HVPaymentButton;  // holds a Button and a Text
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::Text> buyButtonText;
    engine::Ref<engine::GameObject> equippedImage;
    engine::Ref<engine::Text> kitName;
    float price = 0;  // cash price last offered
    TuningPanel* tuningPanel = nullptr;

    void ShowNonAddablePanel(bool show);
    void OpenBuyButton(bool show, float offered);
    void SetAddButton(bool show);
    void RefreshEquipped();
    void Buy();

    bool NotAddable() const;
    bool BuyShown() const;
    bool AddShown() const;
    bool EquippedShown() const;
    bool PremiumInteractable() const;
};

class TuningPanel : public BaseUIPanel {
public:
    static constexpr int kSectionCount = 11;

    TuningPanel() {
        panelID = PanelID::TuningPanel;
        showCursor = true;
    }

    CarRef Car;
    engine::Ref<TuningArea> tuningArea;
    // Per section id: the section's panel and the part of it that slides in.
    std::vector<engine::Ref<engine::GameObject>> panels;
    std::vector<engine::Ref<engine::RectTransform>> scroolbarPanels;
    engine::Ref<engine::Text> panelName;
    std::array<engine::Ref<TuningSlot>, 3> wheelKits;      // default, racing, drift
    std::array<engine::Ref<TuningSlot>, 2> steerWheelKit;  // ABS, TCS
    std::array<engine::Ref<TuningSlot>, 2> otherKit;       // turbo, nitro
    std::vector<engine::Ref<engine::Text>> wheelPanelPriceTxtList;
    // Sections 1 to 10 by id (0 is the kit list, kept by the panel itself).
    std::array<std::shared_ptr<TuningSection>, kSectionCount> sections;
    // Purchase bar per section id (sections 1 to 4 and the body-part list).
    std::array<engine::Ref<engine::RectTransform>, kSectionCount> purchaseBars;
    engine::Ref<engine::GameObject> newTuningButton;         // opens the body-part bar
    engine::Ref<engine::RectTransform> newTuningButtonBar;   // the body-part kinds
    engine::Ref<engine::RectTransform> mainButtonBar;        // kits, wheel set-up, light, plate, wheel model
    engine::Ref<engine::RectTransform> bodyPartListSection;  // the list panel of sections 5 to 10
    engine::Ref<engine::RectTransform> tuningMainPurchaseButtonsParent;  // its purchase buttons
    int backButtonIndexValue = 0;  // 0 main bar, 1 a section or the body-part bar, 2 a body-part list
    engine::Ref<engine::RectTransform> currentPurchaseButtonsParent, currentTuningPanel;
    HVPaymentInfo hvPaymentInfo;
    engine::Ref<engine::Button> hvRacingKitPaymentButton, hvDriftKitPaymentButton, hvABSKitPaymentButton,
        hvTCSKitPaymentButton, hvTurboKitPaymentButton, hvNosKitPaymentButton;
    engine::Ref<engine::Text> tuningHVRacingKitPriceText, tuningHVDriftKitPriceText, tuningHVAbsPriceText,
        tuningHVTcsPriceText, tuningHVTurboPriceText, tuningHVNosPriceText, tuningHCSuspensionPriceText,
        tuningHCLightPriceText, tuningHCPlatePriceText, tuningHCWheelPriceText;
    engine::Ref<engine::Button> closeButton;
    // Choice backgrounds: selected, unselected, selectable; row backgrounds by tier.
    engine::Color selectedTuningSprite{0.95f, 0.6f, 0.15f, 1}, unselectedTuningSprite{0.2f, 0.22f, 0.28f, 1},
        selectableTuningSprite{0.3f, 0.34f, 0.42f, 1}, commonTuningSprite{0.35f, 0.37f, 0.4f, 1},
        rareTuningSprite{0.2f, 0.4f, 0.85f, 1}, epicTuningSprite{0.55f, 0.25f, 0.8f, 1},
        legendaryTuningSprite{0.9f, 0.65f, 0.1f, 1};

    void OnEnable() override;
    void OnDisable() override;
    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;

    // Navigation.
    void SelectNextPanel(int id);  // std::invalid_argument for an id outside 0..10
    void SelectPanel(int id);
    void BackTheCarTuningPanel();
    void SetActiveNewTuningButtons();
    void SetActiveOldTuningButtons();
    void SetDisableTuningParents();
    void SetCurrentPurchaseBar(engine::RectTransform* bar);
    void SetCurrentSectionPanel(engine::RectTransform* section);

    // Kits.
    void UpdateKitsPanel();
    void CheckHvPaymentInfos();
    void BuyKit(CarData::CarKit kit);
    void SelectWheelKits(int id);
    void BuyRacingKitWithHVCoin();
    void BuyDriftKitWithHVCoin();
    void BuyABSKitWithHVCoin();
    void BuyTCSKitWithHVCoin();
    void BuyTurboKitWithHVCoin();
    void BuyNosKitWithHVCoin();

    // Shared by the sections.
    void PlayEffect();
    void NotifyTuningMissionEvent(CarData::CarLevel level);
    void InvokeTutorialPanel();
    std::shared_ptr<::CarData> CarData() const;
    ::CarTuningSystem* CarTuningSystem() const;
    ::CarLightingSystem* CarLightingSystem() const;
    ::TuningCarController* tuningCarController() const;
    // Switches the car's main lights on or off.
    void SetMainLights(bool on);
    // The car's body parts shown as fitted again, when it has new tuning.
    void RestoreNewTuningParts();
    static bool IsTutorial();
    // Analytics of a tuning purchase and of premium coins spent at `place`.
    static void ReportTuning();
    static void ReportPremium(int amount, const std::string& place);

    // Makes the sections 1 to 10 and builds their controls: ids 1 to 4 under
    // scroolbarPanels[id] (else panels[id]) and purchaseBars[id], the body parts under
    // bodyPartListSection and tuningMainPurchaseButtonsParent. Call once,
    // after those objects are set (tests may call it with none).
    void InstallSections();

    // The title key of a section id ("car_broken" outside 0..10).
    static const char* TitleKey(int id);
    // The bay camera of a section id.
    engine::GameObject* SectionCamera(int id) const;

private:
    void RestoreAll();
    TuningSection* Section(int id) const;
    void ForEachSection(const std::function<void(TuningSection&)>& fn) const;
    void BuyKitWithHVCoin(CarData::CarKit kit, int price, const char* place);
};
