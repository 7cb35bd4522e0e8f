/*
 * Turns a copied catalogue entry into one concrete car by drawing its kits, wear, identity, look
 * and price, and also prices existing cars and restores saved ones. Each public Create...Data
 * routine chains the private steps in its own order and writes straight into the CarData it is
 * given. The kit steps depend on that order, since a later one can overwrite the wheel type set by
 * an earlier one. The creator itself holds only tuning ranges and is never changed by a call, but
 * the draws come from the shared random source, so adding, removing or moving a draw changes the
 * results that follow it.
 */
#include "model/cars/CarCreator.h"

#include <algorithm>
#include <cmath>

#include "model/cars/CarSaveData.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using engine::Random;
using Kit = CarData::CarKit;
using PartState = CarPartController::CarPartState;

namespace {
// Each character is first a coin toss between digit and letter, then a draw within that set, so
// about half the text is digits whatever the size of the letter set. Integer ranges exclude their
// upper bound, which is why size() is a valid limit here.
std::string RandomText(int length, std::string_view letters) {
    static constexpr std::string_view digits = "1234567890";
    std::string out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        if (Random::Range(0, 2) == 1)
            out += digits[Random::Range(0, static_cast<int>(digits.size()))];
        else
            out += letters[Random::Range(0, static_cast<int>(letters.size()))];
    }
    return out;
}
}  // namespace

// Scales each half of the range separately around the midpoint. The result is not clamped: in 0 to
// 100, 75 gives 0.5 and 25 gives -0.5, but 150 gives 2. Callers that pass values beyond the range
// get a proportionally stronger effect.
float CarCreator::SignedOffset(float lo, float hi, float x) {
    if (hi == lo) return 0.0f;  // a one-point range has no offset (and no division)
    const float mid = (lo + hi) * 0.5f;
    if (x > mid) return (x - mid) / (hi - mid);
    if (x < mid) return (x - mid) / (lo - mid) * -1.0f;
    return 0.0f;
}

float CarCreator::GetMultiplier(float min, float max, float current, float m) {
    return SignedOffset(min, max, current) * m;
}

// Unlike SignedOffset this runs from 0 at min to 1 at max, so 65 in 30 to 100 gives 0.5. An empty
// range gives 0 instead of dividing by zero, and values outside the range are not clamped.
float CarCreator::GetOffest(float min, float max, float current) {
    if (max == min) return 0.0f;
    return (current - min) / (max - min);
}

int CarCreator::WheelAppearanceCount() const {
    return wheelAppearanceData ? static_cast<int>(wheelAppearanceData->appearances.size()) : 0;
}

// --- shared steps ---

void CarCreator::AddDefaultKits(CarData& data) const {
    for (Kit kit : data.defaultKits) {
        data.AddKit(kit);
        // The kit is also listed as addable, once only, so a default kit that the entry already
        // lists does not appear twice.
        if (std::find(data.addableKits.begin(), data.addableKits.end(), kit) == data.addableKits.end())
            data.addableKits.push_back(kit);
    }
}

// The draw is 0 to 99 and must exceed the threshold, so 70 lets 29% of cars through and 30 lets
// 69% through. Of those, 40% try Nos and fall back to Turbo, 40% try Turbo alone, and 20% get
// both. The last case needs both kits to be buyable and otherwise adds nothing.
void CarCreator::PowerKit(CarData& data, int threshold) const {
    if (Random::Range(0, 100) <= threshold) return;
    const int k = Random::Range(0, 100);
    if (k <= 39) {
        if (data.BuyableKit(Kit::Nos))
            data.AddKit(Kit::Nos);
        else if (data.BuyableKit(Kit::Turbo))
            data.AddKit(Kit::Turbo);
    } else if (k <= 79) {
        if (data.BuyableKit(Kit::Turbo)) data.AddKit(Kit::Turbo);
    } else if (data.BuyableKit(Kit::Nos) && data.BuyableKit(Kit::Turbo)) {
        data.AddKit(Kit::Nos);
        data.AddKit(Kit::Turbo);
    }
}

// Resets the wheel type to 0, so it has to run before WheelKit, whose choice it would otherwise
// erase.
void CarCreator::BaseKit(CarData& data) const {
    data.AddKit(Kit::DefaultKit);
    data.currentWheelType = 0;
}

