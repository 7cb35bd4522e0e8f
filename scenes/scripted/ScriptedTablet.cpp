// The tablet's scripted driver, for window captures and scene tests.
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/hub/HubPaths.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarStateMachine.h"
#include "core/save/GameSaver.h"
#include "core/scene/SceneLoader.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "office/Office.h"
#include "scenes/SceneKit.h"
#include "scenes/TabletPages.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/tablet/CarPhotos.h"
#include "trading/tablet/SaleSite.h"
#include "trading/tablet/Tablet.h"
#include "trading/tablet/TabletFeedBacksPanel.h"
#include "ui/inventory/HandItem.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"

using engine::Ref;
using engine::Vector3;

namespace scenekit {

namespace {

// Headless and window-capture hook, read from CARLOT_SCRIPTED_UI beside the
// town's own steps: "tablet=open" takes the tablet in hand (giving the player
// one first), "tablet=photo" takes a photo of the yard car in front and saves
// it, "tablet=post:P" posts the first idle yard car at price P with the
// newest photo and leaves the sale site list shown, "tablet=damage" opens that
// car's post with its damage diagram shown, "tablet=close" puts the tablet
// away.
class ScriptedTablet : public ScriptedHook {
public:
    // AddScriptedTablet fills these three after the hook is made. Run needs the tablet and the
    // inventory for each of its steps, while a null site only stops the steps that use the sale
    // site.
    engine::Ref<Tablet> tablet;
    engine::Ref<PlayerInventory> inventory;
    engine::Ref<Tablet_CarSaleSite> site;

protected:
    // Takes the first car in the engine's order that has data, stands in the garage and is idle,
    // or null. The photo and post steps each call it anew, so they work on the same car only while
    // that car stays the first match.
    static BaseCar* IdleYardCar() {
        for (BaseCar* c : engine::FindObjectsOfType<BaseCar>())
            if (c->GetCarData() && c->CarStateMachine() && c->CarStateMachine()->inGarage &&
                c->CarStateMachine()->IsIdle())
                return c;
        return nullptr;
    }
    engine::Coroutine Run() override {
        co_await engine::WaitWhile(
            [] { return SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown(); });
        // The saved game's load puts the hand item away: start once it is done.
        co_await engine::WaitWhile([] {
            // When no saver is registered the condition is false and the wait ends at once, so a
            // scene without saving still runs its steps.
            GameSaver* saver = EventManager::GameSaver.IsSet() ? EventManager::GameSaver() : nullptr;
            return saver && !saver->loadFinished();
        });
        co_await engine::WaitForSeconds(0.5f);
        // The whole script is walked here instead of using ScriptedSteps, because the plain
        // "wait=" steps carry no "tablet=" prefix and would be filtered out. In
        // "tablet=open;wait=2;tablet=close" the two seconds therefore fall between opening and
        // closing.
        std::stringstream in(script);
        for (std::string step; std::getline(in, step, ';');) {
            // "wait=S" holds the tablet's steps as it holds the others'.
            if (step.rfind("wait=", 0) == 0) co_await engine::WaitForSeconds(std::strtof(step.c_str() + 5, nullptr));
            // A "wait=" step also leaves here once its pause is over, as do the steps of other
            // hooks.
            if (step.rfind("tablet=", 0) != 0) continue;
            const std::string what = step.substr(7);
            // Tested at each tablet step, since the scene can change during the waits. A missing
            // object ends the whole script, not just this step.
            if (!tablet || !inventory) co_return;
            if (what == "open") {
                // A tablet is added only when the count is zero, so a second "open" does not add
                // another.
                if (inventory->tabletCount == 0) inventory->AddTablet();
                inventory->SwitchItem(1);
                // The pause comes before the log so that the line tells whether the tablet is
                // showing once the switch has had time to happen.
                co_await engine::WaitForSeconds(0.8f);
                engine::Debug::Log(std::string("Tablet: open=") + (tablet->gameObject()->activeInHierarchy() ? "1" : "0"));
            } else if (what == "photo") {
                if (BaseCar* car = IdleYardCar()) {
                    // Stand back from the car, facing it.
                    if (auto* player = inventory->transform()) {
                        const Vector3 at = car->transform()->position();
                        // Seven units back along z at the car's own x and height: a car at z = 20
                        // puts the player at z = 13. The unturned rotation set next then looks
                        // along z toward the car, so the two calls belong together.
                        player->SetPosition(glm::vec3(at) + glm::vec3(0, 0, -7));
                        player->SetRotation(engine::Quaternion::identity());
                    }
                }
                // The camera page is opened even when no idle car was found; the photo then shows
                // whatever the player is facing.
                if (tablet->opener) tablet->opener->OpenPanel(kCamera);
                co_await engine::WaitForSeconds(0.5f);
                engine::Debug::Log(std::string("Tablet: camera=") + (tablet->isCameraOpen ? "1" : "0"));
                // Capture and SavePhoto are kept half a second apart, and the log between them
                // shows whether a photo had arrived by then.
                tablet->Capture();
                co_await engine::WaitForSeconds(0.5f);
                engine::Debug::Log(std::string("Tablet: capturer=") +
                                   (tablet->photoCapturer->gameObject()->activeInHierarchy() ? "1" : "0") +
                                   " takeSS=" + (tablet->photoCapturer->takeSS ? "1" : "0") +
                                   " photo=" + (tablet->photoCapturer->photo ? "1" : "0"));
                tablet->SavePhoto();
                co_await engine::NextFrame();
                tablet->Back();
                co_await engine::WaitForSeconds(0.5f);
                // Counts every image in the photo folder, so photos saved by earlier runs are
                // included; compare it with an earlier count, not with 1.
                engine::Debug::Log("Tablet: photos=" +
                                   std::to_string(PhotoFiles::ListImages(EventManager::GetPhotoDataPath()).size()));
            } else if (what == "site" || what == "scroll") {
                // The sale app from the home page; "scroll" then the list's down arrow to its end.
                engine::GameObject* home = tablet->opener && !tablet->opener->panels.empty()
                                               ? tablet->opener->panels[kHome].get()
                                               : nullptr;
                auto* app = home ? engine::UI::Find<engine::Button>(home->transform(), "App_tablet_app_sale") : nullptr;
                // The app is clicked only while the home page is in view. If another page is
                // already open, the step goes on from there.
                if (app && home->activeInHierarchy()) engine::UI::ClickCenter(app);
                co_await engine::WaitForSeconds(0.4f);
                // The whole condition is tested again before each click, so scrolling ends as soon
                // as the down arrow is hidden. The limit of 20 clicks, about two seconds of
                // waiting, keeps a list whose arrow stays visible from holding the script. For
                // "site" the first test fails and nothing scrolls.
                for (int i = 0; what == "scroll" && site && site->scrollDown && site->scrollDown->activeInHierarchy() && i < 20; ++i) {
                    engine::UI::ClickCenter(site->scrollDown->GetComponent<engine::Button>());
                    co_await engine::WaitForSeconds(0.1f);
                }
                if (site)
                    engine::Debug::Log("Tablet: site lists " + std::to_string(site->listedCars.size()) + " from row " +
                                       std::to_string(site->firstRow));
            } else if (what.rfind("post:", 0) == 0 || what == "damage") {
                BaseCar* car = IdleYardCar();
                // A missing car, site or post panel skips this step alone; the script goes on with
                // the next one.
                if (!car || !site || !site->postPanel) {
                    engine::Debug::LogError("Tablet: no idle car in the yard to post");
                    continue;
                }
                // As a player would: the home page's app and the row's button, clicked where they are seen.
                engine::GameObject* home = tablet->opener && !tablet->opener->panels.empty()
                                               ? tablet->opener->panels[kHome].get()
                                               : nullptr;
                auto* app = home ? engine::UI::Find<engine::Button>(home->transform(), "App_tablet_app_sale") : nullptr;
                const bool appClicked = app && engine::UI::ClickCenter(app);
                // When the button is absent or the click reports failure, the sale page is opened
                // directly so that the rest of the step can still run. The log line below tells
                // which way was taken.
                if (!appClicked && tablet->opener) tablet->opener->OpenPanel(kSale);
                co_await engine::WaitForSeconds(0.4f);
                engine::Debug::Log(std::string("Tablet: sale app clicked=") + (appClicked ? "1" : "0"));
                engine::Debug::Log(std::string("Tablet: site=") + (site->gameObject()->activeInHierarchy() ? "1" : "0") +
                                   " getter=" + (EventManager::OfficeEvents.GetAllCars.IsSet() ? "1" : "0"));
                Tablet_CarSlot* row = nullptr;
                // Rows are matched by car pointer, not by name or position, so two cars of the
                // same model are not confused. Empty slots are skipped.
                for (auto& r : site->carSlots)
                    if (r && r->car == car) row = r.get();
                // The two counts in the error help to tell a car missing from the site's data from
                // one that just has no row.
                if (!row) {
                    engine::Debug::LogError("Tablet: the car is not listed (" + std::to_string(site->allCount) +
                                            " cars, " + std::to_string(site->listed) + " rows)");
                    continue;
                }
                auto* open = engine::UI::Find<engine::Button>(row->transform(), "Open");
                const bool openClicked = open && engine::UI::ClickCenter(open);
                // The same fallback as for the app: the row's handler is called directly when its
                // button could not be clicked.
                if (!openClicked) row->Click_SellButton();
                engine::Debug::Log(std::string("Tablet: row clicked=") + (openClicked ? "1" : "0"));
                co_await engine::WaitForSeconds(0.3f);
                Tablet_PostPanel* post = site->postPanel.get();
                if (what == "damage") {
                    // The editor left open with its body-part diagram shown.
                    auto* toggle = engine::UI::Find<engine::Button>(post->transform(), "DamageToggle");
                    if (toggle) engine::UI::ClickCenter(toggle);
                    // Leaves before anything is posted, so the editor stays on screen for the
                    // capture.
                    continue;
                }
                post->SelectPhotoSlot(0);
                co_await engine::NextFrame();
                // A photo is picked only if the panel has slots and counts at least one photo.
                // Otherwise the post goes ahead without a choice made here.
                if (post->photoPanel && !post->photoPanel->photoSlots.empty() && post->photoPanel->photoCount > 0)
                    post->photoPanel->photoSlots[0]->Select();
                co_await engine::NextFrame();
                // The price is passed as text through the input field, as if typed: "post:12000"
                // gives "12000". It has to be set before AddPostButton is called.
                if (post->postSellPriceField) post->postSellPriceField->SetText(what.substr(5));
                const bool posted = post->AddPostButton();
                co_await engine::WaitForSeconds(0.6f);
                // Price and photo count are read back from the car's data after the wait, so the
                // line shows what was stored, not what the step asked for.
                engine::Debug::Log(std::string("Tablet: posted=") + (posted ? "1" : "0") +
                                   " price=" + std::to_string((int)car->GetCarData()->sellPrice) +
                                   " photos=" + std::to_string(car->GetCarData()->icons.size()));
            } else if (what == "close") {
                tablet->SetClose();
                co_await engine::WaitForSeconds(0.5f);
            }
        }
    }
};

}  // namespace

void AddScriptedTablet(Tablet* tablet, PlayerInventory* inventory) {
    // Without a hook there is nothing to fill in, and the site search is skipped too.
    if (auto* hook = AddScriptedHook<ScriptedTablet>("ScriptedTablet", "tablet=")) {
        hook->tablet = tablet;
        hook->inventory = inventory;
        // Looked up once, so the sale site must exist before this call. If it is not found, the
        // post and damage steps log an error instead of running.
        hook->site = engine::FindObjectOfType<Tablet_CarSaleSite>(true);
    }
}

}  // namespace scenekit
