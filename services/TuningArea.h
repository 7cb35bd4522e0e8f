#pragma once
// The tuning bay, as far as the car-value formulas read it: the price of a
// wheel model. The bay's panel and services come with the car services.
#include <memory>
#include <vector>

#include "core/economy/WheelPrices.h"
#include "engine/core/Object.h"

class Skill;

class TuningArea : public engine::Behaviour, public WheelPriceSource {
public:
    // Price per wheel model; filled from the wheel price asset when empty.
    std::vector<float> wheelPrices;
    // The bay's price skill; the wheel discount applies once it is learned.
    std::shared_ptr<Skill> priceSkill;

    void Awake() override;

    // Price of a wheel model at this bay, with the wheel discount once the
    // price skill is learned. An index outside the list logs and gives 0.
    float GetWheelPrice(int wheelModelIndex) const override;

    // The price the car-value formulas use: the scene's bay when there is
    // one, else the same rule over the wheel price asset and DefaultPriceSkill.
    static float GetSceneWheelPrice(int wheelModelIndex);

    // The price skill that counts when no bay is in the scene (set by the
    // skill system; tests set it directly).
    static std::shared_ptr<Skill>& DefaultPriceSkill();
    static void ResetForTests();

    static float WheelPrice(const std::vector<float>& prices, const Skill* priceSkill, int wheelModelIndex);
};
