#pragma once
// The bank credit: one credit at a time, repaid with 10 % on top in weekly
// instalments of a quarter, which the Monday bill charges.
#include <memory>
#include <string>

#include "base/save/ISaveable.h"
#include "model/save/PartRecords.h"
#include "engine/core/Object.h"

class BankManager : public engine::MonoBehaviour, public ISaveable {
public:
    using BankDataSave = BankManagerBankDataSave;

    std::shared_ptr<BankDataSave> data = std::make_shared<BankDataSave>();
    bool isWorkingData = false;
    float requestTotalPayment = 0.0f;
    float totalPayment = 0.0f;
    float nextPayment = 0.0f;

    void Request(float v, float interest);
    bool Requestable() const;
    // Puts this week's instalment on the bill while a credit runs.
    void CheckTax();
    void Pay(float debt, bool isWeeklyDebt);
    void SetApplyPercentageInterest();
    std::shared_ptr<BankDataSave> GetData() { return data; }
    // What this week's instalment charges: never more than remains.
    float DueInstalment() const;

    std::string DataID() const override { return "Bank"; }
    void Save(GameData& gameData) override;
    void Load(GameData& gameData) override;
    bool IsWorkingData() const override { return isWorkingData; }
    void SetIsWorkingData(bool value) override { isWorkingData = value; }

    void OnEnable() override;
    void OnDisable() override;
};
