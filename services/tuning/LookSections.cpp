/*
 * Previews, restores and sells changes to wheel set-up, front light, plate and wheel model, and
 * holds the colour picker used for the light. Each section keeps the player's choice apart from
 * the car's record: Update calls show it on the car, Changed compares it with the record, and
 * SectionButtons::Apply sets the buttons from the result. Restoring copies the record back into
 * the controls. A purchase checks the balance, takes a copy of the choice, calls host->BuyTuning
 * and then commits the copy through the tuning system's Set calls. The copy has to come before
 * BuyTuning, since the panel can close during that call.
 */
#include "services/tuning/LookSections.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubStats.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarTuningSystem.h"
#include "base/helpers/HVFormat.h"
#include "core/money/CashCalls.h"
#include "engine/core/Haptics.h"
#include "ui/widgets/UiKit.h"

namespace {

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->interactable = on;
}
void Pulse() { engine::Haptics::Play(engine::HapticType::Medium); }

// Slider values come back through float drags; a stored value reached again
// within this counts as the same.
constexpr float kSameValue = 1e-4f;
// The tolerance is absolute: 0.30005 against a stored 0.3 counts as the same, 0.3002 as a change.
bool Differs(float a, float b) { return std::fabs(a - b) > kSameValue; }

// The record's colour text as the picker writes it (upper case, no alpha).
std::string NormalHex(const std::string& hex) { return HVHelper::GetHexByColor(HVHelper::GetColorByHex(hex)); }

}  // namespace

// The cash button needs both a change and enough money, and CheckCash is asked only once there is
// a change. The premium button depends on the change alone; the coin balance is tested when the
// purchase is made.
void SectionButtons::Apply(bool changed, float cashPrice) const {
    SetInteractable(restore, changed);
    SetInteractable(buy, changed && CashManager::CheckCash(cashPrice));
    SetInteractable(premium, changed);
}

// An index outside the list, such as -1, leaves all images in the unselected colour.
void MarkImages(const std::vector<engine::Ref<engine::Image>>& images, int index, const engine::Color& selected,
                const engine::Color& unselected) {
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->color = (int)i == index ? selected : unselected;
}

// --- colour picker ---

void HeadLightPicker::Bind() {
    for (size_t i = 0; i < channels.size(); ++i) {
        if (!channels[i]) continue;
        channels[i]->minValue = 0.0f;
        channels[i]->maxValue = 1.0f;
        // i is captured by value, so each slider remembers its own channel: 0 is red, 1 green and
        // the last one blue.
        channels[i]->onValueChanged.Add(this, [this, i](float v) {
            // Show writes the sliders one after another. A callback let through in the middle
            // would build a colour from a mix of old and new channels.
            if (syncing_) return;
            // Starting from the current colour keeps the other two channels and the alpha.
            engine::Color c = color_;
            (i == 0 ? c.r : i == 1 ? c.g : c.b) = v;
            SetColor(c);
        });
    }
    Show();
}

// The comparison has to come before color_ is overwritten. Listeners are told last, when the
// sliders and the sample already show the new colour, and setting the same colour again tells them
// nothing.
void HeadLightPicker::SetColor(const engine::Color& c) {
    const bool changed = !(c == color_);
    SetColorWithoutNotify(c);
    if (changed) onColorChanged.Invoke(color_);
}

void HeadLightPicker::SetColorWithoutNotify(const engine::Color& c) {
    color_ = c;
    Show();
}

// Loads a stored colour silently, so RestoreLight can reset the picker without setting off another
// preview.
void HeadLightPicker::SetHex(const std::string& hex) { SetColorWithoutNotify(HVHelper::GetColorByHex(hex)); }

void HeadLightPicker::Show() {
    syncing_ = true;
    const float v[3] = {color_.r, color_.g, color_.b};
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i]) channels[i]->SetValueWithoutNotify(v[i]);
    syncing_ = false;
    // The sample is drawn opaque whatever alpha color_ carries.
    if (sample) sample->color = engine::Color(color_.r, color_.g, color_.b, 1.0f);
}

// --- wheel set-up ---

void WheelSetupSection::Bind() {
    // The front and rear sliders of a pair share one preview method because the tuning system
    // takes both ends in one call. The callback's own value is ignored, and both sliders are read
    // again through Value.
    auto bind = [this](Control c, void (WheelSetupSection::*preview)()) {
        if (sliders[c]) sliders[c]->onValueChanged.Add(this, [this, preview](float) { (this->*preview)(); });
    };
    bind(FrontSuspension, &WheelSetupSection::UpdateSuspensions);
    bind(RearSuspension, &WheelSetupSection::UpdateSuspensions);
    bind(FrontCamber, &WheelSetupSection::UpdateCamber);
    bind(RearCamber, &WheelSetupSection::UpdateCamber);
    bind(FrontTrackWidth, &WheelSetupSection::UpdateTrackWidth);
    bind(RearTrackWidth, &WheelSetupSection::UpdateTrackWidth);
}

