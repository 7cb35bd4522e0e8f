// The main menu scene as a player meets it: routing by the save, new game,
// sign-out, the offer chain, the menu tutorial and the developer cheat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/hub/HubPaths.h"
#include "core/remote/RemoteConfigRecords.h"
#include "model/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "core/scene/HVScenes.h"
#include "core/scene/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "online/CloudSaveManager.h"
#include "scenes/Scenes.h"
#include "ui/dev/DeveloperSettings.h"
#include "ui/input/InputManager.h"
#include "ui/menu/MainMenu.h"
#include "support/SceneTest.h"

namespace {

namespace fs = std::filesystem;

// Runs the real menu scene frame by frame against a save file on disk, a cloud service the fixture
// also holds, and the player prefs. A test first writes the save it needs, then opens the menu,
// then calls the menu's methods or clicks its buttons, and at last checks the widgets, the active
// scene and what is left on disk. The order matters: WriteStartedSave drops the copy in memory, so
// what the menu shows has been loaded from the file. Panels and scene changes take frames, so
// checks on them mostly come after a Step.
class MainMenuTest : public carlot::test::SceneTest {
protected:
    MainMenuTest() : SceneTest("carlot_menu", false) {}
    void SetUp() override {
        SceneTest::SetUp();
        // The fixture keeps the same object it hands to the manager, so a test can make the menu's
        // own cloud calls fail or look at the keys they left. A new object per SetUp keeps one
        // test's failWith out of the next.
        cloud = std::make_shared<ServicesCloudSaveService>();
        CloudSaveManager::SetService(cloud);
    }

    // A frame is 1/30 s of game time whatever the machine's speed: Step(20) is about 0.67 s.
    static void Step(int frames = 1) { engine::Runtime::Current().StepFrames(frames, 1.0f / 30.0f); }

    // A save on disk whose game has been started.
    static void WriteStartedSave(int cash = 4321, int hvCoin = 77, bool member = false) {
        auto data = std::make_shared<GameData>();
        // Marks the game as started. A reset save carries 0 here, which the new game test checks.
        data->firstLogin = 1;
        data->gameManagerSave->cash = cash;
        data->gameManagerSave->hvCoin = hvCoin;
        data->gameManagerSave->crestClubMember = member;
        data->officeData->officeName = "Sunset Motors";
        data->userProgressData->boughtCar = 3;
        data->userProgressData->soldCar = 2;
        GameDataHandler::SetGameData(data);
        // A fatal assert needs a void function and returns from this helper alone, so the calling
        // test goes on with the failure recorded.
        ASSERT_TRUE(SaveManager::SaveSteamCloud());
        // Without this the menu could find the data still in memory, and the file would not be
        // tested.
        GameDataHandler::ResetForTests();
    }

    // Opens the menu scene and lets its opening run.
    MainMenu* OpenMenu() {
        engine::Runtime::Current().LoadSceneNow(static_cast<int>(HVScenes::MainMenu));
        // Time for the opening to load the save and choose a route. The result can be null once
        // the menu scene has been left, so callers check it before use.
        Step(6);
        return engine::FindObjectOfType<MainMenu>();
    }

    // A missing file reads as an empty string, the same as an empty one.
    static std::string Bytes(const std::string& path) {
        auto t = engine::File::ReadAllText(path);
        return t ? *t : std::string();
    }

