// Tuning values, kits, plates and wheel looks; new-tuning records, queries,
// the controller's show logic and the purchase bookkeeping.
#include <gtest/gtest.h>

#include <cmath>

#include "CarSystemsSupport.h"
#include "base/hub/GameObjectAnimationEvents.h"
#include "core/money/CashCalls.h"
#include "model/save/GameDataHandler.h"
#include "engine/render/Texture.h"

namespace systest {
namespace {

using Kit = CarData::CarKit;

// Connects the tuning system to the test car and gives it three plate textures named plate0 to
// plate2, so a test can tell by name which one a renderer shows.
class Tuning : public CarSystems {
protected:
    void SetUp() override {
        CarSystems::SetUp();
        car.container.carTuningSystem.Init(&car);
        car.container.carTuningSystem.carPlateData = std::make_shared<CarPlateTextures>();
        for (int i = 0; i < 3; ++i) {
            auto t = std::make_shared<engine::Texture2D>(2, 2);
            t->name = "plate" + std::to_string(i);
            car.container.carTuningSystem.carPlateData->plateTypes.push_back(t);
        }
    }
    CarTuningSystem& T() { return car.container.carTuningSystem; }
    // Maps 0 to 3 to front left, front right, rear left and rear right, the numbering used by Roll
    // and X. Any other index also yields the rear right wheel.
    engine::WheelCollider* W(int i) {
        auto& p = car.container.carPartController;
        return (i == 0 ? p.flWheel : i == 1 ? p.frWheel : i == 2 ? p.rlWheel : p.rrWheel).get();
    }
    // Returns the wheel's roll as a signed angle, so a stored 358 reads as -2. Each call also
    // checks that the other two axes are at zero, which is how the camber tests prove that only
    // the forward axis turns.
    float Roll(int i) {
        auto e = W(i)->transform()->localEulerAngles();
        EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), 0.0f, 1e-3f);
        return e.z > 180 ? e.z - 360 : e.z;
    }
    float X(int i) { return W(i)->transform()->localPosition().x; }
};

TEST_F(Tuning, CamberTurnsAboutTheForwardAxisOnly) {
    // Starts the front left wheel with a pitch and yaw that the first camber update must clear, or
    // the checks inside Roll fail.
    W(0)->transform()->SetLocalEulerAngles({10, 20, 0});
    // Left wheels roll by minus the camber and right wheels by plus, so 2 in front gives -2 and 2.
    // The zero row after it shows that camber is set outright and not added to the previous turn.
    struct Case {
        float front, rear;
    } cases[] = {{2, 1}, {0, 0}, {-3, 4.5f}};
    for (const auto& c : cases) {
        T().UpdateCamber(c.front, c.rear);
        EXPECT_NEAR(Roll(0), -c.front, 1e-3f);
        EXPECT_NEAR(Roll(1), c.front, 1e-3f);
        EXPECT_NEAR(Roll(2), -c.rear, 1e-3f);
        EXPECT_NEAR(Roll(3), c.rear, 1e-3f);
    }
}

TEST_F(Tuning, TrackWidthFromEachAxlesOwnDefault) {
    // Front default -0.8 (the wheel controller's), rear -0.75 (the rear wheels' own).
    struct Case {
        // The added width moves each wheel outwards from its default: -0.8 - 0.05 = -0.85 on the
        // left and 0.85 on the right. In the second row the front returns to -0.8, so a new width
        // replaces the last one instead of adding to it.
        float front, rear, fl, fr, rl, rr;
    } cases[] = {{0.05f, 0, -0.85f, 0.85f, -0.75f, 0.75f}, {0, 0.1f, -0.8f, 0.8f, -0.85f, 0.85f}};
    for (const auto& c : cases) {
        T().UpdateTrackWidth(c.front, c.rear);
        EXPECT_NEAR(X(0), c.fl, 1e-5f);
        EXPECT_NEAR(X(1), c.fr, 1e-5f);
        EXPECT_NEAR(X(2), c.rl, 1e-5f);
        EXPECT_NEAR(X(3), c.rr, 1e-5f);
    }
    EXPECT_FLOAT_EQ(T().defaultRearTrackWidth(), -0.75f);
    EXPECT_FLOAT_EQ(W(2)->transform()->localPosition().z, -1.3f);  // length and height kept
}

