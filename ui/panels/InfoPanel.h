#pragma once
// A title and a description, sent already localised (the service areas' notices).
#include <string>

#include "engine/ui/Widgets.h"
#include "ui/panels/BaseUIPanel.h"

class InfoPanel : public BaseUIPanel {
public:
    class Info {
    public:
        std::string title;
        std::string desc;
        Info() = default;
        Info(std::string t, std::string d) : title(std::move(t)), desc(std::move(d)) {}
    };

    engine::Ref<engine::Text> infoTitle;
    engine::Ref<engine::Text> infoDesc;

    // Data: an InfoPanel::Info.
    void Init(const std::any& data) override;
    void Back() override { Close(); }
    void Close() override;
};
