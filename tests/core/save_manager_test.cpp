// The save files: format, part writers, loading with its repair rules, the
// old-save conversion and the reset for a new game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/save/SaveCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "online/MobileNotificationManager.h"
#include "save_fixture.h"
#include "carlot/SourceDir.h"

using engine::File;
using engine::LogCapture;

namespace {

// The values differ from those of a new game, such as cash 42000 against 15000 and day 12 against
// 1, so a load that fell back to defaults cannot pass for a good one.
std::shared_ptr<GameData> SampleGame() {
    auto g = std::make_shared<GameData>();
    g->firstLogin = 1;
    g->saveDate = "12/26/2026";
    g->playerPos = {1.5f, 0.25f, -3.0f};
    g->gameManagerSave->cash = 42000;
    g->gameManagerSave->hvCoin = 77;
    // Letters outside ASCII take several bytes in UTF-8 but one UTF-16 unit each, which shows up
    // errors in both the scramble and the JSON text.
    g->officeData->officeName = "Çağrı Motors ✓";
    g->officeData->haveEmployee = 1;
    g->userProgressData->userName = "GuestPlayer.1";
    g->timeSave->totalDay = 12;
    return g;
}

}  // namespace

using SaveFormat = SaveTest;

TEST_F(SaveFormat, ScrambleIsItsOwnInverse) {
    const std::string texts[] = {"", "{}", R"({"a":"Çağrı ✓ 😀 \u0000"})", std::string("a\0b", 3), "0123456789"};
    for (const auto& t : texts) {
        EXPECT_EQ(SaveManager::LockFile(SaveManager::LockFile(t)), t);
        // The fast path agrees with the unit-by-unit definition.
        std::u16string units = engine::Utf8ToUtf16(t), key = engine::Utf8ToUtf16(SaveManager::lockNumber);
        // The key advances by UTF-16 unit, not by byte: "ç" is two bytes but uses one key digit,
        // while the emoji is four bytes and uses two. Counting bytes would shift the key for all
        // text after such a character.
        for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= key[i % key.size()];
        EXPECT_EQ(SaveManager::LockFile(t), engine::Utf16ToUtf8(units));
    }
    EXPECT_EQ(SaveManager::LockFile(""), "");
    // Digits only touch the low six bits: ASCII stays ASCII, a digit under itself becomes 0.
    std::string scrambled = SaveManager::LockFile(SaveManager::lockNumber);
    // Each digit meets itself here, and a value XORed with itself is zero, so the seven-digit key
    // becomes seven zero bytes.
    EXPECT_EQ(scrambled, std::string(7, '\0'));
}

// The breaks are characters of two, three and four bytes, then a byte that is never valid and a
// three-byte character cut after its second byte.
TEST_F(SaveFormat, WordAtATimeScrambleMatchesTheUnitDefinitionAtEveryAlignment) {
    // Copied and in place: runs of ASCII of every length around a word, broken by multi-byte
    // characters at every offset, with keys of several lengths.
    const std::string breaks[] = {"\xC3\xA7", "\xE2\x9C\x93", "\xF0\x9F\x98\x80", "\xff", "\xE2\x9C"};
    // Key lengths of 7, 1, 8 and 15 make the key repeat at different places against the text, so a
    // key position lost between two stretches of ASCII gives a wrong result.
    for (const char* key : {"7294163", "1", "12345678", "123456789012345"}) {
        SaveManager::lockNumber = key;
        const std::u16string units16 = engine::Utf8ToUtf16(key);
        for (std::size_t run = 0; run < 20; ++run) {
            for (const auto& b : breaks) {
                // Run 5 gives five letters, the break, fourteen quotes, the break again and an
                // ASCII tail. The first break moves through the text while the total length stays
                // the same for a given break.
                std::string t = std::string(run, 'a') + b + std::string(19 - run, '"') + b + "0123456789{}:,";
                std::u16string units = engine::Utf8ToUtf16(t);
                for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= units16[i % units16.size()];
                const std::string expected = engine::Utf16ToUtf8(units);
                ASSERT_EQ(SaveManager::LockFile(t), expected) << key << " run " << run;
                // In its own buffer, also where invalid bytes send it back to the replacing path.
                std::string inPlace = t;
                // An invalid byte becomes a replacement character of three bytes, so the text can
                // grow and no longer fit the buffer it came from. Valid text keeps its length, as
                // a digit changes just the low six bits of each unit.
                save_codec::ScrambleInPlace(inPlace, units16);
                ASSERT_EQ(inPlace, expected) << key << " run " << run;
            }
        }
    }
}

