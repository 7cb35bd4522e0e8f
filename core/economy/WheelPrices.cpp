/*
 * Finds a wheel's price for the car value formulas. Scene asks a WheelPriceSource first; without
 * one it loads the asset list and passes it with the default skill to Rule, which checks the index
 * and applies the discount.
 */
#include "core/economy/WheelPrices.h"

#include <string>

#include "model/cars/CarSmallAssets.h"
#include "core/economy/EconomyData.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "model/progression/Skill.h"
#include "engine/core/ProcessState.h"

std::vector<float> WheelPrices::AssetPrices() {
    auto data = engine::Resources::Load<CarWheelPricesData>(CarAssetPaths::WheelPrices);
    return data ? data->WheelPrices() : std::vector<float>{};
}

float WheelPrices::Rule(const std::vector<float>& prices, const Skill* skill, int index) {
    if (index < 0 || index >= static_cast<int>(prices.size())) {
        engine::Debug::LogError("TuningArea: no wheel price for wheel model " + std::to_string(index));
        return 0.0f;
    }
    float price = prices[index];
    if (skill && !skill->isLock) {
        // Without economy data the discount is skipped and the full price stands.
        if (auto economy = EconomyData::Instance())
            price -= price * economy->wheelDiscountSkillPercent / 100.0f;
    }
    return price;
}

float WheelPrices::Scene(int wheelModelIndex) {
    // The source's answer is returned as it is; neither Rule nor the default skill is applied to
    // it here.
    if (auto* bay = engine::FindObjectOfType<WheelPriceSource>()) return bay->GetWheelPrice(wheelModelIndex);
    return Rule(AssetPrices(), DefaultPriceSkill().get(), wheelModelIndex);
}

std::shared_ptr<Skill>& WheelPrices::DefaultPriceSkill() {
    // Handed out by reference, so assigning to the result replaces the stored skill.
    static std::shared_ptr<Skill> skill;
    return skill;
}

void WheelPrices::ResetForTests() { DefaultPriceSkill().reset(); }

CARLOT_PROCESS_STATE(WheelPrices, engine::ResetOrder::GameCore, &WheelPrices::ResetForTests);
