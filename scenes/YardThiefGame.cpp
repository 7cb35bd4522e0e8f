// The thief-and-police game in the office yard's free west corner: a locked
// car whose door takes a lock pick, the guard walking his round about it,
// the officer by the east side with the newspaper, and the lock and pick
// the player holds while picking.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/hub/HubNotices.h"
#include "base/hub/PlayerEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "base/helpers/HVFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "leisure/Lockpick.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "scenes/TrackScenes.h"
#include "scenes/cars/CarTemplates.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/FirstPerson.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace scenekit {

namespace {

const Color kBrass(0.78f, 0.62f, 0.25f), kLockSteel(0.72f, 0.74f, 0.78f), kDark(0.08f, 0.08f, 0.09f);
const Color kPoliceBlue(0.12f, 0.2f, 0.45f);

// Turns the lock's plug a quarter round once the lock opens, and closes the door's lock for good.
class LockOpenLook : public engine::MonoBehaviour {
public:
    static constexpr float kTurnSeconds = 0.4f;
    engine::Ref<engine::Animator> lock;
    engine::Ref<engine::Transform> plug;
    engine::Ref<CarLock> door;
    void Update() override {
        if (!lock || !lock->GetBool("OpenLock") || turned_ >= 90.0f) return;
        if (turned_ == 0.0f) {
            if (door) door->isInteractable = false;
            if (EventManager::NewNotification.IsSet())
                EventManager::NewNotification.Invoke(HVHelper::GetLocalize("lockpick_opened"), 2.0f);
        }
        turned_ = std::min(90.0f, turned_ + 90.0f * engine::Time::deltaTime / kTurnSeconds);
        if (plug) plug->SetLocalRotation(Quaternion::Euler(0, 0, turned_));
    }

private:
    float turned_ = 0.0f;
};

// The lock in front of the camera and the pick that turns in its keyhole;
// takes the place of the inventory's plain lock-pick hand item.
LockpickController* BuildLockpickHand(PlayerInventory* inv, CarLock* door) {
    engine::GameObject* placeholder = inv->inventoryList[7].get();
    engine::Transform* hands = placeholder ? placeholder->transform()->parent() : nullptr;
    if (!hands) return nullptr;
    auto* rig = engine::CreateGameObject("LockpickHand", hands);
    rig->transform()->SetLocalPosition({0, -0.02f, 0});
    rig->SetActive(false);
    auto* pick = rig->AddComponent<LockpickController>();
    const Vector3 keyhole(0, 0, 0.40f);

    auto* lock = MeshPart("Lock", engine::Mesh::CreateCylinder(0.09f, 0.12f, 24), kBrass, rig->transform(),
                      keyhole + Vector3(0, 0, 0.07f));
    lock->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto* plugPivot = engine::CreateGameObject("Plug", rig->transform());
    plugPivot->transform()->SetLocalPosition(keyhole);
    MeshPart("PlugFace", engine::Mesh::CreateCylinder(0.045f, 0.01f, 20), kLockSteel, plugPivot->transform(), {0, 0, 0.005f})
        ->transform()
        ->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    MeshPart("Keyhole", engine::Mesh::CreateBox({0.008f, 0.05f, 0.004f}), kDark, plugPivot->transform(), {0, 0, -0.002f});
    pick->lockAnim = lock->AddComponent<engine::Animator>();
    pick->lockAnim->AddParameter("OpenLock", engine::AnimatorControllerParameterType::Bool);
    // On the door, which stays when the hand item is put away.
    auto* look = door->gameObject()->AddComponent<LockOpenLook>();
    look->lock = pick->lockAnim;
    look->plug = plugPivot->transform();
    look->door = door;

    // The pick turns about the view axis at the keyhole and points the way the pointer is.
    auto* rotater = engine::CreateGameObject("Rotater", rig->transform());
    rotater->transform()->SetLocalPosition(keyhole);
    pick->lockPickRotater = rotater->transform();
    auto* pickGo = engine::CreateGameObject("Pick", rotater->transform());
    pick->lockPick = pickGo->transform();
    auto* body = engine::CreateGameObject("Body", pickGo->transform());
    MeshPart("Shaft", engine::Mesh::CreateBox({0.13f, 0.006f, 0.006f}), kLockSteel, body->transform(), {0.065f, 0, -0.01f});
    MeshPart("Hook", engine::Mesh::CreateBox({0.006f, 0.018f, 0.006f}), kLockSteel, body->transform(), {0.004f, 0.008f, -0.01f});
    MeshPart("Handle", engine::Mesh::CreateBox({0.05f, 0.016f, 0.01f}), kDark, body->transform(), {0.15f, 0, -0.01f});
    pick->lockPickBody = body;
    // Its two halves when it snaps.
    for (float at : {0.04f, 0.11f}) {
        auto* piece = engine::CreateGameObject("BrokenPiece", pickGo->transform());
        MeshPart("Bit", engine::Mesh::CreateBox({0.06f, 0.006f, 0.006f}), kLockSteel, piece->transform(), {at, -0.02f, -0.02f})
            ->transform()
            ->SetLocalRotation(Quaternion::Euler(0, 0, at > 0.05f ? -25.0f : 15.0f));
        piece->SetActive(false);
        pick->lockPickRagdoll.emplace_back(piece);
    }
    auto point = [&](const char* name, const Vector3& at) {
        auto* p = engine::CreateGameObject(name, rig->transform());
        p->transform()->SetLocalPosition(at);
        return p->transform();
    };
    pick->waitLockPickPos = point("WaitPos", keyhole + Vector3(0.08f, -0.14f, -0.06f));
    pick->defaultLockPickPos = point("DefaultPos", keyhole + Vector3(0, 0, -0.02f));
    pick->pressLockPickPos = point("PressPos", keyhole + Vector3(0, 0, 0.012f));
    pick->inventory = inv;

    inv->inventoryList[7] = rig;
    engine::Destroy(placeholder);
    return pick;
}

// Test hook for window captures: CARLOT_SCRIPTED_UI "pick=N" hands the player
// N lock picks ("pick=carried" leaves him those he has), stands him at the locked car's door, presses E and points
// the pick up and to the right; "pick=N;press" also holds the button in;
// "pick=0;paper" has the officer hand over his newspaper.
class ScriptedLockpick : public ScriptedHook {
public:
    engine::Ref<CarLock> door;

private:
    engine::Coroutine Run() override {
        while (GameLoading()) co_await engine::NextFrame();
        co_await engine::WaitForSeconds(0.5f);
        PlayerInventory* inv =
            EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
        engine::GameObject* player = EventManager::PlayerEvents.Player.get();
        if (!inv || !player || !door) co_return;
        if (script.find("paper") != std::string::npos) {
            // The officer's talk, for a look at the newspaper.
            if (auto* officer = engine::FindObjectOfType<Police>()) officer->OnInteract();
            co_return;
        }
        // "pick=carried" keeps the picks the saved game holds.
        for (const std::string& n : ScriptedSteps(script, "pick="))
            if (!n.empty() && std::all_of(n.begin(), n.end(), [](unsigned char c) { return std::isdigit(c); }))
                inv->lockPickCount = std::min(99, std::atoi(n.c_str()));
        const Vector3 at = door->transform()->position();
        player->transform()->SetPosition({at.x - 1.6f, 0.2f, at.z});
        if (auto* look = player->GetComponentInChildren<FirstPersonLook>()) look->rotation = {90.0f, -20.0f};
        co_await engine::WaitForSeconds(0.3f);
        engine::Input::InjectKey(engine::Key::E, true);
        co_await engine::NextFrame();
        engine::Input::InjectKey(engine::Key::E, false);
        co_await engine::WaitForSeconds(1.0f);
        engine::Camera* cam = engine::Camera::main();
        const engine::Vector2 centre = cam ? engine::Vector2(cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f)
                                           : engine::Vector2(640, 360);
        engine::Input::InjectMouseMove(centre + engine::Vector2(220, 160));
        co_await engine::WaitForSeconds(0.6f);
        if (script.find("press") != std::string::npos) engine::Input::InjectMouseButton(0, true);
        const bool inHand = door->lockpick && door->lockpick->gameObject()->activeInHierarchy();
        engine::Debug::Log("Lockpick: picks " + std::to_string(inv->lockPickCount) + " in hand=" + std::to_string(inHand));
    }
};

// The newspaper the officer hands over: a page held up at the screen's right.
void BuildNewspaper(GameUi& ui, PlayerInventory* inv) {
    if (!inv || inv->currentPaper || !ui.manager || !ui.manager->mainPanels) return;
    const Color ink(0.12f, 0.12f, 0.14f);
    auto* page = Panel("Newspaper", ui.manager->mainPanels->transform(), {1.0f, 0.5f}, {-330, 20}, {560, 700},
                       Color(0.93f, 0.91f, 0.84f));
    Label("Masthead", page->transform(), T("newspaper_title"), 46, kCenter, {0, 300}, {520, 64})->color = ink;
    Panel("Rule", page->transform(), kCenter, {0, 260}, {500, 4}, ink);
    auto* story = Label("Story", page->transform(), "", 28, kCenter, {0, 10}, {500, 480}, engine::TextAnchor::UpperLeft);
    story->color = ink;
    page->gameObject()->SetActive(false);
    inv->currentPaper = page->gameObject();
    inv->paperText = story;
}

}  // namespace

