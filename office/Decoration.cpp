/*
 * Runs the decoration of the office and the caravan: slots preview, buy and show items, handlers
 * copy slot state to and from save records, areas move a camera between slots, and upgrade
 * controllers swap the placed level. To show a level, a controller places its template,
 * initializes it and passes the record to its area, whose handlers then load the slots. Saving
 * goes down the same path and writes slot state back into the record. In texture and shown slots,
 * currentIndex is the choice that gets saved and selectedIndex is a preview that Back can undo. An
 * upgrade has two halves, BeginUpgrade changing the record and FinishUpgrade replacing the level,
 * and a controller's Save does nothing between them.
 */
#include "office/Decoration.h"

#include <algorithm>
#include <map>

#include "base/helpers/HVFormat.h"
#include "base/hub/HubServices.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "model/save/UserProgressData.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/MaxAdManager.h"
#include "office/Office.h"
#include "office/OfficeSign.h"
#include "ui/widgets/UiKit.h"

namespace {
// Gives null while nothing has registered the office getter, so code that uses the result at once
// tests it first.
Office* TheOffice() { return EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr; }


// Copies the pointers, not the items, so setting unLock through the result changes the slot's own
// item. Null entries are kept, which keeps every index equal to the one in the source list.
template <class T>
std::vector<std::shared_ptr<BaseItem>> AsItems(const std::vector<std::shared_ptr<T>>& list) {
    return std::vector<std::shared_ptr<BaseItem>>(list.begin(), list.end());
}

// Unset references are dropped, so positions in the result may differ from those in the source
// list. The raw pointers own nothing; callers loop over them at once and do not keep them.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> out;
    for (const auto& r : list)
        if (r) out.push_back(r.get());
    return out;
}

// Keeps the saved index lists free of duplicates: buying or placing the same item twice leaves one
// entry, and the existing order stays.
void AppendOnce(std::vector<int>& list, int v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}
}  // namespace

// ---- items -------------------------------------------------------------------------------

engine::MaterialPtr MeshMaterialSlot::GetBaseRendererMaterial() const {
    // Null can mean a missing renderer as well as an index beyond its materials.
    auto* r = baseMeshRenderer.get();
    if (!r) return nullptr;
    const auto& mats = r->sharedMaterials();
    return materialIndex >= 0 && materialIndex < (int)mats.size() ? mats[(size_t)materialIndex] : nullptr;
}

// The list is a copy, so the renderer changes only when the whole list is handed back at the end.
// An index past the end grows it: index 2 on a renderer with one material gives three entries,
// with entry 1 left default-constructed. A null material is ignored, so the old one stays.
void MeshMaterialSlot::SetBaseRendererMaterial(engine::MaterialPtr material) const {
    auto* r = baseMeshRenderer.get();
    if (!r || !material || materialIndex < 0) return;
    auto mats = r->sharedMaterials();
    if (materialIndex >= (int)mats.size()) mats.resize((size_t)materialIndex + 1);
    mats[(size_t)materialIndex] = std::move(material);
    r->SetSharedMaterials(std::move(mats));
}

// ---- slot base ---------------------------------------------------------------------------

void BaseFurniture::LoadBaseFurniture(int, const std::vector<int>&) { baseOffice = TheOffice(); }
// The base loads ignore the record and only refresh the office reference; overriding versions call
// them and then apply the indices themselves.
void BaseFurniture::LoadMarketFurniture(const std::vector<int>&, const std::vector<int>&) { baseOffice = TheOffice(); }

// The item part of the event name is the icon string that AfterBuy passes, or nothing when there
// is no item.
void BaseFurniture::SendGameAnalyticEvent(const std::string& itemName) const {
    GameAnalyticsEventManager::NewDesignEvent("Extras:Decoration:" + DecorationPartName(partID) + "_" + itemName);
}

void BaseFurniture::NotifyDecorationMissionEvent() const {
    if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
        EventManager::MissionEvents.OnGameplayMissionEvent(MissionEventType::BuyDecoration, hub::CarLevel::None);
}

// Each Buy calls this as its last step, so a mission listener that looks at the slot already finds
// the item unlocked and listed.
void BaseFurniture::AfterBuy(const BaseItem* item) const {
    SendGameAnalyticEvent(item ? item->itemIcon : std::string());
    NotifyDecorationMissionEvent();
}