TEST_F(SaveFormat, InvalidUtf8IsReplacedAsTheTextEncoderDoes) {
    // One bad byte sits in the middle, and a lead byte with nothing after it ends the text.
    // Scrambling twice would not bring these back, so the result is compared with the converters
    // instead.
    std::string bad = "ab\xff\xc3";
    std::u16string units = engine::Utf8ToUtf16(bad), key = engine::Utf8ToUtf16(SaveManager::lockNumber);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= key[i % key.size()];
    EXPECT_EQ(SaveManager::LockFile(bad), engine::Utf16ToUtf8(units));
}

TEST_F(SaveFormat, KeyIsASetting) {
    // Both keys have the same length, so just the digits can make the difference: "h" becomes "Y"
    // under 1 and "Z" under 2.
    SaveManager::lockNumber = "1111111";
    std::string a = SaveManager::LockFile("hello");
    SaveManager::lockNumber = "2222222";
    EXPECT_NE(SaveManager::LockFile("hello"), a);
}

TEST_F(SaveFormat, FilesAreScrambledCompactUtf8WithoutBom) {
    auto g = SampleGame();
    // The part writers mark their parts; mark them first so the record stays as written.
    g->gameManagerSave->isDataCorrect = g->officeData->isDataCorrect = g->userProgressData->isDataCorrect = true;
    GameDataHandler::SetGameData(g);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    // The order matters to the checks after the loop, which pick the main file as 0, the game
    // manager part as 1 and the office part as 2.
    const std::string paths[] = {dir + "/Data/gamesaves.ldsav", dir + "/Data/gamemanagersaves.ldsav",
                                 dir + "/Data/officedatasaves.ldsav", dir + "/Data/userprogress.ldsav"};
    for (const auto& p : paths) {
        std::string bytes = Read(p);
        ASSERT_FALSE(bytes.empty()) << p;
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
        // A digit is never zero as a character, so XOR always changes the opening brace. Finding
        // one here would mean that the file was written unscrambled.
        EXPECT_NE(bytes.front(), '{');
        EXPECT_EQ(Plain(p).front(), '{');
        // A line break inside a value would be escaped in JSON, so a raw one could come only from
        // indented output.
        EXPECT_EQ(Plain(p).find('\n'), std::string::npos);
    }
    // Byte-exact: the main file is the scrambled compact JSON of the record.
    EXPECT_EQ(Read(paths[0]), SaveManager::LockFile(SaveManager::DumpJson(engine::Json(*g))));
    // A part file has its fields at the top level, not under "officeData" as in the main file.
    EXPECT_EQ(ReadJson(paths[2])["officeName"], "Çağrı Motors ✓");
    EXPECT_EQ(ReadJson(paths[1])["isDataCorrect"], true);
}

TEST_F(SaveFormat, LogLinesOfAFullSave) {
    GameDataHandler::SetGameData(SampleGame());
    // The capture starts after the record is set, so the list holds the save's own lines.
    LogCapture log;
    SaveManager::SaveSteamCloud();
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    // The whole list is compared, so an extra, missing or reordered line fails as well as a
    // changed one.
    EXPECT_EQ(lines, (std::vector<std::string>{"<b><color=green>Saving Steam Data!</color></b>",
                                               "<b><color=red>Saving Game Manager Data!</color></b>",
                                               "<b><color=blue>Saving Office Data!</color></b>",
                                               "<b><color=yellow>Saving User Progress Data!</color></b>"}));
}

using SaveLoad = SaveTest;

TEST_F(SaveLoad, NoFilesGiveAFreshRecordAndWriteNothing) {
    LogCapture log;
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.source, SaveManager::LoadSource::Fresh);
    // 15000 is the cash of a new game, which the reset test below relies on too.
    EXPECT_EQ(r.data->gameManagerSave->cash, 15000);
    EXPECT_TRUE(log.ContainsExact("New Game, haven't any data"));
    // Looking for a save must not create one, or the next start would no longer count as a new
    // game.
    EXPECT_TRUE(engine::Directory::GetFiles(dir + "/Data").empty());
}

