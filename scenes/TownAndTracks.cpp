// The town and the race and track scenes: a world and the in-game UI. The
// town adds its calendar, taxes and bank, whose saver closes the loading panel
// after its load; the race and track scenes use a closer until their own
// loading steps arrive.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "driving/damage/LightObject.h"
#include "model/cars/CarData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSystems.h"
#include "online/MaxAdManager.h"
#include "progression/TutorialDialoguePanel.h"
#include "model/progression/TutorialManager.h"
#include "core/game/GameManager.h"
#include "office/Bed.h"
#include "ui/settings/SettingsManager.h"
#include "core/save/AutoSaveSystem.h"
#include "model/save/GameDataHandler.h"
#include "core/time/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/scene/SceneLoader.h"
#include "core/scene/SceneLoaderCanvas.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "scenes/DragRaceScenes.h"
#include "scenes/SceneKit.h"
#include "scenes/TownBar.h"
#include "scenes/Scenes.h"
#include "scenes/TrackScenes.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedPaths.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarInteractionController.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarStateMachine.h"
#include "progression/SkillManager.h"
#include "trading/CarBuyPanel.h"
#include "ui/dev/DevPanel.h"
#include "trading/CarSeller.h"
#include "ui/panels/CircleMenu.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/FirstPerson.h"

using engine::Color;
using engine::Vector3;

namespace scenekit {
// The new game's tutorial runner (TownTutorialRunner.cpp); the saver is handed the
// runner and its spawn point once it is made.
TutorialManager* BuildTownTutorial(GameUi& ui);
void WireTutorialSaver(TutorialManager& tm, GameSaver& saver);
}  // namespace scenekit

namespace {

// Game time between auto-saves.
constexpr float kAutoSaveSeconds = 120.0f;

// Test hook for window captures: CARLOT_SCRIPTED_UI="toast=Some text;pause"
// raises the toasts (a second apart) and presses escape, once the loading
// panel has closed; "circle" opens a radial menu of seven sample slots (two
// locked) with the pointer on the second one; "player=x,y,z,yaw" puts the
// player there facing yaw degrees and waits half a second; "carlook" turns
// the town to night and shows the first car dented and dirty with its lamps
// on, from a camera in front of it; "lampbreak" smashes its first headlamp;
// "drive" gets into the east yard car and
// drives off for two and a half seconds, "drift" then
// swings it right on the hand brake; "talk" waits for the town's sellers
// and talks to the most patient one; "bargain" opens the offer field,
// "offer=N" types N into it and sends it ("offer=%P": P percent of the asking
// price), "buy" presses the buy button (each waits until the seller has
// answered); "learn=ID" learns that skill in the skill panel with the
// points it costs; "wait=S" waits S seconds; "save" saves the game; "carinfo" opens
// the first yard car's car panel. As a player's hands: "escape" taps
// the escape key, "tab" the inventory key, "click=Parent/Name" moves the mouse onto that shown button
// and clicks it; "text=Parent/Name" logs the shown label's text and
// "settings" the quality, frame cap, volume and language the engine runs with.
// The last path part is the object's name, the ones before its parents'.
using scenekit::Shown;

class ScriptedUi : public engine::MonoBehaviour {
public:
    std::string script;
    CircleMenu::CircleMenuSlots sample;
    void Start() override { StartCoroutine(Run()); }

private:
    static void ShowCarLook() {
        BaseCar* car = engine::FindObjectOfType<BaseCar>();
        if (!car || !car->GetCarData()) return;
        auto* tm = engine::FindObjectOfType<TimeManager>();
        if (tm) tm->isNight = true;
        engine::RenderSettings::ambientIntensity = 0.55f;
        for (engine::Light* l : engine::Light::ActiveLights())
            if (l->type == engine::LightType::Directional) l->intensity = 0.03f;
        engine::RenderSettings::fog = false;
        auto& c = *car->CarContainer();
        for (auto id : {CarPartController::CarPartID::FrontBumper, CarPartController::CarPartID::Hood,
                        CarPartController::CarPartID::FrontLeftFender, CarPartController::CarPartID::FrontRightDoor})
            for (int k = 0; k < 2; ++k) c.carDamageSystem.AddDamage(id, CarDamageSystem::DamageType::High);
        c.carDirtSystem.SetDirty(0.6f);
        c.carPaintSystem.SetPaint("2E6FD0");
        c.carTuningSystem.SetWheelModel(4);
        if (auto* l = car->CarLightingSystem()) {
            l->SetEnabled(true);
            l->OnNightTime();
            l->softSwitch = false;
            l->SetActiveMainLights(true, true);
            l->TurnsEnable(TurnsStates::Alarm);
        }
        // A showcase of the car alone: townsfolk walking past would stand in the shot.
        if (auto* people = engine::GameObject::Find("PassersBy")) people->SetActive(false);
        auto* camGo = engine::CreateGameObject("ShowcaseCamera");
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->depth = 50;
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = engine::Color(0.02f, 0.03f, 0.06f);
        engine::Transform* t = car->GetTransform();
        camGo->transform()->SetPosition(t->TransformPoint({-2.2f, 1.25f, 4.8f}));
        camGo->transform()->LookAt(t->TransformPoint({0, 0.3f, 0.5f}));
    }

