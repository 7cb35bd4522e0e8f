/*
 * Runs the luxury showroom: a display slot shows one car, previews paint and stickers on it and
 * sells it, while the panel turns taps into calls on that slot. Opening goes from the slot's
 * OnInteract through an event to the panel's Init, which reads the entry and car record back from
 * the slot. Previews touch renderer property blocks alone; the car record changes in Buy, which
 * undoes its changes if the booking fails. A successful purchase ends in Release, so the slot
 * needs Initialize before it can sell again. A separate store car picks one model at random, spins
 * it and hands its purchase ID to the store callback.
 */
#include <algorithm>

#include "base/hub/HubAds.h"
#include "base/hub/HubNotices.h"
#include "base/hub/LuxuryEvents.h"
#include "base/hub/MissionEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/CarLevelText.h"
#include "model/cars/ICar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarLooks.h"
#include "cars/car/CarTradeControllers.h"
#include "cars/car/PoolManager.h"
#include "base/helpers/HVFormat.h"
#include "base/helpers/HVUi.h"
#include "core/money/CashCalls.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "online/MaxAdManager.h"
#include "progression/LuxuryShowroom.h"

namespace {

// Computed during static initialisation, so GetColorByHex must not depend on globals of another
// source file being ready.
const engine::Color kTabActive = HVHelper::GetColorByHex("FFA200");

// Does nothing while no handler is set, so callers need not check first.
void Interstitial() {
    if (EventManager::OnShowInterstitialAd.IsSet())
        EventManager::OnShowInterstitialAd.Invoke(hub::InterstitialAdType::LuxuryCars);
}

void Mission(MissionEventType type, hub::CarLevel level) {
    if (EventManager::MissionEvents.OnGameplayMissionEvent.IsSet())
        EventManager::MissionEvents.OnGameplayMissionEvent.Invoke(type, level);
}

// Labels are optional: an unassigned one is skipped, so a layout may leave some out.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// Visibility and clickability change together here. Code that wants a button visible but locked
// must clear interactable afterwards, as ResetState does.
void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
    if (!b) return;
    b->gameObject()->SetActive(on);
    b->interactable = on;
}

}  // namespace

// --- display slot ---

ICar* LuxuryCarPartController::Car() const { return carObject_ ? iCar_ : nullptr; }

// Goes through Car(), so an empty slot gives a null record instead of reaching through a stale
// iCar_.
std::shared_ptr<::CarData> LuxuryCarPartController::CarData() const {
    ICar* car = Car();
    return car ? car->GetCarData() : nullptr;
}

// Puts a car on show, or empties the slot when car is null. The entry is kept as a plain pointer,
// so it must outlive the car's stay here.
void LuxuryCarPartController::Initialize(const ::LuxuryCarData* entry, ICar* car) {
    isInteractable = true;
    luxuryCarData = entry;
    iCar_ = car;
    carObject_ = car && car->GetTransform() ? car->GetTransform()->gameObject() : nullptr;
    materialPropertyBlock = engine::MaterialPropertyBlock();
    carRenderers.clear();
    carRenderers.reserve(13);
    stickerTexture.reset();
    if (!car) return;
    carRenderers = car->CarBodyMeshRenderers();
    auto record = car->GetCarData();
    // Newly tuned cars carry extra part meshes. They join the body renderers so that a preview
    // paints the whole car and not just its shell.
    if (record && record->IsCarHaveNewTuning)
        for (auto* r : car->CarTuningPartMeshRenderers()) carRenderers.push_back(r);
    // Both start at the car's present colour: the default is what RestoreCar returns to, the
    // selected one is what Buy writes. Buying without picking a colour thus keeps the paint as it
    // is.
    defaultColorHexCode = selectedColorHexCode = record ? record->currentColorHex : std::string();
}

