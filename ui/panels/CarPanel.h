#pragma once
// The car information panel of the car's radial menu: the facts of one car.
#include <memory>

#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"

class CarData;
class ICar;

class CarPanel : public BaseUIPanel {
public:
    // One line per fact: name, year, mileage, gear, damage, paint, market value.
    engine::Ref<engine::Text> carNameText;
    engine::Ref<engine::Text> carFactsText;
    ICar* car = nullptr;

    // Data: an ICar*.
    void Init(const std::any& data) override;
    void Back() override { Close(); }
    void Close() override;

    // The facts text for a record (shown in the panel).
    static std::string FactsText(const CarData& data);
};
