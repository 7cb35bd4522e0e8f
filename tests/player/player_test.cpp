// Walking, running, jumping, looking, the swipe area, footsteps, head bob
// and the fall saver.
#include <cmath>

#include "office/FallSaver.h"
#include "office/Office.h"
#include "player/PlayerWorld.h"

using namespace playertest;

// Running takes both the input and canRun; either one missing leaves 5 m/s instead of 9. The input
// scales each axis separately: half a stick backwards while running gives -0.5 * 9 = -4.5, and a
// full diagonal gives 5 on both axes, about 7.1 m/s in total.
TEST_F(PlayerTest, WalkAndRunSpeedsFollowTheInputAndTheRunFlag) {
    struct Case {
        Vector2 input;
        bool run;
        bool canRun;
        float expectX, expectZ;  // m/s in world space, player facing +z
        bool running;
    };
    const Case cases[] = {
        {{0, 1}, false, true, 0, 5, false},   {{0, 1}, true, true, 0, 9, true},
        {{0, 1}, true, false, 0, 5, false},   {{1, 0}, false, true, 5, 0, false},
        {{1, 1}, false, true, 5, 5, false},   // not normalised
        {{0, -0.5f}, true, true, 0, -4.5f, true},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh world, or the ground, player and held input of the previous case
        // would still be there.
        ResetAll();
        // Centre -0.5 and height 1 put the walking surface at y = 0, which the height checks in
        // the other tests also rely on.
        Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        Player p = MakePlayer({0, 0.05f, 0});
        p.move->canRun = c.canRun;
        // The player starts 5 cm up, so this lets it settle before any input arrives.
        Step(0.2f);
        p.move->OnMove(c.input);
        p.move->OnRun(c.run);
        Step(0.5f);
        const Vector3 v = p.rb->velocity();
        EXPECT_NEAR(v.x, c.expectX, 0.05f);
        EXPECT_NEAR(v.z, c.expectZ, 0.05f);
        EXPECT_EQ(p.move->IsRunning, c.running);
    }
}

// The speed is not eased: 0.02 s after the release the body must already be at 5 m/s, within 0.05,
// with the move input still held.
TEST_F(PlayerTest, ReleasingRunDropsToWalkingSpeedAtTheNextStep) {
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    Player p = MakePlayer({0, 0.05f, 0});
    Step(0.2f);
    p.move->OnMove({0, 1});
    p.move->OnRun(true);
    Step(0.3f);
    EXPECT_NEAR(p.rb->velocity().z, 9.0f, 0.05f);
    p.move->OnRun(false);
    Step(0.02f);
    EXPECT_NEAR(p.rb->velocity().z, 5.0f, 0.05f);
}

// The landing count runs over the whole test, so the opening 5 cm settle and the real landing
// together may raise Grounded only once.
TEST_F(PlayerTest, JumpOnlyWhenGroundedAndLandingRaisesGroundedOnce) {
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    Player p = MakePlayer({0, 0.05f, 0});
    int jumps = 0, landings = 0;
    p.move->Jumped.Add(nullptr, [&] { ++jumps; });
    p.ground->Grounded.Add(nullptr, [&] { ++landings; });
    Step(0.5f);
    ASSERT_TRUE(p.ground->isGrounded);
    p.move->OnJump(true);
    Step(0.1f);
    EXPECT_EQ(jumps, 1);
    EXPECT_GT(p.go->transform()->position().y, 0.2f);
    EXPECT_FALSE(p.ground->isGrounded);
    // Both calls come before the next step, so the count checked below shows that neither raised
    // Jumped, whatever the physics does later.
    p.move->OnJump(true);  // airborne: nothing
    p.move->OnJump(false);  // not the performed phase
    EXPECT_EQ(jumps, 1);
    // Long enough for the jump to finish and the ground check to see the floor again.
    Step(1.5f);
    EXPECT_TRUE(p.ground->isGrounded);
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(p.go->transform()->position().y, 0.0f, 0.06f);
}

// A missing ground check counts as permission to jump, not as being airborne. The player hangs at
// y = 50 over nothing, so a jump here can't come from touching a floor.
TEST_F(PlayerTest, WithoutAGroundCheckThePlayerMayAlwaysJump) {
    Player p = MakePlayer({0, 50, 0});
    p.move->groundCheck = nullptr;
    int jumps = 0;
    p.move->Jumped.Add(nullptr, [&] { ++jumps; });
    p.move->GetJumpInput();
    EXPECT_EQ(jumps, 1);
}

