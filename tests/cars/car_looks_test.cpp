// Body damage (zones, classes, amounts, the part threshold, break and clamp,
// deformation, repair) and dirt, paint and polish.
#include <gtest/gtest.h>

#include "CarSystemsSupport.h"
#include "model/progression/Skill.h"

namespace systest {
namespace {

using ID = CarPartController::CarPartID;
using DT = CarDamageSystem::DamageType;

// The grid splits the car at 0.3 on both axes, and the border belongs to the middle: x 0.3 with z
// 0.31 is front centre, 0.31 is a corner. The coin picks between two parts where a zone has two:
// front centre gives the bumper for 0 and the hood for 1, a side gives its front or back door. The
// roof comes up for both coins.
TEST(DamageZones, GridBordersAndCoins) {
    struct Case {
        float x, z;
        int coin;
        ID part;
    } cases[] = {{0.31f, 0.31f, 0, ID::FrontRightFender}, {0.3f, 0.31f, 0, ID::FrontBumper},
                 {0.3f, 0.31f, 1, ID::Hood},              {-0.31f, 0.31f, 0, ID::FrontLeftFender},
                 {0.3f, 0.3f, 0, ID::Roof},               {-0.3f, -0.3f, 1, ID::Roof},
                 {0.5f, 0, 0, ID::FrontRightDoor},        {0.5f, 0, 1, ID::BackRightDoor},
                 {-0.5f, 0, 0, ID::FrontLeftDoor},        {-0.5f, 0, 1, ID::BackLeftDoor},
                 {0.4f, -0.31f, 0, ID::BackRightFender},  {-0.4f, -0.4f, 1, ID::BackLeftFender},
                 {0, -1, 0, ID::BackBumper},              {0, -1, 1, ID::Trunk}};
    for (const auto& c : cases) EXPECT_EQ(CarDamageSystem::PartAt(c.x, c.z, c.coin), c.part) << c.x << "," << c.z;
}

// The two limits are inclusive upwards: 2.75 is still Low and 4.0 still Medium, and only a force
// above them moves to the next class.
TEST(DamageZones, ForceClassesAndSkillRanges) {
    struct Case {
        float force;
        DT type;
    } cases[] = {{2.75f, DT::Low}, {2.76f, DT::Medium}, {4.0f, DT::Medium}, {4.01f, DT::High}, {1.75f, DT::Low}};
    for (const auto& c : cases) EXPECT_EQ(CarDamageSystem::ClassOf(c.force, 2.75f, 4.0f), c.type) << c.force;
    // A locked skill moves a class up to the next range, so a Medium hit without the skill costs 4
    // to 6, the same as a High hit with it.
    struct Range {
        DT type;
        bool locked;
        float lo, hi;
    } ranges[] = {{DT::High, true, 6, 8},  {DT::High, false, 4, 6}, {DT::Medium, true, 4, 6},
                  {DT::Medium, false, 2, 4}, {DT::Low, true, 2, 4},  {DT::Low, false, 0.5f, 2}};
    for (const auto& r : ranges) {
        const auto v = CarDamageSystem::AmountRange(r.type, r.locked);
        EXPECT_FLOAT_EQ(v.x, r.lo);
        EXPECT_FLOAT_EQ(v.y, r.hi);
    }
}

// Fixture with the damage system of the car's container, initialised and then loaded from the
// record. D reaches the system and Density reads the deformation from the first body slot.
class Damage : public CarSystems {
protected:
    void SetUp() override {
        CarSystems::SetUp();
        D().Init(&car);
        D().Load();
    }
    CarDamageSystem& D() { return car.container.carDamageSystem; }
    float Density() { return bodyR->sharedMaterials()[0]->GetFloat("_MeshDeformationDensity"); }
};

TEST_F(Damage, HitAmountsStayInTheirRangeAndToast) {
    for (bool learned : {false, true}) {
        auto skill = std::make_shared<Skill>();
        skill->isLock = !learned;
        D().lowDamageSkill = skill;
        // The amount is random within its range, so each class is tried twenty times, with the
        // skill and without.
        for (DT t : {DT::Low, DT::Medium, DT::High})
            for (int i = 0; i < 20; ++i) {
                // Starting from 0 makes the stored damage equal to the amount of this one hit. The
                // part list is emptied as well, so earlier hits do not count.
                car.data->damageValue = 0;
                car.data->damagedParts.clear();
                D().AddDamage(ID::Roof, t);
                const auto r = CarDamageSystem::AmountRange(t, !learned);
                EXPECT_GE(car.data->damageValue, r.x);
                EXPECT_LE(car.data->damageValue, r.y);
            }
    }
    ASSERT_FALSE(toasts.empty());
    EXPECT_NE(toasts.front().find(" +"), std::string::npos);
    EXPECT_FLOAT_EQ(toastSeconds.front(), 1.5f);
    EXPECT_GT(car.drive->highHits, 0);
}

TEST_F(Damage, BelowTheLowLimitNothingHappens) {
    // The limit for Low is 1.75 and belongs to the class: 1.74 leaves the record alone, 1.75
    // counts.
    D().AddDamagePoint(car.root->transform()->position(), 1.74f);
    EXPECT_FLOAT_EQ(car.data->damageValue, 0);
    D().AddDamagePoint(car.root->transform()->TransformPoint({0, 0, 2}), 1.75f);  // equal: Low
    EXPECT_GT(car.data->damageValue, 0);
}

TEST_F(Damage, PartThresholdOnePerHitAndNoDuplicates) {
    // Two parts are already listed, so a third may join only when the damage passes 20. From 17 a
    // Low hit adds 2 to 4 and can end on either side, hence the two branches below.
    car.data->damagedParts = {{ID::Roof, CarPartController::CarPartState::Changed},
                              {ID::Hood, CarPartController::CarPartState::Changed}};
    car.data->damageValue = 17;
    D().AddDamage(ID::Trunk, DT::Low);  // 19..21
    if (car.data->damageValue > 20) {
        EXPECT_EQ(car.data->damagedParts.size(), 3u);
    } else {
        EXPECT_EQ(car.data->damagedParts.size(), 2u);
    }
    car.data->damageValue = 40;
    const size_t before = car.data->damagedParts.size();
    // At 46 to 48 there is room for more parts, but the roof is listed and a part is entered only
    // once.
    D().AddDamage(ID::Roof, DT::High);  // already listed
    EXPECT_EQ(car.data->damagedParts.size(), before);
    D().AddDamage(ID::BackBumper, DT::High);
    // The damage would allow several more parts, yet one hit adds a single one.
    EXPECT_EQ(car.data->damagedParts.size(), before + 1);
    // The model's part states follow the record.
    for (const auto& p : car.container.carPartController.bodyParts)
        if (p.id == ID::Roof) {
            // The state was written only into the record above, so finding it on the model shows
            // that a hit hands the list on to the part controller.
            EXPECT_EQ(p.state, CarPartController::CarPartState::Changed);
        }
}

TEST_F(Damage, BreakAt85AndClampAt100) {
    car.data->damageValue = 80;
    D().AddDamage(ID::Roof, DT::High);  // 86..88
    ASSERT_EQ(car.drive->broken.size(), 1u);
    D().AddDamage(ID::Roof, DT::Low);
    EXPECT_EQ(car.drive->broken.size(), 2u);  // again while at or above 85
    // From 97 a High hit would pass 100. The damage stops there, and such a hit adds no part and
    // leaves the deformation as it was.
    car.data->damageValue = 97;
    car.data->paintValue = 4;
    const float density = Density();
    const size_t parts = car.data->damagedParts.size();
    D().AddDamage(ID::Trunk, DT::High);
    EXPECT_FLOAT_EQ(car.data->damageValue, 100);
    // The total is damage plus paint damage, 100 + 4, and is not itself held to 100.
    EXPECT_FLOAT_EQ(car.data->totalDamageValue, 104);
    EXPECT_EQ(car.data->damagedParts.size(), parts);
    EXPECT_FLOAT_EQ(Density(), density);
}

TEST_F(Damage, DeformationFollowsTheDamageAndRepairClearsIt) {
    EXPECT_FLOAT_EQ(Density(), 0);
    D().UpdateDamageShader(45);
    EXPECT_FLOAT_EQ(Density(), 4.5f);
    // The call adds a tenth of the damage to the density already there: 4.5 + 8 is 12.5, which is
    // held at 10. Only a damage of 0 sets it back.
    D().UpdateDamageShader(80);
    EXPECT_FLOAT_EQ(Density(), 10);  // capped
    D().UpdateDamageShader(0);
    EXPECT_FLOAT_EQ(Density(), 0);
    D().AddDamage(ID::Roof, DT::Medium);
    EXPECT_NEAR(Density(), car.data->damageValue / 10, 1e-4f);
    // Gradual repair: parts and look untouched until the full repair.
    car.data->damageValue = 3;
    // 3 less 2 leaves 1, so the repair is not finished and the answer is false. The next call
    // takes 5 from the remaining 1, stops at 0 and answers true.
    EXPECT_FALSE(D().Repair(2));
    EXPECT_TRUE(D().Repair(5));
    EXPECT_FLOAT_EQ(car.data->damageValue, 0);
    EXPECT_FALSE(D().Repairable());
    EXPECT_GT(Density(), 0);
    car.data->damageValue = 30;
    // The full repair is the step that empties the part list and clears the deformation. Without
    // damage the total is just the paint damage.
    D().OnRepair();
    EXPECT_TRUE(car.data->damagedParts.empty());
    EXPECT_FLOAT_EQ(Density(), 0);
    EXPECT_FLOAT_EQ(car.data->totalDamageValue, car.data->paintValue);
}

TEST_F(Damage, LoadRaisesTheDensityByTheStoredDamage) {
    car.data->damageValue = 45;
    auto* other = Renderer(car.root->transform(), 1);
    // A density of 1 already on the material makes the addition visible: 1 + 45/10 is 5.5.
    other->sharedMaterials()[0]->SetFloat("_MeshDeformationDensity", 1);
    car.body = {other};
    D().Load();
    EXPECT_FLOAT_EQ(other->sharedMaterials()[0]->GetFloat("_MeshDeformationDensity"), 5.5f);
}

// --- dirt, paint and polish ---

class Looks : public CarSystems {
protected:
    // Both systems are initialised but not loaded, so a test can fill the record first and then
    // call Load. The tuning renderer has one slot only, which matters when the body slot is moved.
    void SetUp() override {
        CarSystems::SetUp();
        parts = Renderer(car.root->transform(), 1, "Spoiler");
        car.tuningParts = {parts};
        dirt().Init(&car);
        paint().Init(&car);
    }
    CarDirtSystem& dirt() { return car.container.carDirtSystem; }
    CarPaintSystem& paint() { return car.container.carPaintSystem; }
    float Dirt(engine::Renderer* r) { return r->sharedMaterials()[0]->GetFloat("_DirtRange"); }
    // Colour is taken from the resolved surface of the slot, while Dirt reads the shader value
    // from the shared material.
    engine::Color Colour(engine::Renderer* r, int slot = 0) { return r->ResolvedSurface(slot).baseColor; }
    engine::MeshRenderer* parts = nullptr;
};

TEST_F(Looks, DirtClampsStoresAndRestores) {
    // The record counts dirt from 0 to 100, the system and the shader from 0 to 1, so 40 is shown
    // as 0.4. A stored value out of range is corrected in the record too: 150 becomes 100, -5
    // becomes 0.
    struct Case {
        float stored, shown, restored;
    } loads[] = {{150, 1, 100}, {-5, 0, 0}, {40, 0.4f, 40}};
    for (const auto& c : loads) {
        car.data->dirtyValue = c.stored;
        dirt().Load();
        EXPECT_FLOAT_EQ(dirt()._dirtValue, c.shown);
        EXPECT_FLOAT_EQ(car.data->dirtyValue, c.restored);
        EXPECT_FLOAT_EQ(Dirt(bodyR), c.shown);
    }
    dirt().SetDirty(0.95f);
    // AddDirty draws a random amount, so the seed is fixed. From 0.95 the sum passes 1 and is held
    // at 100 in the record.
    engine::Random::InitState(3);
    dirt().AddDirty();
    EXPECT_FLOAT_EQ(car.data->dirtyValue, 100);
    // Taking off more than there is stops at 0, and a car without dirt cannot be washed.
    dirt().RemoveDirty(5);
    EXPECT_FLOAT_EQ(dirt()._dirtValue, 0);
    EXPECT_FALSE(dirt().Washable());
    dirt().SetDirty(0.6f);
    dirt().UpdateDirtyValue(0.5f);  // a wash in progress: look only
    EXPECT_FLOAT_EQ(Dirt(bodyR), 0.5f);
    EXPECT_FLOAT_EQ(car.data->dirtyValue, 60);
    // Goes back to the record's 60, which the preview left alone.
    dirt().RestoreDirtyValue();
    EXPECT_FLOAT_EQ(Dirt(bodyR), 0.6f);
    dirt().CloseAllDirty();
    EXPECT_FLOAT_EQ(car.data->dirtyValue, 0);
}

TEST_F(Looks, NewTuningPartsTakeDirtAndPaintAtTheBodySlot) {
    // The flag on the record decides whether tuning renderers are written at all. While it is off
    // the spoiler keeps 0 and only the body gets dirty.
    car.data->IsCarHaveNewTuning = false;
    dirt().Load();
    dirt().SetDirty(0.7f);
    EXPECT_FLOAT_EQ(Dirt(parts), 0);
    car.data->IsCarHaveNewTuning = true;
    dirt().SetDirty(0.7f);
    EXPECT_FLOAT_EQ(Dirt(parts), 0.7f);
    paint().Load();
    paint().UpdatePaint(engine::Color(0, 1, 0));
    EXPECT_EQ(Colour(parts), engine::Color(0, 1, 0));
    // A tuning renderer without the body slot is warned about; the body is still written.
    car.container.carPartController.bodyParts[0].matID = 3;
    dirt().Load();
    logs.clear();
    dirt().SetDirty(0.2f);
    EXPECT_TRUE(Logged("Material index out of bounds. DIRT FAILED!"));
    EXPECT_FLOAT_EQ(bodyR->sharedMaterials()[3]->GetFloat("_DirtRange"), 0.2f);
}

TEST_F(Looks, PreviewVersusRecord) {
    car.data->currentColorHex = "FF0000";
    car.data->smoothes = 0.8f;
    car.data->metallic = 0.3f;
    paint().Load();
    EXPECT_EQ(Colour(bodyR), engine::Color(1, 0, 0));
    // The Update calls change the look alone, the Set calls also write the record, and RestoreAll
    // repaints from the record. A preview can therefore be dropped without undoing anything.
    paint().UpdatePaint(engine::Color(0, 0, 1));
    paint().UpdatePolish(0.1f, 0.9f);
    EXPECT_EQ(Colour(bodyR), engine::Color(0, 0, 1));
    // The second argument of UpdatePolish is the metallic value, the first the smoothness.
    EXPECT_FLOAT_EQ(bodyR->ResolvedSurface(0).metallic, 0.9f);
    EXPECT_EQ(car.data->currentColorHex, "FF0000");
    EXPECT_FLOAT_EQ(car.data->metallic, 0.3f);
    paint().RestoreAll();
    EXPECT_EQ(Colour(bodyR), engine::Color(1, 0, 0));
    EXPECT_FLOAT_EQ(bodyR->ResolvedSurface(0).smoothness, 0.8f);
    paint().SetPolish(0.5f, 0.6f);
    EXPECT_FLOAT_EQ(car.data->smoothes, 0.5f);
    EXPECT_EQ(Colour(bodyR, 1), engine::Color::white());  // other slots untouched
}

TEST_F(Looks, FixPaintClearsPaintDamage) {
    car.data->paintedParts = {{ID::Hood, CarPartController::CarPartState::Painted}};
    car.data->paintValue = 20;
    car.data->damageValue = 5;
    paint().Load();
    // A new paint job clears the list of painted parts and the paint damage, and the total is
    // worked out again: 5 + 0.
    paint().SetPaint("00FF00");
    EXPECT_TRUE(car.data->paintedParts.empty());
    EXPECT_FLOAT_EQ(car.data->paintValue, 0);
    EXPECT_FLOAT_EQ(car.data->totalDamageValue, 5);
    EXPECT_EQ(Colour(bodyR), engine::Color(0, 1, 0));
}

TEST_F(Looks, SpecialEditionKeepsTheModelColourAndUnreadableHexToo) {
    // This stands for the colour the model came with, so it is set before Load.
    bodyR->sharedMaterials()[0]->SetMainColor(engine::Color(0.2f, 0.3f, 0.4f));
    car.data->IsCarSpecialEdition = true;
    car.data->currentColorHex = "FF0000";
    paint().Load();
    EXPECT_EQ(Colour(bodyR), engine::Color(0.2f, 0.3f, 0.4f));
    paint().SetPaint("0000FF");
    // The chosen colour is stored even for a special edition, only the look stays as it is.
    EXPECT_EQ(car.data->currentColorHex, "0000FF");
    EXPECT_EQ(Colour(bodyR), engine::Color(0.2f, 0.3f, 0.4f));
    car.data->IsCarSpecialEdition = false;
    car.data->currentColorHex = "";
    paint().RestorePaint();
    EXPECT_EQ(Colour(bodyR), engine::Color(0.2f, 0.3f, 0.4f));  // not black
}

TEST_F(Looks, LuxuryShowsItsStickerOnSlotZero) {
    auto sticker = std::make_shared<engine::Texture2D>(2, 2);
    paint().luxuryStickers = std::make_shared<LuxuryStickers>();
    // The car's selection of 1, 1 takes the second group and the second sticker in it, so a mix-up
    // with the first entries would find nothing.
    paint().luxuryStickers->stickers = {{nullptr}, {nullptr, sticker}};
    car.data->isCarLuxury = true;
    car.data->luxuryCarSelection = {1, 1};
    car.data->currentColorHex = "FF0000";
    paint().Load();
    // The base colour is white so that the sticker is not tinted. The red in the record is ignored
    // for a luxury car.
    EXPECT_EQ(Colour(bodyR), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(bodyR->ResolvedSurface(0).baseMap, sticker);
    car.data->luxuryCarSelection = {5, 0};  // outside the list: plain white, logged
    paint().RestorePaint();
    EXPECT_TRUE(Logged("No sticker"));
}

TEST_F(Looks, NoBodyPartWarnsButStoresDirt) {
    // The body is the first entry of the part list, and both systems need it to find the material
    // slot.
    car.container.carPartController.bodyParts.erase(car.container.carPartController.bodyParts.begin());
    dirt().Load();
    paint().Load();
    logs.clear();
    dirt().SetDirty(0.4f);
    EXPECT_TRUE(Logged("Cant Update Dirt !NULL!"));
    // The warning concerns the look only: 0.4 is still stored as 40.
    EXPECT_FLOAT_EQ(car.data->dirtyValue, 40);
    paint().UpdatePaint(engine::Color(1, 0, 0));
    EXPECT_TRUE(Logged("There is no Body Part"));
    paint().SetPolish(0.1f, 0.1f);
    // Unlike dirt, polish is not stored either when there is no body.
    EXPECT_FLOAT_EQ(car.data->smoothes, 0.0f);  // polish does nothing at all
}

}  // namespace
}  // namespace systest
