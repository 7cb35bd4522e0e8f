/*
 * Builds live car records from catalogue entries and saves, and answers questions about a single
 * record. The purpose factories all go through CopyAndFill, which clones the given data with
 * CreateCopyData and then lets the entry's CarCreator change the clone. Load instead merges two
 * sources: per-car state from the save, and identity and driving figures from the entry it is
 * called on. The kit checks, damage additions and display texts read or change the record's own
 * lists and values. Two orders matter: SetBrand runs before SetModel, and UpdateTotalDamageValue
 * runs after damage or paint changes.
 */
#include "model/cars/CarData.h"

#include <algorithm>

#include "base/hub/HubNotices.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarSaveData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
// A linear scan using ==, which serves both the kit lists and the owned index lists. An empty list
// gives false.
template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Copies are deep: an in-place edit of one car's part entry must never show
// on another car (the seller's shown data, a pooled copy, a save).
std::vector<CarPartObject> CloneParts(const std::vector<CarPartObject>& parts) {
    std::vector<CarPartObject> out;
    out.reserve(parts.size());
    for (const auto& p : parts) out.push_back(p.Clone());
    return out;
}
}  // namespace

// The photo file names are built from this text, so changing its format would stop stored photos
// from being found. An empty model still leaves the blank after the brand.
std::string CarData::GetName() const {
    return brand + " " + model;
}

// A kit can be bought when the car accepts it and does not have it yet. With addableKits {Turbo,
// ABS} and currentKits {ABS}, Turbo gives true and ABS gives false.
bool CarData::BuyableKit(CarKit kit) const {
    return Contains(addableKits, kit) && !Contains(currentKits, kit);
}
// Unlike BuyableKit, this ignores whether the kit is already fitted.
bool CarData::AddableKitForTuning(CarKit kit) const {
    return Contains(addableKits, kit);
}
bool CarData::CheckHaveKit(CarKit kit) const {
    return Contains(currentKits, kit);
}
// Keeps currentKits free of duplicates, which GetGoodPart relies on when it counts entries. The
// kit is not checked against addableKits, so the caller decides whether it fits.
void CarData::AddKit(CarKit kit) {
    if (!Contains(currentKits, kit)) currentKits.push_back(kit);
}

