// The town's steady frames ask the engine's component index, never scan the
// whole scene: a scene scan costs a frame in proportion to every object there is.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Runtime.h"
#include "support/TownDayTest.h"

namespace {

class TownFrameScans : public carlot::test::TownDayTest {
protected:
    TownFrameScans() : TownDayTest("carlot_frame_scans") {}
};

// A steady frame creates and destroys nothing (a car spawning may look the
// scene over once); every steady frame runs without a scene scan.
TEST_F(TownFrameScans, SteadyFramesScanNoScene) {
    Frames(180);  // past the first frames' one-off look-ups
    auto& rt = engine::Runtime::Current();
    auto& scans = rt.Module<engine::SceneScans>();
    auto shape = [&] {
        const auto& objects = rt.Objects();
        return std::pair<size_t, int>(objects.size(), objects.empty() ? 0 : objects.back()->GetInstanceID());
    };
    int steady = 0;
    for (int i = 0; i < 300; ++i) {
        const auto before = shape();
        const long scansBefore = scans.count;
        Frames(1);
        if (shape() != before) continue;
        ++steady;
        EXPECT_EQ(scans.count, scansBefore) << "a scene scan in steady frame " << i;
    }
    EXPECT_GT(steady, 200);
}

}  // namespace
