#pragma once
// The character beside a buyable car: whether he lies about it, the record he
// claims, his patience for bargaining and his asking price.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cars/car/CarTradeControllers.h"
#include "ui/interaction/IInteractable.h"

class CarData;
class Skill;
class EconomyData;
class CarSellController;

class CarSeller : public ICarSeller, public IInteractable {
public:
    static constexpr float kDefaultLieRange = 0.55f;
    static constexpr float kInspectionFeePercent = 10.0f;  // of the shown record's market value

    bool isInteractable = true;
    InteractID interactID = InteractID::Talk;
    std::shared_ptr<CarData> data;     // the real record: the car's live record
    std::shared_ptr<CarData> newData;  // the claimed record
    float lieRange = kDefaultLieRange;  // probability that he lies, 0..1
    bool isLiar = false;
    bool foundLie = false;
    int bargainCount = 0;     // offers refused so far
    int bargainMaxCount = 0;  // refused offers that end his bargaining
    std::shared_ptr<Skill> angrySkill;
    // His looks, by look: a null one is built by makeBody (inactive, under
    // him) the first time he wears it, so a seller who never shows holds none.
    std::vector<engine::Ref<engine::GameObject>> peopleBodys;
    std::function<engine::GameObject*(engine::Transform* parent, int look)> makeBody;
    bool isSpecialIDBuy = false;
    bool isHaveExpertiseRaport = false;
    engine::Ref<engine::GameObject> cam;

    void Init(ICar* car) override;
    void RandomData();
    std::shared_ptr<CarData> GetData() const;
    bool IsTradable() const { return bargainCount < bargainMaxCount; }
    bool IsAngry() const { return bargainCount >= bargainMaxCount - 1; }
    bool IsLikeBargain() const;
    // The inspection report's verdict once a report was read; a lie that
    // shows in no compared row passes it.
    std::optional<bool> reportResult;
    // Before any report: only a liar's would fail.
    bool ReportPassed() const { return reportResult ? *reportResult : !isLiar; }
    CarSellController* sellController() const;

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
    void DestoryAfterTalking() override;

    // The asking price from the shown record's market value (see CarBuyPanel).
    static float CalculateCarPrice(CarSeller& seller, const EconomyData& economy, float lowerPercent,
                                   float upperPercent);
    static float InspectionFee(const CarData& shown);
};
