/*
 * Checks how a CarData record is copied, queried, damaged and turned into display text. The copy
 * cases start from one record filled with non-default values, so a field that fails to travel
 * shows up in the copy as a default. The query cases build a bare CarData and set just the fields
 * the question depends on. Event subscriptions are static and outlive a test body, so the case
 * that listens for notifications resets them before and after. Cases that draw at random seed the
 * generator first, which makes a failure repeatable.
 */
#include "driving/WheelController.h"
#include <gtest/gtest.h>

#include "CarTestSupport.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/EventManager.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"

using namespace cartest;

namespace {

// A source record with every per-car and carried field away from its default.
std::shared_ptr<CarData> FilledRecord() {
    // The 9500 becomes marketValue, and brand and model join to "Koda Fenix"; the copy test relies
    // on both. The year limits 2005 and 2015 are not set below, so they arrive with the record
    // from MakeEntry. A new carried field needs a value here that differs from its default, or the
    // copy test would pass even if the copy skipped it.
    auto s = MakeEntry(MakeCreator(), "Koda", "Fenix", Level::Low, 9500);
    s->id = 7;
    s->type = CarData::CarType::SUV;
    s->inGamePurchase = true;
    s->inGamePurchaseID = "store.id";
    s->gearType = CarData::GearType::Automatic;
    s->transmissionSystemType = WheelController::TransmissionSystemType::FWD;
    s->GearsRatio = {3.1f, 2.0f, 1.1f};
    s->gearboxRatio = 3.3f;
    s->percentNextGear = 0.7f;
    s->RacingKitGeneralPercent = 1.2f;
    s->DriftKitGeneralPercent = 1.3f;
    s->maxSpeed = 190;
    s->brakeTorque = 1800;
    s->maxEngineTorque = 210;
    s->torqueMultiplier = 1.1f;
    s->lowRPM = 900;
    s->maxRPM = 6500;
    s->turboPower = 0.2f;
    s->nosPower = 1.4f;
    s->suspensionStiffness = 1.2f;
    s->backFireRate = 0.3f;
    s->fuelConsumptionRate = 0.4f;
    s->nosCapacity = 8;
    s->currentKits = {Kit::DefaultKit, Kit::ABS};
    s->mileage = 123456;
    s->year = 2011;
    s->specialID = "AB12C";
    // Agrees with the two values under it, 30 + 25 = 55, yet the copy is expected to hold 0
    // because the total is not carried.
    s->totalDamageValue = 55;
    s->damageValue = 30;
    s->paintValue = 25;
    s->dirtyValue = 40;
    s->fuelValue = 55;
    s->nosValue = 2;
    s->expenseIncurred = 120;
    s->modifiedIncurred = 340;
    s->newTuningModifiedIncurred = 560;
    s->damagedParts = {CarPartObject(PartID::Hood, PartState::Changed, 2)};
    s->paintedParts = {CarPartObject(PartID::Roof, PartState::Painted, 3)};
    s->customerSellPrice = 8800;
    s->buyPrice = 8000;
    s->sellPrice = 9900;
    s->currentColorHex = "112233";
    s->factoryColorHex = "445566";
    s->headLightColorHex = "778899";
    s->frontSuspension = 0.3f;
    s->rearSuspension = 0.4f;
    s->frontCamber = 5;
    s->rearCamber = 6;
    s->frontExtraTrackWidth = 0.1f;
    s->rearExtraTrackWidth = 0.2f;
    s->smoothes = 0.5f;
    s->metallic = 0.6f;
    s->currentWheelType = 1;
    s->wheelModelType = 4;
    s->plateNumber = "QW12ER3";
    s->plateType = 9;
    s->postName = "Koda Fenix Buy Now!";
    s->IsCarHaveNewTuning = true;
    s->IsCarSpecialEdition = true;
    // These values travel only while IsCarHaveNewTuning is true; the flag, not the content,
    // decides.
    s->NewTuningCarData.DefaultHoodIndex = 2;
    s->NewTuningCarData.OwnedHoodIndexes = {2, 0};
    s->isSentToGarage = true;
    s->isCarLuxury = true;
    s->luxuryCarSelection = {3, 1};
    return s;
}

// The source is both the object called and the argument. The first block lists what must fall back
// to defaults although the source holds something else, and the rest must equal the source. A
// field added to CarData belongs in one of the two halves.
TEST(CarDataCopy, CarriesTheCopyListAndResetsTheCatalogueOnlyFields) {
    auto s = FilledRecord();
    auto d = s->CreateCopyData(*s);

    // Not carried.
    EXPECT_EQ(d->type, CarData::CarType::Sedan);
    EXPECT_FALSE(d->inGamePurchase);
    EXPECT_EQ(d->inGamePurchaseID, "");
    // The source holds 8, so reading 5 shows that the capacity was not taken from it.
    EXPECT_EQ(d->nosCapacity, 5.0f);
    EXPECT_FALSE(d->isSentToGarage);
    EXPECT_TRUE(d->icons.empty());
    // Derived, recomputed elsewhere.
    EXPECT_EQ(d->totalDamageValue, 0.0f);

    EXPECT_EQ(d->id, 7);
    // Compares pointers: the copy shares the source's creator instead of owning a second one.
    EXPECT_EQ(d->carCreator, s->carCreator);
    EXPECT_EQ(d->level, s->level);
    EXPECT_EQ(d->GetName(), "Koda Fenix");
    EXPECT_EQ(d->marketValue, 9500);
    EXPECT_EQ(d->gearType, CarData::GearType::Automatic);
    EXPECT_EQ(d->transmissionSystemType, WheelController::TransmissionSystemType::FWD);
    EXPECT_EQ(d->GearsRatio, s->GearsRatio);
    // Pairs a copied value with the literal used in FilledRecord. Exact comparison is fine because
    // a plain copy does no arithmetic, and the whole numbers, up to 123456, fit a float without
    // rounding. An integer field cannot be added without a cast, since braces refuse the narrowing
    // to float.
    const float figures[][2] = {{d->gearboxRatio, 3.3f},
                                {d->percentNextGear, 0.7f},
                                {d->RacingKitGeneralPercent, 1.2f},
                                {d->DriftKitGeneralPercent, 1.3f},
                                {d->maxSpeed, 190},
                                {d->brakeTorque, 1800},
                                {d->maxEngineTorque, 210},
                                {d->torqueMultiplier, 1.1f},
                                {d->lowRPM, 900},
                                {d->maxRPM, 6500},
                                {d->turboPower, 0.2f},
                                {d->nosPower, 1.4f},
                                {d->suspensionStiffness, 1.2f},
                                {d->backFireRate, 0.3f},
                                {d->fuelConsumptionRate, 0.4f},
                                {d->mileage, 123456},
                                {d->damageValue, 30},
                                {d->paintValue, 25},
                                {d->dirtyValue, 40},
                                {d->fuelValue, 55},
                                {d->nosValue, 2},
                                {d->expenseIncurred, 120},
                                {d->modifiedIncurred, 340},
                                {d->newTuningModifiedIncurred, 560},
                                {d->customerSellPrice, 8800},
                                {d->buyPrice, 8000},
                                {d->sellPrice, 9900},
                                {d->frontSuspension, 0.3f},
                                {d->rearSuspension, 0.4f},
                                {d->frontCamber, 5},
                                {d->rearCamber, 6},
                                {d->frontExtraTrackWidth, 0.1f},
                                {d->rearExtraTrackWidth, 0.2f},
                                {d->smoothes, 0.5f},
                                {d->metallic, 0.6f}};
    // The printed index counts rows from zero, so a failure marked 15 means mileage.
    for (int i = 0; i < static_cast<int>(std::size(figures)); ++i)
        EXPECT_EQ(figures[i][0], figures[i][1]) << i;
    EXPECT_EQ(d->year, 2011);
    EXPECT_EQ(d->minYear, 2005);
    EXPECT_EQ(d->maxYear, 2015);
    EXPECT_EQ(d->specialID, "AB12C");
    EXPECT_EQ(d->defaultKits, s->defaultKits);
    EXPECT_EQ(d->addableKits, s->addableKits);
    EXPECT_EQ(d->currentKits, s->currentKits);
    EXPECT_EQ(d->currentColorHex, "112233");
    EXPECT_EQ(d->factoryColorHex, "445566");
    EXPECT_EQ(d->headLightColorHex, "778899");
    EXPECT_EQ(d->currentWheelType, 1);
    EXPECT_EQ(d->wheelModelType, 4);
    EXPECT_EQ(d->plateNumber, "QW12ER3");
    EXPECT_EQ(d->plateType, 9);
    EXPECT_EQ(d->postName, "Koda Fenix Buy Now!");
    EXPECT_TRUE(d->IsCarHaveNewTuning);
    EXPECT_EQ(d->NewTuningCarData, s->NewTuningCarData);
    EXPECT_TRUE(d->IsCarSpecialEdition);
    EXPECT_TRUE(d->isCarLuxury);
    EXPECT_EQ(d->luxuryCarSelection, (LuxuryCarSelection{3, 1}));
    // The size is asserted, not just expected, so that a lost part ends the test before the list
    // is indexed.
    ASSERT_EQ(d->damagedParts.size(), 1u);
    EXPECT_EQ(d->damagedParts[0].id, PartID::Hood);
    EXPECT_EQ(d->damagedParts[0].matID, 2);
    ASSERT_EQ(d->paintedParts.size(), 1u);
    EXPECT_EQ(d->paintedParts[0].state, PartState::Painted);
}

// Only the flag is cleared; the hood index 2 and the owned list {2, 0} stay in the source. The
// copy must still end up with a default-constructed tuning block.
TEST(CarDataCopy, NewTuningIsDroppedWhenTheSourceHasNone) {
    auto s = FilledRecord();
    s->IsCarHaveNewTuning = false;
    auto d = s->CreateCopyData(*s);
    EXPECT_FALSE(d->IsCarHaveNewTuning);
    EXPECT_EQ(d->NewTuningCarData, NewTuningCarData{});
}

// Copies in a chain, s to a to b, and edits only b. If a list were shared, a would show material
// 9, three kits or a first gear of 9 instead of 2, two kits and 3.1.
TEST(CarDataCopy, CopiesAreDeepSoEditsDoNotLeakBetweenCars) {
    auto s = FilledRecord();
    auto a = s->CreateCopyData(*s);
    auto b = a->CreateCopyData(*a);
    b->damagedParts[0].state = PartState::Original;
    b->damagedParts[0].matID = 9;
    b->currentKits.push_back(Kit::Turbo);
    b->GearsRatio[0] = 9;
    EXPECT_EQ(a->damagedParts[0].state, PartState::Changed);
    EXPECT_EQ(a->damagedParts[0].matID, 2);
    EXPECT_EQ(a->currentKits.size(), 2u);
    EXPECT_EQ(a->GearsRatio[0], 3.1f);
    EXPECT_EQ(s->damagedParts[0].matID, 2);
}

TEST(CarDataCopy, FactoriesWithoutCreatorLogAndReturnThePlainCopy) {
    auto s = FilledRecord();
    s->carCreator.reset();
    // Created after the record is built, so the line count below is about the factory call.
    engine::LogCapture log;
    auto d = s->CreateBuyableData(*s);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mileage, 123456);
    // One line in total and one match for the text together mean that the missing creator is
    // reported once and nothing else is logged.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("CarData: \"" + s->GetName() + "\" has no carCreator; the copy is left as it is"), 1);
}

