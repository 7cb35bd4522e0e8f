/*
 * Lists the cars held in the save as tiles and sells them, one by one or all together.
 * SetInventory gives owned cars the tile of their own position and passes the tiles left over to
 * the cars won from cases. Clicking a tile opens the sell panel, which fixes the price that the
 * sale then pays out; the sell-all panel does the same with a total. A sale changes the cash and
 * the car list in memory, writes the save, and builds the tiles anew, because tile listeners hold
 * list positions that a removal shifts.
 */
#include "trading/inventory/CarInventory.h"

#include <cmath>

#include "base/hub/HubPaths.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarHelpers.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "base/helpers/HVHelper.h"
#include "base/helpers/HVUi.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "ui/menu/MainMenu.h"
#include "ui/widgets/UiKit.h"

namespace {
// An empty text keeps whatever the label already says, so callers can show or hide it without
// supplying words.
void ShowText(const engine::Ref<engine::Text>& t, bool on, const std::string& text = {}) {
    if (!t) return;
    if (on && !text.empty()) t->text = text;
    t->gameObject()->SetActive(on);
}
}  // namespace

// --- a tile ---

void CarInventoryButton::OnEnable() {
    if (!button) button = GetComponent<engine::Button>();
}

// Strips the tile of its listener, name and pictures, so a tile used again for another car shows
// nothing of the last one and cannot sell by an old index.
void CarInventoryButton::OnDisable() {
    RemoveAllListenersButton();
    if (carName) carName->gameObject()->SetActive(false);
    if (carImage) {
        carImage->sprite = nullptr;
        carImage->gameObject()->SetActive(false);
    }
    if (backgroundImage) backgroundImage->sprite = nullptr;
}

void CarInventoryButton::SetButtonListener(std::function<void(int, bool)> callback, int index, bool caseCar) {
    // The button is looked up here as well as in OnEnable, so the listener can be set whichever of
    // the two runs first.
    if (!button) button = GetComponent<engine::Button>();
    if (!button) return;
    // Tiles are filled again after each sale. Without the clear, the callbacks would pile up and
    // one click would run them all.
    button->onClick.Clear();
    button->onClick.Add(this, [callback = std::move(callback), index, caseCar] {
        if (callback) callback(index, caseCar);
    });
}

void CarInventoryButton::RemoveAllListenersButton() {
    if (button) button->onClick.Clear();
}

void CarInventoryButton::SetCarName(const std::string& name) {
    if (!carName) return;
    carName->text = name;
    carName->gameObject()->SetActive(true);
}

void CarInventoryButton::SetCarSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!carImage) return;
    carImage->sprite = std::move(sprite);
    carImage->gameObject()->SetActive(true);
}

void CarInventoryButton::SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (backgroundImage) backgroundImage->sprite = std::move(sprite);
}

std::string CarInventoryButton::GetCarName() const { return carName ? carName->text : std::string(); }
std::shared_ptr<engine::Sprite> CarInventoryButton::GetCarSprite() const {
    return carImage ? carImage->sprite : nullptr;
}
std::shared_ptr<engine::Sprite> CarInventoryButton::GetBackgroundSprite() const {
    return backgroundImage ? backgroundImage->sprite : nullptr;
}

// --- the list ---

float CarInventory::OwnedCarPrice(float buyPrice, std::optional<float> catalogueValue) {
    // The limit is strict. A car bought for 300 with a catalogue value of 5000 sells for 2000; the
    // same car unknown to the catalogue sells for 120; one bought for exactly 500 sells for 200
    // whatever the catalogue says.
    const float base = buyPrice < kLowBuyPrice && catalogueValue ? *catalogueValue : buyPrice;
    return base * kSellShare;
}

float CarInventory::CaseCarPrice(float marketValue) { return marketValue * kSellShare; }

std::shared_ptr<GameData> CarInventory::Data() const {
    // In the menu only the save the menu has loaded counts: before that there
    // is nothing to list (and no photo is an orphan).
    if (mainMenu) return mainMenu->data;
    return GameDataHandler::GetGameData();
}

