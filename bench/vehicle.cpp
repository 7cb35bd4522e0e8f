// Cost of one full car step (vehicle base, drivetrain and four wheels, with
// the frame's fixed step) against Bullet's btRaycastVehicle with the same
// chassis in the same binary, on the 20 000-triangle ground mesh.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "driving/vehicle/CarTemplate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/physics/PhysicsFixture.h"

namespace {
using namespace engine;
using namespace physics_test;

// The grid is 200 m wide and centred on the origin, so it reaches 100 m each way. Start places
// must stay well within that, as there is nothing to drive on beyond it.
constexpr int kGrid = 100;         // 100 × 100 quads = 20 000 triangles
constexpr float kCell = 2.0f;      // metres per quad
constexpr float kSpacing = 40.0f;  // between cars

// Gentle bumps of at most 5 cm up or down, enough to keep the suspension working without throwing
// a car off its circle.
float Height(float x, float z) { return 0.05f * std::sin(x * 0.7f) * std::cos(z * 0.5f); }

// Both benchmarks build their ground here, so they drive on the same triangles. Vertices are
// stored with j running fastest, 101 for each i because 100 quads need 101 edges.
std::shared_ptr<CollisionMesh> GroundMesh() {
    auto m = std::make_shared<CollisionMesh>();
    float half = kGrid * kCell * 0.5f;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            float x = -half + i * kCell, z = -half + j * kCell;
            m->vertices.push_back({x, Height(x, z), z});
        }
    // Turns a grid corner into its vertex index and must match the push order above: corner (2, 3)
    // is 2 * 101 + 3 = 205.
    auto at = [](int i, int j) { return i * (kGrid + 1) + j; };
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            // Each quad is split along the diagonal from (i, j + 1) to (i + 1, j). Both triangles
            // are wound so that the cross product of their edges points up; swapping two indices
            // would turn the face over.
            m->triangles.insert(m->triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            m->triangles.insert(m->triangles.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    return m;
}

// Places cars four to a row around the origin. Car 5 is row 1, column 1, so x = (1 - 1.5) * 40 =
// -20 and z = (1 - 0.5) * 40 = 20. Eight cars fill two rows exactly and reach 60 m out in x; more
// would make the layout grow towards positive z only.
Vector3 CarStart(int i) {
    int row = i / 4, col = i % 4;
    return {(col - 1.5f) * kSpacing, TestCar::RestHeight() + 0.05f, (row - 0.5f) * kSpacing};
}


// Times whole runtime frames with the given number of cars on the ground, after a warm-up that is
// not timed. The runtime is global, hence the reset before the scene is built and again at the
// end.
void BM_CarController(benchmark::State& state) {
    bool mesh = state.range(0) != 0;
    int cars = (int)state.range(1);
    Debug::SetEnabled(false);
    Runtime::Reset();
    if (mesh) {
        GameObject* g = CreateGameObject("Ground");
        g->AddComponent<MeshCollider>()->SetSharedMesh(GroundMesh());
    } else {
        Ground(1000.0f);
    }
    CarData record;
    record.GearsRatio = {3.6f, 2.2f, 1.5f, 1.1f, 0.9f};
    std::vector<VQ::CarController*> fleet;
    std::vector<VQ::ScriptedCarControl*> controls;
    for (int i = 0; i < cars; ++i) {
        Vector3 p = CarStart(i);
        // Together with the 0.05 in CarStart the car begins 0.07 m above its rest height, so it
        // drops onto its wheels during the warm-up.
        auto* car = VQ::CreateDrivableCar(record, {p.x, p.y + 0.02f, p.z}, Quaternion::identity());
        auto* control = car->gameObject()->AddComponent<VQ::ScriptedCarControl>();
        car->SetCarControl(control);
        car->EngineCanConsumeFuel = false;  // long runs would empty the tank
        control->horizontal = 0.8f;  // circles on its patch of ground
        fleet.push_back(car);
        controls.push_back(control);
    }
    // Holds each car near 10 m/s by full throttle below that speed and none above it. fleet and
    // controls are filled side by side, so one index serves both. BulletScene::Drive uses the same
    // limit to keep the two loads alike.
    auto drive = [&] {
        for (size_t i = 0; i < fleet.size(); ++i) controls[i]->acceleration = fleet[i]->CurrentSpeed() < 10.0f ? 1.0f : 0.0f;
    };
    Runtime& rt = Runtime::Current();
    // 200 steps of 0.02 s are 4 s of simulated driving, so the timed loop sees moving cars and not
    // the start.
    for (int i = 0; i < 200; ++i) {  // start the engines, settle and get moving
        drive();
        rt.StepFrames(1, 0.02f);
    }
    for (auto _ : state) {
        drive();
        rt.StepFrames(1, 0.02f);
    }
    float speed = 0;
    // Dividing each term by the number of cars gives the mean speed. It shows whether the cars
    // were really driving, and whether the two benchmarks ran at a similar pace.
    for (auto* c : fleet) speed += c->CurrentSpeed() / (float)cars;
    // An inverted rate is time per item: 1000 iterations with 8 cars are 8000 car steps, and 0.4 s
    // for them reads as 50 µs each. This makes runs with different numbers of cars comparable.
    state.counters["car_step"] =
        benchmark::Counter((double)state.iterations() * cars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["speed"] = speed;
    Runtime::Reset();
}

// The same scene in a bare Bullet world driven by btRaycastVehicle.
struct BulletScene {
    // Bullet's objects keep bare pointers to one another, so the order of these members matters:
    // each is declared after what it points to and is therefore destroyed before it. The cars come
    // last and go first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The mesh shape reads its triangles from here for as long as it lives, so this must outlive
    // groundShape.
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> groundShape;
    std::unique_ptr<btRigidBody> ground;
    // Bullet takes half extents, so the box is 1.8 m wide, 0.5 m high and 4.2 m long.
    btBoxShape chassisBox{btVector3(0.9f, 0.25f, 2.1f)};
    btCompoundShape chassisShape;
    btDefaultVehicleRaycaster raycaster{&world};
    // The vehicle points to the body and the body to its motion state; declared in this order,
    // they are destroyed from the vehicle back.
    struct Car {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };
    std::vector<Car> cars;

    BulletScene(bool mesh, int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btTransform groundPose = btTransform::getIdentity();
        if (mesh) {
            auto m = GroundMesh();
            triangles = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i < m->triangles.size(); i += 3) {
                auto v = [&](size_t k) {
                    const Vector3& p = m->vertices[(size_t)m->triangles[i + k]];
                    return btVector3(p.x, p.y, p.z);
                };
                triangles->addTriangle(v(0), v(1), v(2));
            }
            groundShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        } else {
            groundShape = std::make_unique<btBoxShape>(btVector3(500, 0.5f, 500));
            groundPose.setOrigin(btVector3(0, -0.5f, 0));
        }
        // A mass of zero makes the body static. It has no motion state, so its pose is set
        // directly.
        ground = std::make_unique<btRigidBody>(0.0f, nullptr, groundShape.get());
        ground->setWorldTransform(groundPose);
        world.addRigidBody(ground.get());
        // Centre of mass 0.1 m low and 0.05 m forward, as on our car.
        btVector3 com(0, -0.1f, 0.05f);
        // Bullet puts a body's origin at its centre of mass. The box is therefore shifted by -com,
        // and the start pose and the wheel points below make up for the same offset.
        chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), -com), &chassisBox);
        btVector3 inertia;
        chassisShape.calculateLocalInertia(1200.0f, inertia);
        for (int i = 0; i < count; ++i) {
            Car c;
            Vector3 p = CarStart(i);
            c.motion = std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z) + com));
            c.body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1200.0f, c.motion.get(), &chassisShape, inertia));
            // A body that fell asleep would be skipped by the solver and make the step look
            // cheaper than it is.
            c.body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(c.body.get());
            btRaycastVehicle::btVehicleTuning tuning;
            // Bullet scales these by the chassis mass.
            tuning.m_suspensionStiffness = 35000.0f / 1200.0f;
            // 4500 / 1200 gives 3.75, used for both directions of travel.
            tuning.m_suspensionDamping = 4500.0f / 1200.0f;
            tuning.m_suspensionCompression = 4500.0f / 1200.0f;
            tuning.m_maxSuspensionTravelCm = 20.0f;
            tuning.m_frictionSlip = 1.0f;
            tuning.m_maxSuspensionForce = 20000.0f;
            c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), &raycaster);
            // Right, up and forward are the x, y and z axes; the wheel points below are written
            // for that.
            c.vehicle->setCoordinateSystem(0, 1, 2);
            // Front wheels come first, then the rear ones. Drive relies on this order: it steers
            // wheels 0 and 1 and powers 2 and 3.
            const btVector3 at[4] = {{-0.8f, TestCar::kWheelY, 1.35f},
                                     {0.8f, TestCar::kWheelY, 1.35f},
                                     {-0.8f, TestCar::kWheelY, -1.35f},
                                     {0.8f, TestCar::kWheelY, -1.35f}};
            for (int w = 0; w < 4; ++w)
                c.vehicle->addWheel(at[w] - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), TestCar::kTravel,
                                    TestCar::kRadius, tuning, w < 2);
            // As an action the vehicle is updated inside stepSimulation, so its cost is part of
            // the timed step.
            world.addAction(c.vehicle.get());
            // Moving a Car moves only its owning pointers. The objects stay where they are on the
            // heap, so what the world has registered stays valid as the vector grows.
            cars.push_back(std::move(c));
        }
    }
    // The world holds bare pointers to these objects, so they are taken out before the members are
    // destroyed.
    ~BulletScene() {
        for (auto& c : cars) {
            world.removeAction(c.vehicle.get());
            world.removeRigidBody(c.body.get());
        }
        world.removeRigidBody(ground.get());
    }
    // Must run before every step. Dividing 400 by the wheel radius turns a torque into a force at
    // the tyre, applied to each rear wheel while the car is below 10 m/s, which is 36 km/h in
    // Bullet's reading.
    void Drive() {
        for (auto& c : cars) {
            float speed = c.vehicle->getCurrentSpeedKmHour() / 3.6f;
            float force = speed < 10.0f ? 400.0f / TestCar::kRadius : 0.0f;
            c.vehicle->applyEngineForce(force, 2);
            c.vehicle->applyEngineForce(force, 3);
            c.vehicle->setSteeringValue(-20.0f * Mathf::Deg2Rad, 0);
            c.vehicle->setSteeringValue(-20.0f * Mathf::Deg2Rad, 1);
        }
    }
};

