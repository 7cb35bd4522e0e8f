// Cost of one physics step per car: our wheel colliders against Bullet's
// btRaycastVehicle with the same chassis, on a flat plane and on a
// 20 000-triangle ground mesh, with 1 and 8 cars.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "tests/physics/PhysicsFixture.h"

namespace {
using namespace engine;
using namespace physics_test;

constexpr int kGrid = 100;         // 100 × 100 quads = 20 000 triangles
constexpr float kCell = 2.0f;      // metres per quad
constexpr float kSpacing = 40.0f;  // between cars

// Gentle bumps of at most 5 cm up or down, so the mesh is not flat but the cars can still hold
// their circle.
float Height(float x, float z) { return 0.05f * std::sin(x * 0.7f) * std::cos(z * 0.5f); }

// A square grid centred on the origin, from -100 to 100 m on both axes, with 101 × 101 vertices
// for its 100 × 100 quads. Both physics engines get their mesh ground from here.
std::shared_ptr<CollisionMesh> GroundMesh() {
    auto m = std::make_shared<CollisionMesh>();
    float half = kGrid * kCell * 0.5f;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            float x = -half + i * kCell, z = -half + j * kCell;
            m->vertices.push_back({x, Height(x, z), z});
        }
    // Index of a grid vertex. A row holds 101 of them, so at(1, 0) is 101.
    auto at = [](int i, int j) { return i * (kGrid + 1) + j; };
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            // Two triangles per quad, both ordered so that the cross product of their edges points
            // up.
            m->triangles.insert(m->triangles.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            m->triangles.insert(m->triangles.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    return m;
}

// Rows of four around the origin: cars 0 to 3 stand at x = -60, -20, 20 and 60 with z = -20, cars
// 4 to 7 at z = 20. They start 5 cm above their rest height and drop onto their wheels.
Vector3 CarStart(int i) {
    int row = i / 4, col = i % 4;
    return {(col - 1.5f) * kSpacing, TestCar::RestHeight() + 0.05f, (row - 0.5f) * kSpacing};
}

// Both cars circle on the same path at the same speed: the same steer angle
// and the same speed hold (drive torque per rear wheel, N·m).
constexpr float kTargetSpeed = 10.0f;  // m/s
constexpr float kSteer = 20.0f;        // degrees
// Holds the speed: 500 at the target, more below it and less above. The full 1500 applies up to
// about 8.3 m/s, and from about 10.8 m/s the torque is zero, never negative, so it does not brake.
float DriveTorque(float speed) { return std::clamp(500.0f + (kTargetSpeed - speed) * 600.0f, 0.0f, 1500.0f); }

void DriveOurs(TestCar& car) {
    car.Drive(DriveTorque(car.ForwardSpeed()));
    car.Steer(kSteer);
}

// Runs our wheel colliders. The 100 steps before the timed loop are 2 simulated seconds, in which
// the cars land and pick up speed.
void BM_WheelCollider(benchmark::State& state) {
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
    std::vector<TestCar> fleet;
    for (int i = 0; i < cars; ++i) fleet.push_back(MakeCar(CarStart(i)));
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < 100; ++i) {  // settle and get moving
        for (auto& c : fleet) DriveOurs(c);
        world.FixedStep(0.02f);
    }
    for (auto _ : state) {
        for (auto& c : fleet) DriveOurs(c);
        world.FixedStep(0.02f);
    }
    // Speed and turning rate after the last step, averaged over the cars. They show whether both
    // vehicle models really drove the same circle, without which the times could not be compared.
    float speed = 0, yaw = 0;
    for (auto& c : fleet) {
        speed += c.ForwardSpeed() / (float)cars;
        yaw += std::fabs(c.rb->angularVelocity().y) / (float)cars;
    }
    state.counters["radius"] = yaw > 0 ? speed / yaw : 0.0f;  // m, of the circle driven
    // Inverting the rate gives seconds per car and step: 8 cars stepped in 80 µs show as 10 µs.
    state.counters["car_step"] =
        benchmark::Counter((double)state.iterations() * cars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["speed"] = speed;
    Runtime::Reset();
}

// The same scene in a bare Bullet world driven by btRaycastVehicle.
struct BulletScene {
    // The order of the members matters. The world takes pointers to the four objects before it, so
    // they must be built first, and as members are destroyed in reverse they also outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> groundShape;
    std::unique_ptr<btRigidBody> ground;
    btBoxShape chassisBox{btVector3(0.9f, 0.25f, 2.1f)};
    btCompoundShape chassisShape;
    btDefaultVehicleRaycaster raycaster{&world};
    // Bullet keeps raw pointers to these objects. Holding them by unique_ptr leaves their
    // addresses unchanged when a Car is moved into the vector or the vector grows. The vehicle is
    // destroyed before its body, and the body before its motion state.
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
            // The shape reads the triangles through this pointer and does not copy them, so the
            // triangle mesh has to outlive it.
            groundShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        } else {
            // Bullet boxes take half extents: this one is 1000 m wide and 1 m thick, and lowering
            // it by 0.5 m puts its top at y = 0.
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
        // A Bullet body's origin is its centre of mass. The box is therefore shifted by -com
        // inside the compound, the start pose by +com and the wheel mounts by -com, so a front
        // wheel at z = 1.35 is given as 1.30. These three shifts must change together.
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
            // Bullet puts slow bodies to sleep, and a sleeping car would neither react to its
            // wheels nor cost a full step.
            c.body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(c.body.get());
            btRaycastVehicle::btVehicleTuning tuning;
            // Bullet scales these by the chassis mass.
            tuning.m_suspensionStiffness = 35000.0f / 1200.0f;
            tuning.m_suspensionDamping = 4500.0f / 1200.0f;
            tuning.m_suspensionCompression = 4500.0f / 1200.0f;
            // In centimetres, unlike the other lengths here: 20 means 0.2 m.
            tuning.m_maxSuspensionTravelCm = 20.0f;
            tuning.m_frictionSlip = 1.0f;
            tuning.m_maxSuspensionForce = 20000.0f;
            c.vehicle = std::make_unique<btRaycastVehicle>(tuning, c.body.get(), &raycaster);
            // Axis indices for right, up and forward: x, y and z.
            c.vehicle->setCoordinateSystem(0, 1, 2);
            // Front pair first, then the rear pair. Drive relies on this order when it steers
            // wheels 0 and 1 and drives 2 and 3.
            const btVector3 at[4] = {{-0.8f, TestCar::kWheelY, 1.35f},
                                     {0.8f, TestCar::kWheelY, 1.35f},
                                     {-0.8f, TestCar::kWheelY, -1.35f},
                                     {0.8f, TestCar::kWheelY, -1.35f}};
            for (int w = 0; w < 4; ++w)
                c.vehicle->addWheel(at[w] - com, btVector3(0, -1, 0), btVector3(-1, 0, 0), TestCar::kTravel,
                                    TestCar::kRadius, tuning, w < 2);
            // As an action of the world, the vehicle is updated inside each simulation step, so
            // its wheel rays and forces are part of the measured time.
            world.addAction(c.vehicle.get());
            cars.push_back(std::move(c));
        }
    }
    // The cars and the ground are declared after the world and so are destroyed before it. They
    // are taken out here while they still exist, or the world would be left with dangling
    // pointers.
    ~BulletScene() {
        for (auto& c : cars) {
            world.removeAction(c.vehicle.get());
            world.removeRigidBody(c.body.get());
        }
        world.removeRigidBody(ground.get());
    }
    void Drive() {
        for (auto& c : cars) {
            float speed = c.vehicle->getCurrentSpeedKmHour() / 3.6f;
            // Bullet wants a force at the tyre where our car takes a torque, so the torque is
            // divided by the wheel radius. Each rear wheel gets the full value.
            float force = DriveTorque(speed) / TestCar::kRadius;
            c.vehicle->applyEngineForce(force, 2);
            c.vehicle->applyEngineForce(force, 3);
            // Radians, with the sign opposite to the angle DriveOurs passes.
            c.vehicle->setSteeringValue(-kSteer * Mathf::Deg2Rad, 0);
            c.vehicle->setSteeringValue(-kSteer * Mathf::Deg2Rad, 1);
        }
    }
};

