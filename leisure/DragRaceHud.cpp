/*
 * Fills and switches the on-screen parts of a drag race. The race states decide what to show,
 * apart from the shift rating, which is worked out here. The manager's panel hands its settings
 * record to the race data in Init, and the states reach the texts, sliders and sub-panels through
 * that copy. The shift rating runs on its own: while enabled it listens to the player's car and
 * answers its gear changes.
 */
#include "leisure/DragRaceHud.h"

#include "core/user/HVUserData.h"
#include "core/user/UserStats.h"
#include "driving/vehicle/CarController.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "leisure/DragRaceManager.h"
#include "ui/player/GameLayers.h"

void TextPartBase::SetText(const std::string& text) {
    if (partText) partText->text = text;
}

void DragRaceResultCanvasBase::UpdateTexts(const std::string& totalRaceTime, const std::string& carSpeed) {
    if (raceTimeText) raceTimeText->text = totalRaceTime;
    if (carSpeedText) carSpeedText->text = carSpeed;
}

namespace {
// Tries the user data, then the asset, then a default object, so the result is never null and
// callers use it unchecked. The find is kept in held and reused by later calls.
std::shared_ptr<UserStats> Names(std::shared_ptr<UserStats>& held) {
    if (!held) {
        if (HVUserData* user = HVUserData::Instance()) held = user->nameContainer;
        if (!held) held = engine::Resources::Load<UserStats>(UserStats::kAssetPath);
        if (!held) held = std::make_shared<UserStats>();
    }
    return held;
}
}  // namespace

void DragRaceCarCanvas::UpdatePlayerNameText() {
    if (driverNameText) driverNameText->text = Names(nameContainer)->GetSteamName();
}

void DragRaceCarCanvas::UpdateAINameText() {
    if (driverNameText) driverNameText->text = Names(nameContainer)->GetRandomName();
}

// The ray starts 20 m above the tag and is 30 m long, so it finds car surfaces down to 10 m below
// the tag. On a hit the tag goes 0.4 m above that point; otherwise it stays where it was. Position
// and scale are set before parenting, while the tag does not yet follow the car.
void DragRaceCarCanvas::SetCarParent(engine::Transform* car) {
    engine::RaycastHit hit;
    const engine::Vector3 from = transform()->position() + engine::Vector3(0, kRayRise, 0);
    if (engine::Physics::Raycast(from, engine::Vector3::down(), hit, kRayLength, 1 << GameLayers::Car))
        transform()->SetPosition(hit.point + engine::Vector3(0, kAboveHit, 0));
    transform()->SetLocalScale(engine::Vector3(kScale, kScale, kScale));
    if (car) transform()->SetParent(car, true);
}

void DistanceSlider::Awake() {
    if (!_slider) _slider = GetComponent<engine::Slider>();
    if (_slider) _slider->SetValueWithoutNotify(0);
}

void DistanceSlider::UpdateDistanceSlider(float fraction) {
    if (_slider) _slider->SetValueWithoutNotify(fraction);
}

void DragRaceDistancePanel::SetSlidersActive(bool active) {
    if (playerDistanceSlider) playerDistanceSlider->gameObject()->SetActive(active);
    if (aiDistanceSlider) aiDistanceSlider->gameObject()->SetActive(active);
}

// For a cut-off of 7000, a change at 6300 gives 0.1 (best), at 5250 gives 0.25 (good) and at 4200
// gives 0.4 (late). Revs above the cut-off make r negative and rate best; a standing engine gives
// 1 and no rating. The first test also guards the division.
DragRaceShiftUI::Rating DragRaceShiftUI::Rate(float cut, float rpm) {
    if (cut <= 0) return Rating::None;
    const float r = (cut - rpm) / cut;
    if (r < 0.15f) return Rating::Best;
    if (r < 0.3f) return Rating::Good;
    if (r < 1.0f) return Rating::Late;
    return Rating::None;
}

VQ::CarController* DragRaceShiftUI::PlayerCar() {
    if (!_dragRaceManager) _dragRaceManager = engine::FindObjectOfType<DragRaceManager>();
    return _dragRaceManager ? _dragRaceManager->dragRaceGameData.dragRaceCarData.MyController() : nullptr;
}

