#pragma once
// A designer's tool for trying sale prices: from a car's market value, costs
// and damage it works out the average sale price and five price bands, turns
// a needle to where the tried price falls, says how many customers that price
// would draw and can draw a list of them.
#include <vector>

#include "cars/car/CarTradeControllers.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

class CarSellSimulation : public engine::MonoBehaviour {
public:
    using CustomerData = ICarCustomerController::CustomerData;

    static constexpr float kMarketMarkup = 1.4f;     // sale value over the market value
    static constexpr float kAverageBand = 0.07f;     // share of A either side of the average
    static constexpr float kCountStep = 0.10f;       // share of A between customer-count steps
    static constexpr float kNeedleSweep = -180.0f;   // degrees across the whole band range

    float marketValue = 50000;           // money
    float sellPrice = 75000;             // money, the tried price
    float expenseIncurred = 1000;        // money spent on the car
    float expenseIncurred_profit = 15;   // % of the expenses added as profit
    float damage = 15;                   // damage points
    float damageRepairPrice = 20;        // money per damage point
    float damage_Profit = 5;             // % of the repair cost kept
    float paint = 15;                    // paint points
    float paintRepairPrice = 20;         // money per paint point
    float paint_Profit = 5;              // % of the paint cost kept
    std::vector<CustomerData> customers;
    float minSellPrice = 0, maxSellPrice = 0, avaregeSellPrice = 0;  // money
    float customerCountMin = 0, customerCountMax = 0;
    // Bands as (lower, upper) in money.
    engine::Vector2 lowPrice, lowAverage, average, upAverage, highAverage;
    engine::Ref<engine::Transform> point;  // the needle

    void Update() override { Analyse(); }
    // The price analysis of one frame; returns the needle's angle in degrees.
    float Analyse();
    void Simulation();
    CustomerData CreateCustomerData(float min, float max, bool isDeader, float time) const;
    static float GetOffest(float min, float max, float current);

private:
    void Prices();
    void Counts();
};