// Unlocks the current item even when the owned list lacks it, but availableItems takes the owned
// list alone: with current 0 and owned {2}, items 0 and 2 are unlocked and availableItems is {2}.
// It only sets flags, never clears them. Indices outside the item list unlock nothing yet stay in
// availableItems.
void BaseFurniture::MarkLoaded(int current, const std::vector<int>& owned) {
    const auto items = GetMarketItems();
    auto unlock = [&items](int i) {
        if (i >= 0 && i < (int)items.size() && items[(size_t)i]) items[(size_t)i]->unLock = true;
    };
    unlock(current);
    for (int i : owned) unlock(i);
    availableItems = owned;
}

// ---- texture slot ------------------------------------------------------------------------

void TextureFurniture::Apply(int k) {
    // A bad index leaves the present material in place, so callers may pass one on without a test.
    if (k < 0 || k >= (int)textureMarketList.size() || !textureMarketList[(size_t)k]) return;
    for (const auto& slot : baseRenderer) slot.SetBaseRendererMaterial(textureMarketList[(size_t)k]->material);
}

// Preview only: currentIndex keeps the real choice, which Back applies again.
void TextureFurniture::SelectIndex(int k) {
    selectedIndex = k;
    Apply(k);
}

// Makes an item the saved choice without the purchase steps. Nothing has to be hidden first,
// because a new material simply overwrites the last one.
void TextureFurniture::SelectAvailableItem(int k) {
    currentIndex = k;
    Apply(k);
}

// The range is tested before currentIndex moves, so a bad index changes nothing. No money is taken
// here; this only records and shows the purchase.
void TextureFurniture::Buy(int k) {
    if (k < 0 || k >= (int)textureMarketList.size()) return;
    currentIndex = k;
    textureMarketList[(size_t)k]->unLock = true;
    AppendOnce(availableItems, k);
    Apply(k);
    AfterBuy(textureMarketList[(size_t)k].get());
}

// Putting the chosen material on again is enough to undo any number of previews.
void TextureFurniture::Back() { Apply(currentIndex); }

std::vector<std::shared_ptr<BaseItem>> TextureFurniture::GetMarketItems() const { return AsItems(textureMarketList); }

// The index that comes out of InRange, not the raw saved one, becomes currentIndex, so the next
// save writes that value.
void TextureFurniture::LoadBaseFurniture(int current, const std::vector<int>& owned) {
    BaseFurniture::LoadBaseFurniture(current, owned);
    const int c = InRange(current, textureMarketList.size());
    currentIndex = c;
    MarkLoaded(c, owned);
    Apply(c);
}

// ---- shown slots ------------------------------------------------------------------------

void ShownFurniture::SelectIndex(int k) {
    // The old preview must be hidden before selectedIndex moves, since that index is the only link
    // to it. With currentIndex 1, previewing 3 and then 4 hides 1, shows 3, hides 3 and shows 4,
    // while currentIndex stays 1 for Back.
    Show(selectedIndex, false);
    selectedIndex = k;
    Show(k, true);
}

// Sets both indices, so a later Back has nothing to undo. HideAll makes sure that no other model
// stays visible, whatever was previewed before.
void ShownFurniture::SelectAvailableItem(int k) {
    HideAll();
    selectedIndex = currentIndex = k;
    Show(k, true);
}

// Index and item are tested before anything is hidden, so a failed call leaves the view alone.
// When k is already the previewed item it is hidden and shown again, and ends up visible.
void ShownFurniture::Buy(int k) {
    const auto items = GetMarketItems();
    if (k < 0 || k >= (int)items.size() || !items[(size_t)k]) return;
    Show(selectedIndex, false);
    currentIndex = selectedIndex = k;
    items[(size_t)k]->unLock = true;
    Show(k, true);
    AppendOnce(availableItems, k);
    AfterBuy(items[(size_t)k].get());
}

// Hiding comes before showing because both indices may be equal; the other way round, Back without
// a preview would hide the chosen item.
void ShownFurniture::Back() {
    Show(selectedIndex, false);
    Show(currentIndex, true);
    selectedIndex = currentIndex;
}

void ShownFurniture::LoadBaseFurniture(int current, const std::vector<int>& owned) {
    BaseFurniture::LoadBaseFurniture(current, owned);
    const int c = InRange(current, GetMarketItems().size());
    // A second load (after an upgrade) must not leave the old choice showing.
    HideAll();
    // Both indices start equal, so the first SelectIndex hides the loaded item and Back returns to
    // it.
    currentIndex = selectedIndex = c;
    MarkLoaded(c, owned);
    Show(c, true);
}

// Indices outside the list are ignored here, which lets SelectIndex and Back pass theirs on
// untested.
void ModelFurniture::Show(int k, bool on) {
    if (k >= 0 && k < (int)marketList.size() && marketList[(size_t)k]) uikit::Show(marketList[(size_t)k]->model, on);
}