TEST_F(SaveLoad, OnlyTheMainFileCreatesThePartsFromIt) {
    auto g = SampleGame();
    // Writing the file directly, and not through SaveSteamCloud, leaves the folder without any
    // part files.
    WriteRaw(SaveManager::MainPath(), SaveManager::Encode(*g));
    LogCapture log;
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.source, SaveManager::LoadSource::MainFile);
    EXPECT_TRUE(log.ContainsExact("Found Steam Data"));
    EXPECT_TRUE(log.ContainsExact("<b><color=yellow>GameManagerSave file did not exist. Created a new one.</color></b>"));
    EXPECT_TRUE(log.ContainsExact("<b><color=yellow>OfficeSave file did not exist. Created a new one.</color></b>"));
    EXPECT_TRUE(log.ContainsExact("<b><color=green>UserProgressSave file did not exist. Created a new one.</color></b>"));
    EXPECT_TRUE(log.ContainsExact("SaveManager Load Else REMOVE AD: 0"));
    EXPECT_EQ(r.data->gameManagerSave->cash, 42000);
    // The record alone is not enough: the parts must also be on disk, and marked correct, since a
    // later load prefers a correct part to the copy in the main file.
    auto gm = ReadJson(SaveManager::GameManagerPath());
    EXPECT_EQ(gm["cash"], 42000);
    EXPECT_EQ(gm["isDataCorrect"], true);
    EXPECT_EQ(ReadJson(SaveManager::OfficePath())["officeName"], "Çağrı Motors ✓");
    EXPECT_EQ(ReadJson(SaveManager::UserProgressPath())["isDataCorrect"], true);
}

TEST_F(SaveLoad, ACorrectPartFileWinsOverTheMainCopy) {
    auto g = SampleGame();
    GameDataHandler::SetGameData(g);
    // After this, the main file and the parts agree. The next save renews the office part alone,
    // which leaves the main file with the older office name.
    SaveManager::SaveSteamCloud();
    // A deal writes only the office part afterwards.
    g->officeData->officeName = "After the deal";
    SaveManager::SaveOfficeData(*g);
    // Changed in memory only. Getting 42000 back below shows that the load reads the files and
    // does not reuse this record.
    g->gameManagerSave->cash = 1;  // not written anywhere
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.data->officeData->officeName, "After the deal");
    EXPECT_EQ(r.data->gameManagerSave->cash, 42000);
}

TEST_F(SaveLoad, APartFileMarkedIncorrectLosesToTheMainCopy) {
    auto g = SampleGame();
    WriteRaw(SaveManager::MainPath(), SaveManager::Encode(*g));
    GameManagerSave stale;
    stale.cash = 5;
    stale.isDataCorrect = false;
    // The part is readable and holds a believable 5, so the flag is the sole reason to pass it
    // over.
    WriteRaw(SaveManager::GameManagerPath(), SaveManager::Encode(stale));
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.data->gameManagerSave->cash, 42000);
    // The losing file is also rewritten from the main copy, so file and record agree again.
    EXPECT_EQ(ReadJson(SaveManager::GameManagerPath())["cash"], 42000);
}

TEST_F(SaveLoad, OldSaveIsConvertedOnce) {
    auto g = SampleGame();
    // The old format is plain JSON, without the scramble used by the new files.
    WriteRaw(SaveManager::OldSavePath(), SaveManager::DumpJson(engine::Json(*g)));
    LogCapture log;
    auto r = SaveManager::LoadSaveFiles();
    EXPECT_EQ(r.source, SaveManager::LoadSource::OldSave);
    // Converting also installs the record as the current game data, as the very same object.
    EXPECT_EQ(GameDataHandler::gameData, r.data);
    EXPECT_EQ(r.data->gameManagerSave->cash, 42000);
    // The old file goes once its contents are in the new ones. If it stayed, it could be taken for
    // a save still to be converted.
    EXPECT_FALSE(File::Exists(SaveManager::OldSavePath()));
    for (const auto& p : {SaveManager::MainPath(), SaveManager::GameManagerPath(), SaveManager::OfficePath(),
                          SaveManager::UserProgressPath()})
        EXPECT_TRUE(File::Exists(p)) << p;
    for (const char* line : {"Found Old Data!", "Save New Data", "Remove Old Data"})
        EXPECT_TRUE(log.ContainsExact(line)) << line;
    // A second load takes the new main file, which is what shows that the conversion does not run
    // again.
    EXPECT_EQ(SaveManager::LoadSaveFiles().source, SaveManager::LoadSource::MainFile);
}

