/*
 * Checks small helpers for numbers, bytes, layer masks, scene objects, vectors and arrays. The
 * number tests are tables of inputs and results that centre on edges such as halves, range ends
 * and reversed limits. The scene tests build short object trees in the shared runtime, which their
 * fixture resets before and after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/helpers/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

// Halves go to the nearest even integer, not away from zero: 2.5 gives 2 and 3.5 gives 4, and the
// negatives mirror this.
TEST(MathExtentionsTest, ToIntHalvesToEven) {
    const struct {
        float v;
        int expected;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.49f, 0}, {2.51f, 3}, {-0.6f, -1}, {0.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(MathExtentions::ToInt(c.v), c.expected) << c.v;
}

// The range holds max - min + 1 values, so 0..5 has six: 7 becomes 7 - 6 = 1, and -13 becomes -13
// + 18 = 5. With min equal to max, every input gives that one value. The value near the lowest int
// checks that large negatives wrap correctly: in 0..9 it gives 3.
TEST(MathExtentionsTest, IntegerRepeatIncludesBothEnds) {
    const struct {
        int value, min, max, expected;
    } cases[] = {
        {7, 0, 5, 1}, {-1, 0, 5, 5}, {5, 0, 5, 5}, {0, 0, 5, 0}, {6, 0, 5, 0}, {-13, 0, 5, 5},
        {3, 3, 3, 3}, {10, 3, 3, 3}, {0, 1, 4, 4}, {-2147483647, 0, 9, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
}

// The span here is max - min, without the extra one, so the upper end wraps to the lower: 180 in
// -180..180 becomes -180, and 370 in 0..360 becomes 10.
TEST(MathExtentionsTest, FloatRepeatExcludesTheUpperEnd) {
    const struct {
        float value, min, max, expected;
    } cases[] = {
        {5.0f, 0.0f, 5.0f, 0.0f}, {5.5f, 0.0f, 5.0f, 0.5f}, {-0.5f, 0.0f, 5.0f, 4.5f}, {0.0f, 0.0f, 5.0f, 0.0f},
        {370.0f, 0.0f, 360.0f, 10.0f}, {-190.0f, -180.0f, 180.0f, 170.0f}, {180.0f, -180.0f, 180.0f, -180.0f},
        {-1e-8f, 0.0f, 5.0f, 0.0f},  // rounding must not give the open end
    };
    for (const auto& c : cases) {
        const float r = MathExtentions::Repeat(c.value, c.min, c.max);
        EXPECT_NEAR(r, c.expected, 1e-4f) << c.value;
        EXPECT_GE(r, c.min);
        // For -1e-8 in 0..5, adding the span rounds to exactly 5.0 in float, which the strict
        // comparison would reject. The tolerance check alone does not guard the open end.
        EXPECT_LT(r, c.max);
    }
}

TEST(MathExtentionsTest, ClampFamilies) {
    EXPECT_EQ(MathExtentions::Clamp(3.0f, 2.0f, 1.0f), 1.0f);  // min > max: the max test wins for large v
    // The lower limit is tested first, so 1.5 is below 2 and gives 2, although that is above the
    // stated maximum.
    EXPECT_EQ(MathExtentions::Clamp(1.5f, 2.0f, 1.0f), 2.0f);
    EXPECT_EQ(MathExtentions::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    // Without limits the range is 0 to 1.
    EXPECT_EQ(MathExtentions::Clamp(-0.5f), 0.0f);
    EXPECT_EQ(MathExtentions::Clamp(1.5f), 1.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-0.25f), 0.25f);
    EXPECT_EQ(MathExtentions::AbsClamp(-3.0f), 1.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-3.0f, 0.0f, 2.0f), 2.0f);
    // The sign is dropped before clamping: -0.5 becomes 0.5 and is then raised to the minimum 1.
    EXPECT_EQ(MathExtentions::AbsClamp(-0.5f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(MathExtentions::Abs(-4), 4);
    EXPECT_EQ(MathExtentions::Abs(-4.5f), 4.5f);
}

// Maps -1..1 onto bytes with 0 at 128: 0.5 gives 128 + 64 = 192. The top would be 256 and is held
// at 255, and inputs beyond either end saturate.
TEST(MathExtentionsTest, ByteConversions) {
    const struct {
        float v;
        int expected;
    } cases[] = {{-2.0f, 0}, {-1.0f, 0}, {0.0f, 128}, {0.5f, 192}, {1.0f, 255}, {3.0f, 255}, {-0.999f, 0}, {0.999f, 255}};
    for (const auto& c : cases) EXPECT_EQ(MathExtentions::ToByte01(c.v), c.expected) << c.v;
    EXPECT_EQ(MathExtentions::ToFloat01(128), 0.0f);
    EXPECT_EQ(MathExtentions::ToFloat01(0), -1.0f);
    // The way back is (byte - 128) / 128, so 255 gives slightly less than 1 and a full 1.0 does
    // not survive the round trip.
    EXPECT_EQ(MathExtentions::ToFloat01(255), 127.0f / 128.0f);
}

TEST(MaskExtentionsTest, LayerInMask) {
    const int mask = (1 << 0) | (1 << 8);
    EXPECT_TRUE(MaskExtentions::LayerInMask(mask, 0));
    EXPECT_TRUE(MaskExtentions::LayerInMask(mask, 8));
    EXPECT_FALSE(MaskExtentions::LayerInMask(mask, 9));
    EXPECT_TRUE(MaskExtentions::LayerInMask(-1, 31));
    // A mask of -1 has all 32 bits set, so these two results depend on the range check. Shifting
    // by 32 or by a negative count is undefined in C++.
    EXPECT_FALSE(MaskExtentions::LayerInMask(-1, 32));
    EXPECT_FALSE(MaskExtentions::LayerInMask(-1, -1));
}

class SceneExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
};

// CopyFrom leaves out id, so a test can tell a field-by-field copy from a copy of the whole
// component.
struct Marker : engine::Behaviour {
    int id = 0;
    int copiedValue = 0;
    float otherValue = 0;
    void CopyFrom(const Marker& source) {
        copiedValue = source.copiedValue;
        otherValue = source.otherValue;
    }
};

TEST_F(SceneExtensionsTest, SetActiveAndLayers) {
    auto* root = engine::CreateGameObject("Root");
    auto* a = engine::CreateGameObject("A", root->transform());
    auto* a1 = engine::CreateGameObject("A1", a->transform());
    auto* b = engine::CreateGameObject("B", root->transform());
    auto* marker = a->AddComponent<Marker>();

    OtherExtentions::SetActive(marker, false);
    // The call takes a component but switches the game object that carries it.
    EXPECT_FALSE(a->activeSelf());
    OtherExtentions::SetActive(marker, true);
    EXPECT_TRUE(a->activeSelf());
    engine::LogCapture capture;
    OtherExtentions::SetActive(nullptr, true);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Count("SetActive called without a component"), 1);

    OtherExtentions::SetLayerRecursively(root, 8);
    // A1 is a grandchild of the root, so this also proves that the walk goes deeper than the
    // direct children.
    for (auto* go : {root, a, a1, b}) EXPECT_EQ(go->layer, 8) << go->name;
}

TEST_F(SceneExtensionsTest, TransformAxesAndAncestors) {
    auto* grand = engine::CreateGameObject("Grand");
    auto* parent = engine::CreateGameObject("Parent", grand->transform());
    auto* child = engine::CreateGameObject("Child", parent->transform());
    // The offset of 10 makes local and world positions differ; without it the local and global
    // setters could not be told apart.
    parent->transform()->SetLocalPosition({10, 0, 0});
    auto* t = child->transform();

    TransformExtensions::SetLocalX(t, 1);
    TransformExtensions::SetLocalY(t, 2);
    TransformExtensions::SetLocalZ(t, 3);
    // Each setter changes one axis and keeps the other two, so three calls in a row build up (1,
    // 2, 3).
    EXPECT_EQ(t->localPosition(), engine::Vector3(1, 2, 3));
    TransformExtensions::SetGlobalX(t, 4);
    EXPECT_NEAR(t->position().x, 4, 1e-5f);
    // The parent stands at x = 10, so world x 4 means local 4 - 10 = -6.
    EXPECT_NEAR(t->localPosition().x, -6, 1e-5f);
    TransformExtensions::SetGlobalY(t, 5);
    TransformExtensions::SetGlobalZ(t, 6);
    EXPECT_NEAR(t->position().y, 5, 1e-5f);
    EXPECT_NEAR(t->position().z, 6, 1e-5f);

    // A transform is not its own parent, but an ancestor at any depth counts. The last of these
    // checks shows that the relation does not hold in reverse.
    EXPECT_FALSE(TransformExtensions::CheckParent(t, t));
    EXPECT_TRUE(TransformExtensions::CheckParent(t, parent->transform()));
    EXPECT_TRUE(TransformExtensions::CheckParent(t, grand->transform()));
    EXPECT_FALSE(TransformExtensions::CheckParent(grand->transform(), t));

    EXPECT_EQ(TransformExtensions::GetTopmostParentComponent<Marker>(grand->transform()), nullptr);
    child->AddComponent<Marker>();  // the transform itself is not examined
    EXPECT_EQ(TransformExtensions::GetTopmostParentComponent<Marker>(t), nullptr);
    auto* onParent = parent->AddComponent<Marker>();
    EXPECT_EQ(TransformExtensions::GetTopmostParentComponent<Marker>(t), onParent);
    auto* onGrand = grand->AddComponent<Marker>();
    // The search goes on past the first match, so the marker on the grandparent replaces the
    // nearer one as the result.
    EXPECT_EQ(TransformExtensions::GetTopmostParentComponent<Marker>(t), onGrand);
}

TEST_F(SceneExtensionsTest, CopyComponentReusesOrAddsTheComponent) {
    auto* source = engine::CreateGameObject("Source")->AddComponent<Marker>();
    source->copiedValue = 7;
    source->otherValue = 2.5f;
    source->id = 99;

    auto* empty = engine::CreateGameObject("Empty");
    auto* added = ComponentUtilities::CopyComponent(*source, empty);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject(), empty);
    EXPECT_EQ(added->copiedValue, 7);
    EXPECT_EQ(added->otherValue, 2.5f);
    EXPECT_EQ(added->id, 0);  // only what the type lists is copied

    auto* holder = engine::CreateGameObject("Holder");
    auto* existing = holder->AddComponent<Marker>();
    // An existing component of the type is overwritten in place and returned, so the object still
    // has exactly one. A null target gives null.
    EXPECT_EQ(ComponentUtilities::CopyComponent(*source, holder), existing);
    EXPECT_EQ(existing->copiedValue, 7);
    EXPECT_EQ(holder->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(ComponentUtilities::CopyComponent(*source, nullptr), nullptr);
}

TEST(VectorExtentionsTest, ZeroHeightAndSuperSmoothLerp) {
    EXPECT_EQ(VectorExtentions::ZeroHeight({1, 2, 3}), engine::Vector3(1, 0, 3));
    // A target at rest: plain exponential approach.
    const engine::Vector3 r = VectorExtentions::SuperSmoothLerp({0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 0.5f, 2.0f);
    // With the target unmoved, the remaining distance shrinks by exp(-0.5 * 2), so the result is
    // about 6.32 on the way from 0 to 10.
    EXPECT_NEAR(r.x, 10 - 10 * std::exp(-1.0f), 1e-5f);
    // The formula per axis with a moving target.
    const float t = 0.1f, s = 3.0f;
    // The target moves from 2 to 4 during the step. f is that movement divided by t * s, 2 / 0.3
    // or about 6.67, and the result comes to about 1.53.
    const float f = (4.0f - 2.0f) / (t * s), e = std::exp(-s * t);
    const engine::Vector3 m = VectorExtentions::SuperSmoothLerp({1, 1, 1}, {2, 2, 2}, {4, 4, 4}, t, s);
    EXPECT_NEAR(m.y, 4 - f + e * (1 - 2 + f), 1e-5f);
}

TEST(ArrayExtentionsTest, AddReturnsANewLongerArray) {
    const std::vector<int> original{1, 2};
    const auto grown = ArrayExtentions::Add(original, 3);
    EXPECT_EQ(grown, (std::vector<int>{1, 2, 3}));
    // The input must stay as it was, because the longer array is a separate vector.
    EXPECT_EQ(original, (std::vector<int>{1, 2}));
    EXPECT_EQ(ArrayExtentions::Add(std::vector<int>{}, 5), std::vector<int>{5});
}

}  // namespace
