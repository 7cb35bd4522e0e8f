// The bar's scripted driver, for played scripts and captures.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "base/hub/PlayerEvents.h"
#include "core/money/CashCalls.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "leisure/Bar.h"
#include "leisure/BarBackRoom.h"
#include "leisure/Blackjack.h"
#include "leisure/Drunk.h"
#include "scenes/TownAreaParts.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/player/FirstPerson.h"

using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// Test hook for headless runs and window captures, read from CARLOT_SCRIPTED_UI
// beside the town's own steps: "bar=door" stands the player outside the door
// and walks him in on the forward key; "bar=beer" aims at the barman and
// presses interact; "bar=table" aims at the card table and presses interact;
// "bar=deal" clicks the deal button and waits for the player's turn;
// "bar=hit" and "bar=stand" click those and wait for the judgement;
// "bar=leave" presses escape and confirms; "bar=drink" takes the beer as its
// number key does and holds the use button for 2.6 s; "bar=sway" waits 4 s and logs
// the camera's roll and zoom; "bar=wake" waits for a faint and the wake-up; "bar=freeze=S" waits S s, logs the roll and
// stops game time; "bar=backroom=N" opens the back room at its door and taps N times in the zone; "bar=cash=N"
// sets the cash. Each step logs what it did.
class ScriptedBar : public ScriptedHook {
public:
    BarRoom room{};
    engine::Ref<BarBarman> barman;
    engine::Ref<BlackjackGame> table;
    engine::Ref<BarBackRoom> backRoom;
    engine::Ref<DrunkManager> drunk;

private:
    static void Log(const std::string& s) { engine::Debug::Log("Bar: " + s); }
    // Null until an inventory provider is set on the hub, so callers check it and log -1 as the
    // beer count in that case.
    static PlayerInventory* Inv() {
        return EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
    }
    // Holds the key down across two frames so that a full frame sees it pressed, then pauses 0.2 s
    // for the game to answer before the caller reads any result.
    static engine::Coroutine TapKey(engine::Key k) {
        engine::Input::InjectKey(k, true);
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        engine::Input::InjectKey(k, false);
        co_await engine::WaitForSeconds(0.2f);
    }
    // Presses the middle of the widget's screen rectangle: x=100 with width 40 puts the pointer at
    // 120. Move, press and release each get their own frame, so the pointer is already over the
    // widget when the button goes down. A null component ends the routine at once, which lets
    // callers pass a failed lookup straight in.
    static engine::Coroutine Click(engine::Component* c) {
        if (!c) co_return;
        const engine::Rect r = engine::UI::GetScreenRect(c);
        engine::Input::InjectMouseMove(Vector2(r.x + r.width / 2, r.y + r.height / 2));
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, true);
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, false);
        co_await engine::WaitForSeconds(0.1f);
    }
    // Stands the player at `at` looking at `target`.
    static void Aim(const Vector3& at, const Vector3& target) {
        engine::GameObject* player = EventManager::PlayerEvents.Player.get();
        if (!player) return;
        player->transform()->SetPosition(at);
        // Angles are measured from eye height, 1.65 above the feet, not from the position the
        // player is given.
        const Vector3 eye = at + Vector3(0, 1.65f, 0);
        const Vector3 d = target - eye;
        // With x before z, yaw 0 looks along +z and 90 along +x; 57.2958 turns radians into
        // degrees. Pitch is positive for a target above the eye. For the barman, the offset from
        // eye to target is (0, -0.4, 2.3), which gives yaw 0 and a pitch of about -9.9.
        const float yaw = std::atan2(d.x, d.z) * 57.2958f;
        const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.2958f;
        if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {yaw, pitch};
    }
    GamblingPanel* Panel() const { return table ? table->panel.get() : nullptr; }
    // Returns the first button under the transform whose object has exactly this name, or null,
    // which Click accepts. The transform itself must not be null.
    static engine::Button* ButtonNamed(engine::Transform* under, const std::string& name) {
        for (engine::Button* b : under->gameObject()->GetComponentsInChildren<engine::Button>(false))
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    // Lists card ids, not points, with a comma after each: player cards 3 and 17 against dealer
    // card 8 give "3,17, vs 8,".
    std::string Hand() const {
        std::ostringstream s;
        if (!table) return "";
        for (int id : table->round.player) s << id << ",";
        s << " vs ";
        for (int id : table->round.dealer) s << id << ",";
        return s.str();
    }
    // Ends on either of two states: the round is done, or it is the player's turn and the choice
    // buttons are showing, so that a following hit or stand has something to click. It also gives
    // up after 2000 frames and does not say which happened, so callers look at the phase
    // themselves.
    engine::Coroutine Judged() {
        for (int f = 0; f < 2000 && table && table->round.phase != blackjack::Round::Phase::Done &&
                        !(table->turnMe && Panel() && Panel()->buttonPanels && Panel()->buttonPanels->activeSelf());
             ++f)
            co_await engine::NextFrame();
    }

    engine::Coroutine Run() override {
        co_await engine::WaitWhile(GameLoading);
        co_await engine::WaitForSeconds(0.3f);
        for (const std::string& what : ScriptedSteps(script, "bar=")) {
            // Looked up afresh for each step and possibly null, hence the tests before each use
            // below.
            engine::GameObject* player = EventManager::PlayerEvents.Player.get();
            if (what == "door") {
                Aim({room.doorX, 0.1f, room.south - 3.0f}, {room.doorX, 1.65f, room.north});
                co_await engine::WaitForSeconds(0.3f);
                engine::Input::InjectKey(engine::Key::W, true);
                // Walks from 3 units south of the south wall to 2.5 units past it: with the wall
                // at z=10, from 7 to 12.5. The cap of 400 frames ends the walk if something blocks
                // the way, and the log then shows inside=0 unless he got beyond 10.5.
                for (int f = 0; f < 400 && player && player->transform()->position().z < room.south + 2.5f; ++f)
                    co_await engine::NextFrame();
                // The key stays down until it is released here; without this the player would keep
                // walking through the steps that follow.
                engine::Input::InjectKey(engine::Key::W, false);
                co_await engine::WaitForSeconds(0.3f);
                std::ostringstream line;
                int guests = 0;
                // Adds one for each chair with somebody seated, as the comparison counts as 0 or
                // 1.
                for (BarChair* c : engine::FindObjectsOfType<BarChair>()) guests += c->Seated() != nullptr;
                line << "inside=" << (player && player->transform()->position().z > room.south + 0.5f &&
                                      player->transform()->position().z < room.north)
                     << " guests=" << guests;
                Log(line.str());
            } else if (what == "beer") {
                if (barman)
                    Aim(barman->transform()->position() + Vector3(0, 0.1f, -2.3f),
                        barman->transform()->position() + Vector3(0, 1.35f, 0));
                co_await engine::WaitForSeconds(0.3f);
                // Read before the key press, so the logged pair shows what the beer cost, or two
                // equal amounts if nothing was bought.
                const float before = Cash();
                co_await TapKey(engine::Key::E);
                std::ostringstream line;
                line << "beer cash=" << before << "->" << Cash() << " beers=" << (Inv() ? Inv()->beerCount : -1);
                Log(line.str());
            } else if (what.rfind("cash=", 0) == 0) {
                // Replaces the cash instead of adding to it. The text after the equals sign must
                // begin with a number, as std::stof throws otherwise.
                CashManager::SetCash(std::stof(what.substr(5)), false);
                co_await engine::NextFrame();
            } else if (what == "table") {
                if (table) {
                    const Vector3 at = table->transform()->position();
                    Aim(at + Vector3(0, 0.1f, -1.6f), at + Vector3(0, 0.8f, 0));
                }
                co_await engine::WaitForSeconds(0.3f);
                co_await TapKey(engine::Key::E);
                co_await engine::WaitForSeconds(0.3f);
                Log(std::string("table open=") + (Panel() && Panel()->IsShown() ? "1" : "0"));
            } else if (what == "deal") {
                const float before = Cash();
                if (Panel() && Panel()->startButton) co_await Click(Panel()->startButton->GetComponent<engine::Button>());
                // The deal may leave the player to choose or finish the round outright; the wait
                // covers both.
                co_await Judged();
                std::ostringstream line;
                line << "dealt cash=" << before << "->" << Cash() << " bet=" << (table ? table->round.bet : 0)
                     << " hand=" << Hand() << " shown=" << (table ? table->showingMeValue : "");
                Log(line.str());
            } else if (what == "hit" || what == "stand") {
                GamblingPanel* p = Panel();
                // Clicks only while the choice buttons are up. Otherwise the step plays nothing
                // and just waits and logs the hand as it stands.
                if (p && p->buttonPanels && p->buttonPanels->activeSelf())
                    co_await Click(ButtonNamed(p->buttonPanels->transform(), what == "hit" ? "Hit" : "Stand"));
                // Judged returns at once while the buttons are still showing, so the click needs
                // this moment to take effect first.
                co_await engine::WaitForSeconds(0.2f);
                co_await Judged();
                const bool done = table && table->round.phase == blackjack::Round::Phase::Done;
                std::ostringstream line;
                line << what << " hand=" << Hand() << " done=" << done;
                if (done && p) {
                    // The outcome is read from whichever text is showing, win before draw;
                    // anything else counts as lost. A hit that leaves the round open logs done=0
                    // and no result.
                    const char* v = p->winText && p->winText->activeSelf()     ? "win"
                                    : p->drawText && p->drawText->activeSelf() ? "draw"
                                                                               : "lost";
                    line << " result=" << v << " cash=" << Cash();
                }
                Log(line.str());
                if (done) co_await engine::WaitForSeconds(2.5f);
            } else if (what == "leave") {
                co_await TapKey(engine::Key::Escape);
                GamblingPanel* p = Panel();
                // The confirmation is clicked only if escape brought up the exit panel.
                if (p && p->exitPanel && p->exitPanel->activeSelf()) co_await Click(ButtonNamed(p->exitPanel->transform(), "ExitYes"));
                co_await engine::WaitForSeconds(0.3f);
                Log(std::string("left shown=") + (p && p->IsShown() ? "1" : "0") +
                    " player=" + (player && player->activeSelf() ? "1" : "0") + " cash=" + std::to_string((int)Cash()));
            } else if (what == "drink") {
                // What the beer's number key does (a key tapped from a routine lands after
                // the frame's key reads).
                if (PlayerInventory* inv = Inv()) inv->menu.selectIndex.Invoke(4);
                co_await engine::WaitForSeconds(0.6f);
                // Counted after the beer is selected but before the use button goes down, so the
                // logged change comes from the drinking alone.
                const int before = Inv() ? Inv()->beerCount : -1;
                engine::Input::InjectMouseMove(Vector2(640, 360));
                engine::Input::InjectMouseButton(0, true);
                co_await engine::WaitForSeconds(2.6f);
                engine::Input::InjectMouseButton(0, false);
                co_await engine::WaitForSeconds(0.3f);
                std::ostringstream line;
                line << "drank item=" << (Inv() ? Inv()->currentItemID : -1) << " beers=" << before << "->"
                     << (Inv() ? Inv()->beerCount : -1)
                     << " drunk=" << (drunk ? drunk->drunkValue : -1) << " on=" << (drunk && drunk->isDrunk);
                Log(line.str());
            } else if (what == "sway") {
                // Both keep the largest value seen over 6 s of summed frame times. Roll is taken
                // without its sign, so a lean of -4 followed by one of 3 reports 4. Both stay 0 if
                // there is no drunk mode to read.
                float maxRoll = 0, maxFov = 0;
                DrunkMode* mode = drunk ? drunk->currentDrunkMode.get() : nullptr;
                for (float s = 0; s < 6.0f; s += engine::Time::deltaTime) {
                    if (mode) {
                        maxRoll = std::max(maxRoll, std::fabs(mode->dutch));
                        if (mode->camera) maxFov = std::max(maxFov, mode->camera->fieldOfView);
                    }
                    co_await engine::NextFrame();
                }
                std::ostringstream line;
                line << "sway roll=" << maxRoll << " fov=" << maxFov << " amp=" << (mode ? mode->perlin.m_AmplitudeGain : 0);
                Log(line.str());
            } else if (what == "wake") {
                FaintingManager* faint = drunk ? drunk->GetComponent<FaintingManager>() : nullptr;
                // Allows 100 frames for the faint to begin; the line logged next shows whether it
                // did, and whether the faint camera has taken over from the player.
                for (int f = 0; f < 100 && faint && !faint->fainted; ++f) co_await engine::NextFrame();
                Log(std::string("fainted=") + (faint && faint->fainted ? "1" : "0") +
                    " player=" + (player && player->activeSelf() ? "1" : "0") +
                    " cam=" + (faint && faint->faintCam && faint->faintCam->activeSelf() ? "1" : "0"));
                float out = 0;
                // Adds up the time spent fainted and stops at about 20 s. If no faint began, the
                // loop is skipped and the log reads after=0.
                for (; out < 20 && faint && faint->fainted; out += engine::Time::deltaTime) co_await engine::NextFrame();
                co_await engine::NextFrame();
                std::ostringstream line;
                const Vector3 at = player ? player->transform()->position() : Vector3();
                line << "woke after=" << out << " at=" << at.x << "," << at.z << " drunk=" << (drunk ? drunk->drunkValue : -1)
                     << " player=" << (player && player->activeSelf());
                Log(line.str());
            } else if (what.rfind("freeze=", 0) == 0) {
                // Waits, then stops game time so that the last frame holds the camera as logged.
                co_await engine::WaitForSeconds(std::stof(what.substr(7)));
                // Fetched after the wait, so the values logged belong to the mode in force when
                // time stops.
                DrunkMode* mode = drunk ? drunk->currentDrunkMode.get() : nullptr;
                // Nothing in this class sets the scale back, so any step listed after this one
                // runs with game time stopped.
                engine::Time::timeScale = 0;
                std::ostringstream line;
                line << "frozen roll=" << (mode ? mode->dutch : 0) << " fov=" << (mode ? mode->fieldOfView : 0);
                Log(line.str());
            } else if (what.rfind("backroom=", 0) == 0) {
                // At the door, the interact key; then N taps, each the moment the marker
                // is in the zone (what a tap there does: a routine's clicks land after
                // the frame's reads).
                if (backRoom) {
                    const Vector3 door = backRoom->transform()->position();
                    // The door's origin lies above the floor, so the feet go 1.1 below it and 1.8
                    // in front. The eye ends up 0.55 above the origin and looks slightly down,
                    // about 8 degrees, at a point 0.3 above it.
                    Aim(door + Vector3(0, -1.1f, -1.8f), door + Vector3(0, 0.3f, 0));
                }
                co_await engine::WaitForSeconds(0.3f);
                co_await TapKey(engine::Key::E);
                const int taps = std::stoi(what.substr(9));
                for (int i = 0; i < taps && backRoom; ++i) {
                    // Waits up to 4000 frames for the combo game to run with its marker in the
                    // zone. When the frames run out the tap is still made, provided the mini-game
                    // exists, so a script cannot hang here.
                    for (int f = 0; f < 4000 && backRoom && !(backRoom->isComboGame && backRoom->miniGame &&
                                                             backRoom->miniGame->inTarget);
                         ++f)
                        co_await engine::NextFrame();
                    if (backRoom && backRoom->miniGame) backRoom->miniGame->Tap();
                    Log("backroom step=" + std::to_string(backRoom ? backRoom->combo : -1));
                }
                // Gives the visit 400 frames to finish after the last tap. The log then says
                // over=1 whenever no visit is in progress, which includes one that never began.
                for (int f = 0; f < 400 && backRoom && backRoom->visiting; ++f) co_await engine::NextFrame();
                Log(std::string("backroom over=") + (backRoom && !backRoom->visiting ? "1" : "0") +
                    " player=" + (player && player->activeSelf() ? "1" : "0"));
            }
        }
    }
};

}  // namespace

// Hands the bar's parts to the hook after it is created, since AddScriptedHook builds the object
// itself. If it returns null there is nothing to fill in. The pointers may be null, and the steps
// that need them then do less.
void AddScriptedBar(const BarRoom& room, BarBarman* barman, BlackjackGame* table, BarBackRoom* backRoom,
                    DrunkManager* drunk) {
    if (auto* hook = AddScriptedHook<ScriptedBar>("ScriptedBar", "bar=")) {
        hook->room = room;
        hook->barman = barman;
        hook->table = table;
        hook->backRoom = backRoom;
        hook->drunk = drunk;
    }
}

}  // namespace scenekit
