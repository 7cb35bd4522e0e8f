#pragma once
// Gamepad button pictures of the two layouts ("Input/GamePadIcons" under
// Resources names one sprite per button), looked up by control path.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/ui/Graphic.h"

class GamePadIcons {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    class GamePadItem {
    public:
        SpritePtr buttonSouth, buttonNorth, buttonEast, buttonWest, startButton, selectButton, leftTrigger,
            rightTrigger, leftShoulder, rightShoulder, dpad, dpadUp, dpadDown, dpadLeft, dpadRight, leftStick,
            rightStick, leftStickPress, rightStickPress;

        // The sprite of a control path ("<Gamepad>/buttonSouth"); null for any other path.
        SpritePtr GetSprite(std::string_view controlPath) const;
    };

    GamePadItem xbox;
    GamePadItem ps;

    static constexpr const char* kAssetPath = "Input/GamePadIcons";
    // From the resources path; null (logged) when missing.
    static std::shared_ptr<GamePadIcons> Load(std::string_view path = kAssetPath);
    // Each field of a layout named by sprite name: {"xbox":{"buttonSouth":"xbox_a",...},"ps":{...}}.
    static std::shared_ptr<GamePadIcons> FromJson(const engine::Json& doc);
};
