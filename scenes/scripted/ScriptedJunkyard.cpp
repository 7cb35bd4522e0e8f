// The junkyard's scripted driver, for played scripts and captures.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/hub/PlayerEvents.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Widgets.h"
#include "scenes/TownAreaParts.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "trading/blackmarket/BlackMarket.h"
#include "trading/catalogue/CarDetails.h"
#include "trading/junkyard/Junkyard.h"
#include "ui/inventory/HandTools.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"
#include "ui/widgets/UIWidgets.h"

using engine::Vector3;

namespace scenekit {

namespace {

// Test hook for headless runs and window captures, read from
// CARLOT_SCRIPTED_UI beside the town's own steps: "junk=yard" puts the player
// at the gate looking in; "junk=hit=N" hands him the hammer, stands him at the
// nearest wreck and swings N times; "junk=pick" picks up every piece and scrap
// lying about; "junk=sell" sells the metal to the man; "junk=dealer" opens the
// dealer's screen; "junk=buyhammer" buys the hammer there; "junk=buypick" presses
// the lock pick's Buy button; "junk=catalogue"
// opens the catalogue and the first model's page; "junk=close" closes the
// dealer's screen; "junk=save" saves the game. Each step logs what it did.
class ScriptedJunkyard : public ScriptedHook {
public:
    // Filled in by AddScriptedJunkyard once the hook exists. The sell and dealer steps test its
    // man and dealer for null before using them.
    Yard yard;

private:
    // The gate in the road-side fence.
    static constexpr const layout::Lot& kSite = layout::Site("Junkyard");
    // The gate's x and the lot's largest z. The yard step offsets both, so the player's spot
    // follows the layout if the lot is moved.
    static constexpr float kGateX = kSite.At("Gate").x, kNorth = kSite.maxZ;

    // Asks IsSet before calling the event and gives null when nobody answers. Callers must test
    // the result; the log lines print -1 for a count they could not read.
    static PlayerInventory* Inv() {
        return EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
    }
    // Sets the position outright, with no walking, and turns the view by writing {yaw, pitch} in
    // degrees to the look component. Without a player it does nothing; without a look component
    // the player is moved but not turned.
    static void Place(const Vector3& at, float yaw, float pitch) {
        if (engine::GameObject* player = EventManager::PlayerEvents.Player.get()) {
            player->transform()->SetPosition(at);
            if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {yaw, pitch};
        }
    }
    static void Log(const std::string& s) { engine::Debug::Log("Junkyard: " + s); }

    // Arms the player, chooses a wreck, stands him beside it and calls Hammer::Hit directly up to
    // the given number of times. Run awaits it, so the next step starts only after the last swing
    // and the closing wait.
    engine::Coroutine Hit(int times) {
        PlayerInventory* inv = Inv();
        // Added only at a count of zero, so several hit steps in one script do not pile up
        // hammers.
        if (inv && inv->hammerCount == 0) inv->AddHammer();
        engine::GameObject* player = EventManager::PlayerEvents.Player.get();
        engine::Ref<RustObject> wreck;
        // Among the wrecks not yet done, the one with the greatest z wins. The gate's fence lies
        // at the lot's largest z, so with wrecks at z 10, 14 and 12 the one at 14 is taken.
        for (RustObject* r : engine::FindObjectsOfType<RustObject>())
            if (!r->isDone && (!wreck || r->transform()->position().z > wreck->transform()->position().z)) wreck = r;
        Hammer* hammer = engine::FindObjectOfType<Hammer>(true);
        // Tested before the player is moved, so a failed step leaves him where he stood, though a
        // hammer may already have been added.
        if (!wreck || !player || !hammer) {
            Log("nothing to hit");
            co_return;
        }
        // Beside the wreck's hood, looking down at it.
        engine::Transform* w = wreck->transform();
        // Both points are in the wreck's own space, so they turn with it: one above its middle
        // line and one 1.9 out to the side, equally far forward.
        const Vector3 hood = w->TransformPoint({0, 0.9f, 1.4f});
        const Vector3 side = w->TransformPoint({1.9f, 0, 1.4f});
        // atan2 takes x first, so yaw 0 faces +z, and 57.2958 turns radians into degrees. For an
        // unturned wreck of scale 1 the difference is (-1.9, 0), which gives -90: facing -x,
        // straight at the hood.
        const float yaw = std::atan2(hood.x - side.x, hood.z - side.z) * 57.2958f;
        // The height is fixed at 0.1 and does not follow the wreck's own. The negative pitch looks
        // down.
        Place({side.x, 0.1f, side.z}, yaw, -25.0f);
        // In hand, as the number key would.
        if (inv) inv->SwitchItem(5);
        co_await engine::WaitForSeconds(0.6f);
        // Filled in only when the hammer has no camera yet, so one already set is kept.
        if (!hammer->cam) hammer->cam = engine::Camera::main();
        // Remembered so that the log counts this step's pieces only: a wreck going from 2 to 5
        // logs pieces=3, not 5.
        const int before = wreck->currentMetalPart;
        // The wreck is tested again before each swing because time passes between them. A finished
        // wreck ends the loop early, and a count that atoi reads as 0 swings nothing but still
        // logs.
        for (int i = 0; i < times && wreck && !wreck->isDone; ++i) {
            hammer->Hit();
            co_await engine::WaitForSeconds(0.1f);
        }
        if (wreck) {
            std::ostringstream line;
            line << "hit pieces=" << (wreck->currentMetalPart - before) << " of " << wreck->totalMetalPart
                 << " done=" << wreck->isDone;
            Log(line.str());
        }
        co_await engine::WaitForSeconds(0.5f);
    }