// A kit is buyable when it is in addableKits and not yet in currentKits. ABS is addable but owned,
// so not buyable; Nos is addable and absent, so buyable; Turbo is in neither list.
// AddableKitForTuning ignores ownership, which is why ABS still answers true there.
TEST(CarDataQueries, KitQueries) {
    CarData car;
    car.addableKits = {Kit::ABS, Kit::Nos};
    car.currentKits = {Kit::ABS};
    struct Case {
        Kit kit;
        bool buyable, addable, have;
    } cases[] = {
        {Kit::ABS, false, true, true}, {Kit::Nos, true, true, false}, {Kit::Turbo, false, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(car.BuyableKit(c.kit), c.buyable) << ToString(c.kit);
        EXPECT_EQ(car.AddableKitForTuning(c.kit), c.addable) << ToString(c.kit);
        EXPECT_EQ(car.CheckHaveKit(c.kit), c.have) << ToString(c.kit);
    }
    // ABS is already fitted and must not appear twice. Turbo is appended although it is not in
    // addableKits, so AddKit does not check that list; a caller who cares has to ask first.
    car.AddKit(Kit::ABS);
    car.AddKit(Kit::Turbo);
    EXPECT_EQ(car.currentKits, (std::vector<Kit>{Kit::ABS, Kit::Turbo}));
}

// Mileage 50000, damage 10 and two kits count as good points, while 80000, 30 and one kit do not.
// With no good point the answer is None, and with several any of them is accepted. The exact
// limits between those values are not pinned here.
TEST(CarDataQueries, GoodPartCandidates) {
    struct Case {
        float mileage, damage;
        std::vector<Kit> kits;
        std::vector<CarData::CarDataItem> allowed;
    } cases[] = {
        {80000, 30, {Kit::ABS}, {CarData::CarDataItem::None}},
        {50000, 30, {Kit::ABS}, {CarData::CarDataItem::Mileage}},
        {80000, 10, {}, {CarData::CarDataItem::Damage}},
        {80000, 30, {Kit::ABS, Kit::TCS}, {CarData::CarDataItem::Kit}},
        {50000,
         10,
         {Kit::ABS, Kit::TCS},
         {CarData::CarDataItem::Mileage, CarData::CarDataItem::Damage, CarData::CarDataItem::Kit}},
    };
    engine::Random::InitState(3);
    for (const auto& c : cases) {
        CarData car;
        car.mileage = c.mileage;
        car.damageValue = c.damage;
        car.currentKits = c.kits;
        // The answer may be a random pick, so it is drawn 30 times to give a wrong candidate a
        // chance to appear.
        for (int i = 0; i < 30; ++i) {
            auto got = car.GetGoodPart();
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end()) << c.mileage;
        }
    }
}

