/*
 * Runs the developer panel's test commands and the log console. Most panel commands follow one
 * path: read a field, parse it strictly, then act through a hub channel, a service or a grant
 * callback, doing nothing when the input is bad or the service is absent. The parsers log what
 * they refuse, so a mistyped value leaves a trace in the console, which listens to the engine's
 * log and keeps its last lines. The console outlives scene changes and is toggled by key; the
 * spawn helpers are pure calculations.
 */
#include "ui/dev/DevPanel.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TimeEvents.h"
#include "model/office/IOfficeYard.h"
#include "ui/ads/AdCard.h"
#include "core/money/CashCalls.h"
#include "core/save/GameSaver.h"
#include "core/time/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

using engine::Debug;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Text made only of blanks comes back empty, which both parsers then refuse as no number.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string FieldText(const engine::Ref<engine::InputField>& f) {
    return f ? f->text() : std::string();
}

// Null when no time manager is registered on the hub; the callers then do nothing.
TimeManager* Clock() {
    auto& t = EventManager::TimeEvents;
    return t.TimeManager.IsSet() ? t.TimeManager() : nullptr;
}


}  // namespace

const std::vector<DevPanel::Command>& DevPanel::Commands() {
    static const std::vector<Command> commands = {
        {"AddExp", ""},
        {"AddSkill", ""},
        {"AddHvCoin", ""},
        {"AddCash", ""},
        {"NextDay", ""},
        {"Sleep", ""},
        {"SetTime", ""},
        {"LockTime", ""},
        {"SaveGame", ""},
        {"CreateCar", ""},
        {"SpawnAndEnterCar", ""},
        {"SpawnAllCars", ""},
        {"RepairCar", ""},
        {"Teleport", ""},
        {"SpawnEmployee", ""},
        {"AdFill", ""},
        {"SellAllCars", ""},
        {"CleanOffice", ""},
        {"SpawnCustomerForSelectedCar", ""},
        {"DoneTutorial", ""},
        {"OpenSectionPanel", ""},
    };
    return commands;
}