void ModelFurniture::HideAll() {
    for (int i = 0; i < (int)marketList.size(); ++i) Show(i, false);
}

std::vector<std::shared_ptr<BaseItem>> ModelFurniture::GetMarketItems() const { return AsItems(marketList); }

// Listens only while enabled. A yard upgrade raised while the slot is disabled is not heard, but
// LoadBaseFurniture reads the yard level from the office again.
void FencesFurniture::OnEnable() { EventManager::OfficeEvents.OnOfficeUpgrade.Add(this, &FencesFurniture::OnOfficeUpgrade); }
void FencesFurniture::OnDisable() { EventManager::OfficeEvents.OnOfficeUpgrade.Remove(this, &FencesFurniture::OnOfficeUpgrade); }

// Each market item holds one fence per yard level, and only the one for officeAreaLevel is
// switched: at level 2, item k toggles fences[2]. An item with fewer fences shows none at that
// level.
void FencesFurniture::Show(int k, bool on) {
    if (k < 0 || k >= (int)marketList.size() || !marketList[(size_t)k]) return;
    auto& fences = marketList[(size_t)k]->fences;
    if (officeAreaLevel >= 0 && officeAreaLevel < (int)fences.size()) uikit::Show(fences[(size_t)officeAreaLevel], on);
}

// Goes through the fences of every yard level instead of calling Show, which reaches only the
// present level. Otherwise, after a move from level 1 to 2, the level 1 fence would stay visible.
void FencesFurniture::HideAll() {
    for (auto& item : marketList)
        if (item)
            for (auto& f : item->fences) uikit::Show(f, false);
}

std::vector<std::shared_ptr<BaseItem>> FencesFurniture::GetMarketItems() const { return AsItems(marketList); }

void FencesFurniture::LoadBaseFurniture(int current, const std::vector<int>& owned) {
    // The fence shown is the one of the yard level the office stands at.
    if (Office* o = TheOffice()) officeAreaLevel = o->subOfficeIndex;
    // officeAreaLevel has to be set before this call, which ends in Show and picks the fence by
    // that level.
    ShownFurniture::LoadBaseFurniture(current, owned);
}

// The level changes first so that Show picks the new yard's fence. It shows the chosen fence, so a
// preview open at that moment disappears from view.
void FencesFurniture::OnOfficeUpgrade(int yardLevel) {
    officeAreaLevel = yardLevel;
    HideAll();
    Show(currentIndex, true);
}

// ---- market slot -------------------------------------------------------------------------

void MarketFurniture::SelectIndex(int k) {
    // Nothing is hidden first, unlike in the other slots: market items can stand side by side, so
    // a preview only adds one more.
    selectedIndex = k;
    if (auto item = Item(k)) uikit::Show(item->model, true);
}

// Buying also puts the item in use. The lists store dataIndex and not the list position k: an item
// at position 0 with dataIndex 7 is saved as 7, so reordering itemList does not change what a save
// refers to.
void MarketFurniture::Buy(int k) {
    auto item = Item(k);
    if (!item) return;
    item->unLock = true;
    item->isUse = true;
    uikit::Show(item->model, true);
    AppendOnce(availableItems, item->dataIndex);
    AppendOnce(usedItems, item->dataIndex);
    AfterBuy(item.get());
}

// Visibility is taken from isUse for the whole list, so all previews vanish at once and items in
// use stay.
void MarketFurniture::Back() {
    for (auto& item : itemList)
        if (item) uikit::Show(item->model, item->isUse);
}

std::vector<std::shared_ptr<BaseItem>> MarketFurniture::GetMarketItems() const { return AsItems(itemList); }

// Passes the slot to the level, which may call back: an office level moves the items to its own
// points.
void MarketFurniture::InitFurniture(BaseDecorationLevelController* level) {
    if (level) level->SetModelFurniture(this);
}

// Owned items are hidden first and placed ones shown after; in the other order the first loop
// would hide what the second had shown. With owned {3, 5} and placed {5}, item 3 ends unlocked but
// hidden and item 5 unlocked and visible. Items in neither list are left as they are.
void MarketFurniture::LoadMarketFurniture(const std::vector<int>& placed, const std::vector<int>& owned) {
    BaseFurniture::LoadMarketFurniture(placed, owned);
    // Saved numbers are dataIndex values, so items are looked up by that and not by position. If
    // two items share one, the later wins; a number without an item is skipped but stays in the
    // lists.
    std::map<int, std::shared_ptr<MarketItem>> byIndex;
    for (auto& item : itemList)
        if (item) byIndex[item->dataIndex] = item;
    for (int d : owned)
        if (auto it = byIndex.find(d); it != byIndex.end()) {
            it->second->unLock = true;
            it->second->isUse = false;
            uikit::Show(it->second->model, false);
        }
    for (int d : placed)
        if (auto it = byIndex.find(d); it != byIndex.end()) {
            it->second->unLock = true;
            it->second->isUse = true;
            uikit::Show(it->second->model, true);
        }
    availableItems = owned;
    usedItems = placed;
}

