#pragma once
// The radial menu's slot record: what its owner hands the menu panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "ui/panels/CircleMenu.h"

namespace engine {
class Sprite;
}

class CircleMenuData {
public:
    std::string id;
    std::string title;  // localised
    std::string desc;   // localised
    std::shared_ptr<engine::Sprite> icon;
};

class CircleMenu::CircleMenuSlots {
public:
    struct Slot {
        std::shared_ptr<CircleMenuData> data;
        bool isLock = false;
    };
    // The chosen slot index; the owner listens while enabled.
    engine::Action<int> selectIndex;
    std::vector<Slot> slots;
};
