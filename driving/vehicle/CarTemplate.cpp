#include "driving/vehicle/CarTemplate.h"

#include <cmath>

#include "driving/vehicle/ColliderWheel.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace VQ {
using namespace engine;

namespace {
constexpr float kRadius = 0.34f;  // m
constexpr float kTravel = 0.2f;   // m
constexpr float kWheelY = -0.15f; // wheel centre at full compression, body frame, m

AnimationCurve ParseCurve(const Json& keys) {
    std::vector<Keyframe> out;
    for (const auto& k : keys)
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
            out.push_back({k[0].get<float>(), k[1].get<float>()});
    return AnimationCurve(std::move(out));
}

AnimationCurve DefaultCurve() { return AnimationCurve{{0.0f, 0.55f}, {0.35f, 0.85f}, {0.65f, 1.0f}, {0.9f, 0.9f}, {1.0f, 0.75f}}; }

ColliderWheel* AddWheel(Transform* parent, const char* name, const Vector3& at, float brakeTorque, bool drive,
                        bool steer, bool handBrake, float radius = kRadius) {
    GameObject* go = CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* wc = go->AddComponent<WheelCollider>();
    wc->radius = radius;
    wc->suspensionDistance = kTravel;
    wc->mass = 20.0f;
    wc->suspensionSpring = {35000.0f, 4500.0f, 0.5f};
    wc->ConfigureVehicleSubsteps(40.0f, 100, 20);
    // A road tyre keeps about three quarters of its grip when it slides.
    wc->forwardFriction = {0.4f, 1.0f, 0.8f, 0.75f, 1.0f};
    auto* w = go->AddComponent<ColliderWheel>();
    w->collider = wc;
    w->DriveWheel = drive;
    w->IsSteeringWheel = steer;
    w->handBrakeWheel = handBrake;
    w->maxBrakeTorque = brakeTorque;
    GameObject* tyre = CreateMeshObject("Tyre", Mesh::CreateCylinder(radius, 0.26f, 18), Color(0.08f, 0.08f, 0.08f),
                                        go->transform());
    tyre->transform()->SetLocalPosition({0, -kTravel * 0.5f, 0});
    tyre->transform()->SetLocalEulerAngles({0, 0, 90});
    return w;
}
}  // namespace

AnimationCurve TorqueCurveFor(const CarData& record) {
    auto doc = Resources::LoadJson("Cars/TorqueCurves");
    if (doc && doc->is_object()) {
        const auto& byModel = (*doc)["byModel"];
        std::string id = std::to_string(record.id);
        if (byModel.is_object() && byModel.contains(id)) {
            auto c = ParseCurve(byModel[id]);
            if (c.length() >= 2) return c;
        }
        const auto& def = (*doc)["default"];
        if (def.is_array()) {
            auto c = ParseCurve(def);
            if (c.length() >= 2) return c;
        }
    }
    return DefaultCurve();
}

float CarMassFor(const CarData& record) {
    using T = CarData::CarType;
    float base = 1250;
    switch (record.type) {
        case T::Hatchback: base = 1050; break;
        case T::SUV: base = 1900; break;
        case T::Pickup: base = 2000; break;
        case T::Van: base = 1900; break;
        case T::SuperCar: base = 1450; break;
        case T::OffRoad: base = 1800; break;
        case T::Sport: base = 1400; break;
        case T::Old: base = 1150; break;
        case T::Coupe: base = 1350; break;
        default: break;
    }
    return base;
}

CarController* CreateDrivableCar(const CarData& record, const Vector3& position, const Quaternion& rotation,
                                 ICarControl* control) {
    GameObject* root = CreateGameObject(record.GetName().empty() ? "Car" : record.GetName());
    root->SetActive(false);
    root->transform()->SetPositionAndRotation(position, rotation);
    root->AddComponent<BoxCollider>()->SetSize({1.8f, 0.5f, 4.2f});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(CarMassFor(record));
    rb->SetAngularDrag(0.05f);

    const Color paint(0.85f, 0.18f, 0.12f);
    GameObject* body = CreateMeshObject("Body", Mesh::CreateRoundedBox({1.8f, 0.6f, 4.2f}, 0.15f, 3), paint, root->transform());
    body->transform()->SetLocalPosition({0, 0.05f, 0});
    GameObject* cabin = CreateMeshObject("Cabin", Mesh::CreateRoundedBox({1.55f, 0.5f, 2.0f}, 0.2f, 3),
                                         Color(0.15f, 0.2f, 0.28f), root->transform());
    cabin->transform()->SetLocalPosition({0, 0.6f, -0.25f});
    GameObject* com = CreateGameObject("COM", root->transform());
    com->transform()->SetLocalPosition({0, -0.1f, 0.05f});

    auto type = record.transmissionSystemType;
    bool front = type == VQ::TransmissionSystemType::AWD || type == VQ::TransmissionSystemType::FWD;
    bool rear = type != VQ::TransmissionSystemType::FWD;
    // Brake torque grows with the body's weight so a stand-in wheel does not
    // lock long before its grip is used; front wheels take the larger share.
    float brake = record.brakeTorque * CarMassFor(record) / 1250.0f;
    ColliderWheel* wheels[4] = {
        AddWheel(root->transform(), "FL", {-0.8f, kWheelY, 1.35f}, brake * 0.55f, front, true, false),
        AddWheel(root->transform(), "FR", {0.8f, kWheelY, 1.35f}, brake * 0.55f, front, true, false),
        AddWheel(root->transform(), "RL", {-0.8f, kWheelY, -1.35f}, brake * 0.35f, rear, false, true),
        AddWheel(root->transform(), "RR", {0.8f, kWheelY, -1.35f}, brake * 0.35f, rear, false, true),
    };

    auto* car = root->AddComponent<CarController>();
    for (auto* w : wheels) car->Wheels.push_back(w);
    car->COM = com->transform();
    car->BaseViews.push_back(body->GetComponent<MeshRenderer>());
    car->Engine.MotorTorqueFromRpmCurve = TorqueCurveFor(record);
    // The template's own gearbox, used until the record's figures arrive.
    car->Gearbox.GearsRatio = {3.6f, 2.2f, 1.5f, 1.1f, 0.9f};
    car->Gearbox.MainRatio = 3.4f;
    GameObject* hitch = CreateGameObject("TrailerConnector", root->transform());
    hitch->transform()->SetLocalPosition({0, -0.1f, -2.3f});
    car->TrailerConnectorPosition = hitch->transform();
    if (control) car->SetCarControl(control);
    root->SetActive(true);
    ApplyCarRecord(*car, record);
    return car;
}

