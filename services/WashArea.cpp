/*
 * Runs the car wash and its panel. A paid wash advances in WashArea::Update, which lowers the
 * car's dirt in step with washTime and ends in DoneWash; the premium wash cleans at once and never
 * sets isWash. That flag is what the area, its decoy handling and the panel go by to tell whether
 * a paid wash is running. Progress is kept in PlayerPrefs under the car's specialID, and
 * OnDayCycleCompleted looks that car up in the yard to carry on.
 */
#include "services/WashArea.h"

#include <algorithm>

#include "base/hub/HubAds.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TimeEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarStates.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVFormat.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "online/GameAnalyticsEventManager.h"
#include "model/progression/Skill.h"
#include "ui/widgets/UiKit.h"

using ID = ICar::CarStateID;

namespace {
// Null for no car and for a car without a container, so callers need only one test.
CarDirtSystem* Dirt(ICar* car) { return car && car->CarContainer() ? &car->CarContainer()->carDirtSystem : nullptr; }
}  // namespace

// Takes the smaller or larger value, so swapped settings still make the skill the faster case.
// With 80 and 120 units at 0.1 units per second, a wash lasts about 800 seconds with the skill and
// 1200 without.
float WashArea::FinishTime(float low, float high, bool learned) {
    return learned ? std::min(low, high) : std::max(low, high);
}

// The skill takes a percentage off: a base of 200 with 15 percent gives 170. A missing or locked
// skill, or missing economy data, leaves the full price.
float WashArea::GetPrice() const {
    if (!priceSkill || priceSkill->isLock) return washPrice;
    auto e = EconomyData::Instance();
    return washPrice - washPrice * (e ? e->washAreaSkillPercent : 0) / 100.0f;
}

void WashArea::OnEnable() { EventManager::TimeEvents.OnDayCycleCompleted.Add(this, &WashArea::OnDayCycleCompleted); }

void WashArea::OnDisable() {
    EventManager::TimeEvents.OnDayCycleCompleted.Remove(this, &WashArea::OnDayCycleCompleted);
    if (isWash) StoreProgress();
}

void WashArea::OnApplicationPause(bool paused) {
    // A paused app may be ended by the system without another callback, so progress is written
    // now.
    if (paused && isWash) StoreProgress();
}

// While a wash runs this only reopens the panel and returns false, so currentCar stays the car
// being washed even if another one is in the trigger.
bool WashArea::CheckCarForStartArea() {
    if (isWash) {
        OpenPanel(hub::PanelID::WashPanel, PanelData(this));
        return false;
    }
    CarDirtSystem* dirt = Dirt(TriggerCar());
    if (dirt && dirt->Washable()) return true;
    ShowNotUsable();
    return false;
}

void WashArea::StartArea() {
    CarAreaBase::StartArea();
    currentCar = TriggerCar();
    OpenPanel(hub::PanelID::WashPanel, PanelData(this));
}

void WashArea::Machinery(bool brushes, bool carriage) {
    if (rotateObject1) rotateObject1->SetWork(brushes);
    if (rotateObject2) rotateObject2->SetWork(brushes);
    if (carWashBrushRayAnim) carWashBrushRayAnim->SetWork(carriage);
    uikit::Show(foamParticle, brushes);
}

// Begins a wash from zero for currentCar. Every field that StoreProgress writes must be set before
// the call at the end, because it overwrites any earlier stored wash.
void WashArea::StartWash() {
    ICar* car = currentCar.get();
    CarDirtSystem* dirt = Dirt(car);
    if (!dirt) return;
    car->SetState(ID::Wash);
    Machinery(true, true);
    startDirty = dirt->_dirtValue;
    washTime = 0;
    washFinishTime = FinishTime(washLowTime, washHighTime, speedSkill && !speedSkill->isLock);
    isWash = true;
    PlayIfStopped(workSound);
    PlaceAtCarParent(car);
    StoreProgress();
}

void WashArea::Update() {
    CarAreaBase::Update();
    if (!isWash) return;
    ICar* car = currentCar.get();
    CarDirtSystem* dirt = Dirt(car);
    if (!dirt) {
        // The car went away (sold, destroyed): nothing left to wash.
        isWash = false;
        Machinery(false, false);
        StopIfPlaying(workSound);
        ClearStoredProgress();
        return;
    }
    // A finish time of zero counts as complete and avoids a division by zero.
    washRatio = washFinishTime > 0 ? washTime / washFinishTime : 1.0f;
    // Dirt falls linearly from its starting value: 0.8 at 30 of 120 units shows 0.6. The clamp
    // keeps it at zero when the last step overshoots.
    const float shown = startDirty * (1.0f - std::clamp(washRatio, 0.0f, 1.0f));
    dirt->UpdateDirtyValue(shown);
    dirt->_dirtValue = shown;  // also for a model without a body part to show it on
    // Tested after the dirt is written, so the car has reached zero dirt before DoneWash runs.
    if (washTime > washFinishTime) {
        DoneWash();
        return;
    }
    washTime += engine::Time::deltaTime * _washSped;
}

