#pragma once
// The car information panel of the car's radial menu: the facts of one car.
#include <memory>
#include <vector>

#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"

class CarData;
class ICar;

// A view of one car record inside a panel (the trading sub-panels); the car
// panel fills its views instead of its facts text when it has any.
class ICarRecordView {
public:
    virtual ~ICarRecordView() = default;
    virtual void ShowRecord(const std::shared_ptr<CarData>& record) = 0;
};

class CarPanel : public BaseUIPanel {
public:
    // One line per fact: name, year, mileage, gear, damage, paint, market value.
    engine::Ref<engine::Text> carNameText;
    engine::Ref<engine::Text> carFactsText;
    ICar* car = nullptr;
    std::vector<engine::Ref<engine::Component>> recordViews;  // each an ICarRecordView

    // Data: an ICar*.
    void Init(const std::any& data) override;
    void Back() override { Close(); }
    void Close() override;

    // The facts text for a record (shown in the panel).
    static std::string FactsText(const CarData& data);
};
