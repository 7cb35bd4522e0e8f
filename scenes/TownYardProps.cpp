// The office's garage on the lawn west of the yard: a door that rises over a
// car driving up to it, a turntable inside that shows the car standing on it,
// and a roller window in its east wall that opens with the office unless a
// car stands in its line.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "office/YardProps.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Transform;
using engine::Vector3;

namespace scenekit {

namespace {

// The roller's slats follow the animator's "openClose": rolled up into the
// box over the opening as the window opens.
class RollerSlats : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<Transform> slats;
    float height = 2.4f;  // m of the opening
    void Update() override {
        if (!animator || !slats) return;
        const float v = std::clamp(animator->GetFloat("openClose"), 0.0f, 1.0f);
        const float left = std::max(0.02f, 1.0f - v);
        slats->SetLocalScale({1, left, 1});
        slats->SetLocalPosition({0, height * (1.0f - left / 2.0f), 0});
    }
};

constexpr float kX = -21.0f, kZ = -13.0f;           // the garage's centre
constexpr float kGarageWidth = 6.4f, kDepth = 8.0f;       // m, inside
constexpr float kHeight = 4.6f, kDoorHeight = 4.0f;  // m
const Color kWall(0.7f, 0.66f, 0.6f), kRoof(0.32f, 0.3f, 0.3f), kSteel(0.55f, 0.58f, 0.62f);

void BuildGarageDoor(Transform* root) {
    const float front = kZ + kDepth / 2;
    // The frame: the lintel over the opening.
    Block("GarageLintel", {kGarageWidth, kHeight - kDoorHeight, 0.3f}, {kX, (kHeight + kDoorHeight) / 2, front}, kWall, root);
    auto* go = engine::CreateGameObject("GarageDoor", root);
    go->transform()->SetPosition({kX, 0, front});
    auto* door = go->AddComponent<OfficeGarageDoorController>();
    auto* leaf = engine::CreateGameObject("GarageDoorLeaf", go->transform());
    LocalBlock("Panel", {kGarageWidth - 0.2f, kDoorHeight, 0.12f}, {0, kDoorHeight / 2, 0}, kSteel, leaf->transform());
    for (int i = 1; i < 5; ++i)
        LocalBlock("Seam", {kGarageWidth - 0.25f, 0.04f, 0.14f}, {0, kDoorHeight * (float)i / 5.0f, 0}, Color(0.4f, 0.42f, 0.46f),
                   leaf->transform(), false);
    door->garageDoor = leaf->transform();
    auto* sound = go->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->spatialBlend = 1.0f;
    sound->clip = engine::AudioClip::CreateNoise("garage_door", 2.5f, 0.25f);
    door->doorSource = sound;
    door->carLayer = 1 << GameLayers::Car;
    // Three metres either side of the leaf: a car at the door and one parked inside it.
    door->boxHalfExtents = {kGarageWidth / 2 - 0.2f, 1.0f, 3.0f};
    door->boxOffset = {0, 1.0f, 0};
}

void BuildTurntable(Transform* root) {
    auto* go = engine::CreateGameObject("GaragePlatform", root);
    go->transform()->SetPosition({kX, 0, kZ});
    auto* disc = engine::CreateMeshObject("PlatformDisc", engine::Mesh::CreateCylinder(2.9f, 0.08f),
                                          Color(0.25f, 0.26f, 0.3f), go->transform());
    disc->transform()->SetLocalPosition({0, 0.04f, 0});
    // A stripe so the turn shows.
    LocalBlock("PlatformStripe", {0.3f, 0.02f, 5.6f}, {0, 0.05f, 0}, Color(0.9f, 0.75f, 0.2f), disc->transform(), false);
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({3.0f, 2.0f, 3.0f});
    trigger->SetCenter({0, 1.0f, 0});
    auto* platform = go->AddComponent<OfficePlatformController>();
    platform->platformMesh = disc->transform();
}

void BuildRollerWindow(Transform* root) {
    constexpr float kOpening = 2.4f, kWide = 3.0f;
    const float wallX = kX + kGarageWidth / 2;
    auto* go = engine::CreateGameObject("RollerWindow", root);
    go->transform()->SetPosition({wallX, 0, kZ});
    // The wall around the opening and the roller's box over it.
    const float side = (kDepth - kWide) / 2;
    for (float dz : {-(kWide + side) / 2, (kWide + side) / 2})
        LocalBlock("RollerWall", {0.3f, kHeight, side}, {0, kHeight / 2, dz}, kWall, go->transform());
    LocalBlock("RollerWallTop", {0.3f, kHeight - kOpening, kWide}, {0, (kHeight + kOpening) / 2, 0}, kWall, go->transform());
    LocalBlock("RollerBox", {0.45f, 0.35f, kWide + 0.2f}, {0.2f, kOpening + 0.1f, 0}, Color(0.3f, 0.32f, 0.36f),
               go->transform(), false);
    auto* slatsPivot = engine::CreateGameObject("RollerSlats", go->transform());
    LocalBlock("Slats", {0.08f, kOpening, kWide}, {0.1f, 0, 0}, Color(0.62f, 0.64f, 0.68f), slatsPivot->transform(), false);
    auto* window = go->AddComponent<OfficeWindowController>();
    auto* anim = go->AddComponent<engine::Animator>();
    anim->AddParameter("openClose", engine::AnimatorControllerParameterType::Float);
    window->animator = anim;
    // The clearance line starts at the opening and runs west across the garage floor.
    auto* cube = engine::CreateGameObject("RollerScaleCube", go->transform());
    cube->transform()->SetLocalPosition({0, 0.5f, 0});  // the line runs at a car body's height
    window->scaleCube = cube->transform();
    auto* sound = go->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->spatialBlend = 1.0f;
    sound->clip = engine::AudioClip::CreateNoise("roller_window", 1.5f, 0.2f);
    window->doorSource = sound;
    window->carLayer = 1 << GameLayers::Car;
    auto* slats = go->AddComponent<RollerSlats>();
    slats->animator = anim;
    slats->slats = slatsPivot->transform();
    slats->height = kOpening;
}

}  // namespace

void BuildYardProps() {
    auto* root = engine::CreateGameObject("OfficeGarage")->transform();
    // Floor, back wall, west wall and roof; the east wall holds the roller window.
    Block("GarageFloor", {kGarageWidth + 0.6f, 0.06f, kDepth + 0.6f}, {kX, 0.03f, kZ}, Color(0.45f, 0.45f, 0.46f), root, false);
    Block("GarageBack", {kGarageWidth + 0.6f, kHeight, 0.3f}, {kX, kHeight / 2, kZ - kDepth / 2}, kWall, root);
    Block("GarageWest", {0.3f, kHeight, kDepth}, {kX - kGarageWidth / 2, kHeight / 2, kZ}, kWall, root);
    Block("GarageRoof", {kGarageWidth + 0.9f, 0.25f, kDepth + 0.6f}, {kX, kHeight + 0.12f, kZ}, kRoof, root);
    BuildGarageDoor(root);
    BuildTurntable(root);
    BuildRollerWindow(root);
}

}  // namespace scenekit