// The Set methods write the car's record, the Update methods only preview on the car, and the
// Restore methods show the record again. The test goes through this for suspension, camber, plate
// number and wheel model.
TEST_F(Tuning, SetUpdateRestoreSeparation) {
    T().SetSuspension(0.3f, 0.25f);
    T().UpdateSuspension(0.6f, 0.55f);
    EXPECT_FLOAT_EQ(W(0)->suspensionDistance, 0.6f);
    EXPECT_FLOAT_EQ(car.data->frontSuspension, 0.3f);  // the preview never reaches the record
    // The previewed 0.6 and 0.55 must give way to the recorded 0.3 in front and 0.25 at the rear.
    T().RestoreAll();
    EXPECT_FLOAT_EQ(W(1)->suspensionDistance, 0.3f);
    EXPECT_FLOAT_EQ(W(3)->suspensionDistance, 0.25f);

    T().SetCamber(2, 1);
    T().UpdateCamber(5, 5);
    // The left wheel returns to -2, the recorded front camber, and not to the previewed 5.
    T().RestoreCamber();
    EXPECT_NEAR(Roll(0), -2, 1e-3f);

    T().SetPlateNumber("AB 123");
    T().UpdatePlateNumber("ZZ 999");
    EXPECT_EQ(car.data->plateNumber, "AB 123");

    T().SetWheelModel(3);
    T().UpdateWheelModel(7);
    EXPECT_EQ(car.data->wheelModelType, 3);
    // The last look sent to the wheels must be the recorded 3, replacing the previewed 7.
    T().RestoreWheelModel();
    EXPECT_EQ(car.wheels.looks.back(), 3);
}

TEST_F(Tuning, FrontLightStoredAsHexAndPassedToTheLamps) {
    auto* l = car.root->AddComponent<CarLightingSystem>();
    car.lighting = l;
    // Each channel is scaled to 0-255 and rounded: 0.5 * 255 = 127.5 becomes 128, which is 80 in
    // hex.
    T().SetFrontLight(engine::Color(1, 0.5f, 0));
    EXPECT_EQ(car.data->headLightColorHex, "FF8000");
    T().UpdateFrontLight(engine::Color(0, 0, 1));
    EXPECT_EQ(l->frontLightColor, engine::Color(0, 0, 1));
    T().RestoreFrontLight();
    // The colour comes back from the hex text, so green is 128 / 255, about 0.502, and not the 0.5
    // first given.
    EXPECT_NEAR(l->frontLightColor.g, 128 / 255.0f, 1e-4f);
}

TEST_F(Tuning, PlateTextureAndOutOfRangeIndex) {
    T().SetPlateType(1);
    // The plate texture sits in material slot 2 of the body renderer, so a renderer needs at least
    // three slots to take it.
    auto tex = bodyR->sharedMaterials()[2]->mainTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name, "plate1");
    T().SetPlateType(9);  // beyond the list: the first plate, logged
    EXPECT_EQ(bodyR->sharedMaterials()[2]->mainTexture()->name, "plate0");
    EXPECT_TRUE(Logged("showing the first plate"));
    // A renderer with too few slots is skipped with the warning; the others still take it.
    auto* small = Renderer(car.root->transform(), 2, "Small");
    // The renderer with two slots comes first, so plate2 on the second one shows that the loop
    // goes on after the warning.
    car.body = {small, bodyR};
    T().UpdatePlateType(2);
    EXPECT_TRUE(Logged("Material index out of bounds. PAINTING FAILED!"));
    EXPECT_EQ(bodyR->sharedMaterials()[2]->mainTexture()->name, "plate2");
    // No plate part: warned, nothing changes.
    car.container.carPartController.bodyParts.erase(car.container.carPartController.bodyParts.begin() + 2);
    // Asks for a plate other than the one on show, so an unchanged plate2 proves that nothing was
    // painted.
    T().UpdatePlateType(0);
    EXPECT_TRUE(Logged("There is no Body Part"));
    EXPECT_EQ(bodyR->sharedMaterials()[2]->mainTexture()->name, "plate2");
}