// Picks at random among the points that speak for the car, or None when there are none. The limits
// are strict: mileage 60000, damage 30 and two kits leave Mileage and Kit to choose from, while
// mileage of exactly 75000 does not count.
CarData::CarDataItem CarData::GetGoodPart() const {
    std::vector<CarDataItem> candidates;
    if (mileage < 75000.0f) candidates.push_back(CarDataItem::Mileage);
    if (damageValue < 25.0f) candidates.push_back(CarDataItem::Damage);
    // One kit alone is not a selling point; it takes a second entry.
    if (currentKits.size() > 1) candidates.push_back(CarDataItem::Kit);
    if (candidates.empty()) return CarDataItem::None;
    // Range has to exclude its upper bound here, because size() is one past the last valid index.
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

// Drops null entries so that the front of the list is a usable sprite.
void CarData::UpdateIcons() {
    std::erase_if(icons, [](const std::shared_ptr<engine::Sprite>& s) { return !s; });
}

// Not const, because it prunes the list before reading it. Records made by CreateCopyData or Load
// start without icons, so ask the catalogue entry for one.
std::shared_ptr<engine::Sprite> CarData::GetCarIcon() {
    UpdateIcons();
    return icons.empty() ? nullptr : icons.front();
}

// The vector carries smoothes in x and metallic in y. SetPolishData must keep the same order, or a
// round trip would swap the two.
engine::Vector2 CarData::GetPolishData() const {
    return {smoothes, metallic};
}
void CarData::SetPolishData(const engine::Vector2& polish) {
    smoothes = polish.x;
    metallic = polish.y;
}

// The total is stored, not computed on reading, so it goes stale until this is called again.
// Damage 20 and paint 15 give 35.
void CarData::UpdateTotalDamageValue() {
    totalDamageValue = damageValue + paintValue;
}

// Takes everything before the first blank. For "Rissan GT 5" the blank is at 6, so the brand is
// "Rissan". Without a blank, find gives npos and the whole name becomes the brand.
void CarData::SetBrand(const std::string& templateName) {
    auto blank = templateName.find(' ');
    brand = templateName.substr(0, blank);
}

// Needs brand to be set already from the same name, since its length tells where the model starts.
// With "Rissan GT 5" the start is 6 + 1 = 7, leaving "GT 5".
void CarData::SetModel(const std::string& templateName) {
    std::size_t start = brand.size() + 1;
    // A name without a blank puts start one past the end, where substr would throw; the check
    // yields an empty model instead.
    model = start <= templateName.size() ? templateName.substr(start) : std::string();
}

// Merges without duplicates and keeps the target's order: {1, 2} with {2, 5} becomes {1, 2, 5}.
// Nothing is ever removed from the target.
void CarData::AddOwnedIndexes(std::vector<int>& target, const std::vector<int>& source) {
    for (int i : source)
        if (!Contains(target, i)) target.push_back(i);
}

// The default indexes are overwritten by the source, but the owned lists are merged, so parts the
// target already owns survive. Callers wanting a plain copy must pass a freshly constructed
// target, as CreateCopyData and Load do.
void CarData::UpdateTuningData(::NewTuningCarData& t, const ::NewTuningCarData& s) {
    t.DefaultExhaustIndex = s.DefaultExhaustIndex;
    t.DefaultFrontBumperIndex = s.DefaultFrontBumperIndex;
    t.DefaultHoodIndex = s.DefaultHoodIndex;
    t.DefaultMirrorIndex = s.DefaultMirrorIndex;
    t.DefaultRearBumperIndex = s.DefaultRearBumperIndex;
    t.DefaultSpoilerIndex = s.DefaultSpoilerIndex;
    AddOwnedIndexes(t.OwnedExhaustIndexes, s.OwnedExhaustIndexes);
    AddOwnedIndexes(t.OwnedFrontBumperIndexes, s.OwnedFrontBumperIndexes);
    AddOwnedIndexes(t.OwnedHoodIndexes, s.OwnedHoodIndexes);
    AddOwnedIndexes(t.OwnedMirrorIndexes, s.OwnedMirrorIndexes);
    AddOwnedIndexes(t.OwnedRearBumperIndexes, s.OwnedRearBumperIndexes);
    AddOwnedIndexes(t.OwnedSpoilerIndexes, s.OwnedSpoilerIndexes);
}

// Reads only its argument, not the object it is called on. Fields are copied one by one, so a new
// field in the record reaches copies only once it has a line here; otherwise the copy keeps the
// default from the constructor.
std::shared_ptr<CarData> CarData::CreateCopyData(const CarData& s) const {
    auto d = std::make_shared<CarData>();
    d->icons.clear();
    d->damagedParts = CloneParts(s.damagedParts);
    d->paintedParts = CloneParts(s.paintedParts);
    d->defaultKits = s.defaultKits;
    d->addableKits = s.addableKits;
    d->currentKits = s.currentKits;
    d->GearsRatio = s.GearsRatio;

    d->id = s.id;
    // The creator is shared by pointer, as is soundData below; only the part lists need an
    // explicit clone.
    d->carCreator = s.carCreator;
    d->level = s.level;
    d->brand = s.brand;
    d->model = s.model;
    d->marketValue = s.marketValue;
    d->mileage = s.mileage;
    d->year = s.year;
    d->gearType = s.gearType;
    d->damageValue = s.damageValue;
    d->paintValue = s.paintValue;
    d->dirtyValue = s.dirtyValue;
    d->fuelValue = s.fuelValue;
    d->nosValue = s.nosValue;
    d->expenseIncurred = s.expenseIncurred;
    d->modifiedIncurred = s.modifiedIncurred;
    d->newTuningModifiedIncurred = s.newTuningModifiedIncurred;
    d->customerSellPrice = s.customerSellPrice;
    d->buyPrice = s.buyPrice;
    d->sellPrice = s.sellPrice;
    d->currentColorHex = s.currentColorHex;
    d->factoryColorHex = s.factoryColorHex;
    d->headLightColorHex = s.headLightColorHex;
    d->frontSuspension = s.frontSuspension;
    d->rearSuspension = s.rearSuspension;
    d->frontCamber = s.frontCamber;
    d->rearCamber = s.rearCamber;
    d->frontExtraTrackWidth = s.frontExtraTrackWidth;
    d->rearExtraTrackWidth = s.rearExtraTrackWidth;
    d->smoothes = s.smoothes;
    d->metallic = s.metallic;
    d->currentWheelType = s.currentWheelType;
    d->wheelModelType = s.wheelModelType;
    d->plateNumber = s.plateNumber;
    d->plateType = s.plateType;
    d->postName = s.postName;
    d->transmissionSystemType = s.transmissionSystemType;
    d->gearboxRatio = s.gearboxRatio;
    d->percentNextGear = s.percentNextGear;
    d->RacingKitGeneralPercent = s.RacingKitGeneralPercent;
    d->DriftKitGeneralPercent = s.DriftKitGeneralPercent;
    d->maxSpeed = s.maxSpeed;
    d->brakeTorque = s.brakeTorque;
    d->maxEngineTorque = s.maxEngineTorque;
    d->torqueMultiplier = s.torqueMultiplier;
    d->lowRPM = s.lowRPM;
    d->maxRPM = s.maxRPM;
    d->turboPower = s.turboPower;
    d->nosPower = s.nosPower;
    d->suspensionStiffness = s.suspensionStiffness;
    d->backFireRate = s.backFireRate;
    d->fuelConsumptionRate = s.fuelConsumptionRate;
    d->soundData = s.soundData;
    d->specialID = s.specialID;
    d->minYear = s.minYear;
    d->maxYear = s.maxYear;
    d->carPrefab = s.carPrefab;

    // Without the flag the copy keeps its default tuning block, even if the source's block holds
    // values.
    if (s.IsCarHaveNewTuning) {
        d->NewTuningCarData = ::NewTuningCarData{};
        UpdateTuningData(d->NewTuningCarData, s.NewTuningCarData);
        d->IsCarHaveNewTuning = true;
    }
    d->IsCarSpecialEdition = s.IsCarSpecialEdition;
    if (s.isCarLuxury) {
        d->isCarLuxury = true;
        d->luxuryCarSelection = s.luxuryCarSelection;
    }
    return d;
}

// The names end up in localisation keys such as "carKit_RacingKit", so renaming one here also
// changes the key that is looked up.
std::string ToString(CarData::CarKit kit) {
    switch (kit) {
        case CarData::CarKit::None:
            return "None";
        case CarData::CarKit::DefaultKit:
            return "DefaultKit";
        case CarData::CarKit::DriftKit:
            return "DriftKit";
        case CarData::CarKit::RacingKit:
            return "RacingKit";
        case CarData::CarKit::ABS:
            return "ABS";
        case CarData::CarKit::TCS:
            return "TCS";
        case CarData::CarKit::Nos:
            return "Nos";
        case CarData::CarKit::Turbo:
            return "Turbo";
        case CarData::CarKit::Supercharger:
            return "Supercharger";
        case CarData::CarKit::StraightCutGearbox:
            return "StraightCutGearbox";
    }
    // A value outside the enumeration, say 12, prints as "12" rather than failing.
    return std::to_string(static_cast<int>(kit));
}

std::string ToString(CarData::CarLevel level) {
    switch (level) {
        case CarData::CarLevel::None:
            return "None";
        case CarData::CarLevel::High:
            return "High";
        case CarData::CarLevel::Mid:
            return "Mid";
        case CarData::CarLevel::Low:
            return "Low";
        case CarData::CarLevel::VeryLow:
            return "VeryLow";
        case CarData::CarLevel::Ultra:
            return "Ultra";
        case CarData::CarLevel::AuctionUltra:
            return "AuctionUltra";
    }
    return std::to_string(static_cast<int>(level));
}

// --- purpose factories ---

bool CarData::Creator() const {
    // A missing creator is an error to report, not a reason to stop: the caller still gets its
    // record.
    if (carCreator) return true;
    engine::Debug::LogError("CarData: \"" + GetName() + "\" has no carCreator; the copy is left as it is");
    return false;
}

// The copy comes from data, but the creator is that of the object the call is made on. The result
// is never null; without a creator it is simply the unfilled copy. Since fill works on the copy,
// neither data nor the entry changes.
std::shared_ptr<CarData> CarData::CopyAndFill(const CarData& data, void (CarCreator::*fill)(CarData&) const) const {
    auto d = CreateCopyData(data);
    // shared_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
    if (Creator()) (carCreator.get()->*fill)(*d);
    return d;
}
std::shared_ptr<CarData> CarData::CreateClearData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateClearData);
}
std::shared_ptr<CarData> CarData::CreateBuyableData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateRandomData);
}
std::shared_ptr<CarData> CarData::CreateAuctionData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateAuctionData);
}
// Runs the same fill routine as CreateBuyableData, so a change to that routine affects both.
std::shared_ptr<CarData> CarData::CreateLieData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateRandomData);
}
std::shared_ptr<CarData> CarData::CreateDragRaceData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateDragRaceData);
}
std::shared_ptr<CarData> CarData::CreateRaceData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateRaceData);
}
std::shared_ptr<CarData> CarData::CreateDriftData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateDriftData);
}
std::shared_ptr<CarData> CarData::CreateLuxuryData(const CarData& data) const {
    return CopyAndFill(data, &CarCreator::CreateLuxuryData);
}

