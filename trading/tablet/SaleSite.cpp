/*
 * Carries a car from a list row to a sale post and back. SetCategory fetches the cars from the
 * yard, counts and filters them, and ShowRows binds a window of them to a fixed set of rows. A
 * row's sell button passes its car through SelectCar to the post panel's Init, which fills the
 * editor from the car's data. Posting or taking down a post goes through the car's sell
 * controller, then returns to page 0 and lists again. Photos picked in the chooser reach the post
 * panel through the selectPhoto action, subscribed while the panel is enabled.
 */
#include "trading/tablet/SaleSite.h"

#include <algorithm>
#include <cmath>

#include "base/hub/HubPaths.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "model/cars/ICar.h"
#include "cars/car/CarStateMachine.h"
#include "core/economy/EconomyData.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVFormat.h"
#include "base/helpers/HVHelper.h"
#include "model/office/IOfficeYard.h"
#include "model/progression/TutorialManager.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "trading/CarSellController.h"
#include "trading/tablet/CarPhotos.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/widgets/UiKit.h"

namespace {
// The state machine decides what counts as on sale, not a stored price or title. A null car or one
// without a state machine counts as not on sale.
bool OnSale(ICar* car) { return car && car->CarStateMachine() && car->CarStateMachine()->IsSellable(); }
bool InYard(ICar* car) { return car && car->CarStateMachine() && car->CarStateMachine()->inGarage; }
// The rect spans the whole texture, so the photo shows uncropped. A null texture gives a null
// sprite, which empties the image it is assigned to.
std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Texture2D>& tex) {
    if (!tex) return nullptr;
    auto s = std::make_shared<engine::Sprite>();
    s->texture = tex;
    s->rect = engine::Rect(0, 0, (float)tex->width(), (float)tex->height());
    return s;
}
}  // namespace

// ---------------- list ----------------

void Tablet_CarSaleSite::OnEnable() { UpdateCars(); }

// Rebuilds everything from the yard on each call, so calling it again with the same id is how the
// list is refreshed after a sale changes. Without a yard the list ends up empty and the counts are
// 0.
void Tablet_CarSaleSite::SetCategory(int id) {
    allCar.clear();
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) allCar = yard->GetAllCars();
    // Refreshing the same category keeps the scroll position; switching to another one starts at
    // its first car.
    if (id != category) firstRow = 0;
    category = id;
    allCount = salesCount = notSalesCount = 0;
    listedCars.clear();
    for (ICar* car : allCar) {
        if (!car) continue;
        const bool sale = OnSale(car);
        // Counted before the category filter, so the three labels on the left show totals for the
        // whole office whichever category is open. With 5 cars, 2 of them on sale, category 1
        // lists 2 cars and the labels still read 5, 2 and 3.
        ++allCount;
        ++(sale ? salesCount : notSalesCount);
        if (id == 0 || (id == 1 && sale) || (id != 0 && id != 1 && !sale)) listedCars.push_back(car);
    }
    // Needs the finished listedCars, since it clamps firstRow against its size.
    ShowRows();
    auto count = [](const char* key, int n) { return uikit::T(key) + " (" + std::to_string(n) + ")"; };
    uikit::SetText(leftAllCars.get(), count("tablet_allCarText", allCount));
    uikit::SetText(leftSalesCar.get(), count("tablet_salesCarText", salesCount));
    uikit::SetText(leftNotSalesCar.get(), count("tablet_notSalesCarText", notSalesCount));
}

