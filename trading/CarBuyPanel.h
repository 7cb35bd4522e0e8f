#pragma once
// The talk with a car's seller: the opening lines and his asking price, the
// car's claimed facts, bargaining against his patience, the paid inspection
// and the purchase with cash or premium currency.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "trading/Dialogues.h"
#include "trading/Expertise.h"
#include "ui/panels/BaseUIPanel.h"

class CarData;
class CarSeller;
class ICar;
class Skill;
class EconomyData;
class HVPaymentInfo;
class CarInformationPanel;
class CarDamagePanel;

class CarBuyPanel : public BaseUIPanel {
public:
    static constexpr float kTutorialPrice = 7000;  // money, whatever the car
    static constexpr float kBasicTradePercent = 5;  // discount of the basic trade skill, %

    CarBuyPanel() { inputType = InputManager::InputType::GameUI; }

    // State.
    CarSeller* customer = nullptr;
    std::shared_ptr<CarData> carData;  // the shown record (the seller's GetData)
    ICar* car = nullptr;
    float currentTradePrice = 0;  // money, the player's current offer
    float price = 0;              // money, the asking price once named
    bool isOpenTradePanel = false;
    bool isCarCam = false;
    bool isExpertise = false;
    bool expertise2 = false;
    float expertisePrice = 0;  // money, the inspection fee
    int carHVCoinAmount = 0;   // premium price of the car
    ExpertiseManager* expertiseManager = nullptr;

    // Scene references.
    engine::Ref<CarInformationPanel> infoPanel;
    engine::Ref<CarDamagePanel> damagePanel;
    engine::Ref<DialoguePanel> dialoguePanel;
    std::shared_ptr<Dialogues> dialogueContainer;
    std::shared_ptr<HVPaymentInfo> hvPaymentInfo;
    std::shared_ptr<EconomyData> economy;  // the economy data (EconomyData::Instance when unset)
    std::shared_ptr<Skill> tradeSkill, trade1Skill, trade2Skill, showDamageSkill;
    engine::Ref<engine::CanvasGroup> openBargainButton, buyButton, requestExpertiseButton, lookCarButton;
    engine::Ref<engine::Button> offerButton, closeButton, hvPaymentButton;
    engine::Ref<engine::GameObject> mainPanel, bargainPanel, expertisePanel, requestExpertisePanel,
        openExpertiseRaportBttn, specialIDPanel, body, informationPanel, rightInformaation, reportPanel,
        notUsablePanel, acceptForm, notAcceptForm, acceptFormDesc, wrongFormDesc, notAcceptFormDesc, crestClubIcons;
    engine::Ref<engine::Text> specialIDText, expertiseText, buyCarHVPriceText, hintText;
    engine::Ref<engine::InputField> tradeField, specialField;
    engine::Ref<engine::GameObject> customerCam, carCam;
    std::vector<engine::Ref<engine::GameObject>> informationSlots;  // two hints
    std::vector<engine::Ref<engine::GameObject>> bargainStates;     // three level badges
    engine::Ref<engine::Image> lineIconImage;
    std::vector<engine::Color> selectColors;
    int selectedTab = 0;

    // The inspection report book and the price tab's breakdown.
    static constexpr float kReportDelay = 3.0f;  // s from the staging to the open report
    engine::Ref<ExpertiseRaport> expertiseRaport;
    ReportKitPartList kitParts;
    struct ReportTexts {
        engine::Ref<engine::Text> carName, marketValue, total, year, mileage, damage, paint, wheels, fee;
        engine::Ref<engine::GameObject> expertisePart;  // the fee row, shown after a failed report
    } reportTexts;
    float reportTotal = 0;  // money, the price tab's last total

    void Start() override;
    void SetCarReportPanel();

    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;

    void OpenButtons();
    void Click_OpenBargainPanel(bool open);
    void Click_Bargain();
    void Click_Buy();
    void Click_BuyWithHVCoin();
    bool InspectionOpen() const;
    void Click_RequestNo();
    void Click_Expertise();
    void Click_LookExpertise();
    void GoBackToExpertise();
    void OnBackExpertise();
    void OnClickPriceOrInfoButton(int index);
    void Click_CarCam();
    void UpdateField(const std::string&) {}

    // The seller's asking price from the shown record's market value, stored in him.
    float CalculateCarPrice(float lowerPercent, float upperPercent);
    // The lowest offer the seller takes: price less (skill + club) percent.
    static float LowestAcceptablePrice(float askingPrice, float skillPercent, float clubPercent);
    float SkillPercent() const;
    float ClubPercent() const;
    const EconomyData& Economy() const;
    // An offer the field holds: a positive number (0 when it holds none).
    static float ParseOffer(const std::string& text);
    // Whether a routine (talk, thinking, purchase) is under way.
    bool Busy() const;

    static std::string Money(float amount);  // bold orange money text

private:
    void UpdateAllPanel();
    void AddLine(Dialogues::DialogueID id, bool isPlayer, const std::string& value = {});
    void RunInspection();
    void LeaveCarCam();
    void StopRoutines();
    static void SetUsable(const engine::Ref<engine::CanvasGroup>& g, bool usable);
    static void SetUsable(const engine::Ref<engine::Button>& b, bool usable);
    engine::Coroutine OpeningDialogue();
    engine::Coroutine Thinking(float offer);
    engine::Coroutine BuyRoutine(float agreed, bool premium);
    engine::Coroutine VerdictDialogue();
    engine::Coroutine OpenReportLater();
    void ShowReport(bool show);
    void FillReport();
    std::vector<std::shared_ptr<engine::RoutineState>> routines_;
};
