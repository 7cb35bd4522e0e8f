/*
 * Turns a section id into a list of part rows, previews a chosen part on the car and writes a
 * purchase into the car's record. Open sets tuningPartType and fills the rows,
 * UpdateTuningPartModel stores the choice with its two prices, and the two Buy methods act on that
 * stored state, so they do nothing while no part is chosen. Both end in Fit, which records the
 * part as owned and fitted and redraws the marks. One index scheme runs through it all: 0 and up
 * is a position in Entries, and the row on screen is the index plus one.
 */
#include "services/tuning/BodyPartSection.h"

#include <stdexcept>

#include "base/hub/AudioEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/TuningCarController.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "engine/core/Haptics.h"
#include "ui/widgets/UiKit.h"

using Kind = TuningPartType;

namespace {

// Visibility and clickability are set together because a purchase button can be visible yet
// greyed, as it is for the part already fitted.
void ShowButton(const engine::Ref<engine::Button>& b, bool shown, bool interactable) {
    if (!b) return;
    b->gameObject()->SetActive(shown);
    b->interactable = interactable;
}

// Works on any list whose elements have the three fields read here. Order is kept, so an entry's
// position is also the part index passed to SetMesh and IsOwned.
template <class List>
void AddEntries(std::vector<BodyPartSection::Entry>& out, const List& list) {
    for (const auto& p : list) out.push_back({p.PartSprite, p.PartTier, p.IsOnlyBuyWithHcCoin});
}

}  // namespace

// The ids run without gaps from kFirstSection to kLastSection. A new section needs a case here, in
// Entries and in FactorySprite.
Kind BodyPartSection::KindOfSection(int sectionId) {
    switch (sectionId) {
        case 5: return Kind::Spoiler;
        case 6: return Kind::FrontBumper;
        case 7: return Kind::RearBumper;
        case 8: return Kind::Hood;
        case 9: return Kind::Mirror;
        case 10: return Kind::Exhaust;
        default: throw std::invalid_argument("Invalid tuning part type id: " + std::to_string(sectionId));
    }
}

// The members named Sprite hold colours, not pictures. Common and any tier without a case share
// the common colour.
engine::Color BodyPartSection::UpdateBackgroundByTier(TuningTierType tier) const {
    switch (tier) {
        case TuningTierType::Rare: return rareTuningSprite;
        case TuningTierType::Epic: return epicTuningSprite;
        case TuningTierType::Legendary: return legendaryTuningSprite;
        default: return commonTuningSprite;
    }
}

std::shared_ptr<NewTuningCarData_SO> BodyPartSection::Data() const {
    auto* parts = host ? host->Parts() : nullptr;
    return parts ? parts->SOTuningData() : nullptr;
}

std::vector<BodyPartSection::Entry> BodyPartSection::Entries(Kind kind) const {
    std::vector<Entry> out;
    auto so = Data();
    const CarData* record = host ? host->Record() : nullptr;
    // A model without new tuning offers no body parts, whatever its holders carry.
    if (!so || !record || !record->IsCarHaveNewTuning) return out;
    // Spoilers, mirrors and exhausts come from this nested set, bumpers and hoods from the car's
    // own data. If the set is null only the first three kinds come out empty, so just those cases
    // test it.
    const TuningPartsData_SO* shared = so->tuningPartsDataSo.get();
    switch (kind) {
        case Kind::Spoiler:
            if (shared) AddEntries(out, shared->SpoilerMeshList);
            break;
        case Kind::Mirror:
            if (shared) AddEntries(out, shared->MirrorMeshList);
            break;
        case Kind::Exhaust:
            if (shared) AddEntries(out, shared->ExhaustMeshList);
            break;
        case Kind::FrontBumper: AddEntries(out, so->FrontBumperMeshList); break;
        case Kind::RearBumper: AddEntries(out, so->RearBumperMeshList); break;
        case Kind::Hood: AddEntries(out, so->HoodMeshList); break;
        default: break;
    }
    return out;
}

