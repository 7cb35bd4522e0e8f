// The town as a place to walk: the ground's surfaces with their footsteps,
// the office with its yard, door and spawn point, ramps and obstacles, a fall
// volume under the map, and the first-person player spawned at the office.
#include <cmath>

#include "cars/tools/HandWashTools.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "office/OfficeDoor.h"
#include "office/FallSaver.h"
#include "office/Office.h"
#include "progression/SkillManager.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/TownLayout.h"
#include "ui/input/KeyHint.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/inventory/HandItem.h"
#include "ui/inventory/HandTools.h"
#include "ui/inventory/InventoryWheel.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/FirstPerson.h"
#include "ui/player/GameLayers.h"
#include "ui/player/PlayerControls.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Vector3;

namespace scenekit {

namespace {

AudioClipLibraryPtr StepLibrary(AudioClipLibrary::LibraryType type, float hz, float amp) {
    auto lib = std::make_shared<AudioClipLibrary>();
    lib->type = type;
    // Short noise bursts stand in for recorded steps; a loop per surface.
    for (int i = 0; i < 3; ++i)
        lib->clips.push_back(engine::AudioClip::CreateLoop("step" + std::to_string((int)type) + "_" + std::to_string(i),
                                                           hz + 15.0f * i, 0.4f, amp));
    return lib;
}

engine::GameObject* Solid(const std::string& name, const Vector3& size, const Vector3& pos, const Color& c,
                          engine::Transform* parent = nullptr, const AudioClipLibraryPtr& steps = nullptr) {
    auto* go = Block(name, size, pos, c, parent);
    if (steps) go->AddComponent<FootstepsObj>()->library = steps;
    return go;
}

void BuildBuilding(const std::string& name, const Vector3& pos, const Vector3& size, const Color& wall,
                   const Color& roof) {
    auto* b = Solid(name, size, pos + Vector3(0, size.y / 2, 0), wall);
    auto* r = engine::CreateMeshObject(name + " Roof", engine::Mesh::CreateBox({size.x + 0.6f, 0.3f, size.z + 0.6f}),
                                       roof, b->transform());
    r->transform()->SetLocalPosition({0, size.y / 2 + 0.15f, 0});
    // Window rows on the long sides.
    const int cols = (int)(size.x / 2.5f);
    for (int row = 0; row < (int)(size.y / 3.0f); ++row)
        for (int c = 0; c < cols; ++c)
            for (float side : {-1.0f, 1.0f}) {
                auto* w = engine::CreateMeshObject("Window", engine::Mesh::CreateBox({1.2f, 1.1f, 0.05f}),
                                                   Color(0.35f, 0.5f, 0.65f), b->transform());
                w->transform()->SetLocalPosition(
                    {-size.x / 2 + 1.25f + 2.5f * c, -size.y / 2 + 2.0f + 3.0f * row, side * (size.z / 2 + 0.03f)});
            }
}

void BuildItemBar(GameUi& ui, PlayerInventory* inv);

void BuildPlayer(engine::Transform* spawn, GameUi& ui) {
    auto* player = engine::CreateGameObject("Player");
    player->tag = "Player";
    player->layer = GameLayers::Player;
    player->transform()->SetPositionAndRotation(spawn->position(), spawn->rotation());
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.35f);
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetMaterial(0.0f, 0.0f);  // slides along walls instead of climbing them
    auto* rb = player->AddComponent<engine::Rigidbody>();
    rb->SetMass(1.0f);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);

    auto* feet = engine::CreateGameObject("GroundCheck", player->transform());
    feet->transform()->SetLocalPosition({0, 0.05f, 0});
    auto* ground = feet->AddComponent<GroundCheck>();

    auto* holder = engine::CreateGameObject("CameraHolder", player->transform());
    holder->transform()->SetLocalPosition({0, 1.65f, 0});
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* camGo = cam ? cam->gameObject() : engine::CreateGameObject("Main Camera");
    camGo->transform()->SetParent(holder->transform(), false);
    camGo->transform()->SetLocalPosition(Vector3::zero());
    camGo->transform()->SetLocalRotation(engine::Quaternion::identity());
    auto* look = holder->AddComponent<FirstPersonLook>();
    look->player = player->transform();