TEST_F(PlayerTest, LockMakesTheBodyKinematicAndStopsWalkingAndLooking) {
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    Player p = MakePlayer({0, 0.05f, 0});
    Step(0.2f);
    // One call locks body, movement and look together. The input sent afterwards must have no
    // effect, neither as walking nor as a stored turn.
    p.move->LockPlayer(true);
    EXPECT_TRUE(p.rb->isKinematic());
    EXPECT_TRUE(p.look->isLock);
    EXPECT_TRUE(p.move->IsLockMovement());
    p.move->OnMove({0, 1});
    p.look->OnLookDelta({100, 0});
    const Vector3 before = p.go->transform()->position();
    Step(0.5f);
    EXPECT_LT(Vector3::Distance(before, p.go->transform()->position()), 0.01f);
    EXPECT_FLOAT_EQ(p.look->rotation.x, 0.0f);
    // The cast picks the Tablet* overload by type. A null tablet means unlock, and the body and
    // the look must both be released by it.
    p.move->LockPlayer(static_cast<Tablet*>(nullptr));
    EXPECT_FALSE(p.rb->isKinematic());
    EXPECT_FALSE(p.look->isLock);
}

// The cases build on each other, as Turn adds to the current rotation. At sensitivity 8, 2500 px
// make 400 degrees, or 0.16 per pixel. So 10000 px up would be 1600 and stops at 88, and the next
// 20000 px down cross the whole range to -88. Yaw is not wrapped at 360, hence 400 and then 800.
TEST_F(PlayerTest, PitchClampsAtEightyEightAndYawIsUnbounded) {
    Player p = MakePlayer({0, 0, 0});
    p.look->sensitivity = 8.0f;
    struct Case {
        Vector2 pixels;
        float yaw, pitch;
    } cases[] = {
        {{0, 10000}, 0, 88}, {{0, -20000}, 0, -88}, {{2500, 0}, 400, -88}, {{2500, 0}, 800, -88}};
    for (const auto& c : cases) {
        p.look->Turn(c.pixels, Vector2::zero(), 0.0f);
        EXPECT_FLOAT_EQ(p.look->rotation.x, c.yaw);
        EXPECT_FLOAT_EQ(p.look->rotation.y, c.pitch);
    }
    // Positive pitch looks up; positive yaw turns right.
    p.look->rotation = {90, 30};
    // Writing rotation alone does not move the camera; ApplyRotation does. With yaw 90 and pitch
    // 30, forward is about (0.87, 0.5, 0), which the limits 0.8 and 0.4 leave room for.
    p.look->ApplyRotation();
    EXPECT_GT(p.cam->transform()->forward().y, 0.4f);
    EXPECT_GT(p.cam->transform()->forward().x, 0.8f);
}

TEST_F(PlayerTest, MouseTravelTurnsTheSameAtAnyFrameRate) {
    float yaw[2] = {0, 0};
    const float rates[2] = {30.0f, 144.0f};
    for (int i = 0; i < 2; ++i) {
        // The second rate needs a new player whose yaw starts at zero.
        ResetAll();
        Player p = MakePlayer({0, 50, 0});
        p.rb->SetIsKinematic(true);
        const int frames = (int)rates[i];
        const float perFrame = 600.0f / (float)frames;  // 600 px over one second
        for (int f = 0; f < frames; ++f) {
            p.look->OnLookDelta({perFrame, 0});
            engine::Runtime::Current().Step(1.0f / rates[i]);
        }
        yaw[i] = p.look->rotation.x;
    }
    EXPECT_NEAR(yaw[0], 600.0f * 8.0f * FirstPersonLook::kPointerScale, 0.5f);
    EXPECT_NEAR(yaw[0], yaw[1], 0.1f);
}

