#include "scenes/cars/CarTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarDoorTrigger.h"
#include "cars/car/Car_Driver.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarSystems.h"
#include "cars/car/CarTradeControllers.h"
#include "cars/car/CarXpEarnController.h"
#include "progression/SkillManager.h"
#include "trading/CarSeller.h"
#include "trading/CharacterLooks.h"
#include "trading/CarSellController.h"
#include "driving/vehicle/CarTemplate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "scenes/PeopleLooks.h"
#include "scenes/TownKit.h"
#include "scenes/cars/CarSystemsKit.h"
#include "scenes/cars/VehicleAdapter.h"
#include "ui/player/GameLayers.h"

namespace cartemplates {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;
using Type = CarData::CarType;

namespace {

//                  name        L     W     H     wb    belt  hood  trunk roofF  roofR doors bed
const BodyShape kHatch{"Hatchback", 3.9f, 1.75f, 1.48f, 2.50f, 0.55f, 0.85f, 0.25f, 0.25f, -1.45f, 2, false};
const BodyShape kSedan{"Sedan", 4.6f, 1.80f, 1.45f, 2.75f, 0.52f, 1.05f, 0.85f, 0.30f, -1.00f, 2, false};
const BodyShape kEstate{"Estate", 4.7f, 1.80f, 1.50f, 2.75f, 0.52f, 1.05f, 0.20f, 0.30f, -1.95f, 2, false};
const BodyShape kSuv{"SUV", 4.7f, 1.92f, 1.75f, 2.85f, 0.72f, 1.05f, 0.25f, 0.35f, -1.95f, 2, false};
const BodyShape kPickup{"Pickup", 5.3f, 1.92f, 1.80f, 3.20f, 0.78f, 1.15f, 1.75f, 0.55f, -0.55f, 2, true};
const BodyShape kCoupe{"Coupe", 4.5f, 1.82f, 1.32f, 2.65f, 0.48f, 1.25f, 0.95f, 0.05f, -0.95f, 1, false};
const BodyShape kSuper{"SuperCar", 4.55f, 1.98f, 1.15f, 2.65f, 0.42f, 1.35f, 1.05f, -0.05f, -0.85f, 1, false};
const BodyShape kVan{"Van", 5.2f, 1.98f, 2.20f, 3.10f, 0.90f, 0.70f, 0.10f, 1.40f, -2.50f, 2, false};

constexpr float kSill = 0.32f;        // m, bottom of the body above the ground at rest
constexpr float kWheelY = -0.05f;     // m, wheel centre height in the template (as the drivable car)
constexpr float kViewY = -0.35f;      // m, the drawn body's frame under the car's own
constexpr float kUnderside = kSill - 0.04f;  // m, lowest point of the drawn lower body, in the drawn frame

using scenekit::MeshPart;

// As MeshPart, drawn with a material other objects share.
GameObject* SharedPart(const char* name, engine::MeshPtr mesh, engine::MaterialPtr material, Transform* parent,
                       const Vector3& at) {
    GameObject* go = engine::CreateGameObject(name, parent);
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    go->transform()->SetLocalPosition(at);
    return go;
}

// As MeshPart, in a colour no car changes: the material is every car's.
GameObject* FixedPart(const char* name, engine::MeshPtr mesh, const Color& colour, Transform* parent, const Vector3& at) {
    return SharedPart(name, std::move(mesh), SharedColour(name, colour), parent, at);
}

// A solid lofted through stations along z: each ring has a bottom and top
// height and a half width at the bottom and at the top.
struct Station {
    float z, bottom, top, halfBottom, halfTop;
};

engine::MeshPtr Loft(const std::vector<Station>& st) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Loft";
    auto ring = [](const Station& s) {
        return std::array<Vector3, 4>{Vector3(-s.halfBottom, s.bottom, s.z), Vector3(-s.halfTop, s.top, s.z),
                                      Vector3(s.halfTop, s.top, s.z), Vector3(s.halfBottom, s.bottom, s.z)};
    };
    std::vector<std::uint32_t> tris;
    // Textures (a sticker, dirt) run along the whole length on the sides and
    // the top, and across each end: without coordinates every face would show
    // one texel's blend.
    const float z0 = st.front().z, length = std::max(0.01f, st.back().z - z0);
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, bool end) {
        const auto base = (std::uint32_t)mesh->vertices.size();
        for (const Vector3& v : {a, b, c, d}) mesh->vertices.push_back(v);
        if (end) {
            for (const Vector3& v : {a, b, c, d}) mesh->uv.emplace_back(0.5f + v.x / 2.0f, v.y);
        } else {
            mesh->uv.emplace_back((a.z - z0) / length, 0.0f);
            mesh->uv.emplace_back((b.z - z0) / length, 1.0f);
            mesh->uv.emplace_back((c.z - z0) / length, 1.0f);
            mesh->uv.emplace_back((d.z - z0) / length, 0.0f);
        }
        for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) tris.push_back(base + i);
    };
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        auto r0 = ring(st[i]), r1 = ring(st[i + 1]);
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            quad(r0[k], r0[n], r1[n], r1[k], false);
        }
    }
    auto back = ring(st.front()), front = ring(st.back());
    quad(back[3], back[2], back[1], back[0], true);
    quad(front[0], front[1], front[2], front[3], true);
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