    std::shared_ptr<ServicesCloudSaveService> cloud;
};

TEST_F(MainMenuTest, RoutingByTheLoadedSave) {
    struct Case {
        const char* name;
        int save;  // 0 none, 1 started, 2 unreadable
        int scene;
        bool continuable;
        bool statusShown;
    };
    const Case cases[] = {
        {"new player", 0, static_cast<int>(HVScenes::GameScene), false, false},
        {"started game", 1, static_cast<int>(HVScenes::MainMenu), true, false},
        {"unreadable save", 2, static_cast<int>(HVScenes::MainMenu), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, not per row. Tearing down first closes the round gtest
        // opened, and the last SetUp is closed by gtest itself, so the pairs stay balanced over
        // the three rows.
        TearDown();
        SetUp();
        if (c.save == 1) WriteStartedSave();
        if (c.save == 2) {
            // Nothing has been saved in this row, and a file stream does not create folders.
            fs::create_directories(dataDir / "Data");
            // The stream is a temporary, closed at the end of the statement, so the text is on
            // disk before the menu opens.
            std::ofstream(SaveManager::MainPath()) << "not a save at all";
        }
        MainMenu* menu = OpenMenu();
        ASSERT_TRUE(StepUntilScene(c.scene));
        Step(3);
        EXPECT_EQ(Active(), c.scene);
        if (c.scene != static_cast<int>(HVScenes::MainMenu)) {
            // The new player's save was reset for the tutorial game.
            ASSERT_TRUE(GameDataHandler::GetGameData());
            EXPECT_TRUE(fs::exists(SaveManager::MainPath()));
            // The menu scene is gone for this row, so `menu` must not be touched; the null check
            // comes after this point for that reason.
            continue;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->menuRoot->activeSelf());
        EXPECT_EQ(menu->loadGameBttn->interactable, c.continuable);
        EXPECT_EQ(menu->statusText->gameObject()->activeSelf(), c.statusShown);
        EXPECT_FALSE(SceneLoader::Instance()->IsLoadingPanelShown());
        if (c.save == 1) {
            EXPECT_EQ(menu->userNameText->text, "Sunset Motors");
            EXPECT_EQ(menu->boughtCarText->text, "3");
            EXPECT_EQ(menu->soldCarText->text, "2");
            EXPECT_EQ(menu->hvCoinText->text, "77");
        }
        if (c.save == 2) {
            // Nothing was reset and the unreadable file was kept aside.
            EXPECT_FALSE(fs::exists(SaveManager::MainPath()));
            // Exactly one file is expected: none would mean the player's data was lost, two that
            // it was set aside twice.
            int kept = 0;
            for (auto& e : fs::directory_iterator(dataDir / "Data"))
                if (e.path().filename().string().find("unreadable") != std::string::npos) ++kept;
            EXPECT_EQ(kept, 1);
            // Shop and gifts need a started game.
            menu->OpenMarketPanel();
            EXPECT_TRUE(menu->dataWarningPanel->activeSelf());
        }
    }
}

// Follows a confirmed new game through its three stores: the save file, the photo folder and the
// cloud key. NewGame alone opens the question; the reset belongs to the Yes button.
TEST_F(MainMenuTest, NewGameAsksFirstThenWipesSavePhotosAndCloudKey) {
    WriteStartedSave(9000, 40);
    const std::string photos = EventManager::GetGameCarSSSavePath();
    fs::create_directories(photos);
    std::ofstream(photos + "/car1.png") << "png";
    std::ofstream(photos + "/car2.png") << "png";
    // A file that is no picture, to show that the wipe picks what it deletes and does not empty
    // the folder.
    std::ofstream(photos + "/notes.txt") << "kept";
    bool stored = false;
    // The service answers through a callback while frames run. The lambda writes to a local, so
    // the test waits for it before going on.
    cloud->SaveData("saveFile", engine::Json("old save")).ContinueWith([&](engine::Task<void>) { stored = true; });
    Step(20);
    ASSERT_TRUE(stored);

    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->loadGameBttn->interactable);
    menu->NewGame();
    EXPECT_TRUE(menu->newGamePanel->activeSelf());
    Step(2);
    EXPECT_EQ(Active(), static_cast<int>(HVScenes::MainMenu));  // nothing reset yet
    EXPECT_EQ(GameDataHandler::GetGameData()->gameManagerSave->cash, 9000);

    // Clicks the button itself, so its wiring to the handler is tested too; the cloud failure test
    // calls YesNewGame directly.
    ASSERT_TRUE(engine::UI::Click(engine::UI::Find<engine::Button>(menu->newGamePanel->transform(), "Yes")));
    ASSERT_TRUE(StepUntilScene(static_cast<int>(HVScenes::GameScene)));
    // Read again from disk, since the reset has to reach the file and not just the data in memory.
    auto data = SaveManager::LoadSaveFiles().data;
    EXPECT_EQ(data->firstLogin, 0);
    EXPECT_EQ(data->gameManagerSave->hvCoin, 40);  // bought currency is kept
    EXPECT_NE(data->gameManagerSave->cash, 9000);
    EXPECT_FALSE(fs::exists(photos + "/car1.png"));
    EXPECT_FALSE(fs::exists(photos + "/car2.png"));
    EXPECT_TRUE(fs::exists(photos + "/notes.txt"));
    bool gone = false;
    // An empty optional means the key does not exist. `gone` starts false, so a callback that does
    // not run fails the test as well.
    cloud->LoadData("saveFile").ContinueWith([&](engine::Task<std::optional<engine::Json>> t) { gone = !t.Result(); });
    Step(20);
    EXPECT_TRUE(gone);
}

// Holds the order of a new game: the cloud key is deleted first, and the local save is reset only
// when that worked. The other order could leave a player with neither the old game nor a clean
// cloud.
TEST_F(MainMenuTest, CloudFailureLeavesTheLocalSaveAsItWas) {
    WriteStartedSave(9000, 40);
    // A returned text makes the operation fail with it and nullopt lets it pass, so saving and
    // loading still work here.
    cloud->failWith = [](const std::string& op, const std::string&) -> std::optional<std::string> {
        if (op == "delete") return "network down";
        return std::nullopt;
    };
    // Taken before the menu opens, so the comparison also shows that opening the menu does not
    // rewrite the file.
    const std::string before = Bytes(SaveManager::MainPath());
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->NewGame();
    menu->YesNewGame();
    Step(30);
    EXPECT_EQ(Active(), static_cast<int>(HVScenes::MainMenu));
    EXPECT_EQ(Bytes(SaveManager::MainPath()), before);
    EXPECT_TRUE(menu->statusText->gameObject()->activeSelf());
    EXPECT_EQ(menu->statusText->text, engine::Localization::Get("menu_cloud_delete_failed"));
    EXPECT_FALSE(menu->newGamePanel->activeSelf());
    EXPECT_EQ(SaveManager::LoadSaveFiles().data->gameManagerSave->cash, 9000);
}

TEST_F(MainMenuTest, NewGameOverAnUnreadableSaveAsksAndKeepsACopy) {
    fs::create_directories(dataDir / "Data");
    std::ofstream(SaveManager::GameManagerPath()) << "garbled part";
    std::ofstream(SaveManager::MainPath()) << "garbled main";
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->saveUnreadable);
    menu->NewGame();
    EXPECT_TRUE(menu->newGamePanel->activeSelf());
    menu->YesNewGame();
    ASSERT_TRUE(StepUntilScene(static_cast<int>(HVScenes::GameScene)));
    // Every garbled byte is still somewhere under Data: set aside by the loader or copied before the reset.
    int garbled = 0;
    // The search goes into subfolders and matches content, not names, so it holds wherever the
    // copies are put and whatever they are called.
    for (auto& e : fs::recursive_directory_iterator(dataDir / "Data"))
        if (e.is_regular_file()) {
            const std::string text = Bytes(e.path().string());
            if (text == "garbled part" || text == "garbled main") ++garbled;
        }
    // At least two, because the same text may be found both as set aside and as copied.
    EXPECT_GE(garbled, 2);
}