void CarCreator::WheelKit(CarData& data) const {
    // Passes only for 71 to 99, so 29% of cars get past this point.
    if (Random::Range(0, 100) <= 70) return;
    const int c = Random::Range(0, 2);
    if (c == 0 && data.BuyableKit(Kit::RacingKit)) {
        data.AddKit(Kit::RacingKit);
        data.currentWheelType = 1;
    } else if (data.BuyableKit(Kit::DriftKit)) {
        // Reached on a draw of 1, and also on a draw of 0 when the racing kit is not buyable. The
        // reverse does not hold: a draw of 1 without a buyable drift kit leaves the wheels as they
        // were.
        data.AddKit(Kit::DriftKit);
        data.currentWheelType = 2;
    }
}

// A higher threshold makes the kit rarer: 20 gives 79%, 40 gives 59% and 90 gives 9%. The buyable
// test comes first, so a kit that cannot be bought uses up no random draw.
void CarCreator::AssistKits(CarData& data, int absThreshold, int tcsThreshold) const {
    if (data.BuyableKit(Kit::ABS) && Random::Range(0, 100) > absThreshold) data.AddKit(Kit::ABS);
    if (data.BuyableKit(Kit::TCS) && Random::Range(0, 100) > tcsThreshold) data.AddKit(Kit::TCS);
}

// Marks up to count different parts as changed or painted and adds 10 points for each to the
// matching total, then 0 to 6 points to both. Three changed and two painted parts give 30 to 36
// damage and 20 to 26 paint. The totals are added to the caller's values, which therefore must be
// initialised.
void CarCreator::BodyWear(CarData& data, int count, float& damage, float& paint) const {
    // Works on a copy so that drawn parts can be erased without shrinking the creator's own list.
    std::vector<CarPartObject> work = carDamagableParts;
    for (int n = 0; n < count; ++n) {
        // Index 0 is never drawn, so at least two entries must remain. When the list runs out, the
        // loop stops early and the parts already marked are kept.
        if (work.size() < 2) {
            engine::Debug::LogError("CarCreator: carDamagableParts is too short for the body wear");
            break;
        }
        const int i = Random::Range(1, static_cast<int>(work.size()));
        const int s = Random::Range(0, 2);
        if (s == 1) {
            data.damagedParts.emplace_back(work[i].id, PartState::Changed);
            damage += 10.0f;
        } else {
            data.paintedParts.emplace_back(work[i].id, PartState::Painted);
            paint += 10.0f;
        }
        work.erase(work.begin() + i);
    }
    damage += static_cast<float>(Random::Range(0, 7));
    paint += static_cast<float>(Random::Range(0, 7));
}

void CarCreator::Identity(CarData& data) const {
    data.plateNumber = CreatePlateNumber();
    data.plateType = Random::Range(0, 14);
    data.specialID = CreateSpecialID();
}

void CarCreator::Look(CarData& data, bool drawDirt) const {
    // A caller that fixes the dirt itself passes false, which keeps its value and also skips the
    // draws.
    if (drawDirt) data.dirtyValue = GetRandomDirty();
    // One draw serves both axles, so the car stands level.
    const float suspension = Random::Range(minSuspension, maxSuspension);
    data.frontSuspension = suspension;
    data.rearSuspension = suspension;
    data.smoothes = Random::Range(randomSmoothes.x, randomSmoothes.y);
    data.metallic = Random::Range(randomMetallic.x, randomMetallic.y);
    data.wheelModelType = Random::Range(0, WheelAppearanceCount());
    const std::string color = GetRandomColor();
    data.currentColorHex = color;
    // The factory colour starts equal to the current one; both must come from the same draw.
    data.factoryColorHex = color;
}

// Year, mileage and wear each shift the market value by up to multiplier times 10% within their
// ranges. With a value of 10000 and a multiplier of 1.5, the newest year, lowest mileage and no
// wear give 10000 + 1000 * 4.5 = 14500. Wear is damage plus paint and can reach 150, where its
// offset is 2; with the oldest year and highest mileage the price is then 4000.
float CarCreator::UsedCarPrice(const CarData& data, float mileage, int year, float wear) const {
    const float mv = data.marketValue;
    const float m = multiplier;
    const float mileN = SignedOffset(minMileage, maxMileage, mileage);
    const float yearN = SignedOffset(static_cast<float>(data.minYear), static_cast<float>(data.maxYear),
                                     static_cast<float>(year));
    const float wearN = SignedOffset(0.0f, 100.0f, wear);
    return mv + mv * 10.0f / 100.0f * (m * yearN + (m * (-mileN) - m * wearN));
}

