/*
 * Builds the online tow page from the office's car lists, moves a chosen car for a price, and
 * opens the page from a desk. Enabling the panel fetches the lists and fills row i from car i; a
 * click passes that index to OpenCarTowInfoPanel, which stores it as currentIndex. SendCarToTow
 * and SendCarToRepair act on the stored index, go through their refusals first and take the money
 * last. The desk shows and hides the screen and switches the input between player and page.
 */
#include "office/OnlineTowPanel.h"

#include <algorithm>
#include <set>

#include "base/hub/HubPaths.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarHelpers.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/ICar.h"
#include "cars/car/CarInteractionController.h"
#include "base/helpers/HVFormat.h"
#include "base/helpers/HVUi.h"
#include "base/hub/IRepairBays.h"
#include "core/money/CashCalls.h"
#include "engine/core/Files.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "office/Office.h"
#include "office/TowManager.h"
#include "ui/input/InputManager.h"
#include "ui/widgets/UiKit.h"

namespace {
}  // namespace

// --- rows ---

void OnlineTowSlots::OnEnable() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
}

void OnlineTowSlots::OnDisable() {
    // Rows are hidden before each rebuild, so a row that stays unused keeps no callback with an
    // old car index and no old picture.
    RemoveAllListenersButton();
    if (carName) carName->gameObject()->SetActive(false);
    if (carImage) carImage->gameObject()->SetActive(false);
    if (carImage) carImage->sprite.reset();
    if (backgroundImage) backgroundImage->sprite.reset();
}

void OnlineTowSlots::SetButtonListener(std::function<void(int, bool)> callback, int index, bool flag) {
    // Looked up here as well, so a listener can be attached before the row has been enabled.
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    // Clearing first keeps one callback per row; otherwise each rebuild would add another and a
    // click would run them all.
    button->onClick.Clear();
    button->onClick.Add(this, [callback = std::move(callback), index, flag] {
        if (callback) callback(index, flag);
    });
}

void OnlineTowSlots::SetCarName(const std::string& name) {
    if (!carName) return;
    carName->gameObject()->SetActive(true);
    carName->SetText(name);
}

// The panel and the button are opposites: a car already at the office shows the notice and cannot
// be towed again from its row.
void OnlineTowSlots::SetTowInfo(bool atOffice) {
    if (towInfoPanel) towInfoPanel->SetActive(atOffice);
    if (towBtn) towBtn->interactable = !atOffice;
}

void OnlineTowSlots::SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (backgroundImage) backgroundImage->sprite = std::move(sprite);
}

void OnlineTowSlots::SetCarSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!carImage) return;
    // The test must come before the move below, which leaves sprite empty.
    carImage->gameObject()->SetActive(sprite != nullptr);
    carImage->sprite = std::move(sprite);
}

std::shared_ptr<engine::Sprite> OnlineTowSlots::GetCarSprite() const { return carImage ? carImage->sprite : nullptr; }

std::shared_ptr<engine::Sprite> OnlineTowSlots::GetBackgroundSprite() const {
    return backgroundImage ? backgroundImage->sprite : nullptr;
}

void OnlineTowSlots::RemoveAllListenersButton() {
    if (button) button->onClick.Clear();
}

// --- page ---

void OnlineTowPanel::Awake() {
    if (!office && EventManager::OfficeEvents.Office.IsSet()) office = EventManager::OfficeEvents.Office();
}

void OnlineTowPanel::OnEnable() {
    // Tried again at each showing, because the office may not have been registered yet when Awake
    // ran.
    if (!office && EventManager::OfficeEvents.Office.IsSet()) office = EventManager::OfficeEvents.Office();
    if (office) {
        // These point at the office's own vectors, not at copies, so cars added or removed while
        // the page is open show up in the next lookup.
        officeCars = &office->allCars;
        officeSellingCars = &office->sellingCars;
    }
    SetCarsForOnlineTow();
}