void Tablet_CarSaleSite::ShowRows() {
    const int rows = (int)carSlots.size();
    // Keeps the last page full and the first row in range. With 12 cars and 5 rows firstRow stops
    // at 7; with 3 cars the upper bound is -2, which the outer max lifts to 0.
    firstRow = std::max(0, std::min(firstRow, (int)listedCars.size() - rows));
    listed = 0;
    for (int i = 0; i < rows; ++i) {
        Tablet_CarSlot* row = carSlots[(size_t)i].get();
        if (!row) continue;
        const int at = firstRow + i;
        const bool used = at < (int)listedCars.size();
        // Rows past the end of the list are hidden and keep their old car pointer, so a row's car
        // is meaningful while the row is active.
        row->gameObject()->SetActive(used);
        if (!used) continue;
        row->Init(this, listedCars[(size_t)at]);
        ++listed;
    }
    uikit::Show(noHaveCarText.get(), listedCars.empty());
    uikit::Show(scrollUp.get(), firstRow > 0);
    // With 12 cars and 5 rows the down arrow shows up to firstRow 6 (6 + 5 < 12) and goes away at
    // 7.
    uikit::Show(scrollDown.get(), firstRow + rows < (int)listedCars.size());
}

void Tablet_CarSaleSite::Scroll(int rows) {
    // May leave the valid range for a moment; ShowRows clamps it before it is used as an index.
    firstRow += rows;
    ShowRows();
}

void Tablet_CarSaleSite::Update() {
    // The wheel scrolls the list while it is on the page.
    const float wheel = engine::Input::mouseScrollDelta().y;
    // Wheel up steps one row back towards the first car, wheel down one row on. A list that fits
    // in the rows ignores the wheel.
    if (wheel != 0.0f && listedCars.size() > carSlots.size()) Scroll(wheel > 0 ? -1 : 1);
}

void Tablet_CarSaleSite::SelectCar(Tablet_CarSlot* slot) {
    if (!slot || !slot->car) return;
    selectCar = slot->car;
    // The editor is filled before its page opens, so the page comes up with this car's data.
    if (postPanel) postPanel->Init(selectCar);
    if (panelOpener) panelOpener->OpenPanel(1);
}

// ---------------- row ----------------

void Tablet_CarSlot::OnEnable() {
    // The row keeps its texts as plain strings, so a language change has to fetch them again and
    // then refill the row. Registered under this, which is the key OnDisable removes it by.
    engine::Localization::OnLanguageChanged.Add(this, [this] {
        Localize();
        Fill();
    });
}

void Tablet_CarSlot::OnDisable() { engine::Localization::OnLanguageChanged.Remove(this); }

void Tablet_CarSlot::Localize() {
    onsale = uikit::T("ui_tabletPanel_onsale");
    notgarage = uikit::T("ui_tabletPanel_notgarage");
    notonsale = uikit::T("ui_tabletPanel_notonsale");
}

void Tablet_CarSlot::Init(Tablet_CarSaleSite* m, ICar* c) {
    manager = m;
    car = c;
    data = c ? c->GetCarData() : nullptr;
    // Must come before Fill, which builds the state text from the strings loaded here.
    Localize();
    Fill();
}

// The state is picked in order: on sale first, then standing in the yard, else away. The on-sale
// test wins when both hold, and bar starts with the colour of the last case.
void Tablet_CarSlot::Fill() {
    if (!data) return;
    uikit::SetText(carName.get(), data->GetName());
    uikit::SetText(carInfo.get(), data->postName);
    engine::Color bar = notInGarageColor;
    if (OnSale(car)) {
        // Two lines in one text: the on-sale label and the asking price below it.
        uikit::SetText(carState.get(), onsale + "\n" + HVHelper::GetFormatWithDollar(data->sellPrice));
        bar = onSaleColor;
    } else if (InYard(car)) {
        uikit::SetText(carState.get(), notonsale);
        bar = notOnSaleColor;
    } else {
        uikit::SetText(carState.get(), notgarage);
    }
    if (stateBar) stateBar->color = bar;
    uikit::SetText(carYear.get(), std::to_string(data->year));
    uikit::SetText(carKM.get(), data->GetMileage());
    if (carColor) carColor->color = HVHelper::GetColorByHex(data->currentColorHex);
    if (carIcon) carIcon->sprite = data->GetCarIcon();
}

