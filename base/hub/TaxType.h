#pragma once
// What a tax is booked on and the weekly bill; TaxManager::TaxType and
// TaxManager::Tax.

namespace hub {
enum class TaxType : int { None = 0, Car = 1, Bank = 2, Office = 3 };

class Tax {
public:
    float carTax = 0.0f;
    float officeTax = 0.0f;
    float bankTax = 0.0f;
    int employeeTax = 0;
    bool isFirstTaxDebtDelay = false;

    // Car tax alone never makes a bill due.
    bool HaveTax() const { return officeTax > 0.0f || bankTax > 0.0f || employeeTax > 0; }
    float GetWeeklyTax() const { return HaveTax() ? officeTax + carTax + bankTax + (float)employeeTax : 0.0f; }
    // The credit's remaining total plus the bill without its instalment.
    float GetAllDebt() const;
};
}  // namespace hub