TrailerController* CreateTrailer(const Vector3& position, const Quaternion& rotation) {
    GameObject* root = CreateGameObject("Trailer");
    root->SetActive(false);
    root->transform()->SetPositionAndRotation(position, rotation);
    root->AddComponent<BoxCollider>()->SetSize({1.7f, 0.4f, 2.6f});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(400);
    CreateMeshObject("Bed", Mesh::CreateBox({1.7f, 0.4f, 2.6f}), Color(0.35f, 0.4f, 0.45f), root->transform());
    GameObject* bar = CreateMeshObject("Drawbar", Mesh::CreateBox({0.12f, 0.12f, 1.0f}), Color(0.2f, 0.2f, 0.2f),
                                       root->transform());
    bar->transform()->SetLocalPosition({0, -0.1f, 1.8f});
    GameObject* connector = CreateGameObject("Connector", root->transform());
    connector->transform()->SetLocalPosition({0, -0.1f, 2.3f});
    GameObject* leg = CreateMeshObject("SupportLeg", Mesh::CreateBox({0.1f, 0.5f, 0.1f}), Color(0.2f, 0.2f, 0.2f),
                                       root->transform());
    leg->transform()->SetLocalPosition({0, -0.45f, 2.1f});
    auto* trailer = root->AddComponent<TrailerController>();
    trailer->Wheels.push_back(AddWheel(root->transform(), "L", {-0.8f, kWheelY, 0}, 800, false, false, false));
    trailer->Wheels.push_back(AddWheel(root->transform(), "R", {0.8f, kWheelY, 0}, 800, false, false, false));
    trailer->BaseViews.push_back(root->transform()->Find("Bed")->GetComponent<MeshRenderer>());
    trailer->TrailerConnectorPosition = connector->transform();
    trailer->TrailerSupportObject = leg;
    trailer->ConnectedSupportPosition = {0, -0.1f, 2.1f};
    trailer->DisconnectedSupportPosition = {0, -0.45f, 2.1f};
    root->SetActive(true);
    return trailer;
}

BikeController* CreateBike(const Vector3& position, const Quaternion& rotation, ICarControl* control) {
    GameObject* root = CreateGameObject("Motorbike");
    root->SetActive(false);
    root->transform()->SetPositionAndRotation(position, rotation);
    root->AddComponent<BoxCollider>()->SetSize({0.4f, 0.5f, 1.8f});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(220);
    GameObject* frame = CreateMeshObject("Frame", Mesh::CreateRoundedBox({0.35f, 0.45f, 1.6f}, 0.1f, 3),
                                         Color(0.1f, 0.3f, 0.8f), root->transform());
    GameObject* bar = CreateMeshObject("Handlebar", Mesh::CreateBox({0.7f, 0.05f, 0.05f}), Color(0.1f, 0.1f, 0.1f),
                                       root->transform());
    bar->transform()->SetLocalPosition({0, 0.45f, 0.6f});
    GameObject* com = CreateGameObject("COM", root->transform());
    com->transform()->SetLocalPosition({0, -0.2f, 0});
    GameObject* fc = CreateGameObject("FrontCom", root->transform());
    fc->transform()->SetLocalPosition({0, -0.2f, 0.2f});
    GameObject* rc = CreateGameObject("RearCom", root->transform());
    rc->transform()->SetLocalPosition({0, -0.2f, -0.2f});
    auto* bike = root->AddComponent<BikeController>();
    bike->Wheels.push_back(AddWheel(root->transform(), "Front", {0, kWheelY, 0.75f}, 900, false, true, false, 0.32f));
    bike->Wheels.push_back(AddWheel(root->transform(), "Rear", {0, kWheelY, -0.75f}, 700, true, false, true, 0.32f));
    bike->COM = com->transform();
    bike->FrontComPosition = fc->transform();
    bike->RearComPosition = rc->transform();
    bike->Handlebar = bar->transform();
    bike->BaseViews.push_back(frame->GetComponent<MeshRenderer>());
    bike->Engine.MaxMotorTorque = 60;
    bike->Engine.MaxRPM = 9000;
    bike->Engine.MinRPM = 1200;
    bike->Engine.SpeedLimit = 160;
    bike->Gearbox.GearsRatio = {2.8f, 2.0f, 1.5f, 1.2f, 1.0f};
    bike->Gearbox.MainRatio = 3.2f;
    if (control) bike->SetCarControl(control);
    root->SetActive(true);
    bike->CloneEngines();
    bike->CloneGearbox();
    bike->CloneSteer();
    bike->ResetDriveWheels();
    bike->CalculateAllGearsRatio();
    return bike;
}

}  // namespace VQ
