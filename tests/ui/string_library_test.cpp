/*
 * Checks a list of texts that Localize fills from keys made of localizeID plus the index, and the
 * random pick from that list. Localize overwrites the list in place and raises localizeNOW, even
 * for an empty list. The assets path, the localization state and the random generator are
 * process-wide, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "base/text/StringLibrary.h"
#include "carlot/SourceDir.h"

namespace {

class StringLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
        engine::Localization::ResetForTests();
        engine::Random::InitState(1234);
    }
    void TearDown() override { engine::Localization::ResetForTests(); }
};

TEST_F(StringLibraryTest, LocalizeReadsPrefixPlusIndexKeysAndRaisesTheNotice) {
    StringLibrary lib;
    lib.list = {"x", "y"};
    // Missing keys come back as the key itself.
    lib.localizeID = "no_such_prefix_";
    int notices = 0;
    lib.localizeNOW.Add(&notices, [&notices] { ++notices; });
    lib.Localize();
    // The placeholders x and y only gave the list its length; their text is lost.
    EXPECT_EQ(lib.list, (std::vector<std::string>{"no_such_prefix_0", "no_such_prefix_1"}));
    EXPECT_EQ(notices, 1);
}

TEST_F(StringLibraryTest, LoadingTipsAssetHasAnEnglishTextForEveryEntry) {
    auto tips = engine::Resources::Load<StringLibrary>("Loading/LoadingTips");
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->localizeID, "loading_tip_");
    ASSERT_FALSE(tips->list.empty());
    tips->Localize();
    for (size_t i = 0; i < tips->list.size(); ++i) {
        const std::string key = "loading_tip_" + std::to_string(i);
        EXPECT_TRUE(engine::Localization::HasKey(key)) << key;
        EXPECT_EQ(tips->list[i], engine::Localization::Get(key));
        // Rules out the fallback for a missing key, which would otherwise satisfy the line above.
        EXPECT_NE(tips->list[i], key);
    }
}

TEST_F(StringLibraryTest, EmptyListLocalizesNothingAndYieldsNothingWithoutDrawing) {
    StringLibrary lib;
    lib.localizeID = "loading_tip_";
    bool noticed = false;
    lib.localizeNOW.Add(&noticed, [&noticed] { noticed = true; });
    lib.Localize();
    EXPECT_TRUE(noticed);
    EXPECT_TRUE(lib.list.empty());

    // Seeds twice with 99: if the empty list had used up a number, the next value would not match
    // the first one recorded.
    engine::Random::InitState(99);
    const float expected = engine::Random::value();
    engine::Random::InitState(99);
    EXPECT_FALSE(lib.GetRandomString().has_value());
    EXPECT_EQ(engine::Random::value(), expected);  // no draw was taken
}

TEST_F(StringLibraryTest, RandomStringIsAUniformPickOfOneDraw) {
    StringLibrary lib;
    lib.list = {"a", "b", "c", "d"};
    engine::Random::InitState(7);
    std::vector<std::string> expected;
    // Range leaves out its upper bound, so 0 to 4 gives the indexes 0 to 3. The replay below stays
    // in step because each GetRandomString call takes one draw.
    for (int i = 0; i < 20; ++i) expected.push_back(lib.list[engine::Random::Range(0, 4)]);
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(lib.GetRandomString().value(), expected[i]);
}

}  // namespace