// Both setters receive the full name: SetBrand keeps the first word and SetModel keeps what
// follows it, so GetName can join them again without repeating the brand.
TEST(CarDataQueries, NameTotalsAndPolish) {
    CarData car;
    car.SetBrand("Rissan GR34 Nostalgia Edition");
    car.SetModel("Rissan GR34 Nostalgia Edition");
    EXPECT_EQ(car.brand, "Rissan");
    EXPECT_EQ(car.model, "GR34 Nostalgia Edition");
    EXPECT_EQ(car.GetName(), "Rissan GR34 Nostalgia Edition");
    car.damageValue = 12;
    car.paintValue = 8;
    // The total does not follow its inputs by itself; after changing damage or paint this call is
    // what makes it 12 + 8 = 20.
    car.UpdateTotalDamageValue();
    EXPECT_EQ(car.totalDamageValue, 20);
    car.SetPolishData({0.7f, 0.3f});
    EXPECT_EQ(car.GetPolishData(), engine::Vector2(0.7f, 0.3f));
    // Asking for the icon also changes the record: a list holding nothing but null entries is
    // emptied, and null is returned.
    car.icons = {nullptr, nullptr};
    EXPECT_EQ(car.GetCarIcon(), nullptr);
    EXPECT_TRUE(car.icons.empty());
}

