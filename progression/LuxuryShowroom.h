#pragma once
// The luxury showroom in town: open on its weekdays, it shows one drawn
// luxury car per display slot and a turning store car. At a slot the player
// previews factory colours or a sticker under an orbit camera and buys the
// car for cash or premium currency; the bought car is moved to a free
// delivery point outside and booked like any purchase.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/time/ITimeControl.h"
#include "core/time/TimeManager.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/ui/Widgets.h"
#include "progression/LuxuryCars.h"
#include "ui/interaction/IInteractable.h"
#include "ui/panels/BaseUIPanel.h"

class CarData;
class CarsData;
class ICar;
class TutorialManager;
class LuxuryManager;
namespace engine {
class AudioSource;
class Renderer;
class Collider;
class Image;
class Text;
class CanvasGroup;
}  // namespace engine

// One display slot: the interactable in front of its exhibited car.
class LuxuryCarPartController : public engine::MonoBehaviour, public IInteractable {
public:
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<LuxuryManager> luxuryManager;
    const ::LuxuryCarData* luxuryCarData = nullptr;
    std::shared_ptr<engine::Texture> stickerTexture;
    engine::MaterialPropertyBlock materialPropertyBlock;
    std::vector<engine::Renderer*> carRenderers;
    std::string defaultColorHexCode, selectedColorHexCode;
    bool isInteractable = false;

    InteractID Interact_ID() const override { return InteractID::LuxuryCarPart; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void Initialize(const ::LuxuryCarData* entry, ICar* car);
    void SelectSticker(std::shared_ptr<engine::Texture> texture);
    void SelectColor(const engine::Color& colour);
    // Both return whether the car was bought.
    bool BuyWithMoney(float price);
    bool BuyWithHc(int price, int stickerIndex, bool withSticker);
    void Back();
    void RestoreCar();
    void ResetCarPartController();

    const ::LuxuryCarData* LuxuryCarData() const { return luxuryCarData; }
    std::shared_ptr<::CarData> CarData() const;
    engine::Transform* SpawnPoint() const { return spawnPoint.get(); }
    // The exhibited car while it still exists.
    ICar* Car() const;

    void OnDisable() override;

private:
    // The purchase both payments share; false when nothing was bought.
    bool Book(ICar* car, float price, int coins) const;
    bool Buy(bool withSticker, int stickerIndex, const std::function<bool(ICar*)>& book);
    void Release();
    void ApplyLook(const engine::Color& tint, const std::shared_ptr<engine::Texture>& texture);
    ICar* iCar_ = nullptr;
    engine::Ref<engine::GameObject> carObject_;
};

// A store car turning on its stand; buying it goes through the store.
struct LuxuryIAPFakeCar {
    int carPurchaseID = -1;  // the store's product index
    engine::Ref<engine::GameObject> model;
};

class LuxuryIAPCarPartController : public engine::MonoBehaviour, public IInteractable {
public:
    // The store purchasing service: buys the store car with this product index.
    std::function<void(int)> iAPManager;
    // Opens the shop before the store's sheet shows.
    std::function<void()> openShop;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Collider> triggerCollider;
    float rotationSpeed = 6.0f;  // s per turn
    std::vector<LuxuryIAPFakeCar> luxuryFakeIAPCars;
    engine::Ref<engine::GameObject> selectedCar;
    int selectedCarIndex = -1;
    bool isInteractable = false;
    bool rotating = false;

    InteractID Interact_ID() const override { return InteractID::LuxuryiAPCarPart; }
    bool IsInteractable() const override { return isInteractable; }
    void SetIsInteractable(bool value) override { isInteractable = value; }
    void OnInteract() override;

    void Initialize();
    void ResetCarPartController();
    void Update() override;
    void OnDisable() override;
};

class LuxuryManager : public engine::MonoBehaviour, public ITimeControl {
public:
    static constexpr float kPointHalfSize = 0.5f;  // m, the box that finds a car on a delivery point