TEST_F(SaveLoad, FullRoundTripIsIdentical) {
    auto g = SampleGame();
    g->officeData->carsData.resize(3);
    g->officeData->carsData[1].name = "Vex Aurora";
    g->officeData->carsData[1].sellPrice = 250;
    g->officeData->iapCarDatas->push_back({"HV_car_1", 0});
    auto caseCar = std::make_shared<CarData>();
    caseCar->brand = "Vex";
    caseCar->model = "Aurora";
    g->officeData->caseCarDatas->push_back(caseCar);
    // An empty slot must come back as an empty slot. Dropping it would shorten the list to one and
    // shift whatever followed.
    g->officeData->caseCarDatas->push_back(nullptr);
    g->gameManagerSave->playerAuctionCar = std::make_shared<CarSaveData>();
    g->gameManagerSave->RepairCarEndTime = DateTime::FromParts(2026, 12, 26, 9, 30, 5, 1234500).value();
    g->cityDragCarsData[2] = std::make_shared<CarSaveData>();
    g->userProgressData->userDecorationData = std::make_shared<UserDecorationData>();
    g->userProgressData->userDecorationData->caravanDecorationData->currentLevel = 2;
    g->userProgressData->userDecorationData->officeDecorationData->sharedDecorationSaveDetail.SetUsed(
        DecorationPartID::Office_Market, 4);
    g->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
    g->userProgressData->missionsSaveData->Missions.push_back({3, 2, false, true});
    g->skillSave->skills = std::vector<SkillManagerSkillSave>{{1, 0}, {0, 1}};
    GameDataHandler::SetGameData(g);
    ASSERT_TRUE(SaveManager::SaveSteamCloud());
    auto r = SaveManager::LoadSaveFiles();
    // Comparing the text covers each written field without needing equality operators. The save
    // has already set the correct flags in g, so both sides carry them.
    EXPECT_EQ(SaveManager::DumpJson(engine::Json(*r.data)), SaveManager::DumpJson(engine::Json(*g)));
    // A field left out of the JSON would be missing on both sides above and go unnoticed, so the
    // list is also checked directly.
    ASSERT_EQ(r.data->officeData->caseCarDatas->size(), 2u);
    EXPECT_EQ((*r.data->officeData->caseCarDatas)[0]->GetName(), "Vex Aurora");
    EXPECT_FALSE((*r.data->officeData->caseCarDatas)[1]);
}

// The save fuzz target's seeds are files the game wrote (CARLOT_WRITE_FUZZ_CORPUS=1
// writes them again): each reads and saves back to the same text.
TEST_F(SaveLoad, TheFuzzSeedsAreTheGamesOwnFilesAndRoundTrip) {
    namespace fs = std::filesystem;
    const fs::path corpus = fs::path(CARLOT_SOURCE_DIR) / "fuzz" / "corpus" / "save_records";
    // The number is put in front of the file as its first byte and says which record follows: 0
    // and 1 are whole games, 2 to 4 the separate parts.
    const std::pair<const char*, char> files[] = {{"gamesaves.ldsav", 0}, {"gamesaves.ldsav.bak", 1},
                                                  {"gamemanagersaves.ldsav", 2}, {"officedatasaves.ldsav", 3},
                                                  {"userprogress.ldsav", 4}};
    // With the variable set, the seeds in the source tree are overwritten before being checked. A
    // normal run just reads them.
    if (std::getenv("CARLOT_WRITE_FUZZ_CORPUS")) {
        fs::create_directories(corpus);
        auto g = SampleGame();
        g->officeData->carsData.resize(4);
        g->officeData->carsData[1].name = "Vex Aurora";
        g->officeData->carsData[1].sellPrice = 250;
        g->officeData->iapCarDatas->push_back({"HV_car_1", 0});
        g->gameManagerSave->playerAuctionCar = std::make_shared<CarSaveData>();
        g->userProgressData->missionsSaveData = std::make_shared<MissionsSaveData>();
        g->userProgressData->missionsSaveData->Missions.push_back({3, 2, false, true});
        GameDataHandler::SetGameData(g);
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        // The second save holds 42500 in place of 42000, so that the main file and its .bak need
        // not be the same seed twice.
        g->gameManagerSave->cash += 500;
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        for (const auto& [name, tag] : files)
            WriteRaw((corpus / name).string(), std::string(1, tag) + Read(dir + "/Data/" + name));
    }
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        // Drops the tag byte, which is not part of the scrambled text and would shift the key by
        // one. An empty file makes substr throw, which fails the test.
        const std::string bytes = Read(entry.path().string()).substr(1);
        const auto plain = SaveManager::LockFile(bytes);
        engine::Json j = engine::Json::parse(plain);
        std::string first, again;
        const char tag = Read(entry.path().string())[0];
        // Reads the seed and writes it, then reads that text and writes it again. The two written
        // texts are compared, not the seed itself, so a seed may lack fields that the writer now
        // adds.
        auto trip = [&](auto record) {
            j.get_to(record);
            first = SaveManager::Encode(record);
            engine::Json::parse(SaveManager::LockFile(first)).get_to(record);
            again = SaveManager::Encode(record);
        };
        if (tag <= 1) trip(GameData{});
        else if (tag == 2) trip(GameManagerSave{});
        else if (tag == 3) trip(OfficeSaveData{});
        else trip(UserProgressData{});
        EXPECT_EQ(first, again) << entry.path();
        ++seeds;
    }
    // Guards against an empty folder, where the loop would check nothing and still pass.
    EXPECT_GE(seeds, 5);
}

