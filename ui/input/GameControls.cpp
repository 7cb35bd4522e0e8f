/*
 * Turns the JSON of the input asset into engine action maps, plus the tables that tie an action to
 * its reader callback and its wheel paths. Build does the conversion for both Parse and Load,
 * which turn anything it throws into a null result. Unknown names take a milder path: they become
 * lines in `errors`, the entry concerned is skipped and loading goes on. LoadOrBuiltIn sits on
 * top, trying the file first and the built-in text second.
 */
#include "ui/input/GameControls.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "ui/input/InputReader.h"

namespace game_controls_detail {
extern const std::string_view kDefaultControls;
}

namespace {
using engine::Json;

// Ends in the slash, so the rest of a path is compared whole with the table below:
// "<LogitechG29>/dpad/up" leaves "dpad/up".
constexpr std::string_view kWheelPrefix = "<LogitechG29>/";
constexpr std::string_view kWheelControls[] = {
    "steer", "throttle", "brake", "clutch", "buttonSouth", "buttonEast", "buttonWest", "buttonNorth",
    "leftPaddle", "rightPaddle", "start", "select", "dpad/up", "dpad/down", "dpad/left", "dpad/right",
    "l2", "r2", "l3", "r3", "plus", "minus", "horn", "gear1", "gear2", "gear3", "gear4", "gear5", "gear6", "gearR"};

// Leaves `out` untouched when it returns false.
bool ParseType(const std::string& s, engine::InputActionType& out) {
    if (s == "Button") out = engine::InputActionType::Button;
    else if (s == "Value") out = engine::InputActionType::Value;
    else if (s == "Vector2") out = engine::InputActionType::Vector2;
    else return false;
    return true;
}

bool KnownPath(std::string_view path) { return engine::ParseControlPath(path).valid(); }

// Keys read with at() are required and throw when absent, which ends the whole load; keys read
// with value() fall back to a default. An action without a "name" therefore costs the asset, while
// one without "bindings" is merely unbound.
void Build(GameControls& out, const Json& doc) {
    out.asset = std::make_shared<engine::InputActionAsset>();
    for (const Json& jm : doc.at("maps")) {
        auto& map = out.asset->AddActionMap(jm.at("name").get<std::string>());
        for (const Json& ja : jm.at("actions")) {
            const std::string name = ja.at("name").get<std::string>();
            // For example "Player/Move"; it names the action in error lines and is also the key in
            // wheelBindings.
            const std::string where = map.name() + "/" + name;
            engine::InputActionType type = engine::InputActionType::Button;
            // A missing type counts as Button. An unknown one drops the action before AddAction,
            // together with its bindings.
            if (!ParseType(ja.value("type", std::string("Button")), type)) {
                out.errors.push_back("unknown action type \"" + ja.value("type", std::string()) + "\" in " + where);
                continue;
            }
            auto& action = map.AddAction(name, type);
            const std::string callback = ja.value("callback", std::string());
            // An unknown callback still leaves the action in the map with its bindings, but
            // CallbackOf then gives null for it. A missing "callback" reads as an empty name,
            // which the reader's table does not hold. Known callbacks are keyed by the action's
            // address, so they belong to this asset's own action objects.
            if (!InputReader::HasCallback(callback))
                out.errors.push_back("unknown callback \"" + callback + "\" in " + where);
            else
                out.callbacks[&action] = callback;
            // A binding is either a plain path string or an object naming a composite and its
            // parts.
            for (const Json& jb : ja.value("bindings", Json::array())) {
                if (jb.is_string()) {
                    const std::string path = jb.get<std::string>();
                    if (KnownPath(path))
                        action.AddBinding(path);
                    else
                        out.errors.push_back("unknown control path \"" + path + "\" in " + where);
                    continue;
                }
                const std::string kind = jb.at("composite").get<std::string>();
                // The keys a composite needs, in the order in which its parts are added below.
                static const std::vector<std::string> k2D{"up", "down", "left", "right"}, k1D{"negative", "positive"};
                const auto* parts = kind == "2DVector" ? &k2D : kind == "1DAxis" ? &k1D : nullptr;
                if (!parts) {
                    out.errors.push_back("unknown composite \"" + kind + "\" in " + where);
                    continue;
                }
                // The parts are checked first and added afterwards, so one bad part leaves out the
                // whole composite instead of half of it. The loop does not stop at the first
                // fault, so each bad part gets its own line.
                bool ok = true;
                for (const auto& part : *parts) {
                    const std::string path = jb.value(part, std::string());
                    if (!KnownPath(path)) {
                        out.errors.push_back("unknown control path \"" + path + "\" for " + part + " in " + where);
                        ok = false;
                    }
                }
                if (!ok) continue;
                auto comp = action.AddCompositeBinding(kind);
                for (const auto& part : *parts) comp.With(part, jb.at(part).get<std::string>());
            }
            // Wheel paths are checked against the fixed list of wheel controls, not with
            // ParseControlPath.
            for (const Json& jw : ja.value("wheel", Json::array())) {
                const std::string path = jw.get<std::string>();
                if (GameControls::IsWheelPath(path)) {
                    out.wheelBindings[where].push_back(path);
                    // After the keyboard and pad bindings, so their indices stay as authored.
                    action.AddBinding(path);
                }
                else
                    out.errors.push_back("unknown wheel path \"" + path + "\" in " + where);
            }
        }
    }
}
}  // namespace