// Each kit must both enter the record and reach the vehicle as its own call. The wheel kits use
// two numberings that do not match: the racing kit is kit 3 for the vehicle but wheel type 1 in
// the record.
TEST_F(Tuning, KitMapping) {
    struct Case {
        Kit kit;
        const char* call;
        int wheelType;
    } cases[] = {{Kit::ABS, "abs on", 0},           {Kit::TCS, "tcs on", 0},
                 {Kit::Turbo, "turbo on", 0},       {Kit::Supercharger, "supercharger on", 0},
                 {Kit::StraightCutGearbox, "straightcut on", 0}, {Kit::Nos, "boost on", 0},
                 {Kit::RacingKit, "kit 3", 1},      {Kit::DriftKit, "kit 2", 2},
                 {Kit::DefaultKit, "kit 1", 0}};
    for (const auto& c : cases) {
        // Cleared for each case, so the last call checked below belongs to this kit and not to the
        // one before.
        car.drive->calls.clear();
        T().BuyAndUseKit(c.kit);
        EXPECT_TRUE(car.data->CheckHaveKit(c.kit)) << c.call;
        ASSERT_FALSE(car.drive->calls.empty()) << c.call;
        EXPECT_EQ(car.drive->calls.back(), c.call);
        // Only the three wheel kits change the wheel type, so the zeros in the other rows are not
        // compared.
        if (c.kit == Kit::RacingKit || c.kit == Kit::DriftKit || c.kit == Kit::DefaultKit) {
            EXPECT_EQ(car.data->currentWheelType, c.wheelType);
        }
    }
    // A value outside the enumeration has no mapping and must throw rather than be ignored.
    EXPECT_THROW(T().BuyAndUseKit(static_cast<Kit>(42)), std::out_of_range);
}

// Buying a second wheel kit keeps the first one owned, and only the active wheel type moves, here
// from 1 to 2. Restoring has to go by that type, since ownership alone would not settle which of
// the two to fit.
TEST_F(Tuning, WheelKitsSideBySideAndRestoreSelectsTheActiveOne) {
    T().BuyAndUseKit(Kit::RacingKit);
    T().BuyAndUseKit(Kit::DriftKit);
    EXPECT_TRUE(car.data->CheckHaveKit(Kit::RacingKit));
    EXPECT_TRUE(car.data->CheckHaveKit(Kit::DriftKit));
    EXPECT_EQ(car.data->currentWheelType, 2);
    car.drive->calls.clear();
    T().RestoreKit();
    EXPECT_EQ(car.drive->calls.back(), "kit 2");
    // Everything off first, in order.
    std::vector<std::string> first(car.drive->calls.begin(), car.drive->calls.begin() + 6);
    // All six switches go off in exactly this order before the last call selects kit 2.
    std::vector<std::string> want = {"boost off", "turbo off", "supercharger off", "straightcut off", "abs off", "tcs off"};
    EXPECT_EQ(first, want);
}

// Buying fills the tank from 1.5 to the capacity of 5. Restoring must leave a half-used tank at 2,
// or every restore would hand out a free refill.
TEST_F(Tuning, NosRefillsOnPurchaseButNotOnRestore) {
    car.data->nosCapacity = 5;
    car.drive->boost = 1.5f;
    T().BuyAndUseKit(Kit::Nos);
    EXPECT_FLOAT_EQ(car.drive->boost, 5);
    car.drive->boost = 2;
    T().RestoreKit();
    EXPECT_FLOAT_EQ(car.drive->boost, 2);
}

// Load applies the suspension and the wheel model and stores the lamp colour again. The wheel
// model is expected to arrive three times, so a change in how often Load passes it on fails here.
TEST_F(Tuning, LoadOrder) {
    car.data->wheelModelType = 4;
    car.data->frontSuspension = 0.4f;
    car.data->headLightColorHex = "ff0000";
    car.data->frontCamber = 3;
    T().Load();
    EXPECT_FLOAT_EQ(W(0)->suspensionDistance, 0.4f);
    EXPECT_EQ(car.data->headLightColorHex, "FF0000");  // stored again, normalised
    EXPECT_NEAR(Roll(0), 0, 1e-3f);                     // camber waits for RestoreAll
    std::vector<int> looks = {4, 4, 4};
    EXPECT_EQ(car.wheels.looks, looks);
}

// --- wheel looks ---

