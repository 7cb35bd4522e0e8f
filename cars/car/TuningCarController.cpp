/*
 * Turns part numbers into meshes on a car and into purchases in the car's record. The data asset
 * answers questions about its part lists, and the controller checks an index against those lists
 * before swapping meshes on the part holders. Load shows what the record says is fitted, while the
 * Set methods show a part with a pulse and leave the record alone. The shop functions work the
 * other way round: they change the record and the balance but touch no mesh, so showing a bought
 * part takes a separate call. Throughout, index -1 means the factory part.
 */
#include "cars/car/TuningCarController.h"

#include "base/hub/GameObjectAnimationEvents.h"
#include "model/cars/CarData.h"
#include "core/money/CashCalls.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

using Kind = TuningPartType;

namespace {
// A template because the lists hold different part types that share the flag. The factory part, a
// missing list and an index outside the list all give false, so callers need no range check of
// their own.
template <class Part>
bool OnlyHc(const std::vector<Part>* list, int id) {
    if (id == -1 || !list || id < 0 || id >= (int)list->size()) return false;
    return (*list)[(size_t)id].IsOnlyBuyWithHcCoin;
}
// Holders that are not assigned are skipped, so a car without, say, a spoiler holder still gets
// its other parts.
void ShowMesh(const engine::Ref<engine::MeshFilter>& f, const engine::MeshPtr& m) {
    if (f) f->SetMesh(m);
}
void SetActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

// --- data asset ---

bool NewTuningCarData_SO::IsExhaustOnlyBuyWithHcCoin(int id) const {
    // Exhausts, mirrors and spoilers live in the shared asset, which may be absent; the null list
    // passed then makes the answer false. Bumpers and hoods are in the model's own lists.
    return OnlyHc(tuningPartsDataSo ? &tuningPartsDataSo->ExhaustMeshList : nullptr, id);
}
bool NewTuningCarData_SO::IsFrontBumperOnlyBuyWithHcCoin(int id) const { return OnlyHc(&FrontBumperMeshList, id); }
bool NewTuningCarData_SO::IsHoodOnlyBuyWithHcCoin(int id) const { return OnlyHc(&HoodMeshList, id); }
bool NewTuningCarData_SO::IsMirrorOnlyBuyWithHcCoin(int id) const {
    return OnlyHc(tuningPartsDataSo ? &tuningPartsDataSo->MirrorMeshList : nullptr, id);
}
bool NewTuningCarData_SO::IsRearBumperOnlyBuyWithHcCoin(int id) const { return OnlyHc(&RearBumperMeshList, id); }
bool NewTuningCarData_SO::IsSpoilerOnlyBuyWithHcCoin(int id) const {
    return OnlyHc(tuningPartsDataSo ? &tuningPartsDataSo->SpoilerMeshList : nullptr, id);
}

bool NewTuningCarData_SO::IsOnlyBuyWithHcCoin(Kind kind, int id) const {
    switch (kind) {
        case Kind::Exhaust: return IsExhaustOnlyBuyWithHcCoin(id);
        case Kind::FrontBumper: return IsFrontBumperOnlyBuyWithHcCoin(id);
        case Kind::Hood: return IsHoodOnlyBuyWithHcCoin(id);
        case Kind::Mirror: return IsMirrorOnlyBuyWithHcCoin(id);
        case Kind::RearBumper: return IsRearBumperOnlyBuyWithHcCoin(id);
        case Kind::Spoiler: return IsSpoilerOnlyBuyWithHcCoin(id);
        default: return false;
    }
}

// Stricter than the premium-only query: the template overload throws for an index outside the
// list. It tests for a missing list before it looks at the index, so without the shared asset even
// -1 throws for exhausts, mirrors and spoilers.
TuningTierType NewTuningCarData_SO::GetSelectedPartTier(Kind kind, int id) const {
    const TuningPartsData_SO* shared = tuningPartsDataSo.get();
    switch (kind) {
        case Kind::Exhaust: return GetSelectedPartTier(shared ? &shared->ExhaustMeshList : nullptr, id);
        case Kind::FrontBumper: return GetSelectedPartTier(&FrontBumperMeshList, id);
        case Kind::Hood: return GetSelectedPartTier(&HoodMeshList, id);
        case Kind::Mirror: return GetSelectedPartTier(shared ? &shared->MirrorMeshList : nullptr, id);
        case Kind::RearBumper: return GetSelectedPartTier(&RearBumperMeshList, id);
        case Kind::Spoiler: return GetSelectedPartTier(shared ? &shared->SpoilerMeshList : nullptr, id);
        default: return TuningTierType::Common;
    }
}

// A missing shared asset counts as zero entries. Checked relies on this: it then turns every
// shared-part index into -1, and the Show methods never reach through the null pointer.
int NewTuningCarData_SO::Count(Kind kind) const {
    const TuningPartsData_SO* shared = tuningPartsDataSo.get();
    switch (kind) {
        case Kind::Exhaust: return shared ? (int)shared->ExhaustMeshList.size() : 0;
        case Kind::FrontBumper: return (int)FrontBumperMeshList.size();
        case Kind::Hood: return (int)HoodMeshList.size();
        case Kind::Mirror: return shared ? (int)shared->MirrorMeshList.size() : 0;
        case Kind::RearBumper: return (int)RearBumperMeshList.size();
        case Kind::Spoiler: return shared ? (int)shared->SpoilerMeshList.size() : 0;
        default: return 0;
    }
}

// --- controller ---

NewTuningCarData* TuningCarController::TuningCarData() const {
    // Null when no car has been set through Init or the car has no record. The result points into
    // the record itself and is not owned by the caller.
    auto r = _car ? _car->GetCarData() : nullptr;
    return r ? &r->NewTuningCarData : nullptr;
}

// Gives either -1 or an index that is valid for the kind's list, which is what the Show methods
// need. With 3 entries, 0 to 2 pass unchanged, while 3 is logged and becomes -1. The record is not
// corrected, so a stale index is logged again on the next Load.
int TuningCarController::Checked(Kind kind, int index) const {
    if (index == -1) return -1;
    const int n = _soTuningData ? _soTuningData->Count(kind) : 0;
    if (index < 0 || index >= n) {
        engine::Debug::LogWarning("Tuning part " + std::to_string(index) + " of kind " +
                                  std::to_string((int)kind) + " is not in the list of " + std::to_string(n) +
                                  "; showing the factory part");
        return -1;
    }
    return index;
}

// Shows the fitted parts without a pulse, which also undoes any previews. Does nothing until both
// the record and the data asset are present.
void TuningCarController::Load() {
    NewTuningCarData* d = TuningCarData();
    if (!d || !_soTuningData) return;
    ShowFrontBumper(Checked(Kind::FrontBumper, d->DefaultFrontBumperIndex));
    ShowRearBumper(Checked(Kind::RearBumper, d->DefaultRearBumperIndex));
    ShowHood(Checked(Kind::Hood, d->DefaultHoodIndex));
    ShowExhaust(Checked(Kind::Exhaust, d->DefaultExhaustIndex));
    ShowMirrors(Checked(Kind::Mirror, d->DefaultMirrorIndex));
    ShowSpoiler(Checked(Kind::Spoiler, d->DefaultSpoilerIndex));
}

// Like the other Show methods, this dereferences the data asset and indexes the list unchecked.
// Callers must test _soTuningData first and pass an index that came from Checked.
void TuningCarController::ShowFrontBumper(int i) {
    const auto& so = *_soTuningData;
    ShowMesh(frontBumperMeshFilter, i < 0 ? so.DefaultFrontBumperMesh.PartMesh : so.FrontBumperMeshList[(size_t)i].PartMesh);
}
void TuningCarController::ShowHood(int i) {
    const auto& so = *_soTuningData;
    ShowMesh(hoodMeshFilter, i < 0 ? so.DefaultHoodMesh.PartMesh : so.HoodMeshList[(size_t)i].PartMesh);
}
void TuningCarController::ShowSpoiler(int i) {
    const auto& so = *_soTuningData;
    ShowMesh(spoilerMeshFilter,
             i < 0 ? so.DefaultSpoilerMesh.PartMesh : so.tuningPartsDataSo->SpoilerMeshList[(size_t)i].PartMesh);
}
void TuningCarController::ShowMirrors(int i) {
    const auto& so = *_soTuningData;
    const MirrorMeshPair& p = i < 0 ? so.DefaultMirrorMeshes : so.tuningPartsDataSo->MirrorMeshList[(size_t)i];
    ShowMesh(leftMirrorMeshFilter, p.LeftMesh);
    ShowMesh(rightMirrorMeshFilter, p.RightMesh);
}
// The factory exhaust has separate left and right meshes, so the right holder goes back to normal
// scale. A list part has one mesh, flipped on x for the right side. Both branches set the scale,
// otherwise a flip would survive the return to factory parts. The right outlet is dressed even
// while hidden, so it is correct once a two-outlet bumper shows it.
void TuningCarController::ShowExhaust(int i) {
    const auto& so = *_soTuningData;
    engine::MeshFilter* right =
        rightExhaustLodTransform ? rightExhaustLodTransform->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
    if (i < 0) {
        ShowMesh(exhaustMeshFilter, so.DefaultLeftExhaustMesh.PartMesh);
        if (right) right->SetMesh(so.DefaultRightExhaustMesh.PartMesh);
        if (rightExhaustLodTransform) rightExhaustLodTransform->SetLocalScale({1, 1, 1});
        return;
    }
    // One mesh for both outlets: the right one is its mirror image.
    const auto& mesh = so.tuningPartsDataSo->ExhaustMeshList[(size_t)i].PartMesh;
    ShowMesh(exhaustMeshFilter, mesh);
    if (right) right->SetMesh(mesh);
    if (rightExhaustLodTransform) rightExhaustLodTransform->SetLocalScale({-1, 1, 1});
}
// The bumper decides whether the right outlet and its effect are visible: only an ExhaustCount of
// exactly 2 turns them on.
void TuningCarController::ShowRearBumper(int i) {
    const auto& so = *_soTuningData;
    const TuningRearBumperPartsPair& p = i < 0 ? so.DefaultRearBumperMesh : so.RearBumperMeshList[(size_t)i];
    ShowMesh(rearBumperMeshFilter, p.PartMesh);
    const bool two = p.ExhaustCount == 2;
    SetActive(rightExhaustLodTransform, two);
    SetActive(rightExhaustVfxTransform, two);
}

void TuningCarController::PlayPartAnimation(engine::Transform* target, const engine::Vector3& scale, float duration,
                                            float strength, int vibrato) {
    // Raised through the hub itself, so the hub's check sees the raise.
    if (target && EventManager::GameObjectAnimationEvents.OnScaleUpGameObject.IsSet())
        EventManager::GameObjectAnimationEvents.OnScaleUpGameObject.Invoke(target, scale, duration, strength, vibrato);
}

void TuningCarController::SetSpoilerMesh(int index) {
    if (!_soTuningData) return;
    PlayPartAnimation(spoilerTransform.get(), {1, 1, 1}, 0.1f, 0.2f, 6);
    ShowSpoiler(Checked(Kind::Spoiler, index));
}
void TuningCarController::SetHoodMesh(int index) {
    if (!_soTuningData) return;
    PlayPartAnimation(hoodTransform.get(), {1, 1, 1}, 0.05f, 0.1f, 2);
    ShowHood(Checked(Kind::Hood, index));
}
void TuningCarController::SetFrontBumperMesh(int index) {
    if (!_soTuningData) return;
    PlayPartAnimation(frontBumperTransform.get(), {1, 1, 1}, 0.05f, 0.15f, 3);
    ShowFrontBumper(Checked(Kind::FrontBumper, index));
}
void TuningCarController::SetRearBumperMesh(int index) {
    if (!_soTuningData) return;
    PlayPartAnimation(rearBumperTransform.get(), {1, 1, 1}, 0.05f, 0.15f, 3);
    ShowRearBumper(Checked(Kind::RearBumper, index));
}
// The index is checked before the pulse because the right outlet's scale depends on the result: -1
// on x for a list part, 1 for the factory one. Pulsing a list part with plain {1, 1, 1} would ask
// for a scale that undoes the mirroring.
void TuningCarController::SetExhaustMesh(int index) {
    if (!_soTuningData) return;
    const int i = Checked(Kind::Exhaust, index);
    ShowExhaust(i);
    PlayPartAnimation(exhaustTransform.get(), {1, 1, 1}, 0.15f, 0.3f, 4);
    PlayPartAnimation(rightExhaustLodTransform.get(), i < 0 ? engine::Vector3(1, 1, 1) : engine::Vector3(-1, 1, 1),
                      0.15f, 0.3f, 4);
}
void TuningCarController::SetMirrorMesh(int index) {
    if (!_soTuningData) return;
    PlayPartAnimation(leftMirrorTransform.get(), {1, 1, 1}, 0.15f, 0.3f, 4);
    PlayPartAnimation(rightMirrorTransform.get(), {1, 1, 1}, 0.15f, 0.3f, 4);
    ShowMirrors(Checked(Kind::Mirror, index));
}

void TuningCarController::SetMesh(Kind kind, int index) {
    switch (kind) {
        case Kind::Exhaust: SetExhaustMesh(index); break;
        case Kind::FrontBumper: SetFrontBumperMesh(index); break;
        case Kind::Hood: SetHoodMesh(index); break;
        case Kind::Mirror: SetMirrorMesh(index); break;
        case Kind::RearBumper: SetRearBumperMesh(index); break;
        case Kind::Spoiler: SetSpoilerMesh(index); break;
        default: break;
    }
}

// Holders that are unassigned or have no mesh renderer are left out, so positions in the result do
// not identify parts. The right exhaust is looked up through its transform, as it has no mesh
// filter field.
std::vector<engine::Renderer*> TuningCarController::PartRenderers() const {
    std::vector<engine::Renderer*> out;
    auto add = [&](const engine::Ref<engine::MeshFilter>& f) {
        if (f)
            if (auto* r = f->gameObject()->GetComponent<engine::MeshRenderer>()) out.push_back(r);
    };
    add(exhaustMeshFilter);
    if (rightExhaustLodTransform)
        if (auto* r = rightExhaustLodTransform->gameObject()->GetComponent<engine::MeshRenderer>()) out.push_back(r);
    add(frontBumperMeshFilter);
    add(hoodMeshFilter);
    add(leftMirrorMeshFilter);
    add(rightMirrorMeshFilter);
    add(rearBumperMeshFilter);
    add(spoilerMeshFilter);
    return out;
}

// --- purchases ---

namespace NewTuningShop {

// A tenth of the car's market value, whatever the kind or part: a car worth 50000 pays 5000. Going
// back to the factory part is free.
float MoneyPrice(float marketValue, int index) { return index == -1 ? 0.0f : marketValue / 10.0f; }

// Common and Rare share the default branch; with the default prices they cost 20, Epic 40 and
// Legendary 80.
int PremiumPrice(TuningTierType tier, const PremiumPrices& prices) {
    switch (tier) {
        case TuningTierType::Epic: return prices.epic;
        case TuningTierType::Legendary: return prices.legendary;
        default: return prices.rare;
    }
}

// The fitted test comes first because a fitted part may also be owned, and would otherwise be
// offered for refitting.
Offer OfferFor(const NewTuningCarData& record, Kind kind, int index, bool onlyPremium) {
    if (record.DefaultIndex(kind) == index) return Offer::Fitted;
    if (record.IsOwned(kind, index)) return Offer::Refit;
    return onlyPremium ? Offer::PremiumOnly : Offer::MoneyOrPremium;
}

namespace {
// Ownership and fitting are written together, so a bought part can be refitted for nothing after
// another replaces it.
void Fit(CarData& car, Kind kind, int index) {
    car.NewTuningCarData.AddOwnedIndex(kind, index);
    car.NewTuningCarData.DefaultIndex(kind) = index;
}
}  // namespace

// The balance is checked before anything is written, so a refusal leaves both record and cash as
// they were.
bool BuyWithMoney(CarData& car, Kind kind, int index) {
    const float price = MoneyPrice(car.marketValue, index);
    if (!CashManager::CheckCash(price)) return false;
    car.newTuningModifiedIncurred += price;
    Fit(car, kind, index);
    CashManager::AddCash(-price, true);
    return true;
}

bool BuyWithPremium(CarData& car, Kind kind, int index, int premiumPrice) {
    if (!CashManager::CheckHVCoin(premiumPrice)) return false;
    CashManager::AddHVCoin(-premiumPrice);
    // Premium coins are booked at 20000 each so that this total stays in money units: a part for
    // 40 coins adds 800000.
    car.newTuningModifiedIncurred += (float)premiumPrice * 20000.0f;
    Fit(car, kind, index);
    return true;
}

// Does not check ownership or charge anything; call it only when OfferFor gives Refit.
void Refit(CarData& car, Kind kind, int index) { car.NewTuningCarData.DefaultIndex(kind) = index; }

}  // namespace NewTuningShop
