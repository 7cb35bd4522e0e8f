#pragma once
// The panel that is current while the player drives.
#include "engine/core/Object.h"
#include "ui/panels/BaseUIPanel.h"

class ICar;

class DrivePanel : public BaseUIPanel {
public:
    ICar* car = nullptr;  // none when opened without data
    engine::Ref<engine::GameObject> carNotUsable;

    // Data: an ICar*, or empty.
    void Init(const std::any& data) override;
    void Back() override { Close(); }
    void Close() override;
};