// The body's named parts; the paint slot is the Body entry's.
void AddPart(BaseCar* car, CarPartController::CarPartID id, int mat) {
    car->carContainer.carPartController.bodyParts.emplace_back(id, CarPartController::CarPartState::Original, mat);
}

GameObject* BuildBody(const BodyShape& s, Transform* view, const Color& paint, BaseCar* car) {
    using ID = CarPartController::CarPartID;
    const float L = s.length, W = s.width, hw = W / 2;
    const float belt = kSill + s.beltline;
    const float roof = kSill + s.height - 0.32f;  // body drawn from the sill; the wheels make up the rest
    const float zNose = L / 2, zTail = -L / 2;
    const float zScreen = zNose - s.hoodLength, zBack = zTail + s.trunkLength;
    const Color glass(0.12f, 0.16f, 0.22f), dark(0.06f, 0.06f, 0.07f), chrome(0.75f, 0.76f, 0.78f);

    // Lower body: a side profile that rises from the nose to the beltline and
    // drops at the tail, narrowing at both ends in plan.
    GameObject* body = MeshPart("Body", Loft({{zTail, kSill, belt - 0.08f, hw * 0.9f, hw * 0.86f},
                                          {zTail + 0.25f, kUnderside, belt, hw, hw * 0.96f},
                                          {zNose - 0.55f, kUnderside, belt - 0.04f, hw, hw * 0.96f},
                                          {zNose, kSill + 0.05f, belt - 0.2f, hw * 0.86f, hw * 0.8f}}),
                            paint, view, {});
    AddPart(car, ID::Body, 0);

    // Glass house: windscreen and rear glass lean toward the roof.
    if (s.openBed) {
        const float zCabBack = s.roofRear - 0.15f;
        MeshPart("Glass", Loft({{zCabBack, belt, roof, hw * 0.9f, hw * 0.8f},
                            {s.roofRear, belt, roof, hw * 0.9f, hw * 0.8f},
                            {s.roofFront, belt, roof, hw * 0.9f, hw * 0.8f},
                            {zScreen, belt, belt + 0.02f, hw * 0.92f, hw * 0.92f}}),
             glass, view, {});
        // The open bed: side walls and the tailgate.
        for (float x : {-hw + 0.05f, hw - 0.05f})
            MeshPart("BedSide", Mesh::CreateBox({0.08f, 0.35f, zCabBack - zTail - 0.2f}), paint, view,
                 {x, belt + 0.15f, (zCabBack + zTail) / 2 + 0.1f});
    } else {
        MeshPart("Glass", Loft({{zBack, belt, belt + 0.02f, hw * 0.92f, hw * 0.92f},
                            {s.roofRear, belt, roof, hw * 0.9f, hw * 0.78f},
                            {s.roofFront, belt, roof, hw * 0.9f, hw * 0.78f},
                            {zScreen, belt, belt + 0.02f, hw * 0.92f, hw * 0.92f}}),
             glass, view, {});
    }
    AddPart(car, ID::Glass, 1);
    const float roofZ = (s.roofFront + s.roofRear) / 2, roofLen = s.roofFront - s.roofRear;
    MeshPart("Roof", Mesh::CreateRoundedBox({W * 0.8f, 0.05f, roofLen + 0.1f}, 0.02f, 2), paint, view,
         {0, roof + 0.02f, roofZ});
    AddPart(car, ID::Roof, 0);
    MeshPart("Hood", Mesh::CreateBox({W * 0.84f, 0.03f, s.hoodLength - 0.3f}), paint, view,
         {0, belt - 0.08f, (zNose + zScreen) / 2 - 0.1f})
        ->transform()
        ->SetLocalEulerAngles({6, 0, 0});
    AddPart(car, ID::Hood, 0);
    if (s.trunkLength > 0.3f) {
        MeshPart("Trunk", Mesh::CreateBox({W * 0.84f, 0.03f, s.trunkLength - 0.2f}), paint, view,
             {0, belt + 0.01f, (zTail + zBack) / 2 + 0.05f});
    } else {
        MeshPart("Trunk", Mesh::CreateBox({W * 0.8f, belt - kSill - 0.1f, 0.03f}), paint, view,
             {0, (belt + kSill) / 2, zTail - 0.01f});
    }
    AddPart(car, ID::Trunk, 0);

    // Doors and fenders on both sides; the arches are the dark wells over the wheels.
    const float doorSpan = s.wheelbase - 0.9f;
    const float doorLen = doorSpan / (float)s.doors;
    const float doorZ0 = s.wheelbase / 2 - 0.45f;
    for (int side = -1; side <= 1; side += 2) {
        const bool right = side > 0;
        for (int d = 0; d < s.doors; ++d) {
            const char* name = d == 0 ? (right ? "FrontRightDoor" : "FrontLeftDoor")
                                      : (right ? "BackRightDoor" : "BackLeftDoor");
            MeshPart(name, Mesh::CreateBox({0.03f, belt - kSill - 0.08f, doorLen - 0.04f}), paint, view,
                 {side * (hw + 0.005f), (belt + kSill) / 2, doorZ0 - doorLen * (d + 0.5f)});
            FixedPart("Handle", Mesh::CreateBox({0.03f, 0.03f, 0.14f}), chrome, view,
                 {side * (hw + 0.02f), belt - 0.1f, doorZ0 - doorLen * d - 0.25f});
        }
        AddPart(car, right ? ID::FrontRightDoor : ID::FrontLeftDoor, 0);
        if (s.doors > 1) AddPart(car, right ? ID::BackRightDoor : ID::BackLeftDoor, 0);
        for (int axle = -1; axle <= 1; axle += 2) {
            const float z = axle * s.wheelbase / 2;
            const bool front = axle > 0;
            auto* well = FixedPart("WheelArch", Mesh::CreateCylinder(0.42f, 0.05f, 20), dark, view,
                              {side * (hw - 0.005f), kWheelY + 0.02f, z});
            well->transform()->SetLocalEulerAngles({0, 0, 90});
            const char* fname = front ? (right ? "FrontRightFender" : "FrontLeftFender")
                                      : (right ? "BackRightFender" : "BackLeftFender");
            MeshPart(fname, Mesh::CreateBox({0.05f, 0.1f, 0.95f}), paint, view, {side * (hw + 0.01f), kSill + 0.38f, z});
            AddPart(car, front ? (right ? ID::FrontRightFender : ID::FrontLeftFender)
                               : (right ? ID::BackRightFender : ID::BackLeftFender),
                    0);
        }
        MeshPart("Mirror", Mesh::CreateRoundedBox({0.2f, 0.12f, 0.08f}, 0.03f, 2), paint, view,
             {side * (hw + 0.1f), belt + 0.08f, zScreen - 0.15f});
    }
    FixedPart("FrontBumper", Mesh::CreateRoundedBox({W * 0.98f, 0.22f, 0.18f}, 0.06f, 2), dark, view,
         {0, kSill + 0.08f, zNose + 0.02f});
    AddPart(car, ID::FrontBumper, 0);
    FixedPart("BackBumper", Mesh::CreateRoundedBox({W * 0.98f, 0.22f, 0.18f}, 0.06f, 2), dark, view,
         {0, kSill + 0.08f, zTail - 0.02f});
    AddPart(car, ID::BackBumper, 0);
    for (float z : {zNose + 0.11f, zTail - 0.11f})
        FixedPart("Plate", Mesh::CreateBox({0.5f, 0.12f, 0.02f}), Color(0.95f, 0.95f, 0.92f), view, {0, kSill + 0.12f, z});
    AddPart(car, ID::Plate, 2);
    return body;
}

