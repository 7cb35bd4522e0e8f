#pragma once
// The weekly bill: office tax, car tax on the week's trades, employee tax and
// the credit instalment. Drawn up every Monday from the second week on and
// collected at once when the cash covers it; otherwise the unpaid-tax panel
// opens. The player is warned on the Sunday morning before.
#include <memory>
#include <string>

#include "base/hub/TaxType.h"
#include "base/save/ISaveable.h"
#include "model/save/PartRecords.h"
#include "core/time/ITimeControl.h"
#include "engine/core/Object.h"

class BankManager;
class DataContainer;
class TimeManager;

class TaxManager : public engine::MonoBehaviour, public ISaveable, public ITimeControl {
public:
    using TaxType = hub::TaxType;
    using TaxDataSave = TaxManagerTaxDataSave;

    using Tax = hub::Tax;

    std::shared_ptr<TaxDataSave> data = std::make_shared<TaxDataSave>();
    Tax tax;
    float noAddedCarTax = 0.0f;
    float carPercentileTax = 2.0f;
    int employeeWeeklyTax = 500;
    float officeWeeklyTax = 0.0f;
    engine::Ref<engine::GameObject> taxPanel, taxPanelDrive;
    bool isWorkingData = false;
    engine::Ref<TimeManager> timeManager;
    engine::Ref<BankManager> bankManager;
    std::shared_ptr<DataContainer> dataContainer;

    int EmployeeWeeklyTax() const { return employeeWeeklyTax; }

    void AddTax(TaxType type, float v);
    void PayToAllText();
    Tax* GetTax() { return &tax; }
    void GetPayDebt(float debt, bool isWeeklyDebt);
    void SetTax();
    void TakeTaxDebtOfPlayer();
    void PayDebt(float debt, bool isWeeklyDebt);
    void UpdateTaxMarks();

    // ITimeControl
    std::string Name() const override { return "Tax"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return false; }
    bool CheckSleep() const override { return false; }
    bool InitMe() const override { return true; }
    void TimeControl(TimeManagerDayInfo info) override;

    // ISaveable
    std::string DataID() const override { return "Tax"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The calendar day whose Monday bill was drawn up in this session.
    int lastBilledDay = 0;
};