// A toggle: the item stays owned either way, as availableItems is not touched. isUse and usedItems
// must change together, because Back reads the flag while saving reads the list.
void MarketFurniture::SetUse(int k) {
    auto item = Item(k);
    if (!item) return;
    // Kept aside because isUse is flipped before the branch below needs its old value.
    const bool wasUsed = item->isUse;
    item->isUse = !wasUsed;
    uikit::Show(item->model, item->isUse);
    if (wasUsed)
        usedItems.erase(std::remove(usedItems.begin(), usedItems.end(), (int)item->dataIndex), usedItems.end());
    else
        AppendOnce(usedItems, item->dataIndex);
}

// Moves the first item with this dataIndex and stops. Without a point, the item keeps its place.
void MarketFurniture::SetMarketItemPoint(int dataIndex, engine::Transform* point) {
    if (!point) return;
    for (auto& item : itemList)
        if (item && item->dataIndex == dataIndex) {
            if (item->model) item->model->transform()->SetPositionAndRotation(point->position(), point->rotation());
            return;
        }
}

// ---- handlers ----------------------------------------------------------------------------

void SharedDecorationHandler::Load(SharedDecorationSaveDetail& s, BaseDecorationLevelController* level) {
    for (BaseFurniture* slot : GetSharedFurnitureList()) {
        const int current = s.sharedSaveDetail.GetCurrentItem(slot->partID);
        slot->LoadBaseFurniture(current, s.sharedSaveDetail.GetAvailableItems(slot->partID));
    }
    if (MarketFurniture* market = modelFurniture.get()) {
        // The level receives the slot before the load, so an office level has moved the items to
        // its points by the time the placed ones are shown.
        market->InitFurniture(level);
        market->LoadMarketFurniture(s.GetUsedItems(market->partID), s.GetUnlockedItems(market->partID));
    }
}

// Writes currentIndex and not selectedIndex, so a preview that was never bought does not reach the
// save.
void SharedDecorationHandler::Save(SharedDecorationSaveDetail& s) const {
    for (BaseFurniture* slot : GetSharedFurnitureList()) {
        s.sharedSaveDetail.SetCurrentItem(slot->partID, slot->currentIndex);
        s.sharedSaveDetail.SetAvailableItems(slot->partID, slot->GetAvailableItems());
    }
    if (MarketFurniture* market = modelFurniture.get()) {
        for (int d : market->GetAvailableItems()) s.SetUnlocked(market->partID, d);
        for (int d : market->GetUsedItems()) s.SetUsed(market->partID, d);
    }
}

std::vector<BaseFurniture*> SharedDecorationHandler::GetSharedFurnitureList() const { return Live(sharedFurnitureList); }

// These slots come with the placed level, and their record is the part that ResetOldDecorationData
// empties during an upgrade.
void UniqueDecorationHandler::Load(DecorationSaveDetail& d) {
    for (BaseFurniture* slot : GetUniqueFurnitureList()) {
        const int current = d.GetCurrentItem(slot->partID);
        slot->LoadBaseFurniture(current, d.GetAvailableItems(slot->partID));
    }
}

void UniqueDecorationHandler::Save(DecorationSaveDetail& d) const {
    for (BaseFurniture* slot : GetUniqueFurnitureList()) {
        d.SetCurrentItem(slot->partID, slot->currentIndex);
        d.SetAvailableItems(slot->partID, slot->GetAvailableItems());
    }
}

std::vector<BaseFurniture*> UniqueDecorationHandler::GetUniqueFurnitureList() const { return Live(uniqueFurnitureList); }

// ---- areas -------------------------------------------------------------------------------

std::vector<BaseFurniture*> DecorationArea::GetSharedFurnitureList() const {
    // An empty list stands for a missing handler, so callers can loop without a null test.
    return sharedDecorationHandler ? sharedDecorationHandler->GetSharedFurnitureList() : std::vector<BaseFurniture*>{};
}

