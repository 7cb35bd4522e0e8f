// Test hook: plays one car's road through the game's own input, read from
// CARLOT_SCRIPTED_ROAD as words separated by ';'. It presses keys, moves and
// clicks the mouse on shown buttons and types into shown fields, as a player
// would; where a walk would cross the town it stands the player near the
// goal and walks the last metres. After every word it logs one "RoadState:"
// line of JSON (the game time, cash, clock, the office's cars, the road car's state and
// pose, its record's fuel and its tank, photo files, error lines so far) and, in a window with
// CARLOT_ROAD_SHOTS=DIR, writes DIR/NN-word.png.
//
// Words: "overlays" (main menu: closes what covers it), "menu" (pause menu: Main menu), "newgame" (main menu: New game, Yes), "continue" (main menu:
// Continue), "daynotice" (waits for the morning's notice), "skills=N"
// (developer panel: N skill points, then the skill tree learns the trade
// skills), "cash=N" (developer panel: N money), "house" (buys the house for
// sale from its sign), "seller" (walks up to the most patient seller and talks),
// "haggle=P,P,.." (offers those percents of the asking price, then buys at
// the asking price if every offer was refused), "drive" (gets into the
// bought car and drives it into the office yard), "leave" (drives it down
// the street and leaves it there), "tow" (tows it from the desk on the
// porch), "sleep" (the caravan bed, then the next-day button), "save"
// (pause menu Save), "quit" (logs the town's state, then pause menu Main
// menu and Quit), "wait=S", "dealer" (buys the tablet from the black-market
// dealer), "photo=N" (takes N photos of the road car with the tablet's
// camera), "post=P" (posts the road car on the tablet's sale site at P
// percent of the suggested price, with the photos; "post=P,web" first opens
// the web app's first page and reads its line), "customer" (opens the
// office door and waits, sleeping through nights, until a customer stands at
// the road car), "talk" (talks to him), "counter=P,P.." (counter-offers those
// percents of his offer, never above the posted price), "sell" (sells at the
// price on the table if a counter-offer has not sold the car already),
// "close" (logs the town's state and closes the game as the window's close
// button does), "pause" (the pause key), "click=PATH" (clicks the shown button at PATH),
// "racer=K" (brings an office car to a street racer with a car and talks to
// him; K picks the car: "car", "fast" or by default "money"), "race" (the
// entry panel's race button, then waits for the drag strip), "drag=H" (runs
// the race on the keys: "win", "false" or "lights"), "town" (waits for the
// town), "heaps" (clears the first morning's trash heaps), "lines" (reads the
// tutorial's dialogue lines shown now, pressing Enter for each as it unlocks),
// "sign=NAME" (names the office sign on the computer and pays for it), "bus=N"
// (walks to the office's bus stop and rides to stop N), "learn=ID" (learns
// that skill in the skill tree), "inspect" (in the buy panel: the paid
// inspection, its report read and closed), "service=AREA" (drives the road
// car onto that service area and asks at its counter), "repair=H" (pays the
// repair with "hc" or "cash" and waits for the car), "tune" (in the tuning
// panel: buys the cheapest kit the cash pays), "park" (drives the road car
// into the tutorial's marked spot in the yard), "await=STEP" (reads the
// tutorial's lines as they come until its step is STEP), "shop" (the pause
// menu's shop button), "case" (opens the case a tutorial line offers and
// takes its prize, then closes the shop), "desk" (walks up to the office
// computer and uses it, reading nothing), "upgrades" (the computer's upgrade
// page), "esc" (one press of the escape key, reading nothing first). A new player first signs in as the guest on the entry screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/hub/HubPaths.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSettings.h"
#include "cars/car/VehicleLink.h"
#include "cars/car/CarStateMachine.h"
#include "cars/car/CarDoorTrigger.h"
#include "core/money/CashManager.h"
#include "core/save/GameSaver.h"
#include "office/TrashManager.h"
#include "progression/TutorialDialoguePanel.h"
#include "model/progression/TutorialManager.h"
#include "core/scene/SceneLoader.h"
#include "core/time/TimeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "leisure/DragRaceCity.h"
#include "leisure/DragRaceManager.h"
#include "office/Computer.h"
#include "office/FastTravel.h"
#include "office/Office.h"
#include "office/OnlineTowPanel.h"
#include "progression/SkillManager.h"
#include "progression/SkillPanel.h"
#include "progression/DailyRewards.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "services/CarAreaBase.h"
#include "services/RepairArea.h"
#include "services/RepairPanel.h"
#include "services/TuningPanel.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarSeller.h"
#include "trading/CarSellPanel.h"
#include "trading/Customer.h"
#include "trading/blackmarket/BlackMarket.h"
#include "trading/tablet/CarPhotos.h"
#include "trading/tablet/SaleSite.h"
#include "trading/tablet/Tablet.h"
#include "ui/inventory/PlayerInventory.h"
#include "office/OfficeDoor.h"
#include "model/cars/CarHelpers.h"
#include "ui/input/InputManager.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/menu/MainMenu.h"
#include "ui/panels/UI_Manager.h"
#include "ui/widgets/UIWidgets.h"
#include "ui/panels/WaypointPanel.h"
#include "ui/player/FirstPerson.h"
#include "driving/player/PlayerController.h"
#include "driving/vehicle/CarController.h"
#include "scenes/KeyDriver.h"
#include "scenes/scripted/ScriptedPaths.h"
#include "scenes/scripted/ScriptedSteps.h"

using engine::Key;
using engine::Vector3;

namespace {

namespace fs = std::filesystem;

std::string Json(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if ((unsigned char)c >= 0x20) out += c;
    }
    return out + "\"";
}

using scenekit::Shown;