using SaveReset = SaveTest;

TEST_F(SaveReset, RemoveAllDataKeepsPurchases) {
    auto g = SampleGame();
    // This refers into the old record. It stays valid after the reset because g still owns that
    // record.
    auto& gm = *g->gameManagerSave;
    gm.hvCoin = 300;
    gm.carCaseCount = 1;
    gm.randomCaseCount = 2;
    gm.currencyCaseCount = 3;
    gm.isSubscriptionNoAds = true;
    gm.crestClubMember = true;
    gm.isHouseBuy = 1;
    g->userProgressData->removeAd = 1;
    g->officeData->carsData.resize(2);
    g->taxSave->carTax = 90;
    g->timeSave->totalDay = 40;
    g->skillSave->level = 5;
    g->isTutorialDone = 1;
    GameDataHandler::SetGameData(g);
    // AuctionClock is the odd one out: it must survive, which shows that the reset removes chosen
    // keys and does not wipe the whole store.
    for (const char* key : {"DailySpend", "DailyEarning", "DailyBoughtCar", "DailySoldCar", "CameraIndex",
                            "DriftRecordTime", "tutorial_expertiseBook", "AuctionClock"})
        engine::PlayerPrefs::SetInt(key, 1);

    SaveManager::RemoveAllData();
    auto now = GameDataHandler::gameData;
    // The reset installs a new record instead of clearing the old one, so a pointer taken earlier
    // still shows the old game.
    ASSERT_NE(now, g);
    EXPECT_EQ(now->gameManagerSave->hvCoin, 300);
    EXPECT_EQ(now->gameManagerSave->carCaseCount, 1);
    EXPECT_EQ(now->gameManagerSave->randomCaseCount, 2);
    EXPECT_EQ(now->gameManagerSave->currencyCaseCount, 3);
    EXPECT_TRUE(now->gameManagerSave->isSubscriptionNoAds);
    EXPECT_TRUE(now->gameManagerSave->crestClubMember);
    EXPECT_EQ(now->userProgressData->removeAd, 1);
    // From here on come the things that were played for, not bought. Each was set to another value
    // above, so finding the new-game value proves that it was reset.
    EXPECT_EQ(now->gameManagerSave->cash, 15000);
    EXPECT_EQ(now->gameManagerSave->isHouseBuy, 0);
    EXPECT_TRUE(now->officeData->carsData.empty());
    EXPECT_EQ(now->taxSave->carTax, 0);
    EXPECT_EQ(now->timeSave->totalDay, 1);
    EXPECT_EQ(now->skillSave->level, 0);
    EXPECT_EQ(now->isTutorialDone, 0);
    EXPECT_EQ(now->firstLogin, 0);
    for (const char* key : {"DailySpend", "DailyEarning", "DailyBoughtCar", "DailySoldCar", "CameraIndex",
                            "DriftRecordTime", "tutorial_expertiseBook"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("AuctionClock"));
    // The kept purchases must reach the disk within the reset itself, or quitting straight
    // afterwards would lose them.
    EXPECT_EQ(ReadJson(SaveManager::MainPath())["gameManagerSave"]["hvCoin"], 300);
}

TEST_F(SaveReset, FullSaveAsksForOneReminder) {
    auto* go = engine::CreateGameObject("Notifications");
    auto* n = go->AddComponent<MobileNotificationManager>();
    GameDataHandler::SetGameData(SampleGame());
    SaveManager::SaveSteamCloud();
    // A full save writes several files but asks once. A save of one part, as below, leaves the
    // count alone.
    EXPECT_EQ(n->callCount, 1);
    SaveManager::SaveOfficeData(*GameDataHandler::gameData);
    EXPECT_EQ(n->callCount, 1);
}
