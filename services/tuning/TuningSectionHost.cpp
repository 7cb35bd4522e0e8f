/*
 * Looks up the tuned car's record, tuning system and part controller afresh on each call, giving
 * null when the car, or for the last two its container, is missing.
 */
#include "services/tuning/TuningSectionHost.h"

#include "model/cars/ICar.h"
#include "cars/car/CarContainer.h"

CarData* TuningSectionHost::Record() const {
    ICar* car = TunedCar();
    return car ? car->GetCarData().get() : nullptr;
}

CarTuningSystem* TuningSectionHost::Tuning() const {
    ICar* car = TunedCar();
    return car && car->CarContainer() ? &car->CarContainer()->carTuningSystem : nullptr;
}

TuningCarController* TuningSectionHost::Parts() const {
    ICar* car = TunedCar();
    return car && car->CarContainer() ? car->CarContainer()->TuningCarController.get() : nullptr;
}