std::vector<BaseFurniture*> DecorationArea::GetUniqueFurnitureList() const {
    return uniqueDecorationHandler ? uniqueDecorationHandler->GetUniqueFurnitureList() : std::vector<BaseFurniture*>{};
}

MarketFurniture* DecorationArea::GetModelFurniture() const {
    return sharedDecorationHandler ? sharedDecorationHandler->ModelFurniture() : nullptr;
}

// Without a target or camera it returns before the Kill, so a move already running goes on.
// Otherwise the start pose is read after the old tween is stopped, and an interrupted move
// continues from where the camera is. Both poses are copied, so a target that moves later is not
// followed.
void DecorationArea::PlayTweenAnimation(engine::Transform* to) {
    if (!to || !mainCam) return;
    tween.Kill();
    target_ = to;
    engine::Transform* cam = mainCam.get();
    const engine::Vector3 fromPos = cam->position();
    const engine::Quaternion fromRot = cam->rotation();
    const engine::Vector3 toPos = to->position();
    const engine::Quaternion toRot = to->rotation();
    // One value from 0 to 1 drives both position and rotation, so they arrive together. With the
    // InOutQuad easing set below, a quarter of the duration gives t = 2 * 0.25 * 0.25 = 0.125, an
    // eighth of the way.
    tween = engine::Tweens::Value(
        0.0f, 1.0f, tweenDuration,
        [cam, fromPos, fromRot, toPos, toRot](float t) {
            cam->SetPositionAndRotation(engine::Vector3::Lerp(fromPos, toPos, t),
                                        engine::Quaternion::Slerp(fromRot, toRot, t));
        },
        cam);
    tween.SetEase(engine::Ease::InOutQuad);
}

// Jumps to the default pose without a tween. An old tween is killed first, or its next step would
// overwrite that pose. Without a default transform the camera is still switched on, at its last
// pose.
void DecorationArea::Enter() {
    if (!mainCam) return;
    mainCam->gameObject()->SetActive(true);
    if (defaultCamTransform) {
        tween.Kill();
        target_ = defaultCamTransform;
        mainCam->SetPositionAndRotation(defaultCamTransform->position(), defaultCamTransform->rotation());
    }
}

// A slot without a camera transform leaves the camera where it is, as PlayTweenAnimation ignores a
// null target.
void DecorationArea::SelectFurniture(BaseFurniture* slot) {
    if (slot) PlayTweenAnimation(slot->furnitureCamTransform.get());
}

// Market items each have their own camera transform, unlike other slots, which are framed as a
// whole.
void DecorationArea::SelectMarketItem(MarketFurniture* market, int k) {
    if (!market) return;
    if (auto item = market->Item(k)) PlayTweenAnimation(item->itemCameraTransform.get());
}

void DecorationArea::Back() { PlayTweenAnimation(defaultCamTransform.get()); }

void DecorationArea::Exit() {
    tween.Kill();
    if (mainCam) mainCam->gameObject()->SetActive(false);
}

// The tween's callback holds a raw camera pointer, so it must not run on after the area is
// disabled.
void DecorationArea::OnDisable() { tween.Kill(); }

// The shared handler belongs to the area and stays across level swaps, while the unique handler is
// taken from the newly placed level, so it must be fetched before anything unique is loaded. A
// null record loads nothing; a null level leaves the unique part of the record unread.
void DecorationArea::LoadHandlers(std::shared_ptr<BaseDecorationData> record, BaseDecorationLevelController* level) {
    decorationData = std::move(record);
    if (!decorationData) return;
    uniqueDecorationHandler = level ? level->uniqueDecorationHandler.get() : nullptr;
    if (sharedDecorationHandler) sharedDecorationHandler->Load(decorationData->sharedDecorationSaveDetail, level);
    if (uniqueDecorationHandler) uniqueDecorationHandler->Load(decorationData->uniqueSaveDetail);
}

void DecorationArea::SaveHandlers(BaseDecorationData& record) {
    if (sharedDecorationHandler) sharedDecorationHandler->Save(record.sharedDecorationSaveDetail);
    if (uniqueDecorationHandler) uniqueDecorationHandler->Save(record.uniqueSaveDetail);
}

// Writes the shared half alone. BeginUpgrade relies on this, since it empties the unique half
// straight afterwards.
void OfficeDecorationArea::SaveSharedDecorations(SharedDecorationSaveDetail& s) {
    if (sharedDecorationHandler) sharedDecorationHandler->Save(s);
}

// A level of another type makes levelController null, and GetSignFurniture then returns null; the
// handlers still receive the level they were given.
void OfficeDecorationArea::Load(std::shared_ptr<BaseDecorationData> record, BaseDecorationLevelController* level) {
    levelController = dynamic_cast<OfficeLevelController*>(level);
    LoadHandlers(std::move(record), level);
}