// The menu's catalogue comes first; otherwise one is loaded on first need and kept in the mutable
// member, which lets const methods such as GetSellPrice fill it. The result can be null, and
// callers check for that.
std::shared_ptr<CarsData> CarInventory::Catalogue() const {
    if (mainMenu && mainMenu->carsData) return mainMenu->carsData;
    if (!catalogue_) catalogue_ = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    return catalogue_;
}

void CarInventory::RefreshCurrency() const {
    if (mainMenu) mainMenu->RefreshCurrencyData();
}

void CarInventory::SaveParts() const {
    auto data = Data();
    if (!data) return;
    // The car and its money go to disk in one step.
    if (data != GameDataHandler::GetGameData()) GameDataHandler::SetGameData(data);
    if (!GameSaver::SaveTrade()) engine::Debug::LogError("CarInventory: the sale was not written");
}

// Both repair slots are checked independently and reset field by field. The empty-ID test matters
// because a cleared slot holds an empty ID itself, so a car without one would otherwise match
// every idle slot.
void CarInventory::ClearRepairSlot(GameData& data, const std::string& specialID) {
    auto& gm = *data.gameManagerSave;
    if (!specialID.empty() && gm.RepairCarSpecialID == specialID) {
        gm.RepairCarSpecialID.clear();
        gm.RepairCarIsInProgress = false;
        gm.RepairCarEndTime = DateTime::MinValue();
        gm.RepairCarDamageValue = 0;
    }
    if (!specialID.empty() && gm.RepairCarSpecialID2 == specialID) {
        gm.RepairCarSpecialID2.clear();
        gm.RepairCarIsInProgress2 = false;
        gm.RepairCarEndTime2 = DateTime::MinValue();
        gm.RepairCarDamageValue2 = 0;
    }
}

std::shared_ptr<engine::Sprite> CarInventory::GetBackgroundSpriteOfCarLevel(const CarData& car) {
    return HVHelper::GetTierBackgroundSprite(ToString(car.level));
}

void CarInventory::Awake() {
    path = EventManager::GetGameCarSSSavePath();
    // The folder must exist before it is listed. filePaths is a snapshot from this moment; photos
    // saved later are not in it.
    if (!engine::Directory::Exists(path)) engine::Directory::CreateDirectory(path);
    filePaths = engine::Directory::GetFiles(path, ".png");
}

// The list is rebuilt each time it is shown, so it picks up changes made to the save in between.
// The button is cleared first to keep one listener however often this runs.
void CarInventory::OnEnable() {
    SetInventory();
    RefreshCurrency();
    if (sellAllPanelOpenBtn) {
        sellAllPanelOpenBtn->onClick.Clear();
        sellAllPanelOpenBtn->onClick.Add(this, [this] { OpenAllSellPanel(); });
    }
}

// Drops the pictures held by the sell panel but keeps carSpriteCache, so showing the list again
// does not read every photo from disk; the cache goes in OnDestroy.
void CarInventory::OnDisable() {
    HideTiles();
    caseCarInventoryButtons.clear();
    isPlayerFirstJoinInventory = false;
    if (sellPanelCarImage) sellPanelCarImage->sprite = nullptr;
    if (sellPanelCarRatingImage) sellPanelCarRatingImage->sprite = nullptr;
}

void CarInventory::OnDestroy() {
    carSpriteCache.clear();
    filePaths.clear();
}

void CarInventory::HideTiles() {
    for (auto& t : carInventoryButtons)
        if (t) t->gameObject()->SetActive(false);
}