// Lamp bodies; the lighting system gets its lamps and scene lights with the body shell.
void AddLamps(const BodyShape& s, Transform* view) {
    const float hw = s.width / 2, belt = kSill + s.beltline;
    for (int side = -1; side <= 1; side += 2) {
        auto* head = FixedPart("HeadLamp", Mesh::CreateBox({0.32f, 0.1f, 0.05f}), Color(1, 0.97f, 0.85f), view,
                          {side * (hw - 0.3f), belt - 0.22f, s.length / 2 - 0.02f});
        (void)head;
        auto* tail = FixedPart("TailLamp", Mesh::CreateBox({0.3f, 0.1f, 0.05f}), Color(0.7f, 0.05f, 0.05f), view,
                          {side * (hw - 0.28f), belt - 0.12f, -s.length / 2 + 0.0f});
        (void)tail;
    }
}

engine::GameObject* Figure(const char* name, Transform* parent, const Vector3& at, const Color& shirt) {
    auto* root = engine::CreateGameObject(name, parent);
    root->transform()->SetLocalPosition(at);
    MeshPart("Torso", Mesh::CreateBox({0.4f, 0.55f, 0.25f}), shirt, root->transform(), {0, 0.3f, 0});
    FixedPart("Head", Mesh::CreateSphere(0.12f, 12, 8), Color(0.85f, 0.68f, 0.55f), root->transform(), {0, 0.72f, 0});
    return root;
}