// Sets limits only; the values are loaded by TakeRecord.
void WheelSetupSection::SetRanges(const CarCreator* creator) {
    if (!creator) return;
    const CarData* r = host ? host->Record() : nullptr;
    // Widens the creator's limits to take in a stored value outside them: limits of 0 to 1 with
    // 1.2 stored become 0 to 1.2. A slider unable to reach the stored value would make Changed
    // report a change the player never made.
    auto range = [&](Control c, float lo, float hi, float stored) {
        if (!sliders[c]) return;
        sliders[c]->minValue = std::min(lo, stored);
        sliders[c]->maxValue = std::max(hi, stored);
    };
    // Without a record the creator's minimum stands in for the stored value, which leaves the
    // limits exactly as the creator gives them.
    range(FrontSuspension, creator->minSuspension, creator->maxSuspension, r ? r->frontSuspension : creator->minSuspension);
    range(RearSuspension, creator->minSuspension, creator->maxSuspension, r ? r->rearSuspension : creator->minSuspension);
    range(FrontCamber, creator->minCamber, creator->maxCamber, r ? r->frontCamber : creator->minCamber);
    range(RearCamber, creator->minCamber, creator->maxCamber, r ? r->rearCamber : creator->minCamber);
    range(FrontTrackWidth, creator->minTrackWidth, creator->maxTrackWidth, r ? r->frontExtraTrackWidth : creator->minTrackWidth);
    range(RearTrackWidth, creator->minTrackWidth, creator->maxTrackWidth, r ? r->rearExtraTrackWidth : creator->minTrackWidth);
}

void WheelSetupSection::TakeRecord() {
    const CarData* r = host ? host->Record() : nullptr;
    if (!r) return;
    // The order must follow Control, which also indexes sliders. Changed repeats the same list, so
    // the two have to be edited together.
    const float v[6] = {r->frontSuspension, r->rearSuspension, r->frontCamber,
                        r->rearCamber,      r->frontExtraTrackWidth, r->rearExtraTrackWidth};
    // Set silently, because a callback after the first slider would preview a mix of stored and
    // old values.
    for (size_t i = 0; i < sliders.size(); ++i)
        if (sliders[i]) sliders[i]->SetValueWithoutNotify(v[i]);
}

float WheelSetupSection::Value(Control c) const { return sliders[c] ? sliders[c]->value() : 0.0f; }

std::array<float, 6> WheelSetupSection::Values() const {
    std::array<float, 6> v{};
    for (size_t i = 0; i < v.size(); ++i) v[i] = Value(Control(i));
    return v;
}

// Without a record nothing counts as changed, which disables the buttons and makes both purchases
// return. A missing slider is skipped and cannot count as a change either.
bool WheelSetupSection::Changed() const {
    const CarData* r = host ? host->Record() : nullptr;
    if (!r) return false;
    const float stored[6] = {r->frontSuspension, r->rearSuspension, r->frontCamber,
                             r->rearCamber,      r->frontExtraTrackWidth, r->rearExtraTrackWidth};
    for (size_t i = 0; i < sliders.size(); ++i)
        if (sliders[i] && Differs(sliders[i]->value(), stored[i])) return true;
    return false;
}

// Previews go through the tuning system's Update calls, purchases through its Set calls in Store.
// The same split holds for camber and track width.
void WheelSetupSection::UpdateSuspensions() {
    auto* t = host ? host->Tuning() : nullptr;
    if (!t) return;
    t->UpdateSuspension(Value(FrontSuspension), Value(RearSuspension));
    UpdateWheelTuningPanel();
}

void WheelSetupSection::UpdateCamber() {
    auto* t = host ? host->Tuning() : nullptr;
    if (!t) return;
    t->UpdateCamber(Value(FrontCamber), Value(RearCamber));
    UpdateWheelTuningPanel();
}

void WheelSetupSection::UpdateTrackWidth() {
    auto* t = host ? host->Tuning() : nullptr;
    if (!t) return;
    t->UpdateTrackWidth(Value(FrontTrackWidth), Value(RearTrackWidth));
    UpdateWheelTuningPanel();
}

void WheelSetupSection::UpdateWheelTuningPanel() {
    buttons.Apply(Changed(), host ? host->WheelTuningPrice() : 0.0f);
}