SignFurniture* OfficeDecorationArea::GetSignFurniture() const {
    return levelController ? levelController->signFurniture.get() : nullptr;
}

void CaravanDecorationArea::SaveSharedDecorations(SharedDecorationSaveDetail& s) {
    if (sharedDecorationHandler) sharedDecorationHandler->Save(s);
}

void CaravanDecorationArea::Load(std::shared_ptr<BaseDecorationData> record, BaseDecorationLevelController* level) {
    levelController = dynamic_cast<CaravanLevelController*>(level);
    LoadHandlers(std::move(record), level);
}

// The inside and outside lists belong to the placed caravan level, so they are empty until one has
// been loaded.
std::vector<BaseFurniture*> CaravanDecorationArea::GetInsideFurnitureList() const {
    return levelController ? Live(levelController->inFurnitureList) : std::vector<BaseFurniture*>{};
}

std::vector<BaseFurniture*> CaravanDecorationArea::GetOutsideFurnitureList() const {
    return levelController ? Live(levelController->outFurnitureList) : std::vector<BaseFurniture*>{};
}

// ---- office level ------------------------------------------------------------------------

void OfficeLevelController::OnEnable() {
    // The yard level passed in is not needed: the points are read again from their transforms.
    EventManager::OfficeEvents.OnOfficeUpgrade.Add(this, [this](int) { SetMarketItemPoints(); });
}

// The listener captures this, so it must be gone before the object is.
void OfficeLevelController::OnDestroy() {
    EventManager::OfficeEvents.OnOfficeUpgrade.RemoveAll(this);
    baseOffice = nullptr;
    decorationArea = nullptr;
}

// ShowLevel calls this after placing the level and before the area loads its slots. Without an
// office only the area reference is set. A level without a sign point offers its own position
// instead.
void OfficeLevelController::Initialize(DecorationArea* area) {
    decorationArea = area;
    baseOffice = TheOffice();
    Office* office = baseOffice.get();
    if (!office) return;
    office->officeLevelController = this;
    office->SetBaseElements(officeSign.get(),
                            signPointTransform ? signPointTransform->position() : transform()->position());
    office->LoadSignAndOfficePos();
}

void OfficeLevelController::SetModelFurniture(MarketFurniture* market) {
    modelFurniture = market;
    SetMarketItemPoints();
}

// Called when the market slot is handed over and again after a yard upgrade; without a slot it
// does nothing. itemIndex is matched against an item's dataIndex, not its list position.
void OfficeLevelController::SetMarketItemPoints() {
    MarketFurniture* market = modelFurniture.get();
    if (!market) return;
    for (auto& p : marketItemPointList) market->SetMarketItemPoint(p.itemIndex, p.pointTransform.get());
}

engine::Vector3 OfficeLevelController::GetTrashbinPosition() const {
    return trashPointTransform ? trashPointTransform->position() : transform()->position();
}

// ---- levels and upgrades -----------------------------------------------------------------

std::string LevelDefinitionData::GetMarketValue() const {
    // Only money prices get the dollar format; any other price type shows the bare number.
    return priceType == PriceType::Money ? HVHelper::GetFormatWithDollar(price) : std::to_string(price);
}