// The number must fill the whole trimmed text: " +12 " gives 12, while "12.5" stops at the point
// and is refused. A value too large for an int is refused through the error code.
std::optional<int> DevPanel::ParseWhole(const std::string& text, const char* field) {
    const std::string t = Trim(text);
    int value = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (!t.empty() && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (t.empty() || ec != std::errc() || ptr != end) {
        Debug::LogError(std::string("DevPanel: '") + text + "' in " + field + " is not a whole number");
        return std::nullopt;
    }
    return value;
}

std::optional<float> DevPanel::ParseDecimal(const std::string& text, const char* field) {
    const std::string t = Trim(text);
    char* end = nullptr;
    // strtod sets errno on a range error but never resets it, so an old value would make a good
    // number look bad.
    errno = 0;
    const double v = t.empty() ? 0.0 : std::strtod(t.c_str(), &end);
    // The limit lies just under the largest float, about 3.4e38, so the cast below stays finite.
    // Empty text is tested first because strtod was not called for it and `end` is still null.
    if (t.empty() || !end || *end != '\0' || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 3.0e38) {
        Debug::LogError(std::string("DevPanel: '") + text + "' in " + field + " is not a number");
        return std::nullopt;
    }
    return static_cast<float>(v);
}

void DevPanel::Awake() {
    auto& p = EventManager::PlayerEvents;
    // A player assigned beforehand wins over the one the hub offers.
    if (!player && p.Player) player = p.Player;
}

void DevPanel::AddExp() {
    auto v = ParseWhole(FieldText(expField), "expField");
    if (!v) return;
    // The callback is handed in from outside and may be unset; the command then has no effect.
    if (grantExp) grantExp(static_cast<float>(*v));
}

void DevPanel::AddSkill() {
    auto v = ParseWhole(FieldText(skill), "skill");
    if (!v) return;
    if (grantSkillPoints) grantSkillPoints(*v);
}

// The field is read as a decimal and cut towards zero, so 2.9 grants 2.
void DevPanel::AddHvCoin() {
    auto v = ParseDecimal(FieldText(hvCoin), "hvCoin");
    if (!v) return;
    // A grant, not a spend: the checked premium add would refuse it below the amount.
    CashManager::AddHVCoinOnPurchase(static_cast<int>(std::trunc(*v)));
}

void DevPanel::AddCash() {
    auto v = ParseDecimal(FieldText(cash), "cash");
    if (!v) return;
    CashManager::AddCash(*v, true);
}

void DevPanel::NextDay() {
    if (TimeManager* t = Clock()) t->SetupNewDay();
}

void DevPanel::Sleep() {
    if (TimeManager* t = Clock()) t->Sleep();
}

void DevPanel::SetTime() {
    auto v = ParseDecimal(FieldText(time), "time");
    if (!v) return;
    if (TimeManager* t = Clock()) t->clock = *v;
}

void DevPanel::SaveGame() {
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
}

void DevPanel::Teleport(int index) {
    // The bounds are tested before the slot is read, and an empty slot counts as a missing point.
    if (index < 0 || index >= static_cast<int>(teleportPoints.size()) || !teleportPoints[index]) {
        Debug::LogError("DevPanel: no teleport point " + std::to_string(index));
        return;
    }
    if (!player) return;
    // A hidden player sits in a car: move the topmost object above it.
    engine::Transform* moved = player->activeInHierarchy() ? player->transform() : player->transform()->root();
    moved->SetPositionAndRotation(teleportPoints[index]->position(), teleportPoints[index]->rotation());
}

void DevPanel::SpawnEmployee() {
    IOfficeYard* yard = EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
    if (yard) yard->HireEmployee();
}

void DevPanel::OpenSectionPanel(int index) {
    // A bad index returns before any page is hidden, so the open page stays as it was.
    if (index < 0 || index >= static_cast<int>(sectionPanels.size())) {
        Debug::LogError("DevPanel: no page " + std::to_string(index));
        return;
    }
    // Hiding every page first means the panel never has to remember which one was open.
    for (auto& page : sectionPanels)
        if (page) page->SetActive(false);
    if (sectionPanels[index]) sectionPanels[index]->SetActive(true);
}

void DevPanel::Close() {
    BaseUIPanel::Close();
    RaiseToGame();
}

Vector3 DevPanel::SpawnPosition(const Vector3& playerPos, const Quaternion& playerRot, float distance) {
    // Local +z is the player's forward. With no rotation, a distance of 7 lands 7 m along +z; a
    // tilted player would tilt the direction too.
    const Vector3 forward = playerRot * Vector3(0, 0, 1);
    return playerPos + forward * distance;
}

Quaternion DevPanel::SpawnRotation(const Quaternion& playerRot) {
    // Multiplying on the right turns about the player's own up axis, which is the vertical for an
    // upright player. A heading of 90 degrees gives 360, so the car faces along +z.
    return playerRot * Quaternion::AngleAxis(270.0f, Vector3(0, 1, 0));
}

// ---- console ------------------------------------------------------------------------

void DevConsole::Awake() {
    SingletonBehaviour<DevConsole>::Awake();
    // A second console stops here: it adds no listener, its listener_ stays -1, and OnDestroy
    // therefore has nothing to remove.
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    // The listener holds this handle instead of a bare `this` and tests it on each message.
    engine::Ref<DevConsole> self(this);
    listener_ = engine::Debug::AddListener([self](engine::LogType type, const std::string& message) {
        DevConsole* c = self.get();
        if (!c) return;
        const char* tag = type == engine::LogType::Error ? "<color=#E5484D>" : type == engine::LogType::Warning ? "<color=#F5C542>" : "";
        c->lines.push_back(*tag ? std::string(tag) + message + "</color>" : message);
        // The cap is 18 lines: the 19th pushes out the oldest, and the shown text is rebuilt from
        // what remains.
        if (c->lines.size() > kMaxLines) c->lines.erase(c->lines.begin());
        if (c->logText) {
            std::string all;
            for (const auto& l : c->lines) all += l + "\n";
            c->logText->text = all;
        }
    });
}

void DevConsole::OnDestroy() {
    if (listener_ >= 0) engine::Debug::RemoveListener(listener_);
}

void DevConsole::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F1)) Toggle();
}

void DevConsole::Toggle() {
    if (!devConsole) return;
    // Only an alpha of exactly 1 counts as shown; at any other value the toggle opens the console.
    if (devConsole->alpha == 1.0f) {
        devConsole->alpha = 0.0f;
        // A hidden console must stop catching the pointer, or it would block the interface behind
        // it.
        devConsole->blocksRaycasts = false;
        engine::Cursor::visible = false;
        engine::Cursor::lockState = engine::CursorLockMode::Locked;
    } else {
        devConsole->alpha = 1.0f;
        devConsole->blocksRaycasts = true;
        engine::Cursor::visible = true;
        engine::Cursor::lockState = engine::CursorLockMode::None;
    }
    // Set in both states; alpha and blocksRaycasts carry the difference between shown and hidden.
    devConsole->interactable = true;
}


void DevPanel::CycleAdFill() {
    const std::string mode = AdCard::CycleFill();
    // An empty mode name means there is nothing to announce.
    if (mode.empty()) return;
    Debug::Log("DevPanel: ads now " + mode);
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke("Ads: " + mode, 2.0f);
}
