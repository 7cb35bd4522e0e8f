// The buyers of posted cars: the customer manager with its spawn points on
// the far pavement of the main road and its exit down the street, and the
// customer figure it copies. The town's walking mesh is baked once the whole
// town stands (BakeTownNavMesh).
#include <string>

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "progression/SkillManager.h"
#include "scenes/PeopleLooks.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "trading/Customer.h"
#include "trading/CustomerManager.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;

namespace scenekit {

namespace {

constexpr float kWalkSpeed = 1.4f;     // m/s, an unhurried walk
constexpr float kPatience = 240.0f;    // s a customer waits at the car
constexpr float kStopping = 0.3f;      // m short of his goal the agent stops

Transform* Pivot(const char* name, Transform* parent, const Vector3& at) {
    auto* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    return go->transform();
}

}  // namespace

PersonFigure BuildPersonFigure(const char* name, Transform* parent) {
    struct Look {
        Color shirt, trousers, skin, hair;
    };
    static const Look looks[] = {
        {Color(0.70f, 0.55f, 0.20f), Color(0.18f, 0.20f, 0.28f), Color(0.88f, 0.72f, 0.60f), Color(0.30f, 0.20f, 0.12f)},
        {Color(0.35f, 0.30f, 0.55f), Color(0.30f, 0.28f, 0.24f), Color(0.55f, 0.40f, 0.30f), Color(0.06f, 0.05f, 0.05f)},
        {Color(0.80f, 0.30f, 0.35f), Color(0.22f, 0.22f, 0.25f), Color(0.95f, 0.80f, 0.70f), Color(0.85f, 0.70f, 0.40f)},
        {Color(0.25f, 0.55f, 0.55f), Color(0.45f, 0.42f, 0.38f), Color(0.40f, 0.28f, 0.20f), Color(0.50f, 0.50f, 0.52f)},
    };
    const Look& l = looks[engine::Random::Range(0, (int)std::size(looks))];
    PersonFigure f;
    f.root = engine::CreateGameObject(name, parent);
    Transform* b = f.root->transform();
    for (float side : {-0.11f, 0.11f}) {
        Transform* hip = Pivot("Hip", b, {side, 0.86f, 0});
        MeshPart("Leg", Mesh::CreateCapsule(0.075f, 0.86f, 10), l.trousers, hip, {0, -0.43f, 0});
        (side < 0 ? f.leftLimbs : f.rightLimbs).push_back(hip);
    }
    auto* torso = MeshPart("Torso", Mesh::CreateCapsule(0.2f, 0.66f, 14), l.shirt, b, {0, 1.17f, 0});
    std::vector<engine::Renderer*> sleeves;
    for (float side : {-0.27f, 0.27f}) {
        Transform* shoulder = Pivot("Shoulder", b, {side, 1.42f, 0.02f});
        sleeves.push_back(MeshPart("Arm", Mesh::CreateCapsule(0.06f, 0.62f, 10), l.shirt, shoulder, {0, -0.29f, 0})
                              ->GetComponent<engine::Renderer>());
        // Arms swing against the leg on their side.
        (side < 0 ? f.rightLimbs : f.leftLimbs).push_back(shoulder);
    }
    auto* head = MeshPart("Head", Mesh::CreateSphere(0.115f, 14, 10), l.skin, b, {0, 1.6f, 0});
    MeshPart("Hair", Mesh::CreateSphere(0.12f, 12, 8), l.hair, head->transform(), {0, 0.05f, -0.03f});
    AddPeopleLooks(f.root, torso->GetComponent<engine::Renderer>(), sleeves, l.shirt, torso->transform(),
                   head->transform());
    return f;
}

namespace {

// A buyer in one of a few looks, with his walking agent, limb swing, talk
// camera and the box the interaction ray hits.
engine::GameObject* CustomerFigure(Transform* parent) {
    PersonFigure f = BuildPersonFigure("Customer", parent);
    engine::GameObject* root = f.root;
    Transform* b = root->transform();
    auto* walk = root->AddComponent<CustomerWalkCycle>();
    for (Transform* t : f.leftLimbs) walk->leftLimbs.emplace_back(t);
    for (Transform* t : f.rightLimbs) walk->rightLimbs.emplace_back(t);

    auto* hit = root->AddComponent<engine::BoxCollider>();
    hit->SetIsTrigger(true);
    // Up to 2.3 m, so that a player looking straight ahead at eye height still hits him.
    hit->SetSize({0.8f, 2.3f, 0.7f});
    hit->SetCenter({0, 1.15f, 0});
    root->layer = GameLayers::Interact;

    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->speed = kWalkSpeed;
    agent->stoppingDistance = kStopping;
    agent->SetEnabled(false);
    auto* customer = root->AddComponent<Customer>();
    customer->angrySkill = SkillManager::TreeSkill("angry");
    customer->nav = agent;
    customer->SetAngryTime(kPatience);
    walk->customer = customer;

    // The talk's camera, in front of him and a little to the side.
    auto* cam = engine::CreateGameObject("CustomerCam", b);
    cam->transform()->SetLocalPosition({0.9f, 1.65f, 2.2f});
    cam->transform()->LookAt(b->TransformPoint({0, 1.45f, 0}));
    cam->AddComponent<engine::Camera>()->depth = 20;
    cam->SetActive(false);
    customer->cam = cam;
    return root;
}

}  // namespace

CustomerManager* BuildTownCustomers() {
    auto* go = engine::CreateGameObject("CustomerManager");
    auto* manager = go->AddComponent<CustomerManager>();
    manager->customerPrefab = &CustomerFigure;
    // The far pavement of the main road, either side of the office.
    for (Vector3 at : {Vector3(-22, 0, 8), Vector3(-6, 0, 8), Vector3(28, 0, 8), Vector3(44, 0, 8)}) {
        auto* sp = engine::CreateGameObject("CustomerSpawnPoint", go->transform());
        sp->transform()->SetPosition(at);
        manager->customerSP.emplace_back(sp->transform());
    }
    auto* exit = engine::CreateGameObject("CustomerExitPoint", go->transform());
    exit->transform()->SetPosition({-60, 0, 8});
    manager->exitPoint = exit->transform();
    return manager;
}

bool BakeTownNavMesh() { return engine::NavMesh::BakeScene(); }

}  // namespace scenekit