// levelTemplate is a callable that builds the level under this controller's transform; the world
// pose is set afterwards. Null means a bad level number, a missing template or a template that
// built nothing, so callers must test it.
engine::GameObject* BaseUpgradeController::PlaceTemplate(int level, const engine::Vector3& position,
                                                         const engine::Quaternion& rotation) {
    if (!baseUpgradeData || level < 0 || level >= LevelCount()) return nullptr;
    const LevelDefinitionData& def = baseUpgradeData->levelDefinitionDatas[(size_t)level];
    if (!def.levelTemplate) {
        engine::Debug::LogError("Decoration: level " + std::to_string(level) + " has no template (" +
                                def.templatePath + ")");
        return nullptr;
    }
    engine::GameObject* root = def.levelTemplate(transform());
    if (root) root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

int BaseUpgradeController::GetCurrentLevel() const { return Record() ? Record()->currentLevel : 0; }

// The order is fixed: place, initialize, then load, so that an office level knows its area and
// office before the slots load. If no level controller came out of Place, the area is not loaded.
void BaseUpgradeController::ShowLevel(int level) {
    Place(level);
    BaseDecorationLevelController* placed = PlacedLevel();
    if (!placed) return;
    placed->Initialize(decorationArea.get());
    if (decorationArea && Record()) decorationArea->Load(Record(), placed);
}

void BaseUpgradeController::Save() {
    // While an upgrade builds, the level on show is the old one: the record
    // already holds the next level and its emptied slots.
    if (pending_) return;
    if (decorationArea && Record()) decorationArea->Save(*Record());
}

void BaseUpgradeController::SaveSharedDecorations() {
    if (decorationArea && Record()) decorationArea->SaveSharedDecorations(Record()->sharedDecorationSaveDetail);
}

void BaseUpgradeController::ResetOldDecorationData() {
    if (Record()) Record()->uniqueSaveDetail.Reset();
}

// Refuses without changing anything when an upgrade is running, no record exists or the last level
// is reached. With three levels, currentLevel 1 passes because 2 is below 3, while currentLevel 2
// stops at 3 >= 3. After success, FinishUpgrade must follow, as Save stays blocked until then.
bool BaseUpgradeController::BeginUpgrade() {
    const auto record = Record();
    if (pending_ || !record || record->currentLevel + 1 >= LevelCount()) return false;
    // Shared choices are written before the swap so that none is lost; the old level's own are dropped.
    SaveSharedDecorations();
    ResetOldDecorationData();
    record->currentLevel += 1;
    pending_ = true;
    return true;
}

void BaseUpgradeController::FinishUpgrade() {
    const auto record = Record();
    if (!pending_ || !record) return;
    // Cleared before the Save below, which would otherwise return at once and leave the new
    // level's slots unwritten.
    pending_ = false;
    ShowLevel(record->currentLevel);
    Save();
    AfterUpgrade();
    // With the yard and the money: a level is never written apart from what paid for it.
    GameSaver::SaveTrade();
    // The level in the event counts from one: reaching index 1 reports "_Upgrade_2".
    GameAnalyticsEventManager::NewDesignEvent(std::string("Extras:Decoration:") + AreaName() + "_Upgrade_" +
                                              std::to_string(record->currentLevel + 1));
}

// Both halves in one go, for an upgrade without a building phase between them.
bool BaseUpgradeController::UpgradeLevel() {
    if (!BeginUpgrade()) return false;
    FinishUpgrade();
    return true;
}

void OfficeUpgradeController::OnEnable() { baseOffice = TheOffice(); }

void OfficeUpgradeController::OnDestroy() {
    levelController = nullptr;
    officeDecorationData.reset();
}

BaseDecorationLevelController* OfficeUpgradeController::PlacedLevel() const { return levelController.get(); }

void OfficeUpgradeController::Place(int level) {
    // A load after a load (or an upgrade) replaces the level on show, never stacks a second one.
    if (levelController) engine::DestroyImmediate(levelController->gameObject());
    levelController = nullptr;
    // OnEnable may have run before the office registered itself, so the lookup is tried again.
    if (!baseOffice) baseOffice = TheOffice();
    // The controller's own position is the fallback when the office is missing or has no point for
    // its present yard.
    engine::Vector3 at = transform()->position();
    if (Office* o = baseOffice.get()) {
        const int yard = o->subOfficeIndex;
        if (yard >= 0 && yard < (int)o->officesPoint.size() && o->officesPoint[(size_t)yard])
            at = o->officesPoint[(size_t)yard]->position();
    }
    engine::GameObject* placed = PlaceTemplate(level, at, transform()->rotation());
    // A template without its level controller leaves this null, so ShowLevel stops there and the
    // slots are not loaded.
    levelController = placed ? placed->GetComponent<OfficeLevelController>() : nullptr;
    if (placed && !levelController) engine::Debug::LogError("Decoration: an office level without its level controller");
}

void OfficeUpgradeController::Load() {
    auto progress = GameDataHandler::GetGameData() ? GameDataHandler::GetUserProgressData() : nullptr;
    if (!progress) {
        engine::Debug::LogWarning("Decoration: no user progress record; the office keeps its first level");
        progress = std::make_shared<UserProgressData>();
    }
    // Here isFirstLogin set to true means the first start is already over; the caravan's Load sets
    // it.
    if (progress->isFirstLogin && progress->userDecorationData && progress->userDecorationData->officeDecorationData) {
        officeDecorationData = progress->userDecorationData->officeDecorationData;
        // A level beyond the definitions (content shrank since) shows the last one there is.
        officeDecorationData->currentLevel = std::clamp(officeDecorationData->currentLevel, 0, std::max(0, LevelCount() - 1));
    } else {
        // This replaces the whole decoration record, the caravan's part included, so the office
        // has to load before the caravan takes its record from there.
        progress->userDecorationData = std::make_shared<UserDecorationData>();
        officeDecorationData = progress->userDecorationData->officeDecorationData;
        officeDecorationData->currentLevel = 0;
    }
    ShowLevel(officeDecorationData->currentLevel);
}

// Runs after the new level is saved but before the trade save, so the office is already closed
// when that save is made.
void OfficeUpgradeController::AfterUpgrade() {
    if (Office* o = baseOffice.get()) o->SetOpen(false);
}

void CaravanUpgradeController::OnDestroy() {
    levelController = nullptr;
    caravanDecorationData.reset();
}

BaseDecorationLevelController* CaravanUpgradeController::PlacedLevel() const { return levelController.get(); }

// The rotation comes from the placed level itself, so the template is first placed unrotated and
// turned once its controller is found. The angles are Euler values relative to the parent.
void CaravanUpgradeController::Place(int level) {
    if (levelController) engine::DestroyImmediate(levelController->gameObject());
    levelController = nullptr;
    engine::GameObject* placed = PlaceTemplate(level, transform()->position(), engine::Quaternion::identity());
    levelController = placed ? placed->GetComponent<CaravanLevelController>() : nullptr;
    if (levelController)
        placed->transform()->SetLocalRotation(engine::Quaternion::Euler(levelController->controllerRotaion));
    else if (placed)
        engine::Debug::LogError("Decoration: a caravan level without its level controller");
}

void CaravanUpgradeController::Load() {
    auto progress = GameDataHandler::GetGameData() ? GameDataHandler::GetUserProgressData() : nullptr;
    if (!progress) progress = std::make_shared<UserProgressData>();
    if (!progress->userDecorationData) progress->userDecorationData = std::make_shared<UserDecorationData>();
    // A reference, so a record created on the next line is also stored in the user's decoration
    // data and not only in this controller.
    auto& record = progress->userDecorationData->caravanDecorationData;
    if (!record) record = std::make_shared<BaseDecorationData>();
    caravanDecorationData = record;
    // On the first start the level is forced to 0. The flag is set after the level is shown and
    // saved straight away, so the next start takes the path below.
    if (!progress->isFirstLogin) {
        caravanDecorationData->currentLevel = 0;
        ShowLevel(0);
        progress->isFirstLogin = true;
        if (auto gd = GameDataHandler::GetGameData()) SaveManager::SaveUserProgressData(*gd);
        return;
    }
    // With three definitions a saved level of 5 becomes 2. The inner max keeps the upper bound at
    // 0 when there are none, since clamp needs a low bound no greater than the high one.
    caravanDecorationData->currentLevel = std::clamp(caravanDecorationData->currentLevel, 0, std::max(0, LevelCount() - 1));
    ShowLevel(caravanDecorationData->currentLevel);
}

// ---- manager -----------------------------------------------------------------------------

void DecorationManager::OnEnable() { EventManager::DecorationManager.Set(this, [this] { return this; }); }
// The getter returns this manager, so it is withdrawn as soon as the manager is disabled.
void DecorationManager::OnDisable() { EventManager::DecorationManager.Clear(this); }

// The GameData argument is not used; the areas save themselves. isWorkingData is true only for the
// length of the pass.
void DecorationManager::Save(GameData&) {
    isWorkingData = true;
    engine::Debug::Log("saving decoration");
    for (auto& a : areas)
        if (a) a->Save();
    engine::Debug::Log("saving decoration is done");
    isWorkingData = false;
}

// Areas load in list order, and that order counts: the caravan's load sets isFirstLogin, which the
// office's load reads.
void DecorationManager::Load(GameData&) {
    isWorkingData = true;
    engine::Debug::Log("loading decoration");
    for (auto& a : areas)
        if (a) a->Load();
    isWorkingData = false;
}

// The panel receives this manager as its data. Without a registered panel opener the call does
// nothing.
void DecorationManager::StartDecaration() {
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent.Invoke(hub::PanelID::DecorationPanel, PanelData(this));
}

void DecorationManager::EndDecaration() {
    if (EventManager::UIEvents.ToGame.IsSet()) EventManager::UIEvents.ToGame.Invoke();
}

// Only asks for the ad; nothing is unlocked in this function.
void ShowDecorationItemAd() {
    MaxAdManager* ads = MaxAdManager::Instance();
    if (!ads) {
        engine::Debug::LogWarning("Decoration: no ad service; the item stays locked");
        return;
    }
    // The ad manager raises the decoration channel itself once the ad is watched.
    ads->ShowDecorationItemAd();
}