// The ad is requested before the check for a free place, so a visit that ends in the notice asks
// for one too. Without a manager the panel stays closed as well.
void LuxuryCarPartController::OnInteract() {
    if (!isInteractable || !Car()) return;
    Interstitial();
    if (luxuryManager && luxuryManager->CheckEmptySlot()) {
        luxuryManager->SetFreeLookCameraSettings(true, SpawnPoint());
        if (EventManager::UIEvents.OnOpenLuxuryCarPartPanel.IsSet())
            EventManager::UIEvents.OnOpenLuxuryCarPartPanel.Invoke(hub::PanelID::LuxuryCarPartPanel,
                                                                   PanelData(this));
        Mission(MissionEventType::VisitLuxuryCar, hub::CarLevel::None);
    } else if (EventManager::NewNotification.IsSet()) {
        EventManager::NewNotification.Invoke(engine::Localization::Get("move_purchased_cars"), 4.0f);
    }
}

// Paints through property block index 0 of each renderer, which leaves the shared materials, and
// other cars using them, unchanged.
void LuxuryCarPartController::ApplyLook(const engine::Color& tint, const std::shared_ptr<engine::Texture>& texture) {
    for (auto* r : carRenderers) {
        if (!r || r->sharedMaterials().empty()) continue;
        r->GetPropertyBlock(materialPropertyBlock, 0);
        // A block cannot drop a single property, so going back to plain paint clears it whole.
        // Without this an earlier sticker's _BaseMap would stay under the new colour. With a
        // texture the other overrides are kept.
        if (!texture) materialPropertyBlock.Clear();
        materialPropertyBlock.SetColor("_Color", tint);
        if (texture) materialPropertyBlock.SetTexture("_BaseMap", texture);
        r->SetPropertyBlock(materialPropertyBlock, 0);
    }
}

// selectedColorHexCode is left alone, so a sticker preview does not change the colour that a
// purchase without a sticker would write.
void LuxuryCarPartController::SelectSticker(std::shared_ptr<engine::Texture> texture) {
    stickerTexture = std::move(texture);
    ApplyLook(engine::Color::white(), stickerTexture);
}

// The hex string is stored besides being shown because Buy copies it into the car record.
void LuxuryCarPartController::SelectColor(const engine::Color& colour) {
    stickerTexture.reset();
    selectedColorHexCode = HVHelper::GetHexByColor(colour);
    ApplyLook(colour, nullptr);
}

// Undoes the preview on the renderers and in the selection; the record needs no undoing, since
// previews do not write to it.
void LuxuryCarPartController::RestoreCar() {
    stickerTexture.reset();
    selectedColorHexCode = defaultColorHexCode;
    ApplyLook(HVHelper::GetColorByHex(defaultColorHexCode), nullptr);
}

void LuxuryCarPartController::Back() {
    RestoreCar();
    if (luxuryManager) luxuryManager->SetFreeLookCameraSettings(false, nullptr);
}

