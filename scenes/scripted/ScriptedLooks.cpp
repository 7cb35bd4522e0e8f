// Test hook for headless runs and window captures, read from
// CARLOT_SCRIPTED_UI beside the bay's own "tune=" steps: once the tuning
// screen is open, each "looks=<step>" runs one looks step on it (see
// RunTuningLooksStep), e.g. "tune=open;looks=wheel:3;looks=part:5:2".
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "model/cars/CarData.h"
#include "core/scene/SceneLoader.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "services/TuningPanel.h"
#include "services/tuning/TuningSections.h"

namespace scenekit {
namespace {

class ScriptedTuningLooks : public engine::MonoBehaviour {
public:
    // Handed over by BuildTownTuningLooks after the component is added, and read when Run reaches
    // its loop.
    std::vector<std::string> steps;
    void Start() override { StartCoroutine(Run()); }

private:
    static TuningPanel* Shown() { return ShownPanel<TuningPanel>(); }
    engine::Coroutine Run() {
        co_await engine::WaitWhile(LoadingShown);
        // Waits at most 600 frames for the screen. Running out is not handled here: the first step
        // then finds no panel and reports it.
        for (int f = 0; f < 600 && !Shown(); ++f) co_await engine::NextFrame();
        for (const std::string& step : steps) {
            co_await engine::WaitForSeconds(0.5f);
            // Looked up anew for every step, since the screen can close during the wait or through
            // an earlier step.
            TuningPanel* panel = Shown();
            if (!panel) {
                // Ends the whole run, so the steps after this one are neither tried nor logged.
                engine::Debug::LogError("Tuning looks: no tuning screen open for " + step);
                co_return;
            }
            // A false result only adds "(not run)" to the line; the loop goes on with the next
            // step.
            const bool done = RunTuningLooksStep(*panel, step);
            // Read after the step, so the logged wheel, spoiler and spending include what it
            // changed.
            auto record = panel->CarData();
            std::ostringstream line;
            line << "Tuning looks: " << step << (done ? "" : " (not run)");
            if (record)
                line << " wheelModel=" << record->wheelModelType << " spoiler="
                     << record->NewTuningCarData.DefaultSpoilerIndex << " newTuningSpend="
                     << record->newTuningModifiedIncurred;
            engine::Debug::Log(line.str());
        }
    }
};

}  // namespace

// Picks the looks steps out of the scripted run: "tune=open;looks=wheel:3;looks=part:5:2" leaves
// "wheel:3" and "part:5:2". Without any, no object is created.
void BuildTownTuningLooks() {
    std::vector<std::string> steps = ScriptedSteps(ScriptedUi("looks="), "looks=");
    if (steps.empty()) return;
    auto* hook = engine::CreateGameObject("ScriptedTuningLooks")->AddComponent<ScriptedTuningLooks>();
    hook->steps = std::move(steps);
}

}  // namespace scenekit
