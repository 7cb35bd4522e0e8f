// The shop in a window: the menu's list with the test store's sheet over it,
// saying that nothing is charged, and the town's shop asking before a car
// is bought with coins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/WindowCapture.h"

namespace {

namespace fs = std::filesystem;
using namespace window_capture;

bool Slate(engine::Color32 c) { return c.r > 20 && c.r < 45 && c.g > 25 && c.g < 50 && c.b > 35 && c.b < 65; }

TEST(WindowCapture, TheShopSheetAndTheCarConfirmation) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_shop_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A first visit of the town starts the game (and no car is asked for without coins).
    const Shot town = Capture(dir, "town", "--scene 2 --fixed-dt 0.05 --frames 1500", "CARLOT_SCRIPTED_UI=shop=town:3");
    SKIP_WITHOUT_CAPTURE(town, dir);
    ASSERT_TRUE(Ran(town));
    ASSERT_NE(town.log.find("ShopPlay: saved town:3"), std::string::npos) << town.log;

    // The menu's shop with the sheet of a coin pack over it.
    const Shot sheet = Capture(dir, "sheet", "--scene 1 --fixed-dt 0.05 --frames 700", "CARLOT_SCRIPTED_UI=shop=menusheet:5");
    ASSERT_TRUE(Ran(sheet));
    EXPECT_EQ(sheet.log.find("no button"), std::string::npos) << sheet.log;
    // The sheet's card fills the middle of the window.
    EXPECT_GT(Share(sheet.img, 420, 220, 860, 500, Slate), 0.5f);

    // Coins bought, then the town's shop asks before the car.
    const Shot ask = Capture(dir, "ask", "--scene 1 --fixed-dt 0.05 --frames 2200",
                             "CARLOT_SCRIPTED_UI=shop=menu:5;shop=continue;shop=townask:3");
    ASSERT_TRUE(Ran(ask));
    EXPECT_NE(ask.log.find("Analytics: Extras:HCCarBuy:Lamrgoni Veltra"), std::string::npos) << ask.log;
    EXPECT_EQ(ask.log.find("Car purchase:"), std::string::npos);  // asked, not bought
    EXPECT_GT(Share(ask.img, 460, 260, 820, 460, Slate), 0.5f);
    if (!std::getenv("CARLOT_KEEP_CAPTURES")) fs::remove_all(dir);
}

}  // namespace