void BuildYardThiefGame(GameUi& ui) {
    const layout::Lot* lot = nullptr;
    for (const auto& l : layout::kLots)
        if (l.name == "Office and yard") lot = &l;
    if (!lot) return;
    auto* root = engine::CreateGameObject("YardThiefGame");
    // The west corner between the fence line and the office's west wall.
    const float x0 = lot->minX + 2.4f, z0 = lot->minZ + 3.5f;
    auto* car = cartemplates::BuildDecorCar(root->transform());
    car->name = "LockedCar";
    car->transform()->SetPositionAndRotation({x0, 0.15f, z0}, Quaternion::identity());
    auto* doorGo = engine::CreateGameObject("LockedCarDoor", car->transform());
    doorGo->layer = GameLayers::Interact;
    doorGo->transform()->SetLocalPosition({-0.95f, 0.75f, 0.3f});
    auto* doorBox = doorGo->AddComponent<engine::BoxCollider>();
    doorBox->SetSize({0.3f, 1.0f, 1.1f});
    doorBox->SetIsTrigger(true);
    auto* door = doorGo->AddComponent<CarLock>();

    // The guard's round about the car.
    auto* guardGo = WorkerFigure("YardGuard", root->transform(), kPoliceBlue);
    auto* path = engine::CreateGameObject("GuardPath", root->transform());
    for (const Vector3& p : {Vector3(lot->minX + 0.7f, 0, lot->minZ + 9.8f), Vector3(lot->minX + 0.7f, 0, lot->minZ + 0.7f),
                             Vector3(x0 + 2.0f, 0, lot->minZ + 0.7f), Vector3(x0 + 2.0f, 0, lot->minZ + 9.8f)})
        engine::CreateGameObject("Waypoint", path->transform())->transform()->SetPosition(p);
    guardGo->transform()->SetPosition(path->transform()->GetChild(0)->position());
    auto* guard = guardGo->AddComponent<ThiefPolice>();
    guard->path = path->transform();
    guard->speed = 1.2f;
    guard->seeDistance = 10.0f;
    guard->seeAngleRatio = 35.0f;
    guard->seeMaxTime = 3.0f;
    guard->rayPoint = engine::CreateGameObject("GuardRayPoint", root->transform())->transform();
    engine::GameObject* player = EventManager::PlayerEvents.Player.get();
    if (!player) player = engine::GameObject::Find("Player");
    if (player) guard->player = player->transform();

    // The officer by the yard's east side, clear of the parked cars and the tow desk.
    auto* officerGo = WorkerFigure("Officer", root->transform(), Color(0.1f, 0.16f, 0.36f));
    officerGo->transform()->SetPositionAndRotation({lot->maxX - 1.8f, 0, lot->minZ + 10.2f}, Quaternion::identity());
    officerGo->layer = GameLayers::Interact;
    auto* officerBox = officerGo->AddComponent<engine::BoxCollider>();
    officerBox->SetSize({0.7f, 1.8f, 0.5f});
    officerBox->SetCenter({0, 0.9f, 0});
    auto* officer = officerGo->AddComponent<Police>();
    for (auto* r : officerGo->GetComponentsInChildren<engine::Renderer>()) officer->renderers.emplace_back(r);
    std::string stolen = T("police_stolen_car_fallback");
    if (auto cars = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData))
        for (const auto& e : cars->cars)
            if (e && e->type == CarData::CarType::Sport) {
                stolen = e->GetName();
                break;
            }
    officer->Init(stolen);

    PlayerInventory* inv = EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
    if (!inv) inv = engine::FindObjectOfType<PlayerInventory>(true);
    if (inv) door->lockpick = BuildLockpickHand(inv, door);
    BuildNewspaper(ui, inv);
    if (auto* hook = AddScriptedHook<ScriptedLockpick>("ScriptedLockpick", "pick=")) hook->door = door;
}

}  // namespace scenekit