// Starts from hidden tiles, so a car that is gone leaves no tile behind. Without loaded office
// data it stops before the clean-up below: an unloaded save must not be mistaken for one without
// cars, as that would delete the photos.
void CarInventory::SetInventory() {
    HideTiles();
    auto data = Data();
    auto catalogue = Catalogue();
    const auto& office = data ? data->officeData : nullptr;
    if (!office) return;
    // Cars from cases count too: a player who owns nothing but those still gets the list.
    const bool noCars = (office->carsData.empty() && (!office->caseCarDatas || office->caseCarDatas->empty()));
    if (noCars) {
        ShowText(haveNotCar, true, HVHelper::GetLocalize("mm_you_havent_car"));
        if (sellAllPanelOpenBtn) sellAllPanelOpenBtn->interactable = false;
        // Photos of cars that are gone.
        for (const auto& f : filePaths) engine::File::Delete(f);
        filePaths.clear();
        return;
    }
    caseCarInventoryButtons = carInventoryButtons;
    ShowText(haveNotCar, false);
    if (sellAllPanelOpenBtn) sellAllPanelOpenBtn->interactable = true;
    std::vector<bool> used(carInventoryButtons.size(), false);
    for (int i = 0; i < (int)office->carsData.size(); ++i) {
        const CarSaveData& save = office->carsData[i];
        // The photo's file name is derived from the saved car, so this path is what ties a car to
        // its picture on disk and to its entry in carSpriteCache.
        const std::string file = engine::Path::Combine(path, HVHelper::GetCarImageDataPathForCarSaveData(save));
        if (!engine::File::Exists(file)) {
            // A car without a photo gets no tile, and its slot stays free for a car from a case.
            // The flag decides whether SetCaseCarInventory shows its notice.
            isPlayerFirstJoinInventory = true;
            continue;
        }
        // The car's position is also its tile's position, so the listener's index fits both lists.
        // Cars beyond the last tile are not shown but remain in the save.
        if (i >= (int)carInventoryButtons.size() || !carInventoryButtons[i] || !catalogue || !save.name) continue;
        auto entry = catalogue->GetCarByName(*save.name);
        if (!entry) continue;
        CarInventoryButton* tile = carInventoryButtons[i].get();
        tile->gameObject()->SetActive(true);
        tile->SetButtonListener([this](int idx, bool c) { OpenSellPanel(idx, c); }, i, false);
        tile->SetCarName(entry->GetName());
        tile->SetBackgroundSprite(GetBackgroundSpriteOfCarLevel(*entry));
        ShowText(FirstUpdateJoinTxt, false);
        // The reference creates an empty entry on first sight and fills it in place. If the photo
        // did not load, the entry stays null and the next rebuild tries again.
        auto& sprite = carSpriteCache[file];
        if (!sprite) sprite = HVHelper::GetPhotoAtPath(file);
        tile->SetCarSprite(sprite);
        used[i] = true;
    }
    // With five tiles and three owned cars of which car 1 has no photo, tiles 0 and 2 are used and
    // the rest is 1, 3, 4; the first car from a case then lands on tile 1.
    std::vector<engine::Ref<CarInventoryButton>> rest;
    for (size_t k = 0; k < carInventoryButtons.size(); ++k)
        if (!used[k]) rest.push_back(carInventoryButtons[k]);
    SetCaseCarInventory(rest);
}

void CarInventory::SetCaseCarInventory(std::vector<engine::Ref<CarInventoryButton>> tiles) {
    // The leftover tiles are kept in this order because OpenSellPanel finds a case car's tile by
    // the car's position in the case list, not by its place on the screen.
    caseCarInventoryButtons = tiles;
    auto data = Data();
    if (!data || !data->officeData->caseCarDatas || data->officeData->caseCarDatas->empty()) return;
    auto catalogue = Catalogue();
    const auto& cases = *data->officeData->caseCarDatas;
    for (int j = 0; j < (int)cases.size(); ++j) {
        const auto& car = cases[j];
        // Fewer tiles than cars: show what fits.
        if (!car || j >= (int)tiles.size() || !tiles[j]) continue;
        // A car the catalogue does not know is skipped without moving the others up: j has to stay
        // the same in the list and in the tiles.
        if (!catalogue || !catalogue->GetCarByName(car->GetName())) continue;
        CarInventoryButton* tile = tiles[j].get();
        tile->gameObject()->SetActive(true);
        tile->SetButtonListener([this](int idx, bool c) { OpenSellPanel(idx, c); }, j, true);
        tile->SetCarName(car->GetName());
        tile->SetCarSprite(caseCarSprite);
        tile->SetBackgroundSprite(GetBackgroundSpriteOfCarLevel(*car));
    }
    ShowText(FirstUpdateJoinTxt, isPlayerFirstJoinInventory,
             isPlayerFirstJoinInventory ? HVHelper::GetLocalize("mm_you_first_join_inventory") : std::string());
}