    std::vector<TimeManager::Day> openDays;
    std::vector<engine::Ref<engine::GameObject>> peopleGroups;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;  // delivery points, in order
    std::vector<engine::Ref<LuxuryCarPartController>> luxuryCarPartControllers;
    engine::Ref<engine::GameObject> luxuryGamePanelIcon, luxuryDrivePanelIcon;
    engine::Ref<LuxuryIAPCarPartController> luxuryIAPCarPartController;
    engine::Ref<engine::Transform> freeLookCameraTarget;
    engine::Ref<engine::GameObject> freeLookCamera;
    engine::Ref<engine::AudioSource> atmosphereSoundSource;
    engine::Ref<class LuxuryCarPartPanel> luxuryCarPartPanel;
    std::shared_ptr<LuxuryCarsSO> luxuryCarsSO;
    std::shared_ptr<CarsData> carsData;  // the catalogue the list names its cars from
    // The sale desk that books a bought car: its cash price, or its premium
    // price when coins > 0 (the trading layer's purchase); false when refused.
    std::function<bool(ICar*, float price, int coins)> bookPurchase;
    std::vector<const LuxuryCarData*> luxuryCarDatas;
    std::vector<std::shared_ptr<::CarData>> carDatas;
    std::vector<ICar*> luxuryICars;
    TutorialManager* tutorialManager = nullptr;
    TimeManager* timeManager = nullptr;
    bool isOpenToday = false;

    LuxuryManager();

    std::string Name() const override { return "Luxury"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return true; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return false; }
    void TimeControl(TimeManagerDayInfo info) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OnCheckLuxuryDay();
    bool CheckEmptySlot() const;
    engine::Transform* GetLuxurySpawnPosition() const;
    void SetFreeLookCameraSettings(bool on, engine::Transform* target);
    void ResetLuxury();
    bool IsOpenDay(TimeManager::Day day) const;
    // Gives a saved sticker car its sticker textures and paints it.
    void PaintStickerCar(ICar* car) const;

private:
    bool Tutorial() const;
    void Open();
    void Close();
    void Setup();
    void ShowIcons(bool on);
    void ShowAmbience(bool on);
    bool IsFree(engine::Transform* point) const;
    bool registered_ = false;
};

class LuxuryStickerButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> stickerImage;
    const LuxuryCarStickerData* stickerData = nullptr;
    engine::Ref<engine::RectTransform> rect;

    void Awake() override;
    void Initialize(const LuxuryCarStickerData* sticker);
    void ResetButtonState();
};

class LuxuryCarPartPanel : public BaseUIPanel {
public:
    static constexpr float kFadeSeconds = 0.3f;

    LuxuryCarPartPanel() {
        panelID = PanelID::LuxuryCarPartPanel;
        inputType = InputManager::InputType::GameUI;
        showCursor = true;
    }

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<LuxuryStickerButton>> stickerButtonList;
    std::vector<engine::Ref<engine::RectTransform>> colorButtonList;
    std::vector<engine::Color> paintColors;
    struct Tab {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Image> buttonImage;
        engine::Ref<engine::Text> buttonText;
    };
    Tab stickerTab, colorTab;
    engine::Ref<engine::Image> factoryColorImage;
    engine::Ref<engine::RectTransform> tickIcon;
    engine::Ref<engine::Button> buyCarWithMoneyBttn, buyCarWithHCBttn, rewardHcBttn;
    engine::Ref<engine::Text> rewardDescriptionTxt, rewardTimerTxt;
    engine::Ref<engine::Text> carNameTxt, carMileageTxt, carYearTxt, carTierTxt, carKitTxt, carStickerPriceTxt,
        carMoneyPriceTxt;

    engine::Ref<LuxuryCarPartController> currentController;
    const LuxuryCarData* luxuryCarData = nullptr;
    std::shared_ptr<::CarData> carData;
    const std::vector<LuxuryCarStickerData>* carStickerData = nullptr;
    engine::Color selectedColor = engine::Color::white();
    int selectedStickerIndex = -1;
    int selectedColorIndex = 0;
    int carStickerPrice = 0;
    float carMoneyPrice = 0.0f;
    bool selectSticker = false;
    bool isIAPCar = false;

    void Init(const std::any& data) override;
    void Back() override;
    void Close() override;
    void OnDisable() override;

    void OpenSelectPanel(bool stickerTabOn);
    void SelectSticker(int index);
    void SelectColor(int index);
    void RestoreCar();
    void BuyWithMoney();
    void BuyWithHC();
    void BuyIAPCarWithHC();
    void ShowRewardedAd();
    void RewardCooldownStarted();
    void RewardCooldownCompleted();
    void CooldownTimerUpdated(int seconds);

    void SetBuyButtonState(bool premium);
    // The kit line: each translated kit followed by two blanks.
    static std::string KitLine(const ::CarData& car);

private:
    void Bind();
    void Unbind();
    void ResetState();
    void SetPriceText();
};