TEST_F(MainMenuTest, SignOutDeletesExactlyTheFiveKeys) {
    WriteStartedSave();
    const char* removed[] = {"DailySpend", "DailyEarning", "CameraIndex", "DriftRecordTime", "tutorial_expertiseBook"};
    const char* kept[] = {"DailyBoughtCar", "DailySoldCar", "MobileControlsIndex", "mm_tutorial_key"};
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Set after the menu has opened, because the opening writes prefs of its own, mm_tutorial_key
    // among them. The state at the click is then known.
    for (const char* k : removed) engine::PlayerPrefs::SetInt(k, 1);
    for (const char* k : kept) engine::PlayerPrefs::SetInt(k, 1);
    const std::string save = Bytes(SaveManager::MainPath());
    ASSERT_TRUE(engine::UI::Click(engine::UI::Find<engine::Button>(menu->menuRoot->transform(), "SignOut")));
    for (const char* k : removed) EXPECT_FALSE(engine::PlayerPrefs::HasKey(k)) << k;
    for (const char* k : kept) EXPECT_TRUE(engine::PlayerPrefs::HasKey(k)) << k;
    EXPECT_EQ(Bytes(SaveManager::MainPath()), save);
    EXPECT_TRUE(StepUntilScene(static_cast<int>(HVScenes::GameEntry)));
}

