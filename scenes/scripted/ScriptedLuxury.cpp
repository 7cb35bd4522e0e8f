// The luxury showroom's scripted driver, for played scripts and captures.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/helpers/HVHelper.h"
#include "base/hub/PlayerEvents.h"
#include "core/money/CashCalls.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"
#include "model/cars/CarData.h"
#include "model/cars/ICar.h"
#include "progression/LuxuryShowroom.h"
#include "scenes/TownAreaParts.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/player/FirstPerson.h"

using engine::Vector3;

namespace scenekit {

namespace {

// Test hook (CARLOT_SCRIPTED_UI "lux=..."): "look=x,z,yaw,pitch" stands the
// player there; "walk" puts the player at the
// first stand of a car sold for cash facing it, "slot=N" uses slot N's stand, "cash=N" and
// "coins=N" give money for the test, "sticker=N" (or "last")/"colour=N" press those
// buttons, "buycash"/"buycoins" press the shown buy buttons, "back", "save"
// and "log" (the slots, the delivery points and the money).
class ScriptedLuxury : public ScriptedHook {
public:
    // Copied in by AddScriptedLuxury. Its manager and panel may each be null, so the steps test
    // them before use.
    Showroom room;

private:
    static void Log(const std::string& s) { engine::Debug::Log("Luxury: " + s); }
    // Logs one line of shared state after a step. The slots are one digit each in list order, 1
    // for a stand that can be interacted with and 0 for a missing or inactive one, so "101" means
    // the middle of three is not on offer.
    void State(const std::string& what) {
        std::ostringstream line;
        // The cast prints whole money; a float of 1500000 would otherwise come out of the stream
        // as 1.5e+06.
        line << what << " cash=" << (long long)Cash() << " coins=" << CashManager::GetHVCoin()
             << " open=" << (room.manager && room.manager->isOpenToday) << " slots=";
        if (room.manager)
            for (auto& s : room.manager->luxuryCarPartControllers) line << (s && s->IsInteractable() ? '1' : '0');
        Log(line.str());
    }
    engine::Coroutine Run() override {
        co_await engine::WaitWhile(GameLoading);
        co_await engine::WaitForSeconds(0.5f);
        // Taken once for the whole run. Steps that need it test it in their own condition, so
        // without a panel they match no branch and pass silently.
        LuxuryCarPartPanel* panel = room.panel;
        for (const std::string& what : ScriptedSteps(script, "lux=")) {
            if (what == "walk" || what.rfind("slot=", 0) == 0) {
                if (!room.manager) continue;
                // -1 means "search". A given number skips the search below, whose loop runs only
                // while i is negative, so the first match also ends it.
                int i = what == "walk" ? -1 : std::atoi(what.c_str() + 5);
                // "walk": the first slot that offers a car sold for cash.
                for (int k = 0; i < 0 && k < (int)room.manager->luxuryCarPartControllers.size(); ++k)
                    if (auto* s = room.manager->luxuryCarPartControllers[(size_t)k].get();
                        s && s->IsInteractable() && s->LuxuryCarData() && !s->LuxuryCarData()->isIAPCar)
                        i = k;
                // Catches both a search that found nothing, still at -1, and a typed number past
                // the end: with six slots, 0 to 5 pass.
                if (i < 0 || i >= (int)room.manager->luxuryCarPartControllers.size()) {
                    Log("no slot to walk to");
                    continue;
                }
                LuxuryCarPartController* slot = room.manager->luxuryCarPartControllers[(size_t)i].get();
                if (engine::GameObject* player = EventManager::PlayerEvents.Player.get(); player && slot) {
                    const Vector3 s = slot->transform()->position();
                    // Stands 1.6 in front of the stand on its +z side; yaw 180 then faces back
                    // along -z towards it, looking slightly down.
                    player->transform()->SetPosition({s.x, 0.1f, s.z + 1.6f});
                    if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {180.0f, -20.0f};
                    co_await engine::WaitForSeconds(0.5f);
                    slot->OnInteract();
                    co_await engine::WaitForSeconds(0.5f);
                    // The name is printed only while the panel is shown, but the prices are read
                    // whenever the panel exists. Judge by "panel=none" whether the stand really
                    // opened it.
                    State(std::string("at slot ") + std::to_string(i) + " panel=" +
                          (panel && panel->IsShown() ? panel->carNameTxt->text : "none") +
                          " price=" + std::to_string((long long)(panel ? panel->carMoneyPrice : 0)) +
                          " coinprice=" + std::to_string(panel ? panel->carStickerPrice : 0));
                }
            } else if (what.rfind("look=", 0) == 0) {
                float x = 0, z = 0, yaw = 0, pitch = 0;
                // All four numbers must parse before anything moves. "look=1,2,3" leaves the
                // player in place, though the step still waits its half second.
                if (std::sscanf(what.c_str() + 5, "%f,%f,%f,%f", &x, &z, &yaw, &pitch) == 4)
                    if (engine::GameObject* player = EventManager::PlayerEvents.Player.get()) {
                        player->transform()->SetPosition({x, 0.1f, z});
                        if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {yaw, pitch};
                    }
                co_await engine::WaitForSeconds(0.5f);
            } else if (what.rfind("cash=", 0) == 0) {
                CashManager::AddCash((float)std::atof(what.c_str() + 5), false);
                State("given");
            } else if (what.rfind("coins=", 0) == 0) {
                CashManager::AddHVCoinOnPurchase(std::atoi(what.c_str() + 6));
                State("given");
            } else if (what.rfind("sticker=", 0) == 0 && panel) {
                const int count = panel->carStickerData ? (int)panel->carStickerData->size() : 0;
                // "last" counts from the car's own sticker list, so with five stickers it presses
                // index 4.
                const int i = what == "sticker=last" ? count - 1 : std::atoi(what.c_str() + 8);
                // True brings up the sticker choice and false, in the colour step, the colours. It
                // comes before the press so that the matching buttons are the ones open.
                panel->OpenSelectPanel(true);
                if (i < (int)panel->stickerButtonList.size() && panel->stickerButtonList[(size_t)i])
                    if (auto* b = panel->stickerButtonList[(size_t)i]->GetComponent<engine::Button>()) b->Press();
                co_await engine::WaitForSeconds(0.3f);
                // The sticker's two colours, for captures to find on the body.
                std::string colours;
                // Skipped when the car has no sticker data or the texture is not a Texture2D; the
                // log then ends in an empty colours field.
                if (panel->carStickerData && i < (int)panel->carStickerData->size())
                    if (auto tex = std::dynamic_pointer_cast<engine::Texture2D>((*panel->carStickerData)[(size_t)i].stickerTexture))
                        for (int k = 0; k < LuxuryCarsSO::kStickerTexels; ++k)
                            if (k == 0 || tex->GetPixel(k, 0) != tex->GetPixel(0, 0)) {
                                // Collects the texel at 0 and the first one that differs from it.
                                // A row of A, A, B, C gives "A,B", and a row of one colour gives
                                // just "A".
                                colours += (k ? "," : "") + HVHelper::GetHexByColor(tex->GetPixel(k, 0));
                                // Must not stop at k 0, which is only the first colour; any later
                                // hit is the second and ends the scan.
                                if (k) break;
                            }
                Log("sticker " + std::to_string(i) + " coinprice=" + std::to_string(panel->carStickerPrice) + " colours=" + colours);
            } else if (what.rfind("colour=", 0) == 0 && panel) {
                const int i = std::atoi(what.c_str() + 7);
                panel->OpenSelectPanel(false);
                if (i < (int)panel->colorButtonList.size() && panel->colorButtonList[(size_t)i])
                    if (auto* b = panel->colorButtonList[(size_t)i]->GetComponent<engine::Button>()) b->Press();
                co_await engine::WaitForSeconds(0.3f);
            } else if ((what == "buycash" || what == "buycoins") && panel) {
                auto& b = what == "buycash" ? panel->buyCarWithMoneyBttn : panel->buyCarWithHCBttn;
                // Only a button visible in the scene is pressed. A hidden one is left alone and
                // noted in the log, so a script can check that a car is not sold for that
                // currency.
                const bool shown = b && b->gameObject()->activeInHierarchy();
                engine::Ref<engine::GameObject> car;
                // Taken before the press, while the controller still has the car on its stand. The
                // search afterwards follows this object and does not depend on what the purchase
                // does to the controller.
                if (panel->currentController && panel->currentController->Car())
                    car = panel->currentController->Car()->GetTransform()->gameObject();
                if (shown) b->Press();
                co_await engine::WaitForSeconds(1.0f);
                // Where the car stands now: on a delivery point outside, or still in the hall.
                std::string at = "hall";
                // A point counts when the car is less than 0.5 from it. If several are that close
                // the last in the list is named, and with none the answer stays "hall".
                if (car && room.manager)
                    for (auto& p : room.manager->spawnPoints)
                        if (p && Vector3(p->position() - car->transform()->position()).magnitude() < 0.5f) at = p->gameObject()->name;
                // Logged after the one-second wait, so cash, coins and slots show the outcome of
                // the purchase along with the car's place.
                State(what + (shown ? "" : " (button hidden)") + " at=" + at);
            } else if (what == "back" && panel) {
                panel->Back();
                co_await engine::WaitForSeconds(0.3f);
            } else if (what == "save") {
                co_await SaveAndWait();
                Log("saved");
            } else if (what == "log") {
                // Beyond the common state line, lists the delivery points in order, the one the
                // manager would give next, and each car still held by a slot with its position.
                State("state");
                if (room.manager) {
                    std::ostringstream pts;
                    for (auto& p : room.manager->spawnPoints) pts << (p ? p->gameObject()->name : "?") << ' ';
                    // May be null, which is logged as "none".
                    engine::Transform* d = room.manager->GetLuxurySpawnPosition();
                    Log("delivery " + pts.str() + "next=" + (d ? d->gameObject()->name : "none"));
                    for (auto& slot : room.manager->luxuryCarPartControllers)
                        if (ICar* car = slot ? slot->Car() : nullptr) {
                            const Vector3 p = car->GetTransform()->position();
                            std::ostringstream c;
                            c << "car " << car->GetCarData()->GetName() << " at " << p.x << "," << p.y << "," << p.z;
                            Log(c.str());
                        }
                }
            }
        }
    }
};

}  // namespace

// Adds the driver only for a script with "lux=" steps. The room is copied, so the hook does not
// rely on the caller's struct staying alive.
void AddScriptedLuxury(const Showroom& room) {
    if (auto* hook = AddScriptedHook<ScriptedLuxury>("ScriptedLuxury", "lux=")) hook->room = room;
}

}  // namespace scenekit
