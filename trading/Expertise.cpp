/*
 * Moves a car to the inspection bay and back under a black screen, and fills the report that
 * compares the claimed record with the real one. Each move is a chain of fades whose callbacks do
 * the work once the screen is dark, and the buy panel hears of the return only after the last
 * fade. The report hands both records to its rows, each row judges one item, and a single
 * differing row fails the whole report.
 */
#include "trading/Expertise.h"
#include <algorithm>

#include "base/hub/HubServices.h"
#include "model/cars/ICar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarTradeControllers.h"
#include "engine/core/Haptics.h"
#include "engine/resources/Localization.h"
#include "engine/ui/UITweens.h"
#include "online/GameAnalyticsEventManager.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"

// --- staging ---

void ExpertiseManager::OnEnable() {
    EventManager::ExpertiseManager.Set(this, [this] { return this; });
}

void ExpertiseManager::OnDisable() { EventManager::ExpertiseManager.Clear(this); }

// Runs the next step when the fade ends, or at once when there is no canvas, so staging also works
// without the effect. The step is dropped if this manager is gone by then, which is what lets
// callers capture a plain this.
void ExpertiseManager::Fade(float to, float seconds, std::function<void()> then) {
    if (!fadeCanvas) {
        then();
        return;
    }
    engine::Ref<ExpertiseManager> self(this);
    engine::UITweens::Fade(fadeCanvas.get(), to, seconds).OnComplete([self, then = std::move(then)] {
        if (self) then();
    });
}

void ExpertiseManager::ShowSeller(bool on) {
    // tempCar is a raw pointer and cannot tell when its car is destroyed; car_ can, so it is
    // tested before tempCar is used.
    if (!car_ || !tempCar) return;
    if (auto* s = tempCar->CarSettings())
        if (ICarSeller* seller = s->carSeller.get()) seller->gameObject()->SetActive(on);
}

void ExpertiseManager::SetExpertise(CarBuyPanel* panel, ICar* car) {
    if (!car || !car->GetTransform()) return;
    tempCar = car;
    car_ = car->GetTransform()->gameObject();
    buyPanel = panel;
    // The car is made kinematic with no delay, before its place is recorded, so that physics does
    // not shift it between the recording and the staging.
    if (auto* s = car->CarSettings()) s->SetKinematicWithDelay(true, 0);
    tempPos = car->GetTransform()->position();
    tempRot = car->GetTransform()->eulerAngles();
    Fade(1, kFadeIn, [this] {
        if (expertiseArea) expertiseArea->SetActive(true);
        // A finished return leaves closing set; it is cleared here, when the next inspection is
        // staged, so GoBack can run once for each staging.
        closing = false;
        ShowSeller(false);
        if (car_ && expertisePoint)
            car_->transform()->SetPositionAndRotation(expertisePoint->position(), expertisePoint->rotation());
        Fade(0, kFadeOut, [] {});
    });
}

void ExpertiseManager::GoBack() {
    // Repeated presses during the fades must not start a second return, which would call the buy
    // panel twice.
    if (closing) return;
    closing = true;
    Fade(1, kFadeOut, [this] {
        if (expertiseArea) expertiseArea->SetActive(false);
        ShowSeller(true);
        // The car may have been destroyed during the inspection; then only the scene and the panel
        // are restored.
        if (car_) {
            car_->transform()->SetPosition(tempPos);
            car_->transform()->SetEulerAngles(tempRot);
            if (auto* s = tempCar->CarSettings()) s->SetKinematicWithDelay(true, kSettleTime);
        }
        Fade(0, kFadeOut, [this] {
            if (buyPanel) buyPanel->OnBackExpertise();
        });
    });
}

// Hides the bay at once, without a fade and without putting the car or its seller back; GoBack
// does the full return.
void ExpertiseManager::SetDisableTheExpertiseCam() {
    if (expertiseArea) expertiseArea->SetActive(false);
}

// --- rows ---

std::string ExpertiseRaportSlot::ItemName(CarData::CarDataItem item) {
    using I = CarData::CarDataItem;
    switch (item) {
        case I::Kit: return "Kit";
        case I::Name: return "Name";
        case I::Mileage: return "Mileage";
        case I::Year: return "Year";
        case I::Gear: return "Gear";
        case I::Damage: return "Damage";
        case I::Paint: return "Paint";
        case I::ABS: return "ABS";
        case I::TCS: return "TCS";
        case I::ESP: return "ESP";
        case I::DefaultKit: return "DefaultKit";
        case I::RacingKit: return "RacingKit";
        case I::DriftKit: return "DriftKit";
        case I::Turbo: return "Turbo";
        case I::NoS: return "NoS";
        default: return "None";
    }
}