// The lists in Entries leave the factory part out, so row 0 takes its picture from the Default
// fields. One sprite stands for the exhausts, that of the left one.
std::string BodyPartSection::FactorySprite(Kind kind) const {
    auto so = Data();
    if (!so) return {};
    switch (kind) {
        case Kind::Spoiler: return so->DefaultSpoilerMesh.PartSprite;
        case Kind::FrontBumper: return so->DefaultFrontBumperMesh.PartSprite;
        case Kind::RearBumper: return so->DefaultRearBumperMesh.PartSprite;
        case Kind::Hood: return so->DefaultHoodMesh.PartSprite;
        case Kind::Mirror: return so->DefaultMirrorMeshes.PartSprite;
        case Kind::Exhaust: return so->DefaultLeftExhaustMesh.PartSprite;
        default: return {};
    }
}

// Grows the pool of rows and never shrinks it; a shorter list hides the surplus and a longer one
// uses it again. rows.size() is read before the push, so makeRow gets the index the new row will
// have. Without makeRow the list shows only as many parts as there are rows.
void BodyPartSection::EnsureRows(size_t count) {
    while (rows.size() < count && makeRow) rows.push_back(makeRow((int)rows.size()));
}

// tuningPartType is left alone here, which is why Open resets it separately.
void BodyPartSection::Clear() {
    selectTuningIndex = -2;
    selectedTuningPartHVCoinPrice = 0;
    SetDisableAllTuningScroolButtons();
    if (auto* parts = host ? host->Parts() : nullptr) parts->RestoreTuningParts();
}

void BodyPartSection::SetDisableAllTuningScroolButtons() {
    for (auto& row : rows) uikit::Show(row.root, false);
    uikit::Show(listPanel, false);
    if (newTuningBuyButton) newTuningBuyButton->interactable = false;
    if (newTuningBuyWithHVCoinButton) newTuningBuyWithHVCoinButton->interactable = false;
    uikit::SetText(newTuningPriceTxt, "");
    // With -2 stored, both Buy methods return at once, even if they are called while the buttons
    // are disabled.
    selectTuningIndex = -2;
}

// Drops the preview but leaves the list open: rows, panel, open kind and selectTuningIndex stay as
// they are. The next call of UpdateTuningPartModel sets the buttons again.
void BodyPartSection::RestoreNewTuning() {
    uikit::SetText(newTuningPriceTxt, "");
    uikit::SetText(newTuningHcTxt, "");
    if (newTuningBuyButton) newTuningBuyButton->interactable = false;
    if (newTuningBuyWithHVCoinButton) newTuningBuyWithHVCoinButton->interactable = false;
    if (auto* parts = host ? host->Parts() : nullptr) parts->RestoreTuningParts();
}

void BodyPartSection::Open(int sectionId) {
    KindOfSection(sectionId);  // a bad id throws before anything changes
    // Must run before the new list is built. UpdateNewTuningPanel returns early for a kind without
    // entries, and the previous section's rows would otherwise stay on screen.
    Clear();
    tuningPartType = Kind::None;
    UpdateNewTuningPanel(sectionId);
    uikit::Show(listPanel, true);
    ShowButton(newTuningBuyButton, true, false);
    ShowButton(newTuningBuyWithHVCoinButton, true, false);
    uikit::SetText(newTuningPriceTxt, "");
}

// The entries count leaves out the factory part, hence r <= entries. With parts 0 and 2 owned and
// part 2 fitted, row 1 gets the owned mark alone, while row 3 gets both the mark and the tick.
void BodyPartSection::MarkRows(const NewTuningCarData& record, size_t entries) {
    const int fitted = record.DefaultIndex(tuningPartType);
    for (size_t r = 0; r < rows.size() && r <= entries; ++r) {
        uikit::Show(rows[r].tick, false);
        const int part = (int)r - 1;
        // Row 0 is excluded, so IsOwned is not asked about -1; the factory row is marked only
        // while it is the fitted one.
        const bool ownedNotFitted = r > 0 && record.IsOwned(tuningPartType, part) && part != fitted;
        uikit::Show(rows[r].ownedMark, ownedNotFitted);
    }
    // A fitted index of -1 gives row 0. An index beyond the list, or beyond the rows built, marks
    // nothing instead of reading past the vector.
    const size_t fittedRow = (size_t)(fitted + 1);
    if (fitted >= -1 && fittedRow < rows.size() && fittedRow <= entries) {
        uikit::Show(rows[fittedRow].ownedMark, true);
        uikit::Show(rows[fittedRow].tick, true);
    }
}

