#pragma once
// The main menu's list of owned cars, read from the save: one tile per car
// with a purchase photo, then the cars won from cases; a car sells for 40 %
// of what was paid for it, singly or all at once, and the list writes the
// office and game-manager files itself.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

class MainMenu;
class CarData;
class CarsData;
class CarSaveData;
struct GameData;

class CarInventoryButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> carImage, backgroundImage;
    engine::Ref<engine::Text> carName;

    void OnEnable() override;
    void OnDisable() override;
    void SetButtonListener(std::function<void(int, bool)> callback, int index, bool caseCar);
    void RemoveAllListenersButton();
    void SetCarName(const std::string& name);
    void SetCarSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite);
    std::string GetCarName() const;
    std::shared_ptr<engine::Sprite> GetCarSprite() const;
    std::shared_ptr<engine::Sprite> GetBackgroundSprite() const;
};

class CarInventory : public engine::MonoBehaviour {
public:
    static constexpr float kSellShare = 0.4f;      // of the price paid
    static constexpr float kLowBuyPrice = 500.0f;  // money; below it the catalogue value is the base

    engine::Ref<MainMenu> mainMenu;
    engine::Ref<engine::GameObject> sellPanel;
    engine::Ref<engine::Image> sellPanelCarImage, sellPanelCarRatingImage;
    engine::Ref<engine::Text> sellPanelCarNameText, sellPanelCarAmountText;
    engine::Ref<engine::Button> sellNowBtn;
    engine::Ref<engine::Text> haveNotCar;
    engine::Ref<engine::Text> FirstUpdateJoinTxt;
    engine::Ref<engine::GameObject> sellAllPanelParent;
    engine::Ref<engine::Text> sellAllMoneyTxt;
    engine::Ref<engine::Button> sellAllPanelOpenBtn, sellAllButton;
    std::vector<engine::Ref<CarInventoryButton>> carInventoryButtons;
    std::vector<engine::Ref<CarInventoryButton>> caseCarInventoryButtons;
    std::map<std::string, std::shared_ptr<engine::Sprite>> carSpriteCache;
    std::shared_ptr<engine::Sprite> caseCarSprite;
    std::vector<std::string> filePaths;
    std::string path;
    bool isPlayerFirstJoinInventory = false;
    int sellCarPrice = 0;     // money, the single sale under way
    int sellAllCarPrice = 0;  // money, the sell-all total
    int sellIndex = -1;       // the car of the single sale under way
    bool sellIsCase = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetInventory();
    void SetCaseCarInventory(std::vector<engine::Ref<CarInventoryButton>> tiles);
    // The single-sale price; none for a car the save does not hold.
    std::optional<float> GetSellPrice(int index, bool caseCar) const;
    void OpenSellPanel(int index, bool caseCar);
    void OpenAllSellPanel();
    void SellAllCars();
    void SellCar(int index);
    void SellCaseCar(int index);
    static std::shared_ptr<engine::Sprite> GetBackgroundSpriteOfCarLevel(const CarData& car);

    // 40 % of the base: the price paid, or the catalogue value when under 500
    // (the price paid when the catalogue does not know the car).
    static float OwnedCarPrice(float buyPrice, std::optional<float> catalogueValue);
    static float CaseCarPrice(float marketValue);

private:
    std::shared_ptr<GameData> Data() const;
    std::shared_ptr<CarsData> Catalogue() const;
    void RefreshCurrency() const;
    void SaveParts() const;
    // A sold car must not stay on a repair lift's saved slot.
    static void ClearRepairSlot(GameData& data, const std::string& specialID);
    void HideTiles();
    mutable std::shared_ptr<CarsData> catalogue_;
};