// Common path of all purchases. It checks, writes the new look and place into the car, then calls
// book to take the payment. A true result means the car is sold and the slot released; false means
// the car is still on show, or there was none to sell.
bool LuxuryCarPartController::Buy(bool withSticker, int stickerIndex, const std::function<bool(ICar*)>& book) {
    ICar* car = Car();
    auto record = CarData();
    if (!isInteractable || !car || !record || !luxuryCarData) return false;
    // A sticker the entry does not have cannot be painted from later.
    if (withSticker && (stickerIndex < 0 || stickerIndex >= (int)luxuryCarData->stickerDataList.size())) return false;
    // Nothing is paid for a car that has nowhere to stand outside.
    if (luxuryManager && !luxuryManager->CheckEmptySlot()) {
        if (EventManager::NewNotification.IsSet())
            EventManager::NewNotification.Invoke(engine::Localization::Get("move_purchased_cars"), 4.0f);
        return false;
    }
    // With no handler, or no position from it, the car is sold where it stands.
    engine::Transform* delivery = EventManager::LuxuryEvents.OnGetLuxurySpawnPosition.IsSet()
                                      ? EventManager::LuxuryEvents.OnGetLuxurySpawnPosition()
                                      : nullptr;
    // The payment decides: a refused one leaves the car on show and the slot open.
    const std::string oldCurrent = record->currentColorHex, oldFactory = record->factoryColorHex;
    // These copies, with the two colours above and the pose below, are what a refused booking puts
    // back. A further record field changed before book needs a copy here too.
    const bool oldLuxury = record->isCarLuxury;
    const LuxuryCarSelection oldSelection = record->luxuryCarSelection;
    if (withSticker) {
        // The entry's index and the sticker's position in its list identify the sticker in the
        // record. Both colours become white, matching the white tint of the preview.
        record->isCarLuxury = true;
        record->luxuryCarSelection = {(int)luxuryCarData->dataIndex, stickerIndex};
        record->currentColorHex = record->factoryColorHex = HVHelper::GetHexByColor(engine::Color::white());
    } else {
        // A plain repaint changes the current colour and leaves factoryColorHex, so the record
        // still tells what the car was first painted.
        record->isCarLuxury = false;
        record->currentColorHex = selectedColorHexCode;
    }
    engine::Transform* t = car->GetTransform();
    const engine::Vector3 oldPos = t ? t->position() : engine::Vector3();
    const engine::Quaternion oldRot = t ? t->rotation() : engine::Quaternion::identity();
    if (t && delivery) t->SetPositionAndRotation(delivery->position(), delivery->rotation());
    // Locked before booking, so that neither OnInteract nor a second Buy can get in while book
    // runs. Success leaves it locked through Release.
    isInteractable = false;
    // Look and position are already in place at this point, so the booking sees the car as it will
    // be delivered.
    if (!book(car)) {
        record->isCarLuxury = oldLuxury;
        record->luxuryCarSelection = oldSelection;
        record->currentColorHex = oldCurrent;
        record->factoryColorHex = oldFactory;
        if (t) t->SetPositionAndRotation(oldPos, oldRot);
        isInteractable = true;
        return false;
    }
    // Must run before Release, which clears the renderer list and luxuryCarData that this call
    // reads.
    ApplyLook(withSticker ? engine::Color::white() : HVHelper::GetColorByHex(selectedColorHexCode),
              withSticker ? luxuryCarData->stickerDataList[(size_t)stickerIndex].stickerTexture : nullptr);
    if (withSticker && luxuryManager) luxuryManager->PaintStickerCar(car);
    // The record is a shared pointer held locally, so its level can be read here whatever happens
    // to the slot.
    Mission(MissionEventType::BuyCarInLuxury, record->level);
    Release();
    return true;
}

// One of price and coins is zero in each call made here. With no desk bound it returns false,
// which makes Buy roll back.
bool LuxuryCarPartController::Book(ICar* car, float price, int coins) const {
    if (luxuryManager && luxuryManager->bookPurchase) return luxuryManager->bookPurchase(car, price, coins);
    engine::Debug::LogWarning("Luxury showroom: no sale desk to book the car");
    return false;
}

bool LuxuryCarPartController::BuyWithMoney(float price) {
    return Buy(false, -1, [this, price](ICar* car) { return Book(car, price, 0); });
}

// A premium car takes coins for everything and passes a cash price of 0. A cash car comes here
// just for a sticker: at 50000 cash with a 120-coin sticker, 120 coins are taken, then the car is
// booked for 50000, and a refused booking returns the 120.
bool LuxuryCarPartController::BuyWithHc(int price, int stickerIndex, bool withSticker) {
    if (!luxuryCarData) return false;
    if (luxuryCarData->isIAPCar)
        return Buy(withSticker, stickerIndex, [this, price](ICar* car) { return Book(car, 0.0f, price); });
    // A cash car with a sticker: the sticker's premium price does not buy
    // the car, its cash price is paid as well. The coins go first, so that
    // the purchase's one save holds both.
    auto record = CarData();
    // A missing record gives 0 here, but Buy then refuses before its callback runs, so no coins
    // are taken.
    const float cash = record ? record->customerSellPrice : 0.0f;
    // A negative price must be stopped here, because AddHVCoin(-price) would then add coins. Both
    // balances are checked before either is touched.
    if (!withSticker || price < 0 || !CashManager::CheckHVCoin(price) || !CashManager::CheckCash(cash)) return false;
    return Buy(true, stickerIndex, [this, price, cash](ICar* car) {
        CashManager::AddHVCoin(-price);
        if (Book(car, cash, 0)) return true;
        CashManager::AddHVCoinOnPurchase(price);  // back as it was
        return false;
    });
}