void BodyPartSection::UpdateNewTuningPanel(int sectionId) {
    const Kind kind = KindOfSection(sectionId);
    tuningPartType = kind;
    if (host) host->ShowPartCamera((int)kind);
    // A record can only come from a host, so the check on record below also covers the later use
    // of host.
    const CarData* record = host ? host->Record() : nullptr;
    const auto entries = Entries(kind);
    if (entries.empty() || !record) return;
    EnsureRows(entries.size() + 1);
    const HVPaymentInfo& prices = host->PaymentInfo();
    // Goes through the whole pool, not just the rows in use, to hide leftovers of a longer list.
    // With 3 entries rows 0 to 3 are filled and row 4 onwards is hidden.
    for (size_t r = 0; r < rows.size(); ++r) {
        Row& row = rows[r];
        const bool used = r <= entries.size();
        uikit::Show(row.root, used);
        if (!used) continue;
        if (r == 0) {
            if (row.background) row.background->color = commonTuningSprite;
            if (row.partImage) row.partImage->sprite = std::make_shared<engine::Sprite>(engine::Sprite{FactorySprite(kind), {}, {}});
            uikit::SetText(row.priceText, "");
            uikit::SetText(row.nameText, HVHelper::GetLocalize("tuning_looks_factory"));
            continue;
        }
        const Entry& e = entries[r - 1];
        // The sprite name doubles as the label, so a sprite called Wide_Wing is listed as "Wide
        // Wing".
        std::string name = e.sprite;
        for (char& c : name)
            if (c == '_') c = ' ';
        uikit::SetText(row.nameText, name);
        if (row.background) row.background->color = UpdateBackgroundByTier(e.tier);
        if (row.partImage) row.partImage->sprite = std::make_shared<engine::Sprite>(engine::Sprite{e.sprite, {}, {}});
        // The cash price is a tenth of the car's market value whatever the tier, so a car worth
        // 50000 lists its parts at 5000. Only the coin price depends on the tier.
        uikit::SetText(row.priceText, e.premiumOnly ? std::to_string(prices.GetTuningPartHcPrice(e.tier)) + " HC"
                                             : HVHelper::GetFormatWithDollar(record->marketValue / 10.0f));
    }
    MarkRows(record->NewTuningCarData, entries.size());
}

// Takes a part index, not a row index. The index and prices stored here are what the Buy methods
// later use, so a preview has to come before a purchase.
void BodyPartSection::UpdateTuningPartModel(int index) {
    const CarData* record = host ? host->Record() : nullptr;
    selectTuningIndex = index;
    selectedTuningPartHVCoinPrice = 0;
    commonTuningPartPrice = record ? record->marketValue / 10.0f : 0.0f;
    if (tuningPartType == Kind::None || !record || !host) {
        if (host) host->PlayEffect();
        return;
    }
    const auto entries = Entries(tuningPartType);
    if (index < -1 || index >= (int)entries.size()) {
        // A row the list no longer has: nothing to choose.
        selectTuningIndex = -2;
        return;
    }
    // Only the mesh on the car changes; the record is not written until Fit, so RestoreTuningParts
    // can still undo the preview.
    if (auto* parts = host->Parts()) parts->SetMesh(tuningPartType, index);
    // The factory part has no entry to take a tier from. The coin price this yields is never
    // charged, because -1 is either already fitted or set to zero below.
    const TuningTierType tier = index < 0 ? TuningTierType::Common : entries[(size_t)index].tier;
    selectedTuningPartHVCoinPrice = host->PaymentInfo().GetTuningPartHcPrice(tier);

    const NewTuningCarData& owned = record->NewTuningCarData;
    if (owned.DefaultIndex(tuningPartType) == index) {
        ShowButton(newTuningBuyButton, true, false);
        ShowButton(newTuningBuyWithHVCoinButton, true, false);
        uikit::SetText(newTuningPriceTxt, "");
        return;
    }
    ShowButton(newTuningBuyButton, true, true);
    ShowButton(newTuningBuyWithHVCoinButton, true, true);
    // The factory part is always the car's own: it is fitted back for nothing.
    if (index == -1 || owned.IsOwned(tuningPartType, index)) {
        // A zero price turns the cash button into the refit button.
        commonTuningPartPrice = 0.0f;
        selectedTuningPartHVCoinPrice = 0;
        ShowButton(newTuningBuyWithHVCoinButton, true, false);
    } else if (entries[(size_t)index].premiumOnly) {
        ShowButton(newTuningBuyButton, false, false);
    }
    uikit::SetText(newTuningPriceTxt, HVHelper::GetFormatWithDollar(commonTuningPartPrice));
    uikit::SetText(newTuningHcTxt, std::to_string(selectedTuningPartHVCoinPrice));
    host->PlayEffect();
}

