// Town content that draws random numbers during play (the bar's guests, the
// street racers) draws from generators of its own: a night's guests or
// racers leave the town's shared sequence, which the traders and sellers
// draw from, exactly where it was.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "leisure/Bar.h"
#include "leisure/DragRaceCity.h"
#include "support/TownDayTest.h"

namespace {

class ContentDraws : public carlot::test::TownDayTest {
protected:
    ContentDraws() : TownDayTest("carlot_content_draws") {}
    static std::vector<std::uint32_t> Shared() {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 8; ++i) out.push_back(engine::Random::NextUInt());
        return out;
    }
};

TEST_F(ContentDraws, TheBarsGuestsAndTheStreetRacersLeaveTheTownsDrawsAlone) {
    auto* bar = engine::FindObjectOfType<CrestBar>();
    auto* racers = engine::FindObjectOfType<DragRaceCityManager>();
    ASSERT_TRUE(bar && racers);
    TimeManagerDayInfo night;
    night.infoType = TimeManagerDayInfo::InfoType::Sleep;
    night.totalDay = 4;
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"a night's guests", [&] { bar->RandomBar(); }},
        {"three nights' guests", [&] { for (int i = 0; i < 3; ++i) bar->TimeControl(night); }},
        {"the racers' night", [&] { racers->TimeControl(night); }},
    };
    for (const Case& c : cases) {
        engine::Random::InitState(77);
        const auto plain = Shared();
        engine::Random::InitState(77);
        c.draw();
        EXPECT_EQ(Shared(), plain) << c.what;
    }
    // The guests themselves still change from night to night.
    auto seating = [&] {
        std::vector<bool> seated;
        for (auto& chair : bar->chairs) seated.push_back(chair && chair->Seated());
        return seated;
    };
    bool changed = false;
    const auto first = seating();
    for (int i = 0; i < 6 && !changed; ++i) {
        bar->RandomBar();
        Frames(1);
        changed = seating() != first;
    }
    EXPECT_TRUE(changed);
}

}  // namespace
