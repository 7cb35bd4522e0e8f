/*
 * Builds a creator and a catalogue in memory, so a test can draw cars without loading them from
 * Resources. MakeCreator supplies the parts, colours and wheel looks, MakeEntry makes one model
 * that points at that creator, and Catalogue joins the two and adds models to its list.
 */
#pragma once
// Small in-memory catalogues for the car tests.
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

namespace cartest {

using Kit = CarData::CarKit;
using Level = CarData::CarLevel;
using PartID = CarPartController::CarPartID;
using PartState = CarPartController::CarPartState;

inline std::shared_ptr<CarWheelAppearanceData> WheelLooks(int count) {
    auto looks = std::make_shared<CarWheelAppearanceData>();
    looks->appearances.resize(count);
    return looks;
}

inline std::shared_ptr<CarCreator> MakeCreator() {
    auto c = std::make_shared<CarCreator>();
    c->wheelAppearanceData = WheelLooks(15);
    // Body is in the list although the used-car tests expect it never to be worn, which leaves 13
    // parts for the ten a used car may wear at most.
    for (PartID id : {PartID::Body, PartID::Hood, PartID::FrontLeftFender, PartID::FrontRightFender,
                      PartID::FrontBumper, PartID::FrontRightDoor, PartID::FrontLeftDoor, PartID::Roof,
                      PartID::BackRightFender, PartID::BackLeftFender, PartID::BackBumper,
                      PartID::BackLeftDoor, PartID::BackRightDoor, PartID::Trunk})
        c->carDamagableParts.emplace_back(id, PartState::Original);
    // Pure red and pure blue, so a drawn colour reads FF0000 or 0000FF and cannot be mistaken for
    // the special edition's FFFFFF.
    c->colors = {engine::Color(1, 0, 0), engine::Color(0, 0, 1)};
    return c;
}

inline std::shared_ptr<CarData> MakeEntry(const std::shared_ptr<CarCreator>& creator, std::string brand,
                                          std::string model, Level level = Level::Mid,
                                          float marketValue = 20000) {
    auto e = std::make_shared<CarData>();
    e->carCreator = creator;
    e->brand = std::move(brand);
    e->model = std::move(model);
    e->level = level;
    e->marketValue = marketValue;
    e->minYear = 2005;
    e->maxYear = 2015;
    // defaultKits stays a subset of addableKits, the same rule the asset tests hold the real
    // catalogue to.
    e->defaultKits = {Kit::DefaultKit};
    e->addableKits = {Kit::DefaultKit, Kit::DriftKit, Kit::RacingKit, Kit::ABS,
                      Kit::TCS,        Kit::Nos,      Kit::Turbo};
    return e;
}

// A catalogue with its creator linked back to it; the caller keeps both alive.
struct Catalogue {
    std::shared_ptr<CarCreator> creator = MakeCreator();
    std::shared_ptr<CarsData> cars = std::make_shared<CarsData>();
    Catalogue() {
        // Both members are initialised before this body runs, so neither side is linked to a null
        // pointer.
        cars->carCreator = creator;
        creator->carsData.Set(cars);
    }
    std::shared_ptr<CarData> Add(std::string brand, std::string model, Level level = Level::Mid) {
        auto e = MakeEntry(creator, std::move(brand), std::move(model), level);
        cars->AddToList(e);
        return e;
    }
};

}  // namespace cartest