TEST(WheelLooks, OwnCopyCompletedAndOutOfRangeIgnored) {
    // These tests have no fixture, so each resets the runtime itself at the start and at the end
    // to keep its objects away from other tests.
    engine::Runtime::Reset();
    auto shared = std::make_shared<CarWheelLooks>();
    // Five looks without any LOD meshes, so the wheel has to fill those in itself.
    for (int i = 0; i < 5; ++i) {
        CarWheelLooks::Appearance a;
        a.wheelMesh = engine::Mesh::CreateBox();
        a.brakeMesh = engine::Mesh::CreateBox();
        a.wheelMaterials = {std::make_shared<engine::Material>("Lit", "rim" + std::to_string(i))};
        shared->appearances.push_back(a);
    }
    auto* go = engine::CreateGameObject("Wheel");
    auto* rim = engine::CreateGameObject("Rim", go->transform());
    auto* lod = engine::CreateGameObject("RimLod", go->transform());
    auto* look = go->AddComponent<CarWheelAppearance>();
    look->wheelMeshFilter = rim->AddComponent<engine::MeshFilter>();
    look->wheelMeshRenderer = rim->AddComponent<engine::MeshRenderer>();
    look->wheelLodMeshFilters = {lod->AddComponent<engine::MeshFilter>()};
    // The wheel completes a copy of the looks and leaves the shared object alone. The copy gets
    // one LOD mesh, the same number as the wheel's LOD filters.
    look->SetAppearanceData(shared);
    EXPECT_TRUE(shared->appearances[0].wheelLodMesh.empty());  // the shared looks stay as made
    ASSERT_EQ(look->carWheelAppearanceData().appearances[0].wheelLodMesh.size(), 1u);
    look->ChangeAppearance(2);
    EXPECT_EQ(look->_currentWheelType, 2);
    EXPECT_EQ(look->wheelMeshFilter->sharedMesh(), shared->appearances[2].wheelMesh);
    // With no LOD mesh supplied, the LOD filter falls back to the full wheel mesh of the same
    // look.
    EXPECT_EQ(look->wheelLodMeshFilters[0]->sharedMesh(), shared->appearances[2].wheelMesh);
    EXPECT_EQ(look->wheelMeshRenderer->sharedMaterial()->name, "rim2");
    // Valid indexes are 0 to 4, so 5 is the first one past the end. Each bad value must leave look
    // 2 in place.
    for (int bad : {7, -1, 5}) {
        look->ChangeAppearance(bad);
        EXPECT_EQ(look->_currentWheelType, 2) << bad;
    }
    look->SetSize(0.8f);
    EXPECT_FLOAT_EQ(look->GetSize(), 0.8f);
    engine::Runtime::Reset();
}

// --- new tuning ---

TEST(WheelLooks, WheelsGivenTheSameLooksShareOneCompletedCopy) {
    // Looks that need completing are copied once, and every wheel given the same object uses that
    // copy. A car with four wheels therefore holds one completed set rather than four.
    engine::Runtime::Reset();
    auto make = [](bool withLods) {
        auto looks = std::make_shared<CarWheelLooks>();
        for (int i = 0; i < 3; ++i) {
            CarWheelLooks::Appearance a;
            a.wheelMesh = engine::Mesh::CreateBox();
            a.brakeMesh = engine::Mesh::CreateBox();
            // Both LOD lists receive the same single mesh, which is enough for the looks to count
            // as complete.
            if (withLods) a.wheelLodMesh = a.brakeLodMesh = {engine::Mesh::CreateBox()};
            looks->appearances.push_back(a);
        }
        return looks;
    };
    auto wheel = [](const std::shared_ptr<const CarWheelLooks>& looks) {
        auto* look = engine::CreateGameObject("Wheel")->AddComponent<CarWheelAppearance>();
        look->SetAppearanceData(looks);
        return look;
    };
    // The first two are built alike but are separate objects, so the test can show that sharing
    // goes by the object and not by its contents.
    const auto bare = make(false), other = make(false), complete = make(true);
    std::vector<CarWheelAppearance*> car;
    for (int i = 0; i < 4; ++i) car.push_back(wheel(bare));
    // Comparing addresses is what proves the sharing; equal contents would also pass with four
    // separate copies.
    const CarWheelLooks* copy = &car[0]->carWheelAppearanceData();
    EXPECT_NE(copy, bare.get());
    for (auto* w : car) EXPECT_EQ(&w->carWheelAppearanceData(), copy);
    EXPECT_EQ(copy->appearances[1].wheelLodMesh.size(), 1u);
    EXPECT_TRUE(bare->appearances[1].wheelLodMesh.empty());
    // Other looks get their own copy, and the first looks' copy stays shared.
    const CarWheelLooks* otherCopy = &wheel(other)->carWheelAppearanceData();
    EXPECT_NE(otherCopy, copy);
    // The brake LOD falls back to the brake mesh of these looks, not to that of the looks
    // completed earlier.
    EXPECT_EQ(otherCopy->appearances[2].brakeLodMesh.front(), other->appearances[2].brakeMesh);
    EXPECT_EQ(&car[3]->carWheelAppearanceData(), copy);
    // Looks that need nothing added are taken as they are; none leave the wheel as it is.
    EXPECT_EQ(&wheel(complete)->carWheelAppearanceData(), complete.get());
    // A wheel without looks has an empty list, so index 0 is already out of range and
    // ChangeAppearance must do nothing.
    auto* none = wheel(nullptr);
    EXPECT_TRUE(none->carWheelAppearanceData().appearances.empty());
    none->ChangeAppearance(0);
    EXPECT_EQ(none->_currentWheelType, 0);
    engine::Runtime::Reset();
}

