#include "services/TuningArea.h"

void TuningArea::Awake() {
    if (wheelPrices.empty()) wheelPrices = WheelPrices::AssetPrices();
}

float TuningArea::WheelPrice(const std::vector<float>& prices, const Skill* skill, int index) {
    return WheelPrices::Rule(prices, skill, index);
}

float TuningArea::GetWheelPrice(int wheelModelIndex) const {
    return WheelPrice(wheelPrices, priceSkill.get(), wheelModelIndex);
}

float TuningArea::GetSceneWheelPrice(int wheelModelIndex) { return WheelPrices::Scene(wheelModelIndex); }

std::shared_ptr<Skill>& TuningArea::DefaultPriceSkill() { return WheelPrices::DefaultPriceSkill(); }

void TuningArea::ResetForTests() { WheelPrices::ResetForTests(); }