    engine::Coroutine Run() override {
        co_await engine::WaitWhile(GameLoading);
        co_await engine::WaitForSeconds(0.3f);
        // Steps run strictly in script order, each finishing its waits before the next. A word
        // that matches no branch is passed over without a log line.
        for (const std::string& what : ScriptedSteps(script, "junk=")) {
            if (what == "yard") {
                // Four units inside the fence. Yaw 180 would look straight down -z into the lot;
                // 190 turns the view ten degrees towards -x.
                Place({kGateX + 1.0f, 0.1f, kNorth - 4.0f}, 190.0f, -6.0f);
                co_await engine::WaitForSeconds(0.5f);
                Log("wrecks=" + std::to_string(engine::FindObjectsOfType<RustObject>().size()) +
                    " scrap=" + std::to_string(engine::FindObjectsOfType<RustMetalPart>().size()));
            } else if (what.rfind("hit=", 0) == 0) {
                // The prefix is four characters long, so "hit=3" leaves "3" for atoi.
                co_await Hit(std::atoi(what.c_str() + 4));
            } else if (what == "pick") {
                int n = 0;
                // Only pieces that accept interaction at this moment are picked up and counted, so
                // n can be lower than the scrap count logged by the yard step.
                for (RustMetalPart* p : engine::FindObjectsOfType<RustMetalPart>())
                    if (p->IsInteractable()) p->OnInteract(), ++n;
                co_await engine::NextFrame();
                Log("picked " + std::to_string(n) + " metal=" + std::to_string(Inv() ? Inv()->metalCount : -1));
            } else if (what == "sell") {
                // Read before the man is spoken to, so the log shows both sides of the sale. Equal
                // numbers mean no money moved, as when the yard has no man.
                const float before = Cash();
                if (yard.man) yard.man->OnInteract();
                std::ostringstream line;
                line << "sold cash=" << before << "->" << Cash()
                     << " earning=" << engine::PlayerPrefs::GetFloat("DailyEarning", 0.0f);
                Log(line.str());
            } else if (what == "dealer") {
                if (yard.dealer) yard.dealer->OnInteract();
                co_await engine::NextFrame();
            } else if (what == "save") {
                // Awaited, so "saved" is logged and the next step begun only once the save
                // coroutine has returned.
                co_await SaveAndWait();
                Log("saved");
            } else if (what == "close") {
                if (auto* p = engine::FindObjectOfType<BlackMarketPanel>(true); p && p->IsShown()) p->Close();
                co_await engine::NextFrame();
            } else if (what == "buyhammer") {
                const float before = Cash();
                // Calls the panel's unlock directly, without a button. It needs the dealer's
                // screen shown by an earlier step; otherwise the log shows unchanged cash.
                if (auto* p = engine::FindObjectOfType<BlackMarketPanel>(true); p && p->IsShown())
                    p->UnLock(BlackMarketPanel::kHammer);
                std::ostringstream line;
                line << "hammer cash=" << before << "->" << Cash() << " owned=" << (Inv() ? Inv()->hammerCount : -1);
                Log(line.str());
            } else if (what == "buypick") {
                const float before = Cash();
                // Goes through the button itself, so whatever is wired to its press runs as well.
                if (auto* p = engine::FindObjectOfType<BlackMarketPanel>(true); p && p->IsShown())
                    if (p->lockPickBttn) p->lockPickBttn->Press();
                std::ostringstream line;
                line << "lockpick cash=" << before << "->" << Cash() << " picks=" << (Inv() ? Inv()->lockPickCount : -1);
                Log(line.str());
            } else if (what == "catalogue") {
                if (auto* p = engine::FindObjectOfType<BlackMarketPanel>(true); p && p->IsShown() && p->pages) {
                    p->pages->OpenPanel(1);
                    co_await engine::NextFrame();
                    // Read after the page switch, so the logged pair covers only the opening of
                    // model 0's page and the half second after it.
                    const float before = Cash();
                    if (p->catalogue) p->catalogue->OpenCarDetailPage(0);
                    co_await engine::WaitForSeconds(0.5f);
                    std::ostringstream line;
                    line << "catalogue cash=" << before << "->" << Cash();
                    Log(line.str());
                }
            }
        }
    }
};

}  // namespace

// The hook pointer is null when the script holds no "junk=" step, and then there is nothing to
// hand the yard to.
void AddScriptedJunkyard(const Yard& yard) {
    if (auto* hook = AddScriptedHook<ScriptedJunkyard>("ScriptedJunkyard", "junk=")) hook->yard = yard;
}

}  // namespace scenekit