// Called on the catalogue entry that matches the save; no check is made that they belong together.
// The save is taken by non-const reference because a generated special id is stored back into it.
std::shared_ptr<CarData> CarData::Load(CarSaveData& s) const {
    auto d = std::make_shared<CarData>();
    d->icons.clear();
    // Identity and market value come from the entry, so a change in the catalogue reaches cars
    // that were saved earlier.
    d->id = id;
    d->carCreator = carCreator;
    d->level = level;
    d->brand = brand;
    d->model = model;
    d->marketValue = marketValue;

    d->mileage = s.mileage;
    d->year = s.year;
    d->gearType = s.gearType;
    d->damageValue = s.damageValue;
    d->paintValue = s.paintValue;
    d->dirtyValue = s.dirtyValue;
    d->fuelValue = s.fuelValue;
    // The same sum as UpdateTotalDamageValue, worked out here so that a loaded record starts with
    // a matching total.
    d->totalDamageValue = s.damageValue + s.paintValue;
    d->nosValue = s.nosValue;
    d->expenseIncurred = s.expenseIncurred;
    d->modifiedIncurred = s.modifiedIncurred;
    d->newTuningModifiedIncurred = s.newTuningModifiedIncurred;

    d->damagedParts = CloneParts(s.damagedParts);
    d->paintedParts = CloneParts(s.paintedParts);
    d->customerSellPrice = s.customerSellPrice;
    d->buyPrice = s.buyPrice;
    d->sellPrice = s.sellPrice;
    // An unset text keeps the fresh record's value.
    d->currentColorHex = s.currentColorHex.value_or(d->currentColorHex);
    d->factoryColorHex = s.factoryColorHex.value_or(d->factoryColorHex);
    d->headLightColorHex = s.headLightColorHex.value_or(d->headLightColorHex);
    d->frontSuspension = s.frontSuspension;
    d->rearSuspension = s.rearSuspension;
    d->frontCamber = s.frontCamber;
    d->rearCamber = s.rearCamber;
    d->frontExtraTrackWidth = s.frontExtraTrackWidth;
    d->rearExtraTrackWidth = s.rearExtraTrackWidth;
    d->smoothes = s.smoothes;
    d->metallic = s.metallic;
    d->currentWheelType = s.currentWheelType;
    d->wheelModelType = s.wheelModelType;
    // The save keeps the record's defaultKits under the name exactlyKits.
    d->defaultKits = s.exactlyKits;
    d->addableKits = s.addableKits;
    d->currentKits = s.currentKits;
    d->plateNumber = s.plateNumber.value_or("");
    d->plateType = s.plateType;
    d->postName = s.postName.value_or("");

    // Driving figures are taken from the entry, not the save, so rebalancing a model applies to
    // owned cars at their next load.
    d->transmissionSystemType = transmissionSystemType;
    d->GearsRatio = GearsRatio;
    d->gearboxRatio = gearboxRatio;
    d->percentNextGear = percentNextGear;
    d->RacingKitGeneralPercent = RacingKitGeneralPercent;
    d->DriftKitGeneralPercent = DriftKitGeneralPercent;
    d->maxSpeed = maxSpeed;
    d->brakeTorque = brakeTorque;
    d->maxEngineTorque = maxEngineTorque;
    d->torqueMultiplier = torqueMultiplier;
    d->lowRPM = lowRPM;
    d->maxRPM = maxRPM;
    d->turboPower = turboPower;
    d->nosPower = nosPower;
    d->suspensionStiffness = suspensionStiffness;
    d->backFireRate = backFireRate;
    d->fuelConsumptionRate = fuelConsumptionRate;
    d->soundData = soundData;

    // The id is part of the photo file name. Writing it back lets the caller store it, so that
    // later loads find the same id instead of drawing a new one each time. An empty text counts as
    // missing.
    if (!s.specialID || s.specialID->empty()) s.specialID = CarCreator::CreateSpecialID();
    d->specialID = *s.specialID;

    d->minYear = minYear;
    d->maxYear = maxYear;
    d->carPrefab = carPrefab;

    // The entry decides whether the model has this tuning; the save only supplies the indexes.
    // Saved tuning data is ignored when the entry's flag is off.
    if (IsCarHaveNewTuning) {
        d->NewTuningCarData = ::NewTuningCarData{};
        UpdateTuningData(d->NewTuningCarData, s.NewTuningData);
        d->IsCarHaveNewTuning = true;
    }
    d->IsCarSpecialEdition = IsCarSpecialEdition;
    // Here the save decides, not the entry, since the luxury state belongs to the single car.
    if (s.isCarLuxury) {
        d->isCarLuxury = true;
        d->luxuryCarSelection = s.luxuryCarSelection;
        d->currentColorHex = s.currentColorHex.value_or(d->currentColorHex);
        d->factoryColorHex = s.factoryColorHex.value_or(d->factoryColorHex);
    }
    return d;
}