// The first pointer down owns the swipe until it is lifted itself; events with another id change
// neither the delta nor the swiping flag.
TEST_F(PlayerTest, SwipeTurnsOnlyWithTheTrackedPointerAndRestingTurnsNothing) {
    Player p = MakePlayer({0, 50, 0});
    p.rb->SetIsKinematic(true);
    auto* area = engine::CreateGameObject("Swipe")->AddComponent<SwipePlayerRotation>();
    // The look reads the swipe area through this field, so the drags below reach it without any
    // mouse travel.
    p.look->_swipePlayerRotation = area;
    Step(0.05f);
    area->OnPointerDown({1, {100, 100}, {}});
    EXPECT_TRUE(area->isSwiping);
    area->OnPointerDown({2, {200, 100}, {}});  // a second finger does not take over
    EXPECT_EQ(area->_currentPointerId, 1);
    area->OnDrag({2, {}, {50, 0}});
    EXPECT_EQ(area->swipeDelta, Vector2(0, 0));
    area->OnPointerUp({2, {}, {}});  // lifting it does not end the first swipe
    EXPECT_TRUE(area->isSwiping);
    area->OnDrag({1, {}, {40, 0}});
    area->OnDrag({1, {}, {25, 0}});  // overwrites, does not add
    EXPECT_EQ(area->swipeDelta, Vector2(25, 0));
    engine::Runtime::Current().Step(0.02f);
    const float after = p.look->rotation.x;
    // Only the last drag before the frame counts: 25 px, not 40 + 25. At sensitivity 8 that is 4
    // degrees.
    EXPECT_NEAR(after, 25.0f * p.look->sensitivity * FirstPersonLook::kPointerScale, 1e-3f);
    // The delta must be used up by the frame that read it, or a resting finger would keep turning
    // the view.
    engine::Runtime::Current().Step(0.02f);  // finger rests: no drag event
    EXPECT_FLOAT_EQ(p.look->rotation.x, after);
    area->OnEndDrag({1, {}, {}});
    EXPECT_FALSE(area->isSwiping);
    // The id outlives the swipe, so isSwiping is what tells whether a pointer is being tracked;
    // the id alone does not.
    EXPECT_EQ(area->_currentPointerId, 1);
}

// Chosen names the one source that should sound: null when standing, the step source when walking,
// the running source when running. The other one must be stopped. Each library holds a single
// clip, so comparing with clips[0] is exact.
TEST_F(PlayerTest, FootstepSourceFollowsMovementRunAndSurface) {
    auto grass = std::make_shared<AudioClipLibrary>();
    grass->clips = {engine::AudioClip::CreateNoise("g", 0.2f)};
    auto stone = std::make_shared<AudioClipLibrary>();
    stone->clips = {engine::AudioClip::CreateNoise("s", 0.2f)};
    Box("Grass", {0, -0.5f, 0}, {400, 1, 400})->AddComponent<FootstepsObj>()->library = grass;
    // The stone covers z 15 to 25, with its top 5 cm above the grass.
    Box("Stone", {0, -0.45f, 20}, {10, 1, 10})->AddComponent<FootstepsObj>()->library = stone;
    Player p = MakePlayer({0, 0.05f, 0});
    p.audio->defLibrary = grass;
    Step(0.3f);
    ASSERT_TRUE(p.audio->stepAudio);
    EXPECT_EQ(p.audio->Chosen(), nullptr);  // standing
    EXPECT_EQ(p.audio->stepAudio->clip, grass->clips[0]);
    p.move->OnMove({0, 1});
    Step(0.2f);
    EXPECT_EQ(p.audio->Chosen(), p.audio->stepAudio.get());
    EXPECT_TRUE(p.audio->stepAudio->isPlaying());
    p.move->OnRun(true);
    Step(0.1f);
    EXPECT_EQ(p.audio->Chosen(), p.audio->runningAudio.get());
    EXPECT_FALSE(p.audio->stepAudio->isPlaying());
    EXPECT_TRUE(p.audio->runningAudio->isPlaying());
    // About 1 m walked and 0.9 m run so far, plus 2 s at 9 m/s, puts the player near z = 20, in
    // the middle of the stone.
    Step(2.0f);  // onto the stone
    EXPECT_EQ(p.audio->currentLibrary, stone);
    EXPECT_EQ(p.audio->stepAudio->clip, stone->clips[0]);
    p.move->OnMove({0, 0});
    p.move->OnRun(false);
    Step(0.2f);
    EXPECT_EQ(p.audio->Chosen(), nullptr);
    EXPECT_FALSE(p.audio->runningAudio->isPlaying());
}

TEST_F(PlayerTest, LandingAndJumpClipsDifferFromTheLastOne) {
    Player p = MakePlayer({0, 50, 0});
    Step(0.05f);
    auto a = engine::AudioClip::CreateNoise("a", 0.1f), b = engine::AudioClip::CreateNoise("b", 0.1f);
    p.audio->landingSFX = {a, b};
    // With two clips, not repeating means alternating each time. Six rounds make it unlikely that
    // a free random pick would pass by luck.
    for (int i = 0; i < 6; ++i) {
        auto before = p.audio->landingAudio->clip;
        p.audio->PlayLanding();
        EXPECT_NE(p.audio->landingAudio->clip, before);
    }
    p.audio->jumpSFX.clear();
    // An empty list must be caught before a clip is picked from it; the source keeps its null
    // clip.
    p.audio->PlayJump();  // empty: nothing
    EXPECT_EQ(p.audio->jumpAudio->clip, nullptr);
}

