/*
 * Reads the sprite names of two gamepad layouts from JSON and finds the sprite for a control path.
 * Both steps run over tables of member pointers, kFields from JSON key to field and kPaths from
 * control path to field, so the same tables serve either layout. Load fetches the document and
 * passes it to FromJson, which fills each layout separately.
 */
#include "ui/input/GamePadIcons.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {
using Item = GamePadIcons::GamePadItem;
using Field = GamePadIcons::SpritePtr Item::*;

struct Named {
    const char* name;
    Field field;
};
// The JSON keys are not the control paths: "startButton" here is "<Gamepad>/start" in kPaths. A
// new button needs a member in GamePadItem and an entry in both tables.
constexpr Named kFields[] = {
    {"buttonSouth", &Item::buttonSouth},       {"buttonNorth", &Item::buttonNorth},
    {"buttonEast", &Item::buttonEast},         {"buttonWest", &Item::buttonWest},
    {"startButton", &Item::startButton},       {"selectButton", &Item::selectButton},
    {"leftTrigger", &Item::leftTrigger},       {"rightTrigger", &Item::rightTrigger},
    {"leftShoulder", &Item::leftShoulder},     {"rightShoulder", &Item::rightShoulder},
    {"dpad", &Item::dpad},                     {"dpadUp", &Item::dpadUp},
    {"dpadDown", &Item::dpadDown},             {"dpadLeft", &Item::dpadLeft},
    {"dpadRight", &Item::dpadRight},           {"leftStick", &Item::leftStick},
    {"rightStick", &Item::rightStick},         {"leftStickPress", &Item::leftStickPress},
    {"rightStickPress", &Item::rightStickPress},
};

// Several paths may lead to one field, as "<Gamepad>/leftStick" and "<Gamepad>/leftStick/left" do.
struct PathEntry {
    std::string_view path;
    Field field;
};
// "leftStick/right" shows the right stick's picture, as the layouts were drawn.
constexpr PathEntry kPaths[] = {
    {"<Gamepad>/buttonSouth", &Item::buttonSouth},
    {"<Gamepad>/buttonNorth", &Item::buttonNorth},
    {"<Gamepad>/buttonEast", &Item::buttonEast},
    {"<Gamepad>/buttonWest", &Item::buttonWest},
    {"<Gamepad>/start", &Item::startButton},
    {"<Gamepad>/select", &Item::selectButton},
    {"<Gamepad>/leftTrigger", &Item::leftTrigger},
    {"<Gamepad>/rightTrigger", &Item::rightTrigger},
    {"<Gamepad>/leftShoulder", &Item::leftShoulder},
    {"<Gamepad>/rightShoulder", &Item::rightShoulder},
    {"<Gamepad>/dpad", &Item::dpad},
    {"<Gamepad>/dpad/up", &Item::dpadUp},
    {"<Gamepad>/dpad/down", &Item::dpadDown},
    {"<Gamepad>/dpad/left", &Item::dpadLeft},
    {"<Gamepad>/dpad/right", &Item::dpadRight},
    {"<Gamepad>/leftStick", &Item::leftStick},
    {"<Gamepad>/leftStick/left", &Item::leftStick},
    {"<Gamepad>/leftStick/right", &Item::rightStick},
    {"<Gamepad>/rightStick", &Item::rightStick},
    {"<Gamepad>/leftStickPress", &Item::leftStickPress},
    {"<Gamepad>/rightStickPress", &Item::rightStickPress},
};

// Keys that are absent or not strings leave their field as it was, so a partial layout is
// accepted. The sprite made here gets just its name.
void FillSprites(Item& item, const engine::Json& j) {
    if (!j.is_object()) return;
    for (const Named& f : kFields) {
        auto it = j.find(f.name);
        if (it == j.end() || !it->is_string()) continue;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = it->get<std::string>();
        item.*(f.field) = std::move(sprite);
    }
}
}  // namespace

// The path must match an entry exactly. Null also comes back for a listed path whose field was not
// filled from the JSON.
GamePadIcons::SpritePtr GamePadIcons::GamePadItem::GetSprite(std::string_view controlPath) const {
    for (const PathEntry& e : kPaths)
        if (e.path == controlPath) return this->*(e.field);
    return nullptr;
}

std::shared_ptr<GamePadIcons> GamePadIcons::FromJson(const engine::Json& doc) {
    auto icons = std::make_shared<GamePadIcons>();
    // A layout missing from the document keeps its null sprites; the returned object itself is not
    // null.
    if (auto it = doc.find("xbox"); it != doc.end()) FillSprites(icons->xbox, *it);
    if (auto it = doc.find("ps"); it != doc.end()) FillSprites(icons->ps, *it);
    return icons;
}

std::shared_ptr<GamePadIcons> GamePadIcons::Load(std::string_view path) {
    auto doc = engine::Resources::LoadJson(path);
    // A root that is an array or a plain value gives null, not an icon set with nothing in it.
    if (!doc || !doc->is_object()) return nullptr;
    return FromJson(*doc);
}
