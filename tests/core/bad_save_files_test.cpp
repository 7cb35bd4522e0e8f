// Each save file (and the marker) damaged in each way found in the field:
// the load goes on, the damaged file is kept aside and named, and what the
// other files hold is not lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "online/RemoteConfigService.h"
#include "save_fixture.h"
#include "support/BadFiles.h"

namespace fs = std::filesystem;
using bad_files::Damage;

namespace {

using BadSaveFiles = SaveTest;

TEST_F(BadSaveFiles, EveryDamageOfEverySaveFileKeepsTheSave) {
    struct File {
        const char* name;
        // Kept as functions, so that a path is worked out only when it is called inside the loop.
        std::string (*path)();
        bool scrambled;
    };
    const File files[] = {
        {"main", &SaveManager::MainPath, true},
        {"game manager part", &SaveManager::GameManagerPath, true},
        {"office part", &SaveManager::OfficePath, true},
        {"progress part", &SaveManager::UserProgressPath, true},
        {"marker", &SaveManager::CommitPath, false},
    };
    for (const File& f : files)
        for (Damage d : bad_files::kAll) {
            const std::string what = std::string(f.name) + " / " + bad_files::Name(d);
            // Each pairing of file and damage starts with fresh process state and an empty folder,
            // so nothing kept aside by the previous round can be counted in this one.
            carlot::test::ResetProcessState();
            fs::remove_all(dir);
            fs::create_directories(dir);
            GameDataHandler::SetGameData(MarkedGame(1));
            ASSERT_TRUE(SaveManager::SaveSteamCloud()) << what;
            // The second save makes the two games distinguishable: the checks below ask for game
            // 2, so quietly falling back to game 1 would fail.
            GameDataHandler::SetGameData(MarkedGame(2));
            ASSERT_TRUE(SaveManager::SaveSteamCloud()) << what;

            const std::string path = f.path();
            const std::string plain = f.scrambled ? Plain(path) : Read(path);
            std::string bytes = bad_files::Damaged(plain, d);
            // The damage is done to the readable text, which is then scrambled again, so that it
            // survives unscrambling and reaches the parser. Random bytes are written as they are,
            // which breaks the scrambled layer itself.
            if (f.scrambled && d != Damage::RandomBytes) bytes = SaveManager::Scramble(bytes);
            ASSERT_TRUE(bad_files::Write(path, bytes, d)) << what;

            SaveManager::LoadResult r;
            engine::LogCapture log;
            // The lambda passes its result out through r, which therefore has to be declared
            // before the call.
            ASSERT_TRUE(bad_files::OnSmallStack([&] { r = SaveManager::LoadSaveFiles(); })) << what;
            ASSERT_TRUE(r.data && r.data->gameManagerSave && r.data->officeData && r.data->userProgressData) << what;
            EXPECT_EQ(r.data->gameManagerSave->cash, 2000) << what;
            EXPECT_EQ(r.data->officeData->officeName, "Office 2") << what;
            EXPECT_EQ(r.data->userProgressData->userName, "Player 2") << what;
            EXPECT_NE(r.source, SaveManager::LoadSource::Fresh) << what;

            // Unknown members are no damage; everything else is kept aside and named.
            const auto& report = SaveManager::LastLoadReport();
            // Such a file still loads as valid, so nothing may be set aside; the rest of the
            // round, including the new save, is skipped.
            if (d == Damage::HugeNumbers) {
                EXPECT_TRUE(report.keptAside.empty()) << what;
                continue;
            }
            // Exactly one name: the damaged file is set aside and its healthy neighbours are left
            // alone.
            ASSERT_EQ(report.keptAside.size(), 1u) << what << "\n" << report.Message();
            // rfind with position 0 is a "starts with" test; whatever follows the dash is left
            // open.
            EXPECT_EQ(report.keptAside[0].rfind(engine::Path::GetFileName(path) + ".unreadable-", 0), 0u) << what;
            EXPECT_NE(report.Message().find(report.keptAside[0]), std::string::npos) << what;
            // The path may be empty or hold a new file, but nothing above 1 GiB may remain there.
            EXPECT_FALSE(fs::exists(path) && fs::file_size(path) > (1u << 30)) << what << ": still in place";

            // The next save writes a whole set again.
            GameDataHandler::SetGameData(r.data);
            EXPECT_TRUE(SaveManager::SaveSteamCloud()) << what;
            // Loading once more proves that the repaired set can be read back, not merely that
            // saving reported success.
            EXPECT_EQ(SaveManager::LoadSaveFiles().data->gameManagerSave->cash, 2000) << what;
        }
}

TEST_F(BadSaveFiles, ADamagedRemoteConfigCacheIsKeptAsideAndTheDefaultsServe) {
    for (Damage d : bad_files::kAll) {
        LocalRemoteConfigService service;
        const std::string cache = LocalRemoteConfigService::CachePath();
        fs::create_directories(fs::path(cache).parent_path());
        ASSERT_TRUE(bad_files::Write(cache, bad_files::Damaged(R"({"AdsSettings":{"interstitialTime":120}})", d), d));
        // Left over from the previous round, this file would let the check below pass without
        // anything being set aside now.
        fs::remove(cache + ".unreadable");
        // Offline, the fetch has only the cache file to work from, so the damage cannot be hidden
        // by a fresh download.
        service.online = false;
        ASSERT_TRUE(bad_files::OnSmallStack([&] { service.FetchConfigs({}, {}, nullptr); }));
        if (d == Damage::HugeNumbers) {
            EXPECT_NE(service.GetJson("AdsSettings", ""), "") << bad_files::Name(d);
            continue;
        }
        // Getting the caller's fallback back shows that no part of the damaged cache was used.
        EXPECT_EQ(service.GetJson("AdsSettings", "none"), "none") << bad_files::Name(d);
        // The cache gets a fixed name when set aside, while the save files get a suffix after the
        // dash.
        EXPECT_TRUE(fs::exists(cache + ".unreadable")) << bad_files::Name(d);
        EXPECT_FALSE(fs::exists(cache)) << bad_files::Name(d);
    }
}

}  // namespace