// --- purpose routines ---

void CarCreator::CreateUsedLike(CarData& data, Purpose purpose) const {
    float mileage;
    if (purpose == Purpose::Used)
        mileage = Random::Range(minMileage, maxMileage);
    else
        mileage = Random::Range(minMileage, minMileage + minMileage * 15.0f / 100.0f);
    float fuel;
    float nos = data.nosValue;
    if (purpose == Purpose::StreetRacer) {
        // A street racer starts with the top 10 units of fuel and keeps the nos value already in
        // the record.
        fuel = Random::Range(maxFuel - 10.0f, maxFuel);
    } else {
        fuel = Random::Range(minFuel, maxFuel);
        nos = Random::Range(minNos, maxNos);
    }

    AddDefaultKits(data);

    float damage = 0.0f, paint = 0.0f;
    if (purpose == Purpose::Used) {
        BodyWear(data, Random::Range(3, 11), damage, paint);
        // Ten parts of one kind would give 100 or more, so each total is capped at 75. The lists
        // of marked parts are not shortened to match.
        damage = std::clamp(damage, 0.0f, 75.0f);
        paint = std::clamp(paint, 0.0f, 75.0f);
    } else {
        // Draws -3 to 2, so only one car in three has any wear, on one or two parts.
        const int n = Random::Range(-3, 3);
        if (n >= 1) BodyWear(data, n, damage, paint);
    }

    PowerKit(data, purpose == Purpose::Used ? 70 : 30);
    BaseKit(data);
    WheelKit(data);
    AssistKits(data, 20, 40);

    // The added 1 makes maxYear itself possible, since the upper bound is excluded.
    const int year = Random::Range(data.minYear, data.maxYear + 1);
    const float price = UsedCarPrice(data, mileage, year, damage + paint);

    Identity(data);
    data.gearType = static_cast<CarData::GearType>(Random::Range(0, 2));

    data.mileage = mileage;
    data.year = year;
    data.customerSellPrice = price;
    data.fuelValue = fuel;
    data.nosValue = nos;
    data.totalDamageValue = damage + paint;
    data.damageValue = damage;
    data.paintValue = paint;

    Look(data, true);
}

void CarCreator::CreateRandomData(CarData& data) const {
    CreateUsedLike(data, Purpose::Used);
}
void CarCreator::CreateAuctionData(CarData& data) const {
    CreateUsedLike(data, Purpose::Auction);
}
void CarCreator::CreateDragRaceData(CarData& data) const {
    CreateUsedLike(data, Purpose::StreetRacer);
}

// Draws Nos, Turbo or both with equal chance. A kit that is not buyable is not replaced by
// another, so the car may get no power kit.
void CarCreator::RaceKits(CarData& data) const {
    AddDefaultKits(data);
    const int k = Random::Range(0, 3);
    if (k == 0) {
        if (data.BuyableKit(Kit::Nos)) data.AddKit(Kit::Nos);
    } else if (k == 1) {
        if (data.BuyableKit(Kit::Turbo)) data.AddKit(Kit::Turbo);
    } else if (data.BuyableKit(Kit::Nos) && data.BuyableKit(Kit::Turbo)) {
        data.AddKit(Kit::Nos);
        data.AddKit(Kit::Turbo);
    }
    data.AddKit(Kit::DefaultKit);
}

void CarCreator::CreateRaceData(CarData& data) const {
    RaceKits(data);
    data.currentWheelType = 1;
    // Added without a BuyableKit test, unlike in WheelKit, so each race car is given the racing
    // kit to go with wheel type 1.
    data.AddKit(Kit::RacingKit);
    AssistKits(data, 90, 90);
    data.plateNumber = CreatePlateNumber();
    data.plateType = Random::Range(0, 14);
    data.gearType = static_cast<CarData::GearType>(Random::Range(0, 2));
    Look(data, true);
}