// The road under the car's origin, m.
constexpr float kGroundY = -0.4f;

// The seller beside a buyable car: a person in one of a few looks, facing the
// pavement, with the camera that frames him during a talk.
CarSeller* SellerFigure(Transform* parent, const Vector3& at, Transform* carRoot) {
    struct Look {
        Color shirt, trousers, skin, hair;
    };
    static const Look looks[] = {
        {Color(0.55f, 0.25f, 0.20f), Color(0.20f, 0.22f, 0.30f), Color(0.85f, 0.68f, 0.55f), Color(0.20f, 0.14f, 0.10f)},
        {Color(0.25f, 0.45f, 0.30f), Color(0.35f, 0.30f, 0.25f), Color(0.62f, 0.45f, 0.33f), Color(0.08f, 0.07f, 0.06f)},
        {Color(0.85f, 0.80f, 0.70f), Color(0.15f, 0.15f, 0.18f), Color(0.93f, 0.78f, 0.66f), Color(0.75f, 0.62f, 0.35f)},
        {Color(0.20f, 0.35f, 0.65f), Color(0.40f, 0.40f, 0.42f), Color(0.45f, 0.32f, 0.24f), Color(0.55f, 0.55f, 0.55f)},
    };
    auto* root = engine::CreateGameObject("Seller", parent);
    root->transform()->SetLocalPosition(at);
    root->transform()->SetLocalEulerAngles({0, 90, 0});  // facing the pavement, away from the car
    auto* seller = root->AddComponent<CarSeller>();
    seller->angrySkill = SkillManager::TreeSkill("angry");
    // Every car's seller draws the same body meshes; a look is built the
    // first time he wears it.
    struct Meshes {
        engine::MeshPtr leg, torso, arm, head, hair;
    };
    const Meshes meshes{SharedMesh("SellerLeg", [] { return Mesh::CreateCapsule(0.075f, 0.86f, 10); }),
                        SharedMesh("SellerTorso", [] { return Mesh::CreateCapsule(0.2f, 0.66f, 14); }),
                        SharedMesh("SellerArm", [] { return Mesh::CreateCapsule(0.06f, 0.62f, 10); }),
                        SharedMesh("SellerHead", [] { return Mesh::CreateSphere(0.115f, 14, 10); }),
                        SharedMesh("SellerHair", [] { return Mesh::CreateSphere(0.12f, 12, 8); })};
    seller->makeBody = [meshes](Transform* parent, int i) -> engine::GameObject* {
        if (i < 0 || i >= (int)std::size(looks)) return nullptr;
        const Look& l = looks[i];
        const std::string look = "Seller" + std::to_string(i);
        auto* body = engine::CreateGameObject(("Body" + std::to_string(i)).c_str(), parent);
        body->SetActive(false);  // made up before it is shown, as the others stay
        auto* b = body->transform();
        // The torso's material becomes the seller's own (the clothes' texture); the rest is shared.
        auto shared = [&](const char* name, const engine::MeshPtr& mesh, const Color& c, Transform* parent,
                          const Vector3& at) { return SharedPart(name, mesh, SharedLit(look + name, c), parent, at); };
        for (float side : {-0.11f, 0.11f}) shared("Leg", meshes.leg, l.trousers, b, {side, 0.43f, 0});
        auto* torso = MeshPart("Torso", meshes.torso, l.shirt, b, {0, 1.17f, 0});
        std::vector<engine::Renderer*> sleeves;
        for (float side : {-0.27f, 0.27f})
            sleeves.push_back(shared("Arm", meshes.arm, l.shirt, b, {side, 1.13f, 0.02f})->GetComponent<engine::Renderer>());
        auto* head = shared("Head", meshes.head, l.skin, b, {0, 1.6f, 0});
        shared("Hair", meshes.hair, l.hair, head->transform(), {0, 0.05f, -0.03f});
        scenekit::AddPeopleLooks(body, torso->GetComponent<engine::Renderer>(), sleeves, l.shirt, torso->transform(),
                                 head->transform(),
                                 SharedTextures(look, [&] { return scenekit::ClothesTextures(l.shirt); }));
        return body;
    };
    seller->peopleBodys.resize(std::size(looks));
    // What the player's interaction ray hits.
    auto* hit = root->AddComponent<engine::BoxCollider>();
    hit->SetIsTrigger(true);
    hit->SetSize({0.8f, 2.0f, 0.7f});
    hit->SetCenter({0, 1.0f, 0});
    root->layer = GameLayers::Interact;
    // The talk's camera, over the player's shoulder towards the seller.
    auto* cam = engine::CreateGameObject("SellerCam", carRoot);
    cam->transform()->SetLocalPosition(at + Vector3(2.6f, 1.7f, -1.2f));
    cam->transform()->LookAt(root->transform()->TransformPoint({0, 1.35f, 0}));
    cam->AddComponent<engine::Camera>()->depth = 20;
    cam->SetActive(false);
    seller->cam = cam;
    return seller;
}

