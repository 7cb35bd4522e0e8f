// The tuning shop's scripted driver, for played scripts and captures.
#include <sstream>
#include <string>

#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarStateMachine.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "services/TuningArea.h"
#include "services/TuningPanel.h"
#include "services/tuning/TuningSections.h"

namespace scenekit {

namespace {

// Test hook for headless runs, read from CARLOT_SCRIPTED_UI: "tune=open"
// drives the yard car with the highest x into the bay and opens the kit
// list; "tune=racing" buys its racing kit for cash and logs price and cash;
// "tune=wheel" opens the wheel section and previews wheel model 3;
// "tune=looks:<step>" runs one looks step (see RunTuningLooksStep);
// "tune=close" closes the screen and logs the wheel model the car shows.
class ScriptedTuning : public ScriptedHook {
public:
    engine::Ref<TuningArea> bay;

private:
    static TuningPanel* Shown() { return ShownPanel<TuningPanel>(); }
    engine::Coroutine Run() override {
        co_await engine::WaitWhile(LoadingShown);
        co_await engine::WaitForSeconds(0.5f);
        BaseCar* car = EastmostCar();
        if (!car || !bay) co_return;
        for (int f = 0; f < 100 && !car->CarStateMachine()->IsIdle(); ++f)
            co_await engine::WaitForSeconds(0.1f);
        // Every step of the script, the looks hook's too, takes half a second
        // here, so that "tune=close" comes after the looks steps.
        for (const std::string& step : ScriptedSteps(script, "")) {
            if (step == "tune=open") {
                co_await DriveOnto(car, bay.get());
                if (TuningPanel* p = Shown()) {
                    p->SelectNextPanel(0);
                    engine::Debug::Log("Tuning: open " + car->GetCarData()->brand + " " +
                                       car->GetCarData()->model);
                } else {
                    engine::Debug::LogError("Tuning: the tuning panel did not open");
                }
            } else if (step == "tune=racing") {
                TuningPanel* p = Shown();
                if (!p || !p->wheelKits[1]) continue;
                const float price = p->wheelKits[1]->price, before = Cash();
                p->wheelKits[1]->Buy();
                std::ostringstream line;
                line << "Tuning: racing price=" << price << " cash=" << before << "->" << Cash()
                     << " wheelType=" << car->GetCarData()->currentWheelType;
                engine::Debug::Log(line.str());
            } else if (step == "tune=wheel") {
                if (TuningPanel* p = Shown()) {
                    p->SelectNextPanel(4);
                    RunTuningLooksStep(*p, "wheel:3");
                }
            } else if (step.rfind("tune=looks:", 0) == 0) {
                if (TuningPanel* p = Shown(); p && !RunTuningLooksStep(*p, step.substr(11)))
                    engine::Debug::LogError("Tuning: no looks step " + step.substr(11));
            } else if (step == "tune=close") {
                if (TuningPanel* p = Shown()) p->Back();
                engine::Debug::Log("Tuning: closed wheelModel=" +
                                   std::to_string(car->GetCarData()->wheelModelType));
            }
            co_await engine::WaitForSeconds(0.5f);
        }
    }
};

}  // namespace

void AddScriptedTuning(TuningArea* bay) {
    if (auto* hook = AddScriptedHook<ScriptedTuning>("ScriptedTuning", "tune=")) hook->bay = bay;
}

}  // namespace scenekit