    auto* audio = player->AddComponent<FirstPersonAudio>();
    audio->defLibrary = StepLibrary(AudioClipLibrary::LibraryType::Stone, 90.0f, 0.12f);
    audio->landingSFX = {engine::AudioClip::CreateNoise("land0", 0.15f, 0.25f),
                         engine::AudioClip::CreateNoise("land1", 0.18f, 0.2f)};
    audio->jumpSFX = {engine::AudioClip::CreateNoise("jump0", 0.1f, 0.15f),
                      engine::AudioClip::CreateNoise("jump1", 0.12f, 0.12f)};
    ground->audio = audio;

    auto* move = player->AddComponent<FirstPersonMovement>();
    move->look = look;
    move->audio = audio;
    move->groundCheck = ground;
    auto* bob = player->AddComponent<HeadBob>();
    bob->_camera = camGo->transform();
    bob->_cameraHolder = holder->transform();
    bob->_startPos = Vector3::zero();
    bob->_controller = rb;

    // The hand objects in front of the camera.
    auto* inv = player->AddComponent<PlayerInventory>();
    auto* hands = engine::CreateGameObject("Hands", camGo->transform());
    auto hand = [&](int id, const char* name, engine::MeshPtr mesh, const Color& c, const Vector3& at) {
        auto* go = engine::CreateMeshObject(name, std::move(mesh), c, hands->transform());
        go->transform()->SetLocalPosition(at);
        go->AddComponent<HandItem>();
        go->SetActive(false);
        inv->inventoryList[(size_t)id] = go;
        return go;
    };
    inv->inventoryList[0] = engine::CreateGameObject("EmptyHands", hands->transform());
    hand(1, "TabletHand", engine::Mesh::CreateBox({0.36f, 0.24f, 0.02f}), Color(0.1f, 0.1f, 0.12f), {0, -0.25f, 0.5f});
    // Sponge and wash gun: a white puff in front of each stands for the foam or spray.
    auto washTool = [&](HandWashTool* tool, const char* effect, const char* sound) {
        auto* fx = engine::CreateMeshObject(effect, engine::Mesh::CreateSphere(0.06f), Color(0.95f, 0.97f, 1.0f),
                                            tool->transform());
        fx->transform()->SetLocalPosition({0, 0.02f, 0.15f});
        fx->SetActive(false);
        tool->particle = fx;
        tool->layer = GameLayers::WorldMask;
        tool->source = tool->gameObject()->AddComponent<engine::AudioSource>();
        tool->source->playOnAwake = false;
        tool->source->loop = true;
        tool->source->clip = engine::AudioClip::CreateNoise(sound, 1.0f, 0.08f);
    };
    auto* sponge = hand(2, "SpongeHand", engine::Mesh::CreateBox({0.12f, 0.06f, 0.18f}), Color(0.95f, 0.85f, 0.2f),
                        {0.3f, -0.3f, 0.6f})
                       ->AddComponent<SpongeHand>();
    washTool(sponge, "Foam", "sponge_rub");
    auto* gun = hand(3, "WashGunHand", engine::Mesh::CreateCylinder(0.03f, 0.35f), Color(0.8f, 0.2f, 0.2f),
                     {0.3f, -0.3f, 0.6f})
                    ->AddComponent<WashMachine>();
    washTool(gun, "Spray", "wash_gun_spray");
    // The tree's skills: the two tools become usable and clean faster.
    inv->spongeSkill = SkillManager::TreeSkill("sponge");
    inv->carWashMachineSkill = SkillManager::TreeSkill("carWashMachine");
    sponge->speedSkill = SkillManager::TreeSkill("spongeSpeed");
    gun->speedSkill = SkillManager::TreeSkill("washMachineSpeed");
    hand(4, "BeerHand", engine::Mesh::CreateCylinder(0.035f, 0.16f), Color(0.45f, 0.25f, 0.05f), {0.3f, -0.3f, 0.55f});
    auto* hammerGo = hand(5, "HammerHand", engine::Mesh::CreateBox({0.05f, 0.05f, 0.4f}), Color(0.45f, 0.3f, 0.15f),
                          {0.3f, -0.3f, 0.6f});
    auto* head = engine::CreateMeshObject("HammerHead", engine::Mesh::CreateBox({0.16f, 0.07f, 0.07f}),
                                          Color(0.5f, 0.5f, 0.55f), hammerGo->transform());
    head->transform()->SetLocalPosition({0, 0, 0.2f});
    auto* hammer = hammerGo->AddComponent<Hammer>();
    hammer->source = hammerGo->AddComponent<engine::AudioSource>();
    hammer->source->playOnAwake = false;
    hammer->source->clip = engine::AudioClip::CreateNoise("hammer_hit", 0.12f, 0.3f);
    hand(7, "LockpickHand", engine::Mesh::CreateBox({0.01f, 0.01f, 0.15f}), Color(0.7f, 0.7f, 0.75f), {0.2f, -0.25f, 0.5f});
    auto* anchor = engine::CreateGameObject("TrashAnchor", camGo->transform());
    anchor->transform()->SetLocalPosition({0.35f, -0.45f, 0.7f});
    anchor->SetActive(false);
    inv->trashParent = anchor;