CarData::CarType ClassOf(CarData::CarType t);

}  // namespace

VQ::CarFrame FrameOf(const BodyShape& s) {
    VQ::CarFrame f;
    f.width = s.width;
    f.length = s.length;
    f.height = s.height - 0.45f;
    f.wheelbase = s.wheelbase;
    // The sill is a height in the drawn frame, which sits under the car's own.
    f.bottom = kViewY + kUnderside;
    return f;
}

namespace {

CarData::CarType ClassOf(CarData::CarType t) {
    switch (t) {
        case Type::OffRoad: return Type::SUV;
        case Type::Sport: return Type::Coupe;
        default: return t;
    }
}

template <int T>
GameObject* BuildTemplate(Transform* parent);

GameObject* Build(CarData::CarType type, Transform* parent) {
    const BodyShape& s = ShapeFor(type);
    CarData stand;  // class defaults; Setup writes the real record's figures in
    stand.brand = s.name;
    stand.model = "Template";
    stand.type = type;
    VQ::CarController* vehicle = VQ::BuildDrivableCar(stand, {}, engine::Quaternion::identity(), nullptr, FrameOf(s));
    GameObject* root = vehicle->gameObject();
    root->SetActive(false);
    root->name = s.name;
    if (parent) root->transform()->SetParent(parent, false);
    root->layer = GameLayers::Car;
    // Our body replaces the drivable car's plain meshes and sets the collider to its size.
    for (const char* n : {"Body", "Cabin"})
        if (auto* t = root->transform()->Find(n)) engine::DestroyImmediate(t->gameObject());
    vehicle->BaseViews.clear();
    const char* wheelNames[] = {"FL", "FR", "RL", "RR"};
    for (const char* n : wheelNames)
        if (auto* tyre = root->transform()->Find(std::string(n) + "/WheelView/Tyre"))
            FixedPart("Rim", Mesh::CreateCylinder(0.2f, 0.27f, 14), Color(0.7f, 0.71f, 0.73f), tyre, {});

    auto* adapter = root->AddComponent<VehicleAdapter>();
    adapter->vehicle = vehicle;
    auto* lighting = root->AddComponent<CarLightingSystem>();
    root->AddComponent<CarSoundController>();
    root->AddComponent<CarDamageLink>();
    auto* car = root->AddComponent<BaseCar>();
    // The drivetrain found no car when it woke (the car comes after it): the
    // fuel burnt and the nitro used go to this car's record.
    vehicle->car = car;

    auto* view = engine::CreateGameObject("ModelView", root->transform());
    view->transform()->SetLocalPosition({0, kViewY, 0});
    const Color paint(0.75f, 0.75f, 0.78f);
    GameObject* bodyGo = BuildBody(s, view->transform(), paint, car);
    vehicle->BaseViews.emplace_back(bodyGo->GetComponent<engine::MeshRenderer>());
    AddLamps(s, view->transform());
    FitCarSystems(s, root, car, vehicle, adapter, lighting, view->transform());

    auto* so = engine::CreateGameObject("CarSettings", root->transform());
    auto* set = so->AddComponent<CarSettings>();
    car->carSettings = set;
    set->modelView = view->transform();
    set->exitPointRaycastLayer = ExitMask();
    const float hw = s.width / 2;
    const float doorZ = s.wheelbase / 2 - 0.45f - 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        auto* p = engine::CreateGameObject(side > 0 ? "ExitRight" : "ExitLeft", so->transform());
        p->transform()->SetLocalPosition({side * (hw + 0.1f), 0.5f, doorZ});
        p->transform()->SetLocalEulerAngles({0, side * 90.0f, 0});
        p->transform()->SetLocalScale({1.2f, 1, 1});  // 1.2 m of free space needed
        set->exitPoints.emplace_back(p->transform());
    }
    // Left-hand drive: the driver and his door on the left.
    auto* driver = Figure("Driver", view->transform(), {-hw * 0.42f, kSill + 0.05f, doorZ - 0.2f},
                          Color(0.2f, 0.3f, 0.5f));
    // Its head goes while the player looks from the seat.
    auto* figure = driver->AddComponent<Car_Driver>();
    figure->head = driver->transform()->Find("Head");
    figure->car = car;
    driver->SetActive(false);
    set->driver = driver;
    set->enterCarOpenObjects = {driver};
    auto* anchor = engine::CreateGameObject("DriverAnchor", so->transform());
    anchor->transform()->SetLocalPosition({-hw * 0.42f, 1.1f, doorZ - 0.2f});
    // The driver's eyes, for the camera's seat view.
    auto* eyes = engine::CreateGameObject("FirstPersonCameraPos", root->transform());
    eyes->transform()->SetLocalPosition({-hw * 0.42f, 0.95f, doorZ - 0.35f});
    vehicle->FirstPersonCameraPos = eyes->transform();