bool ExpertiseRaportSlot::Init(const CarData& real, const CarData& claimed, const std::string& yes,
                               const std::string& no) {
    // A row is filled again for every report, so the bold left by an earlier mismatch has to be
    // taken off first.
    for (auto* t : {result.get(), current.get()})
        if (t) t->fontStyle = engine::FontStyle::Normal;
    if (title) title->text = ItemName(item);
    const std::string said = claimed.GetDataValue(item);
    const std::string is = real.GetDataValue(item);
    auto shown = [&](const std::string& v) { return v == "+" ? yes : v == "-" ? no : v; };
    if (current) current->text = shown(said);
    if (result) result->text = shown(is);
    for (auto* t : {result.get(), current.get()})
        if (t) t->color = _defaultGrey;
    // The raw values are compared, not the shown words, so the verdict does not depend on the
    // language. A kit claimed as "-" but really "+" shows the no word beside the yes word, turns
    // red and returns false.
    const bool agree = said == is;
    if (state) {
        state->text = agree ? greenString : redString;
        state->color = agree ? engine::Color(0, 0.85f, 0, 0.85f) : engine::Color(1, 0, 0, 1);
    }
    if (!agree)
        for (auto* t : {result.get(), current.get()})
            if (t) {
                t->fontStyle = engine::FontStyle::Bold;
                t->color = engine::Color(1, 0, 0, 1);
            }
    return agree;
}

// --- the book ---

void PlainBook::Open(int page) {
    const int n = (int)pages.size();
    // std::clamp needs its upper bound not below the lower one, so an empty book is handled apart.
    // With 4 pages, Next on the last asks for page 4, gets 3 and shows "4 / 4" with the next
    // button off.
    current = n == 0 ? 0 : std::clamp(page, 0, n - 1);
    for (int i = 0; i < n; ++i)
        if (pages[i]) pages[i]->SetActive(i == current);
    if (previous) previous->interactable = current > 0;
    if (next) next->interactable = current < n - 1;
    if (pageText) pageText->text = std::to_string(current + 1) + " / " + std::to_string(n);
}

// --- the report ---

void ExpertiseRaport::Awake() {
    Localize();
    engine::Localization::OnLanguageChanged.Add(this, &ExpertiseRaport::Localize);
}

void ExpertiseRaport::OnDestroy() { engine::Localization::OnLanguageChanged.Remove(this, &ExpertiseRaport::Localize); }

// Refreshes just the two stored words; rows already filled keep theirs until the next Init.
void ExpertiseRaport::Localize() {
    kitAvailableKey = engine::Localization::Get("ui_tablet_feedback_yes");
    kitNotAvailableKey = engine::Localization::Get("ui_tablet_feedback_no");
}

void ExpertiseRaport::Init(const std::shared_ptr<CarData>& real, const std::shared_ptr<CarData>& claimed) {
    oldData = real;
    // Without a claimed record the real one is compared with itself, so every row agrees.
    newData = claimed ? claimed : real;
    if (book) book->Open(0);
    GameAnalyticsEventManager::OnCarExpertise();
    if (!oldData) return;
    for (auto& p : pages) {
        if (p.carNameText) p.carNameText->text = oldData->GetName();
        if (p.plateNumberText) p.plateNumberText->text = oldData->plateNumber;
        if (p.specialIDText) p.specialIDText->text = oldData->specialID;
    }
    // The names run against the records here: oldDamage shows the claimed record, newDamage the
    // real one.
    if (oldDamage) oldDamage->Init(*newData);
    if (newDamage) newDamage->Init(*oldData);
    IsResultOK = true;
    // The loop goes on after a mismatch, because each row's Init also fills its texts.
    for (auto& row : states)
        if (row && !row->Init(*oldData, *newData, kitAvailableKey, kitNotAvailableKey)) IsResultOK = false;
    if (resultOK) resultOK->SetActive(IsResultOK);
    if (resultNotOK) resultNotOK->SetActive(!IsResultOK);
    engine::Haptics::Play(IsResultOK ? engine::HapticType::Success : engine::HapticType::Failure);
}