void Tablet_CarSlot::Click_SellButton() {
    if (EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager(); t && t->isTutorial) t->SetTutorialDialoguePanel();
    if (manager) manager->SelectCar(this);
}

// ---------------- post editor ----------------

float Tablet_PostPanel::SuggestedPrice(const CarData& d) {
    // Without economy data the correction stays 0 and the suggestion is the bare market value. The
    // cents are cut, not rounded: 12500.75 becomes 12500.
    float extra = 0;
    if (auto eco = EconomyData::Instance()) extra = InGameEconomyHelper::CalculateTotalCarValueForSell(d, *eco);
    return std::trunc(d.marketValue + extra);
}

std::string Tablet_PostPanel::SuggestedTitle(const CarData& d) {
    // A title the player has already given is kept; the generated one is a fallback for an empty
    // postName.
    return d.postName.empty() ? d.GetName() + " Buy Now!" : d.postName;
}

// Reads a number out of text that may carry a currency sign, spaces or commas by keeping the
// digits and the first point after a digit. "$12,500" gives 12500, "99.50" gives 99.5, and text
// without a digit gives none.
std::optional<float> Tablet_PostPanel::ParsePrice(const std::string& text) {
    std::string digits;
    bool point = false, any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && !point && any) {
            // A point followed by three digits is a thousands separator ("10.000"); otherwise a decimal one.
            digits += c;
            point = true;
        }
    }
    if (!any) return std::nullopt;
    if (point) {
        const auto at = digits.find('.');
        // Counts the digits behind the point. "10.000" has its point at 2 and size 6, so 6 - 2 - 1
        // = 3 and the point is dropped, giving 10000.
        if (digits.size() - at - 1 == 3) digits.erase(at, 1);
    }
    // stof throws when the digits make a number too large for a float; that is reported as no
    // price, the same as text without digits.
    try {
        return std::stof(digits);
    } catch (...) {
        return std::nullopt;
    }
}

bool Tablet_PostPanel::Editable() const {
    // InYard has already checked the state machine, so it can be dereferenced here. A car in the
    // yard that is being serviced is not idle and cannot be edited.
    return car && InYard(car) && car->CarStateMachine()->IsIdle();
}

void Tablet_PostPanel::OnEnable() {
    if (photoPanel)
        photoPanel->selectPhoto.Add(this, [this](const std::shared_ptr<engine::Sprite>& s) { SelectPhoto(s); });
}

void Tablet_PostPanel::OnDisable() {
    if (photoPanel) photoPanel->selectPhoto.Remove(this);
}

// Binds the panel to a car. car and data are set first because RefreshPhotos and ApplyPostSettings
// below read them rather than taking arguments.
void Tablet_PostPanel::Init(ICar* c) {
    car = c;
    data = c ? c->GetCarData() : nullptr;
    if (!data) return;
    const CarData& d = *data;
    if (damagePanel) damagePanel->Init(d);
    uikit::SetText(brandText.get(), d.brand);
    uikit::SetText(modelText.get(), d.model);
    uikit::SetText(yearText.get(), std::to_string(d.year));
    uikit::SetText(milText.get(), d.GetMileage());
    uikit::SetText(gearsText.get(), d.gearType == CarData::GearType::Automatic ? "Automatic" : "Manuel");
    uikit::SetText(buyPriceText.get(), HVHelper::GetFormatWithDollar(d.buyPrice));
    uikit::SetText(masrafPriceText.get(), HVHelper::GetFormatWithDollar(d.expenseIncurred));
    // Condition values are percentages while fillAmount runs from 0 to 1, hence the division: 75
    // fills 0.75 of the bar.
    auto bar = [](engine::Text* t, engine::Image* fill, float v) {
        uikit::SetText(t, PercentText(v));
        if (fill) fill->fillAmount = v / 100.0f;
    };
    bar(damageText.get(), damageFillAmount.get(), d.damageValue);
    bar(paintText.get(), paintFillAmount.get(), d.paintValue);
    bar(dirtText.get(), dirtyFillAmount.get(), d.dirtyValue);
    bar(fuelText.get(), fuelFillAmount.get(), d.fuelValue);
    // Closes a chooser left open for the previous car, so the panel starts on the photo slots.
    ShowChooser(false);
    uikit::Show(tutorialText.get(), isTutorial);
    for (auto& item : items)
        uikit::Show(item.kitSlot.get(),
                  std::find(d.currentKits.begin(), d.currentKits.end(), item.kit) != d.currentKits.end());
    RefreshPhotos();
    ApplyPostSettings();
    if (showCarPrice) showCarPrice->Init(d, d.sellPrice);
    // Stays 0 when there is no inventory to ask, so the warning shows in that case too.
    int tablets = 0;
    if (EventManager::PlayerEvents.Inventory.IsSet())
        if (PlayerInventory* inv = EventManager::PlayerEvents.Inventory()) tablets = inv->tabletCount;
    uikit::Show(warningRequiringTabletPanel.get(), tablets == 0);
}