    auto* buyCam = engine::CreateGameObject("BuyCam", so->transform());
    buyCam->transform()->SetLocalPosition({2.8f, 1.4f, s.length * 0.6f});
    buyCam->transform()->LookAt(root->transform()->position());
    buyCam->AddComponent<engine::Camera>()->depth = 20;
    buyCam->SetActive(false);
    set->cameras.buyCam = buyCam;
    set->carSeller = SellerFigure(so->transform(), {hw + 0.9f, kGroundY, 0.4f}, root->transform());
    set->carSeller->gameObject()->SetActive(false);
    root->AddComponent<TradeControllersLink>();
    auto* sale = FixedPart("ForSaleSign", Mesh::CreateBox({0.45f, 0.3f, 0.02f}), Color(1, 0.85f, 0.1f), view->transform(),
                      {0, kSill + s.beltline + 0.2f, s.roofFront - 0.05f});
    sale->SetActive(false);
    set->sellingObjs = {buyCam, sale};

    // The aimable colliders on the interaction layer: the whole car for the
    // menu, the driver's door in front of it for getting in.
    auto* trig = engine::CreateGameObject("CarInteract", so->transform());
    trig->layer = GameLayers::Interact;
    auto* tbox = trig->AddComponent<engine::BoxCollider>();
    tbox->SetIsTrigger(true);
    tbox->SetSize({s.width - 0.1f, s.height - 0.2f, s.length - 0.1f});
    tbox->SetCenter({0, s.height / 2 - 0.3f, 0});
    trig->AddComponent<CarInteract>()->car = car;
    set->carInteractionTrigger = trig;
    auto* door = engine::CreateGameObject("EnterDoor", so->transform());
    door->layer = GameLayers::Interact;
    // Either front door's whole side, standing just proud of the body so the aim finds it first.
    for (float side : {-1.0f, 1.0f}) {
        auto* dbox = door->AddComponent<engine::BoxCollider>();
        dbox->SetIsTrigger(true);
        dbox->SetSize({0.3f, s.height - 0.2f, std::max(1.0f, s.length * 0.4f)});
        dbox->SetCenter({side * (hw + 0.1f), s.height / 2 - 0.3f, doorZ});
    }
    set->enterDoor = door->AddComponent<CarDoorTrigger>();
    for (const char* id : {"carInfo", "towSlot1", "towSlot2", "towSlot3", "repairLift1", "repairLift2", "refuel"}) {
        auto data = std::make_shared<CircleMenuData>();
        data->id = id;
        data->Localize();
        set->menu.slots.push_back({data, false});
    }