    // Moves the mouse onto the shown button and clicks it.
    static engine::Coroutine Click(std::string path) {
        if (auto* b = Shown<engine::Button>(path)) {
            const engine::Rect r = engine::UI::GetScreenRect(b);
            engine::Input::InjectMouseMove(engine::Vector2(r.x + r.width / 2, r.y + r.height / 2));
            co_await engine::NextFrame();
            engine::Input::InjectMouseButton(0, true);
            co_await engine::NextFrame();
            engine::Input::InjectMouseButton(0, false);
            for (int f = 0; f < 6; ++f) co_await engine::NextFrame();
        } else
            engine::Debug::LogError("ScriptedUi: no shown button \"" + path + "\"");
    }
    static CarBuyPanel* OpenBuyPanel() {
        CarBuyPanel* p = engine::FindObjectOfType<CarBuyPanel>(true);
        return p && p->IsShown() ? p : nullptr;
    }
    // Until the seller has had his say (or the talk has ended).
    static engine::Coroutine WaitForTalk() {
        co_await engine::NextFrame();
        for (int f = 0; f < 600; ++f) {
            CarBuyPanel* p = OpenBuyPanel();
            if (!p || !p->Busy()) break;
            co_await engine::NextFrame();
        }
    }

    engine::Coroutine Run() {
        co_await engine::WaitWhile(
            [] { return SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown(); });
        co_await engine::NextFrame();
        std::stringstream in(script);
        std::string step;
        while (std::getline(in, step, ';')) {
            if (step.rfind("toast=", 0) == 0) {
                EventManager::NewNotification.Invoke(step.substr(6), 600.0f);
                co_await engine::WaitForSeconds(1.0f);  // let it grow in before anything stops the clock
            } else if (step == "circle") {
                sample.slots.clear();
                for (const char* id : {"carInfo", "getIn", "openDoor", "lights", "tow", "refuel", "photo"}) {
                    auto data = std::make_shared<CircleMenuData>();
                    data->id = id;
                    data->Localize();
                    sample.slots.push_back({data, sample.slots.size() == 4 || sample.slots.size() == 5});
                }
                EventManager::UIEvents.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::CircleMenu,
                                                             PanelData(&sample));
                // The right stick points at the second sector (right of straight up).
                engine::Input::InjectGamepadStick(engine::GamepadStick::Right, engine::Vector2(0.8f, 0.45f));
            } else if (step.rfind("player=", 0) == 0) {
                float x = 0, y = 0, z = 0, yaw = 0;
                if (std::sscanf(step.c_str() + 7, "%f,%f,%f,%f", &x, &y, &z, &yaw) == 4)
                    if (engine::GameObject* player = EventManager::PlayerEvents.Player.get()) {
                        player->transform()->SetPosition(Vector3(x, y, z));
                        if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {yaw, 0};
                    }
                co_await engine::WaitForSeconds(0.5f);
            } else if (step == "carmenu") {
                // The first car of the yard, as the interact key on it would.
                if (auto* car = engine::FindObjectOfType<BaseCar>()) {
                    // A loaded car settles on its wheels before it is Idle.
                    for (int f = 0; f < 300 && !car->CarStateMachine()->IsIdle(); ++f) co_await engine::NextFrame();
                    if (auto* i = car->CarInteractionController()) i->Interact();
                }
            } else if (step == "drive" || step == "drift") {
                // Into the east car of the yard and off on the throttle, as the keys would.
                BaseCar* car = scenekit::EastmostCar();
                if (car) {
                    for (int f = 0; f < 300 && !car->CarStateMachine()->IsIdle(); ++f) co_await engine::NextFrame();
                    if (auto* door = car->CarSettings() ? car->CarSettings()->enterDoor.get() : nullptr)
                        door->OnInteract();
                    engine::Input::InjectKey(engine::Key::W, true);
                    co_await engine::WaitForSeconds(2.5f);
                    if (step == "drift") {
                        // Hard right on the hand brake: the rear steps out and the tyres smoke.
                        engine::Input::InjectKey(engine::Key::D, true);
                        engine::Input::InjectKey(engine::Key::Space, true);
                        co_await engine::WaitForSeconds(1.2f);
                        engine::Input::InjectKey(engine::Key::Space, false);
                        co_await engine::WaitForSeconds(0.4f);
                        engine::Input::InjectKey(engine::Key::D, false);
                    }
                    engine::Input::InjectKey(engine::Key::W, false);
                }
            } else if (step == "carlook") {
                // Parked first: stopping the engine on the way to Idle switches the lamps off.
                for (int i = 0; i < 200; ++i) {
                    BaseCar* car = engine::FindObjectOfType<BaseCar>();
                    if (!car || (car->CarStateMachine() && car->CarStateMachine()->IsIdle())) break;
                    co_await engine::NextFrame();
                }
                ShowCarLook();
            } else if (step == "lampbreak") {
                // The first car's first headlamp glass smashed, as by a hit.
                if (auto* car = engine::FindObjectOfType<BaseCar>())
                    for (auto* lamp : car->GetComponentsInChildren<VQ::LightObject>())
                        if (lamp->CarLightType == VQ::LightObject::Kind::Front) {
                            lamp->Kill();
                            break;
                        }
            } else if (step == "carinfo") {
                // The car panel of the first yard car, as its radial menu opens it.
                if (auto* car = engine::FindObjectOfType<BaseCar>()) {
                    for (int f = 0; f < 300 && !car->CarStateMachine()->IsIdle(); ++f) co_await engine::NextFrame();
                    EventManager::UIEvents.OpenPanelEvent.Invoke(BaseUIPanel::PanelID::CarlnfoPanel,
                                                                 PanelData(static_cast<ICar*>(car)));
                }
            } else if (step == "talk") {
                CarSeller* best = nullptr;
                for (int f = 0; f < 900; ++f) {
                    auto sellers = engine::FindObjectsOfType<CarSeller>();
                    if (sellers.size() >= 2 || (f > 600 && !sellers.empty())) {
                        // Patient first, then the cheapest car.
                        auto rank = [](CarSeller* s) {
                            auto d = s->GetData();
                            return std::make_pair(s->bargainMaxCount < 3, d ? d->marketValue : 1e9f);
                        };
                        for (CarSeller* s : sellers)
                            if (!best || rank(s) < rank(best)) best = s;
                        break;
                    }
                    co_await engine::NextFrame();
                }
                if (best) best->OnInteract();
                co_await WaitForTalk();
            } else if (step == "bargain") {
                if (CarBuyPanel* p = OpenBuyPanel(); p && p->openBargainButton && p->openBargainButton->interactable)
                    p->Click_OpenBargainPanel(true);
                co_await engine::NextFrame();
            } else if (step.rfind("offer=", 0) == 0) {
                if (CarBuyPanel* p = OpenBuyPanel(); p && p->tradeField) {
                    p->tradeField->ActivateInputField();
                    std::string amount = step.substr(6);
                    // "offer=%95": that share of the asking price, rounded up.
                    if (!amount.empty() && amount[0] == '%')
                        amount = std::to_string((int)std::ceil(p->price * std::strtof(amount.c_str() + 1, nullptr) / 100));
                    p->tradeField->AppendText(amount);
                    if (p->offerButton) p->offerButton->Press();
                    engine::Debug::Log("ScriptedUi: offered " + p->tradeField->text() + " against " +
                                       std::to_string((int)p->price));
                }
                co_await WaitForTalk();
            } else if (step == "buy") {
                if (CarBuyPanel* p = OpenBuyPanel(); p && p->buyButton && p->buyButton->interactable)
                    p->Click_Buy();
                co_await WaitForTalk();
            } else if (step.rfind("wait=", 0) == 0) {
                co_await engine::WaitForSeconds(std::strtof(step.c_str() + 5, nullptr));
            } else if (step == "save") {
                if (EventManager::UIEvents.UIManager.IsSet())
                    if (UI_Manager* ui = EventManager::UIEvents.UIManager()) ui->SaveGame();
                co_await engine::WaitForSeconds(0.5f);
            } else if (step == "escape") {
                engine::Input::InjectKey(engine::Key::Escape, true);
                co_await engine::NextFrame();
                engine::Input::InjectKey(engine::Key::Escape, false);
                // Paused, game time stands still: wait in frames.
                for (int f = 0; f < 10; ++f) co_await engine::NextFrame();
            } else if (step.rfind("devcars=", 0) == 0) {
                // With --dev: owned cars from the developer panel until the office has N.
                const size_t want = (size_t)std::atoi(step.c_str() + 8);
                co_await scenekit::TapKey(engine::Key::F2);
                for (int f = 0; f < 10; ++f) co_await engine::NextFrame();
                auto* dev = engine::FindObjectOfType<DevPanel>();
                if (dev && dev->isDrivable) dev->isDrivable->SetIsOnWithoutNotify(true);
                auto cars = [] {
                    return EventManager::OfficeEvents.GetAllCars.IsSet() ? EventManager::OfficeEvents.GetAllCars().size()
                                                                         : (size_t)0;
                };
                engine::GameObject* player = EventManager::PlayerEvents.Player.get();
                for (int i = 0; dev && player && i < 12 && cars() < want; ++i) {
                    player->transform()->SetPosition(Vector3(-20.0f + 6.0f * (float)i, 0.2f, -4.0f));
                    co_await engine::NextFrame();
                    co_await Click("CreateCar");
                }
                co_await scenekit::TapKey(engine::Key::F2);
                engine::Debug::Log("ScriptedUi: office cars " + std::to_string(cars()));
            } else if (step == "tab") {
                co_await scenekit::TapKey(engine::Key::Tab);
            } else if (step == "devpanel") {
                co_await scenekit::TapKey(engine::Key::F2);
            } else if (step.rfind("click=", 0) == 0) {
                co_await Click(step.substr(6));
            } else if (step.rfind("learn=", 0) == 0) {
                // The developer panel's points, then the skill key, the skill's slot and the unlock button.
                const std::string id = step.substr(6);
                SkillManager* sm =
                    EventManager::SkillEvents.SkillManager.IsSet() ? EventManager::SkillEvents.SkillManager() : nullptr;
                UI_Manager* ui = EventManager::UIEvents.UIManager.IsSet() ? EventManager::UIEvents.UIManager() : nullptr;
                // The skill key works from the game's HUD only, and the load holds the keys
                // until it is done; a town opened directly shows no loading panel to wait on.
                auto* saver = engine::FindObjectOfType<GameSaver>();
                for (int f = 0; f < 3000 && ((saver && !saver->loadFinished()) ||
                                             (ui && ui->state != UI_Manager::State::GamePanel));
                     ++f)
                    co_await engine::NextFrame();
                if (auto skill = sm ? sm->Find(id) : nullptr) {
                    EventManager::SkillEvents.AddSkillPoint.Invoke(skill->skillCost);
                    co_await scenekit::TapKey(engine::Key::K);
                    for (int f = 0; f < 40; ++f) co_await engine::NextFrame();  // the panel grows in
                    co_await scenekit::TapHintsAway();  // a first visit shows the tree's hint pages
                    co_await Click("Slot_" + id);
                    co_await Click("Info/Unlock");
                    co_await scenekit::TapKey(engine::Key::K);
                    engine::Debug::Log(std::string("ScriptedUi: skill ") + id + (skill->isLock ? " locked" : " learned"));
                }
            } else if (step.rfind("text=", 0) == 0) {
                auto* t = Shown<engine::Text>(step.substr(5));
                engine::Debug::Log("ScriptedUi: text " + step.substr(5) + " = " + (t ? t->text : "(none)"));
            } else if (step == "settings") {
                engine::Debug::Log("ScriptedUi: quality " + std::to_string(engine::QualitySettings::GetQualityLevel()) +
                                   " fps " + std::to_string(engine::Application::targetFrameRate) + " volume " +
                                   std::to_string(engine::AudioListener::volume) + " language " +
                                   engine::Localization::CurrentLanguage());
            } else if (step == "pause") {
                if (EventManager::UIEvents.UIManager.IsSet())
                    if (UI_Manager* ui = EventManager::UIEvents.UIManager()) ui->ClickEscape();
            }
            engine::Debug::Log("ScriptedUi: " + step);
        }
    }
};