void WheelSetupSection::RestoreWheelTuning() {
    // The sliders go first, since the three calls below read their values from them. TakeRecord
    // raises no callbacks, so the car has to be brought back explicitly.
    TakeRecord();
    if (auto* t = host ? host->Tuning() : nullptr) {
        t->UpdateSuspension(Value(FrontSuspension), Value(RearSuspension));
        t->UpdateCamber(Value(FrontCamber), Value(RearCamber));
        t->UpdateTrackWidth(Value(FrontTrackWidth), Value(RearTrackWidth));
    }
    Pulse();
    UpdateWheelTuningPanel();
}

// Takes the values as an argument instead of reading the sliders, which may have moved on since
// the purchase began. host must be set; the Buy methods establish that through the record.
void WheelSetupSection::Store(const std::array<float, 6>& v) {
    auto* t = host->Tuning();
    if (!t) return;
    t->SetSuspension(v[FrontSuspension], v[RearSuspension]);
    t->SetCamber(v[FrontCamber], v[RearCamber]);
    t->SetTrackWidth(v[FrontTrackWidth], v[RearTrackWidth]);
}

void WheelSetupSection::BuyWheelTuning() {
    CarData* r = host ? host->Record() : nullptr;
    if (!r || !Changed()) return;
    const float price = host->WheelTuningPrice();
    if (!CashManager::CheckCash(price)) return;
    // Read before the bay's step: the tutorial closes the panel there.
    const auto chosen = Values();
    host->BuyTuning();
    // Cash spent is added to the car's expenses. The coin purchase leaves this tally as it is.
    r->expenseIncurred += price;
    CashManager::AddCash(-price, true);
    host->PlayEffect();
    Store(chosen);
    Pulse();
    // Comes after Store, so the comparison is made with the record as the purchase leaves it.
    UpdateWheelTuningPanel();
    host->ReportPurchase("", 0);
}

void WheelSetupSection::BuyWheelTuningWithHVCoin() {
    CarData* r = host ? host->Record() : nullptr;
    if (!r || !Changed()) return;
    // Held in a local so that the amount checked, charged and reported is one and the same, even
    // if the payment info changes in between.
    const int coins = host->PaymentInfo().wheelTuning;
    if (!CashManager::CheckHVCoin(coins)) return;
    const auto chosen = Values();
    CashManager::AddHVCoin(-coins);
    host->BuyTuning();
    Store(chosen);
    host->PlayEffect();
    Pulse();
    UpdateWheelTuningPanel();
    host->CheckHvPaymentInfos();
    host->ReportPurchase("Wheel Tuning", coins);
}

// --- front light ---

bool FrontLightSection::Changed() const {
    const CarData* r = host ? host->Record() : nullptr;
    if (!r) return false;
    // Both colours pass through the same formatting, so a record written in lower case or with
    // alpha is not taken for a change. A shift too small to alter the hex text is no change
    // either.
    return HVHelper::GetHexByColor(selectedFrontLight) != NormalHex(r->headLightColorHex);
}

// The colour is kept even when there is no car to show it on, because Changed and both purchases
// read selectedFrontLight and not the picker.
void FrontLightSection::UpdateLightColor(engine::Color colour) {
    selectedFrontLight = colour;
    if (auto* t = host ? host->Tuning() : nullptr) t->UpdateFrontLight(colour, false);
    UpdateLightPanel();
}

void FrontLightSection::UpdateLightPanel() { buttons.Apply(Changed(), host ? host->LightPrice() : 0.0f); }

// SetHex does not call back, so selectedFrontLight is set here by hand. Passing false for pulse
// resets the light without the haptic tick.
void FrontLightSection::RestoreLight(bool pulse) {
    const CarData* r = host ? host->Record() : nullptr;
    if (auto* t = host ? host->Tuning() : nullptr) t->RestoreFrontLight();
    if (r) {
        selectedFrontLight = HVHelper::GetColorByHex(r->headLightColorHex);
        if (headLightPicker) headLightPicker->SetHex(r->headLightColorHex);
    }
    if (pulse) Pulse();
    UpdateLightPanel();
}

void FrontLightSection::BuyLight() {
    CarData* r = host ? host->Record() : nullptr;
    if (r && Changed()) {
        const float price = host->LightPrice();
        if (CashManager::CheckCash(price)) {
            // If the light is restored while BuyTuning runs, selectedFrontLight returns to the
            // record's colour; the copy still holds what was paid for.
            const engine::Color chosen = selectedFrontLight;
            host->BuyTuning();
            r->expenseIncurred += price;
            CashManager::AddCash(-price, true);
            if (auto* t = host->Tuning()) t->SetFrontLight(chosen);
            Pulse();
            host->ReportPurchase("", 0);
        }
    }
    // Reached on every path, so the buttons are also brought up to date after a refused purchase.
    UpdateLightPanel();
}