    auto* xp = engine::CreateGameObject("XpEarn", root->transform());
    auto* xbox = xp->AddComponent<engine::BoxCollider>();
    xbox->SetIsTrigger(true);
    xbox->SetSize({s.width + 1.0f, 1.2f, s.length + 1.0f});
    xp->AddComponent<CarXpEarnController>();
    // Every collider of the car but the aimable ones on the car layer, which
    // the exit test leaves out.
    for (auto* c : root->GetComponentsInChildren<engine::Collider>(true))
        if (c->gameObject()->layer != GameLayers::Interact) c->gameObject()->layer = GameLayers::Car;
    root->SetActive(true);
    return root;
}

template <int T>
GameObject* BuildTemplate(Transform* parent) {
    return Build(static_cast<CarData::CarType>(T), parent);
}

}  // namespace

int ExitMask() {
    return GameLayers::WorldMask & ~(1 << GameLayers::Car) & ~(1 << GameLayers::Interact) &
           ~engine::Physics::IgnoreRaycastLayer;
}

const BodyShape& ShapeFor(CarData::CarType type) {
    switch (ClassOf(type)) {
        case Type::Hatchback: return kHatch;
        case Type::SUV: return kSuv;
        case Type::Pickup: return kPickup;
        case Type::Van: return kVan;
        case Type::SuperCar: return kSuper;
        case Type::Coupe: return kCoupe;
        case Type::Old: return kEstate;
        default: return kSedan;
    }
}