void OnlineTowPanel::OnDisable() {
    // Dropped with the page; Current then returns null, so a late call to either send method moves
    // nothing.
    officeCars = nullptr;
    officeSellingCars = nullptr;
    if (TowPanel) TowPanel->SetActive(false);
}

engine::Color OnlineTowPanel::TierColor(hub::CarLevel level) const {
    using L = hub::CarLevel;
    switch (level) {
        case L::AuctionUltra:
        case L::Ultra:
            return orange;
        case L::High:
            return {1, 0, 1, 1};
        case L::Mid:
            return {0, 0, 1, 1};
        case L::Low:
            return {0, 1, 0, 1};
        case L::VeryLow:
            return {0.5f, 0.5f, 0.5f, 1};
        default:
            // An unlisted level gives zero alpha, which makes the tier image fully transparent.
            return {0, 0, 0, 0};
    }
}

ICar* OnlineTowPanel::Current() const {
    // The index is checked at every use, since the list can shrink after a row was chosen or be
    // empty from the start.
    if (!officeCars || currentIndex < 0 || currentIndex >= (int)officeCars->size()) return nullptr;
    return (*officeCars)[currentIndex];
}

bool OnlineTowPanel::OnSale(ICar* car) const {
    return officeSellingCars &&
           std::find(officeSellingCars->begin(), officeSellingCars->end(), car) != officeSellingCars->end();
}

void OnlineTowPanel::RefreshRow(int index) {
    // There can be more cars than rows: with 12 cars and 10 rows, index 11 is a valid car but has
    // no row to refresh.
    if (!officeCars || index < 0 || index >= (int)officeCars->size() || index >= (int)onlineTowButtons.size()) return;
    auto& row = onlineTowButtons[index];
    ICar* car = (*officeCars)[index];
    if (row && car && car->GetCarData()) row->SetTowInfo(car->GetCarData()->isSentToGarage);
}

void OnlineTowPanel::DeletePhotosOfGoneCars() {
    // Photos of cars still owned somewhere in the record (away at a race, a
    // case car still to place) are kept; only orphans go.
    std::set<std::string> keep;
    if (officeCars)
        for (ICar* car : *officeCars)
            if (auto d = car ? car->GetCarData() : nullptr) {
                // A photo may be stored under the current or the legacy name, so both are kept for
                // a listed car.
                keep.insert(HVHelper::GetCarImageDataPathForCarData(*d));
                keep.insert(HVHelper::GetLegacyCarImageDataPathForCarData(*d));
            }
    if (office && office->data)
        for (const CarSaveData& save : office->data->carsData)
            keep.insert(HVHelper::GetCarImageDataPathForCarSaveData(save));
    for (const std::string& file : filePaths) {
        // The set holds bare file names while filePaths holds paths, so the folder is stripped
        // before comparing.
        if (keep.count(engine::Path::GetFileName(file))) continue;
        HVHelper::RemoveCarImageCache(file);
        engine::File::Delete(file);
    }
}