TEST(NewTuningRecord, OperationsPerKind) {
    NewTuningCarData d;
    // A fresh record has -1 as the fitted index, which stands for the factory part throughout
    // these tests.
    EXPECT_TRUE(d.IsDefaultWindow(-1));
    d.SetDefaultExhaustIndex(3);
    d.AddOwnedExhaustIndex(3);
    // Adding an index that is already owned changes nothing, so 3, 3, 1 leaves 3 and 1 in the
    // order they were first added.
    d.AddOwnedExhaustIndex(3);
    d.AddOwnedExhaustIndex(1);
    EXPECT_EQ(d.OwnedExhaustIndexes, (std::vector<int>{3, 1}));
    EXPECT_TRUE(d.IsDefaultExhaust(3));
    EXPECT_TRUE(d.IsExhaustOwned(1));
    EXPECT_FALSE(d.IsExhaustOwned(2));
    // The five other kinds go through the calls that take a kind. The checks after the loop read
    // the same data through the named queries, so both ways must reach the same fields.
    for (auto kind : {TuningPartType::FrontBumper, TuningPartType::Hood, TuningPartType::Mirror,
                      TuningPartType::RearBumper, TuningPartType::Spoiler}) {
        d.AddOwnedIndex(kind, 2);
        // DefaultIndex returns a reference, so assigning to it fits the part in the record itself.
        d.DefaultIndex(kind) = 2;
        EXPECT_TRUE(d.IsOwned(kind, 2));
    }
    EXPECT_TRUE(d.IsDefaultSpoiler(2));
    EXPECT_TRUE(d.IsMirrorOwned(2));
    // Fitting the five other kinds must leave the exhaust index at 3, which shows that no kind
    // shares its field.
    EXPECT_EQ(d.DefaultExhaustIndex, 3);
}

// Builds the parts asset for the tests below, with each mesh named after its place so that a check
// can read which part is shown. Exhausts, front bumpers and rear bumpers get four entries each;
// hoods, mirrors and spoilers have only their factory parts.
std::shared_ptr<NewTuningCarData_SO> Asset() {
    auto so = std::make_shared<NewTuningCarData_SO>();
    auto mesh = [](const char* n) {
        auto m = engine::Mesh::CreateBox();
        m->name = n;
        return m;
    };
    so->DefaultLeftExhaustMesh.PartMesh = mesh("exL");
    so->DefaultRightExhaustMesh.PartMesh = mesh("exR");
    so->DefaultFrontBumperMesh.PartMesh = mesh("fb");
    so->DefaultHoodMesh.PartMesh = mesh("hood");
    so->DefaultMirrorMeshes.LeftMesh = mesh("mL");
    so->DefaultMirrorMeshes.RightMesh = mesh("mR");
    so->DefaultRearBumperMesh.PartMesh = mesh("rb");
    so->DefaultRearBumperMesh.ExhaustCount = 2;
    so->DefaultSpoilerMesh.PartMesh = mesh("sp");
    so->tuningPartsDataSo = std::make_shared<TuningPartsData_SO>();
    for (int i = 0; i < 4; ++i) {
        TuningDefaultPartsPair p;
        // The tier follows the index, from Common at 0 to Legendary at 3, and index 2 is the one
        // part sold only for premium coins.
        p.PartTier = static_cast<TuningTierType>(i);
        p.IsOnlyBuyWithHcCoin = i == 2;
        p.PartMesh = mesh(("ex" + std::to_string(i)).c_str());
        so->tuningPartsDataSo->ExhaustMeshList.push_back(p);
        // The same pair is reused with another mesh. The list took its own copy, so the exhaust
        // added before keeps its mesh.
        p.PartMesh = mesh(("fb" + std::to_string(i)).c_str());
        so->FrontBumperMeshList.push_back(p);
        TuningRearBumperPartsPair r;
        r.PartMesh = mesh(("rb" + std::to_string(i)).c_str());
        // Only rear bumper 0 has a single outlet, which is the case that hides the right exhaust.
        r.ExhaustCount = i == 0 ? 1 : 2;
        so->RearBumperMeshList.push_back(r);
    }
    return so;
}