// Hides and locks everything first, then opens what the car's state allows: on sale shows the post
// with its remove button, locked; editable shows the fields unlocked with the add button;
// otherwise just the parking hint. Starting from all hidden keeps controls of the previous state
// from staying visible.
void Tablet_PostPanel::ApplyPostSettings() {
    if (!data) return;
    CarData& d = *data;
    if (postSellPriceField && InYard(car)) {
        // A sellPrice of 0 means none has been set, so a suggestion is filled in. The cast writes
        // it as a whole number.
        const float price = d.sellPrice != 0 ? d.sellPrice : SuggestedPrice(d);
        postSellPriceField->SetTextWithoutNotify(std::to_string((long long)price));
    }
    if (postNameField) postNameField->SetTextWithoutNotify(SuggestedTitle(d));
    for (auto* go : {removePostBttn.get(), addPostButton.get(), sellPricePanel.get(), namePanel.get(), parkText.get()})
        uikit::Show(go, false);
    auto readOnly = [this](bool on) {
        if (postSellPriceField) postSellPriceField->readOnly = on;
        if (postNameField) postNameField->readOnly = on;
    };
    readOnly(true);
    if (OnSale(car)) {
        uikit::Show(removePostBttn.get(), true);
        uikit::Show(sellPricePanel.get(), true);
        uikit::Show(namePanel.get(), true);
    } else if (Editable()) {
        uikit::Show(sellPricePanel.get(), true);
        uikit::Show(namePanel.get(), true);
        uikit::Show(addPostButton.get(), true);
        readOnly(false);
    } else {
        // Away from the yard, or busy in a service there: it has to stand idle in the yard first.
        uikit::Show(parkText.get(), true);
    }
    // Has to come after the branches above, since the editable one unlocks the field. The amount
    // equals kTutorialPrice, the price AddPostButton uses in the tutorial instead of parsing the
    // field.
    if (isTutorial && postSellPriceField) {
        postSellPriceField->readOnly = true;
        postSellPriceField->SetTextWithoutNotify(HVHelper::GetFormatWithDollar(10000));
    }
}

void Tablet_PostPanel::Update() {
    if (!isTutorial || !postSellPriceField || !data || postSellPriceField->text().empty()) return;
    if (!Editable()) return;
    const auto price = ParsePrice(postSellPriceField->text());
    // Runs each frame in the tutorial and overrides the visibility set by ApplyPostSettings. With
    // a buy price of 4000 the button shows for prices below 14000.
    uikit::Show(addPostButton.get(), price && *price < data->buyPrice + kTutorialPrice);
}

