// The save writer: a save handed to it is taken from the record when it is
// asked for, written with the same files and marker as a save made on the
// spot, in order with the saves around it, and its failures and log lines
// reach the main thread.
#include <thread>

#include "engine/core/Log.h"
#include "save_fixture.h"

namespace {

class SaveWriterTest : public SaveTest {};

TEST_F(SaveWriterTest, ABackgroundSaveWritesWhatTheRecordHeldWhenItWasAsked) {
    GameDataHandler::SetGameData(MarkedGame(1));
    auto ticket = SaveManager::SaveSteamCloudInBackground();
    // Play goes on: the record changes before the files are down.
    GameDataHandler::gameData->gameManagerSave->cash = 999999;
    GameDataHandler::gameData->userProgressData->userName = "Changed";
    SaveManager::WaitForWrites();
    ASSERT_TRUE(ticket.done());
    EXPECT_TRUE(ticket.ok()) << ticket.error();
    const auto loaded = SaveManager::LoadSaveFiles();
    EXPECT_EQ(loaded.source, SaveManager::LoadSource::MainFile);
    EXPECT_EQ(loaded.data->gameManagerSave->cash, 1000);
    EXPECT_EQ(loaded.data->userProgressData->userName, "Player 1");
    EXPECT_EQ(loaded.data->officeData->officeName, "Office 1");
}

TEST_F(SaveWriterTest, TheSameFilesAsASaveOnTheSpot) {
    GameDataHandler::SetGameData(MarkedGame(2));
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    const std::string paths[] = {SaveManager::MainPath(), SaveManager::GameManagerPath(), SaveManager::OfficePath(),
                                 SaveManager::UserProgressPath(), SaveManager::CommitPath()};
    std::vector<std::string> onTheSpot;
    for (const auto& p : paths) onTheSpot.push_back(Read(p));
    // The second save of the same record keeps the first as the backups, either way.
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    std::vector<std::string> backups;
    for (const auto& p : paths) backups.push_back(Read(SaveManager::BackupPath(p)));
    auto ticket = SaveManager::SaveSteamCloudInBackground();
    SaveManager::WaitForWrites();
    ASSERT_TRUE(ticket.ok()) << ticket.error();
    for (size_t i = 0; i < std::size(paths); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(Read(paths[i]), onTheSpot[i]);
        EXPECT_EQ(Read(SaveManager::BackupPath(paths[i])), backups[i]);
    }
}

TEST_F(SaveWriterTest, SavesOnTheSpotComeAfterTheBackgroundOnesAskedBefore) {
    for (int v = 1; v <= 3; ++v) {
        GameDataHandler::SetGameData(MarkedGame(v));
        (void)SaveManager::SaveSteamCloudInBackground();
    }
    // A trade's save while the writer may still be busy: it is the last word.
    GameDataHandler::SetGameData(MarkedGame(4));
    ASSERT_TRUE(SaveManager::SaveWhole());
    const auto loaded = SaveManager::LoadSaveFiles();
    EXPECT_EQ(loaded.data->gameManagerSave->cash, 4000);
    EXPECT_EQ(loaded.data->timeSave->totalDay, 4);
}

TEST_F(SaveWriterTest, AFailedWriteIsReportedByTheTicketAndItsLinesOnTheMainThread) {
    struct Case {
        const char* name;
        std::function<std::string()> failing;
        bool ok;
        const char* errorHas;
    };
    const Case cases[] = {
        {"all written", [] { return std::string(); }, true, ""},
        {"main file refused", [] { return SaveManager::MainPath(); }, false, "gamesaves.ldsav"},
        {"a part refused", [] { return SaveManager::OfficePath(); }, false, "write refused"},
        {"marker refused", [] { return SaveManager::CommitPath(); }, false, "gamesaves.commit"},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataHandler::SetGameData(MarkedGame(5));
        const std::string failing = c.failing();
        SaveManager::failWriteForTests = [failing](const std::string& path) {
            return !failing.empty() && path == failing;
        };
        std::vector<std::thread::id> threads;
        engine::LogCapture log;
        const int id = engine::Debug::AddListener([&](engine::LogType, const std::string&) {
            threads.push_back(std::this_thread::get_id());
        });
        auto ticket = SaveManager::SaveSteamCloudInBackground();
        SaveManager::WaitForWrites();
        ASSERT_TRUE(ticket.done());
        EXPECT_EQ(ticket.ok(), c.ok);
        EXPECT_NE(ticket.error().find(c.errorHas), std::string::npos) << ticket.error();
        EXPECT_EQ(SaveManager::LastError(), ticket.error());
        if (c.ok) {
            EXPECT_TRUE(log.Contains("Saving User Progress Data!"));
        }
        for (auto t : threads) EXPECT_EQ(t, mainThread);
        engine::Debug::RemoveListener(id);
        SaveManager::failWriteForTests = nullptr;
    }
}

}  // namespace