void BM_RaycastVehicle(benchmark::State& state) {
    bool mesh = state.range(0) != 0;
    int cars = (int)state.range(1);
    BulletScene scene(mesh, cars);
    for (int i = 0; i < 100; ++i) {
        scene.Drive();
        // With zero substeps Bullet advances once by exactly the time given, instead of cutting it
        // into its own fixed steps, so one call matches one 0.02 s frame.
        scene.world.stepSimulation(0.02f, 0);
    }
    for (auto _ : state) {
        scene.Drive();
        scene.world.stepSimulation(0.02f, 0);
    }
    float speed = 0;
    for (auto& c : scene.cars) speed += (float)c.vehicle->getCurrentSpeedKmHour() / 3.6f / (float)cars;
    state.counters["car_step"] =
        benchmark::Counter((double)state.iterations() * cars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["speed"] = speed;
}

// Arguments: ground (0 plane, 1 mesh), cars.
BENCHMARK(BM_CarController)->ArgNames({"mesh", "cars"})->Args({1, 1})->Args({1, 8});
// The arguments equal those of the other benchmark, so the results can be read in pairs, and eight
// cars against one shows how the cost per car scales.
BENCHMARK(BM_RaycastVehicle)->ArgNames({"mesh", "cars"})->Args({1, 1})->Args({1, 8});

}  // namespace

BENCHMARK_MAIN();