// --- damaged parts ---

#include <cctype>

#include "model/cars/CarHelpers.h"
#include "base/helpers/HVHelper.h"

namespace {
std::string Lower(std::string s) {
    // The cast to unsigned char is required: tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// "{0}" in a localised pattern takes the argument.
std::string Format1(std::string pattern, const std::string& arg) {
    // The search resumes behind the inserted text, so an argument that itself contains "{0}"
    // cannot cause an endless loop. With "{0} hit" and "Door", the next search starts at 4.
    for (std::size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + arg.size()))
        pattern.replace(at, 3, arg);
    return pattern;
}
void Notify(const std::string& text) {
    // With no handler set the text is dropped and the caller carries on.
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(text, 3.0f);
}
}  // namespace

// Keeps at most one entry per part when adding. A repeated call leaves the existing entry and its
// state alone and shows no notice.
void CarData::AddDamagedPart(CarPartController::CarPartID part) {
    for (const auto& p : damagedParts)
        if (p.id == part) return;
    damagedParts.emplace_back(part, CarPartController::CarPartState::Changed);
    Notify(Format1(HVHelper::GetLocalize("car_partWasDamaged"), HVHelper::GetLocalize(part)));
}

// Draws from the creator's damageable parts that this record does not list yet. Without a creator,
// or with too few parts left, it returns without a notice.
void CarData::AddRandomDamageablePart() {
    if (!carCreator) return;
    std::vector<CarPartController::CarPartID> candidates;
    for (const auto& p : carCreator->carDamagableParts) {
        bool have = false;
        for (const auto& d : damagedParts) have = have || d.id == p.id;
        if (!have) candidates.push_back(p.id);
    }
    // The first candidate is never taken, so fewer than two leave nothing to add.
    if (candidates.size() < 2) return;
    // With candidates {Hood, Roof, Trunk}, Range(1, 3) gives 1 or 2, so either Roof or Trunk is
    // added.
    const auto part = candidates[engine::Random::Range(1, static_cast<int>(candidates.size()))];
    damagedParts.emplace_back(part, CarPartController::CarPartState::Changed);
    // Builds a key like "car_frontbumper", while AddDamagedPart uses the overload that yields
    // "carPart_frontbumper". The two notices therefore read different localisation entries.
    const std::string partName = HVHelper::GetLocalize("car_" + Lower(CarPartController::PartName(part)));
    Notify(Format1(HVHelper::GetLocalize("car_part_damaged"), partName));
}

