#pragma once
// The game's input asset as data ("Input/GameControls" under Resources): the
// six action maps, each action with its type, its reader callback and its
// bindings. Loading checks every control path and callback name and reports
// the ones it does not know by name (those bindings are left out).
//
//   {"maps":[{"name":"Player","actions":[
//     {"name":"Move","type":"Vector2","callback":"PlayerMove","bindings":[
//       {"composite":"2DVector","up":"<Keyboard>/w","down":"<Keyboard>/s",...},
//       "<Gamepad>/leftStick"]}]}]}
//
// Steering-wheel bindings ("<LogitechG29>/...") are listed per action under
// "wheel"; they bind after the action's other bindings and are also listed
// for the wheel's rebinding page.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActions.h"

class GameControls {
public:
    static constexpr const char* kAssetPath = "Input/GameControls";

    std::shared_ptr<engine::InputActionAsset> asset;
    // Reader callback of each action.
    std::map<const engine::InputAction*, std::string> callbacks;
    // Wheel bindings of each action ("Map/Action" -> paths).
    std::map<std::string, std::vector<std::string>> wheelBindings;
    // One line per problem found while loading.
    std::vector<std::string> errors;

    // From the resources path; null (logged) when the file is missing or not an asset.
    static std::shared_ptr<GameControls> Load(std::string_view path = kAssetPath);
    // The asset as shipped, built into the game.
    static std::shared_ptr<GameControls> BuiltIn();
    // The asset at `path`, or the built-in one (with fallbackNotice set) when
    // the file is missing or damaged.
    static std::shared_ptr<GameControls> LoadOrBuiltIn(std::string_view path = kAssetPath);
    // What the player is told when the built-in controls stand in; empty otherwise.
    std::string fallbackNotice;

    // From JSON text (tests); null when the text is no asset.
    static std::shared_ptr<GameControls> Parse(std::string_view json, std::string* error = nullptr);

    const std::string* CallbackOf(const engine::InputAction* action) const;

    // Paths a wheel reports ("<LogitechG29>/steer", ...).
    static bool IsWheelPath(std::string_view path);
};
