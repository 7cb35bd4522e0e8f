#pragma once
// The paid catalogue: tiles of selected models and, for a cash fee per look,
// a detail page on one of them (value, years, top speed, body, tier, kits and
// marks). The list and the fee are the data asset "CarDetails/CarDetails".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

class PanelOpener;

struct CarDetail {
    std::shared_ptr<CarData> carData;
    std::shared_ptr<engine::Sprite> carIcon;
    bool luxuryStatus = false;

    bool LuxuryStatus() const { return luxuryStatus; }
};

class CarDetails_SO {
public:
    int carDetailPrice = 0;  // money per detail page
    std::vector<CarDetail> carDetailDatas;

    int CarDetailPrice() const { return carDetailPrice; }
    const std::vector<CarDetail>& CarDetailDatas() const { return carDetailDatas; }
};
// A model is written as its catalogue path ("Cars/Catalogue/<name>"); the icon
// by sprite name. A model that does not load is left out of the list.
void from_json(const engine::Json& j, CarDetails_SO& v);

class CarDetailButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> carIcon;
    engine::Ref<engine::Text> carNameTxt, priceTxt;
    engine::Ref<engine::Image> tierBackgroundImage;
    const CarDetail* _carDetail = nullptr;

    void Initialize(const CarDetail& detail, const std::string& priceText, std::shared_ptr<engine::Sprite> tier);
    void LocalizationChanged(const std::string& priceText);
};

class CarDetailPage : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> carIcon;
    engine::Ref<engine::Text> carNameTxt;
    std::shared_ptr<engine::Sprite> tickIcon, crossIcon;
    engine::Ref<engine::Image> tierBackground;
    // VeryLow, Low, Mid, High, Ultra, AuctionUltra.
    std::array<engine::Color32, 6> tierColors{{{150, 150, 150, 255},
                                               {90, 170, 90, 255},
                                               {70, 130, 210, 255},
                                               {150, 80, 200, 255},
                                               {230, 150, 40, 255},
                                               {220, 60, 60, 255}}};
    engine::Ref<engine::Image> iapStatusIcon;
    engine::Ref<engine::Text> marketValueTxt, minMaxYearTxt, maxSpeedTxt, vehicleTypeTxt, tierLevelTxt;
    engine::Ref<engine::Text> defaultKitsTxt, addableKitsTxt;
    engine::Ref<engine::Image> tuningStatusIcon, specialEditionStatusIcon, luxuryStatusIcon;

    void Initialize(const CarDetail& detail);
    void SetupVisuals(const CarDetail& detail);
    void SetupStats(const CarDetail& detail);
    void SetupIcons(const CarDetail& detail);
    void SetupKits(const CarDetail& detail);
    engine::Color GetTierColor(CarData::CarLevel level) const;
    // The translated kit names joined by " - "; kits without a translation are left out.
    static std::string GetKitsString(const std::vector<CarData::CarKit>& kits);

private:
    void Mark(const engine::Ref<engine::Image>& image, bool yes) const;
};

class CarDetailsPanel : public engine::MonoBehaviour {
public:
    static constexpr const char* CAR_DETAILS_RESOURCES_PATH = "CarDetails/CarDetails";
    static constexpr float kFadeTime = 0.3f;  // s

    engine::Ref<PanelOpener> panelOpener;
    engine::Ref<CarDetailPage> carDetailPage;
    engine::Ref<engine::CanvasGroup> carDetailPageCanvasGroup;
    engine::Ref<engine::GameObject> carButtonsPanel;
    std::vector<engine::Ref<CarDetailButton>> carDetailButtons;
    std::shared_ptr<CarDetails_SO> carsData;
    std::int8_t _pageIndex = 0;  // pages deep
    int carDetailPrice = 0;      // money

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Initialize();
    void LocalizationChanged();
    // Charges the fee and opens the page; without the cash nothing happens.
    void OpenCarDetailPage(int index);
    void Back();

private:
    std::string PriceText() const;
};
