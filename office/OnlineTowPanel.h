#pragma once
// The online tow page: every owned car with its photo; a chosen car is
// brought to the office's drop-off point or sent onto a free repair lift.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/hub/CarLevel.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "ui/interaction/IInteractable.h"

class ICar;
class Office;

// One row of the list.
class OnlineTowSlots : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;  // the row's own button, taken when enabled
    engine::Ref<engine::Image> carImage, backgroundImage;
    engine::Ref<engine::Text> carName;
    engine::Ref<engine::Button> towBtn;
    engine::Ref<engine::GameObject> towInfoPanel;  // the car stands at the drop-off point

    void OnEnable() override;
    void OnDisable() override;

    void SetButtonListener(std::function<void(int, bool)> callback, int index, bool flag);
    void SetCarName(const std::string& name);
    void SetTowInfo(bool atOffice);
    void SetBackgroundSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetCarSprite(std::shared_ptr<engine::Sprite> sprite);
    std::shared_ptr<engine::Sprite> GetCarSprite() const;
    std::shared_ptr<engine::Sprite> GetBackgroundSprite() const;
    void RemoveAllListenersButton();
};

class OnlineTowPanel : public engine::MonoBehaviour {
public:
    static constexpr float kPrice = 1000.0f;  // money, towing and lift alike

    std::vector<engine::Ref<OnlineTowSlots>> onlineTowButtons;
    engine::Ref<engine::GameObject> haveNotCar;
    engine::Ref<engine::GameObject> TowPanel;
    engine::Ref<engine::Text> towPanelText;
    engine::Ref<engine::Image> towPanelImage;
    int currentIndex = 0;
    engine::Ref<engine::Image> carTierImage;
    engine::Ref<engine::Text> repairPriceTxt, towPriceTxt;
    engine::Ref<engine::GameObject> verticalImage;
    engine::Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    Office* office = nullptr;
    // The office's own lists while the page is shown; empty otherwise.
    const std::vector<ICar*>* officeCars = nullptr;
    const std::vector<ICar*>* officeSellingCars = nullptr;
    std::string path;                    // the car-photo folder
    std::vector<std::string> filePaths;  // its PNG files at the last build

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCarsForOnlineTow();
    void OpenCarTowInfoPanel(int index, bool caseCar);
    void SendCarToTow();
    void SendCarToRepair();

    engine::Color TierColor(hub::CarLevel level) const;

private:
    ICar* Current() const;
    bool OnSale(ICar* car) const;
    void RefreshRow(int index);
    void DeletePhotosOfGoneCars();
};

// The office's tow desk: shows the tow page on a screen of its own and hands
// the input back when the page is closed (or when another screen took over).
class OnlineTowDesk : public engine::MonoBehaviour, public IInteractable {
public:
    bool isInteractable = true;
    InteractID interactID = InteractID::Computer;
    engine::Ref<engine::GameObject> screen;  // the page's root, hidden until used

    InteractID Interact_ID() const override { return interactID; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;
    void Close();
    bool IsOpen() const { return screen && screen->activeSelf(); }
    void Update() override;
};