// Walks the chain that closing one panel sets off: daily rewards, JDM pack, then the club offer
// for a non-member, then the starter pack if it is showable.
TEST_F(MainMenuTest, OfferChainAfterTheDailyRewards) {
    struct Case {
        bool member;
        bool showable;
        bool club;
        bool starter;
    };
    const Case cases[] = {
        {false, true, true, false},   // the club offer first; the starter pack after it
        {true, true, false, true},    // a member goes straight to the starter pack
        {true, false, false, false},  // nothing when the starter pack is not offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("member ") + (c.member ? "yes" : "no") + ", showable " + (c.showable ? "yes" : "no"));
        TearDown();
        SetUp();
        WriteStartedSave(100, 0, c.member);
        MainMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // Replaced after the opening and before the chain starts, so the row alone decides whether
        // the starter pack is offered.
        menu->hcEconomy = std::make_shared<HC_Economy>();
        menu->hcEconomy->isStartedPackShowable = c.showable ? 1 : 0;
        menu->OpenDailyRewards();
        Step(10);
        menu->CloseDailyRewardPanel();
        EXPECT_TRUE(menu->jdmPackPanel->gameObject()->activeSelf());
        Step(20);
        menu->CloseJDMPackPanel();
        Step(20);
        EXPECT_EQ(menu->crestClubCanvasGroup->gameObject()->activeSelf(), c.club);
        EXPECT_EQ(menu->starterPackCanvasGroup->gameObject()->activeSelf(), c.starter);
        if (c.club) {
            menu->CloseCrestClubMenuPanel();
            Step(20);
            // In the first row the club panel stood in between, so closing it brings the starter
            // pack that a member got at once.
            EXPECT_EQ(menu->starterPackCanvasGroup->gameObject()->activeSelf(), c.showable);
        }
        // Once per visit: a second round offers no starter pack.
        menu->CloseStarterPackPanel();
        Step(20);
        menu->OpenStarterPackPanel();
        EXPECT_FALSE(menu->starterPackCanvasGroup->gameObject()->activeSelf());
    }
}

TEST_F(MainMenuTest, MenuTutorialOnTheFirstVisitOnly) {
    WriteStartedSave();
    OpenMenu();
    auto* tutorial = engine::GameObject::Find("MenuTutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->activeSelf());
    // The first visit leaves this mark, and the second OpenMenu below finds it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("mm_tutorial_key"), "-");
    OpenMenu();
    // Searched from the newly loaded menu's parent, so the object belongs to the second visit and
    // not to the scene just replaced.
    tutorial = engine::UI::Find<engine::RectTransform>(engine::FindObjectOfType<MainMenu>()->menuRoot->transform()->parent(),
                                                     "MenuTutorial")
                   ->gameObject();
    EXPECT_FALSE(tutorial->activeSelf());
}

TEST_F(MainMenuTest, PremiumCheatOnlyWithTheDeveloperSetting) {
    WriteStartedSave(100, 10);
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->GiveHVCoin();
    EXPECT_EQ(SaveManager::LoadSaveFiles().data->gameManagerSave->hvCoin, 10);
    DeveloperSettings::SetEnabled(true);
    menu->GiveHVCoin();
    menu->GiveHVCoin();
    // 10 + 2 x 50 = 110: the two calls after the setting count, the refused one before it adds
    // nothing.
    EXPECT_EQ(SaveManager::LoadSaveFiles().data->gameManagerSave->hvCoin, 110);
}

TEST_F(MainMenuTest, KeyboardAndPadWalkTheButtons) {
    WriteStartedSave();
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Panels lying over the menu are put away, so the focus walk starts among the menu's own
    // buttons.
    engine::GameObject::Find("MenuTutorial")->SetActive(false);
    // The login calendar opens itself at the start of a started game's menu.
    if (auto* daily = engine::GameObject::Find("DailyRewards")) daily->SetActive(false);
    auto* nav = menu->GetComponent<MenuNavigator>();
    ASSERT_NE(nav, nullptr);
    // Held for one frame and released, so the press counts as a single move and does not mix with
    // the pad input after it.
    engine::Input::InjectKey(engine::Key::DownArrow, true);
    Step();
    engine::Input::InjectKey(engine::Key::DownArrow, false);
    EXPECT_EQ(nav->Focused(), menu->loadGameBttn.get());  // the first usable button
    engine::Input::InjectGamepadButton(engine::GamepadButton::DpadDown, true);
    Step();
    engine::Input::InjectGamepadButton(engine::GamepadButton::DpadDown, false);
    ASSERT_NE(nav->Focused(), nullptr);
    EXPECT_EQ(nav->Focused()->gameObject()->name, "NewGame");
    engine::Input::InjectGamepadButton(engine::GamepadButton::South, true);
    Step();
    // South presses the focused button. With a started save that is the question, not the reset.
    EXPECT_TRUE(menu->newGamePanel->activeSelf());
}

}  // namespace