TEST_F(PlayerTest, HeadBobEasesBackToTheStartWhenStanding) {
    Player p = MakePlayer({0, 50, 0});
    p.rb->SetIsKinematic(true);
    auto* bob = p.go->AddComponent<HeadBob>();
    bob->_camera = p.cam->transform();
    bob->_startPos = Vector3(0, 1.65f, 0);
    bob->_controller = p.rb;
    // Pushes the camera about 0.39 m off its start position. The body has no speed, so the bob
    // must bring it back to within 2 cm in three seconds.
    p.cam->transform()->SetLocalPosition({0.3f, 1.9f, 0});
    Step(3.0f, 0.05f);
    EXPECT_LT(Vector3::Distance(p.cam->transform()->localPosition(), bob->_startPos), 0.02f);
    // The bob offset at t = 0 and a quarter period.
    EXPECT_NEAR(bob->FootStepMotion(0).x, 0.03f, 1e-6f);
    // The time is about 0.157 s, a quarter of a vertical cycle of about 0.63 s, where the height
    // offset peaks.
    EXPECT_NEAR(bob->FootStepMotion(3.14159265f / 20.0f).y, 0.015f, 1e-5f);
}

// The target is the office's spawn point, or the object tagged Respawn when there is no office.
// Only the player and bodies tagged Car are moved; a crate falls on through.
TEST_F(PlayerTest, FallSaverRoutesPlayerAndCarsToTheSpawnAndIgnoresTheRest) {
    struct Case {
        bool withOffice;
        const char* what;  // "player", "car", "crate"
        bool moved;
    } cases[] = {{true, "player", true}, {true, "car", true}, {true, "crate", false}, {false, "player", true}};
    for (const Case& c : cases) {
        ResetAll();
        auto* spawnGo = engine::CreateGameObject("Spawn");
        spawnGo->transform()->SetPosition({5, 1, 5});
        if (c.withOffice) {
            auto* office = engine::CreateGameObject("Office")->AddComponent<Office>();
            office->spawnPoints.push_back(spawnGo->transform());
        } else {
            spawnGo->tag = "Respawn";
        }
        auto* trigger = Box("Fall", {0, -30, 0}, {100, 10, 100});
        // As a trigger it reports the bodies without stopping them; a solid box would catch the
        // crate. It spans y -35 to -25, and the bodies start at -20.
        trigger->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        trigger->AddComponent<FallSaver>();
        engine::Rigidbody* body = nullptr;
        // A std::string makes the comparisons below look at the text, not at the pointer.
        const std::string what = c.what;
        if (what == "player") {
            body = MakePlayer({0, -20, 0}).rb;
        } else {
            auto* go = Box(c.what, {0, -20, 0}, {1, 1, 1});
            // The tag is the only thing that sets the car apart from the crate for the saver;
            // shape and body are the same.
            if (what == "car") go->tag = "Car";
            body = go->AddComponent<engine::Rigidbody>();
        }
        Step(1.5f);
        const Vector3 at = body->transform()->position();
        if (c.moved) {
            EXPECT_LT(Vector3::Distance(at, {5, 1, 5}), 1.5f) << c.what;
            // The fall speed must be cleared along with the move. At 9.81 m/s² the body enters at
            // over 9 m/s, while a fresh fall in the time left stays near 5.
            EXPECT_LT(std::fabs(body->velocity().y), 8.0f) << c.what;
        } else {
            EXPECT_LT(at.y, -24.0f) << c.what;
        }
    }
}

// A free point is returned as it is. When a car stands on it, the answer is a different transform
// beside it, so that the configured point never drifts from use to use.
TEST_F(PlayerTest, OfficeSpawnFindsAPlaceBesideTheLastPointWhenCarsBlockIt) {
    auto* office = engine::CreateGameObject("Office")->AddComponent<Office>();
    auto* a = engine::CreateGameObject("A");
    a->transform()->SetPosition({0, 0, 0});
    office->spawnPoints.push_back(a->transform());
    EXPECT_EQ(office->GetSpawnPosition(), a->transform());
    // The car covers x -1 to 1 around the point. The Car layer is given explicitly, unlike for the
    // plain boxes elsewhere.
    Box("Car", {0, 0.5f, 0}, {2, 1, 4}, GameLayers::Car);
    Step(0.05f);
    engine::Transform* got = office->GetSpawnPosition();
    ASSERT_NE(got, nullptr);
    EXPECT_NE(got, a->transform());
    EXPECT_NEAR(got->position().x, 4.0f, 1e-4f);  // one 4 m step clears the car
    EXPECT_NEAR(a->transform()->position().x, 0.0f, 1e-4f);  // the point itself stays
}