TEST(NewTuningAsset, TierAndPremiumQueries) {
    auto so = Asset();
    // The factory part at -1 is not in the list, so the queries must answer for it without an
    // index lookup: not premium, and Common.
    EXPECT_FALSE(so->IsExhaustOnlyBuyWithHcCoin(-1));
    EXPECT_TRUE(so->IsExhaustOnlyBuyWithHcCoin(2));
    EXPECT_TRUE(so->IsFrontBumperOnlyBuyWithHcCoin(2));
    EXPECT_FALSE(so->IsFrontBumperOnlyBuyWithHcCoin(1));
    EXPECT_EQ(so->GetSelectedPartTier(TuningPartType::Exhaust, -1), TuningTierType::Common);
    EXPECT_EQ(so->GetSelectedPartTier(TuningPartType::Exhaust, 3), TuningTierType::Legendary);
    EXPECT_EQ(NewTuningCarData_SO::GetSelectedPartTier(&so->FrontBumperMeshList, 1), TuningTierType::Rare);
    try {
        // The list has four entries, so 4 is the first index past the end. The exception is caught
        // by hand because its text is checked too and must name the parameter id.
        NewTuningCarData_SO::GetSelectedPartTier(&so->FrontBumperMeshList, 4);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Index is out of range."), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("id"), std::string::npos);
    }
    try {
        // A null pointer gives the compiler nothing to deduce the part type from, so it is spelled
        // out.
        NewTuningCarData_SO::GetSelectedPartTier<TuningDefaultPartsPair>(nullptr, 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "tuningParts");
    }
}

// Gives the controller a child object for each part it shows and listens for the scale-up event,
// so tests can read both the mesh on show and the pulse sent for it. Hood, mirrors and spoiler get
// no objects here.
class NewTuningShow : public CarSystems {
protected:
    void SetUp() override {
        CarSystems::SetUp();
        tc = car.root->AddComponent<TuningCarController>();
        tc->_soTuningData = Asset();
        auto holder = [&](const char* n) {
            auto* go = engine::CreateGameObject(n, car.root->transform());
            go->AddComponent<engine::MeshFilter>();
            go->AddComponent<engine::MeshRenderer>();
            return go;
        };
        auto* le = holder("exL");
        auto* re = holder("exR");
        tc->exhaustMeshFilter = le->GetComponent<engine::MeshFilter>();
        tc->exhaustTransform = le->transform();
        // The right exhaust is handed over as transforms only, one for the mesh and one for the
        // effect. RightMesh therefore finds its filter through the object.
        tc->rightExhaustLodTransform = re->transform();
        tc->rightExhaustVfxTransform = engine::CreateGameObject("vfx", car.root->transform())->transform();
        auto* fb = holder("fb");
        tc->frontBumperMeshFilter = fb->GetComponent<engine::MeshFilter>();
        tc->frontBumperTransform = fb->transform();
        auto* rb = holder("rb");
        tc->rearBumperMeshFilter = rb->GetComponent<engine::MeshFilter>();
        tc->Init(&car);
        // Keeps only the fields the tests compare. Of the target scale that is x, because its sign
        // shows whether the pulse keeps the mirroring.
        EventManager::GameObjectAnimationEvents.OnScaleUpGameObject.Add(
            this, [this](engine::Transform* t, engine::Vector3 s, float d, float st, int v) {
                pulses.push_back({t->gameObject()->name, s.x, d, st, v});
            });
    }
    // An empty filter reads as an empty name, so a missing part fails a comparison instead of
    // crashing. RightMesh has no such check and needs a mesh to have been shown first.
    std::string Mesh(const engine::Ref<engine::MeshFilter>& f) { return f->sharedMesh() ? f->sharedMesh()->name : ""; }
    std::string RightMesh() { return tc->rightExhaustLodTransform->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh()->name; }
    struct Pulse {
        std::string name;
        float scaleX, duration, strength;
        int vibrato;
    };
    TuningCarController* tc = nullptr;
    std::vector<Pulse> pulses;
};

