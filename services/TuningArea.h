#pragma once
// The tuning bay: holds one car, opens the tuning panel, owns the cash price
// rules of kits, wheels, wheel set-up, light and plate, the section cameras
// and the tutorial's tuning step. The car-value formulas read its wheel price.
#include <memory>
#include <vector>

#include "core/economy/WheelPrices.h"
#include "services/CarAreaBase.h"

class Skill;
class CarData;

class TuningArea : public CarAreaBase, public WheelPriceSource {
public:
    TuningArea() { areaID = AreaID::Tuning; }

    // Cash price per kit slot index; 1-4, 6 and 7 are computed for the car on the bay.
    std::vector<float> kitPrices = std::vector<float>(8, 0.0f);
    // Base cash price per wheel model the car-value formulas read (scene values).
    std::vector<float> wheelPrices;
    // Premium price per wheel model (whole coins).
    std::vector<int> wheelHCPrices;
    // Base cash price per wheel model the panel prices from and Back restores;
    // taken from wheelPrices, else the wheel price asset, when empty.
    std::vector<float> defaultWheelPrices;
    // The tuning-price skill; the discounts apply once it is learned.
    std::shared_ptr<Skill> priceSkill;
    engine::Ref<engine::AudioSource> kitSound;
    engine::Ref<engine::GameObject> currentActiveCamera;
    engine::Ref<engine::GameObject> suspensionCam, lightCam, plateCam, backPlateCam, wheelCam, SpoilerCam,
        RearBumperCam, HoodCam, MirrorsCam;

    void Awake() override;
    void StartArea() override;
    bool CheckCarForStartArea() override;

    float GetKitPrice(int index) const;
    float GetWheelTuningPrice() const;
    float GetLightPrice() const;
    float GetPlatePrice() const;
    // Cash price of a wheel model for `car`: its level's quality multiplier
    // times the base price, less the learned wheel discount. Computed per car,
    // so a car tuned earlier never prices another.
    float GetWheelPrice(const CarData& car, int wheelModelIndex) const;
    void SetKitPrice(float price, int index);
    void SetWheelPrice(float price, int index);
    // At every kit, wheel set-up, light, plate and wheel-model purchase: the
    // tutorial's tuning step closes the panel.
    void BuyTuning();
    // Shows `cam` and hides the camera in use.
    void SetCamera(engine::GameObject* cam);
    // The nine section cameras hidden.
    void HideSectionCameras();

    // Base price of a wheel model less the learned wheel discount, the same
    // for every car: the car-value formulas scale it by the car's level.
    // An index outside the list logs and gives 0.
    float GetWheelPrice(int wheelModelIndex) const override;

    // The price the car-value formulas use: the scene's bay when there is
    // one, else the same rule over the wheel price asset and DefaultPriceSkill.
    static float GetSceneWheelPrice(int wheelModelIndex);
    static std::shared_ptr<Skill>& DefaultPriceSkill();
    static void ResetForTests();
    static float WheelPrice(const std::vector<float>& prices, const Skill* priceSkill, int wheelModelIndex);

private:
    bool Learned() const;
};
