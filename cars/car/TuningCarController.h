#pragma once
// New-tuning body parts: the model's factory parts and part lists, the
// controller that shows the fitted parts and previews others with a pulse,
// and the purchase rules of the tuning panel.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/cars/NewTuningCarData.h"
#include "cars/car/CarLookSystem.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshFilter;
}

class TuningPart {
public:
    TuningTierType PartTier = TuningTierType::Common;
    bool IsOnlyBuyWithHcCoin = false;
};
class TuningDefaultPartsPair : public TuningPart {
public:
    engine::MeshPtr PartMesh;
    std::string PartSprite;
};
class TuningRearBumperPartsPair : public TuningDefaultPartsPair {
public:
    int ExhaustCount = 1;  // 2: a second, right-hand outlet
};
class MirrorMeshPair : public TuningPart {
public:
    engine::MeshPtr LeftMesh, RightMesh;
    std::string PartSprite;
};

// Parts shared by every model.
class TuningPartsData_SO {
public:
    std::vector<TuningDefaultPartsPair> ExhaustMeshList;
    std::vector<TuningDefaultPartsPair> SpoilerMeshList;
    std::vector<MirrorMeshPair> MirrorMeshList;
};

// One model's factory parts and own lists.
class NewTuningCarData_SO {
public:
    TuningDefaultPartsPair DefaultLeftExhaustMesh, DefaultRightExhaustMesh, DefaultFrontBumperMesh, DefaultHoodMesh;
    MirrorMeshPair DefaultMirrorMeshes;
    TuningRearBumperPartsPair DefaultRearBumperMesh;
    TuningDefaultPartsPair DefaultSpoilerMesh;
    std::vector<TuningDefaultPartsPair> FrontBumperMeshList;
    std::vector<TuningDefaultPartsPair> HoodMeshList;
    std::vector<TuningRearBumperPartsPair> RearBumperMeshList;
    std::shared_ptr<TuningPartsData_SO> tuningPartsDataSo;

    bool IsExhaustOnlyBuyWithHcCoin(int id) const;
    bool IsFrontBumperOnlyBuyWithHcCoin(int id) const;
    bool IsHoodOnlyBuyWithHcCoin(int id) const;
    bool IsMirrorOnlyBuyWithHcCoin(int id) const;
    bool IsRearBumperOnlyBuyWithHcCoin(int id) const;
    bool IsSpoilerOnlyBuyWithHcCoin(int id) const;
    bool IsOnlyBuyWithHcCoin(TuningPartType kind, int id) const;
    // Throws std::invalid_argument "tuningParts" for a missing list; Common for -1;
    // std::out_of_range "id: Index is out of range." for an index outside it.
    template <class Part>
    static TuningTierType GetSelectedPartTier(const std::vector<Part>* tuningParts, int id);
    TuningTierType GetSelectedPartTier(TuningPartType kind, int id) const;
    // Entries in the kind's list (the factory part not counted).
    int Count(TuningPartType kind) const;
};

class TuningCarController : public engine::Behaviour {
public:
    std::shared_ptr<NewTuningCarData_SO> _soTuningData;
    engine::Ref<engine::Transform> exhaustTransform, rightExhaustLodTransform, frontBumperTransform, hoodTransform,
        leftMirrorTransform, rightMirrorTransform, rearBumperTransform, spoilerTransform;
    engine::Ref<engine::MeshFilter> exhaustMeshFilter, frontBumperMeshFilter, hoodMeshFilter, leftMirrorMeshFilter,
        rightMirrorMeshFilter, rearBumperMeshFilter, spoilerMeshFilter;
    engine::Ref<engine::Transform> rightExhaustVfxTransform;
    ICar* _car = nullptr;

    std::shared_ptr<NewTuningCarData_SO> SOTuningData() const { return _soTuningData; }
    ::NewTuningCarData* TuningCarData() const;

    void Init(ICar* car) { _car = car; }
    void Load();
    void RestoreTuningParts() { Load(); }
    void SetExhaustMesh(int index);
    void SetFrontBumperMesh(int index);
    void SetHoodMesh(int index);
    void SetMirrorMesh(int index);
    void SetRearBumperMesh(int index);
    void SetSpoilerMesh(int index);
    void SetMesh(TuningPartType kind, int index);
    void PlayPartAnimation(engine::Transform* target, const engine::Vector3& scale, float duration, float strength,
                           int vibrato);
    void SetTuningData(const std::shared_ptr<NewTuningCarData_SO>&) {}

    // Renderers of the part holders (paint, polish and dirt reach them too).
    std::vector<engine::Renderer*> PartRenderers() const;

private:
    // An index the lists no longer hold falls back to the factory part (logged).
    int Checked(TuningPartType kind, int index) const;
    void ShowFrontBumper(int i);
    void ShowHood(int i);
    void ShowSpoiler(int i);
    void ShowMirrors(int i);
    void ShowExhaust(int i);
    void ShowRearBumper(int i);
};

// The tuning panel's purchase rules over one car's record.
namespace NewTuningShop {
struct PremiumPrices {
    int rare = 20;       // premium coins for Common and Rare parts
    int epic = 40;
    int legendary = 80;
};
enum class Offer { Fitted = 0, Refit = 1, PremiumOnly = 2, MoneyOrPremium = 3 };
float MoneyPrice(float marketValue, int index);
int PremiumPrice(TuningTierType tier, const PremiumPrices& prices);
Offer OfferFor(const NewTuningCarData& record, TuningPartType kind, int index, bool onlyPremium);
// Both charge through CashManager; false (and nothing changed) when the balance falls short.
bool BuyWithMoney(CarData& car, TuningPartType kind, int index);
bool BuyWithPremium(CarData& car, TuningPartType kind, int index, int premiumPrice);
// An owned part fitted again for nothing.
void Refit(CarData& car, TuningPartType kind, int index);
}  // namespace NewTuningShop

template <class Part>
TuningTierType NewTuningCarData_SO::GetSelectedPartTier(const std::vector<Part>* tuningParts, int id) {
    if (!tuningParts) throw std::invalid_argument("tuningParts");
    if (id == -1) return TuningTierType::Common;
    if (id < 0 || id >= (int)tuningParts->size()) throw std::out_of_range("id: Index is out of range.");
    return (*tuningParts)[(size_t)id].PartTier;
}