// The target's own order comes first and unseen entries follow in source order. Walking {3, 0, 1,
// 4} against {1, 3} skips 3, appends 0, skips 1 and appends 4, giving {1, 3, 0, 4}.
TEST(CarDataQueries, TuningMergeKeepsOrderWithoutDuplicates) {
    NewTuningCarData target, source;
    target.OwnedSpoilerIndexes = {1, 3};
    source.OwnedSpoilerIndexes = {3, 0, 1, 4};
    source.DefaultSpoilerIndex = 4;
    source.DefaultExhaustIndex = 2;
    CarData::UpdateTuningData(target, source);
    EXPECT_EQ(target.OwnedSpoilerIndexes, (std::vector<int>{1, 3, 0, 4}));
    EXPECT_EQ(target.DefaultSpoilerIndex, 4);
    EXPECT_EQ(target.DefaultExhaustIndex, 2);
    // Neither side chose a hood, so the index stays at -1, the unset value.
    EXPECT_EQ(target.DefaultHoodIndex, -1);
}

// Keeps the notices in arrival order with their duration in seconds.
struct NotificationSink {
    std::vector<std::pair<std::string, float>> seen;
    void On(std::string text, float seconds) { seen.emplace_back(std::move(text), seconds); }
};

TEST(CarDataDamage, AddDamagedPartOnceWithOneNotice) {
    EventManager::ResetForTests();
    NotificationSink sink;
    // Serves only as a distinct address to key the subscription by; its value is not read.
    auto owner = std::make_shared<int>(0);
    EventManager::NewNotification.Add(
        owner.get(), [&](std::string t, float s) { sink.On(std::move(t), s); }, 1);
    CarData car;
    // The second call for the same part must change nothing: one list entry, and one notice of 3
    // seconds.
    car.AddDamagedPart(PartID::FrontBumper);
    car.AddDamagedPart(PartID::FrontBumper);
    ASSERT_EQ(car.damagedParts.size(), 1u);
    EXPECT_EQ(car.damagedParts[0].state, PartState::Changed);
    EXPECT_EQ(car.damagedParts[0].matID, -1);
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.seen[0].second, 3.0f);
    // The subscribed lambda refers to the local sink, so it has to be dropped before the sink goes
    // out of scope.
    EventManager::ResetForTests();
}