// The car is finished and set idle before currentCar is cleared, and the stored keys go last so
// that a later load does not resume a completed wash.
void WashArea::DoneWash() {
    Machinery(false, false);
    isWash = false;
    StopIfPlaying(workSound);
    if (ICar* car = currentCar.get()) {
        CarServiceEnd::FinishWash(car);
        car->SetState(ID::Idle);
    }
    currentCar = nullptr;
    UpdateAchievement();
    ClearStoredProgress();
}

void WashArea::FastWash() {
    ICar* car = currentCar.get();
    CarDirtSystem* dirt = Dirt(car);
    if (!dirt) return;
    dirt->SetDirty(0);
    if (workSound) workSound->Play();
    car->SetState(ID::Idle);
    PlaceAtCarParent(car);
    // A stop still pending from an earlier fast wash would cut this one's sound short.
    if (pumpStop_.IsActive()) pumpStop_.Kill();
    engine::Ref<WashArea> self(this);
    pumpStop_ = engine::Tweens::DelayedCall(2.0f, [self] {
        // The area is tested again because it may be gone when the two seconds are up.
        if (self) StopIfPlaying(self->workSound);
    });
    pumpStop_.SetTarget(gameObject());
}

void WashArea::NewFakeCar(engine::GameObject* decoy, float lifetime) {
    CarAreaBase::NewFakeCar(decoy, lifetime);
    if (rotateObject1) rotateObject1->SetWork(true);
    if (rotateObject2) rotateObject2->SetWork(true);
    uikit::Show(foamParticle, true);
    if (workSound) workSound->Play();
}

void WashArea::DestroyFakeCar() {
    if (!fakeCar) return;
    CarAreaBase::DestroyFakeCar();
    // A paid wash keeps its machinery going.
    if (isWash) return;
    Machinery(false, false);
    StopIfPlaying(workSound);
}

// A car without a specialID is not stored, since nothing could find it again after a load.
void WashArea::StoreProgress() const {
    ICar* car = currentCar.get();
    auto data = car ? car->GetCarData() : nullptr;
    if (!data || data->specialID.empty()) return;
    engine::PlayerPrefs::SetString(kSavedCarKey, data->specialID);
    engine::PlayerPrefs::SetFloat(kSavedTimeKey, washTime);
    engine::PlayerPrefs::SetFloat(kSavedFinishKey, washFinishTime);
    engine::PlayerPrefs::SetFloat(kSavedDirtKey, startDirty);
    engine::PlayerPrefs::Save();
}

void WashArea::ClearStoredProgress() {
    // The car key stands for the whole set, here and when resuming; without it there is nothing to
    // delete or save.
    if (!engine::PlayerPrefs::HasKey(kSavedCarKey)) return;
    engine::PlayerPrefs::DeleteKey(kSavedCarKey);
    engine::PlayerPrefs::DeleteKey(kSavedTimeKey);
    engine::PlayerPrefs::DeleteKey(kSavedFinishKey);
    engine::PlayerPrefs::DeleteKey(kSavedDirtKey);
    engine::PlayerPrefs::Save();
}

// Does nothing while a wash is running or when none is stored. If the stored car is no longer in
// the yard or cannot show dirt, the entry is dropped.
void WashArea::OnDayCycleCompleted(float /*clock*/) {
    if (isWash || !engine::PlayerPrefs::HasKey(kSavedCarKey)) return;
    const std::string id = engine::PlayerPrefs::GetString(kSavedCarKey);
    ICar* found = nullptr;
    if (IOfficeYard* yard =
            EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr)
        for (ICar* c : yard->GetAllCars())
            if (c && c->GetCarData() && c->GetCarData()->specialID == id) found = c;
    if (!found || !Dirt(found)) {
        ClearStoredProgress();
        return;
    }
    // The paid wash goes on where it was when the game was closed.
    currentCar = found;
    // Read before StartWash, which stores a fresh wash over these keys. The fields are then set
    // back afterwards: a wash stored at 60 of 120 units continues from half way, and fades from
    // its original dirt instead of from what is left on the car.
    const float done = engine::PlayerPrefs::GetFloat(kSavedTimeKey);
    const float finish = engine::PlayerPrefs::GetFloat(kSavedFinishKey, washHighTime);
    const float dirt = engine::PlayerPrefs::GetFloat(kSavedDirtKey, Dirt(found)->_dirtValue);
    StartWash();
    washTime = done;
    washFinishTime = finish;
    startDirty = dirt;
    engine::Debug::Log("WashArea: resumed the paid wash of " + id);
}

