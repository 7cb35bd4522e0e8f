#pragma once
// The tablet's car sale site: the list of the office's cars, the post editor
// (price, title, photos) that puts a car on sale or takes it off, and the
// photo chooser that doubles as the gallery.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "trading/CarInfoPanels.h"
#include "ui/widgets/UIWidgets.h"

class ICar;
class Tablet_CarSaleSite;
class Tablet_PostPanel;
class GetPhotosPanel;

class Tablet_CarSlot : public engine::MonoBehaviour {
public:
    ICar* car = nullptr;
    std::shared_ptr<CarData> data;
    engine::Ref<Tablet_CarSaleSite> manager;
    engine::Ref<engine::Text> carName, carInfo, carYear, carKM;
    engine::Ref<engine::Image> carColor;
    engine::Ref<engine::Text> carState;
    engine::Ref<engine::Image> carIcon, stateBar;
    engine::Color onSaleColor{0.25f, 0.7f, 0.35f, 1}, notOnSaleColor{0.9f, 0.65f, 0.2f, 1},
        notInGarageColor{0.55f, 0.55f, 0.6f, 1};
    std::string onsale, notgarage, notonsale;

    void OnEnable() override;
    void OnDisable() override;
    void Init(Tablet_CarSaleSite* manager, ICar* car);
    void Click_SellButton();

private:
    void Localize();
    void Fill();
};

class Tablet_CarSaleSite : public engine::MonoBehaviour {
public:
    std::vector<ICar*> allCar;
    std::vector<engine::Ref<Tablet_CarSlot>> carSlots;
    ICar* selectCar = nullptr;
    engine::Ref<Tablet_PostPanel> postPanel;
    engine::Ref<PanelOpener> panelOpener;  // page 0 the list, page 1 the post
    engine::Ref<engine::GameObject> noHaveCarText;
    engine::Ref<engine::Text> leftAllCars, leftSalesCar, leftNotSalesCar;
    int allCount = 0, salesCount = 0, notSalesCount = 0;
    int listed = 0;  // rows filled by the last listing
    // The list scrolls through every car of the category, as many rows at a
    // time as the page has; `firstRow` is the first car shown.
    int category = 0;
    int firstRow = 0;
    std::vector<ICar*> listedCars;  // the category's cars, in the office's order
    engine::Ref<engine::GameObject> scrollUp, scrollDown;

    void OnEnable() override;
    void Update() override;
    void UpdateCars() { SetCategory(0); }
    // 0 all cars, 1 cars on sale, anything else cars not on sale.
    void SetCategory(int id);
    void SelectCar(Tablet_CarSlot* slot);
    // By `rows` (negative: back towards the first car), kept within the list.
    void Scroll(int rows);

private:
    void ShowRows();
};

class Tablet_PostPanel : public engine::MonoBehaviour {
public:
    static constexpr float kTutorialPrice = 10000.0f;
    ICar* car = nullptr;
    std::shared_ptr<CarData> data;
    std::vector<engine::Ref<engine::Image>> carIcons;  // the photo slots
    std::shared_ptr<engine::Sprite> addPhotoIcon;
    engine::Ref<GetPhotosPanel> photoPanel;
    int _selectedPhotoIndex = 0;
    engine::Ref<engine::GameObject> sellPricePanel, namePanel;
    engine::Ref<engine::InputField> postSellPriceField, postNameField;
    engine::Ref<engine::Text> brandText, modelText, yearText, milText, gearsText, buyPriceText, masrafPriceText;
    engine::Ref<CarDamagePanel> damagePanel;
    std::vector<CarInformationPanel::CarInventoryItem> items;
    engine::Ref<engine::GameObject> addPostButton, removePostBttn, parkText, tutorialText, icons;
    engine::Ref<engine::Text> damageText, paintText, dirtText, fuelText;
    engine::Ref<engine::Image> damageFillAmount, paintFillAmount, dirtyFillAmount, fuelFillAmount;
    engine::Ref<PanelOpener> panelOpener;
    engine::Ref<Tablet_CarSaleSite> tabletCarSaleSite;
    bool isTutorial = false;
    engine::Ref<ShowCarPrice> showCarPrice;
    engine::Ref<engine::GameObject> warningRequiringTabletPanel;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init(ICar* car);
    // false when nothing was posted (no number, a price of 0 or less, a car not standing idle in the yard).
    bool AddPostButton();
    void RemovePostButton();
    void UpdateSellPrice(float price);
    void UpdatePostName(const std::string& name);
    void SelectPhotoSlot(int id);
    void RemovePhotoSlot(int id);
    void SelectPhoto(const std::shared_ptr<engine::Sprite>& image);
    void BackToPostPanel();
    void RefreshPhotos();

    // The suggested price of a car without one: int(market value + sale-side corrections).
    static float SuggestedPrice(const CarData& d);
    static std::string SuggestedTitle(const CarData& d);
    // The number in a price text (its digits and one decimal point); none without a digit.
    static std::optional<float> ParsePrice(const std::string& text);
    // Whether the post can be edited: in the yard and standing idle.
    bool Editable() const;

private:
    void ApplyPostSettings();
    void ShowChooser(bool on);
};

class TabletPhotoSlot : public engine::UIBehaviour {
public:
    engine::Ref<GetPhotosPanel> panel;
    engine::Ref<engine::Button> removeBttn, selectBttn;
    std::shared_ptr<engine::Texture2D> texture;
    std::string path;
    engine::Ref<engine::Image> image;  // shows the photo

    unsigned HandledEvents() const override { return engine::kPointerEnterExit; }
    void OnPointerEnter(const engine::PointerEventData&) override { SetButtonsAlpha(1); }
    void OnPointerExit(const engine::PointerEventData&) override { SetButtonsAlpha(0); }
    void Init(GetPhotosPanel* panel, std::shared_ptr<engine::Texture2D> tex, bool remove, bool select,
              const std::string& path);
    void Select();
    void Remove();

private:
    void SetButtonsAlpha(float a);
};

class GetPhotosPanel : public engine::MonoBehaviour {
public:
    static constexpr int kTextureSize = 500;  // px before the decoder resizes it
    bool isRemoveable = true, isSelectable = false;
    std::string dataPath;
    std::vector<engine::Ref<TabletPhotoSlot>> photoSlots;
    engine::Action<std::shared_ptr<engine::Sprite>> selectPhoto;
    engine::Ref<engine::GameObject> noHavePhotoText;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> cachePhotos;
    int photoCount = 0;  // photos of the last refresh (those given a slot were readable)

    void OnEnable() override;
    void OnDestroy() override { cachePhotos.clear(); }
    void UpdatePhotos();
    void SelectPhoto(const std::shared_ptr<engine::Sprite>& image) { selectPhoto.Invoke(image); }
    void RemovePhotoToData(const std::string& path);
};

// A photo slot of the post: a tap picks a photo for it, the secondary button removes its photo.
class Tablet_PostPhotoSlot : public engine::UIBehaviour {
public:
    engine::Ref<Tablet_PostPanel> postPanel;
    int id = 0;
    unsigned HandledEvents() const override { return engine::kPointerDownUp; }
    void OnPointerDown(const engine::PointerEventData& e) override;
};