// A settings file that could not be read, when the menu did not say so
// (a new player goes straight into the town): a toast once the town shows.
class SettingsNoticeToast : public engine::MonoBehaviour {
public:
    void Start() override { StartCoroutine(Run()); }

private:
    engine::Coroutine Run() {
        co_await engine::WaitWhile(
            [] { return SceneLoader::Instance() && SceneLoader::Instance()->IsLoadingPanelShown(); });
        SettingsManager* settings = SettingsManager::Existing();
        const std::string text = settings ? settings->TakeFallbackNotice() : std::string();
        if (!text.empty() && EventManager::NewNotification.IsSet()) EventManager::NewNotification.Invoke(text, 8.0f);
    }
};

void BuildPlayable(const char* name, GameMode mode, const Color& ground, const Vector3& camera) {
    scenekit::EnsurePersistentServices();
    engine::Light* sun = scenekit::BuildWorld(name, ground, camera, mode != GameMode::Normal);
    scenekit::GameUi ui = scenekit::BuildGameUi(mode);
    scenekit::BuildTownUiExtras(ui);
    if (mode == GameMode::Normal) {
        scenekit::BuildTownGround();
        scenekit::BuildTownWorld(ui);
        scenekit::TownCars cars = scenekit::BuildTownCars();
        scenekit::BuildTownServices(ui, sun);
        scenekit::BuildTownTuning(ui);
        scenekit::BuildTownTuningLooks();
        scenekit::BuildBuyPanel(ui);
        scenekit::BuildSellPanel(ui);
        scenekit::BuildTownJunkyard(ui);
        scenekit::BuildTownBar(ui);
        // The money record; the saver loads it first. A saved game without a
        // position wakes at the caravan's bed, or the house's once bought.
        auto* gameManager = engine::CreateGameObject("GameManager")->AddComponent<GameManager>();
        for (Bed* bed : engine::FindObjectsOfType<Bed>(true)) {
            if (bed->gameObject()->name == "CaravanBed") gameManager->containerBed = bed->gameObject();
            if (bed->gameObject()->name == "HouseBed") gameManager->houseBed = bed->gameObject();
        }
        scenekit::BuildTownStreet(cars);
        scenekit::BuildTownTablet(ui);
        scenekit::BuildTownMissions(ui);
        scenekit::BuildTownCustomers();
        scenekit::BuildTownMarket();
        scenekit::BuildTownAuction(ui);
        if (EventManager::OfficeEvents.Office.IsSet()) scenekit::BuildTownStaff(ui, EventManager::OfficeEvents.Office());
        scenekit::BuildTownTravel(ui);
        scenekit::BuildTownProps();
        scenekit::BuildScriptedBooks();
        scenekit::BuildTownDragRacers(ui);
        scenekit::BuildTrackGate(ui);
        scenekit::BuildYardThiefGame(ui);
        scenekit::BuildTownLuxury(ui);
        TutorialManager* tutorialRunner = scenekit::BuildTownTutorial(ui);
        if (TutorialDialoguePanel* dialogue = scenekit::BuildTutorialPanels(ui))
            dialogue->AttachTo(tutorialRunner, dialogue->transform()->parent()->gameObject());
        scenekit::KeepWaypointClearOfHud(ui);
        // The saver loads the saved managers and closes the loading panel when done.
        auto* saverGo = engine::CreateGameObject("GameSaver");
        auto* saver = saverGo->AddComponent<GameSaver>();
        scenekit::BuildSaveIndicators(ui, *saver);
        scenekit::WireTutorialSaver(*tutorialRunner, *saver);
        // The town's ground is 200 m square with its top at 0; a saved
        // position must lie on or above it.
        if (engine::GameObject* spawn = engine::GameObject::Find("PlayerSpawn")) saver->officeSpawn = spawn->transform();
        saver->playAreaMin = {-100.0f, -1.0f, -100.0f};
        saver->playAreaMax = {100.0f, 80.0f, 100.0f};
        auto* autoSave = saverGo->AddComponent<AutoSaveSystem>();
        autoSave->time = kAutoSaveSeconds;
        autoSave->gameSaver = saver;
        scenekit::BakeTownNavMesh();
        // Interstitials count down from the town's start unless a tutorial runs.
        if (auto* ads = MaxAdManager::Instance()) {
            TutorialManager* tutorial = EventManager::TutorialManager.IsSet() ? EventManager::TutorialManager() : nullptr;
            if (!tutorial || !tutorial->isTutorial) ads->StartInterstitialAdsCountdown();
        }
        engine::CreateGameObject("SettingsNoticeToast")->AddComponent<SettingsNoticeToast>();
    } else
        engine::CreateGameObject("SceneLoaderCloser")->AddComponent<SceneLoaderCloser>();
    if (const char* script = std::getenv("CARLOT_SCRIPTED_UI"); script && *script)
        engine::CreateGameObject("ScriptedUi")->AddComponent<ScriptedUi>()->script = script;
    if (mode == GameMode::Normal) scenekit::StartScriptedRoad();
}

}  // namespace

namespace scenes {

void BuildGameScene() {
    // Started straight into the town (--scene 2): continue the saved game.
    if (!GameDataHandler::gameData) GameDataHandler::SetGameData(SaveManager::LoadSaveFiles().data);
    BuildPlayable("Town", GameMode::Normal, Color(0.28f, 0.42f, 0.24f), Vector3(0, 1.7f, -6));
}

void BuildDragRace() { scenekit::BuildDragRaceScene(); }

}  // namespace scenes