// Refuses before changing anything: the missing text, the price and the car's state are all
// checked before postName is written or the sale is started.
bool Tablet_PostPanel::AddPostButton() {
    if (!car || !data || !postSellPriceField || postSellPriceField->text().empty()) return false;
    const auto price = isTutorial ? std::optional<float>(kTutorialPrice) : ParsePrice(postSellPriceField->text());
    if (!price || *price <= 0) {
        engine::Debug::LogWarning("Post refused: the price must be a number above 0");
        return false;
    }
    if (!Editable()) return false;
    if (postNameField) data->postName = postNameField->text();
    if (auto* sell = dynamic_cast<CarSellController*>(car->CarSellController())) sell->ToSell(*price);
    if (panelOpener) panelOpener->OpenPanel(0);
    // Lists again so the rows and counts pick up the new state.
    if (tabletCarSaleSite) tabletCarSaleSite->SetCategory(0);
    // Read back from the state machine after ToSell, so the result tells whether the car really
    // went on sale, and the tutorial advances on that alone.
    const bool posted = OnSale(car);
    if (posted && isTutorial && EventManager::TutorialManager.IsSet())
        if (TutorialManager* t = EventManager::TutorialManager(); t && t->TryAdvance(TutorialManager::Advance::SalePosted))
            t->SetTutorialDialoguePanel();
    return posted;
}

// Mirrors AddPostButton's ending: page 0 first, then a fresh listing. The title stays in the car's
// data, so SuggestedTitle offers it again next time.
void Tablet_PostPanel::RemovePostButton() {
    if (!car) return;
    if (auto* sell = dynamic_cast<CarSellController*>(car->CarSellController())) sell->UnSell();
    if (panelOpener) panelOpener->OpenPanel(0);
    if (tabletCarSaleSite) tabletCarSaleSite->SetCategory(0);
}

void Tablet_PostPanel::UpdateSellPrice(float price) {
    if (!data || !postSellPriceField || postSellPriceField->text().empty()) return;
    // Previews the typed price; the car's data keeps its sellPrice until the car is posted.
    if (showCarPrice) showCarPrice->Init(*data, price);
}

void Tablet_PostPanel::UpdatePostName(const std::string& name) {
    if (data) data->postName = name;
}

// Chooser and photo slots share the space, so one is shown exactly when the other is hidden.
void Tablet_PostPanel::ShowChooser(bool on) {
    uikit::Show(photoPanel ? photoPanel->gameObject() : nullptr, on);
    uikit::Show(icons.get(), !on);
}

void Tablet_PostPanel::RefreshPhotos() {
    if (!data) return;
    // Slots past the car's photos show the add picture. With 2 photos and 6 slots, slots 0 and 1
    // hold photos and 2 to 5 invite adding one.
    for (size_t i = 0; i < carIcons.size(); ++i)
        if (carIcons[i]) carIcons[i]->sprite = i < data->icons.size() ? data->icons[i] : addPhotoIcon;
}

void Tablet_PostPanel::SelectPhotoSlot(int id) {
    // Remembered because the chooser reports just the picked image; SelectPhoto uses this index to
    // place it.
    _selectedPhotoIndex = id;
    ShowChooser(true);
}

void Tablet_PostPanel::SelectPhoto(const std::shared_ptr<engine::Sprite>& image) {
    if (!data) return;
    auto& list = data->icons;
    // An index with a photo is replaced; one beyond them appends. With 2 photos, a pick for slot 4
    // lands at index 2, so the list has no gaps.
    if (_selectedPhotoIndex >= 0 && _selectedPhotoIndex < (int)list.size())
        list[(size_t)_selectedPhotoIndex] = image;
    else
        list.push_back(image);
    data->UpdateIcons();
    RefreshPhotos();
    ShowChooser(false);
}

void Tablet_PostPanel::RemovePhotoSlot(int id) {
    if (!data) return;
    // Later photos move down one slot. An index without a photo changes nothing.
    if (id >= 0 && id < (int)data->icons.size()) data->icons.erase(data->icons.begin() + id);
    RefreshPhotos();
}

void Tablet_PostPanel::BackToPostPanel() { ShowChooser(false); }