TEST_F(NewTuningShow, FreshRecordShowsFactoryParts) {
    tc->Load();
    EXPECT_EQ(Mesh(tc->exhaustMeshFilter), "exL");
    EXPECT_EQ(RightMesh(), "exR");
    EXPECT_EQ(Mesh(tc->frontBumperMeshFilter), "fb");
    EXPECT_EQ(Mesh(tc->rearBumperMeshFilter), "rb");
    EXPECT_TRUE(tc->rightExhaustLodTransform->gameObject()->activeSelf());  // factory bumper has two outlets
}

// A chosen exhaust is one mesh for both sides, so the right one is flipped with an x scale of -1.
// The factory pair has its own right mesh and must go back to a scale of 1, or that mesh would
// appear mirrored.
TEST_F(NewTuningShow, ExhaustMirrorsOneMeshAndRearBumperHidesTheSecondOutlet) {
    car.data->NewTuningCarData.DefaultExhaustIndex = 3;
    tc->Load();
    EXPECT_EQ(Mesh(tc->exhaustMeshFilter), "ex3");
    EXPECT_EQ(RightMesh(), "ex3");
    EXPECT_FLOAT_EQ(tc->rightExhaustLodTransform->localScale().x, -1);
    car.data->NewTuningCarData.DefaultExhaustIndex = -1;
    tc->RestoreTuningParts();
    EXPECT_FLOAT_EQ(tc->rightExhaustLodTransform->localScale().x, 1);
    EXPECT_EQ(RightMesh(), "exR");
    // With a chosen exhaust and rear bumper 0, the right pipe and its effect must both be switched
    // off, since the bumper has one outlet.
    car.data->NewTuningCarData.DefaultExhaustIndex = 1;
    car.data->NewTuningCarData.DefaultRearBumperIndex = 0;  // one outlet
    tc->Load();
    EXPECT_FALSE(tc->rightExhaustLodTransform->gameObject()->activeSelf());
    EXPECT_FALSE(tc->rightExhaustVfxTransform->gameObject()->activeSelf());
}

TEST_F(NewTuningShow, PreviewPulsesWithoutTouchingTheRecord) {
    tc->SetExhaustMesh(2);
    // The record still says factory part while the car shows ex2; this is what allows a preview to
    // be undone.
    EXPECT_EQ(car.data->NewTuningCarData.DefaultExhaustIndex, -1);
    EXPECT_EQ(Mesh(tc->exhaustMeshFilter), "ex2");
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[0].name, "exL");
    EXPECT_EQ(pulses[1].name, "exR");
    // The right pipe's pulse has to aim for -1 in x. A plain scale of 1 would turn the mirrored
    // mesh the wrong way round.
    EXPECT_FLOAT_EQ(pulses[1].scaleX, -1);
    EXPECT_FLOAT_EQ(pulses[0].duration, 0.15f);
    EXPECT_FLOAT_EQ(pulses[0].strength, 0.3f);
    EXPECT_EQ(pulses[0].vibrato, 4);
    pulses.clear();
    // The front bumper gets one shorter and weaker pulse, 0.05 and 0.15 against 0.15 and 0.3 for
    // the exhaust.
    tc->SetFrontBumperMesh(1);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_FLOAT_EQ(pulses[0].duration, 0.05f);
    EXPECT_FLOAT_EQ(pulses[0].strength, 0.15f);
    EXPECT_EQ(pulses[0].vibrato, 3);
    // Restoring goes back to the record, which the preview never changed, so the factory bumper
    // returns.
    tc->RestoreTuningParts();
    EXPECT_EQ(Mesh(tc->frontBumperMeshFilter), "fb");
}

TEST_F(NewTuningShow, StoredIndexBeyondTheListsShowsTheFactoryPart) {
    // Both lists have four entries, so 9 lies well beyond the end and 4 is the first index past
    // it. A record made with longer lists must still load.
    car.data->NewTuningCarData.DefaultFrontBumperIndex = 9;
    car.data->NewTuningCarData.DefaultExhaustIndex = 4;
    tc->Load();
    EXPECT_EQ(Mesh(tc->frontBumperMeshFilter), "fb");
    EXPECT_EQ(Mesh(tc->exhaustMeshFilter), "exL");
    EXPECT_TRUE(Logged("showing the factory part"));
}

