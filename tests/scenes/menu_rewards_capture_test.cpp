// The main menu's rewards in a window: the login calendar that opens by itself
// with the first day to claim, and a bronze case rolling its strip of prizes
// past the marker, then its result.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/save/GameManagerSave.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/ProcessState.h"
#include "support/WindowCapture.h"

namespace {

namespace fs = std::filesystem;
using namespace window_capture;
using engine::Color32;

// A started game in `dir`/data with one bronze case and the menu tutorial behind.
void StartedSave(const fs::path& dir) {
    carlot::test::ResetProcessState();
    engine::Application::SetPersistentDataPath((dir / "data").string());
    auto data = std::make_shared<GameData>();
    data->firstLogin = 1;
    data->gameManagerSave->cash = 30000;
    data->gameManagerSave->randomCaseCount = 1;
    GameDataHandler::SetGameData(data);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    engine::PlayerPrefs::SetString("mm_tutorial_key", "-");
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    carlot::test::ResetProcessState();
}

bool Claimable(Color32 c) { return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 80; }  // the orange day
bool Locked(Color32 c) { return c.r > 40 && c.r < 65 && c.g > 55 && c.g < 80 && c.b > 80 && c.b < 110; }

TEST(WindowCapture, TheLoginCalendarOpensWithTheFirstDayToClaim) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_calendar_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    StartedSave(dir);
    const Shot shot = Capture(dir, "calendar", "--scene 1 --frames 160 --fixed-dt 0.05");
    SKIP_WITHOUT_CAPTURE(shot, dir);
    ASSERT_TRUE(Ran(shot));
    const auto& img = shot.img;
    // Seven day cards in a row across the card: day 1 orange, the others the locked slate blue.
    const int w = img.width, h = img.height;
    auto cx = [&](int day) { return int(w * (0.5f + (-540.0f + 180.0f * day) / 1920.0f)); };
    const int top = int(h * (0.5f - (60.0f + 100.0f) / 1080.0f)), bottom = int(h * (0.5f - (60.0f - 100.0f) / 1080.0f));
    EXPECT_GT(Share(img, cx(0) - 20, top, cx(0) + 20, bottom, Claimable), 0.3f);
    for (int day = 1; day < 7; ++day)
        EXPECT_GT(Share(img, cx(day) - 20, top, cx(day) + 20, bottom, Locked), 0.3f) << "day " << day + 1;
    fs::remove_all(dir);
}

TEST(WindowCapture, ABronzeCaseRollsItsStripPastTheMarkerAndShowsThePrize) {
    const fs::path dir = fs::temp_directory_path() / ("carlot_case_capture_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    StartedSave(dir);
    const Shot roll = Capture(dir, "roll", "--scene 1 --frames 130 --fixed-dt 0.05", "CARLOT_SCRIPTED_UI=case=roll");
    SKIP_WITHOUT_CAPTURE(roll, dir);
    ASSERT_TRUE(Ran(roll));
    ASSERT_NE(roll.log.find("Cases: roll started=1"), std::string::npos) << roll.log;
    const auto& img = roll.img;
    const int w = img.width, h = img.height;
    // The strip runs across the window: lit prize slots left and right of the orange marker.
    auto lit = [](Color32 c) { return c.r > 150 || c.g > 150 || c.b > 150; };
    auto white = [](Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    EXPECT_GT(Share(img, w / 2 - 2, h / 2 - 100, w / 2 + 2, h / 2 + 60, Orange), 0.6f);
    EXPECT_GT(Share(img, 60, h / 2 - 80, w / 2 - 40, h / 2 + 40, lit), 0.3f);
    EXPECT_GT(Share(img, w / 2 + 40, h / 2 - 80, w - 60, h / 2 + 40, lit), 0.3f);

    StartedSave(dir);
    const Shot result = Capture(dir, "result", "--scene 1 --frames 130 --fixed-dt 0.05", "CARLOT_SCRIPTED_UI=case=result");
    ASSERT_TRUE(Ran(result));
    // The prize stands alone in its frame, its name under it; the strip is gone.
    EXPECT_GT(Share(result.img, w / 2 - 60, h / 2 - 110, w / 2 + 60, h / 2 - 60, lit), 0.8f);
    EXPECT_LT(Share(result.img, 40, h / 2 - 80, w / 4, h / 2 + 40, lit), 0.05f);
    EXPECT_GT(Share(result.img, w / 2 - 150, h / 2 + 65, w / 2 + 150, h / 2 + 90, white), 0.02f);
    fs::remove_all(dir);
}

}  // namespace
