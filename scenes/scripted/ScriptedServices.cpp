// The repair, wash, paint and fuel shops' scripted driver, for played scripts.
#include <sstream>
#include <string>

#include "cars/car/BaseCar.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/VehicleLink.h"
#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Widgets.h"
#include "model/cars/CarData.h"
#include "online/MaxAdManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "services/GasStationArea.h"
#include "services/PaintArea.h"
#include "services/RepairArea.h"
#include "services/RepairPanel.h"
#include "services/WashArea.h"
#include "ui/ads/AdCard.h"
#include "ui/ads/WatchAdFeedbackPnl.h"

namespace scenekit {

namespace {

// Test hook for headless runs, read from CARLOT_SCRIPTED_UI beside the
// town's own steps: "svc=repairquit" pays a short repair of the first yard
// car on the first lift and saves in the middle of it; "svc=lift" pays a
// long repair there and leaves it running; "svc=panel" opens the repair
// screen on a damaged car; "svc=adrepair" finishes a long repair with a
// rewarded ad, closing the card at its end ("svc=adcard" leaves it up);
// "svc=day" takes a
// damaged, dirty, half-empty car through the repair, the wash, the pump and
// the paint booth, logging each price and the cash before and after.
class ScriptedServices : public ScriptedHook {
public:
    // Set by AddScriptedServices once the hook exists, so construction can't use it. The lifts,
    // with at least one repair area, the wash and the paint booth must be present before a step
    // that uses them runs.
    CarServiceShops shops;

private:
    // Takes the cash read before paying and reads the cash after it itself, so call it straight
    // after the paying click, with no wait between. The price is the quoted one, which lets the
    // log be cross-checked: price=40 belongs with cash=100->60.
    static void Book(const char* service, float price, float before) {
        std::ostringstream line;
        line << "ServiceDay: " << service << " price=" << price << " cash=" << before << "->" << Cash();
        engine::Debug::Log(line.str());
    }
    // Checks every 0.1 seconds and gives up quietly after about the given time, so a caller can't
    // take the car to be idle afterwards. A car that is idle already costs no wait.
    static engine::Coroutine WaitIdle(BaseCar* car, float seconds) {
        for (float t = 0; t < seconds && !car->CarStateMachine()->IsIdle(); t += 0.1f)
            co_await engine::WaitForSeconds(0.1f);
    }

    // The flags pick one of three endings: quit saves and leaves the game, whatever stop says;
    // stop without quit returns with the repair running; neither waits the repair out. Since quit
    // defaults to true, a caller that wants the game to go on must pass false.
    engine::Coroutine Repair(BaseCar* car, bool stop, bool quit = true) {
        RepairArea* lift = shops.lifts->repairAreas[0].get();
        co_await DriveOnto(car, lift);
        RepairPanel* panel = ShownPanel<RepairPanel>();
        if (!panel) {
            engine::Debug::LogError("ServiceDay: the repair panel did not open");
            co_return;
        }
        // Both are read before the click, because the click pays and the cash would already be
        // lower after it.
        const float price = lift->GetPrice(), before = Cash();
        panel->Click_Repair();
        Book("repair", price, before);
        engine::Debug::Log("ServiceDay: repair time " + std::to_string(lift->RepairTime()));
        panel->Close();
        if (stop && !quit) co_return;
        if (quit) {
            // Lets the repair get under way first, so the save catches it in the middle. The save
            // must then be waited for before quitting.
            co_await engine::WaitForSeconds(1.0f);
            co_await SaveAndWait();
            engine::Debug::Log("ServiceDay: saved mid-repair");
            // Quit as the player would, with the repair still running.
            engine::Application::Quit();
            co_return;
        }
        // Ends when the lift lets go of the car or after 120 counted seconds, which is 480 checks.
        // Running out of time isn't reported as such; the damage logged below tells whether the
        // repair was done.
        for (float t = 0; t < 120 && lift->currentCar; t += 0.25f) co_await engine::WaitForSeconds(0.25f);
        co_await WaitIdle(car, 10);
        engine::Debug::Log("ServiceDay: repaired damage=" + std::to_string(car->GetCarData()->damageValue));
    }