// The controller is kept in listened_ so that OnDisable removes the handler from that same car.
// With no player's car at this moment, nothing is subscribed until the next enable.
void DragRaceShiftUI::OnEnable() {
    VQ::CarController* car = PlayerCar();
    if (!car) return;
    listened_ = car;
    car->OnChangeGearAction.Add(this, &DragRaceShiftUI::ControlShiftingUI);
}

void DragRaceShiftUI::OnDisable() {
    if (listened_) listened_->OnChangeGearAction.RemoveAll(this);
    listened_ = nullptr;
}

void DragRaceShiftUI::ControlShiftingUI(int gearIndex, bool nextGear) {
    // A change with gearIndex 1 or lower and nextGear false gets no rating.
    if (gearIndex <= 1 && !nextGear) return;
    VQ::CarController* car = listened_.get();
    if (!car) return;
    _cutOffRpm = car->Engine.CutOffRPM();
    _currentEngineRpm = car->EngineRPM;
    const Rating rating = Rate(_cutOffRpm, _currentEngineRpm);
    if (rating == Rating::None) return;
    EnableShifting(rating == Rating::Late, rating == Rating::Good, rating == Rating::Best);
}

void DragRaceShiftUI::EnableShifting(bool late, bool good, bool best) { StartCoroutine(Display(late, good, best)); }

engine::Coroutine DragRaceShiftUI::Display(bool late, bool good, bool best) {
    const bool flags[3] = {late, good, best};
    for (size_t i = 0; i < shiftingTexts.size() && i < 3; ++i)
        if (shiftingTexts[i]) shiftingTexts[i]->SetActive(flags[i]);
    co_await engine::WaitForSeconds(kShowSeconds);
    for (auto& t : shiftingTexts)
        if (t) t->SetActive(false);
}

void PendingPanel::SetTrafficLights(bool y1, bool y2, bool g) {
    const bool flags[3] = {y1, y2, g};
    for (size_t i = 0; i < trafficLights.size() && i < 3; ++i)
        if (trafficLights[i]) trafficLights[i]->SetActive(flags[i]);
}

void RaceResultPart::SetWin(bool victory) {
    if (win) win->SetActive(victory);
    if (lose) lose->SetActive(!victory);
    if (playerRank) playerRank->text = victory ? "1st" : "2nd";
    if (aiRank) aiRank->text = victory ? "2nd" : "1st";
    engine::Image* winner = victory ? playerBar.get() : aiBar.get();
    engine::Image* loser = victory ? aiBar.get() : playerBar.get();
    if (winner) {
        winner->sprite = winBarSprite;
        winner->color = winBarColor;
        winner->transform()->SetAsFirstSibling();
    }
    if (loser) {
        loser->sprite = loseBarSprite;
        loser->color = loseBarColor;
    }
}

void DragRaceManagerPanel::Init(const std::any& data) {
    // The pointer form of any_cast gives null when the value holds another type, so wrong data
    // leaves no manager instead of throwing.
    auto* const* manager = std::any_cast<DragRaceManager*>(&data);
    _manager = manager ? *manager : nullptr;
    // _panel goes in before the copy, since the states open sub-panels through the record in the
    // race data. The assignment replaces that whole record, so whatever is filled in there must
    // come after Init.
    canvasSettings._panel = this;
    if (DragRaceManager* m = _manager.get()) m->dragRaceGameData._canvasSettings = canvasSettings;
    Open();
}

namespace {
void ShowPart(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void DragRaceManagerPanel::OpenPendingPanel(bool on) { ShowPart(pendingPanel.get(), on); }
void DragRaceManagerPanel::OpenRacePanel(bool on) { ShowPart(racePanel.get(), on); }
void DragRaceManagerPanel::OpenEndPanel(bool on) { ShowPart(endPanel.get(), on); }
void DragRaceManagerPanel::OpenPrepareRacePanel(bool on) { ShowPart(prepareRacePanel.get(), on); }
void DragRaceManagerPanel::OpenReturnRacePanel(bool on) { ShowPart(returnRacePanel.get(), on); }