// --- panel ---

void WashPanel::SetButtons() {
    // The start controls and the progress display are never shown together; a missing area counts
    // as not washing.
    const bool w = washArea && washArea->isWash;
    uikit::Show(repairButton, !w);
    uikit::Show(carisDirty, !w);
    if (hvPaymentButton) hvPaymentButton->gameObject()->SetActive(!w);
    uikit::Show(totalRepairButton, w);
}

void WashPanel::Init(const std::any& data) {
    Open();
    WashArea* area = nullptr;
    if (auto* const* a = std::any_cast<WashArea*>(&data)) area = *a;
    if (!area) {
        engine::Debug::LogError("WashPanel: the open request carries no car wash");
        // The base Close is enough here: this panel's own Close would also leave the area and
        // request an ad.
        BaseUIPanel::Close();
        return;
    }
    washArea = area;
    car = area->currentCar.get();
    SetButtons();
    auto record = car ? car->GetCarData() : nullptr;
    auto e = EconomyData::Instance();
    // The base price has to be set before GetPrice is read for the label below. It is the
    // economy's wash price scaled by the multiplier for the car's level.
    if (record && e) area->SetPrice(InGameEconomyHelper::GetQualityMultiplier(record->level, *e) * e->carWashPrice);
    if (!area->isWash && washPriceText) washPriceText->text = HVHelper::Bold(HVHelper::GetFormatWithDollar(area->GetPrice()));
    // Each slot shows while its skill is missing or still locked.
    uikit::Show(informationSlots[0], !area->speedSkill || area->speedSkill->isLock);
    uikit::Show(informationSlots[1], !area->priceSkill || area->priceSkill->isLock);
    if (washHVPriceText) washHVPriceText->text = std::to_string(hvPaymentInfo.washAmount);
    if (hvPaymentButton) hvPaymentButton->interactable = CashManager::CheckHVCoin(hvPaymentInfo.washAmount);
}

// During a wash this mirrors the area's ratio, so 0.25 reads as 25 percent. Otherwise the panel
// closes itself once the car's record has no dirt left or there is no record.
void WashPanel::Update() {
    WashArea* area = washArea.get();
    if (!area) return;
    if (area->isWash) {
        if (washSlider) washSlider->SetValueWithoutNotify(area->washRatio);
        if (totalWashText) totalWashText->text = HVHelper::Bold("%" + std::to_string(int(area->washRatio * 100.0f)));
        return;
    }
    auto record = car ? car->GetCarData() : nullptr;
    if (!record || record->dirtyValue <= 0) Close();
}

void WashPanel::ClickWash() {
    WashArea* area = washArea.get();
    ICar* c = car.get();
    if (!area || !c || area->isWash) return;
    // Read once, so the amount checked, the amount added to the car's expenses and the amount
    // taken are the same.
    const float price = area->GetPrice();
    if (!CashManager::CheckCash(price)) return;
    GameAnalyticsEventManager::OnCarWashEvent();
    if (auto record = c->GetCarData()) record->expenseIncurred += price;
    CashManager::AddCash(-price, true);
    area->StartWash();
    // StartWash has set isWash, so this swaps the start controls for the progress display.
    SetButtons();
    engine::Haptics::Play(engine::HapticType::Medium);
}

void WashPanel::ClickWashWithHVCoin() {
    WashArea* area = washArea.get();
    if (!area || !car || area->isWash) return;
    if (!CashManager::CheckHVCoin(hvPaymentInfo.washAmount)) return;
    GameAnalyticsEventManager::OnUseHVCoin("CarWash");
    CashManager::AddHVCoin(-hvPaymentInfo.washAmount);
    area->FastWash();
    engine::Haptics::Play(engine::HapticType::Medium);
}

void WashPanel::Close() {
    BaseUIPanel::Close();
    // Leaving the area does not stop a paid wash here; its progress is driven by the area's own
    // Update, not by the panel.
    if (WashArea* area = washArea.get()) area->ExitArea();
    RaiseToGame();
    if (EventManager::OnShowInterstitialAd.IsSet()) EventManager::OnShowInterstitialAd(hub::InterstitialAdType::CarWash);
}
