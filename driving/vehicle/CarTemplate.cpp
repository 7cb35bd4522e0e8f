/*
 * Builds drivable cars, trailers and motorbikes in code: body, collider, wheels, drivetrain
 * components and the links between them. Each root is switched off while its parts are added and
 * wired, then switched on once the references are in place. A car is built in two stages: the
 * template takes its mass, tyre grip, brake shares and torque curve from the record, and
 * ApplyCarRecord then writes the engine and gearbox figures and derives the kits. The bike sets
 * its own figures and calls the cloning steps directly, while the trailer has no engine or
 * gearbox.
 */
#include "driving/vehicle/CarTemplate.h"

#include <cmath>

#include "driving/WheelController.h"
#include "driving/damage/VehicleDamageController.h"
#include "driving/vehicle/WheelLinks.h"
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
constexpr float kAntiRoll = 0.0f;  // a bar fights the trailer coupling's joint; the springs alone hold the roll
constexpr float kBrakeGrip = 1.2f;  // an everyday road tyre's peak grip along the wheel
constexpr float kComY = -0.45f;   // m, body frame: a hand above the ground
constexpr float kBrakeSpeed = 25.0f;  // 1/s: the brakes bite within a few steps of the pedal

// Entries that are not a pair of numbers are skipped, so the curve can come out shorter than the
// list or empty; TorqueCurveFor checks the length before using it.
AnimationCurve ParseCurve(const Json& keys) {
    std::vector<Keyframe> out;
    for (const auto& k : keys)
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
            out.push_back({k[0].get<float>(), k[1].get<float>()});
    return AnimationCurve(std::move(out));
}

// Times are shares of MaxRPM with the peak at 0.65; CloneEngines later turns them into thousands
// of rpm, so at 7000 rpm the peak sits at 4.55.
AnimationCurve DefaultCurve() { return AnimationCurve{{0.0f, 0.55f}, {0.35f, 0.85f}, {0.65f, 1.0f}, {0.9f, 0.9f}, {1.0f, 0.75f}}; }

// Tyres by class: sports cars run sticky rubber, vans and trucks hard, long-lived rubber.
float TyreGripFor(const CarData& record) {
    using T = CarData::CarType;
    // Types not listed run on the everyday tyre's 1.2. The value becomes the peak forward friction
    // in AddWheel, and FitBrakesToMass reads it back from there.
    switch (record.type) {
        case T::SuperCar: return 1.4f;
        case T::Sport:
        case T::Coupe: return 1.3f;
        case T::Van: return 1.0f;
        case T::Pickup: return 1.1f;
        default: return kBrakeGrip;
    }
}

// Position is in the parent's frame. front decides the role of the wheel: front wheels steer, the
// others drive and take the handbrake.
struct WheelPlace {
    const char* name;
    Vector3 at;
    bool front, right;
};

// One wheel: the collider, the game's wheel over it, the drivetrain's link
// and a view pivot the wheel turns, steers and moves with the suspension.
Wheel* AddWheel(Transform* parent, const WheelPlace& p, float radius, bool bike = false, float grip = kBrakeGrip) {
    GameObject* go = CreateGameObject(p.name, parent);
    go->transform()->SetLocalPosition(p.at);
    auto* wc = go->AddComponent<WheelCollider>();
    wc->radius = radius;
    wc->suspensionDistance = kTravel;
    wc->mass = 20.0f;
    // Spring, damper and rest position. For a car with a wheel set, ApplyCarRecord later replaces
    // the stiffness with one fitted to the body's mass.
    wc->suspensionSpring = {35000.0f, 4500.0f, 0.5f};
    // A road tyre keeps most of its grip when it slides.
    wc->forwardFriction = {0.4f, grip, 0.8f, grip * 0.83f, 1.0f};
    Wheel* w = bike ? go->AddComponent<BikeWheel>() : go->AddComponent<Wheel>();
    // The starting layout is front steering and rear drive. Callers may change it afterwards, as
    // the trailer does.
    w->SteerPercent = p.front ? 1.0f : 0.0f;
    w->IsFrontWheel = p.front;
    w->HandBrakeWheel = !p.front;
    w->DriveWheel = !p.front;
    w->AntiRollBar = bike ? 0.0f : kAntiRoll;
    w->BrakeSpeed = kBrakeSpeed;
    GameObject* view = CreateGameObject("WheelView", go->transform());
    // The pivot starts half the travel, 0.1 m, below the wheel centre at full compression, which
    // is the middle of the suspension's stroke.
    view->transform()->SetLocalPosition({0, -kTravel * 0.5f, 0});
    GameObject* tyre = CreateMeshObject("Tyre", Mesh::CreateCylinder(radius, 0.26f, 18), Color(0.08f, 0.08f, 0.08f),
                                        view->transform());
    // A quarter turn about z lays the cylinder on its side so that it rolls along the car.
    tyre->transform()->SetLocalEulerAngles({0, 0, 90});
    // A light band on the sidewall shows the tyre turning.
    GameObject* mark = CreateMeshObject("Mark", Mesh::CreateBox({0.27f, radius * 0.3f, 0.05f}), Color(0.35f, 0.35f, 0.35f),
                                        view->transform());
    // The band is 0.27 m long against the tyre's 0.26 m width, so it stands out 5 mm on each side.
    // Its centre sits at 0.72 of the radius, about 0.245 m on a 0.34 m wheel; off-centre, it
    // visibly circles as the wheel turns.
    mark->transform()->SetLocalPosition({0, radius * 0.72f, 0});
    w->WheelView = view->transform();
    auto* link = go->AddComponent<WheelDriveLink>();
    // The controllers hold their wheels through this link, so it has to exist before a wheel is
    // added to a Wheels list.
    link->wheel = w;
    return w;
}