void FrontLightSection::BuyLightTuningWithHVCoin() {
    CarData* r = host ? host->Record() : nullptr;
    if (!r || !Changed()) return;
    const int coins = host->PaymentInfo().tuningLight;
    if (!CashManager::CheckHVCoin(coins)) return;
    const engine::Color chosen = selectedFrontLight;
    CashManager::AddHVCoin(-coins);
    host->BuyTuning();
    if (auto* t = host->Tuning()) t->SetFrontLight(chosen);
    Pulse();
    UpdateLightPanel();
    host->CheckHvPaymentInfos();
    host->ReportPurchase("Light Tuning", coins);
}

// --- plate ---

std::string PlateSection::Bounded(const std::string& text) {
    // Counts characters, not bytes, so a cut at kMaxPlateText never falls inside a multi-byte
    // UTF-8 character. A shorter text comes back whole unless its last sequence is incomplete.
    size_t pos = 0;
    int chars = 0;
    while (pos < text.size() && chars < kMaxPlateText) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        // The lead byte gives the length: 0x41 is below 0x80 and takes 1 byte, 0xC3 >> 5 is 0x6
        // and takes 2, 0xE2 >> 4 is 0xE and takes 3, 0xF0 >> 3 is 0x1E and takes 4. A stray
        // continuation byte such as 0x80 matches none of these and counts as 1, so the loop always
        // moves forward.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (pos + len > text.size()) break;  // a cut sequence at the end goes
        pos += len;
        ++chars;
    }
    return text.substr(0, pos);
}

void PlateSection::Bind() {
    if (!plateField) return;
    plateField->characterLimit = kMaxPlateText;
    plateField->onValueChanged.Add(this, [this](const std::string&) { UpdatePlateNumber(); });
}

// The one place where the field is read, so preview, comparison and purchase all see the same
// bounded text.
std::string PlateSection::PlateText() const { return Bounded(plateField ? plateField->text() : std::string()); }

bool PlateSection::Changed() const {
    const CarData* r = host ? host->Record() : nullptr;
    if (!r) return false;
    return PlateText() != r->plateNumber || plateTypeID != r->plateType;
}

void PlateSection::UpdatePlateNumber() {
    if (auto* t = host ? host->Tuning() : nullptr) t->UpdatePlateNumber(PlateText());
    UpdatePlatePanel();
}

void PlateSection::UpdatePlateType(int index) {
    // Stored before the panel is refreshed, because Changed compares plateTypeID with the record.
    plateTypeID = index;
    if (auto* t = host ? host->Tuning() : nullptr) t->UpdatePlateType(index);
    UpdatePlatePanel();
}

void PlateSection::UpdatePlatePanel() { buttons.Apply(Changed(), host ? host->PlatePrice() : 0.0f); }

// Highlights one plate type. Store calls it with the type just bought, while UpdatePlateType
// leaves the highlight where it was.
void PlateSection::UpdatePlatePanelButtonsImage(int index) {
    MarkImages(plateScroolbarImages, index, selectedColor, unselectedColor);
}

void PlateSection::RestorePlate() {
    const CarData* r = host ? host->Record() : nullptr;
    if (r) {
        // Set silently, as the field's callback would start a preview before plateTypeID has been
        // put back.
        if (plateField) plateField->SetTextWithoutNotify(r->plateNumber);
        plateTypeID = r->plateType;
    }
    if (auto* t = host ? host->Tuning() : nullptr) {
        t->RestorePlateNumber();
        t->RestorePlateType();
    }
    UpdatePlatePanel();
}

void PlateSection::Store(const std::string& text, int type) {
    if (auto* t = host->Tuning()) {
        t->SetPlateNumber(text);
        t->SetPlateType(type);
    }
    UpdatePlatePanelButtonsImage(type);
}

void PlateSection::BuyPlate() {
    CarData* r = host ? host->Record() : nullptr;
    if (r && Changed()) {
        const float price = host->PlatePrice();
        if (CashManager::CheckCash(price)) {
            // The text and the type are both copied, since either can be reset while BuyTuning
            // runs.
            const std::string text = PlateText();
            const int type = plateTypeID;
            if (EventManager::SetAchievement.IsSet()) EventManager::SetAchievement(SteamAchievementID::changePlateNumber);
            host->BuyTuning();
            r->expenseIncurred += price;
            CashManager::AddCash(-price, true);
            Pulse();
            Store(text, type);
            host->PlayEffect();
            host->ReportPurchase("", 0);
        }
    }
    UpdatePlatePanel();
}