// A path shorter than the prefix is simply returned whole by substr and fails the comparison. The
// second substr cannot go out of range, because the prefix has matched by then.
bool GameControls::IsWheelPath(std::string_view path) {
    if (path.substr(0, kWheelPrefix.size()) != kWheelPrefix) return false;
    const std::string_view rest = path.substr(kWheelPrefix.size());
    return std::find(std::begin(kWheelControls), std::end(kWheelControls), rest) != std::end(kWheelControls);
}

// A non-null result can still carry lines in `errors`; null means that the text did not parse or
// lacked a required key. Nothing is logged here, so the caller has to look at both.
std::shared_ptr<GameControls> GameControls::Parse(std::string_view json, std::string* error) {
    auto doc = engine::ParseJson(json, error);
    if (!doc) return nullptr;
    auto out = std::make_shared<GameControls>();
    try {
        Build(*out, *doc);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return out;
}

std::shared_ptr<GameControls> GameControls::Load(std::string_view path) {
    auto doc = engine::Resources::LoadJson(path);
    if (!doc) return nullptr;
    auto out = std::make_shared<GameControls>();
    try {
        Build(*out, *doc);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Input asset \"" + std::string(path) + "\" is malformed: " + e.what());
        return nullptr;
    }
    // The object is returned in spite of these lines: a misspelt path costs that one binding, not
    // all the controls.
    for (const auto& line : out->errors) engine::Debug::LogError("Input asset \"" + std::string(path) + "\": " + line);
    return out;
}

std::shared_ptr<GameControls> GameControls::BuiltIn() {
    std::string error;
    auto out = Parse(game_controls_detail::kDefaultControls, &error);
    if (!out) engine::Debug::LogError("The built-in controls do not parse: " + error);
    return out;
}

// An asset that left out an action map would leave those controls dead
// without a word; only a whole asset replaces the built-in one.
std::shared_ptr<GameControls> GameControls::LoadOrBuiltIn(std::string_view path) {
    auto loaded = Load(path);
    if (loaded && !loaded->asset->actionMaps().empty()) return loaded;
    auto out = BuiltIn();
    // Without a built-in set the caller gets whatever Load gave, which may be null, so the result
    // still has to be checked.
    if (!out) return loaded;
    // A non-empty notice is what makes the input manager tell the player.
    out->fallbackNotice = "The controls file " + std::string(path) +
                          ".json could not be read; the default controls are used.";
    engine::Debug::LogWarning(out->fallbackNotice);
    return out;
}

// The result points into `callbacks`, so it must not outlive this object. An action with no entry
// gives null.
const std::string* GameControls::CallbackOf(const engine::InputAction* action) const {
    auto it = callbacks.find(action);
    return it == callbacks.end() ? nullptr : &it->second;
}
