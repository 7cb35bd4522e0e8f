// The staff's and the cable car's scripted driver, for scene tests.
#include <cstdio>
#include <sstream>
#include <string>

#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "core/money/CashManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "office/CableCar.h"
#include "office/Employee.h"
#include "office/FastTravel.h"
#include "office/Homeless.h"
#include "office/Office.h"
#include "office/TrashManager.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/inventory/Trash.h"
#include "ui/player/FirstPerson.h"

using engine::Vector3;

namespace scenekit {

namespace {

// Test hook (CARLOT_SCRIPTED_UI "staff=..."): steps separated by ';' —
// "trash" drops a day's trash, "hire" pays the homeless man through his
// screen, "travel:N" rides from the office stop to stop N,
// "look:x,z,yaw,pitch" stands the player there, "wait:S" waits S seconds.
class ScriptedStaff : public ScriptedHook {
    static void Log(const std::string& s) { engine::Debug::Log("Staff: " + s); }
    // IsSet is tested before the getter is called, so when no office has been registered this
    // gives null, and the steps below test for it.
    static Office* TheOffice() { return EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr; }
    // The height is fixed at 0.2, so a step gives ground coordinates only. Yaw and pitch go to the
    // FirstPersonLook rotation, not to the player's transform. With no player nothing moves.
    static void Place(float x, float z, float yaw, float pitch) {
        if (engine::GameObject* player = EventManager::PlayerEvents.Player.get()) {
            player->transform()->SetPosition({x, 0.2f, z});
            if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {yaw, pitch};
        }
    }
    engine::Coroutine Run() override {
        co_await engine::WaitWhile(GameLoading);
        co_await engine::WaitForSeconds(0.3f);
        for (const std::string& step : ScriptedSteps(script, "staff=")) {
            // Looked up afresh for each step, so no step relies on a pointer found before an
            // earlier step's wait.
            Office* office = TheOffice();
            // Without an office or a trash manager this test fails and no later branch takes
            // "trash", so the step passes with no log line.
            if (step == "trash" && office && office->trashManager) {
                office->trashManager->DailyUpdate();
                Log("trash=" + std::to_string(office->trashManager->LyingCount()));
            } else if (step == "hire") {
                // Hiring goes through the man's own interaction; the pause after it gives the
                // panel time to show before ShownPanel looks for it. If it is not shown, nobody is
                // hired here, but the line is still logged.
                if (auto* man = engine::FindObjectOfType<Homeless>()) man->OnInteract();
                co_await engine::WaitForSeconds(0.2f);
                if (auto* panel = ShownPanel<HomelessPanel>()) panel->Hire();
                co_await engine::WaitForSeconds(0.2f);
                Log(std::string("hired=") + (EventManager::OfficeEvents.HasEmployee() ? "1" : "0") + " cash=" +
                    std::to_string((int)Cash()));
            } else if (step.rfind("travel:", 0) == 0) {
                // substr(7) drops "travel:", so "travel:3" gives stop 3.
                const int to = std::stoi(step.substr(7));
                if (auto* area = engine::FindObjectOfType<FastTravelArea>()) area->OnInteract();
                co_await engine::WaitForSeconds(0.2f);
                if (auto* panel = ShownPanel<TravelPanel>()) panel->SelectTravelPoint(to);
                // The ride gets 2.5 seconds before the position is read, and the player is looked
                // up only after that wait.
                co_await engine::WaitForSeconds(2.5f);
                if (engine::GameObject* player = EventManager::PlayerEvents.Player.get()) {
                    const Vector3 p = player->transform()->position();
                    std::ostringstream line;
                    // The casts cut toward zero, so x = -3.7 is logged as -3.
                    line << "travelled to=" << to << " at=" << (int)p.x << "," << (int)p.z << " cash=" << (int)Cash();
                    Log(line.str());
                }
            } else if (step.rfind("look:", 0) == 0) {
                // Fields that the step leaves out keep these zeros: "look:4,-2" stands the player
                // at x 4, z -2 with yaw and pitch 0.
                float x = 0, z = 0, yaw = 0, pitch = 0;
                std::sscanf(step.c_str() + 5, "%f,%f,%f,%f", &x, &z, &yaw, &pitch);
                Place(x, z, yaw, pitch);
            } else if (step == "status") {
                // Both the office and its employee must exist; otherwise e is null and nothing is
                // logged.
                if (auto* e = office && office->employee ? office->employee->GetComponent<Employee>() : nullptr) {
                    const Vector3 p = e->transform()->position();
                    std::ostringstream line;
                    line << "employee state=" << (int)e->CurrentState() << " at=" << p.x << "," << p.z
                         << " trash=" << engine::FindObjectsOfType<TrashObj>().size();
                    Log(line.str());
                }
            } else if (step.rfind("wait:", 0) == 0) {
                co_await engine::WaitForSeconds(std::stof(step.substr(5)));
            }
        }
        // Counted after the last step, so this line also marks the end of the script.
        const auto trash = engine::FindObjectsOfType<TrashObj>();
        Log("left=" + std::to_string(trash.size()));
    }
};

}  // namespace

void AddScriptedStaff() { AddScriptedHook<ScriptedStaff>("ScriptedStaff", "staff="); }

}  // namespace scenekit