    auto* interact = player->AddComponent<PlayerInteract>();
    interact->inventory = inv;
    player->AddComponent<InventoryWheel>()->inventory = inv;
    player->AddComponent<PlayerControls>();
    // The pause panel's respawn moves him; it and Save wait while he drives or talks.
    if (ui.manager) ui.manager->SetPlayer(player->transform());
    if (ui.pause) ui.pause->player = player;
    BuildItemBar(ui, inv);
}

// The skills and the counts are read after the bar is built and change from
// many places: the bar follows them every frame (five flags).
class ItemBarSync : public engine::MonoBehaviour {
public:
    engine::Ref<PlayerInventory> inventory;
    void Update() override {
        if (inventory) inventory->CheckItemsAvaliable();
    }
};

// The item bar bottom centre, in the number keys' order: each button takes its
// item; while locked its overlay says where to get it or which skill it needs.
void BuildItemBar(GameUi& ui, PlayerInventory* inv) {
    if (!ui.hud || !inv) return;
    struct Slot {
        int button;  // index of the inventory's item buttons
        int item;    // hand item id, also its number key
        const char* id;
    };
    static constexpr Slot kSlots[] = {
        {1, 1, "handTablet"}, {5, 2, "handSponge"}, {4, 3, "handWashGun"}, {3, 4, "handBeer"}, {2, 5, "handHammer"}};
    constexpr float kWidth = 150, kGap = 10;
    auto* bar = Node("ItemBar", ui.hud->transform(), {0.5f, 0}, {0, 80}, {5 * kWidth + 4 * kGap, 90});
    const engine::Ref<PlayerInventory> owner(inv);
    for (int i = 0; i < 5; ++i) {
        const Slot& slot = kSlots[i];
        const float x = (i - 2) * (kWidth + kGap);
        auto* button = ButtonWidget(std::string("Item") + std::to_string(slot.item), bar->transform(),
                                    engine::Localization::Get(std::string("circleMenu_") + slot.id), kCenter, {x, 0},
                                    {kWidth, 90}, [owner, item = slot.item] {
                                        if (owner) owner->TakeItem(item);
                                    });
        if (auto* caption = button->transform()->GetChild(0)->GetComponent<engine::Text>()) {
            caption->fontSize = 20;
            if (auto* rt = caption->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0, -12};
        }
        Label("Key", button->transform(), std::to_string(slot.item), 20, {0, 1}, {18, -16}, {28, 28});
        // Over the button while it is not usable, and taking its clicks.
        auto* lock = Panel("Lock", button->transform(), kCenter, {0, 0}, {kWidth, 90}, Color(0.05f, 0.06f, 0.08f, 0.6f));
        lock->gameObject()->AddComponent<engine::Button>()->onClick.Add(lock, [owner, b = slot.button] {
            if (owner) owner->InventoryItemNotification(b);
        });
        inv->inventoryItemButtons[(size_t)slot.button] = button;
        inv->inventoryItemButtonsChilds[(size_t)slot.button] = lock->gameObject();
    }
    bar->AddComponent<ItemBarSync>()->inventory = inv;
    inv->CheckItemsAvaliable();
}

