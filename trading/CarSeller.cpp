/*
 * Settles at Init what a seller claims and how long he haggles, then serves that state to the
 * talk. RandomData prepares the claimed record from the real one, GetData picks which of the two
 * others see, and CalculateCarPrice prices whichever it returns. Talks start and end through the
 * car's sell controller.
 */
#include "trading/CarSeller.h"

#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "cars/car/CarSettings.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVHelper.h"
#include "engine/core/Random.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarSellController.h"
#include "ui/player/GameLayers.h"

namespace {
bool IsLearned(const std::shared_ptr<Skill>& s) { return s && !s->isLock; }
}  // namespace

void CarSeller::Init(ICar* c) {
    car = c;
    data = c ? c->GetCarData() : nullptr;
    if (auto* s = c ? c->CarSettings() : nullptr) s->carSeller = this;
    RandomData();
    gameObject()->SetActive(true);
    for (auto& b : peopleBodys)
        if (b) b->SetActive(false);
    if (!peopleBodys.empty()) {
        const int look = engine::Random::Range(0, (int)peopleBodys.size());
        // A reference, so a body built here is stored in its slot and reused if the same look is
        // drawn again.
        auto& b = peopleBodys[(size_t)look];
        if (!b && makeBody) b = makeBody(transform(), look);
        if (b) b->SetActive(true);
    }
    gameObject()->layer = GameLayers::Interact;
}

void CarSeller::RandomData() {
    if (!data) return;
    // Copied even for an honest seller, though GetData returns it only while a lie is
    // undiscovered.
    newData = data->CreateCopyData(*data);
    reportResult.reset();
    isLiar = engine::Random::value() < lieRange;
    if (isLiar) {
        if (data->carCreator)
            data->carCreator->CreateLieData(*data, *newData);
        else
            CarCreator().CreateLieData(*data, *newData);
    }
    // The upper limit is excluded, so this gives 3 or 4 with the skill and 2 or 3 without;
    // IsLikeBargain holds for the higher draw.
    bargainMaxCount = IsLearned(angrySkill) ? engine::Random::Range(3, 5) : engine::Random::Range(2, 4);
}

std::shared_ptr<CarData> CarSeller::GetData() const {
    if (isLiar && !foundLie && newData) return newData;
    return data;
}

bool CarSeller::IsLikeBargain() const { return bargainMaxCount == (IsLearned(angrySkill) ? 4 : 3); }

CarSellController* CarSeller::sellController() const {
    return car ? dynamic_cast<CarSellController*>(car->CarSellController()) : nullptr;
}

void CarSeller::OnInteract() {
    if (auto* sc = sellController()) sc->StartTalkSeller();
}

void CarSeller::DestoryAfterTalking() {
    destroyAfterTalking = true;
    if (auto* sc = sellController()) sc->EndTalkSeller();
    // Matched on the car, so a talk with another seller stays open.
    if (auto* panel = engine::FindObjectOfType<CarBuyPanel>(true); panel && panel->car == car) panel->Close();
}

float CarSeller::InspectionFee(const CarData& shown) { return shown.marketValue * kInspectionFeePercent / 100.0f; }

// The result is also kept on the seller as his offer; with no record it returns 0 and leaves the
// earlier offer in place.
float CarSeller::CalculateCarPrice(CarSeller& seller, const EconomyData& economy, float lowerPercent,
                                   float upperPercent) {
    auto shown = seller.GetData();
    if (!shown) return 0;
    float price = shown->marketValue;
    price += InGameEconomyHelper::CalculateTotalCarValueForBuy(*shown, economy);
    if (!seller.isGiveOffer) price = HVHelper::GenerateBoundedPrice(price, lowerPercent, upperPercent);
    // Taken off after bounding, so the fee comes off in full: a market value of 50000 lowers the
    // price by 5000.
    if (seller.isHaveExpertiseRaport && !seller.ReportPassed()) price -= InspectionFee(*shown);
    seller.customerOfferPrice = price;
    return price;
}