    engine::Coroutine AdRepair(BaseCar* car, bool closeAtEnd) {
        RepairArea* lift = shops.lifts->repairAreas[0].get();
        co_await DriveOnto(car, lift);
        RepairPanel* panel = ShownPanel<RepairPanel>();
        if (!panel) {
            engine::Debug::LogError("ServiceDay: the repair panel did not open");
            co_return;
        }
        panel->Click_Repair();
        // The watch-ad button is looked for on a repair already running, so the panel gets a
        // moment after the click and stays open here, unlike in Repair.
        co_await engine::WaitForSeconds(0.5f);
        auto* watch = panel->repairButtonWithWatchAd ? panel->repairButtonWithWatchAd->GetComponent<engine::Button>() : nullptr;
        if (!watch || !watch->gameObject()->activeInHierarchy()) {
            engine::Debug::LogError("ServiceDay: no watch-ad button on the running repair");
            co_return;
        }
        // The player here has an ad network that fills.
        auto* card = MaxAdManager::Instance() ? dynamic_cast<AdCard*>(MaxAdManager::Instance()->Provider()) : nullptr;
        // With another ad provider the cast gives null and this is skipped. Changing the fill is
        // followed by a new load, so that the ad is requested under the new setting.
        if (card && card->fill != ads::AdFill::Fill) {
            card->fill = ads::AdFill::Fill;
            MaxAdManager::Instance()->LoadRewardedAd();
        }
        // Read after the repair was paid for, so the last log line shows only what changes from
        // the ad onwards.
        const float cash = Cash();
        watch->Press();
        engine::Debug::Log("ServiceDay: ad shown=" + std::to_string(MaxAdManager::Instance() && MaxAdManager::Instance()->AdOnScreen()) +
                           " timeScale=" + std::to_string(engine::Time::timeScale));
        // Leaves the card on screen; a later step in the same script would start with it still up.
        if (!closeAtEnd) co_return;
        engine::GameObject* close = card ? card->closeButton.get() : nullptr;
        // The card counts real time, which a frozen game still has; bounded by frames.
        int frames = 0;
        // The count rises only on checks that find the button hidden, and the 2001st such check
        // ends the wait. At 60 frames a second that is about 33 seconds. A wait on game time might
        // never end while the game is frozen.
        auto offered = [close, &frames] { return close->activeInHierarchy() || ++frames > 2000; };
        if (close) co_await engine::WaitUntil(offered);
        // The wait ends the same way for a shown button and for the frame limit, so the button is
        // checked again. This also catches the case of no card at all.
        if (!close || !close->activeInHierarchy()) {
            engine::Debug::LogError("ServiceDay: the ad card never offered its close button");
            co_return;
        }
        close->GetComponent<engine::Button>()->Press();
        co_await engine::WaitForSeconds(0.5f);
        engine::Debug::Log("ServiceDay: ad repair done repairing=" + std::to_string(lift->isRepair) +
                           " damage=" + std::to_string(car->GetCarData()->damageValue) +
                           " cash=" + std::to_string(cash) + "->" + std::to_string(Cash()) +
                           " timeScale=" + std::to_string(engine::Time::timeScale));
        auto* feedback = engine::FindObjectOfType<WatchAdFeedbackPnl>(true);
        // Kept now, because the notice should be gone by the time the line below is logged. A good
        // run logs shown=1 and after=0.
        const bool noticed = feedback && feedback->gameObject()->activeInHierarchy();
        co_await engine::WaitForSeconds(WatchAdFeedbackPnl::kShownSeconds + WatchAdFeedbackPnl::kFadeSeconds + 0.5f);
        engine::Debug::Log("ServiceDay: ad feedback shown=" + std::to_string(noticed) +
                           " after=" + std::to_string(feedback && feedback->gameObject()->activeInHierarchy()));
    }

    // If the panel doesn't open, the step ends without a log line and the script goes on to the
    // next shop.
    engine::Coroutine Wash(BaseCar* car) {
        co_await DriveOnto(car, shops.wash);
        WashPanel* panel = ShownPanel<WashPanel>();
        if (!panel) co_return;
        const float price = shops.wash->GetPrice(), before = Cash();
        panel->ClickWash();
        Book("wash", price, before);
        panel->Close();
        // The wash runs on after its panel is closed, so this polls the wash itself, for 200
        // seconds at most.
        for (float t = 0; t < 200 && shops.wash->isWash; t += 0.25f) co_await engine::WaitForSeconds(0.25f);
        engine::Debug::Log("ServiceDay: washed dirt=" + std::to_string(car->GetCarData()->dirtyValue));
    }

    engine::Coroutine Fuel(BaseCar* car) {
        co_await DriveOnto(car, shops.gas);
        GasStationPanel* panel = ShownPanel<GasStationPanel>();
        if (!panel) co_return;
        // Fuel has no price quoted beforehand, so the cost is worked out from the gain: from 50 to
        // 62 at 2 a litre gives 24.
        const float before = Cash(), fuelBefore = car->CarController()->GetFuelValue();
        panel->AddGas();
        co_await engine::WaitForSeconds(4.0f);
        // Ends the pumping that AddGas began; the fuel is measured only after this, so the amount
        // no longer grows.
        panel->UpGas();
        const float litres = car->CarController()->GetFuelValue() - fuelBefore;
        Book("fuel", litres * panel->gasLtPrice, before);
        panel->Close();
        co_await WaitIdle(car, 5);
    }