void PlateSection::BuyPlateTuningWithHVCoin() {
    CarData* r = host ? host->Record() : nullptr;
    if (!r || !Changed()) return;
    const int coins = host->PaymentInfo().plate;
    if (!CashManager::CheckHVCoin(coins)) return;
    const std::string text = PlateText();
    const int type = plateTypeID;
    CashManager::AddHVCoin(-coins);
    if (EventManager::SetAchievement.IsSet()) EventManager::SetAchievement(SteamAchievementID::changePlateNumber);
    host->BuyTuning();
    Store(text, type);
    host->PlayEffect();
    Pulse();
    UpdatePlatePanel();
    host->CheckHvPaymentInfos();
    host->ReportPurchase("Plate Tuning", coins);
}

// --- wheel model ---

bool WheelModelSection::Changed() const {
    const CarData* r = host ? host->Record() : nullptr;
    return r && selectedWheel != r->wheelModelType;
}

int WheelModelSection::PremiumPrice() const { return host ? host->WheelModelHCPrice(selectedWheel) : 0; }

void WheelModelSection::UpdateWheelModel(int index) {
    selectedWheel = index;
    if (auto* t = host ? host->Tuning() : nullptr) t->UpdateWheelModel(index);
    UpdateWheelModelPanel();
}

// The cash text is blank while the fitted wheel is selected, but the coin price is written in
// either case. Both prices belong to selectedWheel, so it has to be set before this is called.
void WheelModelSection::UpdateWheelModelPanel() {
    const bool changed = Changed();
    const float price = host ? host->WheelModelPrice(selectedWheel) : 0.0f;
    buttons.Apply(changed, price);
    uikit::SetText(buttons.priceText, changed ? HVHelper::GetFormatWithDollar(price) : std::string());
    uikit::SetText(buttons.premiumText, std::to_string(PremiumPrice()));
}

void WheelModelSection::UpdateWheelPanelButtonsImage(int index) {
    MarkImages(wheelScroolbarImages, index, selectedColor, unselectedColor);
}

void WheelModelSection::RestoreWheel() {
    if (auto* t = host ? host->Tuning() : nullptr) t->RestoreWheelModel();
    // Must precede the panel refresh, which takes both the change test and the prices from
    // selectedWheel.
    if (const CarData* r = host ? host->Record() : nullptr) selectedWheel = r->wheelModelType;
    Pulse();
    UpdateWheelModelPanel();
}

void WheelModelSection::BuyWheelModel() {
    CarData* r = host ? host->Record() : nullptr;
    if (r && Changed()) {
        const float price = host->WheelModelPrice(selectedWheel);
        if (CashManager::CheckCash(price)) {
            const int wheel = selectedWheel;
            CashManager::AddCash(-price, true);
            host->BuyTuning();
            r->expenseIncurred += price;
            // A wheel model counts towards both tallies, so one costing 800 adds 800 to each. The
            // other cash purchases in these sections add to expenseIncurred alone.
            r->modifiedIncurred += price;
            if (auto* t = host->Tuning()) t->SetWheelModel(wheel);
            UpdateWheelPanelButtonsImage(wheel);
            host->PlayEffect();
            Pulse();
            host->ReportPurchase("", 0);
        }
    }
    // Runs whether or not the sale went through, so after a refusal the selected wheel is still
    // shown on the car and the buttons match it.
    UpdateWheelModel(selectedWheel);
}

void WheelModelSection::BuyWheelModelWithHVCoin() {
    CarData* r = host ? host->Record() : nullptr;
    if (!r || !Changed()) return;
    // Priced while selectedWheel still holds the player's choice, because PremiumPrice looks the
    // wheel up anew on each call.
    const int coins = PremiumPrice();
    if (!CashManager::CheckHVCoin(coins)) return;
    const int wheel = selectedWheel;
    CashManager::AddHVCoin(-coins);
    host->BuyTuning();
    if (auto* t = host->Tuning()) t->SetWheelModel(wheel);
    host->PlayEffect();
    Pulse();
    // Puts selectedWheel back to the wheel that was paid for, in case BuyTuning changed it, and
    // refreshes the buttons after SetWheelModel has run.
    UpdateWheelModel(wheel);
    UpdateWheelPanelButtonsImage(wheel);
    host->CheckHvPaymentInfos();
    host->ReportPurchase("Wheel Model Tuning", coins);
}
