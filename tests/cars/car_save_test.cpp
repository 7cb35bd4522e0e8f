/*
 * Checks the way of a car into a save and back: GetSave copies a live record into the save type,
 * the JSON functions turn that into text and back, and the creator finds the catalogue entry by
 * name and loads a new record from it. Values that belong to one car come from the save, model
 * figures from the entry as it is at loading. The tests also cover what happens when names, ids,
 * arrays or tuning data are absent or do not fit.
 */
#include <gtest/gtest.h>

#include "CarTestSupport.h"
#include "model/cars/CarSaveData.h"
#include "engine/core/Log.h"

using namespace cartest;

namespace {

// Adds the Koda Fenix entry to the catalogue and returns a separate copy of it with marked values.
// Tests look the entry up again by name and change it without touching this car. The numbers
// differ from one another, so two swapped fields would show up in a round trip.
std::shared_ptr<CarData> LiveCar(Catalogue& cat) {
    auto entry = cat.Add("Koda", "Fenix", Level::Low);
    auto c = entry->CreateCopyData(*entry);
    c->mileage = 45678.5f;
    c->year = 2009;
    c->gearType = CarData::GearType::Automatic;
    c->damageValue = 33;
    c->paintValue = 21;
    c->dirtyValue = 44;
    c->fuelValue = 61;
    c->nosValue = 3.5f;
    c->expenseIncurred = 150;
    c->modifiedIncurred = 275;
    c->newTuningModifiedIncurred = 900;
    // The third value is the material slot, which the round trip checks again.
    c->damagedParts = {CarPartObject(PartID::Hood, PartState::Changed, 4)};
    c->paintedParts = {CarPartObject(PartID::Trunk, PartState::Painted)};
    c->customerSellPrice = 8400;
    c->buyPrice = 7900;
    c->sellPrice = 12000;
    c->currentColorHex = "ABCDEF";
    c->factoryColorHex = "123456";
    c->headLightColorHex = "FFEEDD";
    c->frontSuspension = 0.21f;
    c->rearSuspension = 0.31f;
    c->frontCamber = 4;
    c->rearCamber = 7;
    c->frontExtraTrackWidth = 0.05f;
    c->rearExtraTrackWidth = 0.15f;
    c->smoothes = 0.55f;
    c->metallic = 0.35f;
    c->defaultKits = {Kit::DefaultKit, Kit::ABS};
    // Differs from the default kits by the turbo, so mixing up the two lists would be noticed.
    c->addableKits = {Kit::DefaultKit, Kit::ABS, Kit::Turbo};
    c->currentKits = {Kit::DefaultKit, Kit::ABS, Kit::Turbo};
    c->currentWheelType = 2;
    c->wheelModelType = 11;
    c->plateNumber = "QWE12R3";
    c->plateType = 13;
    c->postName = "Koda Fenix Buy Now!";
    c->specialID = "ZX9K1";
    c->isCarLuxury = true;
    c->luxuryCarSelection = {2, 5};
    return c;
}

TEST(CarSave, KeysAreTheFieldNamesInOrder) {
    // The keys are the format of saves already written. Renaming one here means that a stored
    // value is no longer found under its old name.
    const std::vector<std::string> keys{"name",
                                        "specialID",
                                        "pos",
                                        "rot",
                                        "mileage",
                                        "year",
                                        "gearType",
                                        "damageValue",
                                        "paintValue",
                                        "dirtyValue",
                                        "fuelValue",
                                        "nosValue",
                                        "expenseIncurred",
                                        "modifiedIncurred",
                                        "newTuningModifiedIncurred",
                                        "damagedParts",
                                        "paintedParts",
                                        "customerSellPrice",
                                        "buyPrice",
                                        "sellPrice",
                                        "currentColorHex",
                                        "factoryColorHex",
                                        "headLightColorHex",
                                        "frontSuspension",
                                        "rearSuspension",
                                        "frontCamber",
                                        "rearCamber",
                                        "frontExtraTrackWidth",
                                        "rearExtraTrackWidth",
                                        "smoothes",
                                        "metallic",
                                        "exactlyKits",
                                        "addableKits",
                                        "currentKits",
                                        "currentWheelType",
                                        "wheelModelType",
                                        "plateNumber",
                                        "plateType",
                                        "postName",
                                        "IsCarHaveNewTuning",
                                        "NewTuningData",
                                        "isCarLuxury",
                                        "luxuryCarSelection"};
    // The JSON object keeps the order in which keys were added, so comparing the lists checks
    // names and order together.
    engine::Json j = CarSaveData{};
    std::vector<std::string> got;
    for (auto it = j.begin(); it != j.end(); ++it) got.push_back(it.key());
    EXPECT_EQ(got, keys);
    // A fresh record: unset texts are null, parts carry only their three values.
    EXPECT_TRUE(j["name"].is_null());
    EXPECT_TRUE(j["postName"].is_null());
    // In a fresh tuning record -1 is the index for no default part, since 0 would be a real index.
    EXPECT_EQ(j["NewTuningData"]["DefaultExhaustIndex"], -1);
    CarSaveData withPart;
    withPart.damagedParts = {CarPartObject(PartID::Roof, PartState::Changed, 2)};
    // States and ids are written as numbers, Roof as 10 and Changed as 2. Inserting a value in the
    // middle of either enum would change the meaning of stored parts.
    EXPECT_EQ(engine::ToJson(withPart.damagedParts), R"([{"id":10,"state":2,"matID":2}])");
    // Whole floats keep their decimal point in the text.
    EXPECT_EQ(engine::ToJson(SaveVector3(1, 2, 3)), R"({"x":1.0,"y":2.0,"z":3.0})");
}

TEST(CarSave, RoundTripReproducesEveryPerCarValue) {
    Catalogue cat;
    auto car = LiveCar(cat);
    auto entry = cat.cars->GetCarByName("Koda Fenix");
    entry->nosCapacity = 8;
    // Position and rotation are not part of the record, so the caller hands them in.
    const auto save = CarSaveData::GetSave(*car, {1, 2, 3}, {0, 90, 0});
    auto text = engine::ToJson(save);
    auto back = engine::FromJson<CarSaveData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pos.ToVector3(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(back->rot.y, 90);
    auto loaded = cat.creator->GetLoadData(*back);
    ASSERT_TRUE(loaded);
    // The capacity has no key in the save and is not taken from the entry either: the entry says
    // 8, the loaded car 5.
    EXPECT_EQ(loaded->nosCapacity, 5.0f);
    // Everything a save carries comes back; CreateCopyData of the loaded car
    // written again gives the same text.
    EXPECT_EQ(engine::ToJson(CarSaveData::GetSave(*loaded, {1, 2, 3}, {0, 90, 0})), text);
    // The total is not saved but worked out at loading: damage 33 plus paint 21.
    EXPECT_EQ(loaded->totalDamageValue, 54);
    EXPECT_EQ(loaded->expenseIncurred, 150);
    EXPECT_EQ(loaded->modifiedIncurred, 275);
    EXPECT_EQ(loaded->newTuningModifiedIncurred, 900);
    EXPECT_EQ(loaded->marketValue, entry->marketValue);
    EXPECT_EQ(loaded->level, Level::Low);
    // The loaded car points to the creator that made it, which the save cannot carry.
    EXPECT_EQ(loaded->carCreator, cat.creator);
    EXPECT_EQ(loaded->damagedParts[0].matID, 4);
}

TEST(CarSave, CatalogueFiguresComeFromTheCurrentEntry) {
    Catalogue cat;
    auto car = LiveCar(cat);
    // The save is taken before the entry changes, so the new figures can only come from the entry
    // at the time of loading.
    auto save = CarSaveData::GetSave(*car, {}, {});
    auto entry = cat.cars->GetCarByName("Koda Fenix");
    entry->marketValue = 11111;
    entry->maxRPM = 7777;
    entry->GearsRatio = {3, 2, 1};
    auto loaded = entry->Load(save);
    EXPECT_EQ(loaded->marketValue, 11111);
    EXPECT_EQ(loaded->maxRPM, 7777);
    EXPECT_EQ(loaded->GearsRatio, (std::vector<float>{3, 2, 1}));
    // The kits the model takes are the saved ones.
    EXPECT_EQ(loaded->addableKits, car->addableKits);
}

TEST(CarSave, MissingSpecialIdIsGeneratedAndWrittenBack) {
    Catalogue cat;
    auto car = LiveCar(cat);
    // Both forms of a missing id are tried, the empty text and the unset value.
    for (std::optional<std::string> id : {std::optional<std::string>(""), std::optional<std::string>()}) {
        auto save = CarSaveData::GetSave(*car, {}, {});
        save.specialID = id;
        // The save is passed by reference and receives the new id, so the caller's copy and the
        // loaded car agree.
        auto loaded = cat.creator->GetLoadData(save);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(save.specialID);
        EXPECT_EQ(save.specialID->size(), 5u);
        EXPECT_EQ(loaded->specialID, *save.specialID);
        // Saving the loaded car again keeps the generated id, so a car gets one only once.
        EXPECT_EQ(CarSaveData::GetSave(*loaded, {}, {}).specialID, save.specialID);
    }
}

TEST(CarSave, LegacyAndUnknownNames) {
    Catalogue cat;
    cat.Add("Aodi", "TS 6");
    CarSaveData legacy;
    // The old spelling has no space before the 6, the catalogue has one. The creator translates
    // it, and the loaded car carries the current name.
    legacy.name = "Aodi TS6";
    auto loaded = cat.creator->GetLoadData(legacy);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "Aodi TS 6");

    engine::LogCapture log;
    CarSaveData unknown;
    unknown.name = "Gone Model";
    // A name that is not in the catalogue gives null and a log entry, so callers have to test the
    // result.
    EXPECT_EQ(cat.creator->GetLoadData(unknown), nullptr);
    EXPECT_TRUE(log.ContainsExact("car creator datayı bulamadi"));
    // Here the name was never set, which must end in null as well and not in reading an absent
    // value.
    CarSaveData unnamed;
    EXPECT_EQ(cat.creator->GetLoadData(unnamed), nullptr);
}

TEST(CarSave, NewTuningFollowsTheCatalogue) {
    Catalogue cat;
    auto car = LiveCar(cat);
    auto entry = cat.cars->GetCarByName("Koda Fenix");
    // The tuning data is kept only if both sides agree: the saved car has new tuning and the entry
    // takes it.
    car->IsCarHaveNewTuning = true;
    car->NewTuningCarData.DefaultHoodIndex = 1;
    car->NewTuningCarData.OwnedHoodIndexes = {1};
    auto saved = CarSaveData::GetSave(*car, {}, {});
    EXPECT_TRUE(saved.IsCarHaveNewTuning);

    entry->IsCarHaveNewTuning = false;  // model no longer takes new tuning: dropped
    EXPECT_EQ(entry->Load(saved)->NewTuningCarData, NewTuningCarData{});
    entry->IsCarHaveNewTuning = true;
    // The same save gives its data again once the entry allows it, so dropping it at loading does
    // not alter the save.
    EXPECT_EQ(entry->Load(saved)->NewTuningCarData.DefaultHoodIndex, 1);

    car->IsCarHaveNewTuning = false;  // saved without: fresh record for a model that takes it
    auto plain = CarSaveData::GetSave(*car, {}, {});
    auto loaded = entry->Load(plain);
    // The flag on the loaded car follows the entry, although this save says no. The data starts
    // fresh, even though the car still held a hood index of 1.
    EXPECT_TRUE(loaded->IsCarHaveNewTuning);
    EXPECT_EQ(loaded->NewTuningCarData, NewTuningCarData{});
}

TEST(CarSave, ReadingToleratesMissingArraysAndRejectsWrongTypes) {
    // Keys that are absent leave their fields at the defaults of the save type, so the lists are
    // empty.
    auto partial = engine::FromJson<CarSaveData>(R"({"name":"Koda Fenix","mileage":12.5})");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->damagedParts.empty());
    EXPECT_TRUE(partial->currentKits.empty());
    EXPECT_EQ(partial->mileage, 12.5f);
    std::string error;
    // A value of the wrong type fails the whole read instead of being skipped, and the reason is
    // put into the string given.
    EXPECT_FALSE(engine::FromJson<CarSaveData>(R"({"mileage":"far"})", &error));
    EXPECT_FALSE(error.empty());
}