// The default, racing and drift configurations of the car's wheel set.
WheelController* AddWheelSet(GameObject* root, Wheel* const* wheels, int count) {
    auto* set = root->AddComponent<WheelController>();
    for (int i = 0; i < count; ++i) {
        // Wheels and colliders go into parallel lists per axle, in the order of the array.
        auto& list = wheels[i]->IsFrontWheel ? set->frontWheels : set->rearWheels;
        auto& colliders = wheels[i]->IsFrontWheel ? set->frontWheelColliders : set->rearWheelColliders;
        list.emplace_back(wheels[i]);
        colliders.emplace_back(wheels[i]->GetComponent<WheelCollider>());
    }
    for (int i = 0; i < count; ++i) {
        // One configuration serves a whole axle, and the last wheel of the axle sets it. The
        // wheels of an axle therefore have to be set up alike before this call.
        const WheelController::WheelConfig c(*wheels[i], *wheels[i]->GetComponent<WheelCollider>());
        (wheels[i]->IsFrontWheel ? set->frontDefaultWheel : set->rearDefaultWheel) = c;
    }
    // Racing tyres: more grip, firmer springs and bars.
    for (auto* c : {&set->frontRacingKitWheel, &set->rearRacingKitWheel}) {
        *c = c == &set->frontRacingKitWheel ? set->frontDefaultWheel : set->rearDefaultWheel;
        // These factors work on copies of the default, so the default loop above has to run first;
        // a change to AddWheel's figures carries through to both kits.
        c->spring *= 1.3f;
        c->damper *= 1.2f;
        c->antiRollBar *= 1.5f;
        c->forwardExtremumValue *= 1.1f;
        c->sidewaysExtremumValue *= 1.12f;
        c->sidewaysAsymptoteValue *= 1.1f;
    }
    // Drift set: the rear lets go early and slides on less grip.
    set->frontDriftKitWheel = set->frontDefaultWheel;
    // The front gains a little side grip while the rear below loses a quarter, so the rear peaks
    // at about 0.71 of the front (0.75 / 1.05) and breaks away first.
    set->frontDriftKitWheel.sidewaysExtremumValue *= 1.05f;
    set->rearDriftKitWheel = set->rearDefaultWheel;
    set->rearDriftKitWheel.sidewaysExtremumSlip *= 0.8f;
    set->rearDriftKitWheel.sidewaysExtremumValue *= 0.75f;
    set->rearDriftKitWheel.sidewaysAsymptoteValue *= 0.7f;
    return set;
}

}  // namespace

void FitBrakesToMass(WheelController& set, float mass, float recordTorque) {
    // The record's torque would lock a wheel at once; each axle gets what its
    // tyres can turn into grip under a hard stop, the front most, growing
    // with the body's weight.
    const float k = mass / 1250.0f;
    // At 1250 kg the factor is 1; at 2000 kg it is 1.6, giving shares of 1.232 in front and 0.784
    // at the rear. Both are set afresh on each call, so repeated calls don't add up.
    set.FrontBrakeShare = 0.77f * k;
    set.RearBrakeShare = 0.49f * k;
    // Without a torque there is nothing to cap, and the divisions below would fail; the shares by
    // weight stand.
    if (recordTorque <= 0) return;
    // Past what a loaded tyre holds, more torque only wakes the ABS sooner and
    // the car stops longer: strong brakes stop at the tyre's limit.
    float grip = kBrakeGrip;
    // Takes the peak grip from the front tyres, the last one found counting; with no front
    // collider the everyday value stays.
    for (auto& w : set.frontWheels)
        if (auto* c = w ? w->GetComponent<WheelCollider>() : nullptr) grip = c->forwardFriction.extremumValue;
    // The torque at which tyres carrying the car's full weight reach their grip: 1.2 * 1250 * 9.81
    // * 0.34 is about 5003.
    const float perWheel = grip * mass * 9.81f * kRadius;
    // A front wheel may use 0.3 of that and a rear wheel 0.2, which adds up to the whole over four
    // wheels. With a record torque of 3000 the front share is capped at 1501 / 3000 = 0.50 instead
    // of 0.77, the rear at about 0.33 instead of 0.49.
    set.FrontBrakeShare = std::min(set.FrontBrakeShare, perWheel * 0.3f / recordTorque);
    set.RearBrakeShare = std::min(set.RearBrakeShare, perWheel * 0.2f / recordTorque);
}