// Forgets the car without destroying it, since after a sale it belongs to the player.
// ResetCarPartController is the way to remove an unsold one.
void LuxuryCarPartController::Release() {
    carRenderers.clear();
    iCar_ = nullptr;
    carObject_ = nullptr;
    luxuryCarData = nullptr;
    stickerTexture.reset();
    defaultColorHexCode.clear();
    selectedColorHexCode.clear();
    isInteractable = false;
    if (luxuryManager) luxuryManager->SetFreeLookCameraSettings(false, nullptr);
}

// The car has to be destroyed first, because Release drops the pointer to it.
void LuxuryCarPartController::ResetCarPartController() {
    if (ICar* car = Car(); car && PoolManager::Instance) PoolManager::Instance->DestroyTheCar(car);
    Release();
}

void LuxuryCarPartController::OnDisable() { luxuryManager = nullptr; }

// --- store car ---

void LuxuryIAPCarPartController::Initialize() {
    isInteractable = true;
    // Hides the models of earlier picks too, so that one at most is showing afterwards.
    for (auto& c : luxuryFakeIAPCars)
        if (c.model) c.model->SetActive(false);
    // An index of -1 stands for no car on offer; OnInteract tests it and returns.
    if (luxuryFakeIAPCars.empty()) {
        selectedCarIndex = -1;
        return;
    }
    // The pick relies on Range leaving out its upper bound: with three cars it must give 0, 1 or
    // 2.
    const LuxuryIAPFakeCar& pick = luxuryFakeIAPCars[(size_t)engine::Random::Range(0, (int)luxuryFakeIAPCars.size())];
    // Despite its name this holds the purchase ID, not a position in luxuryFakeIAPCars, so it must
    // not be used to index the list.
    selectedCarIndex = pick.carPurchaseID;
    selectedCar = pick.model;
    if (selectedCar) selectedCar->SetActive(true);
    if (triggerCollider) triggerCollider->SetEnabled(true);
    rotating = true;
}

// rotationSpeed is the seconds for a full turn, so a larger value spins slower: at 8 and a frame
// of 0.02 s the step is 360 * 0.02 / 8 = 0.9 degrees. The check for zero or less also guards the
// division.
void LuxuryIAPCarPartController::Update() {
    if (!rotating || !spawnPoint || rotationSpeed <= 0) return;
    const float degrees = 360.0f * engine::Time::deltaTime / rotationSpeed;
    spawnPoint->SetLocalRotation(spawnPoint->localRotation() * engine::Quaternion::Euler(0, degrees, 0));
}

void LuxuryIAPCarPartController::OnInteract() {
    if (selectedCarIndex == -1) return;
    // The shop is opened before the purchase is started, and either callback may be unset.
    if (openShop) openShop();
    if (iAPManager) iAPManager(selectedCarIndex);
    else engine::Debug::LogWarning("Luxury store car " + std::to_string(selectedCarIndex) + ": no store to buy it from");
}

void LuxuryIAPCarPartController::ResetCarPartController() {
    selectedCarIndex = -1;
    if (selectedCar) selectedCar->SetActive(false);
    isInteractable = false;
    rotating = false;
    if (triggerCollider) triggerCollider->SetEnabled(false);
}

void LuxuryIAPCarPartController::OnDisable() {
    selectedCar = nullptr;
    selectedCarIndex = -1;
    isInteractable = false;
}

// --- sticker button ---

void LuxuryStickerButton::Awake() {
    // The panel places its tick icon by this rect, so it is looked up when the layout did not
    // assign one.
    if (!rect) rect = GetComponent<engine::RectTransform>();
}

// Passing null hides the button, which is how the panel disposes of buttons beyond the entry's
// stickers. The sticker is borrowed from the entry, not copied.
void LuxuryStickerButton::Initialize(const LuxuryCarStickerData* sticker) {
    stickerData = sticker;
    if (stickerImage) stickerImage->sprite = sticker ? sticker->stickerSprite : nullptr;
    gameObject()->SetActive(sticker != nullptr);
}

void LuxuryStickerButton::ResetButtonState() {
    stickerData = nullptr;
    if (stickerImage) stickerImage->sprite = nullptr;
    gameObject()->SetActive(false);
}

// --- panel ---