// Works from the save and the catalogue, not from the tiles, so cars without a photo or a tile
// have a price too. An empty result means there is no such car; a car missing from the catalogue
// is still priced, by what was paid for it.
std::optional<float> CarInventory::GetSellPrice(int index, bool caseCar) const {
    auto data = Data();
    if (!data || index < 0) return std::nullopt;
    const auto& office = *data->officeData;
    if (caseCar) {
        if (!office.caseCarDatas || index >= (int)office.caseCarDatas->size() || !(*office.caseCarDatas)[index])
            return std::nullopt;
        return CaseCarPrice((*office.caseCarDatas)[index]->marketValue);
    }
    if (index >= (int)office.carsData.size()) return std::nullopt;
    const CarSaveData& save = office.carsData[index];
    std::optional<float> value;
    if (auto catalogue = Catalogue(); catalogue && save.name)
        if (auto entry = catalogue->GetCarByName(*save.name)) value = entry->marketValue;
    return OwnedCarPrice(save.buyPrice, value);
}

void CarInventory::OpenSellPanel(int index, bool caseCar) {
    const auto price = GetSellPrice(index, caseCar);
    // No car behind the tile: nothing to sell.
    if (!price) return;
    sellIndex = index;
    sellIsCase = caseCar;
    if (sellNowBtn) {
        // The button is shared by all cars, so the listener of the car opened before must go;
        // otherwise one click would sell both.
        sellNowBtn->onClick.Clear();
        sellNowBtn->onClick.Add(this, [this, index, caseCar] {
            if (caseCar)
                SellCaseCar(index);
            else
                SellCar(index);
        });
    }
    uikit::Show(sellPanel, true);
    // The fraction is cut off, not rounded: a car bought for 502 gives 200.8 and is shown at 200.
    // This stored number is what SellCar or SellCaseCar adds to the cash, so the panel must be
    // opened for a car before it is sold.
    sellCarPrice = (int)*price;
    if (sellPanelCarAmountText) sellPanelCarAmountText->text = HVHelper::GetFormatWithDollar(sellCarPrice);
    const auto& tiles = caseCar ? caseCarInventoryButtons : carInventoryButtons;
    // Name and pictures are copied from the tile, which already holds them, so the photo needs no
    // second load.
    if (index < (int)tiles.size() && tiles[index]) {
        if (sellPanelCarNameText) sellPanelCarNameText->text = tiles[index]->GetCarName();
        if (sellPanelCarImage) sellPanelCarImage->sprite = tiles[index]->GetCarSprite();
        if (sellPanelCarRatingImage) sellPanelCarRatingImage->sprite = tiles[index]->GetBackgroundSprite();
    }
}

