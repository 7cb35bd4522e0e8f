/*
 * Checks the health of damageable objects and what their variants do on death and restore.
 * SetDamage and Kill lower the health and raise the change event with a negative amount, and the
 * death event follows once when health runs out. RestoreObject brings back full health, and with
 * it the place of a moved part or the look of a glass pane.
 */
#include "DrivingFixture.h"
#include "driving/damage/DamageableObject.h"
#include "engine/render/Renderer.h"

namespace driving_test {
using VQ::DamageableObject;

struct Events {
    std::vector<float> changes;
    int deaths = 0;
    // The handlers keep a pointer to this Events object, so it has to outlive every event d
    // raises.
    void Watch(DamageableObject* d) {
        d->OnChangeHealthAction.Add(this, [this](float v) { changes.push_back(v); });
        d->OnDeathAction.Add(this, [this] { ++deaths; });
    }
};

using DamageableTest = DrivingTest;

TEST_F(DamageableTest, DamageIsClampedAndDeathRaisedOnce) {
    auto* d = CreateGameObject("Glass")->AddComponent<DamageableObject>();
    d->MaxDamage = 30;
    Events ev;
    ev.Watch(d);
    struct Step {
        float amount;
        float health;
        float percent;
    };
    // Each amount is limited to 0..30: -5 does nothing and 50 counts as 30. Health may drop below
    // zero (10 - 30 = -20), while the percentage stops at 0. The last hit finds the object dead
    // and changes nothing.
    for (Step s : {Step{-5, 100, 1}, Step{50, 70, 0.7f}, Step{30, 40, 0.4f}, Step{30, 10, 0.1f}, Step{30, -20, 0},
                   Step{30, -20, 0}}) {
        d->SetDamage(s.amount);
        EXPECT_FLOAT_EQ(d->Health, s.health) << s.amount;
        EXPECT_FLOAT_EQ(d->HealthPercent(), s.percent) << s.amount;
    }
    // Six calls but five entries: the hit of -5 still raises a change of zero, the one after death
    // raises none.
    EXPECT_EQ(ev.changes, (std::vector<float>{-0.0f, -30, -30, -30, -30}));
    EXPECT_EQ(ev.deaths, 1);
    EXPECT_TRUE(d->IsDead());
    d->Kill();  // dead already: nothing
    EXPECT_EQ(ev.deaths, 1);
}

TEST_F(DamageableTest, KillAndRestore) {
    auto* d = CreateGameObject("Lamp")->AddComponent<DamageableObject>();
    Events ev;
    ev.Watch(d);
    d->RestoreObject();  // full health: raises nothing
    EXPECT_TRUE(ev.changes.empty());
    d->SetDamage(25);
    d->Kill();
    // Kill takes all that is left in a single change: 100 - 25 = 75.
    EXPECT_EQ(ev.changes, (std::vector<float>{-25, -75}));
    EXPECT_EQ(ev.deaths, 1);
    EXPECT_FLOAT_EQ(d->HealthPercent(), 0);
    d->RestoreObject();
    EXPECT_FLOAT_EQ(d->Health, 100);
    EXPECT_FLOAT_EQ(d->HealthPercent(), 1);
    EXPECT_EQ(ev.changes.back(), 100);
}

TEST_F(DamageableTest, MoveableGoesBackToItsPlace) {
    GameObject* go = CreateGameObject("Part");
    go->transform()->SetLocalPosition({1, 2, 3});
    auto* m = go->AddComponent<VQ::MoveableDO>();
    m->MoveObject({0, -0.5f, 0});
    // The offset is added to the local position: 2 - 0.5 = 1.5.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 1.5f, 3));
    m->RestoreObject();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(DamageableTest, GlassSwapsToBrokenMaterialAndBack) {
    GameObject* go = CreateMeshObject("Window", PrimitiveMesh(PrimitiveType::Cube), Color(0.5f, 0.7f, 1, 0.5f));
    go->SetActive(false);
    auto* g = go->AddComponent<VQ::GlassDO>();
    g->BrokenGlassMaterial = std::make_shared<Material>();
    go->SetActive(true);
    auto* r = go->GetComponent<Renderer>();
    MaterialPtr intact = r->sharedMaterial();
    g->Kill();
    // Pointers are compared, so the renderer must hold the broken material itself, and later the
    // very same intact one.
    EXPECT_EQ(r->sharedMaterial(), g->BrokenGlassMaterial);
    g->RestoreObject();
    EXPECT_EQ(r->sharedMaterial(), intact);

    // Without a broken material the pane disappears.
    g->BrokenGlassMaterial = nullptr;
    // This works only because the restore above revived the pane; Kill on a dead object does
    // nothing.
    g->Kill();
    EXPECT_FALSE(r->enabled());
    g->RestoreObject();
    EXPECT_TRUE(r->enabled());
}

}  // namespace driving_test