void Tablet_PostPhotoSlot::OnPointerDown(const engine::PointerEventData& e) {
    if (!postPanel) return;
    if (e.button == 0)
        postPanel->SelectPhotoSlot(id);
    else if (e.button == 1)
        postPanel->RemovePhotoSlot(id);
}

// ---------------- photo chooser and gallery ----------------

void GetPhotosPanel::OnEnable() {
    // Must be set before UpdatePhotos, which lists the images of this folder.
    dataPath = EventManager::GetPhotoDataPath();
    UpdatePhotos();
}

// Fills the slots from the folder, reusing textures already decoded for the same path. photoCount
// is also the index of the next free slot while filling.
void GetPhotosPanel::UpdatePhotos() {
    photoCount = 0;
    // Only the photos that get a slot are decoded (as thumbnails) and kept.
    std::map<std::string, std::shared_ptr<engine::Texture2D>> shown;
    for (const auto& file : PhotoFiles::ListImages(dataPath)) {
        // With the slots full, further files are counted without being read.
        if (photoCount >= (int)photoSlots.size()) {
            ++photoCount;
            continue;
        }
        std::shared_ptr<engine::Texture2D> tex;
        if (auto it = cachePhotos.find(file); it != cachePhotos.end()) {
            tex = it->second;
        } else {
            std::string error;
            auto text = engine::ReadDataFile(file, engine::DataKind::Photo, &error);
            tex = std::make_shared<engine::Texture2D>(1, 1);
            if (!text || !tex->LoadImage(std::vector<std::uint8_t>(text->begin(), text->end()), kTextureSize)) {
                engine::Debug::LogWarning("Photo could not be read: " + file +
                                          (error.empty() ? std::string() : " (" + error + ")"));
                // Skips without raising photoCount, so the next readable file takes this slot and
                // no hole is left.
                continue;
            }
        }
        shown[file] = tex;
        if (photoSlots[(size_t)photoCount])
            photoSlots[(size_t)photoCount]->Init(this, tex, isRemoveable, isSelectable, file);
        ++photoCount;
    }
    // Keeps just the textures now in slots; those of deleted files or files pushed out of the
    // slots are released from the cache.
    cachePhotos = std::move(shown);
    for (size_t i = 0; i < photoSlots.size(); ++i)
        if (photoSlots[i]) photoSlots[i]->gameObject()->SetActive((int)i < photoCount);
    uikit::Show(noHavePhotoText.get(), photoCount == 0);
}

void GetPhotosPanel::RemovePhotoToData(const std::string& path) {
    cachePhotos.erase(path);
    engine::File::Delete(path);
    // Comes last: path can be the removed slot's own string, passed by reference, and refilling
    // the slots overwrites it.
    UpdatePhotos();
}

void TabletPhotoSlot::Init(GetPhotosPanel* p, std::shared_ptr<engine::Texture2D> tex, bool remove, bool select,
                           const std::string& file) {
    panel = p;
    texture = std::move(tex);
    path = file;
    uikit::Show(removeBttn ? removeBttn->gameObject() : nullptr, remove);
    uikit::Show(selectBttn ? selectBttn->gameObject() : nullptr, select);
    if (image) image->sprite = SpriteOf(texture);
    // Buttons start transparent and appear while the pointer is over the slot.
    SetButtonsAlpha(0);
}

void TabletPhotoSlot::SetButtonsAlpha(float a) {
    for (auto* b : {removeBttn.get(), selectBttn.get()})
        if (b)
            if (auto* g = b->GetComponent<engine::CanvasGroup>()) g->alpha = a;
}

void TabletPhotoSlot::Select() {
    // Goes through the panel's selectPhoto action, so the slot needs no knowledge of who receives
    // the image.
    if (panel && image) panel->SelectPhoto(image->sprite);
}

void TabletPhotoSlot::Remove() {
    if (panel) panel->RemovePhotoToData(path);
}
