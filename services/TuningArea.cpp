/*
 * Seats a car in the tuning bay, opens the tuning panel for it and works out the cash prices.
 * StartArea records the car first, and the panel then reads it back from the bay. Awake fills the
 * wheel price lists that the wheel getters read, while the panel writes the kit prices through
 * SetKitPrice for the car at hand. The kit, set-up, light, plate and wheel prices depend on the
 * same priceSkill for their discount. After a kit purchase the panel calls BuyTuning, which
 * updates the achievement and, in the tutorial, closes the panel.
 */
#include "services/TuningArea.h"

#include "base/hub/HubServices.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "model/progression/Skill.h"
#include "model/progression/TutorialManager.h"
#include "ui/panels/UI_Manager.h"

namespace {

// The percent is a whole number, not a 0..1 ratio: 2000 at 15 percent gives 2000 - 300 = 1700 once
// learned, and stays 2000 before that.
float Discounted(float price, bool learned, float percent) {
    return learned ? price - price * percent / 100.0f : price;
}

// Null covers both a missing manager and a tutorial that is off, so callers need one test.
TutorialManager* Tutorial() {
    if (!EventManager::TutorialManager.IsSet()) return nullptr;
    TutorialManager* tm = EventManager::TutorialManager();
    return tm && tm->isTutorial ? tm : nullptr;
}

void ShowHint(TutorialManager* tm, bool on) {
    // Back after the service, but not under a tutorial line that is up.
    if (tm && tm->tutorialPanelRect) tm->tutorialPanelRect->SetActive(on && !tm->DialogueLineUp());
}

}  // namespace

void TuningArea::Awake() {
    // The defaults come first so that an empty wheelPrices can be filled from them. In the other
    // order two empty lists would leave wheelPrices empty.
    if (defaultWheelPrices.empty())
        defaultWheelPrices = wheelPrices.empty() ? WheelPrices::AssetPrices() : wheelPrices;
    if (wheelPrices.empty()) wheelPrices = defaultWheelPrices;
    if (wheelHCPrices.size() < defaultWheelPrices.size()) wheelHCPrices.resize(defaultWheelPrices.size(), 10);
    if (kitPrices.size() < 8) kitPrices.resize(8, 0.0f);
}

bool TuningArea::Learned() const {
    return priceSkill && !priceSkill->isLock;
}

void TuningArea::StartArea() {
    CarAreaBase::StartArea();
    currentCar = TriggerCar();
    PlaceAtCarParent(currentCar.get());
    OpenPanel(hub::PanelID::TuningPanel, PanelData(this));
    if (ICar* car = currentCar.get()) car->SetState(ICar::CarStateID::Tuning);
}

// Outside the tutorial the answer is yes. Within it the office visit and the repair must be done
// and the tuning not yet. A yes there also hides the hint, so this is more than a query.
bool TuningArea::CheckCarForStartArea() {
    TutorialManager* tm = Tutorial();
    if (!tm) return true;
    if (!tm->enteredOffice || !tm->isRepaired || tm->isTuned) return false;
    // Not while the repair steps wait: a purchase made then would pass them
    // unseen. Later steps still let the car in, since a late timer may have
    // moved the tutorial past the tuning before the player got there.
    if (const auto* step = tm->Current();
        step && (step->id == hub::TutorialID::CarRepair || step->id == hub::TutorialID::DoneRepair))
        return false;
    ShowHint(tm, false);
    return true;
}

// An index outside the list costs 0. Without EconomyData a kit keeps its undiscounted price, while
// set-up, light and plate cost 0, as their base price is in EconomyData itself.
float TuningArea::GetKitPrice(int index) const {
    if (index < 0 || index >= int(kitPrices.size())) return 0;
    auto e = EconomyData::Instance();
    return Discounted(kitPrices[size_t(index)], Learned(), e ? e->kitDiscountSkillPercent : 0);
}