std::string LuxuryCarPartPanel::KitLine(const ::CarData& car) {
    std::string line;
    // Each kit takes two lookups: the first fetches the key pattern, the second the text. A kit
    // named Sport turns carKit_{0} into carKit_Sport; a pattern without {0} falls back to the same
    // form. A car without kits gives an empty line.
    for (CarData::CarKit kit : car.currentKits) {
        std::string key = engine::Localization::Get("carKit_{0}");
        const std::string name = ToString(kit);
        if (const size_t at = key.find("{0}"); at != std::string::npos) key.replace(at, 3, name);
        else key = "carKit_" + name;
        const std::string text = engine::Localization::Get(key);
        if (text == key) continue;  // no translation
        line += text + "  ";
    }
    return line;
}

// Fills the panel from the slot passed as data. ResetState comes before any field is set, since it
// would wipe them and also drops the listeners of the last visit.
void LuxuryCarPartPanel::Init(const std::any& data) {
    BaseUIPanel::Init(data);
    ResetState();
    LuxuryCarPartController* slot = nullptr;
    // The pointer form of any_cast gives null when the data holds another type, so a wrong payload
    // ends in the warning below instead of an exception.
    if (auto* p = std::any_cast<LuxuryCarPartController*>(&data)) slot = *p;
    currentController = slot;
    luxuryCarData = slot ? slot->LuxuryCarData() : nullptr;
    carData = slot ? slot->CarData() : nullptr;
    // Returning here leaves the state of ResetState: no listeners bound and both buy buttons
    // locked.
    if (!slot || !luxuryCarData || !carData) {
        engine::Debug::LogWarning("Luxury panel opened without a car");
        return;
    }
    // Points into the entry's own list, as do the stickers given to the buttons, so that list must
    // not change while the panel is open.
    carStickerData = &luxuryCarData->stickerDataList;
    isIAPCar = luxuryCarData->isIAPCar;
    carMoneyPrice = carData->customerSellPrice;
    carStickerPrice = isIAPCar ? luxuryCarData->iapCarHcPrice : 0;
    SetText(carNameTxt, carData->GetName());
    SetText(carMoneyPriceTxt, HVHelper::GetFormatWithDollar(carMoneyPrice));
    SetPriceText();
    SetText(carMileageTxt, HVHelper::GetFormat(carData->mileage));
    SetText(carYearTxt, std::to_string(carData->year));
    SetText(carTierTxt, CarLevelText(carData->level));
    if (factoryColorImage) factoryColorImage->color = HVHelper::GetColorByHex(carData->factoryColorHex);
    SetText(carKitTxt, KitLine(*carData));
    for (size_t i = 0; i < stickerButtonList.size(); ++i)
        if (auto& b = stickerButtonList[i])
            b->Initialize(i < carStickerData->size() ? &(*carStickerData)[i] : nullptr);
    OpenSelectPanel(true);
    SetBuyButtonState(isIAPCar);
    Bind();
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        HVHelper::OnFadeUpPanel(canvasGroup.get(), kFadeSeconds);
    }
}

void LuxuryCarPartPanel::SetPriceText() { SetText(carStickerPriceTxt, std::to_string(carStickerPrice)); }

// True opens the stickers, false the colours. The open tab gets the highlight with white text, the
// other a white button with black text.
void LuxuryCarPartPanel::OpenSelectPanel(bool stickerTabOn) {
    if (stickerTab.panel) stickerTab.panel->SetActive(stickerTabOn);
    if (colorTab.panel) colorTab.panel->SetActive(!stickerTabOn);
    Tab& on = stickerTabOn ? stickerTab : colorTab;
    Tab& off = stickerTabOn ? colorTab : stickerTab;
    if (on.buttonImage) on.buttonImage->color = kTabActive;
    if (on.buttonText) on.buttonText->color = engine::Color::white();
    if (off.buttonImage) off.buttonImage->color = engine::Color::white();
    if (off.buttonText) off.buttonText->color = engine::Color::black();
}

// Shows one buy button and hides the other. It says nothing about the balance, which is checked on
// the click.
void LuxuryCarPartPanel::SetBuyButtonState(bool premium) {
    ShowButton(buyCarWithMoneyBttn, !premium);
    ShowButton(buyCarWithHCBttn, premium);
}

