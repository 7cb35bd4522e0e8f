#include "services/TuningArea.h"

#include <string>

#include "cars/CarSmallAssets.h"
#include "core/economy/EconomyData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "progression/Skill.h"

namespace {
std::vector<float> AssetPrices() {
    auto data = engine::Resources::Load<CarWheelPricesData>(CarAssetPaths::WheelPrices);
    return data ? data->WheelPrices() : std::vector<float>{};
}
}  // namespace

void TuningArea::Awake() {
    if (wheelPrices.empty()) wheelPrices = AssetPrices();
}

float TuningArea::WheelPrice(const std::vector<float>& prices, const Skill* skill, int index) {
    if (index < 0 || index >= static_cast<int>(prices.size())) {
        engine::Debug::LogError("TuningArea: no wheel price for wheel model " + std::to_string(index));
        return 0.0f;
    }
    float price = prices[index];
    if (skill && !skill->isLock) {
        if (auto economy = EconomyData::Instance())
            price -= price * economy->wheelDiscountSkillPercent / 100.0f;
    }
    return price;
}

float TuningArea::GetWheelPrice(int wheelModelIndex) const {
    return WheelPrice(wheelPrices, priceSkill.get(), wheelModelIndex);
}

float TuningArea::GetSceneWheelPrice(int wheelModelIndex) {
    if (auto* bay = engine::FindObjectOfType<TuningArea>()) return bay->GetWheelPrice(wheelModelIndex);
    return WheelPrice(AssetPrices(), DefaultPriceSkill().get(), wheelModelIndex);
}

std::shared_ptr<Skill>& TuningArea::DefaultPriceSkill() {
    static std::shared_ptr<Skill> skill;
    return skill;
}

void TuningArea::ResetForTests() {
    DefaultPriceSkill().reset();
}
