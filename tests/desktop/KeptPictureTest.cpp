// A world canvas's target keeps last frame's picture only while a new draw
// would paint exactly the same: every input that can change the picture must
// make the board draw again.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/desktop/KeptPicture.h"
#include "engine/core/Runtime.h"
#include "support/ProcessState.h"

using namespace engine;
using engine::desktop::KeptPicture;
using engine::desktop::PictureInputs;

namespace {

class KeptPictureTest : public ::testing::Test {
protected:
    // Reset on both sides, so a test starts from a fresh state whatever ran before it and leaves
    // no canvas behind for the next one.
    void SetUp() override { carlot::test::ResetProcessState(); }
    void TearDown() override { carlot::test::ResetProcessState(); }

    // A board's draw: its canvas, target and the bytes of its draw data.
    struct Draw {
        GameObject* canvas = nullptr;
        std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(64, 32);
        unsigned framebuffer = 7;
        std::uint64_t textureChanges = 3;
        bool samplesTargets = false;
        std::vector<std::byte> commands{std::byte{1}, std::byte{2}}, vertices{std::byte{3}, std::byte{4}},
            indices{std::byte{5}};
        // Built from the current fields at each call, so an edit to the Draw shows in the next
        // Same or Keep.
        PictureInputs Inputs() const {
            PictureInputs in;
            in.owner = canvas;
            in.target = target;
            in.framebuffer = framebuffer;
            in.textureChanges = textureChanges;
            in.samplesTargets = samplesTargets;
            in.commands = commands;
            in.vertices = vertices;
            in.indices = indices;
            return in;
        }
    };
};

TEST_F(KeptPictureTest, ABoardDrawsAgainWhenAnythingItIsMadeFromChanges) {
    struct Case {
        const char* what;
        std::function<void(Draw&)> change;
        bool kept;
    };
    // Small edits that a coarse comparison would miss: the moved vertex turns {3, 4} into {3, 9}
    // at the same length, and the other render texture has the same 64x32 size and framebuffer
    // number 7, so only the object itself differs.
    const Case cases[] = {
        {"nothing changed", [](Draw&) {}, true},
        {"a vertex moved (a text changed)", [](Draw& d) { d.vertices[1] = std::byte{9}; }, false},
        {"another command (a colour, a texture, a clip)", [](Draw& d) { d.commands[0] = std::byte{8}; }, false},
        {"one more index", [](Draw& d) { d.indices.push_back(std::byte{6}); }, false},
        {"nothing drawn any more", [](Draw& d) { d.vertices.clear(); d.indices.clear(); }, false},
        {"the target's framebuffer remade (resized)", [](Draw& d) { d.framebuffer = 8; }, false},
        {"a texture uploaded or freed", [](Draw& d) { ++d.textureChanges; }, false},
        {"another render texture given", [](Draw& d) { d.target = std::make_shared<RenderTexture>(64, 32); }, false},
        {"it shows another target's picture", [](Draw& d) { d.samplesTargets = true; }, false},
        {"the canvas destroyed",
         [](Draw& d) {
             // The bytes, target and framebuffer stay as they were kept; only the owner goes. The
             // pointer is cleared because the next Inputs() must not hand out a destroyed canvas.
             Destroy(d.canvas);
             Runtime::Current().StepFrames(1);
             d.canvas = nullptr;
         },
         false},
        {"another canvas drawn with the same bytes",
         [](Draw& d) { d.canvas = CreateGameObject("Other board"); }, false},
    };
    for (const Case& c : cases) {
        Draw d;
        d.canvas = CreateGameObject("Board");
        KeptPicture kept;
        EXPECT_FALSE(kept.Same(d.Inputs())) << "never drawn: " << c.what;
        kept.Keep(d.Inputs());
        // Fatal, because if keeping did not work, Same would be false anyway and the cases that
        // expect false would pass without testing their change.
        ASSERT_TRUE(kept.Same(d.Inputs())) << c.what;
        c.change(d);
        EXPECT_EQ(kept.Same(d.Inputs()), c.kept) << c.what;
        // Drawn again, the new inputs stand until the next change.
        if (!c.kept && d.canvas && !d.samplesTargets) {
            // The guard above leaves out a draw without a canvas and one that samples targets: for
            // these the test does not expect a kept picture to match.
            kept.Keep(d.Inputs());
            EXPECT_TRUE(kept.Same(d.Inputs())) << "kept again: " << c.what;
        }
        // The unchanged case still has exactly the inputs it kept, so there only Forget can turn
        // Same to false.
        kept.Forget();
        EXPECT_FALSE(kept.Same(d.Inputs())) << "forgotten (the target could not be bound): " << c.what;
    }
}

}  // namespace
