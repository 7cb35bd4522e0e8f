#pragma once
// The talk with a customer at a posted car: his greeting and offer, selling at
// that offer, sending him away, and counter-offers he takes within a tolerance
// that grows with the trade skills and the club membership.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "trading/Dialogues.h"
#include "ui/panels/BaseUIPanel.h"

class CarData;
class Customer;
class ICar;
class Skill;
class CarInformationPanel;
class CarDamagePanel;

class CarSellPanel : public BaseUIPanel {
public:
    static constexpr float kBaseTolerance = 7;   // %, without the higher trade skills
    static constexpr float kClubTolerance = 10;  // %, added for club members

    CarSellPanel() { inputType = InputManager::InputType::GameUI; }

    // State.
    float currentTradePrice = 0;  // money, the price a sale happens at now
    ICar* car = nullptr;
    std::shared_ptr<CarData> carData;
    engine::Ref<Customer> customer;
    bool isTradePanel = false;

    // Scene references.
    engine::Ref<CarInformationPanel> infoPanel;
    engine::Ref<CarDamagePanel> carDamagePanel;  // kept hidden in this talk
    engine::Ref<DialoguePanel> dialoguePanel;
    std::shared_ptr<Dialogues> dialogues;
    engine::Ref<engine::GameObject> mainPanel, tradePanel;
    engine::Ref<engine::CanvasGroup> openBargainButton;
    engine::Ref<engine::Button> offerButton;
    engine::Ref<engine::InputField> tradeField;
    std::shared_ptr<Skill> trade1Skill, trade2Skill, trade3Skill, damageSkill;
    int trade2SkillPercentValue = 12;  // %, tolerance with the second trade skill
    int trade3SkillPercentValue = 17;  // %, tolerance with the third trade skill
    std::vector<engine::Ref<engine::GameObject>> informationSlots;
    std::vector<engine::Ref<engine::GameObject>> bargainStates;  // amateur, apprentice, master
    engine::Ref<engine::GameObject> crestClubIcons;

    int Trade2SkillPercentValue() const { return trade2SkillPercentValue; }
    void SetTrade2SkillPercentValue(int v) { trade2SkillPercentValue = v; }
    int Trade3SkillPercentValue() const { return trade3SkillPercentValue; }
    void SetTrade3SkillPercentValue(int v) { trade3SkillPercentValue = v; }

    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;
    void Update() override;

    void Click_Sell();
    void Click_DontSell();
    void Click_OpenBargain(bool v);
    void UpdateField(const std::string& text);
    void Click_Offer();
    void OnSellCar();
    void OpenButtons();

    // How a customer answers a counter-offer.
    enum class Verdict { Accepted, AboveStartPrice, AboveTolerance, NoOffer };
    // Tolerance in percent over the customer's offer.
    static float Tolerance(bool trade2Learned, bool trade3Learned, bool clubMember, int trade2Percent = 12,
                           int trade3Percent = 17);
    static Verdict Judge(float offer, float customerOffer, float postedPrice, float tolerancePercent);
    float Tolerance() const;
    // A counter-offer the field holds: a positive finite number, else 0.
    static float ParseOffer(const std::string& text);
    // Whether a routine (greeting, thinking, sale) is under way.
    bool Busy() const;
    static std::string Money(float amount);  // bold orange money text

private:
    void AddLine(Dialogues::DialogueID id, bool isPlayer, const std::string& value = {});
    void AddText(const std::string& text, bool isPlayer);
    void StopRoutines();
    void ShowEntry(bool editable);
    engine::Coroutine Greeting();
    engine::Coroutine Thinking(float offer);
    engine::Coroutine AfterRefusal();
    std::vector<std::shared_ptr<engine::RoutineState>> routines_;
    bool closing_ = false;
};
