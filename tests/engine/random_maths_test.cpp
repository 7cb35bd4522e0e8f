/*
 * Pins down number generation, maths helpers, rotations and text conversion at their edges. The
 * random tests seed the shared generator and compare whole runs of draws: a ContentRandom::Scope
 * sends Random's draws to a named stream for as long as it lives, and the shared sequence must
 * carry on afterwards as if nothing had happened. The later tests compare single results with
 * fixed expected values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/ContentRandom.h"
#include "engine/core/Maths.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Utf.h"

using namespace engine;

TEST(Random, IntRangeExcludesMaxFloatRangeIncludesBoth) {
    Random::InitState(42);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    struct Case {
        int min, max, expect;
    };
    // An empty or reversed range gives min back, so Range(7, 3) is 7. With an exclusive max,
    // Range(0, 1) can only be 0.
    for (Case c : {Case{5, 5, 5}, Case{7, 3, 7}, Case{0, 1, 0}, Case{-2, -1, -2}}) EXPECT_EQ(Random::Range(c.min, c.max), c.expect);
    EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(7);
    int a[5];
    for (int& x : a) x = Random::Range(0, 1000);
    Random::InitState(7);
    for (int x : a) EXPECT_EQ(Random::Range(0, 1000), x);
}

namespace {
// Draws go to whichever stream is active at the time of the call. The wide range makes it very
// unlikely that two different sequences match by chance.
std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1 << 30));
    return out;
}
}  // namespace

TEST(ContentRandom, ContentDrawsLeaveTheSharedSequenceAlone) {
    ProcessState::ResetAll();
    Random::InitState(7);
    const std::vector<int> plain = Draws(6);

    // The same shared draws with content drawing (and nesting) between them.
    struct Case {
        const char* name;
        int drawsInside;
    };
    // Neither the stream's name nor the number of draws inside may shift the shared sequence:
    // three draws before the scope and three after it must equal the six plain ones.
    for (Case c : {Case{"bar", 1}, Case{"bar", 40}, Case{"street_racers", 3}}) {
        ProcessState::ResetAll();
        Random::InitState(7);
        std::vector<int> shared = Draws(3);
        {
            ContentRandom::Scope own(c.name);
            EXPECT_TRUE(ContentRandom::Active());
            Draws(c.drawsInside);
            {
                // When the inner scope ends, the outer stream becomes active again, not the shared
                // one; the single draw after it would otherwise disturb the comparison.
                ContentRandom::Scope inner("drunk");
                Draws(2);
            }
            Draws(1);
        }
        EXPECT_FALSE(ContentRandom::Active());
        for (int v : Draws(3)) shared.push_back(v);
        EXPECT_EQ(shared, plain) << c.name << " x" << c.drawsInside;
    }
}

TEST(ContentRandom, EachStreamFollowsTheGameSeedAndItsName) {
    // The full reset and the new seed make each result independent of earlier calls, so it can
    // serve as the reference run for a seed and name.
    auto first = [](std::uint32_t seed, const char* name, int n) {
        ProcessState::ResetAll();
        Random::InitState(seed);
        ContentRandom::Scope own(name);
        return Draws(n);
    };
    EXPECT_EQ(first(3, "bar", 8), first(3, "bar", 8));
    EXPECT_NE(first(3, "bar", 8), first(4, "bar", 8));
    EXPECT_NE(first(3, "bar", 8), first(3, "street_racers", 8));
    // Nor is a stream the shared sequence of the same seed.
    ProcessState::ResetAll();
    Random::InitState(3);
    // The two arguments may be evaluated in either order. first() also seeds with 3 and leaves the
    // shared sequence untouched, so Draws(8) starts at its beginning both ways.
    EXPECT_NE(first(3, "bar", 8), Draws(8));

    // A stream goes on across scopes, and starts again when the game's seed changes or on a reset.
    ProcessState::ResetAll();
    Random::InitState(3);
    std::vector<int> split;
    // Four scopes of two draws each must add up to one unbroken run of eight.
    for (int i = 0; i < 4; ++i) {
        ContentRandom::Scope own("bar");
        for (int v : Draws(2)) split.push_back(v);
    }
    EXPECT_EQ(split, first(3, "bar", 8));
    Random::InitState(3);
    {
        ContentRandom::Scope own("bar");
        Draws(5);
    }
    // Five draws have already moved the stream on. If the new seed did not restart it, the next
    // eight would differ from a fresh run with seed 9.
    Random::InitState(9);
    std::vector<int> after;
    {
        ContentRandom::Scope own("bar");
        after = Draws(8);
    }
    EXPECT_EQ(after, first(9, "bar", 8));
    ProcessState::ResetAll();
    EXPECT_FALSE(ContentRandom::Active());
}

TEST(Mathf, EdgeCases) {
    struct R {
        float in;
        int out;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    for (R r : {R{2.5f, 2}, R{3.5f, 4}, R{-2.5f, -2}, R{0.5f, 0}, R{1.49f, 1}, R{1.51f, 2}})
        EXPECT_EQ(Mathf::RoundToInt(r.in), r.out) << r.in;
    // min > max: the min test comes first
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 10.0f, 1.0f), 10);
    EXPECT_FLOAT_EQ(Mathf::Clamp(20.0f, 10.0f, 1.0f), 1);
    EXPECT_EQ(Mathf::Clamp(5, 10, 1), 10);
    // Repeat wraps negative input up into the range, -1 + 3 = 2. PingPong turns back at the
    // length, so 3 over a length of 2 is 1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    // Equal ends would mean a division by zero; the result is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
}

TEST(Quaternion, EulerConventionAndRoundTrip) {
    Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    Vector3 up = Quaternion::Euler(90, 0, 0) * Vector3::forward();  // pitch down
    EXPECT_NEAR(up.y, -1, 1e-5);
    // The rotations are compared, not the angles, because different Euler triples can describe the
    // same rotation.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 45, 5), Vector3(0, 270, 0), Vector3(80, 10, 200)}) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        Quaternion q1 = Quaternion::Euler(e), q2 = Quaternion::Euler(back);
        EXPECT_LT(Quaternion::Angle(q1, q2), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    Quaternion look = Quaternion::LookRotation(Vector3(1, 0, 0));
    EXPECT_NEAR((look * Vector3::forward()).x, 1, 1e-5);
}

TEST(Utf, RoundTripAndInvalidInput) {
    std::string s = "Gül €5 Привет 😀";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s);
    EXPECT_EQ(Utf8ToUtf16("\xC3").size(), 1u);  // truncated sequence -> U+FFFD
    std::u16string lone = {u'a', (char16_t)0xD800, u'b'};
    // The literal is split because a hex escape takes in as many hex digits as follow, and the b
    // would become part of it.
    EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b");
}