// Follows the race routine with the drift kit and wheel type 2, but without AssistKits, so no ABS
// or TCS is drawn here.
void CarCreator::CreateDriftData(CarData& data) const {
    RaceKits(data);
    data.currentWheelType = 2;
    data.AddKit(Kit::DriftKit);
    data.plateNumber = CreatePlateNumber();
    data.plateType = Random::Range(0, 14);
    data.gearType = static_cast<CarData::GearType>(Random::Range(0, 2));
    Look(data, true);
}

void CarCreator::CreateLuxuryData(CarData& data) const {
    AddDefaultKits(data);
    PowerKit(data, 30);
    BaseKit(data);
    WheelKit(data);
    AssistKits(data, 20, 40);
    data.year = Random::Range(data.minYear, data.maxYear + 1);
    Identity(data);
    data.mileage = 0.0f;
    data.customerSellPrice = data.marketValue;
    data.gearType = static_cast<CarData::GearType>(Random::Range(0, 2));
    data.fuelValue = maxFuel;
    data.nosValue = maxNos;
    data.totalDamageValue = 0.0f;
    data.damageValue = 0.0f;
    data.paintValue = 0.0f;
    data.dirtyValue = 0.0f;
    // Passing false keeps the zero dirt set just above.
    Look(data, false);
}

// Uses fixed values for suspension, paint finish and wheels instead of calling Look, and adds only
// the default kits. Year, mileage, colour and a price within 10% of market value still vary.
void CarCreator::CreateClearData(CarData& data) const {
    AddDefaultKits(data);
    Identity(data);
    data.mileage = Random::Range(minMileage, maxMileage);
    data.year = Random::Range(data.minYear, data.maxYear + 1);
    data.customerSellPrice = data.marketValue * Random::Range(0.9f, 1.1f);
    data.gearType = static_cast<CarData::GearType>(Random::Range(0, 2));
    data.frontSuspension = 0.12f;
    data.rearSuspension = 0.12f;
    data.fuelValue = 100.0f;
    data.nosValue = data.nosCapacity;
    data.totalDamageValue = 0.0f;
    data.damageValue = 0.0f;
    data.paintValue = 0.0f;
    data.dirtyValue = 0.0f;
    data.smoothes = 0.9f;
    data.metallic = 0.25f;
    data.wheelModelType = 14;
    data.currentColorHex = data.IsCarSpecialEdition ? std::string("FFFFFF") : GetRandomColor();
    data.factoryColorHex = data.currentColorHex;
}

// Collects the lies that this car makes possible, tells one of them, and raises the price by 8 to
// 12% in every case, even when no lie was possible. The numbers in candidates are 0 for hidden
// damage, 1 for mileage and 2 for kits.
void CarCreator::CreateLieData(const CarData& oldData, CarData& newData) const {
    std::vector<int> candidates;
    if (!oldData.damagedParts.empty()) candidates.push_back(0);
    if (oldData.mileage > 100000.0f) candidates.push_back(1);
    std::vector<Kit> pool;
    for (Kit kit :
         {Kit::DriftKit, Kit::RacingKit, Kit::ABS, Kit::TCS, Kit::Nos, Kit::Turbo, Kit::Supercharger})
        if (!newData.CheckHaveKit(kit)) pool.push_back(kit);
    if (!pool.empty()) candidates.push_back(2);

    if (!candidates.empty()) {
        const int lie = HVHelper::GetRandomItemToList(candidates);
        if (lie == 2) {
            const int b = Random::Range(1, 3);
            const int i = Random::Range(0, static_cast<int>(pool.size()));
            // Written directly to currentKits rather than through AddKit. The chosen kit leaves
            // the pool, so a second claim cannot repeat it.
            newData.currentKits.push_back(pool[i]);
            pool.erase(pool.begin() + i);
            if (b == 2 && !pool.empty()) {
                const int j = Random::Range(0, static_cast<int>(pool.size()));
                newData.currentKits.push_back(pool[j]);
            }
        } else if (lie == 1) {
            const float m = oldData.mileage;
            // Takes off 5 to 15%, so 120000 is shown as 102000 to 114000.
            newData.mileage = m - Random::Range(m * 5.0f / 100.0f, m * 15.0f / 100.0f);
        } else {
            const int n = Random::Range(1, 3);
            for (int k = 0; k < n && !newData.damagedParts.empty(); ++k) {
                HVHelper::RemoveRandomItemToList(newData.damagedParts);
                // Takes back the 10 points that BodyWear added for each changed part.
                newData.damageValue -= 10.0f;
            }
            // The total shown to the buyer must tell the same lie.
            newData.damageValue = std::max(0.0f, newData.damageValue);
            newData.UpdateTotalDamageValue();
        }
    }
    const float p = oldData.customerSellPrice;
    newData.customerSellPrice = p + Random::Range(p * 8.0f / 100.0f, p * 12.0f / 100.0f);
}