engine::Prefab TemplateFor(CarData::CarType type) {
    switch (ClassOf(type)) {
        case Type::Hatchback: return &BuildTemplate<(int)Type::Hatchback>;
        case Type::SUV: return &BuildTemplate<(int)Type::SUV>;
        case Type::Pickup: return &BuildTemplate<(int)Type::Pickup>;
        case Type::Van: return &BuildTemplate<(int)Type::Van>;
        case Type::SuperCar: return &BuildTemplate<(int)Type::SuperCar>;
        case Type::Coupe: return &BuildTemplate<(int)Type::Coupe>;
        case Type::Old: return &BuildTemplate<(int)Type::Old>;
        default: return &BuildTemplate<(int)Type::Sedan>;
    }
}

void AssignTemplates(CarsData& cars) {
    for (auto* list : {&cars.cars, &cars.iapCars, &cars.auctionUltraCars, &cars.ultraCars, &cars.highCars,
                       &cars.midCars, &cars.lowCars, &cars.veryLowCars})
        for (auto& e : *list)
            if (e && !e->carPrefab) e->carPrefab = TemplateFor(e->type);
}

engine::GameObject* BuildCarLook(engine::Transform* parent, const Color& paint) {
    const BodyShape& s = kSedan;
    auto* view = engine::CreateGameObject("ModelView", parent);
    view->transform()->SetLocalPosition({0, 0.05f, 0});
    auto* tmp = engine::CreateGameObject("parts");
    auto* car = tmp->AddComponent<BaseCar>();
    BuildBody(s, view->transform(), paint, car);
    engine::DestroyImmediate(tmp);
    for (int i = 0; i < 4; ++i) {
        auto* tyre = FixedPart("Tyre", Mesh::CreateCylinder(0.34f, 0.24f, 16), Color(0.08f, 0.08f, 0.08f), view->transform(),
                          {(i % 2 ? 1.0f : -1.0f) * (s.width / 2 - 0.2f), 0.34f - 0.05f,
                           (i < 2 ? 1.0f : -1.0f) * s.wheelbase / 2});
        tyre->transform()->SetLocalEulerAngles({0, 0, 90});
    }
    return view;
}

engine::GameObject* BuildDecorCar(engine::Transform* parent) {
    const BodyShape& s = kSedan;
    auto* root = engine::CreateGameObject("DecorCar", parent);
    root->layer = GameLayers::Car;
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({s.width, s.height - 0.3f, s.length});
    box->SetCenter({0, (s.height - 0.3f) / 2 + 0.1f, 0});
    BuildCarLook(root->transform(), Color(0.3f, 0.4f, 0.55f));
    return root;
}

}  // namespace cartemplates