// Previews a sticker and switches the purchase to coins, for cash cars too.
void LuxuryCarPartPanel::SelectSticker(int index) {
    if (!carStickerData || index < 0 || index >= (int)carStickerData->size() || !luxuryCarData) return;
    const LuxuryCarStickerData& sticker = (*carStickerData)[(size_t)index];
    selectSticker = true;
    selectedColor = engine::Color::white();
    selectedStickerIndex = index;
    if (currentController) currentController->SelectSticker(sticker.stickerTexture);
    // The price covers sticker and car for a premium entry: a 50-coin sticker on a 300-coin car
    // shows 350. A cash car's entry price is none, so the sticker's own price shows, and the slot
    // charges the cash besides.
    carStickerPrice = sticker.stickerPrice + luxuryCarData->iapCarHcPrice;
    SetPriceText();
    if (tickIcon && index < (int)stickerButtonList.size() && stickerButtonList[(size_t)index]) {
        tickIcon->gameObject()->SetActive(true);
        HVHelper::PositionUIAtButtonPosition(tickIcon.get(), stickerButtonList[(size_t)index]->rect.get(),
                                             AnchorPosition::BottomLeft);
    }
    SetBuyButtonState(true);
}

void LuxuryCarPartPanel::SelectColor(int index) {
    if (index < 0 || index >= (int)paintColors.size() || !luxuryCarData || !carData) return;
    // Stickers and colours share one tick icon, so moving it here also takes the mark off a
    // sticker chosen before.
    if (tickIcon && index < (int)colorButtonList.size() && colorButtonList[(size_t)index]) {
        tickIcon->gameObject()->SetActive(true);
        HVHelper::PositionUIAtButtonPosition(tickIcon.get(), colorButtonList[(size_t)index].get(),
                                             AnchorPosition::BottomLeft);
    }
    // This flag decides whether a sticker is bought. selectedStickerIndex may keep an old value,
    // which Buy ignores without the flag.
    selectSticker = false;
    selectedColorIndex = index;
    selectedColor = paintColors[(size_t)index];
    if (currentController) currentController->SelectColor(selectedColor);
    // Brings the money button back for a cash car whose last choice was a sticker.
    SetBuyButtonState(isIAPCar);
    // Without a sticker the premium price is the entry's own (none for a cash car).
    carStickerPrice = luxuryCarData->iapCarHcPrice;
    SetPriceText();
    if (!isIAPCar) {
        carMoneyPrice = carData->customerSellPrice;
        SetText(carMoneyPriceTxt, HVHelper::GetFormatWithDollar(carMoneyPrice));
    }
}

// Takes back the choice but keeps the car and the panel open, ending on the colour tab.
void LuxuryCarPartPanel::RestoreCar() {
    selectedStickerIndex = 0;
    selectedColorIndex = 0;
    if (carData) carMoneyPrice = carData->customerSellPrice;
    carStickerPrice = isIAPCar && luxuryCarData ? luxuryCarData->iapCarHcPrice : 0;
    SetPriceText();
    if (currentController) currentController->RestoreCar();
    if (tickIcon) tickIcon->gameObject()->SetActive(false);
    selectSticker = false;
    SetBuyButtonState(isIAPCar);
    OpenSelectPanel(false);
}

void LuxuryCarPartPanel::BuyWithMoney() {
    // A chosen sticker is paid in premium currency only.
    if (!currentController || isIAPCar || selectSticker || !CashManager::CheckCash(carMoneyPrice)) return;
    engine::Haptics::Play(engine::HapticType::Medium);
    // The panel closes on success alone; after a refusal the choice stays and the player can try
    // again.
    if (currentController->BuyWithMoney(carMoneyPrice)) Close();
}

void LuxuryCarPartPanel::BuyWithHC() {
    // The sticker comes on top of the car's cash price, which the slot checks.
    if (!currentController || isIAPCar || !selectSticker || !CashManager::CheckHVCoin(carStickerPrice)) return;
    engine::Haptics::Play(engine::HapticType::Medium);
    if (currentController->BuyWithHc(carStickerPrice, selectedStickerIndex, true)) Close();
}

