#pragma once
// What the wheel, look and body-part sections of the tuning panel need from
// the panel and its bay: the car, the prices and the shared purchase steps.
#include <string>

#include "online/HVPaymentInfo.h"

class ICar;
class CarData;
class CarTuningSystem;
class TuningCarController;

class TuningSectionHost {
public:
    virtual ~TuningSectionHost() = default;

    virtual ICar* TunedCar() const = 0;

    // Cash prices at the bay, skill discounts applied.
    virtual float WheelTuningPrice() const = 0;
    virtual float LightPrice() const = 0;
    virtual float PlatePrice() const = 0;
    virtual float WheelModelPrice(int wheelModel) const = 0;
    // Premium price of a wheel model at the bay (0 outside the list).
    virtual int WheelModelHCPrice(int wheelModel) const = 0;
    virtual const HVPaymentInfo& PaymentInfo() const = 0;

    // The bay's step of every wheel, light, plate and wheel-model purchase.
    virtual void BuyTuning() = 0;
    virtual void PlayEffect() = 0;
    // Analytics and the upgrade mission event after a purchase; `premiumPlace`
    // and `coins` only for premium purchases.
    virtual void ReportPurchase(const std::string& premiumPlace, int coins) = 0;
    // The premium price texts and kit buttons after a premium purchase.
    virtual void CheckHvPaymentInfos() = 0;
    // Switches to one of the bay's section cameras, by body-part kind (0 the car view).
    virtual void ShowPartCamera(int tuningPartType) = 0;

    // The car's record and tuning objects; null when missing.
    CarData* Record() const;
    CarTuningSystem* Tuning() const;
    TuningCarController* Parts() const;
};
