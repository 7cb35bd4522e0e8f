#pragma once
// The credit request screen: the maximum amount, the repayment and the
// weekly instalment of the typed amount, and the request with its short wait.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class BankManager;
struct CashData;

class BankPanel : public engine::MonoBehaviour {
public:
    engine::Ref<BankManager> bank;
    engine::Ref<engine::GameObject> maxCashText, interestCashText, weekCashText;
    engine::Ref<engine::GameObject> inputField;
    engine::Ref<engine::GameObject> requestButton;
    engine::Ref<engine::GameObject> welcomePanel, mainPanel, requestPanel, waitPanel, waitPanelWaitBttn,
        waitPanelOKBttn, haveBillPanel;
    float maxCash = 0.0f;
    float requestValue = 0.0f;
    float requestInterest = 0.0f;

    float Cash() const;

    void Start() override;
    void OnEnable() override;

    void UpdateField();
    void Request();
    float GetMaxCash() const;
    // 5000 below 5000 cash, else twice the cash up to 1 000 000.
    static float MaxCashFor(float cash);

private:
    engine::Coroutine Welcome();
    engine::Coroutine RequestRoutine();
    BankManager* Bank();
};
