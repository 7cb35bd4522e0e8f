#pragma once
// The radial menu (panel 7): one sector per slot of the record it is opened
// with. The pointer (or the right stick) picks a sector, a press chooses it;
// a locked slot closes the menu without a choice. The chosen index goes to
// the record's callback, after the UI is back in the game.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "base/hub/ForwardTypes.h"
#include "ui/panels/BaseUIPanel.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

// One kind of slot: its id, the localised title and description, the icon.
struct CircleMenuData {
    std::string id;
    std::string title;
    std::string desc;
    std::shared_ptr<engine::Sprite> icon;

    void Localize();
    std::string GetCopyData() const;
};

// The record a radial menu is opened with: its slots and the choice callback.
class hub::CircleMenuSlots {
public:
    struct Slot {
        std::shared_ptr<CircleMenuData> data;
        bool isLock = false;
    };
    engine::Action<int> selectIndex;
    std::vector<Slot> slots;
};

class CircleMenu : public BaseUIPanel {
public:
    using CircleMenuSlots = hub::CircleMenuSlots;

    int buttonCount = 0;
    std::vector<engine::Ref<engine::Image>> buttonImages;
    std::vector<engine::Ref<engine::Transform>> pivots;
    engine::Vector2 mousePosition;                    // pixels
    engine::Vector2 fromVector2M{0.5f, 1.0f};         // screen fractions: the direction of angle 0
    engine::Vector2 centerCircle{0.5f, 0.5f};         // screen fractions
    engine::Vector2 toVector2M;                       // screen fractions
    float angle = 0.0f;                               // degrees
    int CurMenuIndex = -1;
    int OldMenuIndex = -1;
    engine::Color selectedColor{0.95f, 0.55f, 0.16f, 0.95f};
    engine::Color defColor{0.12f, 0.14f, 0.19f, 0.92f};
    engine::Color lockColor{0.35f, 0.35f, 0.38f, 0.8f};
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> titleText;
    engine::Color textDefColor{0.95f, 0.96f, 0.97f, 1.0f};
    engine::Color textLockColor{0.63f, 0.66f, 0.72f, 1.0f};
    CircleMenuSlots* menu = nullptr;
    float iconRadius = 300.0f;  // canvas units from the centre to a sector's icon

    CircleMenu() { inputType = InputManager::InputType::GameUI; }

    void Init(const std::any& data) override;
    void UpdateMenu();
    void Update() override;
    void UpdateMousePosition();
    // Pointer position in screen fractions (tests and the right stick use it directly).
    void UpdatePointer(const engine::Vector2& fractions);
    void CheckClose();
    bool MouseInMiddle() const;
    void Back() override { Close(); }
    void Close() override;

    // The sector under a pointer at `fractions` for `count` sectors; -1 in the dead zone.
    static int IndexAt(const engine::Vector2& fractions, int count, const engine::Vector2& from = {0.5f, 1.0f},
                       const engine::Vector2& center = {0.5f, 0.5f});
    static float AngleAt(const engine::Vector2& fractions, const engine::Vector2& from = {0.5f, 1.0f},
                         const engine::Vector2& center = {0.5f, 0.5f});

private:
    bool SlotLocked(int index) const;
    void Restore(int index);
    void Highlight(int index);
    bool broken_ = false;  // the record does not fit the scene's buttons
};