// Follows one record through the ways to get a part: money, back to factory, refit, refused for
// lack of cash, and premium coins. The steps build on each other, so the cash and the incurred
// total carry over from one to the next.
TEST_F(NewTuningShow, PurchaseBookkeeping) {
    using NewTuningShop::Offer;
    auto& d = car.data->NewTuningCarData;
    car.data->marketValue = 30000;
    CashManager::InitCash(10000);
    EXPECT_EQ(NewTuningShop::OfferFor(d, TuningPartType::Hood, -1, false), Offer::Fitted);
    // A part marked premium is never offered for money, even when it is not owned yet.
    EXPECT_EQ(NewTuningShop::OfferFor(d, TuningPartType::Hood, 2, true), Offer::PremiumOnly);
    EXPECT_EQ(NewTuningShop::OfferFor(d, TuningPartType::Hood, 1, false), Offer::MoneyOrPremium);
    // At a market value of 30000 the hood costs 3000. That leaves 7000 of the 10000 in cash, which
    // the two cash checks pin down from both sides.
    ASSERT_TRUE(NewTuningShop::BuyWithMoney(*car.data, TuningPartType::Hood, 1));
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 3000);
    EXPECT_EQ(d.DefaultHoodIndex, 1);
    EXPECT_EQ(d.OwnedHoodIndexes, (std::vector<int>{1}));
    EXPECT_TRUE(CashManager::CheckCash(7000));
    EXPECT_FALSE(CashManager::CheckCash(7001));
    // Back to the factory part: free, fitted, and -1 joins the owned list.
    ASSERT_TRUE(NewTuningShop::BuyWithMoney(*car.data, TuningPartType::Hood, -1));
    EXPECT_EQ(d.DefaultHoodIndex, -1);
    EXPECT_EQ(d.OwnedHoodIndexes, (std::vector<int>{1, -1}));
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 3000);
    // Part 1 is still owned after the return to factory, so it is offered for refitting and not
    // for sale again.
    EXPECT_EQ(NewTuningShop::OfferFor(d, TuningPartType::Hood, 1, false), Offer::Refit);
    NewTuningShop::Refit(*car.data, TuningPartType::Hood, 1);
    // Refitting fits an owned part without adding it again, so the list stays at two entries.
    EXPECT_EQ(d.OwnedHoodIndexes.size(), 2u);
    // Too little cash: nothing changes.
    car.data->marketValue = 900000;
    // The higher market value makes the part dearer than the 7000 left. A refused purchase must
    // not enter the part as owned.
    EXPECT_FALSE(NewTuningShop::BuyWithMoney(*car.data, TuningPartType::Spoiler, 0));
    EXPECT_TRUE(d.OwnedSpoilerIndexes.empty());
    // Premium: balance down, the value grows by the price x 20000.
    GameDataHandler::SetGameData(std::make_shared<GameData>());
    GameDataHandler::gameData->gameManagerSave->hvCoin = 50;
    // An Epic part costs 40 coins, so 10 of the 50 remain and the check for 11 further down must
    // fail.
    const int price = NewTuningShop::PremiumPrice(TuningTierType::Epic, {});
    ASSERT_TRUE(NewTuningShop::BuyWithPremium(*car.data, TuningPartType::Spoiler, 2, price));
    // The value added with money stays and the premium part comes on top: 3000 + 40 * 20000 =
    // 803000.
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 3000 + price * 20000.0f);
    EXPECT_EQ(d.DefaultSpoilerIndex, 2);
    EXPECT_FALSE(CashManager::CheckHVCoin(50 - price + 1));
    // Common and Rare share the price of 20; from there it doubles with each tier, to 40 and 80.
    struct Case {
        TuningTierType tier;
        int want;
    } prices[] = {{TuningTierType::Common, 20}, {TuningTierType::Rare, 20}, {TuningTierType::Epic, 40},
                  {TuningTierType::Legendary, 80}};
    for (const auto& c : prices) EXPECT_EQ(NewTuningShop::PremiumPrice(c.tier, {}), c.want);
    // The game data is static and would outlive this test, so it is cleared for the tests that
    // follow.
    GameDataHandler::ResetForTests();
}

}  // namespace
}  // namespace systest
