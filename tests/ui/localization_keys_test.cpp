/*
 * Checks the localization tables against the code and data that name their keys. Two tests scan
 * source text with regular expressions, add the keys that are put together at run time, and look
 * all of them up in English.json; two more hold the other language files to the English
 * placeholders and search for repeated keys. The CatalogueTest cases work on live objects instead:
 * they change the language and check the refresh order, the cached texts and how a stored language
 * index is applied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "InputTestWorld.h"
#include "base/hub/HubPaths.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/resources/Localization.h"
#include "progression/SkillManager.h"
#include "progression/TutorialDialoguePanel.h"
#include "ui/interaction/IInteractable.h"
#include "ui/inventory/InventoryWheel.h"
#include "ui/localization/LanguageSenteces.h"
#include "ui/settings/Language.h"
#include "carlot/SourceDir.h"

namespace {
namespace fs = std::filesystem;
const std::string kRoot = CARLOT_SOURCE_DIR;

// Text that ParseJson rejects becomes an empty object, so a broken English.json shows up as a list
// of missing keys in the tests below and not as a null dereference here.
engine::Json Table(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = engine::ParseJson(ss.str());
    return doc ? *doc : engine::Json::object();
}

// A set, so neither order nor repeats count: "{1} of {0}, {0}" gives {0} and {1}, and a
// translation may move its placeholders freely. A form such as {0:N2} is not matched, because
// digits alone may stand between the braces.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex re("\\{[0-9]+\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(LocalizationKeys, EveryKeyTheSettingsInputAndSceneCodeUsesHasAnEnglishText) {
    const engine::Json english = Table(kRoot + "/assets/Localization/English.json");
    std::set<std::string> used;
    // Matches a lookup whose whole argument is one lower-case literal: T("car_year") yields
    // car_year, while T("car_" + name) has no closing bracket after the quote and is passed over.
    // Keys of that second kind have to be added by hand below.
    static const std::regex call("\\b(?:T|Localization::Get)\\(\"([a-z0-9_]+)\"\\)");
    for (const char* folder : {"ui", "scenes", "app", "cars", "core", "driving", "leisure", "office", "online",
                               "progression", "services", "trading"})
        for (const auto& e : fs::recursive_directory_iterator(kRoot + "/" + folder)) {
            if (e.path().extension() != ".cpp") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            // The regex iterators point into this string, so it needs a name and must live as long
            // as the loop; two separate ss.str() calls would give iterators into different
            // temporaries.
            const std::string src = ss.str();
            for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator(); ++it)
                used.insert((*it)[1]);
        }
    // Keys built from names.
    for (int i = 0; i < kLanguageCount; ++i) used.insert(std::string("language_") + LanguageName(i));
    for (const char* a : {"Interact", "Jump", "Run", "Inventory", "SkillPanel", "DropItem", "Exit", "HandBrake", "Nos",
                          "ChangeCamera", "Horn", "StartStop"})
        used.insert(std::string("input_action_") + a);
    for (const char* k : {"settings_quality_low", "settings_quality_medium", "settings_quality_high",
                          "settings_quality_ultra", "settings_keyboard", "settings_gamepad", "settings_wheel"})
        used.insert(k);
    const engine::Json catalogue = Table(kRoot + "/assets/Resources/Localize Keys.json");
    for (const auto& k : catalogue.at("otherKeys")) used.insert(k.get<std::string>());
    // Keeps the test from passing on a nearly empty set. The count here takes in the built and
    // catalogue keys as well as the scanned ones.
    EXPECT_GT(used.size(), 60u);
    // EXPECT and not ASSERT, so one run lists all the missing keys.
    for (const auto& key : used) EXPECT_TRUE(english.contains(key)) << key;
}

// What a toast, a prompt or a panel can show is a key with an English text,
// never the bare key: every literal key the game's code looks up, every
// interaction prompt, every skill's name and description, every experience
// source and every radial-menu slot.
TEST(LocalizationKeys, EveryKeyAToastPromptOrPanelCanShowHasAnEnglishText) {
    const engine::Json english = Table(kRoot + "/assets/Localization/English.json");
    std::set<std::string> used;
    // Wider than the pattern in the test above: more function names, capitals in the key, and
    // headers are scanned too. The bracket must follow the name directly, so L does not match the
    // start of a longer name such as Localize(.
    static const std::regex call("\\b(?:T|L|Loc|Localization::Get|GetLocalize)\\(\"([A-Za-z0-9_]+)\"\\)");
    for (const char* folder : {"app", "cars", "core", "driving", "leisure", "office", "online", "progression", "scenes",
                               "services", "trading", "ui"})
        for (const auto& e : fs::recursive_directory_iterator(kRoot + "/" + folder)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string src = ss.str();
            for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator(); ++it)
                used.insert((*it)[1]);
        }
    // Checked before the built keys go in, so this floor measures the literal keys the scan found
    // and nothing else.
    EXPECT_GT(used.size(), 200u);
    for (int i = 1; i < IInteractable::kInteractIDCount; ++i)
        used.insert(IInteractable::PromptKey((IInteractable::InteractID)i));
    const engine::Json tree = Table(kRoot + "/assets/Resources/Skills/SkillData.json");
    for (const auto& path : tree.at("skills")) {
        // The skill list holds paths without an extension, relative to assets/Resources. The key
        // comes from the skillID inside the file, not from the path.
        const engine::Json skill = Table(kRoot + "/assets/Resources/" + path.get<std::string>() + ".json");
        const std::string id = skill.at("skillID").get<std::string>();
        used.insert("skill_" + id);
        // Desc is joined on without an underscore: an id of abc needs both skill_abc and
        // skill_abcDesc.
        used.insert("skill_" + id + "Desc");
    }
    for (const auto& source : tree.at("expDatas"))
        used.insert(ExpLocalizeKey((ExpData::ExpType)source.at("expType").get<int>()));
    for (const char* id : InventoryWheel::kIds) {
        used.insert(std::string("circleMenu_") + id);
        used.insert(std::string("circleMenu_") + id + "Desc");
    }
    // Slot ids that are listed here by hand in addition to InventoryWheel::kIds; a new one of this
    // kind has to be added for its two keys to be checked.
    for (const char* id : {"carInfo", "towSlot1", "towSlot2", "towSlot3", "repairLift1", "repairLift2", "refuel"}) {
        used.insert(std::string("circleMenu_") + id);
        used.insert(std::string("circleMenu_") + id + "Desc");
    }
    // The tutorial's lines and each step's objective text ("tut_desc_" + the step's name in lower case).
    {
        std::ifstream lines(kRoot + "/assets/" + TutorialDialoguePanel::kDialogueAsset);
        std::stringstream text;
        text << lines.rdbuf();
        const auto script = TutorialDialoguePanel::ParseDialogueItems(text.str(), "tutorial lines");
        // An empty script would add no keys, and the loop at the end would pass without having
        // checked a line of dialogue.
        EXPECT_FALSE(script.dialogueItems.empty());
        for (const auto& line : script.dialogueItems) used.insert(line.localizationText);
        std::ifstream in(kRoot + "/base/hub/TutorialID.h");
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string ids = ss.str();
        // Reads the enumerators from the header's text: an indented line "Sleep = 3," gives Sleep,
        // and so tut_desc_sleep. The name must start its line, and the number and the trailing
        // comma are required, so an entry written in another form is not found.
        static const std::regex step("\\n\\s+([A-Za-z]+) = [0-9]+,");
        int steps = 0;
        for (auto it = std::sregex_iterator(ids.begin(), ids.end(), step); it != std::sregex_iterator(); ++it, ++steps) {
            std::string name = (*it)[1];
            // tolower is undefined for negative values other than EOF, which a plain char may
            // hold, hence the cast to unsigned char.
            for (auto& ch : name) ch = (char)std::tolower((unsigned char)ch);
            used.insert("tut_desc_" + name);
        }
        // An exact count, so a step added, removed or written in a form the pattern misses fails
        // here. Change the number together with the enum.
        EXPECT_EQ(steps, 35);
        // The skill tree's hint pages.
        for (int page = 1; page <= 3; ++page) used.insert("tut_hint_skills_" + std::to_string(page));
    }
    for (const auto& key : used) EXPECT_TRUE(english.contains(key)) << key;
}

TEST(LocalizationKeys, EveryTableHasTheEnglishPlaceholders) {
    const engine::Json english = Table(kRoot + "/assets/Localization/English.json");
    for (const auto& e : fs::directory_iterator(kRoot + "/assets/Localization")) {
        if (e.path().filename() == "English.json") continue;
        const engine::Json table = Table(e.path());
        for (auto it = table.begin(); it != table.end(); ++it) {
            // ASSERT ends the test at the first unknown key, so the english[it.key()] lookup below
            // runs only for a key that exists. The check goes one way: a key that a translation
            // lacks is not reported.
            ASSERT_TRUE(english.contains(it.key())) << e.path().filename() << ": " << it.key() << " has no English text";
            EXPECT_EQ(Placeholders(it.value().get<std::string>()), Placeholders(english[it.key()].get<std::string>()))
                << e.path().filename() << ": " << it.key();
        }
    }
}

// The keys a table file gives more than once: only the last text of each is
// read, so an edit to an earlier one never shows in the game.
std::vector<std::string> KeysGivenTwice(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    // Takes the raw text and not a Table result, since a parsed object holds one value per key and
    // the repeat would already be gone.
    return engine::Localization::DuplicateKeys(ss.str());
}

TEST(LocalizationKeys, NoLanguageFileGivesAKeyTwice) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(kRoot + "/assets/Localization")) {
        if (e.path().extension() != ".json") continue;
        ++files;
        std::string twice;
        for (const auto& key : KeysGivenTwice(e.path())) twice += " " + key;
        EXPECT_TRUE(twice.empty()) << e.path().filename() << " gives more than once:" << twice;
    }
    // Without a minimum, a folder with no .json files would pass.
    EXPECT_GE(files, 2);
    // The check bites on a planted table that gives one key twice.
    EXPECT_EQ(KeysGivenTwice(kRoot + "/tests/support/planted/TwiceGivenKey.json"),
              std::vector<std::string>{"tut_desc_sleep"});
}

// The tests change the current language and swap parts of the object behind
// LocalizeKeys::Instance(), so the reset runs on both sides of each one.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { ResetInputWorld(); }
    void TearDown() override { ResetInputWorld(); }
};

// Records the order in which the catalogue refreshes its parts.
struct Recorder : ILocalizable {
    // Not owned: it points at a vector local to the test body, which must outlive any refresh that
    // reaches this recorder.
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Localize() override { log->push_back(name); }
};

TEST_F(CatalogueTest, RefreshOrderAndOtherKeysAsOfTheLastRefresh) {
    auto keys = LocalizeKeys::Instance();
    ASSERT_TRUE(keys);
    std::vector<std::string> log;
    keys->dialogues = std::make_shared<Recorder>(&log, "dialogues");
    keys->skills = std::make_shared<Recorder>(&log, "skills");
    keys->circleMenuDatas = {std::make_shared<Recorder>(&log, "circle0"), std::make_shared<Recorder>(&log, "circle1")};
    ASSERT_FALSE(keys->stringLibrarys.empty());
    // The string library stays in place and is not swapped for a Recorder; a listener on its
    // localizeNOW event logs its turn.
    keys->stringLibrarys.front()->localizeNOW.Add(&log, [&log] { log.push_back("strings"); });
    SettingsHelper::SetLanguage((int)Language::Turkish);
    EXPECT_EQ(log, (std::vector<std::string>{"dialogues", "skills", "circle0", "circle1", "strings"}));
    EXPECT_EQ(keys->GetLocalizeKey(LocalizeKeys::LocalizeKey::car_year), engine::Localization::Get("car_year"));
    // A later table change is not seen until the next refresh.
    keys->otherKeys.back().value = "stale";
    // The lookup returns the cached value, not the table's text. This relies on car_year being the
    // last entry of otherKeys, as back() is what was overwritten.
    EXPECT_EQ(keys->GetLocalizeKey(LocalizeKeys::LocalizeKey::car_year), "stale");
}

TEST_F(CatalogueTest, ALiveSentencesComponentRefreshesOnEveryLanguageChange) {
    auto keys = LocalizeKeys::Instance();
    std::vector<std::string> log;
    keys->skills = std::make_shared<Recorder>(&log, "skills");
    auto* s = engine::CreateGameObject("Sentences")->AddComponent<LanguageSenteces>();
    StepFrame();
    EXPECT_EQ(log.size(), 1u);  // at its start
    SettingsHelper::SetLanguage((int)Language::German);
    EXPECT_EQ(log.size(), 3u);  // the notice and the setter's own refresh
    EXPECT_EQ(s->GetText(LanguageSenteces::Senteces::cannot_sleep), engine::Localization::Get("cannot_sleep"));
    engine::Destroy(s->gameObject());
    StepFrame();
    SettingsHelper::SetLanguage((int)Language::English);
    // With the component gone, a language change adds one entry, the setter's own refresh: 3 + 1 =
    // 4.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(CatalogueTest, MainMenuLanguageReadsTheStoredIndexOrSetsEnglish) {
    TempDataDir dir;
    SettingsHelper::SetLanguage((int)Language::German);
    // No settings file has been written yet, which is the case that falls back to English. German
    // is set first so that English cannot be a leftover.
    MainMenuLanguage::ApplyStoredLanguage();
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");
    engine::Directory::CreateDirectory(EventManager::GetGameSavePath());
    struct Case {
        const char* file;
        const char* language;
    };
    // The order matters: the last case expects Arabian because the case before it set that
    // language. A missing file gives English, but an unreadable one changes nothing. The names
    // must match the spelling CurrentLanguage returns.
    const Case cases[] = {{R"({"languageIndex":16})", "Brazillian"},
                          {R"({"languageIndex":8,"fps":60})", "Greece"},
                          {R"({"languageIndex":10})", "Arabian"},
                          {"{broken", "Arabian"}};  // unreadable: the language stays
    for (const auto& c : cases) {
        engine::File::WriteAllText(EventManager::GetSettingsSaveJson(), c.file);
        MainMenuLanguage::ApplyStoredLanguage();
        EXPECT_EQ(engine::Localization::CurrentLanguage(), c.language) << c.file;
    }
}
}  // namespace