// The prompt: a dark box with the key and the verb (its third child is the text).
void BuildPrompt(GameUi& ui) {
    if (!ui.manager || !ui.manager->miniPanels.displayer) return;
    engine::Transform* d = ui.manager->miniPanels.displayer->transform();
    // Bottom centre, above where the item bar sits.
    if (auto* rt = d->gameObject()->GetComponent<engine::RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
        rt->anchoredPosition = {0, 190};
    }
    Panel("Back", d, {0.5f, 0.5f}, {0, 0}, {400, 56}, palette::kPanel);
    auto* key = Panel("Key", d, {0.5f, 0.5f}, {-160, 0}, {64, 44}, palette::kPrimary);
    // The interact binding of the device in use, after any rebinding.
    auto* hint = key->gameObject()->AddComponent<KeyHint>();
    hint->action = "Player/Interact";
    hint->label = Label("KeyName", key->transform(), "", 24, {0.5f, 0.5f}, {0, 0}, {64, 44});
    Label("Text", d, "", 26, {0.5f, 0.5f}, {30, 0}, {320, 56});
    ui.manager->miniPanels.displayer->SetActive(false);
}

}  // namespace

void BuildTownWorld(GameUi& ui) {
    GameLayers::Setup();
    auto grass = StepLibrary(AudioClipLibrary::LibraryType::Grass, 60.0f, 0.08f);
    auto stone = StepLibrary(AudioClipLibrary::LibraryType::Stone, 90.0f, 0.12f);
    auto wood = StepLibrary(AudioClipLibrary::LibraryType::Wood, 140.0f, 0.1f);

    // The town's ground (grass, the road, the gravel yard) is laid by the
    // ground builder; here it gets its footsteps and the grass its look.
    auto steps = [](const char* name, const AudioClipLibraryPtr& lib) {
        if (engine::GameObject* go = engine::GameObject::Find(name)) go->AddComponent<FootstepsObj>()->library = lib;
    };
    steps("GrassGround", grass);
    steps("MainRoad", stone);
    steps("GravelYard", stone);
    steps("SpeedBumpWest", stone);
    steps("SpeedBumpEast", stone);
    engine::CreateMeshObject("Grass", engine::Mesh::CreatePlane(200, 200), Color(0.28f, 0.42f, 0.24f));
    for (int i = -9; i <= 9; ++i) {
        auto* mark = engine::CreateMeshObject("LaneMark", engine::Mesh::CreateBox({3, 0.01f, 0.2f}),
                                              Color(0.9f, 0.9f, 0.85f));
        mark->transform()->SetPosition({i * 10.0f + 5.0f, 0.025f, 2});
    }
    // Paved ground: a car rolling over its kerb is not in a crash.
    Solid("Pavement", {200, 0.12f, 2}, {0, 0.06f, 7}, Color(0.7f, 0.7f, 0.68f), nullptr, stone)->tag = "Road";
    Solid("Yard", {24, 0.1f, 8}, {10, 0.05f, -8}, Color(0.55f, 0.55f, 0.53f), nullptr, stone)->tag = "Road";

    // The office south of the road: a building with its sign, a door and a
    // wooden porch, facing the yard.
    constexpr const layout::Lot& officeLot = layout::Site("Office and yard");
    constexpr layout::Point building = officeLot.At("Office"), porch = officeLot.At("Porch");
    constexpr layout::Point doorAt = officeLot.At("Door"), spawnAt = officeLot.At("PlayerSpawn");
    BuildBuilding("Office", {building.x, 0, building.z}, {14, 5, 8}, Color(0.82f, 0.78f, 0.7f), Color(0.35f, 0.2f, 0.15f));
    Solid("Porch", {6, 0.2f, 3}, {porch.x, 0.1f, porch.z}, Color(0.5f, 0.33f, 0.18f), nullptr, wood);
    // The door swings on its west edge.
    auto* hinge = engine::CreateGameObject("OfficeDoorHinge");
    hinge->transform()->SetPosition({doorAt.x - 0.6f, 0.2f, doorAt.z});
    auto* door = Solid("OfficeDoor", {1.2f, 2.2f, 0.1f}, {doorAt.x, 1.3f, doorAt.z}, Color(0.3f, 0.18f, 0.1f),
                       hinge->transform());
    door->layer = GameLayers::Interact;
    auto* officeDoor = door->AddComponent<OfficeDoor>();
    officeDoor->hinge = hinge->transform();

    auto* officeGo = engine::CreateGameObject("OfficeYard");
    auto* office = officeGo->AddComponent<Office>();
    auto* spawn = engine::CreateGameObject("PlayerSpawn", officeGo->transform());
    spawn->tag = "Respawn";
    spawn->transform()->SetPositionAndRotation({spawnAt.x, 0.2f, spawnAt.z}, engine::Quaternion::Euler(0, spawnAt.yaw, 0));
    office->spawnPoints.push_back(spawn->transform());
    BuildOfficeGrounds(ui, office);
    BuildOfficeDecoration(ui, office);

    // Other buildings north of the road and west of the office.
    constexpr const layout::Lot& shop = layout::Site("Shop");
    constexpr const layout::Lot& block = layout::Site("Block");
    BuildBuilding("Shop", {shop.At("Shop").x, 0, shop.At("Shop").z}, {10, 6, 8}, Color(0.6f, 0.66f, 0.74f),
                  Color(0.25f, 0.25f, 0.3f));
    BuildBuilding("Block", {block.CentreX(), 0, block.CentreZ()}, {block.Width(), 9, block.Depth()},
                  Color(0.7f, 0.7f, 0.74f), Color(0.3f, 0.2f, 0.2f));

    // A ramp up onto a wooden deck east of the yard, crates and a fence.
    auto* ramp = Solid("Ramp", {8, 0.3f, 4}, {25, 0.85f, -8}, Color(0.5f, 0.33f, 0.18f), nullptr, wood);
    ramp->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 14.0f));
    Solid("Deck", {6, 1.95f, 6}, {31.8f, 0.975f, -8}, Color(0.5f, 0.33f, 0.18f), nullptr, wood);
    for (int i = 0; i < 3; ++i)
        Solid("Crate", {1, 1, 1}, {2.0f + 1.6f * i, 0.5f, -10}, Color(0.6f, 0.45f, 0.25f), nullptr, wood);
    Solid("Fence", {0.2f, 1.2f, 8}, {-2, 0.6f, -8}, Color(0.9f, 0.9f, 0.88f));

    // The fall volume under the map.
    auto* fall = engine::CreateGameObject("FallSaver");
    fall->transform()->SetPosition({0, -30, 0});
    auto* box = fall->AddComponent<engine::BoxCollider>();
    box->SetSize({600, 10, 600});
    box->SetIsTrigger(true);
    auto* saver = fall->AddComponent<FallSaver>();
    saver->office = office;
    // A fallen car goes back onto the main road, near where it fell.
    for (float x = -80; x <= 80; x += 20) {
        auto* p = engine::CreateGameObject("RoadPoint", fall->transform());
        p->transform()->SetPositionAndRotation({x, 0.05f, 2}, engine::Quaternion::Euler(0, 90, 0));
        saver->roadPoints.emplace_back(p->transform());
    }

    BuildPrompt(ui);
    BuildPlayer(spawn->transform(), ui);
}

}  // namespace scenekit
