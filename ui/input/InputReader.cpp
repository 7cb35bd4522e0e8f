/*
 * Turns input callbacks into game events and stored car values. Invoke looks a name up in
 * kCallbacks and runs the method found there. Momentary controls raise an event when performed,
 * while movement, look, run and fire pass the context on in each phase. Car axes are written to
 * carInput for others to read. Shared hands out one common reader, so the input manager and the
 * listeners meet at the same events.
 */
#include "ui/input/InputReader.h"

#include <utility>

#include "base/helpers/HVHelper.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

// The names must equal the map names in the controls asset, since the input manager switches maps
// by them. The return after the switch covers a value outside the enum; leaving out a default
// label lets compilers warn about an unhandled mode.
const char* InputModeName(InputModeType type) {
    switch (type) {
        case InputModeType::Player: return "Player";
        case InputModeType::Car: return "Car";
        case InputModeType::GameUI: return "GameUI";
        case InputModeType::Tablet: return "Tablet";
        case InputModeType::Computer: return "Computer";
        case InputModeType::Sleep: return "Sleep";
    }
    return "Player";
}

const char* InputDeviceName(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard: return "Keyboard";
        case InputDevice::GamePad: return "GamePad";
        case InputDevice::DualShock: return "DualShock";
        case InputDevice::Logitech: return "Logitech";
    }
    return "Keyboard";
}

