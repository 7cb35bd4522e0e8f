#pragma once
// Wheel prices as the car-value formulas read them: the scene's tuning bay
// when there is one (it implements WheelPriceSource), else the wheel price
// asset with the discount of DefaultPriceSkill.
#include <memory>
#include <vector>

class Skill;

class WheelPriceSource {
public:
    virtual ~WheelPriceSource() = default;
    virtual float GetWheelPrice(int wheelModelIndex) const = 0;
};

namespace WheelPrices {

// The price of a wheel model, with the wheel discount once `priceSkill` is
// learned. An index outside the list logs and gives 0.
float Rule(const std::vector<float>& prices, const Skill* priceSkill, int wheelModelIndex);
// The wheel price asset's list (empty when the asset is missing).
std::vector<float> AssetPrices();
float Scene(int wheelModelIndex);
// The price skill that counts when no bay is in the scene (set by the skill
// system; tests set it directly).
std::shared_ptr<Skill>& DefaultPriceSkill();
void ResetForTests();

}  // namespace WheelPrices
