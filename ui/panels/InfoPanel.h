#pragma once
// A title and a description, sent already localised (the service areas' notices).
#include <string>

#include "base/hub/PanelInfo.h"
#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"

class InfoPanel : public BaseUIPanel {
public:
    using Info = hub::PanelInfo;

    engine::Ref<engine::Text> infoTitle;
    engine::Ref<engine::Text> infoDesc;

    // Data: an InfoPanel::Info.
    void Init(const std::any& data) override;
    void Back() override { Close(); }
    void Close() override;
};
