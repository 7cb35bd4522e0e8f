/*
 * Turns a car's value, costs and wear into an average price and measures the tried price against
 * it. Counts reads the average that Prices stores, so Prices must run first; Analyse and
 * Simulation both keep that order. Results stay in the fields, and Simulation draws its customers
 * from them.
 */
#include "trading/CarSellSimulation.h"

#include <cmath>

#include "engine/core/Random.h"

// With the default fields this is 1000 + 70000 + 150 - 285 - 285 = 70580, so the range is about
// 65639 to 75521.
void CarSellSimulation::Prices() {
    const float a = expenseIncurred + marketValue * kMarketMarkup + expenseIncurred * expenseIncurred_profit / 100.0f -
                    (damage * damageRepairPrice) * (1.0f - damage_Profit / 100.0f) -
                    (paint * paintRepairPrice) * (1.0f - paint_Profit / 100.0f);
    avaregeSellPrice = a;
    minSellPrice = a - a * kAverageBand;
    maxSellPrice = a + a * kAverageBand;
}

void CarSellSimulation::Counts() {
    const float a = avaregeSellPrice, s = a * kCountStep;
    struct Step {
        float below;
        float min, max;
    } const steps[] = {{a + s, 6, 7}, {a + 2 * s, 5, 6}, {a + 3 * s, 2, 3}, {a + 4 * s, 1, 1}};
    customerCountMin = customerCountMax = 0;
    // The first limit above the price wins. With an average of 100 the limits are 110, 120, 130
    // and 140, so 115 gives 5 to 6, while 140 or more leaves both counts at 0.
    for (const Step& st : steps)
        if (sellPrice < st.below) {
            customerCountMin = st.min;
            customerCountMax = st.max;
            return;
        }
}

float CarSellSimulation::Analyse() {
    Prices();
    const float a = avaregeSellPrice;
    auto band = [a](float from, float to) { return engine::Vector2(a + a * from / 100.0f, a + a * to / 100.0f); };
    lowPrice = band(-30, -15);
    lowAverage = band(-15, -7);
    average = band(-7, 7);
    upAverage = band(7, 15);
    highAverage = band(15, 30);
    // The sweep runs from 70% to 130% of the average, so a price at the average gives -90. A zero
    // average makes the span zero, hence the fallback angle.
    const float span = highAverage.y - lowPrice.x;
    const float angle = span != 0 ? (sellPrice - lowPrice.x) / span * kNeedleSweep : 0.0f;
    if (point) point->SetLocalEulerAngles({0, 0, angle});
    Counts();
    return angle;
}

void CarSellSimulation::Simulation() {
    Prices();
    Counts();
    customers.clear();
    const int lo = (int)std::floor(customerCountMin), hi = (int)std::floor(customerCountMax);
    const int n = lo < hi ? engine::Random::Range(lo, hi) : lo;
    for (int i = 0; i < n; ++i) {
        const float hour = engine::Random::Range(7.0f, 20.0f);
        customers.push_back(CreateCustomerData(minSellPrice, maxSellPrice, false, hour));
    }
}

CarSellSimulation::CustomerData CarSellSimulation::CreateCustomerData(float min, float max, bool isDeader,
                                                                      float time) const {
    CustomerData d;
    d.car = nullptr;
    d.comeTime = time;
    d.isDeader = isDeader;
    if (isDeader) {
        // max is worked out before min is overwritten: a min of 1000 gives 700 to 950.
        max = min * 0.95f;
        min = min * 0.70f;
    }
    const float lo = min <= 0 ? 100.0f : min, hi = max <= 0 ? 200.0f : max;
    d.tradePrice = engine::Random::Range(lo, hi);
    if (d.tradePrice > sellPrice) d.tradePrice = sellPrice;
    return d;
}

float CarSellSimulation::GetOffest(float min, float max, float current) {
    return max != min ? (current - min) / (max - min) : 0.0f;
}