// Body must not come up under any of the 39 seeds, while exactly one part is still added each
// time. Reseeding before each car ties a failure to a single seed.
TEST(CarDataDamage, RandomDamageablePartNeverTakesTheFirstCandidate) {
    auto creator = MakeCreator();
    for (int seed = 1; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        CarData car;
        car.carCreator = creator;
        car.AddRandomDamageablePart();
        ASSERT_EQ(car.damagedParts.size(), 1u);
        EXPECT_NE(car.damagedParts[0].id, PartID::Body);
    }
    // With a single candidate that may not be chosen, nothing is left to draw, and the call must
    // leave the list empty.
    CarData few;
    few.carCreator = std::make_shared<CarCreator>();
    few.carCreator->carDamagableParts = {CarPartObject(PartID::Body, PartState::Original)};
    few.AddRandomDamageablePart();
    EXPECT_TRUE(few.damagedParts.empty());
}

}  // namespace

namespace {

// Numbers lose their fraction instead of being rounded, so damage 33.9 reads "33". Mileage gets
// thousands separators, fitted kits read "+" and absent ones "-". Items without a text of their
// own, ESP among them, share one fallback string.
TEST(CarDataTexts, FactsAsDisplayText) {
    engine::Localization::ResetForTests();
    CarData car;
    car.mileage = 123456.4f;
    car.year = 2011;
    car.damageValue = 33.9f;
    car.paintValue = 12.2f;
    car.currentKits = {Kit::ABS, Kit::Nos};
    car.marketValue = 10000;
    using Item = CarData::CarDataItem;
    struct Case {
        Item item;
        std::string text;
    } cases[] = {{Item::Mileage, "123,456"},
                 {Item::Year, "2011"},
                 {Item::Damage, "33"},
                 {Item::Paint, "12"},
                 {Item::ABS, "+"},
                 {Item::TCS, "-"},
                 {Item::NoS, "+"},
                 {Item::Turbo, "-"},
                 {Item::DefaultKit, "-"},
                 {Item::ESP, "no have data!"},
                 {Item::None, "no have data!"},
                 {Item::Kit, "no have data!"},
                 {Item::Name, "no have data!"}};
    for (const auto& c : cases) EXPECT_EQ(car.GetDataValue(c.item), c.text) << static_cast<int>(c.item);
    EXPECT_EQ(car.GetMileage(), "123,456");
    EXPECT_EQ(car.GetMarketValue(), "10,000 $");
    // The expected text goes through the same lookup as the code, so the check holds whatever the
    // current language makes of the key.
    car.gearType = CarData::GearType::Automatic;
    EXPECT_EQ(car.GetDataValue(Item::Gear), HVHelper::GetLocalize("gear_automatic"));
}

}  // namespace
