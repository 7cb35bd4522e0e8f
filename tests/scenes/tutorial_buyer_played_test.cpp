// A new player who never posts his car: the posting step runs out, the car
// goes on sale for him at the tutorial's price, and the tutorial's buyer
// still comes to it, is talked to and buys it, so that the day goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/road/RoadRun.h"

namespace {

class TutorialBuyerPlayed : public road::DataDirTest {};

// The first day by input up to the posting step, then nothing posted: the
// posting step's late timer (150 s) runs longer than one await waits.
const char* kDayWithoutThePost =
    "town;await=CollectTrash;heaps;await=UpdateSign;sign=Lot;await=GoNeighborhoodWithFastTravel;bus=1;"
    "await=OpenSkillTreeMenu;learn=trade;await=BuyCar;seller;inspect;await=CarBuyPricePanelShow;haggle=100;"
    "await=NiceDrive;drive;await=CarRepair;service=RepairLift1;repair=hc;await=ModifyCar;"
    "service=TuningBay;tune;await=ParkToOffice;park;await=PutOnSale;wait=60;"
    "await=OnSell;customer;talk;sell;await=SaleCompleted;close";

TEST_F(TutorialBuyerPlayed, APlayerWhoNeverPostsHisCarStillMeetsTheBuyer) {
    auto p = road::Run(dir, kDayWithoutThePost, road::Headless(3),
                       {{"CARLOT_SKIP_TUTORIAL", "0"}, {"CARLOT_TUTORIAL_WAKE_SECONDS", "2"}});
    for (const auto& line : road::ErrorLines(p.run.output)) ADD_FAILURE() << line;
    const road::Step* waiting = p.Find("await=OnSell");
    ASSERT_TRUE(waiting && waiting->state.contains("car")) << p.run.output.substr(p.run.output.size() > 6000 ? p.run.output.size() - 6000 : 0);
    // On sale, as its post would have put it, and the buyer on his way.
    EXPECT_EQ(waiting->state["car"].value("state", -1), 6);
    EXPECT_NE(p.run.output.find("Tutorial: the car is put on sale for the buyer"), std::string::npos);
    const road::Step* sold = p.Find("await=SaleCompleted");
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->state["tutorial"].value("step", ""), "SaleCompleted");
    EXPECT_EQ(road::RoadCarsListed(sold->state), 0);
    if (::testing::Test::HasFailure()) std::fprintf(stderr, "%s\n", p.run.output.c_str());
}

}  // namespace