void OnlineTowPanel::SetCarsForOnlineTow() {
    // Hides every row first, so a list shorter than last time leaves no stale rows at the end.
    for (auto& row : onlineTowButtons)
        if (row) row->gameObject()->SetActive(false);
    path = EventManager::GetGameCarSSSavePath();
    // The folder must exist before its files are listed.
    if (!engine::Directory::Exists(path)) engine::Directory::CreateDirectory(path);
    filePaths = engine::Directory::GetFiles(path, ".png");

    const bool none = !officeCars || officeCars->empty();
    if (none) {
        if (haveNotCar) haveNotCar->SetActive(true);
        if (verticalImage) verticalImage->SetActive(false);
        if (TowPanel) TowPanel->SetActive(false);
        DeletePhotosOfGoneCars();
        return;
    }
    if (verticalImage) verticalImage->SetActive(true);
    if (haveNotCar) haveNotCar->SetActive(false);
    // The callbacks hold this Ref and test it before use, so a click cannot call into a panel
    // whose Ref has become null.
    engine::Ref<OnlineTowPanel> self(this);
    for (int i = 0; i < (int)officeCars->size() && i < (int)onlineTowButtons.size(); ++i) {
        auto& row = onlineTowButtons[i];
        ICar* car = (*officeCars)[i];
        auto data = car ? car->GetCarData() : nullptr;
        // A car without data leaves its row hidden instead of moving the others up; row number and
        // car index must stay equal, because the click passes the index on.
        if (!row || !data) continue;
        row->gameObject()->SetActive(true);
        row->SetButtonListener(
            [self](int index, bool caseCar) {
                if (self) self->OpenCarTowInfoPanel(index, caseCar);
            },
            i, false);
        row->SetCarName(data->GetName());
        row->SetTowInfo(data->isSentToGarage);
        row->SetBackgroundSprite(HVHelper::GetTierBackgroundSprite(ToString(data->level)));
        row->SetCarSprite(HVHelper::GetCarImageOfDeviceData(*data));
    }
    // The first car is chosen at once, so the detail panel never opens on the index of an earlier
    // visit.
    OpenCarTowInfoPanel(0, false);
}

void OnlineTowPanel::OpenCarTowInfoPanel(int index, bool /*caseCar*/) {
    const std::string price = HVHelper::GetFormatWithDollar(kPrice);
    if (repairPriceTxt) repairPriceTxt->SetText(price);
    if (towPriceTxt) towPriceTxt->SetText(price);
    // Must be stored before Current is called below, which reads it.
    currentIndex = index;
    if (TowPanel) TowPanel->SetActive(true);
    RefreshRow(index);
    ICar* car = Current();
    auto data = car ? car->GetCarData() : nullptr;
    if (!data) return;
    if (carTierImage) carTierImage->color = TierColor(data->level);
    if (towPanelText) towPanelText->SetText(data->GetName());
    if (towPanelImage) {
        std::shared_ptr<engine::Sprite> photo;
        // The photo is taken from the row instead of being loaded again; a car beyond the last row
        // has none, and the image is hidden.
        if (index < (int)onlineTowButtons.size() && onlineTowButtons[index])
            photo = onlineTowButtons[index]->GetCarSprite();
        towPanelImage->sprite = photo;
        towPanelImage->gameObject()->SetActive(photo != nullptr);
    }
}

// The checks run in order: car, money, sale, state, free spot. Nothing is changed until all have
// passed, so a refusal leaves car and cash as they were.
void OnlineTowPanel::SendCarToTow() {
    ICar* car = Current();
    if (!car || !car->GetTransform() || !car->GetCarData()) {
        engine::Debug::LogWarning("Online tow: no car at index " + std::to_string(currentIndex));
        return;
    }
    if (!CashManager::CheckCash(kPrice)) {
        uikit::Toast("dont_have_money_to_tow", 2.0f);
        return;
    }
    if (OnSale(car)) {
        uikit::Toast("cant_move_sale_car", 2.0f);
        return;
    }
    if (const char* refusal = towing::BusyRefusal(car)) {
        // Compared as a string because comparing the two pointers would compare addresses, not
        // text. The repair message stays for 5 s, the other for 2 s.
        uikit::Toast(refusal, std::string(refusal) == "car_in_repair" ? 5.0f : 2.0f);
        return;
    }
    engine::Transform* at = office ? office->GetSpawnPosition() : nullptr;
    if (!at) return;  // the office has said there is no free spot
    auto data = car->GetCarData();
    data->isSentToGarage = true;
    RefreshRow(currentIndex);
    // Stops the body before the move, or the car would arrive with the speed it had and roll off
    // the spot.
    if (auto* body = car->Rigidbody()) body->SetVelocity(engine::Vector3::zero());
    car->GetTransform()->SetPositionAndRotation(at->position(), at->rotation());
    // The drop-off triggers of OnlineTowSlot write this flag too, so it is set again once the car
    // has been placed.
    data->isSentToGarage = true;
    CashManager::AddCash(-kPrice, true);
    uikit::Toast("online_tow_car_sended", 5.0f);
}

