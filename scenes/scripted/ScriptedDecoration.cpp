// The decoration area's scripted driver, for window captures and played
// scripts.
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "core/money/CashManager.h"
#include "core/time/TimeManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "office/Computer.h"
#include "office/Decoration.h"
#include "office/DecorationPanels.h"
#include "office/Office.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/widgets/UIWidgets.h"

namespace scenekit {

namespace {

// Captures and played scripts: "deco=computer" uses the office computer and
// opens its upgrade page, "deco=panel" opens the decoration panel on the
// office's walls, "deco=night" sets the clock to 22:00, "deco=level:A:N"
// builds area A's (0 the office, 1 the caravan) level N at no cost and
// "deco=view:A" shows area A's overview in the decoration panel, and
// "deco=slow" makes the decoration camera's glides last 30 s, so that a
// capture shows one under way. The kill checks pay as a player does:
// "deco=cash=N" adds N to the cash, "deco=upgrade:A" buys area A's next
// level on the panel's upgrade page and "deco=save" saves and waits.
class ScriptedDecoration : public ScriptedHook {
protected:
    engine::Coroutine Run() override {
        co_await engine::WaitWhile(GameLoading);
        co_await engine::WaitForSeconds(0.5f);
        std::stringstream in(script);
        for (std::string step; std::getline(in, step, ';');) {
            if (step.rfind("wait=", 0) == 0) co_await engine::WaitForSeconds(std::strtof(step.c_str() + 5, nullptr));
            if (step.rfind("deco=", 0) != 0) continue;
            const std::string what = step.substr(5);
            if (what == "computer") {
                if (auto* c = engine::FindObjectOfType<Computer>()) {
                    c->OnInteract();
                    if (c->opener) c->opener->OpenPanel(1);
                }
            } else if (what == "panel") {
                if (EventManager::DecorationManager.IsSet())
                    if (DecorationManager* d = EventManager::DecorationManager()) d->StartDecaration();
                if (auto* host = engine::FindObjectOfType<BaseDecorationPanel>(true)) {
                    host->SelectArea(0);
                    host->OpenDecorationPanel();
                    if (host->officeDecorationPanel) host->officeDecorationPanel->OnSharedDropdownValueChanged(0);
                }
            } else if (what.rfind("level:", 0) == 0 || what.rfind("view:", 0) == 0) {
                const bool level = what[0] == 'l';
                const char* rest = what.c_str() + (level ? 6 : 5);
                char* end = nullptr;
                const long area = std::strtol(rest, &end, 10);
                DecorationManager* d = EventManager::DecorationManager.IsSet() ? EventManager::DecorationManager() : nullptr;
                BaseUpgradeController* ctl =
                    d && area >= 0 && area < (long)d->areas.size() ? d->areas[(size_t)area].get() : nullptr;
                if (ctl && level) {
                    const long to = *end == ':' ? std::strtol(end + 1, nullptr, 10) : 0;
                    while (ctl->GetCurrentLevel() < to && ctl->UpgradeLevel()) {
                    }
                } else if (ctl) {
                    d->StartDecaration();
                    if (auto* host = engine::FindObjectOfType<BaseDecorationPanel>(true)) host->SelectArea((int)area);
                }
            } else if (what.rfind("cash=", 0) == 0) {
                CashManager::AddCash(std::strtof(what.c_str() + 5, nullptr), false);
            } else if (what.rfind("upgrade:", 0) == 0) {
                const int area = std::atoi(what.c_str() + 8);
                if (EventManager::DecorationManager.IsSet())
                    if (DecorationManager* d = EventManager::DecorationManager()) d->StartDecaration();
                auto* host = engine::FindObjectOfType<BaseDecorationPanel>(true);
                BaseUpgradeController* ctl = host && area >= 0 && area < (int)host->upgradeControllers.size()
                                                 ? host->upgradeControllers[(size_t)area].get()
                                                 : nullptr;
                if (ctl && host->upgradePanel) {
                    host->SelectArea(area);
                    if (host->upgradeButton) host->upgradeButton->Press();
                    const float before = scenekit::Cash();
                    host->upgradePanel->SelectUpgradeItem(ctl->GetCurrentLevel() + 1);
                    if (host->upgradePanel->confirmVerifyPanelButton) host->upgradePanel->confirmVerifyPanelButton->Press();
                    engine::Debug::Log("ScriptedDecoration: upgrade cash=" + std::to_string(long(before)) + "->" +
                                       std::to_string(long(scenekit::Cash())) + " level=" +
                                       std::to_string(ctl->GetCurrentLevel()));
                }
            } else if (what == "save") {
                co_await scenekit::SaveAndWait();
            } else if (what == "slow") {
                if (DecorationManager* d = EventManager::DecorationManager.IsSet() ? EventManager::DecorationManager() : nullptr)
                    for (auto& a : d->areas)
                        if (a && a->GetDecorationArea()) a->GetDecorationArea()->tweenDuration = 30.0f;
            } else if (what == "night") {
                if (EventManager::TimeEvents.TimeManager.IsSet())
                    if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) {
                        tm->SetTime(22.0f);
                    }
                if (Office* o = engine::FindObjectOfType<Office>()) {
                    o->signNightLook = true;
                    o->ApplySignLook();
                }
            }
            engine::Debug::Log("ScriptedDecoration: " + what);
        }
    }
};
}  // namespace

void AddScriptedDecoration() { AddScriptedHook<ScriptedDecoration>("ScriptedDecoration", "deco="); }

}  // namespace scenekit