// --- display texts ---

std::string CarData::GetMileage() const {
    return HVHelper::GetFormat(mileage);
}
std::string CarData::GetMarketValue() const {
    return HVHelper::GetFormatWithDollar(marketValue);
}
std::string CarData::GetBuyPrice() const {
    return HVHelper::GetFormatWithDollar(buyPrice);
}
std::string CarData::GetSellPrice() const {
    return HVHelper::GetFormatWithDollar(sellPrice);
}
std::string CarData::GetCustomerSellPrice() const {
    return HVHelper::GetFormatWithDollar(customerSellPrice);
}

// Turns one item into text for display. Kits show "+" when fitted and "-" when not, based on
// currentKits rather than addableKits.
std::string CarData::GetDataValue(CarDataItem item) const {
    auto sign = [this](CarKit kit) { return std::string(CheckHaveKit(kit) ? "+" : "-"); };
    switch (item) {
        case CarDataItem::Mileage:
            return HVHelper::GetFormat(mileage);
        case CarDataItem::Year:
            return std::to_string(year);
        case CarDataItem::Gear:
            return HVHelper::GetLocalize(gearType == GearType::Automatic ? "gear_automatic" : "gear_manuel");
        case CarDataItem::Damage:
            // The cast cuts off the fraction instead of rounding, so 24.9 shows as "24".
            return std::to_string(static_cast<int>(damageValue));
        case CarDataItem::Paint:
            return std::to_string(static_cast<int>(paintValue));
        case CarDataItem::ABS:
            return sign(CarKit::ABS);
        case CarDataItem::TCS:
            return sign(CarKit::TCS);
        case CarDataItem::DefaultKit:
            return sign(CarKit::DefaultKit);
        case CarDataItem::RacingKit:
            return sign(CarKit::RacingKit);
        case CarDataItem::DriftKit:
            return sign(CarKit::DriftKit);
        case CarDataItem::Turbo:
            return sign(CarKit::Turbo);
        case CarDataItem::NoS:
            return sign(CarKit::Nos);
        // None, Kit, Name and ESP have no case of their own and end here, so callers should not
        // ask for them expecting a value.
        default:
            return "no have data!";
    }
}