// carStickerPrice is the whole amount here: the car alone, or car plus sticker when one is chosen.
void LuxuryCarPartPanel::BuyIAPCarWithHC() {
    if (!currentController || !isIAPCar || !CashManager::CheckHVCoin(carStickerPrice)) return;
    engine::Haptics::Play(engine::HapticType::Medium);
    if (currentController->BuyWithHc(carStickerPrice, selectedStickerIndex, selectSticker)) Close();
}

void LuxuryCarPartPanel::ShowRewardedAd() {
    if (MaxAdManager* ads = MaxAdManager::Instance()) ads->ShowRewardedHC();
}

// While the cooldown runs, the countdown takes the place of the description;
// RewardCooldownCompleted swaps them back.
void LuxuryCarPartPanel::RewardCooldownStarted() {
    if (rewardHcBttn) rewardHcBttn->interactable = false;
    if (rewardTimerTxt) rewardTimerTxt->gameObject()->SetActive(true);
    if (rewardDescriptionTxt) rewardDescriptionTxt->gameObject()->SetActive(false);
}

void LuxuryCarPartPanel::RewardCooldownCompleted() {
    if (rewardHcBttn) rewardHcBttn->interactable = true;
    if (rewardTimerTxt) rewardTimerTxt->gameObject()->SetActive(false);
    if (rewardDescriptionTxt) rewardDescriptionTxt->gameObject()->SetActive(true);
}

void LuxuryCarPartPanel::CooldownTimerUpdated(int seconds) { SetText(rewardTimerTxt, std::to_string(seconds)); }

// Unbinding first keeps a repeated Init from adding the handlers twice, which would run a purchase
// twice per click.
void LuxuryCarPartPanel::Bind() {
    Unbind();
    if (rewardHcBttn) rewardHcBttn->onClick.Add(this, [this] { ShowRewardedAd(); });
    if (buyCarWithMoneyBttn) buyCarWithMoneyBttn->onClick.Add(this, [this] { BuyWithMoney(); });
    // The kind of purchase is chosen at the click, not at binding, from the isIAPCar of that
    // moment.
    if (buyCarWithHCBttn)
        buyCarWithHCBttn->onClick.Add(this, [this] { isIAPCar ? BuyIAPCarWithHC() : BuyWithHC(); });
}

// Removes listeners registered under this panel; those of other owners stay.
void LuxuryCarPartPanel::Unbind() {
    if (rewardHcBttn) rewardHcBttn->onClick.RemoveAll(this);
    if (buyCarWithMoneyBttn) buyCarWithMoneyBttn->onClick.RemoveAll(this);
    if (buyCarWithHCBttn) buyCarWithHCBttn->onClick.RemoveAll(this);
}

// Leaving without buying undoes the preview. Purchases call Close directly, as the sold car must
// keep its new paint and the slot has already freed the camera.
void LuxuryCarPartPanel::Back() {
    if (currentController) currentController->Back();
    Close();
}

void LuxuryCarPartPanel::Close() {
    RaiseToGame();
    Interstitial();
}

void LuxuryCarPartPanel::ResetState() {
    for (auto& b : stickerButtonList)
        if (b) b->ResetButtonState();
    OpenSelectPanel(false);
    SetBuyButtonState(false);
    // -1 means no sticker, and Buy refuses it if a sticker purchase is asked for.
    selectedStickerIndex = -1;
    selectedColorIndex = 0;
    currentController = nullptr;
    luxuryCarData = nullptr;
    carData.reset();
    carStickerData = nullptr;
    SetText(carNameTxt, "");
    SetText(carStickerPriceTxt, "");
    selectSticker = false;
    isIAPCar = false;
    carStickerPrice = 0;
    carMoneyPrice = 0;
    // Has to follow SetBuyButtonState above, which unlocks the money button as it shows it.
    if (buyCarWithMoneyBttn) buyCarWithMoneyBttn->interactable = false;
    if (buyCarWithHCBttn) buyCarWithHCBttn->interactable = false;
    if (tickIcon) tickIcon->gameObject()->SetActive(false);
    Unbind();
}

// Drops the borrowed slot, entry and sticker pointers and the listeners when the panel goes away,
// so a hidden panel does not hold on to a car that may be gone.
void LuxuryCarPartPanel::OnDisable() { ResetState(); }