// Builds one reference price and places five adjoining bands around it, from 30% below to 30%
// above; x is the lower end and y the upper. A reference of 10000 gives an average band of 9300 to
// 10700 and a very high band of 11500 to 13000. The second argument is ignored.
CarCreator::SellPriceInformation CarCreator::CreateSellPriceInformation(const CarData& car, float) const {
    float base = car.marketValue, a = 40.0f;
    // A car with almost no mileage is priced from what the customer asked plus 20%, not from
    // market value plus 40%.
    if (car.mileage < 10.0f) {
        base = car.customerSellPrice;
        a = 20.0f;
    }
    float p = base + base * a / 100.0f;
    p += car.modifiedIncurred;
    p += car.modifiedIncurred * 5.0f / 100.0f;
    // Each damage point costs 15 less 5%, that is 14.25, so 20 points take off 285. Paint points
    // cost the same.
    p -= (car.damageValue * 15.0f - car.damageValue * 15.0f * 5.0f / 100.0f);
    p -= (car.paintValue * 15.0f - car.paintValue * 15.0f * 5.0f / 100.0f);
    auto pct = [p](float percent) { return p * percent / 100.0f; };
    SellPriceInformation info;
    info.veryLowPrice = {p - pct(30), p - pct(15)};
    info.lowPrice = {p - pct(15), p - pct(7)};
    info.averagePrice = {p - pct(7), p + pct(7)};
    info.highPrice = {p + pct(7), p + pct(15)};
    info.veryHighPrice = {p + pct(15), p + pct(30)};
    return info;
}

float CarCreator::CreateBestSellPrice(const CarData& d) const {
    const float mv = d.marketValue, m = multiplier;
    const float mileN = SignedOffset(minMileage, maxMileage, d.mileage);
    const float yearN = SignedOffset(static_cast<float>(d.minYear), static_cast<float>(d.maxYear),
                                     static_cast<float>(d.year));
    // Wear is measured against 0 to 200 here but 0 to 100 in UsedCarPrice, so the same car is
    // judged more mildly: a total of 50 is neutral there, while here its offset of -0.5 raises the
    // price.
    const float n = SignedOffset(0.0f, 200.0f, d.totalDamageValue);
    return mv + mv * 10.0f / 100.0f * (m * (-mileN) - m * n + m * yearN);
}

// Finds the catalogue entry by the saved name and lets it build the car from the save. Returns
// null when the catalogue or the entry is missing, so callers have to check.
std::shared_ptr<CarData> CarCreator::GetLoadData(CarSaveData& save) const {
    auto catalogue = carsData.get();
    std::shared_ptr<CarData> entry;
    if (catalogue) entry = catalogue->GetCarByName(save.name.value_or(""));
    if (!entry) {
        engine::Debug::Log("car creator datayı bulamadi");
        return nullptr;
    }
    return entry->Load(save);
}

std::string CarCreator::GetRandomColor() const {
    return HVHelper::GetHexByColor(HVHelper::GetRandomItemToList(colors));
}

std::string CarCreator::CreatePlateNumber() {
    return RandomText(7, "QWRTYUIOPASDFGJKLSIZXCVBNM");
}
std::string CarCreator::CreateSpecialID() {
    return RandomText(5, "QWRTYUOPASDFGJKLIZXCVBNM");
}
int CarCreator::CreatePlateType() {
    return Random::Range(0, 14);
}

// The second test runs only if the first fails. With the default limits, dirt is then 0, 30 to 65,
// or 65 to 100; nothing between 0 and minDirty is drawn.
float CarCreator::GetRandomDirty() const {
    if (HVHelper::GetBoolByRandom01(clearDirtRange)) return 0.0f;
    const float mid = (minDirty + maxDirty) * 0.5f;
    if (HVHelper::GetBoolByRandom01(goodDirtyRange)) return Random::Range(minDirty, mid);
    return Random::Range(mid, maxDirty);
}