namespace {
// A local static is built at first use, so it does not depend on the initialisation order of other
// files. Returning a reference lets Shared fill the slot and ResetForTests empty it.
std::shared_ptr<InputReader>& SharedSlot() {
    static std::shared_ptr<InputReader> reader;
    return reader;
}

// An event without listeners is skipped. Arguments are taken by value here, whereas RaiseContext
// passes the context by reference.
template <class... A>
void Raise(const engine::Action<A...>& event, A... args) {
    if (event.IsSet()) event.Invoke(args...);
}
void RaiseContext(const InputReader::ContextEvent& event, const InputReader::Context& c) {
    if (event.IsSet()) event.Invoke(c);
}

using Method = void (InputReader::*)(const InputReader::Context&);
struct Entry {
    std::string_view name;
    Method method;
};
// These are the names a controls asset may use as "callback"; HasCallback checks against this
// table at loading. Renaming an entry cuts off the assets that use the old name.
constexpr Entry kCallbacks[] = {
    {"PlayerMove", &InputReader::PlayerMove},
    {"PlayerLook", &InputReader::PlayerLook},
    {"PlayerRun", &InputReader::PlayerRun},
    {"PlayerJump", &InputReader::PlayerJump},
    {"PlayerInteract", &InputReader::PlayerInteract},
    {"PlayerInventory", &InputReader::PlayerInventory},
    {"PlayerSkillPanel", &InputReader::PlayerSkillPanel},
    {"PlayerDropItem", &InputReader::PlayerDropItem},
    {"OnEscape", &InputReader::OnEscape},
    {"PlayerFire", &InputReader::PlayerFire},
    {"CarGas", &InputReader::CarGas},
    {"CarBrake", &InputReader::CarBrake},
    {"CarSteering", &InputReader::CarSteering},
    {"CarHandBrake", &InputReader::CarHandBrake},
    {"CarNos", &InputReader::CarNos},
    {"CarHorn", &InputReader::CarHorn},
    {"CarLowLight", &InputReader::CarLowLight},
    {"CarHighLight", &InputReader::CarHighLight},
    {"CarLeftIndicator", &InputReader::CarLeftIndicator},
    {"CarRightIndicator", &InputReader::CarRightIndicator},
    {"CarAllIndicator", &InputReader::CarAllIndicator},
    {"CarStartStop", &InputReader::CarStartStop},
    {"CarExit", &InputReader::CarExit},
    {"CarChangeCamera", &InputReader::CarChangeCamera},
    {"CarGearUp", &InputReader::CarGearUp},
    {"CarGearDown", &InputReader::CarGearDown},
    {"CarGearN", &InputReader::CarGearN},
    {"CarRestore", &InputReader::CarRestore},
};

// The result points into the constant table, so it stays valid for the whole run.
const Entry* FindCallback(std::string_view name) {
    for (const Entry& e : kCallbacks)
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

// Created on first request and kept by the slot, so subscriptions outlast any single holder of the
// reader.
std::shared_ptr<InputReader> InputReader::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_shared<InputReader>();
    return slot;
}

void InputReader::ResetForTests() { SharedSlot().reset(); }

bool InputReader::HasCallback(std::string_view callback) { return FindCallback(callback) != nullptr; }

// True means that the method ran, not that an event was raised: a button's release also returns
// true.
bool InputReader::Invoke(std::string_view callback, const Context& c) {
    const Entry* e = FindCallback(callback);
    if (!e) return false;
    (this->*(e->method))(c);
    return true;
}

// Mouse and keyboard count as one device, so moving between them is no change. Any other name
// gives GamePad.
InputDevice InputReader::GetDeviceType(std::string_view displayName) {
    return displayName == "Keyboard" || displayName == "Mouse" ? InputDevice::Keyboard : InputDevice::GamePad;
}

// Logs on a change of kind and not on each press, because an unchanged kind returns early.
void InputReader::FindDevice(const Context& c) {
    const InputDevice kind = GetDeviceType(c.deviceDisplayName());
    if (kind == device) return;
    device = kind;
    engine::Debug::Log("device değişti! yeni device : " + HVHelper::Bold(InputDeviceName(kind)));
}

// These three forward started, performed and canceled alike and leave `device` alone. Listeners
// have to check the phase themselves, for example to stop on release.
void InputReader::PlayerMove(const Context& c) { RaiseContext(playerInput.playerMove, c); }
void InputReader::PlayerLook(const Context& c) { RaiseContext(playerInput.playerLook, c); }
void InputReader::PlayerRun(const Context& c) { RaiseContext(playerInput.playerRun, c); }

void InputReader::PlayerJump(const Context& c) {
    // Comes before the phase test, so `device` is already up to date when the listeners run.
    FindDevice(c);
    if (c.performed()) RaiseContext(playerInput.playerJump, c);
}
void InputReader::PlayerInteract(const Context& c) {
    FindDevice(c);
    if (c.performed()) Raise(playerInput.playerInteract);
}
void InputReader::PlayerInventory(const Context& c) {
    FindDevice(c);
    if (c.performed()) Raise(playerInput.playerInventory);
}
void InputReader::PlayerSkillPanel(const Context& c) {
    FindDevice(c);
    if (c.performed()) Raise(playerInput.playerSkillPanel);
}
void InputReader::PlayerDropItem(const Context& c) {
    FindDevice(c);
    // The event raised is PlayerHideItem, a member of the reader itself and not of playerInput.
    if (c.performed()) Raise(PlayerHideItem);
}
void InputReader::OnEscape(const Context& c) {
    FindDevice(c);
    if (c.performed()) Raise(Escape);
}
void InputReader::PlayerFire(const Context& c) {
    FindDevice(c);
    // Passed on in each phase, so a listener can tell a press from a release.
    RaiseContext(Fire, c);
}

// Read in every phase, so the value reported at cancellation (0 when released) is kept.
void InputReader::CarGas(const Context& c) { carInput.gas = c.ReadValue<float>(); }
// Like the gas, these store a level and raise nothing. Each value stands until its next callback,
// so readers may poll it at any time.
void InputReader::CarBrake(const Context& c) { carInput.brake = c.ReadValue<float>(); }
void InputReader::CarSteering(const Context& c) { carInput.steering = c.ReadValue<float>(); }
void InputReader::CarHandBrake(const Context& c) { carInput.handBrake = c.ReadValue<float>(); }
void InputReader::CarNos(const Context& c) { carInput.nos = c.ReadValue<float>(); }

// Defines a callback that raises one carInput event when the action is performed and ignores the
// other phases. The field has to be an event without arguments.
#define CARLOT_CAR_EVENT(Callback, field) \
    void InputReader::Callback(const Context& c) { \
        if (c.performed()) Raise(carInput.field); \
    }
CARLOT_CAR_EVENT(CarHorn, horn)
CARLOT_CAR_EVENT(CarLowLight, lowLight)
CARLOT_CAR_EVENT(CarHighLight, highLight)
CARLOT_CAR_EVENT(CarLeftIndicator, leftIndicator)
CARLOT_CAR_EVENT(CarRightIndicator, rightIndicator)
CARLOT_CAR_EVENT(CarAllIndicator, allIndicator)
CARLOT_CAR_EVENT(CarStartStop, startStopEngine)
CARLOT_CAR_EVENT(CarExit, exitCar)
CARLOT_CAR_EVENT(CarChangeCamera, changeCam)
CARLOT_CAR_EVENT(CarGearUp, gearUp)
CARLOT_CAR_EVENT(CarGearDown, gearDown)
CARLOT_CAR_EVENT(CarRestore, restoreCar)
#undef CARLOT_CAR_EVENT

void InputReader::CarGearN(const Context& c) {
    // Written out because this event carries a bool, which the macro cannot pass. Releasing the
    // control raises nothing.
    if (c.performed()) Raise(carInput.gearN, true);
}

CARLOT_PROCESS_STATE(InputReader, engine::ResetOrder::Panels, &InputReader::ResetForTests);
