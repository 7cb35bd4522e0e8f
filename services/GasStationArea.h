#pragma once
// The gas station: the car's tank and nitro are filled for cash while a
// button is held, charged by the litre added, or both filled at once for
// premium currency.
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "services/CarAreaBase.h"
#include "services/HVPaymentInfo.h"
#include "ui/panels/BaseUIPanel.h"

class Skill;

class GasStationArea : public CarAreaBase {
public:
    GasStationArea() { areaID = AreaID::GasStation; }

    std::shared_ptr<Skill> priceSkill;
    engine::Ref<engine::AudioSource> workSound;
    float addValue = 2;  // litres of fuel per second of holding; nitro gets 0.3 of it

    float GetGasPrice() const;  // per litre
    float GetNosPrice() const;  // per second of nitro
    float GetAddValue() const { return addValue; }
    bool CheckCarForStartArea() override;
    void StartArea() override;
};

class GasStationPanel : public BaseUIPanel {
public:
    GasStationPanel() {
        panelID = PanelID::GasStationPanel;
        showCursor = true;
    }

    // A tank counts as full this close to its capacity (litres or seconds).
    static constexpr float kFullTolerance = 0.01f;
    static constexpr float kNeedleSweep = -138.0f;  // degrees at full

    engine::Ref<GasStationArea> area;
    CarRef _car;
    float gasLtPrice = 0;  // per litre
    float nosLtPrice = 0;  // per second of nitro
    float addValue = 1;
    bool addingGas = false;
    bool addingNos = false;
    engine::Ref<engine::Transform> fuelPanel, fuelNeedle, nosPanel, nosNeedle;
    engine::Ref<engine::Image> fuelWarner;
    engine::Color fuelWarnerStartColor{1, 1, 1, 1};
    engine::Ref<engine::Button> nosAddButton;
    engine::Ref<engine::GameObject> infoPrice;
    HVPaymentInfo hvPaymentInfo;
    engine::Ref<engine::Button> hvPaymentButton;
    engine::Ref<engine::Text> fuelHVPriceText;

    void Awake() override;
    void Init(const std::any& data) override;
    void Update() override;
    void Back() override { Close(); }
    void Close() override;

    void AddGas();
    void UpGas() { StopAddGas(); }
    void AddNos();
    void UpNos() { StopAddNos(); }
    void StopAddGas();
    void StopAddNos();
    void FuelWithHVCoin();

    // Needle angle (degrees about z) of a level of a capacity; 0 without capacity.
    static float NeedleAngle(float level, float capacity);
    // The litres (or seconds) a frame adds: no more than the room left and
    // than the cash pays for at the price per unit.
    static float AffordableAmount(float wanted, float room, float cash, float pricePerUnit);

private:
    ICarController* Controller() const;
    bool HasNitroKit() const;
    float NosCapacity() const;
    bool TanksFull() const;
    void SetNeedle(const engine::Ref<engine::Transform>& needle, float angle);
    void Grow(const engine::Ref<engine::Transform>& t, float scale);
    void PumpSound();
};