// The caller must have checked host and its record, as both Buy methods do. Refits come through
// here too, so AddOwnedIndex also receives indices that are already owned, and -1 for the factory
// part.
void BodyPartSection::Fit(Kind kind, int index) {
    CarData* record = host->Record();
    record->NewTuningCarData.AddOwnedIndex(kind, index);
    record->NewTuningCarData.DefaultIndex(kind) = index;
    if (newTuningBuyButton) newTuningBuyButton->interactable = false;
    if (newTuningBuyWithHVCoinButton) newTuningBuyWithHVCoinButton->interactable = false;
    Refresh();
}

void BodyPartSection::BuyTuningPartWithMoney() {
    CarData* record = host ? host->Record() : nullptr;
    if (selectTuningIndex == -2 || tuningPartType == Kind::None || !record) return;
    const int index = selectTuningIndex;
    const bool owned = index == -1 || record->NewTuningCarData.IsOwned(tuningPartType, index);
    if (record->NewTuningCarData.DefaultIndex(tuningPartType) == index) return;  // already fitted
    const auto entries = Entries(tuningPartType);
    // A premium-only part is not sold for cash.
    if (!owned && index >= 0 && index < (int)entries.size() && entries[(size_t)index].premiumOnly) return;
    // Ownership is worked out afresh for this call. On a car worth 50000 a new part adds 5000 to
    // the tally and takes 5000 in cash, while a refit passes through the same steps with 0.
    const float price = owned ? 0.0f : commonTuningPartPrice;
    if (!CashManager::CheckCash(price)) return;
    record->newTuningModifiedIncurred += price;
    Fit(tuningPartType, index);
    CashManager::AddCash(-price, true);
    host->PlayEffect();
    host->ReportPurchase("", 0);
}

void BodyPartSection::BuyTuningPartWithHcCoin() {
    CarData* record = host ? host->Record() : nullptr;
    if (selectTuningIndex == -2 || tuningPartType == Kind::None || !record) return;
    const int index = selectTuningIndex;
    if (record->NewTuningCarData.DefaultIndex(tuningPartType) == index) return;
    // Owned parts and the factory part refit for nothing through the cash button.
    if (index == -1 || record->NewTuningCarData.IsOwned(tuningPartType, index)) return;
    const int coins = selectedTuningPartHVCoinPrice;
    if (!CashManager::CheckHVCoin(coins)) return;
    CashManager::AddHVCoin(-coins);
    // Coins enter the same tally as cash at 20000 each, so a part for 3 coins adds 60000.
    record->newTuningModifiedIncurred += (float)(coins * 20000);
    Fit(tuningPartType, index);
    host->CheckHvPaymentInfos();
    host->PlayEffect();
    engine::Haptics::Play(engine::HapticType::Medium);
    if (EventManager::AudioEvents.PlayCash.IsSet()) EventManager::AudioEvents.PlayCash();
    host->ReportPurchase("New Model Tuning", coins);
}

// Updates marks only. Names, prices and row visibility stay as UpdateNewTuningPanel left them, so
// a change of kind needs that method instead.
void BodyPartSection::Refresh() {
    const CarData* record = host ? host->Record() : nullptr;
    if (!record || tuningPartType == Kind::None) return;
    const auto entries = Entries(tuningPartType);
    if (entries.empty()) return;
    if (!rows.empty() && rows[0].background) rows[0].background->color = commonTuningSprite;
    MarkRows(record->NewTuningCarData, entries.size());
}
