#pragma once
// A title and a description for the info panel; InfoPanel::Info.
#include <string>
#include <utility>

namespace hub {
class PanelInfo {
public:
    std::string title;
    std::string desc;
    PanelInfo() = default;
    PanelInfo(std::string t, std::string d) : title(std::move(t)), desc(std::move(d)) {}
};
}  // namespace hub
