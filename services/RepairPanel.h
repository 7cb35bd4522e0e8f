#pragma once
// The repair lift's screen: before the repair the damaged parts and two ways
// to pay, during it the progress, the time left and the ad finish.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "services/HVPaymentInfo.h"
#include "services/RepairArea.h"
#include "ui/panels/BaseUIPanel.h"

class RepairPanel : public BaseUIPanel {
public:
    struct PartSlot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> fill;  // the part's progress
        engine::Ref<engine::Text> name;
    };

    RepairPanel() { panelID = PanelID::RepairPanel; showCursor = true; }

    CarRef car;
    engine::Ref<RepairArea> repairArea;
    engine::Ref<engine::GameObject> repairButton, repairButtonWithHVCoin, repairButtonWithWatchAd, totalRepairButton;
    std::vector<PartSlot> partSlots;
    engine::Ref<engine::Text> totalRepairText, repairPriceText, repairHVPriceText, repairTimeTxt;
    HVPaymentInfo hvPaymentInfo;
    engine::Ref<engine::Button> closeButton;
    std::array<engine::Ref<engine::GameObject>, 2> informationSlots;

    void Awake() override;
    void OnDestroy() override;
    void Init(const std::any& data) override;
    void Update() override;
    void Back() override { Close(); }
    void Close() override;

    void Click_Repair();
    void ClickRepairWithHVCoin();
    void GetRepairedFromAD();
    void OnSuccessfulWatchingRepairAd();

    // "mm:ss" of the time left, whole minutes and seconds.
    static std::string TimeText(float seconds);
    // "%" and the whole percent of a 0..1 ratio, in bold.
    static std::string PercentText(float ratio);

private:
    void SetButtons();
};