// Pays out sellCarPrice as OpenSellPanel left it and does not work out the price again, so the
// player gets the amount that was shown.
void CarInventory::SellCar(int index) {
    auto data = Data();
    if (!data || index < 0 || index >= (int)data->officeData->carsData.size()) return;
    // A copy, not a reference: the erase below destroys the list's element, while specialID is
    // still needed after it.
    const CarSaveData save = data->officeData->carsData[index];
    const std::string file = engine::Path::Combine(path, HVHelper::GetCarImageDataPathForCarSaveData(save));
    data->gameManagerSave->cash += sellCarPrice;
    RefreshCurrency();
    data->officeData->carsData.erase(data->officeData->carsData.begin() + index);
    // Done before SaveParts so that the freed repair slot is written together with the sale.
    if (save.specialID) ClearRepairSlot(*data, *save.specialID);
    SaveParts();
    engine::File::Delete(file);
    uikit::Show(sellPanel, false);
    // The picture is held in two caches under its path. Both entries go, or a later photo saved
    // under the same name could show up as the old car.
    carSpriteCache.erase(file);
    HVHelper::RemoveCarImageCache(file);
    if (EventManager::OfficeEvents.OnSellCarByInventoryPanel.IsSet())
        EventManager::OfficeEvents.OnSellCarByInventoryPanel.Invoke();
    SetInventory();
}

// Shorter than SellCar because these cars share one picture and have no photo file to delete; no
// repair slot is touched either.
void CarInventory::SellCaseCar(int index) {
    auto data = Data();
    if (!data || !data->officeData->caseCarDatas) return;
    auto& cases = *data->officeData->caseCarDatas;
    if (index < 0 || index >= (int)cases.size()) return;
    data->gameManagerSave->cash += sellCarPrice;
    RefreshCurrency();
    cases.erase(cases.begin() + index);
    SaveParts();
    // Must follow the erase: after selling position 0, the car at 1 moves to 0, and the old
    // listeners would point one car too far.
    SetInventory();
    uikit::Show(sellPanel, false);
    if (EventManager::OfficeEvents.OnSellCarByInventoryPanel.IsSet())
        EventManager::OfficeEvents.OnSellCarByInventoryPanel.Invoke();
}

// Works out the total that SellAllCars pays, so it has to run before that. Cars without a tile
// count as well.
void CarInventory::OpenAllSellPanel() {
    sellAllCarPrice = 0;
    auto data = Data();
    if (data) {
        const auto& office = *data->officeData;
        // One rule for every car: the single-sale price, summed.
        if (office.caseCarDatas)
            for (int j = 0; j < (int)office.caseCarDatas->size(); ++j)
                if (auto p = GetSellPrice(j, true)) sellAllCarPrice += (int)*p;
        for (int i = 0; i < (int)office.carsData.size(); ++i)
            if (auto p = GetSellPrice(i, false)) sellAllCarPrice += (int)*p;
    }
    if (sellAllMoneyTxt) sellAllMoneyTxt->text = HVHelper::GetFormatWithDollar(sellAllCarPrice);
    if (sellAllButton) {
        sellAllButton->onClick.Clear();
        sellAllButton->onClick.Add(this, [this] { SellAllCars(); });
    }
    uikit::Show(sellAllPanelParent, true);
}

void CarInventory::SellAllCars() {
    auto data = Data();
    if (!data) return;
    // Lists the folder again instead of using filePaths, which dates from Awake and would miss
    // photos saved since.
    for (const auto& f : engine::Directory::GetFiles(path, ".png")) engine::File::Delete(f);
    data->gameManagerSave->cash += sellAllCarPrice;
    RefreshCurrency();
    // The repair slots are matched by the cars' IDs, so this has to come before the list is
    // cleared.
    for (const CarSaveData& save : data->officeData->carsData)
        if (save.specialID) ClearRepairSlot(*data, *save.specialID);
    data->officeData->carsData.clear();
    if (data->officeData->caseCarDatas) data->officeData->caseCarDatas->clear();
    SaveParts();
    // The total has been paid out; zeroing it means another call before the panel is reopened adds
    // nothing.
    sellAllCarPrice = 0;
    uikit::Show(sellAllPanelParent, false);
    carSpriteCache.clear();
    HVHelper::ClearCarImageCache();
    filePaths.clear();
    // With both lists empty this takes the no-cars branch, which shows the notice and disables the
    // button that opens the sell-all panel.
    SetInventory();
}