float TuningArea::GetWheelTuningPrice() const {
    auto e = EconomyData::Instance();
    if (!e) return 0;
    return Discounted(e->suspensionPrice, Learned(), e->suspensionDiscountSkillPercent);
}

float TuningArea::GetLightPrice() const {
    auto e = EconomyData::Instance();
    if (!e) return 0;
    return Discounted(e->tuningLightPrice, Learned(), e->lightDiscountSkillPercent);
}

float TuningArea::GetPlatePrice() const {
    auto e = EconomyData::Instance();
    if (!e) return 0;
    return Discounted(e->platePrice, Learned(), e->plateDiscountSkillPercent);
}

// Reads defaultWheelPrices, so a price written by SetWheelPrice does not show here. Without
// EconomyData the multiplier is 1.
float TuningArea::GetWheelPrice(const CarData& car, int wheelModelIndex) const {
    auto e = EconomyData::Instance();
    const float multiplier = e ? InGameEconomyHelper::GetQualityMultiplier(car.level, *e) : 1.0f;
    return multiplier * WheelPrice(defaultWheelPrices, priceSkill.get(), wheelModelIndex);
}

// A gap is filled with zeros: index 9 on a list of 8 makes it 10 long, with 0 at index 8.
void TuningArea::SetKitPrice(float price, int index) {
    if (index < 0) return;
    if (index >= int(kitPrices.size())) kitPrices.resize(size_t(index) + 1, 0.0f);
    kitPrices[size_t(index)] = price;
}

void TuningArea::SetWheelPrice(float price, int index) {
    if (index < 0) return;
    if (index >= int(wheelPrices.size())) wheelPrices.resize(size_t(index) + 1, 0.0f);
    wheelPrices[size_t(index)] = price;
}

// Once isTuned is set, CheckCarForStartArea refuses cars while the tutorial runs. The panel may
// already be closed when this returns, so callers must not count on it being open.
void TuningArea::BuyTuning() {
    UpdateAchievement();
    TutorialManager* tm = Tutorial();
    if (!tm) return;
    tm->isTuned = true;
    // A tuning bought after the step's timer has passed moves nothing on.
    tm->TryAdvance(TutorialManager::Advance::Tuned);
    if (!EventManager::UIEvents.UIManager.IsSet()) return;
    if (UI_Manager* ui = EventManager::UIEvents.UIManager()) {
        auto it = ui->panels.find(hub::PanelID::TuningPanel);
        if (it != ui->panels.end() && it->second) it->second->Close();
    }
}

// Passing the camera already in use does not switch it off first. Null hides the current one and
// leaves none recorded.
void TuningArea::SetCamera(engine::GameObject* cam) {
    if (currentActiveCamera && currentActiveCamera.get() != cam) currentActiveCamera->SetActive(false);
    currentActiveCamera = cam;
    if (cam) cam->SetActive(true);
}

// Leaves showCarCam and the currentActiveCamera record as they are.
void TuningArea::HideSectionCameras() {
    for (auto* cam : {&suspensionCam, &lightCam, &plateCam, &backPlateCam, &wheelCam, &SpoilerCam,
                      &RearBumperCam, &HoodCam, &MirrorsCam})
        if (*cam) (*cam)->SetActive(false);
}

// The valuation scales this by the valued car's level itself, so the list
// holds base prices only: a tuned car's level never leaks into another's value.
float TuningArea::GetWheelPrice(int wheelModelIndex) const {
    return WheelPrice(wheelPrices, priceSkill.get(), wheelModelIndex);
}

float TuningArea::WheelPrice(const std::vector<float>& prices, const Skill* skill, int index) {
    return WheelPrices::Rule(prices, skill, index);
}

float TuningArea::GetSceneWheelPrice(int wheelModelIndex) {
    return WheelPrices::Scene(wheelModelIndex);
}

std::shared_ptr<Skill>& TuningArea::DefaultPriceSkill() {
    return WheelPrices::DefaultPriceSkill();
}

void TuningArea::ResetForTests() {
    WheelPrices::ResetForTests();
}