// Tries the model's own curve, then the file's default, then the built-in one. A curve with fewer
// than two usable points counts as absent and the search goes on, so the result has at least two
// keys.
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
    // Types without a case keep 1250, the same weight at which FitBrakesToMass uses its shares
    // unscaled. The result also feeds the spring stiffness through the Rigidbody, so a new figure
    // here changes braking and ride together.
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

CarController* BuildDrivableCar(const CarData& record, const Vector3& position, const Quaternion& rotation,
                                ICarControl* control, const CarFrame& frame) {
    GameObject* root = CreateGameObject(record.GetName().empty() ? "Car" : record.GetName());
    // Stays off until the end, so the components don't wake while references such as the wheel
    // list, COM and the vehicle link are still unset.
    root->SetActive(false);
    root->tag = "Car";  // what the fall saver and the scenes look for
    root->transform()->SetPositionAndRotation(position, rotation);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({frame.width, frame.height, frame.length});
    // Lifts the box by half its height so that its underside lies at frame.bottom.
    box->SetCenter({0, frame.bottom + frame.height / 2, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(CarMassFor(record));
    rb->SetAngularDrag(0.05f);
    // The wheels find the car through this before they wake.
    auto* link = root->AddComponent<WheelVehicleLink>();

    const Color paint(0.85f, 0.18f, 0.12f);
    GameObject* body = CreateMeshObject("Body", Mesh::CreateRoundedBox({1.8f, 0.6f, 4.2f}, 0.15f, 3), paint, root->transform());
    body->transform()->SetLocalPosition({0, 0.05f, 0});
    GameObject* cabin = CreateMeshObject("Cabin", Mesh::CreateRoundedBox({1.55f, 0.5f, 2.0f}, 0.2f, 3),
                                         Color(0.15f, 0.2f, 0.28f), root->transform());
    cabin->transform()->SetLocalPosition({0, 0.6f, -0.25f});
    // The mass sits low, near the axles: with the body's own centre a car
    // at full lock tips over on its springs at town speeds.
    GameObject* com = CreateGameObject("COM", root->transform());
    com->transform()->SetLocalPosition({0, kComY, 0.05f});

    // Wheels sit 0.2 m inside the body's side and half a wheelbase from the middle: a width of 1.8
    // and a wheelbase of 2.6 give x = 0.7 and z = 1.3.
    const float x = frame.width / 2 - 0.2f, z = frame.wheelbase / 2;
    const WheelPlace places[4] = {{"FL", {-x, kWheelY, z}, true, false},
                                  {"FR", {x, kWheelY, z}, true, true},
                                  {"RL", {-x, kWheelY, -z}, false, false},
                                  {"RR", {x, kWheelY, -z}, false, true}};
    Wheel* wheels[4];
    for (int i = 0; i < 4; ++i) wheels[i] = AddWheel(root->transform(), places[i], kRadius, false, TyreGripFor(record));
    // Relies on the order FL, FR, RL, RR in places: each wheel is paired with the one across its
    // own axle.
    wheels[0]->AntiRollWheel = wheels[1];
    wheels[1]->AntiRollWheel = wheels[0];
    wheels[2]->AntiRollWheel = wheels[3];
    wheels[3]->AntiRollWheel = wheels[2];
    auto* set = AddWheelSet(root, wheels, 4);
    set->AwakeWheelKitController(link);
    FitBrakesToMass(*set, CarMassFor(record), record.brakeTorque);
    root->AddComponent<VehicleDamageController>();

    auto* car = root->AddComponent<CarController>();
    root->AddComponent<AerodynamicForce>();
    for (auto* w : wheels) car->Wheels.emplace_back(w->GetComponent<WheelDriveLink>());
    car->COM = com->transform();
    car->BaseViews.push_back(body->GetComponent<MeshRenderer>());
    // The curve has to be in place before ApplyCarRecord, whose CloneEngines call reads its keys
    // and rescales them.
    car->Engine.MotorTorqueFromRpmCurve = TorqueCurveFor(record);
    // The template's own gearbox, used until the record's figures arrive.
    car->Gearbox.GearsRatio = {3.6f, 2.2f, 1.5f, 1.1f, 0.9f};
    car->Gearbox.MainRatio = 3.4f;
    GameObject* hitch = CreateGameObject("TrailerConnector", root->transform());
    hitch->transform()->SetLocalPosition({0, -0.1f, -2.3f});
    car->TrailerConnectorPosition = hitch->transform();
    // Gives the wheels' link its car before the root is switched on.
    link->SetCar(car);
    if (control) car->SetCarControl(control);
    root->SetActive(true);
    return car;
}

CarController* CreateDrivableCar(const CarData& record, const Vector3& position, const Quaternion& rotation,
                                 ICarControl* control, const CarFrame& frame) {
    CarController* car = BuildDrivableCar(record, position, rotation, control, frame);
    // Runs on the finished, active car: it looks up the wheel set and the Rigidbody on it and
    // overwrites the template's figures.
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
    // The bed ends at z = 1.3 and the bar is 1 m long, so centred at 1.8 it reaches exactly to the
    // connector at 2.3. The connector's height of -0.1 matches the car's own hitch.
    bar->transform()->SetLocalPosition({0, -0.1f, 1.8f});
    GameObject* connector = CreateGameObject("Connector", root->transform());
    connector->transform()->SetLocalPosition({0, -0.1f, 2.3f});
    GameObject* leg = CreateMeshObject("SupportLeg", Mesh::CreateBox({0.1f, 0.5f, 0.1f}), Color(0.2f, 0.2f, 0.2f),
                                       root->transform());
    leg->transform()->SetLocalPosition({0, -0.45f, 2.1f});
    auto* link = root->AddComponent<WheelVehicleLink>();
    Wheel* l = AddWheel(root->transform(), {"L", {-0.8f, kWheelY, 0}, false, false}, kRadius);
    Wheel* r = AddWheel(root->transform(), {"R", {0.8f, kWheelY, 0}, false, true}, kRadius);
    auto* trailer = root->AddComponent<TrailerController>();
    for (Wheel* w : {l, r}) {
        // AddWheel makes non-front wheels driven and handbraked; a trailer wheel has to roll
        // freely, so both are cleared.
        w->DriveWheel = false;
        w->HandBrakeWheel = false;
        w->MaxBrakeTorque = 800;
        w->AntiRollBar = 0;
        trailer->Wheels.emplace_back(w->GetComponent<WheelDriveLink>());
    }
    link->SetVehicle(trailer);
    // Finds the bed by the name it was created with, so the two strings have to stay equal.
    trailer->BaseViews.push_back(root->transform()->Find("Bed")->GetComponent<MeshRenderer>());
    trailer->TrailerConnectorPosition = connector->transform();
    trailer->TrailerSupportObject = leg;
    // The leg is 0.5 m tall, so its foot is at -0.35 when hitched and at -0.70 when standing
    // alone, about where the wheels touch at full droop (-0.15 - 0.2 - 0.34 = -0.69). It is
    // created in the lowered position.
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
    auto* link = root->AddComponent<WheelVehicleLink>();
    // The bike flag selects BikeWheel and leaves out the anti-roll bar. The front wheel steers and
    // the rear one drives, as AddWheel sets by default.
    Wheel* front = AddWheel(root->transform(), {"Front", {0, kWheelY, 0.75f}, true, false}, 0.32f, true);
    Wheel* rear = AddWheel(root->transform(), {"Rear", {0, kWheelY, -0.75f}, false, false}, 0.32f, true);
    front->MaxBrakeTorque = 900;
    rear->MaxBrakeTorque = 700;
    auto* bike = root->AddComponent<BikeController>();
    bike->Wheels.emplace_back(front->GetComponent<WheelDriveLink>());
    bike->Wheels.emplace_back(rear->GetComponent<WheelDriveLink>());
    link->SetCar(bike);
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
    // The bike has no record and no WheelController, so it runs these steps itself. The engine
    // figures above have to be set first, since the kits are copied from them.
    bike->CloneEngines();
    bike->CloneGearbox();
    bike->CloneSteer();
    bike->ResetDriveWheels();
    // Fills the table TransmissionStep drives from: with 2.8 * 3.2 first gear comes to 8.96 and
    // third to 4.8, unless the main-ratio limit lowers them.
    bike->CalculateAllGearsRatio();
    return bike;
}

}  // namespace VQ
