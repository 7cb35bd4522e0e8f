/*
 * Fills a grid of model tiles from a data asset and sells looks at a detail page. The asset is
 * loaded once and held until the panel is destroyed; a tile and the page opened from it refer to
 * the same position in its list. Opening a page checks the cash, charges the fee, books it as the
 * day's spending and swaps the grid for the page. Going back undoes that swap, and going back from
 * the grid leaves through the panel opener. _pageIndex records which of the two is showing, so it
 * must change together with them.
 */
#include "trading/catalogue/CarDetails.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "model/cars/AssetLink.h"
#include "model/cars/CarsData.h"
#include "base/helpers/HVHelper.h"
#include "base/helpers/HVUi.h"
#include "core/money/CashCalls.h"
#include "core/money/DailyBooks.h"
#include "engine/core/Log.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "ui/widgets/UIWidgets.h"

namespace {
// The table follows the numeric order of the enum, so a type added or moved there needs the same
// change here and in the bound of 10. Value 2 gives "SUV"; a value outside 0 to 9 gives an empty
// string instead of reading past the table.
const char* TypeName(CarData::CarType t) {
    static const char* const names[] = {"Sedan", "Hatchback", "SUV",   "Pickup", "Van",
                                        "SuperCar", "OffRoad", "Sport", "Old",    "Coupe"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 10 ? names[i] : "";
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

// A missing or mistyped price leaves the value already in v. The list is cleared before it is
// read, so parsing into a used object replaces its models rather than adding to them.
void from_json(const engine::Json& j, CarDetails_SO& v) {
    if (auto it = j.find("carDetailPrice"); it != j.end() && it->is_number()) v.carDetailPrice = it->get<int>();
    v.carDetailDatas.clear();
    auto list = j.find("carDetailDatas");
    if (list == j.end() || !list->is_array()) return;
    for (const auto& row : *list) {
        if (!row.is_object()) continue;
        CarDetail d;
        if (auto c = row.find("carData"); c != row.end()) d.carData = carassets::LoadRef<CarData>(*c);
        // Later code reads carData without a check, so a row without a model must not enter the
        // list. Positions therefore count loaded models, not rows: if row 1 of 3 fails, row 2
        // becomes position 1.
        if (!d.carData) {
            engine::Debug::LogWarning("CarDetails: a listed model did not load; it is left out");
            continue;
        }
        if (auto l = row.find("luxuryStatus"); l != row.end() && l->is_boolean()) d.luxuryStatus = l->get<bool>();
        if (auto icon = row.find("carIcon"); icon != row.end() && icon->is_string()) {
            d.carIcon = std::make_shared<engine::Sprite>();
            d.carIcon->name = icon->get<std::string>();
        }
        v.carDetailDatas.push_back(std::move(d));
    }
}

// --- a tile ---

void CarDetailButton::Initialize(const CarDetail& detail, const std::string& priceText,
                                 std::shared_ptr<engine::Sprite> tier) {
    // This is a pointer into the caller's list, not a copy. The list must neither be resized nor
    // freed while a tile may still use it.
    _carDetail = &detail;
    if (detail.carData) SetText(carNameTxt, detail.carData->GetName());
    SetText(priceTxt, priceText);
    if (carIcon) carIcon->sprite = detail.carIcon;
    if (tierBackgroundImage) tierBackgroundImage->sprite = std::move(tier);
}

void CarDetailButton::LocalizationChanged(const std::string& priceText) {
    SetText(priceTxt, priceText);
}

// --- the page ---

void CarDetailPage::Initialize(const CarDetail& detail) {
    // The four steps below dereference carData unchecked, so this one test covers them all. A
    // detail without a model leaves the page's previous content in place.
    if (!detail.carData) return;
    SetupVisuals(detail);
    SetupStats(detail);
    SetupIcons(detail);
    SetupKits(detail);
}

void CarDetailPage::SetupVisuals(const CarDetail& detail) {
    if (carIcon) carIcon->sprite = detail.carIcon;
    SetText(carNameTxt, detail.carData->GetName());
}

void CarDetailPage::SetupStats(const CarDetail& detail) {
    const CarData& c = *detail.carData;
    SetText(marketValueTxt, HVHelper::GetFormatWithDollar(c.marketValue));
    SetText(minMaxYearTxt, std::to_string(c.minYear) + " - " + std::to_string(c.maxYear));
    std::ostringstream speed;
    speed << "~" << c.maxSpeed << "km/h";
    SetText(maxSpeedTxt, speed.str());
    SetText(vehicleTypeTxt, TypeName(c.type));
}

void CarDetailPage::Mark(const engine::Ref<engine::Image>& image, bool yes) const {
    if (image) image->sprite = yes ? tickIcon : crossIcon;
    // Stand-in marks without pictures: green for yes, red for no.
    if (image && !(yes ? tickIcon : crossIcon))
        image->color = yes ? engine::Color(0.3f, 0.8f, 0.35f, 1) : engine::Color(0.85f, 0.25f, 0.25f, 1);
}

void CarDetailPage::SetupIcons(const CarDetail& detail) {
    const CarData& c = *detail.carData;
    Mark(iapStatusIcon, c.inGamePurchase);
    std::string level = ToString(c.level);
    // The tier's translation key is lower case: a level named "High" looks up "high_class". The
    // unsigned char parameter matters because tolower is undefined for negative char values.
    std::transform(level.begin(), level.end(), level.begin(), [](unsigned char ch) { return (char)std::tolower(ch); });
    SetText(tierLevelTxt, HVHelper::GetLocalize(level + "_class"));
    if (tierBackground) tierBackground->color = GetTierColor(c.level);
    Mark(tuningStatusIcon, c.IsCarHaveNewTuning);
    Mark(specialEditionStatusIcon, c.IsCarSpecialEdition);
    Mark(luxuryStatusIcon, detail.luxuryStatus);
}

void CarDetailPage::SetupKits(const CarDetail& detail) {
    SetText(defaultKitsTxt, GetKitsString(detail.carData->defaultKits));
    SetText(addableKitsTxt, GetKitsString(detail.carData->addableKits));
}

// The switch ties each level to its slot in tierColors by name, so the colours do not depend on
// the enum's numeric values. A new level needs both a case here and a longer array.
engine::Color CarDetailPage::GetTierColor(CarData::CarLevel level) const {
    int i = -1;
    switch (level) {
        case CarData::CarLevel::VeryLow: i = 0; break;
        case CarData::CarLevel::Low: i = 1; break;
        case CarData::CarLevel::Mid: i = 2; break;
        case CarData::CarLevel::High: i = 3; break;
        case CarData::CarLevel::Ultra: i = 4; break;
        case CarData::CarLevel::AuctionUltra: i = 5; break;
        default: break;
    }
    // A level without a case gets opaque white, which also keeps -1 from being used as an index.
    if (i < 0) return engine::Color(1, 1, 1, 1);
    // Scales 0-255 bytes to 0-1 floats: the Mid entry (70, 130, 210, 255) becomes about (0.27,
    // 0.51, 0.82, 1).
    const engine::Color32 c = tierColors[i];
    return engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

std::string CarDetailPage::GetKitsString(const std::vector<CarData::CarKit>& kits) {
    std::string out;
    for (CarData::CarKit kit : kits) {
        const std::string key = "carKit_" + ToString(kit);
        const std::string text = engine::Localization::Get(key);
        // A lookup that hands back its own key is taken as "no translation". Skipping before the
        // separator is added means a left-out kit leaves no stray " - ": with the second of three
        // missing, the result is "A - C".
        if (text == key) continue;
        if (!out.empty()) out += " - ";
        out += text;
    }
    return out;
}

// --- the screen ---

void CarDetailsPanel::OnEnable() {
    _pageIndex = 0;
    if (carDetailPage) carDetailPage->gameObject()->SetActive(false);
    if (carButtonsPanel) carButtonsPanel->SetActive(true);
}

void CarDetailsPanel::Start() {
    Initialize();
    // The subscription is keyed by this, and OnDestroy removes it by the same key; otherwise a
    // language change would call into a destroyed panel.
    engine::Localization::OnLanguageChanged.Add(this, [this] { LocalizationChanged(); });
}

void CarDetailsPanel::OnDestroy() {
    engine::Localization::OnLanguageChanged.Remove(this);
    carsData.reset();
}

// Translators may place the amount with "{0}": "Pay {0} to look" gets the money in the middle,
// while a text without the mark gets it at the end after a space. The 3 in the replacement is the
// length of that mark.
std::string CarDetailsPanel::PriceText() const {
    std::string text = HVHelper::GetLocalize("see_details_with");
    const std::string money = HVHelper::GetFormatWithDollar(carDetailPrice);
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, money);
    else
        text += " " + money;
    return text;
}

void CarDetailsPanel::Initialize() {
    // A list already held is reused, so calling this again refreshes the tiles without another
    // load. If the load fails, the tiles are hidden and carsData stays null, which makes
    // OpenCarDetailPage refuse every index.
    if (!carsData) carsData = engine::Resources::Load<CarDetails_SO>(CAR_DETAILS_RESOURCES_PATH);
    if (!carsData) {
        engine::Debug::LogError("CarDetails not found in Resources folder!");
        for (auto& b : carDetailButtons)
            if (b) b->gameObject()->SetActive(false);
        return;
    }
    carDetailPrice = carsData->carDetailPrice;
    const std::string price = PriceText();
    const auto& models = carsData->carDetailDatas;
    // Fewer tiles than models: show what fits; spare tiles stay hidden.
    for (size_t i = 0; i < carDetailButtons.size(); ++i) {
        if (!carDetailButtons[i]) continue;
        const bool used = i < models.size();
        carDetailButtons[i]->gameObject()->SetActive(used);
        // Reading carData->level here relies on from_json having dropped the models that did not
        // load.
        if (used)
            carDetailButtons[i]->Initialize(models[i], price,
                                            HVHelper::GetTierBackgroundSprite(ToString(models[i].carData->level)));
    }
}

// Also runs when the list failed to load; the fee then keeps its last value. The tiles' model
// names are left as Initialize set them.
void CarDetailsPanel::LocalizationChanged() {
    if (carsData) carDetailPrice = carsData->carDetailPrice;
    const std::string price = PriceText();
    for (auto& b : carDetailButtons)
        if (b) b->LocalizationChanged(price);
}

// The index is a position in carDetailDatas, the same as the tile's own number. Both refusals come
// before the charge, so a bad index or short cash costs nothing.
void CarDetailsPanel::OpenCarDetailPage(int index) {
    if (!carsData || index < 0 || index >= (int)carsData->carDetailDatas.size()) return;
    if (!CashManager::CheckCash((float)carDetailPrice)) return;
    CashManager::AddCash(-(float)carDetailPrice, true);
    // The cash change is negative but the day's spending is booked as a positive amount.
    daily_books::AddSpend((float)carDetailPrice);
    if (carButtonsPanel) carButtonsPanel->SetActive(false);
    if (carDetailPage) {
        carDetailPage->gameObject()->SetActive(true);
        carDetailPage->Initialize(carsData->carDetailDatas[index]);
    }
    if (carDetailPageCanvasGroup) HVHelper::OnFadeUpPanel(carDetailPageCanvasGroup.get(), kFadeTime);
    ++_pageIndex;
}

// With a page open the index goes from 1 to 0 and the grid returns; from the grid it goes from 0
// to -1, which means leaving.
void CarDetailsPanel::Back() {
    --_pageIndex;
    if (_pageIndex >= 0) {
        if (carDetailPageCanvasGroup) {
            // The page is switched off by the action given to the fade, since hiding it right away
            // would leave nothing to fade. The callback holds its own reference to the page and
            // does not use the panel.
            engine::Ref<CarDetailPage> page = carDetailPage;
            HVHelper::OnFadeDownPanelWithAction(carDetailPageCanvasGroup.get(), kFadeTime, false, [page] {
                if (page) page->gameObject()->SetActive(false);
            });
        } else if (carDetailPage)
            carDetailPage->gameObject()->SetActive(false);
        if (carButtonsPanel) carButtonsPanel->SetActive(true);
    } else {
        // Undoes the step to -1, so a later visit counts from the grid again.
        _pageIndex = 0;
        if (panelOpener) panelOpener->OpenPanel(0);
    }
}