    engine::Coroutine PaintCar(BaseCar* car) {
        co_await DriveOnto(car, shops.paint);
        PaintPanel* panel = ShownPanel<PaintPanel>();
        if (!panel) co_return;
        const float price = shops.paint->GetPriceAllCar(), before = Cash();
        // The panel and the colour are chosen before ClickPaint, which pays for the choice.
        panel->SelectPanel(1);
        panel->SelectColor(engine::Color(0.1f, 0.6f, 0.2f, 1));
        panel->ClickPaint();
        Book("paint", price, before);
        panel->Close();
        engine::Debug::Log("ServiceDay: painted " + car->GetCarData()->currentColorHex);
    }

    engine::Coroutine Run() override {
        // The yard car is looked up only after loading, with a short pause for the scene to
        // settle.
        co_await engine::WaitWhile(LoadingShown);
        co_await engine::WaitForSeconds(0.5f);
        // One car serves the whole script, so damage, dirt and fuel left by one step carry over
        // into the next.
        BaseCar* car = EastmostCar();
        if (!car) co_return;
        co_await WaitIdle(car, 10);
        // A word that matches no branch is passed over without a log line.
        for (const std::string& step : ScriptedSteps(script, "svc=")) {
            if (step == "panel") {
                // The repair screen open on a damaged car, as the talk point leaves it.
                auto& c = *car->CarContainer();
                c.carDamageSystem.AddDamage(CarPartController::CarPartID::Hood, CarDamageSystem::DamageType::High);
                c.carDamageSystem.AddDamage(CarPartController::CarPartID::FrontBumper, CarDamageSystem::DamageType::Medium);
                co_await DriveOnto(car, shops.lifts->repairAreas[0].get());
            } else if (step == "lift") {
                // A long repair on the first lift, to look at.
                car->CarContainer()->carDamageSystem.AddDamage(CarPartController::CarPartID::Hood,
                                                              CarDamageSystem::DamageType::High);
                // Set after AddDamage, so that 60 stands whatever that call did to the value. The
                // "repairquit" step uses 3 in the same place for a short repair.
                car->GetCarData()->damageValue = 60;
                co_await Repair(car, true, false);
            } else if (step == "adrepair" || step == "adcard") {
                // A long repair finished by a rewarded ad; "adcard" leaves the card up to look at.
                car->CarContainer()->carDamageSystem.AddDamage(CarPartController::CarPartID::Hood,
                                                              CarDamageSystem::DamageType::High);
                car->GetCarData()->damageValue = 60;
                co_await AdRepair(car, step == "adrepair");
            } else if (step == "repairquit") {
                auto& c = *car->CarContainer();
                c.carDamageSystem.AddDamage(CarPartController::CarPartID::Hood, CarDamageSystem::DamageType::Low);
                car->GetCarData()->damageValue = 3;
                co_await Repair(car, true, true);
            } else if (step == "day") {
                auto& c = *car->CarContainer();
                c.carDamageSystem.AddDamage(CarPartController::CarPartID::FrontBumper, CarDamageSystem::DamageType::High);
                c.carDamageSystem.AddDamage(CarPartController::CarPartID::Hood, CarDamageSystem::DamageType::Medium);
                c.carDirtSystem.SetDirty(0.6f);
                // The fuel is held both by the controller and by the car's data, so both get the
                // same value. Fuel measures its gain from the controller's.
                car->CarController()->SetFuelValue(50);
                car->GetCarData()->fuelValue = 50;
                engine::Debug::Log("ServiceDay: start damage=" + std::to_string(car->GetCarData()->damageValue) +
                                   " expense=" + std::to_string(car->GetCarData()->expenseIncurred));
                // Waits the repair out, since the car must be off the lift before it can drive to
                // the wash.
                co_await Repair(car, false, false);
                co_await Wash(car);
                co_await Fuel(car);
                co_await PaintCar(car);
                // Set against the start line, this shows what the four shops together added to the
                // car's expenses.
                engine::Debug::Log("ServiceDay: end expense=" + std::to_string(car->GetCarData()->expenseIncurred));
            }
        }
    }
};

}  // namespace

// The hook keeps its own copy of the struct, but the shops it points to must outlive the script.
// If no hook is given back, there is nothing to fill in.
void AddScriptedServices(const CarServiceShops& shops) {
    if (auto* hook = AddScriptedHook<ScriptedServices>("ScriptedServices", "svc=")) hook->shops = shops;
}

}  // namespace scenekit
