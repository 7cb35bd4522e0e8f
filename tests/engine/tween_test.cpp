/*
 * Steps the runtime by fixed amounts and checks easing curves, tweens and sequences at chosen
 * moments. Tweens advance inside Runtime::Step, so a test sets them up, steps the clock and then
 * reads the variable or transform they drive. Easing is set to linear where an exact value in
 * mid-flight is checked, which makes that value a plain fraction of the range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Callbacks in these tests capture locals by reference. Those are gone by TearDown, so the runtime
// must not be stepped once a test body has returned.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
    // Exact binary fractions keep the clock free of rounding.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) Runtime::Current().Step(dt);
    }
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHitKnownMidpoints) {
    // Walks the enum by number, so an ease placed after InOutBounce is not covered until this
    // bound moves.
    for (int e = (int)Ease::Linear; e <= (int)Ease::InOutBounce; ++e) {
        EXPECT_FLOAT_EQ(EaseValue((Ease)e, 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(EaseValue((Ease)e, 1.0f), 1.0f) << e;
    }
    struct Case {
        Ease ease;
        float t, value;
    };
    // InQuad at 0.5 is 0.5 * 0.5 = 0.25, and OutQuad mirrors it as 1 - 0.25 = 0.75. InOutQuad at
    // 0.25 is 2 * 0.0625 = 0.125. OutBounce first touches 1 at 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f) << (int)c.ease;
    // Back curves leave the range from 0 to 1, so an eased value must not be clamped to it.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

TEST_F(TweenTest, MovesATransformOverItsDurationAndCompletesOnce) {
    GameObject* go = CreateGameObject("box");
    go->transform()->SetPosition({1, 0, 0});
    int completed = 0, updates = 0;
    Tween t = Tweens::Move(go->transform(), {5, 0, 0}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completed; });
    Step(0.25f);
    // A quarter of the 4 units from 1 to 5 is 1, so x is 2.
    EXPECT_FLOAT_EQ(go->transform()->position().x, 2.0f);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 5.0f);
    EXPECT_EQ(completed, 1);
    // The finishing step counts as an update too, hence four updates for four steps.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());
    Step(0.25f, 2);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroWhileUnscaledOnesGoOn) {
    float scaled = 0, unscaled = 0;
    Tweens::Value(0, 10, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time; the last argument of DelayedCall does the
    // same below.
    Tweens::Value(0, 10, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    int scaledCalls = 0, realCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(0.5f, [&] { ++realCalls; }, true);
    Step(0.25f);
    Time::timeScale = 0.0f;
    Step(0.25f, 2);
    // The scaled tween keeps the 0.25 s from before the pause, giving 2.5. The unscaled one has
    // run 0.75 s, giving 7.5.
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 7.5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    Time::timeScale = 1.0f;
    Step(0.25f);
    EXPECT_FLOAT_EQ(scaled, 5.0f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItPassesAndStartValuesAreReadThen) {
    GameObject* go = CreateGameObject("box");
    Tween t = Tweens::LocalMoveY(go->transform(), 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    go->transform()->SetLocalPosition({0, 2, 0});  // moved by someone else before the tween starts
    Step(0.25f);
    // The delay ends exactly on this step with no time left over for motion, so y is still the 2
    // set from outside.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2.0f);
    Step(0.25f, 2);
    // Halfway from 2 to 4 is 3. A start of 0, read before the outside move, would give 2 here.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 3.0f);
    // The delay is not part of the elapsed time: 1 s was stepped, less the 0.5 s wait.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // value after every 0.5 s; 0 -> 1 over 1 s, 3 loops
    };
    // Three loops of 1 s end at the sixth sample, and the seventh shows that the final value
    // holds. Yoyo runs up, down and up again, so it ends on 1. Incremental adds the range once per
    // loop and ends on 3.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((int)c.type);
        Runtime::Reset();
        float v = -1;
        int steps = 0, done = 0;
        Tweens::Value(0, 1, 1.0f, [&](float x) { v = x; })
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        // At a loop boundary Restart already shows the next loop's start.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step(0.25f, 2);
            EXPECT_FLOAT_EQ(v, c.expected[i]) << i;
        }
        // The step callback fires for the last loop as well, alongside the completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, SequencePlaysAppendJoinInsertIntervalAndCallbacksInOrder) {
    GameObject* go = CreateGameObject("bar");
    Transform* tr = go->transform();
    tr->SetLocalScale({0, 1, 1});
    std::vector<std::string> log;
    Sequence s = Tweens::CreateSequence();
    // The first scale runs from 0 to 1 s and the joined move starts with it, ending at 0.5 s.
    // After the gap the callback falls at 1.5 s, and the second scale runs to 2.5 s.
    // InsertCallback takes a time on the sequence, so its place in the chain does not matter.
    s.Append(Tweens::ScaleX(tr, 2.0f, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(tr, 4.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback at " + std::to_string(Time::time)); })
        .Append(Tweens::ScaleX(tr, 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { log.push_back("inserted"); })
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted"}));
    EXPECT_FLOAT_EQ(tr->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 2.0f);
    Step(0.25f, 3);  // t = 1.0: first scale done, joined move done
    EXPECT_FLOAT_EQ(tr->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 4.0f);
    Step(0.25f, 2);  // t = 1.5: interval over, callback
    ASSERT_EQ(log.size(), 2u);
    // Time::time equals the sequence's own time only because the sequence starts right after a
    // reset.
    EXPECT_EQ(log[1], "callback at " + std::to_string(1.5f));
    EXPECT_FLOAT_EQ(tr->localScale().x, 2.0f);
    Step(0.25f, 2);  // the second scale starts from where the first ended
    // Halfway from 2 to 1 is 1.5. A start read at creation, when the scale was 0, would give 0.5.
    EXPECT_FLOAT_EQ(tr->localScale().x, 1.5f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(tr->localScale().x, 1.0f);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Runtime::Reset();
        float v = 0;
        int done = 0, killed = 0;
        Tween t = Tweens::Value(0, 8, 1.0f, [&](float x) { v = x; })
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++done; })
                      .OnKill([&] { ++killed; });
        Step(0.25f);
        // The value is 8 * 0.25 = 2 by now. Kill(false) leaves it there without OnComplete, while
        // Kill(true) moves it to 8 and fires OnComplete. OnKill comes once either way, and the
        // steps that follow would expose a second call.
        t.Kill(complete);
        Step(0.25f, 4);
        EXPECT_FLOAT_EQ(v, complete ? 8.0f : 2.0f);
        EXPECT_EQ(done, complete ? 1 : 0);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, TweensOfADestroyedObjectDieQuietly) {
    GameObject* go = CreateGameObject("wreck");
    GameObject* other = CreateGameObject("other");
    int callbacks = 0;
    Tween own = Tweens::Move(go->transform(), {0, -2, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    Sequence seq = Tweens::CreateSequence();
    // The first tween drives an object that survives. One tween on the destroyed object is enough
    // to end the whole sequence, its callbacks included.
    seq.Append(Tweens::Scale(other->transform(), 2.0f, 0.5f))
        .Append(Tweens::ScaleY(go->transform(), 0.0f, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++callbacks; });
    float colour = 0;
    // A value tween drives no object by itself, so the last argument ties its life to go.
    Tweens::Value(0, 1, 1.0f, [&](float x) { colour = x; }, go).OnComplete([&] { ++callbacks; });
    Step(0.25f);
    Destroy(go);
    Step(0.25f);  // destruction happens at the end of this frame
    // With these steps 2 s have passed, longer than any tween here, so the zero callbacks are not
    // just a matter of looking too early.
    Step(0.25f, 6);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_LT(colour, 1.0f);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndPauseAndRestart) {
    GameObject* go = CreateGameObject("door");
    Tween a = Tweens::LocalRotate(go->transform(), Vector3(0, 90, 0), 1.0f);
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::LocalMove(go->transform(), {1, 0, 0}, 1.0f));
    Tween other = Tweens::DelayedCall(1.0f, [] {});
    // The count is of a and the sequence, which is found through the tween inside it. The delayed
    // call has no target and goes on.
    EXPECT_EQ(Tweens::Kill(go), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(other.IsActive());

    float v = 0;
    // With auto-kill on, the finished tween would go inactive and leave nothing for Restart to
    // rewind.
    Tween p = Tweens::Value(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.25f);
    p.Pause();
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(v, 0.25f);
    p.Play();
    Step(0.25f, 3);
    EXPECT_TRUE(p.IsComplete());
    EXPECT_TRUE(p.IsActive());  // kept: auto-kill is off
    p.Restart();
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    GameObject* go = CreateGameObject("hinge");
    go->transform()->SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(go->transform(), Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Step(0.25f, 2);
    // The short way from 350 to 10 degrees passes through 0 at half time; the long way would be at
    // 180. Comparing by angle avoids the jump between 0 and 360 in euler values.
    EXPECT_NEAR(Quaternion::Angle(go->transform()->localRotation(), Quaternion::Euler(0, 0, 0)), 0.0f, 0.1f);
    Step(0.25f, 2);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 10.0f, 0.01f);
}

}  // namespace

namespace {

TEST_F(TweenTest, ShakeSwingsAroundTheStartAndSettlesBackOnIt) {
    auto keys = Tweens::ShakeOffsets(1.0f, Vector3(1, 1, 1), 10, 90.0f, true);
    ASSERT_EQ(keys.size(), 12u);  // start, ten swings, end
    EXPECT_EQ(keys.front(), Vector3(0, 0, 0));
    EXPECT_EQ(keys.back(), Vector3(0, 0, 0));
    EXPECT_NEAR(keys[1].magnitude(), 1.0f, 1e-4f);
    EXPECT_LT(keys[10].magnitude(), keys[1].magnitude());  // fading out
    EXPECT_LT(Vector3::Dot(keys[1], keys[2]), 0.0f);     // swings back
    auto flat = Tweens::ShakeOffsets(0.5f, Vector3(0, 2, 0), 10, 0.0f, false);
    // Both ends are skipped because they are the zero rest keys. Writing i + 1 < size() also keeps
    // the unsigned size from wrapping on an empty list.
    for (size_t i = 1; i + 1 < flat.size(); ++i) EXPECT_NEAR(std::fabs(flat[i].y), 2.0f, 1e-4f);

    GameObject* go = CreateGameObject("icon");
    go->transform()->SetLocalScale({2, 2, 2});
    bool done = false;
    Tweens::ShakeScale(go->transform(), 0.5f, 0.5f).OnComplete([&] { done = true; });
    Step(0.125f);
    EXPECT_NE(go->transform()->localScale(), Vector3(2, 2, 2));
    Step(0.125f, 3);
    EXPECT_TRUE(done);
    // Equality is exact on purpose: a shake that ended only near its start would let repeated
    // shakes drift.
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