void BM_RaycastVehicle(benchmark::State& state) {
    bool mesh = state.range(0) != 0;
    int cars = (int)state.range(1);
    BulletScene scene(mesh, cars);
    for (int i = 0; i < 100; ++i) {
        scene.Drive();
        // With 0 substeps Bullet advances by exactly the 0.02 s given, one step per call.
        // Otherwise it would cut the time into its own fixed steps, and a call could do none or
        // several.
        scene.world.stepSimulation(0.02f, 0);
    }
    for (auto _ : state) {
        scene.Drive();
        scene.world.stepSimulation(0.02f, 0);
    }
    float speed = 0, yaw = 0;
    for (auto& c : scene.cars) {
        speed += (float)c.vehicle->getCurrentSpeedKmHour() / 3.6f / (float)cars;
        yaw += std::fabs((float)c.body->getAngularVelocity().y()) / (float)cars;
    }
    state.counters["radius"] = yaw > 0 ? speed / yaw : 0.0f;  // m, of the circle driven
    state.counters["car_step"] =
        benchmark::Counter((double)state.iterations() * cars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["speed"] = speed;
}

// Arguments: ground (0 plane, 1 mesh), cars.
BENCHMARK(BM_WheelCollider)->ArgNames({"mesh", "cars"})->Args({0, 1})->Args({0, 8})->Args({1, 1})->Args({1, 8});
// The same argument sets as for the wheel colliders, so the two result tables can be compared row
// by row.
BENCHMARK(BM_RaycastVehicle)->ArgNames({"mesh", "cars"})->Args({0, 1})->Args({0, 8})->Args({1, 1})->Args({1, 8});

}  // namespace

BENCHMARK_MAIN();