// A new car leaves the lot full; a save that never wrote the tank or the
// nitro reads them as empty and loads them so.
TEST(CarSave, NewCarsAreFullAndOldSavesWithoutTheTankReadEmpty) {
    const CarData fresh;
    EXPECT_EQ(fresh.fuelValue, 100.0f);
    EXPECT_EQ(fresh.nosValue, 6.0f);
    EXPECT_EQ(fresh.damageValue, 0.0f);
    // The default record goes through the text and back, so the full tank must be written and not
    // just assumed on reading.
    const auto written = engine::FromJson<CarSaveData>(engine::ToJson(CarSaveData::GetSave(fresh, {}, {})));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->fuelValue, 100.0f);
    EXPECT_EQ(written->nosValue, 6.0f);

    Catalogue cat;
    auto entry = cat.Add("Koda", "Fenix", Level::Low);
    // This text has no key for fuel or nitro. The save type starts them at 0, unlike a new record
    // with 100 and 6.
    auto old = engine::FromJson<CarSaveData>(R"({"name":"Koda Fenix","mileage":12.5,"damageValue":40})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->fuelValue, 0.0f);
    EXPECT_EQ(old->nosValue, 0.0f);
    auto loaded = entry->Load(*old);
    ASSERT_TRUE(loaded);
    // Load takes the zero from the save as a real value and does not fall back on the entry's full
    // tank.
    EXPECT_EQ(loaded->fuelValue, 0.0f);
    EXPECT_EQ(loaded->nosValue, 0.0f);
    EXPECT_EQ(loaded->damageValue, 40.0f);
    EXPECT_EQ(loaded->mileage, 12.5f);
}

TEST(CarSave, NullCarGivesNothing) {
    // The cast selects the overload that takes a car pointer. It answers a null car with an empty
    // result.
    EXPECT_FALSE(CarSaveData::GetSave(static_cast<const ICar*>(nullptr)));
}

}  // namespace
