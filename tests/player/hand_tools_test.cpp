// The hammer swing, the breakable prop and the rusty-body preview.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "player/PlayerWorld.h"
#include "ui/inventory/HandTools.h"

using namespace playertest;

// The rows cover a hit, a wreck out of reach, and a box within reach on the wrong layer. Only the
// first may raise the event, but the sound is expected from all three.
TEST_F(PlayerTest, HammerSwingHitsOnlyTheRustLayerWithinReachAndAlwaysSounds) {
    struct Case {
        float distance;
        int layer;
        bool hit;
    } cases[] = {{1.5f, GameLayers::RustCar, true}, {2.5f, GameLayers::RustCar, false}, {1.5f, 0, false}};
    for (const Case& c : cases) {
        ResetAll();
        auto* camGo = engine::CreateGameObject("Cam");
        camGo->transform()->SetPosition({0, 1, 0});
        auto* cam = camGo->AddComponent<engine::Camera>();
        auto* hammer = engine::CreateGameObject("Hammer", camGo->transform())->AddComponent<Hammer>();
        hammer->cam = cam;
        hammer->source = hammer->gameObject()->AddComponent<engine::AudioSource>();
        // Keeps the source silent at the start, so isPlaying can only be caused by the swing.
        hammer->source->playOnAwake = false;
        hammer->source->clip = engine::AudioClip::CreateNoise("hit", 0.5f);
        // The box is 0.2 m thick, so shifting its centre by 0.1 puts the near face exactly at the
        // distance of the case.
        Box("Wreck", {0, 1, c.distance + 0.1f}, {2, 2, 0.2f}, c.layer);
        int hits = 0;
        hammer->OnHitRust.Add(nullptr, [&](engine::Collider*, Vector3) { ++hits; });
        Step(0.05f);
        hammer->LeftClick();
        EXPECT_TRUE(hammer->isAttack);
        hammer->LeftClick();  // a running swing is not restarted
        // Goes just past the moment of impact: the hit is counted there and not at the click. The
        // second click must not have added another.
        Step(Hammer::kImpactTime + 0.05f);
        EXPECT_EQ(hits, c.hit ? 1 : 0) << c.distance;
        EXPECT_TRUE(hammer->source->isPlaying());
        Step(Hammer::kSwingTime);
        EXPECT_FALSE(hammer->isAttack);
    }
}

TEST_F(PlayerTest, BreakablePiecesFallFreeAndTheSecondKindIsPushed) {
    auto* prop = engine::CreateGameObject("Prop")->AddComponent<BrakableObject>();
    // Pieces stand 2 m apart, so they cannot push each other once free, and start kinematic, so
    // they hang in place until the prop breaks.
    for (int i = 0; i < 3; ++i) {
        auto* piece = Box("Piece", {i * 2.0f, 5, 0}, {0.5f, 0.5f, 0.5f});
        auto* rb = piece->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        prop->rigidbodies.push_back(rb);
    }
    Step(0.1f);
    prop->Broke2();
    Step(0.1f);
    // By now gravity has taken about 1 m/s, so a speed still above zero shows a real upward push
    // and not just a release.
    for (auto& rb : prop->rigidbodies) {
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_GT(rb->velocity().y, 0.0f);  // pushed up harder than gravity pulls
    }
}

TEST_F(PlayerTest, RustPreviewKeysWorkOnlyAsADeveloperTool) {
    auto* go = engine::CreateMeshObject("Body", engine::Mesh::CreateBox(), engine::Color::white());
    auto* renderer = go->GetComponent<engine::Renderer>();
    auto original = std::make_shared<engine::Texture2D>(2, 2);
    renderer->materials()[0]->SetTexture("_BaseColorMap", original);
    auto* preview = go->AddComponent<RustCar>();
    // The second field is left empty, so the original texture that D brings back must be recorded
    // by the preview itself; the material gets it before the first step.
    preview->items.push_back({renderer, {}});
    preview->rustTexture = std::make_shared<engine::Texture2D>(2, 2);
    Step(0.05f);
    // Reads the material anew at each call and compares pointers, so an equal but different
    // texture would not pass.
    auto tex = [&] { return renderer->materials()[0]->GetTexture("_BaseColorMap"); };
    engine::Input::InjectKey(engine::Key::S, true);  // walking backwards must not rust the car
    Step(0.05f);
    engine::Input::InjectKey(engine::Key::S, false);
    EXPECT_EQ(tex(), original);
    preview->developerKeys = true;
    engine::Input::InjectKey(engine::Key::S, true);
    Step(0.05f);
    // Released before D is pressed, so only one of the two keys acts in the next frame.
    engine::Input::InjectKey(engine::Key::S, false);
    EXPECT_EQ(tex(), preview->rustTexture);
    engine::Input::InjectKey(engine::Key::D, true);
    Step(0.05f);
    EXPECT_EQ(tex(), original);
}