// Here the free lift is looked for before the cash is checked, so a player without money still
// hears first that the lifts are full.
void OnlineTowPanel::SendCarToRepair() {
    ICar* car = Current();
    if (!car || !car->GetTransform()) return;
    if (OnSale(car)) {
        uikit::Toast("cant_move_sale_car", 2.0f);
        return;
    }
    if (const char* refusal = towing::BusyRefusal(car)) {
        uikit::Toast(refusal, std::string(refusal) == "car_in_repair" ? 5.0f : 2.0f);
        return;
    }
    // Takes the lowest free lift: for {false, true} the result is 1. Without a repair bay service
    // it stays -1 and is reported as full.
    int lift = -1;
    if (IRepairBays* bays = EventManager::RepairBays.IsSet() ? EventManager::RepairBays() : nullptr) {
        const std::vector<bool> free = bays->GetEmptyRepairArea();
        for (int i = 0; i < (int)free.size() && lift < 0; ++i)
            if (free[i]) lift = i;
    }
    if (lift < 0) {
        uikit::Toast("repair_area_is_full", 5.0f);
        return;
    }
    // The lift is paid in full or not at all.
    if (!CashManager::CheckCash(kPrice)) {
        uikit::Toast("dont_have_money_for_lift", 2.0f);
        return;
    }
    auto* interaction = car->CarInteractionController();
    if (!interaction) return;
    if (currentIndex < (int)onlineTowButtons.size() && onlineTowButtons[currentIndex])
        onlineTowButtons[currentIndex]->SetTowInfo(false);
    // Taken before the menu call, because whether the lift accepted the car is read from the
    // change of position alone.
    const engine::Vector3 before = car->GetTransform()->position();
    // Index 0 selects the first lift and any other index the second.
    interaction->SelectMainCircleIndex(lift == 0 ? CarInteractionController::RepairLift1
                                                 : CarInteractionController::RepairLift2);
    // A choice the menu ignores (the tutorial's first lift) moves nothing and costs nothing.
    const bool moved = engine::Vector3::Distance(car->GetTransform()->position(), before) > 1e-3f;
    if (!moved) {
        engine::Debug::Log("Online tow: the lift did not take the car; nothing charged");
        return;
    }
    CashManager::AddCash(-kPrice, true);
}

// --- desk ---

void OnlineTowDesk::OnInteract() {
    // An open page ignores a second use, so input and cursor are switched once per opening.
    if (!screen || IsOpen()) return;
    screen->SetActive(true);
    isInteractable = false;
    if (auto* input = InputManager::Instance()) input->EnableInput(InputManager::InputType::GameUI);
    if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor.Invoke(true);
    engine::Haptics::Play(engine::HapticType::Light);
}

void OnlineTowDesk::Close() {
    // After Update has hidden the page this returns early, so it does not take the input back from
    // the screen that replaced it.
    if (!IsOpen()) return;
    screen->SetActive(false);
    isInteractable = true;
    if (auto* input = InputManager::Instance()) input->EnableInput(InputManager::InputType::Player);
    if (EventManager::UIEvents.OpenCursor.IsSet()) EventManager::UIEvents.OpenCursor.Invoke(false);
}

void OnlineTowDesk::Update() {
    // Escape opened the pause screen over the page: the page goes with it.
    auto* input = InputManager::Instance();
    // Only the page is hidden here; input and cursor are left alone because another screen has
    // already claimed them.
    if (IsOpen() && input && input->currentInputType() != InputManager::InputType::GameUI) {
        screen->SetActive(false);
        isInteractable = true;
    }
}