float Wrap180(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class ScriptedRoad : public engine::MonoBehaviour {
public:
    std::string script;
    std::string shots;  // folder for a picture per word; empty: none
    void Start() override {
        errorListener_ = engine::Debug::AddListener([this](engine::LogType t, const std::string& text) {
            if (t == engine::LogType::Error) {
                ++errors_;
                if (lastError_.empty()) lastError_ = text;
            }
        });
        StartCoroutine(Run());
    }
    void OnDestroy() override { engine::Debug::RemoveListener(errorListener_); }

private:
    int errors_ = 0;
    std::string lastError_;
    int errorListener_ = 0;
    int stepNo_ = 0;
    engine::Ref<BaseCar> car_;  // the car of the road, once talked about
    std::string carName_;
    std::string carPhoto_;  // its purchase photo's file name, once owned

    static engine::Coroutine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await engine::NextFrame();
    }
    // Input given mid-frame would be cleared at the frame's end before any
    // reader saw its edge: give it where a device's events arrive, before the
    // frame's updates (the fixed step; a paused game has none).
    static engine::Coroutine BeforeUpdates() {
        if (engine::Time::timeScale > 0)
            co_await engine::WaitForFixedUpdate();
        else
            co_await engine::NextFrame();
    }
    static engine::Coroutine Tap(Key k) {
        co_await BeforeUpdates();
        engine::Input::InjectKey(k, true);
        co_await engine::NextFrame();
        co_await BeforeUpdates();
        engine::Input::InjectKey(k, false);
        co_await Frames(3);
    }
    static engine::Coroutine ClickAt(engine::Component* c) {
        const engine::Rect r = engine::UI::GetScreenRect(c);
        engine::Input::InjectMouseMove(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, true);
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, false);
        co_await Frames(6);
    }
    // Clicks the shown button at `path`, waiting up to `frames` for it to show.
    static engine::Coroutine Click(std::string path, int frames = 120) {
        engine::Button* b = nullptr;
        for (int f = 0; f < frames && !(b = Shown<engine::Button>(path)); ++f) co_await engine::NextFrame();
        if (!b) {
            engine::Debug::LogError("ScriptedRoad: no shown button \"" + path + "\"");
            co_return;
        }
        co_await ClickAt(b);
    }
    static engine::Coroutine Type(std::string fieldPath, std::string text) {
        auto* field = Shown<engine::InputField>(fieldPath);
        if (!field) {
            engine::Debug::LogError("ScriptedRoad: no shown field \"" + fieldPath + "\"");
            co_return;
        }
        co_await ClickAt(field);
        engine::Input::InjectText(text);
        co_await Frames(2);
    }
    // Waits in frames (a paused game and the menu run no game time), about
    // `seconds` at the fixed test step.
    static engine::Coroutine WaitUntil(std::function<bool()> done, float seconds, std::string what) {
        for (int f = 0; f < (int)(seconds * 50) && !done(); ++f) co_await engine::NextFrame();
        if (!done()) engine::Debug::LogError("ScriptedRoad: timed out waiting for " + what);
    }

    static engine::GameObject* Player() { return EventManager::PlayerEvents.Player.get(); }
    // The key of the tutorial line on screen, or "".
    static std::string ShownLine() {
        auto* panel = engine::FindObjectOfType<TutorialDialoguePanel>();
        if (!panel || !panel->gameObject()->activeInHierarchy()) return "";
        const int i = panel->dialogueIndex;
        return i >= 0 && i < (int)panel->dialogueItems.size() ? panel->dialogueItems[(size_t)i].localizationText : "";
    }
    // The waypoint marker's kind while it shows on the HUD, else 0.
    static int WaypointShown() {
        for (WaypointPanel* w : engine::FindObjectsOfType<WaypointPanel>())
            if (w->gameObject()->activeInHierarchy()) {
                int kind = 0;
                for (const auto& entry : w->waypoints)
                    if (w->image && entry.waypointIcon && w->image->sprite == entry.waypointIcon) kind = (int)entry.id;
                return kind > 0 ? kind : -1;
            }
        return 0;
    }
    static FirstPersonLook* Look() {
        engine::GameObject* p = Player();
        return p ? p->GetComponentInChildren<FirstPersonLook>() : nullptr;
    }
    static IInteractable* Aimed() {
        engine::GameObject* p = Player();
        auto* i = p ? p->GetComponent<PlayerInteract>() : nullptr;
        return i ? i->triggerInteract : nullptr;
    }
    // Turns the view to yaw and pitch (degrees) with one mouse movement.
    static engine::Coroutine Aim(float yaw, float pitch) {
        if (FirstPersonLook* look = Look()) {
            const float perPixel = look->settingsSensitivity * FirstPersonLook::kPointerScale;
            co_await BeforeUpdates();
            engine::Input::InjectMouseDelta({Wrap180(yaw - look->rotation.x) / perPixel,
                                             (pitch - look->rotation.y) / perPixel});
        }
        co_await Frames(3);
    }
    static engine::Coroutine AimAt(Vector3 target) {
        engine::GameObject* p = Player();
        FirstPersonLook* look = Look();
        if (!p || !look) co_return;
        const Vector3 eye = look->transform()->position();
        const Vector3 d = target - eye;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        const float rad = 57.29578f;
        co_await Aim(std::atan2(d.x, d.z) * rad, std::atan2(d.y, flat) * rad);
    }
    // Stands the player at `at` (the leg a walk across town would take).
    static engine::Coroutine Stand(Vector3 at) {
        if (engine::GameObject* p = Player()) p->transform()->SetPosition(at);
        co_await Frames(5);
    }
    // Walks forward until within `near` metres (flat) of `goal`.
    static engine::Coroutine WalkTo(Vector3 goal, float near) {
        engine::GameObject* p = Player();
        if (!p) co_return;
        co_await AimAt(goal + Vector3(0, 1.0f, 0));
        engine::Input::InjectKey(Key::W, true);
        for (int f = 0; f < 600; ++f) {
            Vector3 d = goal - p->transform()->position();
            if (std::sqrt(d.x * d.x + d.z * d.z) < near) break;
            co_await engine::NextFrame();
        }
        engine::Input::InjectKey(Key::W, false);
        co_await Frames(10);
    }
    // Presses interact once the view rests on something of kind `id`,
    // nudging the aim down a little at a time.
    static engine::Coroutine InteractWith(IInteractable::InteractID id, Vector3 target) {
        co_await AimAt(target);
        for (int k = 0; k < 12 && !(Aimed() && Aimed()->Interact_ID() == id); ++k) {
            if (FirstPersonLook* look = Look()) co_await Aim(look->rotation.x, look->rotation.y - 4.0f);
        }
        if (!(Aimed() && Aimed()->Interact_ID() == id)) {
            std::ostringstream why;
            const Vector3 at = Player() ? Player()->transform()->position() : Vector3();
            why << "ScriptedRoad: nothing to interact with in view from " << at.x << "," << at.y << "," << at.z
                << " towards " << target.x << "," << target.y << "," << target.z << " (in view: "
                << (Aimed() ? static_cast<int>(Aimed()->Interact_ID()) : -1) << ")";
            // What the view's ray meets first, when not the goal.
            if (FirstPersonLook* look = Look()) {
                engine::RaycastHit hit;
                if (engine::Physics::Raycast(look->transform()->position(), look->transform()->forward(), hit, 4.0f) && hit.collider)
                    why << "; the view meets " << hit.collider->gameObject()->name << " at " << hit.distance << " m";
            }
            engine::Debug::LogError(why.str());
            co_return;
        }
        co_await Tap(Key::E);
    }

    static GameSaver* Saver() { return engine::FindObjectOfType<GameSaver>(); }
    static bool TownReady() {
        GameSaver* s = Saver();
        return s && s->loadFinished() && Player() && Player()->activeInHierarchy() &&
               !(SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown());
    }
    static bool MenuReady() {
        MainMenu* m = engine::FindObjectOfType<MainMenu>();
        return m && Shown<engine::Button>("Buttons/NewGame") &&
               !(SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown());
    }
    // A new player signs in as the guest on the entry screen.
    static engine::Coroutine PassEntry() {
        for (int f = 0; f < 60 * 50 && engine::Runtime::Current().activeScene() == 0; ++f) {
            if (Shown<engine::Button>("Box/Inner/Guest")) co_await Click("Box/Inner/Guest");
            co_await engine::NextFrame();
        }
    }
    // Closes what the menu puts over its buttons, as a player would. The login
    // calendar opens itself a moment after the menu, and closing it brings up
    // the offers one after another, so this watches for a while.
    static engine::Coroutine CloseMenuOverlays() {
        static const char* const kOverlays[] = {"MenuTutorial/Card/Inner/Close", "MenuWarning/Card/Inner/Close",
                                                "DataWarningPanel/Card/Inner/Close", "DailyRewards/Card/Inner/Close",
                                                "CarPackOffer/Card/Inner/Close", "CrestClubOffer/Card/Inner/Close",
                                                "StarterPackOffer/Card/Inner/Close"};
        // The calendar starts once the real-time clock is known.
        DailyRewards* calendar = engine::FindObjectOfType<DailyRewards>(true);
        for (int f = 0; f < 300 && calendar && !calendar->isInitialized; ++f) co_await engine::NextFrame();
        for (int f = 0; f < 150; ++f) {
            for (const char* overlay : kOverlays)
                if (Shown<engine::Button>(overlay)) co_await Click(overlay);
            co_await engine::NextFrame();
        }
    }

    void Dump(const std::string& step) {
        std::ostringstream o;
        o << std::setprecision(9);
        o << "{\"n\":" << stepNo_ << ",\"step\":" << Json(step)
          << ",\"scene\":" << engine::Runtime::Current().activeScene() << ",\"t\":" << engine::Time::time;
        if (CashManager::cash)
            o << ",\"cash\":" << (long long)std::llround(CashManager::cash->cash)
              << ",\"savedCash\":" << CashManager::SavedCash(CashManager::cash->cash);
        if (auto* tm = engine::FindObjectOfType<TimeManager>())
            o << ",\"day\":" << tm->totalDay << ",\"clock\":" << tm->GetTime() << ",\"night\":" << tm->isNight;
        if (Office* office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr) {
            o << ",\"office\":[";
            bool first = true;
            for (ICar* c : office->allCars) {
                if (!c || !c->GetCarData()) continue;
                o << (first ? "" : ",") << "{\"name\":" << Json(c->GetCarData()->GetName())
                  << ",\"buyPrice\":" << (long long)std::llround(c->GetCarData()->buyPrice)
                  << ",\"sellPrice\":" << (long long)std::llround(c->GetCarData()->sellPrice)
                  << ",\"road\":" << (car_ && static_cast<ICar*>(car_.get()) == c) << "}";
                first = false;
            }
            o << "]";
        }
        if (car_) {
            const Vector3 p = car_->transform()->position();
            const auto r = car_->transform()->rotation();
            const bool finite = Finite(p) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) &&
                                std::isfinite(r.w);
            auto* sm = car_->CarStateMachine();
            o << ",\"car\":{\"name\":" << Json(carName_) << ",\"x\":" << (finite ? p.x : 0.0f)
              << ",\"z\":" << (finite ? p.z : 0.0f) << ",\"finite\":" << finite
              << ",\"state\":" << (sm ? static_cast<int>(sm->CurrentStateID()) : -1)
              << ",\"buyPrice\":" << (long long)std::llround(car_->GetCarData() ? car_->GetCarData()->buyPrice : 0.0f);
            if (auto d = car_->GetCarData()) {
                o << ",\"marketValue\":" << (long long)std::llround(d->marketValue)
                  << ",\"sellPrice\":" << (long long)std::llround(d->sellPrice) << ",\"year\":" << d->year
                  << ",\"postPhotos\":" << d->icons.size() << ",\"id\":" << Json(d->specialID)
                  << ",\"fuel\":" << d->fuelValue;
            if (auto* c = car_->CarController()) o << ",\"tank\":" << c->GetFuelValue();
                if (Owned()) carPhoto_ = HVHelper::GetCarImageDataPathForCarData(*d);
            }
            o << "}";
        } else if (!carName_.empty()) {
            o << ",\"car\":null";
        }
        if (const std::string hc = CashManager::GetHVCoin(); hc != "?") o << ",\"hc\":" << hc;
        if (SkillManager* sm = EventManager::SkillEvents.SkillManager.IsSet() ? EventManager::SkillEvents.SkillManager() : nullptr)
            o << ",\"skillPoints\":" << sm->skillPoint;
        if (TutorialManager* tut = EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr) {
            const auto* item = tut->Current();
            o << ",\"tutorial\":{\"on\":" << tut->isTutorial << ",\"index\":" << tut->tutorialIndex
              << ",\"step\":" << Json(item ? TutorialManager::Name(item->id) : "")
              << ",\"objective\":" << Json(tut->tutorialText && tut->tutorialPanel && tut->tutorialPanel->activeInHierarchy()
                                                ? engine::Debug::StripRichText(tut->tutorialText->text)
                                                : std::string())
              << ",\"waypoint\":" << WaypointShown() << ",\"line\":" << Json(ShownLine()) << "}";
        }
        if (EventManager::UIEvents.UIManager.IsSet())
            if (UI_Manager* ui = EventManager::UIEvents.UIManager())
                o << ",\"ui\":" << static_cast<int>(ui->state) << ",\"uiMain\":" << static_cast<int>(ui->mainState);
        if (Computer* pc = EventManager::Computer.IsSet() ? EventManager::Computer() : nullptr)
            o << ",\"computer\":{\"working\":" << pc->isWorking
              << ",\"page\":" << (pc->opener ? pc->opener->lastID : -1)
              << ",\"close\":" << (pc->closeButton ? (int)pc->closeButton->interactable : -1) << "}";
        if (InputManager* input = InputManager::Instance()) o << ",\"input\":" << static_cast<int>(input->currentInputType());
        if (FirstPersonLook* look = Look()) o << ",\"look\":[" << look->rotation.x << "," << look->rotation.y << "," << look->isLock << "]";
        o << ",\"photos\":[";
        bool first = true;
        std::error_code ec;
        const fs::path data = engine::Application::persistentDataPath();
        for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const auto ext = it->path().extension();
            if (ext != ".png" && ext != ".jpg") continue;
            o << (first ? "" : ",") << Json(fs::relative(it->path(), data, ec).string());
            first = false;
        }
        o << "]";
        // The road car's purchase photo, by the name it had while owned.
        if (!carPhoto_.empty())
            o << ",\"carPhoto\":" << fs::exists(fs::path(EventManager::GetGameCarSSSavePath()) / carPhoto_, ec);
        if (DragRaceManager* race = Race()) {
            const GeneralData& g = race->dragRaceGameData.generalData;
            o << ",\"drag\":{\"state\":" << static_cast<int>(race->CurrentStateID()) << ",\"won\":" << g._winnerIsPlayer
              << ",\"myEnd\":" << g._isMyEnd << ",\"aiEnd\":" << g._isAIEnd << "}";
        }
        o << ",\"errors\":" << errors_ << ",\"firstError\":" << Json(lastError_) << "}";
        engine::Debug::Log("RoadState: " + o.str());
        if (!shots.empty() && !engine::Application::isHeadless) {
            char name[128];
            std::snprintf(name, sizeof name, "%02d-%s.png", stepNo_, step.substr(0, step.find('=')).c_str());
            fs::create_directories(shots, ec);
            engine::ScreenCapture::CaptureScreenshot((fs::path(shots) / name).string());
        }
    }

    CarSeller* PickSeller() {
        CarSeller* best = nullptr;
        // One the cash can pay even with his markup, patient first, then the cheapest.
        const float cash = CashManager::cash ? CashManager::cash->cash : 0.0f;
        auto rank = [cash](CarSeller* s) {
            auto d = s->GetData();
            const float value = d ? d->marketValue : 1e9f;
            return std::make_tuple(value > cash * 0.7f, s->bargainMaxCount < 3, value);
        };
        for (CarSeller* s : engine::FindObjectsOfType<CarSeller>())
            if (s->car && s->IsInteractable() && (!best || rank(s) < rank(best))) best = s;
        return best;
    }

    // The tutorial's prepared car, while its seller waits.
    static CarSeller* TutorialSeller() {
        TutorialManager* tut = EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
        engine::GameObject* go = tut && tut->isTutorial ? tut->tutorialCar() : nullptr;
        ICar* car = go ? go->GetComponent<BaseCar>() : nullptr;
        auto* seller = car && car->CarSettings() ? dynamic_cast<CarSeller*>(car->CarSettings()->carSeller.get()) : nullptr;
        return seller && seller->IsInteractable() ? seller : nullptr;
    }

    engine::Coroutine Seller() {
        CarSeller* seller = TutorialSeller();
        // Waits a while for one whose car the cash can pay, as the town fills;
        // a morning with none the cash can pay is slept through, as a player would.
        const float cash = CashManager::cash ? CashManager::cash->cash : 0.0f;
        auto affordable = [cash](CarSeller* s) { return s->GetData() && s->GetData()->marketValue <= cash * 0.7f; };
        for (int day = 0; day < 3 && !seller; ++day) {
            const bool last = day == 2;
            for (int f = 0; f < 1500; ++f) {
                if (engine::FindObjectsOfType<CarSeller>().size() >= 2 || f > 600) seller = PickSeller();
                if (seller && (affordable(seller) || (last && f > 1400))) break;
                seller = nullptr;
                co_await engine::NextFrame();
            }
            if (seller || last) break;
            engine::Debug::Log("ScriptedRoad: no seller the cash can pay this morning; sleeping");
            co_await Sleep();
        }
        if (!seller) seller = PickSeller();
        if (!seller) {
            engine::Debug::LogError("ScriptedRoad: no seller in town");
            co_return;
        }
        car_ = dynamic_cast<BaseCar*>(seller->car);
        if (car_ && car_->GetCarData()) carName_ = car_->GetCarData()->GetName();
        engine::Ref<CarSeller> s(seller);
        const Vector3 at = seller->transform()->position();
        Vector3 away = at - seller->car->GetTransform()->position();
        away.y = 0;
        const float len = std::sqrt(away.x * away.x + away.z * away.z);
        away = len > 0.01f ? away * (1.0f / len) : Vector3(0, 0, 1);
        co_await Stand(Vector3(at.x + away.x * 5.0f, 0.2f, at.z + away.z * 5.0f));
        co_await WalkTo(at, 2.2f);
        if (!s) co_return;
        co_await InteractWith(IInteractable::InteractID::Talk, s->transform()->position() + Vector3(0, 1.2f, 0));
        co_await WaitTalk();
    }

    static CarBuyPanel* BuyPanel() {
        CarBuyPanel* p = engine::FindObjectOfType<CarBuyPanel>(true);
        return p && p->IsShown() ? p : nullptr;
    }
    static engine::Coroutine WaitTalk() {
        co_await engine::NextFrame();
        for (int f = 0; f < 900; ++f) {
            CarBuyPanel* p = BuyPanel();
            if (!p || !p->Busy()) break;
            co_await engine::NextFrame();
        }
    }
    bool Owned() const {
        Office* office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
        if (!office || !car_) return false;
        ICar* c = car_.get();
        return std::find(office->allCars.begin(), office->allCars.end(), c) != office->allCars.end();
    }

    engine::Coroutine Haggle(std::string percents) {
        std::stringstream in(percents);
        for (std::string p; std::getline(in, p, ',') && !Owned();) {
            CarBuyPanel* panel = BuyPanel();
            if (!panel) break;
            if (!Shown<engine::InputField>("Bargain/Offer")) {
                if (!Shown<engine::Button>("Main/Bargain") || !panel->openBargainButton ||
                    !panel->openBargainButton->interactable)
                    break;  // no bargaining left
                co_await Click("Main/Bargain");
            }
            const int amount = (int)std::ceil(panel->price * std::strtof(p.c_str(), nullptr) / 100);
            co_await Type("Bargain/Offer", std::to_string(amount));
            engine::Debug::Log("ScriptedRoad: offer " + std::to_string(amount) + " against " +
                               std::to_string((int)panel->price));
            co_await Click("Bargain/Offer");
            co_await WaitTalk();
            co_await engine::WaitForSeconds(0.5f);
        }
        if (!Owned() && BuyPanel()) {
            if (Shown<engine::Button>("Bargain/Cancel")) co_await Click("Bargain/Cancel");
            co_await Click("Main/Buy");
            co_await WaitTalk();
        }
        if (!Owned() && BuyPanel()) co_await Click("Leave");
        co_await WaitUntil([this] { return Owned() && !BuyPanel(); }, 20, "the bought car and the panel closed");
        co_await engine::WaitForSeconds(1.0f);
    }

    // Gets into the road car by its door.
    engine::Coroutine GetIn() {
        if (!car_) co_return;
        co_await WaitUntil([this] { return !car_ || car_->CarStateMachine()->IsIdle(); }, 20, "the car to stand");
        CarDoorTrigger* door = car_->CarSettings() ? car_->CarSettings()->enterDoor.get() : nullptr;
        if (!door) {
            engine::Debug::LogError("ScriptedRoad: the car has no door to get in by");
            co_return;
        }
        // The door's volume stands out of the car's side.
        Vector3 d = door->transform()->position();
        if (auto* box = door->GetComponent<engine::BoxCollider>()) d = door->transform()->TransformPoint(box->center());
        Vector3 side = d - car_->transform()->position();
        side.y = 0;
        const float len = std::sqrt(side.x * side.x + side.z * side.z);
        side = len > 0.01f ? side * (1.0f / len) : Vector3(1, 0, 0);
        co_await Stand(Vector3(d.x + side.x * 1.4f, 0.2f, d.z + side.z * 1.4f));
        co_await InteractWith(IInteractable::InteractID::Enter, d);
        co_await WaitUntil([this] { return !car_ || car_->CarStateMachine()->IsDrive(); }, 5, "the seat");
    }

    engine::Coroutine BrakeAndGetOut(VQ::CarController* vehicle) {
        // In reverse the brake is the other pedal.
        const Key brake = vehicle->CurrentGear() < 0 ? Key::W : Key::S;
        engine::Input::InjectKey(brake, true);
        for (int i = 0; i < 60 * 10 && vehicle->CurrentSpeed() > 0.2f; ++i) co_await engine::NextFrame();
        engine::Input::InjectKey(brake, false);
        co_await Frames(30);
        co_await Tap(Key::F);
        co_await WaitUntil([this] { return !car_ || !car_->CarStateMachine()->IsDrive(); }, 5, "getting out");
        co_await engine::WaitForSeconds(1.0f);
    }

    // Drives along the points on the closed-loop driver, then brakes and gets
    // out. It steers for a spot ahead on the line: a car carried wide on a
    // corner comes back onto the line instead of cutting across to the next
    // point into a wall.
    engine::Coroutine DriveOnKeys(std::vector<scenekit::DrivePoint> points, float reach) {
        if (!car_ || !car_->CarStateMachine()->IsDrive()) co_return;
        VQ::PlayerController* rig = VQ::PlayerController::Instance();
        auto* vehicle = rig ? rig->carController() : nullptr;
        if (!vehicle) co_return;
        scenekit::KeyDriver driver(vehicle, std::move(points), reach);
        bool arrived = false;
        for (int f = 0; f < 60 * 90 && car_ && !arrived; ++f) {
            arrived = driver.Step(engine::Time::deltaTime) == scenekit::KeyDriver::Result::Arrived;
            co_await engine::NextFrame();
        }
        scenekit::KeyDriver::Release();
        if (!arrived) engine::Debug::LogError("ScriptedRoad: the drive stopped short of its goal, at " + driver.Where());
        co_await BrakeAndGetOut(vehicle);
    }

    // A free spot in the yard: the gap between the parked cars farthest from them.
    Vector3 YardSpot() const {
        float bestX = 10, bestGap = -1;
        for (float x = 3.0f; x <= 19.0f; x += 0.5f) {  // clear of the fence at x = -2
            float gap = 1e9f;
            for (BaseCar* c : engine::FindObjectsOfType<BaseCar>()) {
                if (c == car_.get()) continue;
                const Vector3 p = c->transform()->position();
                if (p.x < -3 || p.x > 23 || p.z < -13 || p.z > -3) continue;
                gap = std::min(gap, std::fabs(p.x - x));
            }
            if (gap > bestGap) bestGap = gap, bestX = x;
        }
        return Vector3(bestX, 0, -7.5f);
    }

    engine::Coroutine Drive() {
        co_await GetIn();
        if (!car_) co_return;
        const Vector3 p = car_->transform()->position();
        const Vector3 spot = YardSpot();
        // Out along the street, across the lanes, and in at the yard's front
        // on a curve wide enough for the car to turn on.
        const float along = spot.x > p.x + 10.0f ? 1.0f : -1.0f;  // the way to the spot down the street
        std::vector<scenekit::DrivePoint> route;
        route.push_back({Vector3(p.x + 6.0f, 0, 7.0f), 6.0f});
        route.push_back({Vector3(p.x + 10.0f, 0, 2.0f), 5.0f});
        route.push_back({Vector3(spot.x - along * 8.0f, 0, 2.0f), 6.0f});
        route.push_back({Vector3(spot.x - along * 2.0f, 0, -1.5f), 3.0f});
        route.push_back({Vector3(spot.x, 0, -4.5f), 2.5f});
        route.push_back({spot, 2.0f});
        co_await DriveOnKeys(std::move(route), 2.0f);
    }

    engine::Coroutine Leave() {
        co_await GetIn();
        if (!car_) co_return;
        const Vector3 p = car_->transform()->position();
        std::vector<scenekit::DrivePoint> route;
        route.push_back({Vector3(p.x + 8.0f, 0, 7.0f), 6.0f});
        route.push_back({Vector3(p.x + 20.0f, 0, 7.0f), 6.0f});
        co_await DriveOnKeys(std::move(route), 2.0f);
    }

    engine::Coroutine Tow() {
        co_await Stand(Vector3(12.6f, 0.2f, -12.6f));
        co_await InteractWith(IInteractable::InteractID::Computer, Vector3(12.6f, 0.7f, -14.4f));
        OnlineTowPanel* page = nullptr;
        co_await WaitUntil(
            [&page] {
                page = engine::FindObjectOfType<OnlineTowPanel>();
                return page && page->gameObject()->activeInHierarchy();
            },
            5, "the tow page");
        if (!page || !page->gameObject()->activeInHierarchy()) co_return;
        engine::Ref<OnlineTowPanel> ref(page);
        // The rows follow the office's cars; a starter car may share the road
        // car's model, so the row is found by the car itself, not its name.
        const ICar* roadCar = car_ ? static_cast<const ICar*>(car_.get()) : nullptr;
        for (std::size_t i = 0; i < page->onlineTowButtons.size(); ++i) {
            auto& row = page->onlineTowButtons[i];
            const bool same = page->officeCars && i < page->officeCars->size()
                                  ? (*page->officeCars)[i] == roadCar
                                  : row && row->carName && row->carName->text == carName_;
            if (same && row && row->gameObject()->activeInHierarchy() && row->button) {
                co_await ClickAt(row->button.get());
                break;
            }
        }
        if (!ref) co_return;
        if (auto* fee = Shown<engine::Text>("TowPrice"))
            engine::Debug::Log("ScriptedRoad: tow price shown " + fee->text);
        co_await Click("Tow");
        co_await Frames(10);
        co_await Click("Box/Close");
    }

    // While a tutorial line is up, waits for its next button to unlock and
    // presses Enter, as a reader would.
    static engine::Coroutine Lines() {
        for (int line = 0; line < 40; ++line) {
            auto* panel = engine::FindObjectOfType<TutorialDialoguePanel>();
            if (!panel || !panel->gameObject()->activeInHierarchy()) co_return;
            for (int f = 0; f < 600 && panel->IsNextLocked(); ++f) co_await engine::NextFrame();
            co_await engine::WaitForSeconds(0.3f);
            if (panel->dialogueIndex >= 0 && panel->dialogueIndex < (int)panel->dialogueItems.size())
                engine::Debug::Log("ScriptedRoad: read " + panel->dialogueItems[(size_t)panel->dialogueIndex].localizationText);
            co_await Tap(Key::Enter);
            co_await engine::WaitForSeconds(0.5f);
        }
        engine::Debug::LogError("ScriptedRoad: the tutorial's lines never ended");
    }

    static std::string TutorialStep() {
        TutorialManager* tut = EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
        const auto* item = tut && tut->isTutorial ? tut->Current() : nullptr;
        return item ? TutorialManager::Name(item->id) : "";
    }
    // Reads the tutorial's lines as they come until its step is `step`.
    static engine::Coroutine AwaitStep(std::string step) {
        for (int f = 0; f < 120 * 50 && TutorialStep() != step; ++f) {
            auto* panel = engine::FindObjectOfType<TutorialDialoguePanel>();
            if (panel && panel->gameObject()->activeInHierarchy() && !panel->IsNextLocked()) {
                co_await Tap(Key::Enter);
                co_await engine::WaitForSeconds(0.3f);
            }
            co_await engine::NextFrame();
        }
        if (TutorialStep() != step)
            engine::Debug::LogError("ScriptedRoad: the tutorial never reached " + step + " (at " + TutorialStep() + ")");
        co_await engine::WaitForSeconds(0.5f);
        co_await Lines();
    }

    // Walks up to every trash heap of the first morning and clears it.
    static engine::Coroutine Heaps() {
        co_await WaitUntil(TownReady, 120, "the town");
        engine::GameObject* holder = engine::GameObject::Find("TutorialTrash");
        if (!holder) {
            engine::Debug::LogError("ScriptedRoad: no tutorial heaps in the town");
            co_return;
        }
        std::vector<Vector3> heaps;
        for (BigTrash* t : holder->GetComponentsInChildren<BigTrash>()) heaps.push_back(t->transform()->position());
        for (const Vector3& at : heaps) {
            co_await Lines();
            co_await WalkTo(at, 1.8f);
            co_await InteractWith(IInteractable::InteractID::Collect_Trash, at);
            co_await Frames(20);
        }
    }

    static UI_Manager* Ui() {
        return EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr;
    }
    // Escape until the game's own panel is back.
    static engine::Coroutine BackToGame() {
        for (int i = 0; i < 5 && Ui() && Ui()->state != UI_Manager::State::GamePanel; ++i) {
            co_await Tap(Key::Escape);
            co_await engine::WaitForSeconds(0.5f);
        }
    }

    static engine::Coroutine Desk() {
        engine::GameObject* desk = engine::GameObject::Find("ComputerDesk");
        if (!desk) {
            engine::Debug::LogError("ScriptedRoad: no computer desk in the office");
            co_return;
        }
        const Vector3 at = desk->transform()->position();
        co_await Stand(Vector3(at.x, 0.2f, at.z + 1.8f));
        co_await InteractWith(IInteractable::InteractID::Computer, at + Vector3(0, 0.2f, 0));
        co_await engine::WaitForSeconds(0.8f);
    }

    // Names the office sign on the computer's decoration pages and pays for it.
    static engine::Coroutine Sign(std::string name) {
        co_await Desk();
        if (!engine::GameObject::Find("ComputerDesk")) co_return;
        co_await Lines();  // a tutorial says what to do here
        co_await Click("ComputerStart/Decorate");
        co_await engine::WaitForSeconds(0.8f);
        co_await Click("AreaChoice/Office");
        co_await Click("AreaActions/Decorate");
        co_await Click("SignChoice");
        co_await Type("SignPanel/Name", name);
        if (auto* price = Shown<engine::Text>("SignPanel/Price"))
            engine::Debug::Log("ScriptedRoad: sign price shown " + price->text);
        co_await Click("SignPanel/Update");
        co_await engine::WaitForSeconds(0.5f);
        co_await BackToGame();
        co_await engine::WaitForSeconds(0.5f);
        co_await Lines();
    }

    // Walks to the office's bus stop and rides to stop `to`.
    static engine::Coroutine Bus(int to) {
        TravelManager* travel = engine::FindObjectOfType<TravelManager>();
        FastTravelArea* home = travel && !travel->points.empty() ? travel->points.front().get() : nullptr;
        FastTravelArea* there = travel && to >= 0 && to < (int)travel->points.size() ? travel->points[(size_t)to].get()
                                                                                     : nullptr;
        if (!home || !there || !there->travelPoint) {
            engine::Debug::LogError("ScriptedRoad: no bus stop to ride to");
            co_return;
        }
        const Vector3 board = home->transform()->position();
        co_await Stand(Vector3(board.x, 0.2f, board.z + 4.0f));
        co_await WalkTo(board, 2.0f);
        co_await InteractWith(IInteractable::InteractID::Travel, board);
        if (auto* panel = engine::FindObjectOfType<TravelPanel>())
            engine::Debug::Log("ScriptedRoad: bus fare " + std::to_string(std::lround(panel->travelPrice)));
        co_await Click("Slot" + std::to_string(to) + "/Go");
        const Vector3 goal = there->travelPoint->position();
        auto arrived = [goal] {
            engine::GameObject* p = Player();
            if (!p) return false;
            const Vector3 d = p->transform()->position() - goal;
            return d.x * d.x + d.z * d.z < 4.0f;
        };
        co_await WaitUntil(arrived, 20, "the bus's arrival");
        co_await engine::WaitForSeconds(1.0f);
    }

    // Opens the skill tree with its key and learns the skill `id`.
    static engine::Coroutine Learn(std::string id) {
        co_await Tap(Key::K);
        co_await engine::WaitForSeconds(0.8f);  // the panel takes clicks once it has grown in
        co_await scenekit::TapHintsAway();      // a first visit shows the tree's hint pages
        co_await Click("Slot_" + id, 30);
        if (auto* panel = engine::FindObjectOfType<SkillPanel>();
            panel && panel->unlockButton && panel->unlockButton->gameObject()->activeInHierarchy() &&
            panel->unlockButton->interactable)
            co_await ClickAt(panel->unlockButton.get());
        else {
            auto* skills = engine::FindObjectOfType<SkillPanel>();
            const bool shown = skills && skills->unlockButton && skills->unlockButton->gameObject()->activeInHierarchy();
            std::string under;
            if (auto* slot = Shown<engine::Button>("Slot_" + id)) {
                const engine::Rect r = engine::UI::GetScreenRect(slot);
                if (engine::GameObject* top = engine::UI::Raycast(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2)))
                    under = top->name + (top->transform()->parent() ? " in " + top->transform()->parent()->gameObject()->name : "");
            }
            engine::Debug::Log("ScriptedRoad: over the slot: " + under);
            engine::Debug::LogError("ScriptedRoad: the skill " + id + " cannot be learned (selected " +
                                    (skills && skills->selected ? skills->selected->skillID : std::string("none")) +
                                    (shown ? ", unlock shown" : ", no unlock") + ")");
        }
        co_await engine::WaitForSeconds(0.5f);
        co_await BackToGame();
    }

    // In the buy panel: the paid inspection, its report read and closed.
    static engine::Coroutine Inspect() {
        co_await Lines();
        co_await WaitTalk();
        if (CarBuyPanel* panel = BuyPanel())
            engine::Debug::Log("ScriptedRoad: inspection fee " + std::to_string(std::lround(panel->expertisePrice)));
        co_await Click("RequestExpertise/Request");
        co_await engine::WaitForSeconds(0.5f);
        co_await Lines();  // the tutorial's report waits for its line to be read
        co_await WaitUntil([] { return Shown<engine::Button>("Paper/ReportBack") != nullptr; }, 15, "the report");
        co_await engine::WaitForSeconds(1.0f);
        co_await Lines();  // the tutorial's lines cover the report's foot
        co_await Click("Paper/ReportBack");
        co_await engine::WaitForSeconds(1.0f);
        co_await Lines();
        co_await WaitTalk();
        co_await WaitUntil([] { return Shown<engine::Button>("Main/Buy") != nullptr; }, 15, "the buy button");
    }

    // A car parked nose-in in the yard backs straight out onto the street
    // before it turns.
    engine::Coroutine BackOutOfTheYard() {
        if (!car_) co_return;
        const float from = car_->transform()->position().z;
        if (from > -2.0f || car_->transform()->forward().z > 0) co_return;  // off the street's south side, nose-in
        engine::Input::InjectKey(Key::S, true);
        for (int f = 0; f < 8 * 50 && car_ && car_->transform()->position().z < 0.5f; ++f) co_await engine::NextFrame();
        engine::Input::InjectKey(Key::S, false);
        engine::Input::InjectKey(Key::W, true);  // brakes the roll backwards
        for (int f = 0; f < 50; ++f) co_await engine::NextFrame();
        engine::Input::InjectKey(Key::W, false);
    }

    // The lane past the ramp's low corner (x 21.1, z -10..-6) runs beside
    // the yard's east row of parked cars, and a car parked at the row's end
    // leaves little more than a car's width: the lane keeps half way across
    // the gap that is there. Other lanes are left as they are.
    float BesideTheRamp(float x) const {
        constexpr float kRampWest = 21.1f;
        if (x < 17.0f || x > kRampWest) return x;
        float edge = 17.5f;  // the yard's own east edge with no car there
        for (BaseCar* c : engine::FindObjectsOfType<BaseCar>()) {
            if (!c || c == car_.get()) continue;
            for (engine::Collider* col : c->GetComponentsInChildren<engine::Collider>()) {
                if (col->isTrigger()) continue;
                Vector3 lo, hi;
                col->GetBounds(lo, hi);
                if (hi.z < -12.0f || lo.z > -3.0f || hi.x < 14.0f || lo.x > kRampWest) continue;
                edge = std::max(edge, hi.x);
            }
        }
        return (edge + kRampWest) * 0.5f;
    }

    // A car nose-in on a lift cannot back straight out: the ramp before the
    // shed stands across the lift's door. It backs down the lane beside the
    // ramp that the way in came by, steering its tail onto each point.
    engine::Coroutine BackOffTheLift() {
        if (!car_) co_return;
        VQ::PlayerController* rig = VQ::PlayerController::Instance();
        auto* vehicle = rig ? rig->carController() : nullptr;
        const Vector3 from = car_->transform()->position();
        if (!vehicle || from.z > -12.0f || car_->transform()->forward().z > 0) co_return;
        const float lane = BesideTheRamp(from.x - 1.75f);
        const Vector3 route[] = {Vector3(from.x, 0, from.z + 3.0f), Vector3(lane, 0, -11.5f), Vector3(lane, 0, -4.0f),
                                 Vector3(lane, 0, 0.5f)};
        const size_t legs = sizeof(route) / sizeof(route[0]);
        size_t leg = 0;
        Vector3 last = vehicle->transform()->position();
        for (int frame = 0; frame < 30 * 50 && leg < legs; ++frame) {
            const Vector3 p = vehicle->transform()->position();
            Vector3 to = route[leg] - p;
            to.y = 0;
            // A point counts once the tail is near it or level with it.
            if (std::sqrt(to.x * to.x + to.z * to.z) < 1.5f || p.z > route[leg].z) {
                ++leg;
                continue;
            }
            Vector3 back = vehicle->transform()->forward() * -1.0f;
            back.y = 0;
            const float angle = Vector3::SignedAngle(back, to, Vector3::up());
            const float dt = engine::Time::deltaTime;
            const float rolling = frame > 0 && dt > 0 ? Vector3::Dot(p - last, back.normalized()) / dt : 0.0f;
            last = p;
            // Backwards the wheels swing the tail the other way.
            engine::Input::InjectKey(Key::A, angle > 3);
            engine::Input::InjectKey(Key::D, angle < -3);
            engine::Input::InjectKey(Key::W, false);
            engine::Input::InjectKey(Key::S, rolling < 2.0f);
            co_await engine::NextFrame();
        }
        for (Key k : {Key::S, Key::A, Key::D}) engine::Input::InjectKey(k, false);
        if (leg < legs) {
            const Vector3 p = vehicle->transform()->position();
            engine::Debug::LogError("ScriptedRoad: the car did not back off the lift, at (" + std::to_string(p.x) +
                                    ", " + std::to_string(p.z) + ")");
        }
        engine::Input::InjectKey(Key::W, true);  // brakes the roll backwards
        for (int f = 0; f < 50 && vehicle->CurrentSpeed() > 0.2f; ++f) co_await engine::NextFrame();
        engine::Input::InjectKey(Key::W, false);
        co_await Frames(10);
    }

    // Drives the road car from wherever it stands onto the service area
    // named `name` (out to the road, along it, in at the shop's front), gets
    // out and asks at the area's counter, as a customer does.
    engine::Coroutine Service(std::string name) {
        engine::GameObject* area = engine::GameObject::Find(name);
        AreaInteract* counter = area ? area->GetComponentInChildren<AreaInteract>() : nullptr;
        if (!area || !counter) {
            engine::Debug::LogError("ScriptedRoad: no service area \"" + name + "\"");
            co_return;
        }
        co_await GetIn();
        if (!car_) co_return;
        co_await BackOffTheLift();
        co_await BackOutOfTheYard();
        const Vector3 p = car_->transform()->position();
        const Vector3 bay = area->transform()->position();
        const Vector3 desk = counter->transform()->position();
        // Down a lane beside the shop's front (clear of the ramp before the
        // repair shed), in points close enough that no corner is cut.
        const float lane = bay.x - 1.75f;
        std::vector<scenekit::DrivePoint> route;
        // A car still in the service row goes north down the lane beside the
        // ramp: the ramp's low corner stands across the straight way out.
        if (p.z < -12.0f) {
            route.push_back({Vector3(BesideTheRamp(p.x - 1.75f), 0, -11.5f), 3.0f});
            route.push_back({Vector3(BesideTheRamp(p.x - 1.75f), 0, -4.0f), 4.0f});
        }
        route.push_back({Vector3(p.x + 4.0f, 0, 2.0f), 5.0f});
        // Slow on the street before the turn into the lane: a fast car is
        // carried past the lane's mouth.
        if (lane - 4.0f > p.x + 5.0f) route.push_back({Vector3(lane - 4.0f, 0, 2.0f), 6.0f});
        route.push_back({Vector3(lane, 0, 1.0f), 3.0f});
        for (float z = -3.0f; z > desk.z + 1.0f; z -= 3.0f)
            route.push_back({Vector3(z > -13.0f ? BesideTheRamp(lane) : lane, 0, z), 4.0f});
        route.push_back({Vector3(lane + 0.75f, 0, bay.z + 3.0f), 2.5f});
        route.push_back({Vector3(bay.x, 0, bay.z), 2.0f});
        co_await DriveOnKeys(std::move(route), 1.5f);
        co_await Lines();
        co_await Stand(Vector3(desk.x, 0.2f, desk.z + 2.0f));
        co_await InteractWith(IInteractable::InteractID::Talk, desk);
        co_await engine::WaitForSeconds(1.0f);
        co_await Lines();
    }

    // In the repair panel: pays with the premium coins (or cash) and waits
    // for the lift to hand the car back.
    engine::Coroutine Repair(std::string how) {
        if (auto* panel = engine::FindObjectOfType<RepairPanel>()) {
            const auto& price = how == "cash" ? panel->repairPriceText : panel->repairHVPriceText;
            if (price) engine::Debug::Log("ScriptedRoad: repair price shown " + price->text);
        }
        co_await Click(how == "cash" ? "PayButtons/Pay" : "PremiumButton/Premium");
        RepairArea* lift = nullptr;
        for (RepairArea* a : engine::FindObjectsOfType<RepairArea>())
            if (car_ && a->currentCar.get() == static_cast<ICar*>(car_.get())) lift = a;
        engine::Ref<RepairArea> keep(lift);
        // Named, not a temporary inside the co_await (GCC 12 destroys that twice).
        auto repaired = [keep] { return !keep || (!keep->isRepair && !keep->isWorking); };
        co_await WaitUntil(repaired, 900, "the repaired car");
        co_await BackToGame();
        co_await engine::WaitForSeconds(1.0f);
    }

    // In the tuning panel: the kits, and the cheapest kit the cash pays.
    engine::Coroutine Tune() {
        co_await Lines();
        co_await Click("MainBar/ui_tuning_kits");
        co_await engine::WaitForSeconds(0.5f);
        co_await Lines();
        TuningSlot* pick = nullptr;
        const float cash = CashManager::cash ? CashManager::cash->cash : 0.0f;
        for (TuningSlot* slot : engine::FindObjectsOfType<TuningSlot>())
            if (slot->buyButton && slot->buyButton->activeInHierarchy() && slot->price > 0 && slot->price <= cash &&
                (!pick || slot->price < pick->price))
                pick = slot;
        if (!pick) {
            engine::Debug::LogError("ScriptedRoad: no kit the cash pays");
            co_return;
        }
        engine::Debug::Log("ScriptedRoad: kit price shown " + (pick->buyButtonText ? pick->buyButtonText->text : ""));
        co_await ClickAt(pick->buyButton->GetComponent<engine::Button>());
        co_await engine::WaitForSeconds(1.0f);
        co_await Lines();
        co_await BackToGame();
    }

    // Drives the road car into the tutorial's marked spot in the yard.
    engine::Coroutine Park() {
        engine::GameObject* lot = engine::GameObject::Find("TutorialParkingLot");
        if (!lot || !lot->activeInHierarchy()) {
            engine::Debug::LogError("ScriptedRoad: no marked spot to park in");
            co_return;
        }
        co_await GetIn();
        if (!car_) co_return;
        const Vector3 p = car_->transform()->position();
        const Vector3 spot = lot->transform()->position();
        std::vector<Vector3> route;
        if (p.z < -2.0f) route.push_back(Vector3(p.x, 0, 0.5f));
        route.push_back(Vector3(spot.x + 8.0f, 0, 1.5f));
        route.push_back(Vector3(spot.x + 1.5f, 0, -1.5f));
        route.push_back(Vector3(spot.x, 0, -4.5f));
        route.push_back(spot);
        // On the closed-loop driver: the spot takes the player out of the car
        // as it rolls in, so the drive ends as soon as he is out.
        VQ::PlayerController* rig = VQ::PlayerController::Instance();
        auto* vehicle = rig ? rig->carController() : nullptr;
        if (!vehicle) co_return;
        std::vector<scenekit::DrivePoint> points;
        for (const Vector3& at : route) points.push_back({at, 6.0f});
        points.back().speed = 2.5f;
        scenekit::KeyDriver driver(vehicle, std::move(points), 1.2f);
        bool arrived = false;
        for (int f = 0; f < 60 * 50 && car_ && car_->CarStateMachine()->IsDrive() && !arrived; ++f) {
            arrived = driver.Step(engine::Time::deltaTime) == scenekit::KeyDriver::Result::Arrived;
            co_await engine::NextFrame();
        }
        scenekit::KeyDriver::Release();
        if (car_ && car_->CarStateMachine()->IsDrive()) {
            if (!arrived) engine::Debug::LogError("ScriptedRoad: the car did not reach the marked spot, at " + driver.Where());
            engine::Input::InjectKey(Key::S, true);
            for (int i = 0; i < 60 * 10 && vehicle->CurrentSpeed() > 0.2f; ++i) co_await engine::NextFrame();
            engine::Input::InjectKey(Key::S, false);
            co_await Frames(30);
            co_await Tap(Key::F);
            co_await WaitUntil([this] { return !car_ || !car_->CarStateMachine()->IsDrive(); }, 5, "getting out");
        }
        co_await engine::WaitForSeconds(1.0f);
        co_await Lines();
    }

    // The pause menu's shop button.
    static engine::Coroutine Shop() {
        co_await Tap(Key::Escape);
        co_await Click("MainPage/Buttons/Shop");
        co_await engine::WaitForSeconds(1.0f);
    }

    // Opens the case a tutorial line offers (its next button opens it), skips
    // the strip's roll and takes the prize.
    static engine::Coroutine Case() {
        co_await Lines();
        co_await WaitUntil([] { return Shown<engine::Button>("CaseOpener/Center/Skip") || Shown<engine::Button>("Result/Take"); },
                           20, "the case opening");
        if (Shown<engine::Button>("CaseOpener/Center/Skip")) co_await Click("CaseOpener/Center/Skip");
        co_await WaitUntil([] { return Shown<engine::Button>("Result/Take") != nullptr; }, 20, "the case's prize");
        if (auto* prize = Shown<engine::Text>("Result/RewardName"))
            engine::Debug::Log("ScriptedRoad: case prize shown " + prize->text);
        co_await Click("Result/Take");
        co_await engine::WaitForSeconds(1.0f);
        co_await Lines();
        // The tutorial opened the shop for the case: its own button closes it.
        if (Shown<engine::Button>("IAPPanel/Close")) co_await Click("IAPPanel/Close");
        co_await BackToGame();
    }

    engine::Coroutine Sleep() {
        auto* first = engine::FindObjectOfType<TimeManager>();
        if (!first) co_return;
        const int day = first->totalDay;
        auto nextDay = [] {
            auto* tm = engine::FindObjectOfType<TimeManager>();
            return tm && tm->nextDayBttn && tm->nextDayBttn->activeInHierarchy();
        };
        // Lying down as the evening's notice comes up is lost under it: lie down again.
        for (int attempt = 0; attempt < 3 && !nextDay(); ++attempt) {
            co_await Stand(Vector3(-7.0f, 0.2f, -13.0f));
            co_await InteractWith(IInteractable::InteractID::Sleep, Vector3(-7.0f, 0.4f, -14.6f));
            for (int f = 0; f < 40 * 50 && !nextDay(); ++f) co_await engine::NextFrame();
        }
        if (!nextDay()) engine::Debug::LogError("ScriptedRoad: timed out waiting for the next-day button");
        co_await Click("NextDay");
        auto nextDayCame = [day] {
            auto* tm = engine::FindObjectOfType<TimeManager>();
            return tm && tm->totalDay > day;
        };
        co_await WaitUntil(nextDayCame, 20, "the next day");
        co_await WaitUntil([] { return Saver() && !Saver()->isSaving; }, 20, "the morning save");
        co_await engine::WaitForSeconds(1.0f);
    }

    static engine::Coroutine DevCash(std::string amount) {
        co_await Tap(Key::F2);
        co_await Type("Box/Cash", amount);
        co_await Click("Box/AddCash");
        co_await Tap(Key::F2);
        co_await Frames(5);
        if (Shown<engine::Button>("Box/AddCash")) co_await Tap(Key::Escape);
    }

    static engine::Coroutine House() {
        co_await Stand(Vector3(-16.0f, 0.2f, -23.8f));
        co_await InteractWith(IInteractable::InteractID::Enter, Vector3(-16.0f, 1.2f, -25.4f));
        co_await WaitUntil([] { return Shown<engine::Button>("BuyHousePanel/Box/Buy") != nullptr; }, 5,
                           "the house's price");
        if (auto* price = Shown<engine::Text>("BuyHousePanel/Box/Price"))
            engine::Debug::Log("ScriptedRoad: house price shown " + price->text);
        co_await Click("BuyHousePanel/Box/Buy");
        co_await WaitUntil([] { return !Shown<engine::Button>("BuyHousePanel/Box/Buy"); }, 5, "the house bought");
        co_await engine::WaitForSeconds(0.5f);
    }

    engine::Coroutine Skills(int points) {
        co_await Tap(Key::F2);
        co_await Type("Box/Skill", std::to_string(points));
        co_await Click("Box/AddSkill");
        co_await Tap(Key::F2);
        co_await Frames(5);
        if (Shown<engine::Button>("Box/AddSkill")) co_await Tap(Key::Escape);
        co_await Tap(Key::K);
        co_await engine::WaitForSeconds(0.8f);  // the panel takes clicks once it has grown in
        co_await scenekit::TapHintsAway();      // a first visit shows the tree's hint pages
        // The basic trade skill first, then the two higher ones and the first
        // sales skill while points last.
        for (const char* id : {"trade", "trade1", "trade2", "sellTrade1"}) {
            co_await Click(std::string("Slot_") + id, 30);
            if (auto* panel = engine::FindObjectOfType<SkillPanel>();
                panel && panel->unlockButton && panel->unlockButton->gameObject()->activeInHierarchy() &&
                panel->unlockButton->interactable)
                co_await ClickAt(panel->unlockButton.get());
        }
        co_await Tap(Key::K);
        std::string learned;
        if (SkillManager* sm = EventManager::SkillEvents.SkillManager.IsSet() ? EventManager::SkillEvents.SkillManager() : nullptr)
            for (const auto& s : sm->skills.skills)
                if (s && !s->isLock) learned += (learned.empty() ? "" : ",") + s->skillID;
        engine::Debug::Log("ScriptedRoad: learned " + learned);
    }

    static PlayerInventory* Inventory() {
        return EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
    }
    static Tablet* HeldTablet() {
        PlayerInventory* inv = Inventory();
        auto* t = inv ? dynamic_cast<Tablet*>(inv->tablet.get()) : nullptr;
        return t && t->gameObject()->activeInHierarchy() ? t : nullptr;
    }
    // The tablet in hand by its number key, its home page grown in.
    static engine::Coroutine TakeTablet() {
        if (!HeldTablet()) co_await Tap(Key::Digit1);
        co_await WaitUntil([] { return HeldTablet() != nullptr; }, 5, "the tablet in hand");
        co_await engine::WaitForSeconds(0.8f);
    }
    // Escape until the tablet is put away.
    static engine::Coroutine PutTabletAway() {
        for (int i = 0; i < 4 && HeldTablet(); ++i) {
            co_await Tap(Key::Escape);
            co_await engine::WaitForSeconds(0.5f);
        }
        if (HeldTablet()) engine::Debug::LogError("ScriptedRoad: the tablet stays in hand");
    }
    // Opens a tablet app from the home page and lets its page grow in.
    static engine::Coroutine OpenApp(const std::string& app) {
        co_await Click("Home/App_" + app);
        co_await engine::WaitForSeconds(0.6f);
    }
    static engine::Coroutine ClickScreenCentre() {
        co_await BeforeUpdates();
        engine::Input::InjectMouseButton(0, true);
        co_await engine::NextFrame();
        engine::Input::InjectMouseButton(0, false);
        co_await Frames(6);
    }

    // Buys the tablet from the black-market dealer at the junkyard.
    engine::Coroutine Dealer() {
        BlackMarketMan* man = engine::FindObjectOfType<BlackMarketMan>();
        if (!man) {
            engine::Debug::LogError("ScriptedRoad: no black-market dealer in town");
            co_return;
        }
        const Vector3 at = man->transform()->position();
        Vector3 f = man->transform()->forward();
        f.y = 0;
        co_await Stand(Vector3(at.x + f.x * 4.0f, 0.2f, at.z + f.z * 4.0f));
        co_await WalkTo(at, 2.0f);
        co_await InteractWith(IInteractable::InteractID::BlackMarketMan, at + Vector3(0, 1.2f, 0));
        co_await WaitUntil([] { return Shown<engine::Button>("TabletCard/TabletBuy") != nullptr; }, 5,
                           "the dealer's tools");
        if (auto* price = Shown<engine::Text>("TabletCard/Price"))
            engine::Debug::Log("ScriptedRoad: tablet price shown " + price->text);
        co_await Click("TabletCard/TabletBuy");
        co_await Click("ToolsPage/Close");
        co_await WaitUntil([] { return !Shown<engine::Button>("ToolsPage/Close"); }, 5, "the dealer's panel closed");
        PlayerInventory* inv = Inventory();
        if (!inv || inv->tabletCount == 0) engine::Debug::LogError("ScriptedRoad: no tablet bought");
        co_await engine::WaitForSeconds(0.5f);
    }

    // Photos of the road car, from a few metres in front of it.
    engine::Coroutine Photos(int count) {
        if (!car_) co_return;
        const Vector3 c = car_->transform()->position();
        co_await Stand(Vector3(c.x, 0.2f, c.z + 6.0f));
        co_await AimAt(c + Vector3(0, 0.4f, 0));
        co_await TakeTablet();
        co_await OpenApp("tablet_app_camera");
        co_await WaitUntil([] { return HeldTablet() && HeldTablet()->cameraLiveMode; }, 5, "the tablet's camera");
        co_await engine::WaitForSeconds(Tablet::kSlideTime + 0.2f);
        for (int i = 0; i < count && HeldTablet(); ++i) {
            co_await AimAt(c + Vector3((float)i - 0.5f * (float)(count - 1), 0.4f, 0));
            co_await ClickScreenCentre();
            co_await WaitUntil([] { return Shown<engine::Button>("Photo/Save") != nullptr; }, 5, "the photo taken");
            co_await engine::WaitForSeconds(0.3f);
            co_await Click("Photo/Save");
            co_await engine::WaitForSeconds(0.3f);
        }
        co_await PutTabletAway();
        engine::Debug::Log("ScriptedRoad: tablet photos " +
                           std::to_string(PhotoFiles::ListImages(EventManager::GetPhotoDataPath()).size()));
    }

    // Posts the road car at `percent` of the suggested price, with the gallery's photos.
    engine::Coroutine Post(float percent, bool webFirst) {
        if (!car_) co_return;
        co_await TakeTablet();
        if (webFirst) {
            // The web app's first page first, its tutorial line read, then home.
            co_await OpenApp("tablet_app_web");
            co_await Click("Web/Link0");
            co_await engine::WaitForSeconds(0.5f);
            co_await Lines();
            co_await Click("Web/Home");
            co_await engine::WaitForSeconds(0.5f);
        }
        co_await OpenApp("tablet_app_sale");
        auto* site = engine::FindObjectOfType<Tablet_CarSaleSite>();
        auto findRow = [this, site]() -> int {
            if (!site) return -1;
            for (size_t i = 0; i < site->carSlots.size(); ++i)
                if (auto& r = site->carSlots[i];
                    r && r->gameObject()->activeInHierarchy() && r->car == static_cast<ICar*>(car_.get()))
                    return (int)i;
            return -1;
        };
        if (findRow() < 0) {
            co_await Click("List/NotOnSale");
            co_await engine::WaitForSeconds(0.3f);
        }
        const int row = findRow();
        if (row < 0) {
            engine::Debug::LogError("ScriptedRoad: the road car is not listed on the sale site");
            co_await PutTabletAway();
            co_return;
        }
        co_await Click("List/Row" + std::to_string(row) + "/Open");
        co_await engine::WaitForSeconds(0.5f);
        const int photos = (int)std::min<size_t>(4, PhotoFiles::ListImages(EventManager::GetPhotoDataPath()).size());
        for (int i = 0; i < photos; ++i) {
            if (auto* slot = Shown<Tablet_PostPhotoSlot>("Icons/Slot" + std::to_string(i))) co_await ClickAt(slot);
            co_await Click("Chooser/Photo" + std::to_string(i) + "/Select");
        }
        auto* field = Shown<engine::InputField>("PricePanel/PriceField");
        const auto suggested = field ? Tablet_PostPanel::ParsePrice(field->text()) : std::nullopt;
        if (!field || !suggested) {
            engine::Debug::LogError("ScriptedRoad: no suggested price on the post");
            co_await PutTabletAway();
            co_return;
        }
        const long price = std::lround(*suggested * percent / 100);
        co_await ClickAt(field);
        for (size_t i = field->text().size(); i > 0; --i) co_await Tap(Key::Backspace);
        engine::Input::InjectText(std::to_string(price));
        co_await Frames(3);
        engine::Debug::Log("ScriptedRoad: post price " + std::to_string(price) + " (suggested " +
                           std::to_string(std::lround(*suggested)) + ")");
        // The site's line comes up over the post: read it first, as a reader would.
        co_await Lines();
        co_await Click("Post/AddPost");
        co_await WaitUntil([this] { return !car_ || car_->CarStateMachine()->IsSellable(); }, 5, "the car on sale");
        co_await PutTabletAway();
    }

    static Customer* WaitingCustomer(ICar* car) {
        for (Customer* c : engine::FindObjectsOfType<Customer>())
            if (c->data.car == car && c->mainState == Customer::MainState::OnCar && c->IsInteractable()) return c;
        return nullptr;
    }
    engine::Coroutine OpenOffice() {
        Office* office = EventManager::OfficeEvents.Office.IsSet() ? EventManager::OfficeEvents.Office() : nullptr;
        OfficeDoor* door = engine::FindObjectOfType<OfficeDoor>();
        if (!office || !door || office->isOpen) co_return;
        const Vector3 d = door->transform()->position();
        co_await Stand(Vector3(d.x, 0.2f, d.z + 1.8f));
        co_await InteractWith(IInteractable::InteractID::Open_Office, d);
        auto open = [office] { return office->isOpen; };
        co_await WaitUntil(open, 3, "the office open");
    }
    // The office open, the player waits by the door until a customer stands at
    // the road car, sleeping through a night that comes first.
    engine::Coroutine AwaitCustomer() {
        for (int day = 0; day < 4 && car_ && !WaitingCustomer(car_.get()); ++day) {
            co_await OpenOffice();
            for (int f = 0; f < 60 * 900 && car_ && !WaitingCustomer(car_.get()); ++f) {
                auto* tm = engine::FindObjectOfType<TimeManager>();
                if (tm && tm->isNight) break;
                co_await engine::NextFrame();
            }
            if (!car_ || WaitingCustomer(car_.get())) break;
            engine::Debug::Log("ScriptedRoad: no customer before the night; sleeping");
            co_await engine::WaitForSeconds(1.0f);
            co_await WaitUntil([] { return Saver() && !Saver()->isSaving; }, 20, "the evening save");
            co_await Sleep();
        }
        if (!car_ || !WaitingCustomer(car_.get())) {
            engine::Debug::LogError("ScriptedRoad: no customer came to the car");
            co_return;
        }
        Customer* c = WaitingCustomer(car_.get());
        engine::Debug::Log("ScriptedRoad: a customer waits, offering " + std::to_string(std::lround(c->data.tradePrice)));
    }

    static CarSellPanel* SellPanel() {
        CarSellPanel* p = engine::FindObjectOfType<CarSellPanel>(true);
        return p && p->IsShown() ? p : nullptr;
    }
    static engine::Coroutine WaitSellTalk() {
        co_await engine::NextFrame();
        for (int f = 0; f < 900; ++f) {
            CarSellPanel* p = SellPanel();
            if (!p || !p->Busy()) break;
            co_await engine::NextFrame();
        }
    }
    engine::Coroutine TalkToCustomer() {
        Customer* c = car_ ? WaitingCustomer(car_.get()) : nullptr;
        if (!c) {
            engine::Debug::LogError("ScriptedRoad: no customer to talk to");
            co_return;
        }
        const Vector3 at = c->transform()->position();
        Vector3 away = at - car_->transform()->position();
        away.y = 0;
        const float len = std::sqrt(away.x * away.x + away.z * away.z);
        away = len > 0.01f ? away * (1.0f / len) : Vector3(0, 0, 1);
        // From his side away from the car, else from the street's side or along the row.
        const Vector3 sides[] = {away, Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-1, 0, 0)};
        const auto talk = IInteractable::InteractID::Talk;
        for (const Vector3& side : sides) {
            co_await Stand(Vector3(at.x + side.x * 2.2f, 0.2f, at.z + side.z * 2.2f));
            co_await AimAt(at + Vector3(0, 1.2f, 0));
            for (int k = 0; k < 8 && !(Aimed() && Aimed()->Interact_ID() == talk); ++k)
                if (FirstPersonLook* look = Look()) co_await Aim(look->rotation.x, look->rotation.y - 4.0f);
            if (Aimed() && Aimed()->Interact_ID() == talk) break;
        }
        co_await InteractWith(talk, at + Vector3(0, 1.2f, 0));
        co_await WaitUntil([] { return SellPanel() != nullptr; }, 5, "the sale talk");
        co_await WaitSellTalk();
    }
    engine::Coroutine Counter(std::string percents) {
        std::stringstream in(percents);
        for (std::string p; std::getline(in, p, ',') && Owned();) {
            CarSellPanel* panel = SellPanel();
            if (!panel || !panel->customer || !panel->carData) break;
            if (!Shown<engine::InputField>("SellCarPanel/Bargain/Offer")) {
                if (!panel->openBargainButton || !panel->openBargainButton->interactable) break;  // no bargaining left
                co_await Click("SellCarPanel/Main/Bargain");
            }
            const float his = panel->customer->data.tradePrice;
            const long amount =
                std::min(std::lround(std::ceil(his * std::strtof(p.c_str(), nullptr) / 100)),
                         std::lround(panel->carData->sellPrice));
            co_await Type("SellCarPanel/Bargain/Offer", std::to_string(amount));
            engine::Debug::Log("ScriptedRoad: counter-offer " + std::to_string(amount) + " against " +
                               std::to_string(std::lround(his)));
            co_await Click("SellCarPanel/Bargain/Offer");
            co_await WaitSellTalk();
            co_await engine::WaitForSeconds(0.5f);
        }
    }
    engine::Coroutine Sell() {
        if (Owned() && SellPanel()) {
            if (Shown<engine::Button>("SellCarPanel/Bargain/Cancel")) co_await Click("SellCarPanel/Bargain/Cancel");
            co_await Click("SellCarPanel/Main/Sell");
        }
        co_await WaitUntil([this] { return !Owned() && !SellPanel(); }, 10, "the sold car and the panel closed");
        co_await engine::WaitForSeconds(1.0f);
    }


    // ---- the street drag race ----

    static DragRaceStreetRacerController* RacerWithCar() {
        for (auto* r : engine::FindObjectsOfType<DragRaceStreetRacerController>())
            if (r->LiveAreaCar()) return r;
        return nullptr;
    }
    // Brings one of the office's cars to a racer who has a car and talks to
    // him: for "car" the car nearest his car's value, for "fast" the fastest,
    // else the one farthest from his car's value (a stake of money). The car is stood there, as a walk across town is.
    engine::Coroutine Racer(std::string kind) {
        DragRaceStreetRacerController* racer = nullptr;
        co_await WaitUntil([&racer] { return (racer = RacerWithCar()) != nullptr; }, 20, "a racer with a car");
        if (!racer) co_return;
        engine::Ref<DragRaceStreetRacerController> keep(racer);
        const float theirs = racer->LiveAreaCar()->GetCarData()->marketValue;
        ICar* pick = nullptr;
        float best = 0;
        for (ICar* c : EventManager::OfficeEvents.GetAllCars.IsSet() ? EventManager::OfficeEvents.GetAllCars()
                                                                      : std::vector<ICar*>{}) {
            if (!c || !c->GetCarData()) continue;
            const float gap = std::fabs(c->GetCarData()->marketValue - theirs) / theirs;
            const float score = kind == "car" ? -gap : kind == "fast" ? c->GetCarData()->maxSpeed : gap;
            if (!pick || score > best) {
                pick = c;
                best = score;
            }
        }
        if (!pick) {
            engine::Debug::LogError("ScriptedRoad: no car of the office to race with");
            co_return;
        }
        car_ = dynamic_cast<BaseCar*>(pick);
        if (car_ && car_->GetCarData()) carName_ = car_->GetCarData()->GetName();
        engine::Transform* spot = racer->transform()->parent();
        const Vector3 bay = spot->position();
        const Vector3 out = spot->forward() * 9.0f;
        const Vector3 at(bay.x + out.x, 0.8f, bay.z + out.z);
        pick->GetTransform()->SetPositionAndRotation(at, spot->rotation());
        if (auto* rb = pick->Rigidbody()) {
            rb->SetPosition(at);
            rb->SetVelocity(Vector3(0, 0, 0));
        }
        co_await Frames(20);
        const Vector3 man = racer->transform()->position();
        Vector3 toward = man - bay;
        toward.y = 0;
        const float len = std::sqrt(toward.x * toward.x + toward.z * toward.z);
        toward = len > 0.01f ? toward * (1.0f / len) : Vector3(1, 0, 0);
        co_await Stand(Vector3(man.x + toward.x * 2.0f, 0.2f, man.z + toward.z * 2.0f));
        if (!keep) co_return;
        co_await InteractWith(IInteractable::InteractID::Talk, man + Vector3(0, 1.2f, 0));
        co_await WaitUntil([] { return Shown<engine::Button>("DragRacePanel/Race") != nullptr; }, 5, "the race panel");
        if (auto* bet = Shown<engine::Text>("DragRacePanel/Stake/Bet")) engine::Debug::Log("ScriptedRoad: stake " + bet->text);
    }

    static DragRaceManager* Race() { return engine::FindObjectOfType<DragRaceManager>(); }
    static bool InRaceState(IDragRaceState::DragRaceStateID id) { return Race() && Race()->CurrentStateID() == id; }

    // Drives the race on the keys: "win" lines up, waits for the green and
    // runs on the manual gearbox shifting near the cut-off; "false" starts
    // during the lights; "lights" lines up and stops with the second amber.
    engine::Coroutine Drag(std::string how) {
        using ID = IDragRaceState::DragRaceStateID;
        auto my = [] { return Race() ? Race()->dragRaceGameData.dragRaceCarData.MyController() : nullptr; };
        auto engineAllowed = [my] { return my() && my()->EngineCanOn; };
        co_await WaitUntil(engineAllowed, 120, "the engine allowed");
        co_await Tap(Key::I);
        co_await WaitUntil([] { return InRaceState(ID::Prepare); }, 10, "the lining up");
        co_await Tap(Key::E);
        // Up to the line at a walk, then stop a little behind it.
        for (int f = 0; f < 60 * 50 && InRaceState(ID::Prepare); ++f) {
            DragRaceManager* m = Race();
            ICar* mine = m ? m->dragRaceGameData.dragRaceCarData._myCar : nullptr;
            const float p = DragRaceMeasure::Front(mine) - DragRaceMeasure::StartLine(m->dragRaceGameData.settingsData);
            const float v = DragRaceMeasure::Speed(mine);
            const bool go = p < -0.8f && v < 1.5f;
            engine::Input::InjectKey(Key::W, go);
            engine::Input::InjectKey(Key::S, !go && v > 0.02f);
            co_await engine::NextFrame();
        }
        engine::Input::InjectKey(Key::W, false);
        engine::Input::InjectKey(Key::S, false);
        if (how == "lights") {  // stands at the line through the first lights
            co_await WaitUntil([] { return InRaceState(ID::Pending); }, 10, "the lights");
            co_await engine::WaitForSeconds(1.3f);
            co_return;
        }
        if (how == "false") {
            co_await WaitUntil([] { return InRaceState(ID::Pending); }, 10, "the lights");
            engine::Input::InjectKey(Key::W, true);
            co_await WaitUntil([] { return InRaceState(ID::End); }, 10, "the false start");
            engine::Input::InjectKey(Key::W, false);
            co_return;
        }
        co_await WaitUntil([] { return InRaceState(ID::Race); }, 20, "the green light");
        engine::Input::InjectKey(Key::W, true);
        int shifts = 0;
        for (int f = 0; f < 120 * 50 && Race() && !Race()->dragRaceGameData.generalData._isMyEnd; ++f) {
            VQ::CarController* c = my();
            if (c && c->EngineRPM > 0.88f * c->Engine.CutOffRPM() && !c->InChangeGear() &&
                c->CurrentGear() < (int)c->AllGearsRatio.size() - 2) {
                engine::Input::InjectKey(Key::E, true);
                co_await engine::NextFrame();
                engine::Input::InjectKey(Key::E, false);
                ++shifts;
            }
            co_await engine::NextFrame();
        }
        engine::Input::InjectKey(Key::W, false);
        engine::Debug::Log("ScriptedRoad: shifted " + std::to_string(shifts) + " times");
        co_await WaitUntil([] { return InRaceState(ID::End); }, 60, "the racer's finish");
        co_await engine::WaitForSeconds(1.0f);
    }

    engine::Coroutine Run() {
        co_await engine::NextFrame();
        co_await PassEntry();
        for (const std::string& step : scenekit::ScriptedSteps(script, "")) {
            ++stepNo_;
            engine::Debug::Log("ScriptedRoad: " + step);
            // A tutorial's line is read before the next thing is done; a wait
            // is a player standing idle, who reads nothing.
            const bool reads = step.rfind("wait=", 0) != 0 && step != "desk" && step != "esc";
            if (!TutorialStep().empty() && reads) co_await Lines();
            if (step == "overlays") {
                co_await WaitUntil(MenuReady, 60, "the main menu");
                co_await CloseMenuOverlays();
            } else if (step == "newgame" || step == "continue") {
                co_await WaitUntil(MenuReady, 60, "the main menu");
                co_await CloseMenuOverlays();
                if (step == "newgame") {
                    co_await Click("Buttons/NewGame");
                    co_await Click("NewGamePanel/Card/Inner/Yes");
                } else {
                    co_await Click("Buttons/Continue");
                }
                co_await engine::WaitForSecondsRealtime(0.5f);
                co_await WaitUntil(TownReady, 120, "the town");
                co_await engine::WaitForSeconds(1.0f);
            } else if (step == "daynotice") {
                co_await WaitUntil(TownReady, 120, "the town");
                auto* tm = engine::FindObjectOfType<TimeManager>();
                auto morning = [tm] { return !tm || tm->GetTime() >= 7.0f; };
                co_await WaitUntil(morning, 60, "the morning");
                co_await engine::WaitForSeconds(2.0f);
            } else if (step.rfind("skills=", 0) == 0) {
                co_await Skills(std::atoi(step.c_str() + 7));
            } else if (step.rfind("cash=", 0) == 0) {
                co_await DevCash(step.substr(5));
            } else if (step == "house") {
                co_await House();
            } else if (step == "seller") {
                co_await Seller();
            } else if (step.rfind("haggle=", 0) == 0) {
                co_await Haggle(step.substr(7));
            } else if (step == "drive") {
                co_await Drive();
            } else if (step == "leave") {
                co_await Leave();
            } else if (step == "tow") {
                co_await Tow();
            } else if (step == "sleep") {
                co_await Sleep();
            } else if (step == "save") {
                co_await Tap(Key::Escape);
                bool saved = false;
                if (GameSaver* s = Saver()) s->OnSaveCompletedAction = [&saved] { saved = true; };
                co_await Click("MainPage/Buttons/Save");
                co_await WaitUntil([&saved] { return saved; }, 20, "the save");
                if (GameSaver* s = Saver()) s->OnSaveCompletedAction = nullptr;
                co_await Click("MainPage/Buttons/Resume");
            } else if (step == "menu" || step == "quit") {
                // The books as the town leaves them, then out by the pause menu.
                if (step == "quit") Dump(step);
                co_await WaitUntil(TownReady, 120, "the town");
                co_await engine::WaitForSeconds(1.0f);
                co_await Tap(Key::Escape);
                co_await Click("MainPage/Buttons/MainMenu");
                co_await WaitUntil(MenuReady, 60, "the main menu");
                co_await CloseMenuOverlays();
                if (step == "quit") {
                    co_await Click("Buttons/Quit");
                    co_return;
                }
            } else if (step == "dealer") {
                co_await Dealer();
            } else if (step.rfind("photo=", 0) == 0) {
                co_await Photos(std::atoi(step.c_str() + 6));
            } else if (step.rfind("post=", 0) == 0) {
                co_await Post(std::strtof(step.c_str() + 5, nullptr), step.find(",web") != std::string::npos);
            } else if (step == "customer") {
                co_await AwaitCustomer();
            } else if (step == "talk") {
                co_await TalkToCustomer();
            } else if (step.rfind("counter=", 0) == 0) {
                co_await Counter(step.substr(8));
            } else if (step == "sell") {
                co_await Sell();
            } else if (step == "pause") {
                co_await Tap(Key::Escape);
            } else if (step.rfind("click=", 0) == 0) {
                co_await Click(step.substr(6));
            } else if (step.rfind("wait=", 0) == 0) {
                co_await engine::WaitForSeconds(std::strtof(step.c_str() + 5, nullptr));
            } else if (step == "racer" || step.rfind("racer=", 0) == 0) {
                std::string kind = "money";
                if (step.size() > 6) kind = step.substr(6);
                co_await Racer(kind);
            } else if (step == "race") {
                co_await Click("DragRacePanel/Race");
                co_await WaitUntil([] { return InRaceState(IDragRaceState::DragRaceStateID::WaitEngine); }, 120,
                                   "the drag strip");
            } else if (step.rfind("drag=", 0) == 0) {
                co_await Drag(step.substr(5));
            } else if (step.rfind("sign=", 0) == 0) {
                co_await Sign(step.substr(5));
            } else if (step.rfind("bus=", 0) == 0) {
                co_await Bus(std::atoi(step.c_str() + 4));
            } else if (step.rfind("learn=", 0) == 0) {
                co_await Learn(step.substr(6));
            } else if (step.rfind("service=", 0) == 0) {
                co_await Service(step.substr(8));
            } else if (step.rfind("repair=", 0) == 0) {
                co_await Repair(step.substr(7));
            } else if (step.rfind("await=", 0) == 0) {
                co_await AwaitStep(step.substr(6));
            } else if (step == "shop") {
                co_await Shop();
            } else if (step == "case") {
                co_await Case();
            } else if (step == "tune") {
                co_await Tune();
            } else if (step == "park") {
                co_await Park();
            } else if (step == "inspect") {
                co_await Inspect();
            } else if (step == "heaps") {
                co_await Heaps();
            } else if (step == "desk") {
                co_await Desk();
            } else if (step == "upgrades") {
                co_await Click("ComputerStart/Upgrades");
                co_await engine::WaitForSeconds(0.5f);
            } else if (step == "esc") {
                co_await Tap(Key::Escape);
                co_await engine::WaitForSeconds(0.5f);
            } else if (step == "lines") {
                co_await Lines();
            } else if (step == "town") {
                co_await WaitUntil(TownReady, 120, "the town");
                co_await engine::WaitForSeconds(1.0f);
            } else if (step == "close") {
                // The window's close button, in the town.
                Dump(step);
                engine::Application::Quit();
                co_return;
            } else {
                engine::Debug::LogError("ScriptedRoad: unknown word \"" + step + "\"");
            }
            Dump(step);
        }
        engine::Debug::Log("ScriptedRoad: done");
    }
};

}  // namespace

namespace scenekit {

void StartScriptedRoad() {
    const char* script = std::getenv("CARLOT_SCRIPTED_ROAD");
    if (!script || !*script || engine::FindObjectOfType<ScriptedRoad>()) return;
    auto* go = engine::CreateGameObject("ScriptedRoad");
    engine::DontDestroyOnLoad(go);
    auto* road = go->AddComponent<ScriptedRoad>();
    road->script = script;
    if (const char* dir = std::getenv("CARLOT_ROAD_SHOTS")) road->shots = dir;
}

}  // namespace scenekit
