/*
 * Checks the text, colour, random and photo-name helpers of HVHelper, mostly by running tables of
 * literal inputs and comparing exact results. The fixture points the application paths at a
 * temporary folder named after the test, then sets culture and random seed to known values. These
 * settings are process-wide, so a test that changes them relies on the fixture to restore them for
 * the next one. Random helpers are compared with a reference run from the same seed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/hub/HubPaths.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/CarHelpers.h"
#include "base/helpers/HVHelper.h"
#include "base/helpers/NumberCulture.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/resources/Localization.h"
#include "support/ProcessState.h"

namespace {

class HVHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp_ = std::filesystem::temp_directory_path() /
               ("carlot-hvhelper-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, because a leftover
        // photo or language table would change the results below.
        std::filesystem::remove_all(tmp_);
        std::filesystem::create_directories(tmp_ / "assets" / "Localization");
        // The data folder is named here but not created; a test that writes a photo makes the
        // directory itself.
        engine::Application::SetPersistentDataPath((tmp_ / "data").string());
        engine::Application::SetAssetsPath((tmp_ / "assets").string());
        engine::Localization::ResetForTests();
        NumberCulture::SetCurrent(NumberCulture::FromLanguage("English"));
        // RandomPicksAndBounds does not seed for itself, so this seed is what makes its 50 prices
        // repeatable.
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
        std::filesystem::remove_all(tmp_);
    }
    std::filesystem::path tmp_;
};

// One amount with the two settings that shape it: uiLanguage picks the symbol and culture picks
// the digit grouping. They can differ, as in the French row with English culture.
struct MoneyCase {
    const char* uiLanguage;
    const char* culture;
    bool asInt;
    double value;
    const char* expected;
};

// One money format on every screen: the amount, a blank, the symbol.
TEST_F(HVHelperTest, MoneyTextsByLanguageAndCulture) {
    // In German, 2500.5 rounds to 2501, is grouped with a dot and gets the euro sign: "2.501 €".
    // Russian groups with a no-break space, which would look like an ordinary blank if typed
    // directly.
    const MoneyCase cases[] = {
        {"English", "English", false, 999.6, "1,000 $"},
        {"French", "English", true, 12, "12 €"},
        {"English", "English", true, 0, "0 $"},
        {"English", "English", false, 1234567.5, "1,234,568 $"},
        {"English", "English", true, 1000, "1,000 $"},
        {"English", "English", true, -1234567, "-1,234,567 $"},
        {"German", "German", true, 1234567, "1.234.567 €"},
        {"German", "German", false, 2500.5, "2.501 €"},
        {"Turkish", "Turkish", true, 1500, "1.500 ₺"},
        {"Russian", "Russian", true, 1234, "1\u00A0234 ₽"},
        {"Norway", "Norway", false, 999, "999 kr"},
        {"Polish", "Polish", true, 100, "100 $"},
        {"Brazillian", "Brazillian", true, 50000, "50.000 R$"},
        {"Arabian", "English", true, 7, "7 ر.س"},
    };
    for (const auto& c : cases) {
        engine::Localization::SetLanguage(c.uiLanguage);
        NumberCulture::SetCurrent(NumberCulture::FromLanguage(c.culture));
        const std::string text =
            c.asInt ? HVHelper::GetFormatWithDollar((int)c.value) : HVHelper::GetFormatWithDollar((float)c.value);
        EXPECT_EQ(text, c.expected) << c.uiLanguage << " " << c.value;
    }
}

TEST_F(HVHelperTest, WholeNumberFormatRoundsHalfAwayFromZero) {
    // The halves are the telling rows: 2.5 gives "3" where rounding to even would give "2". A
    // value that rounds to zero loses its sign, so -0.4 prints as "0" and not "-0".
    const struct {
        float v;
        const char* expected;
    } cases[] = {
        {0.5f, "1"},   {1.5f, "2"},    {2.5f, "3"},      {-2.5f, "-3"},          {2.4999f, "2"},
        {-0.4f, "0"},  {999.5f, "1,000"}, {1e9f, "1,000,000,000"}, {-1000.49f, "-1,000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HVHelper::GetFormat(c.v), c.expected) << c.v;
        EXPECT_EQ(HVHelper::GetFormatWithMoneyCount(c.v), c.expected) << c.v;
    }
    EXPECT_EQ(HVHelper::GetFormatWithMoneyCount(1234567), "1,234,567");
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int. For
    // the same reason, a formatter that simply negated the int would overflow here.
    EXPECT_EQ(HVHelper::FormatWithThousandSeparator(-2147483647 - 1), "-2,147,483,648");
    EXPECT_EQ(HVHelper::FormatWithThousandSeparator(999), "999");
}

TEST_F(HVHelperTest, CurrencySymbolTable) {
    // Names match with their case: "german" falls back to "$" just as the unknown "Klingon" does.
    // The Polish row expects "$" too, so it reads the same whether listed or not.
    const struct {
        const char* language;
        const char* symbol;
    } cases[] = {
        {"English", "$"},    {"Turkish", "₺"},  {"German", "€"},     {"Russian", "₽"},     {"French", "€"},
        {"Italian", "€"},    {"Japanese", "¥"}, {"Spanish", "€"},    {"Greece", "€"},      {"Dutch", "€"},
        {"Arabian", "ر.س"},  {"Czech", "Kč"},   {"Chinese", "¥"},    {"Portuguese", "€"},  {"Polish", "$"},
        {"Hungarian", "Ft"}, {"Brazillian", "R$"}, {"Sweden", "kr"}, {"Norway", "kr"},     {"Lithuanian", "Lt"},
        {"Slovak", "Sk"},    {"Ukrainian", "₴"}, {"german", "$"},    {"Klingon", "$"},     {"", "$"},
    };
    for (const auto& c : cases) EXPECT_EQ(HVHelper::GetCurrencySymbol(c.language), c.symbol) << c.language;
}

TEST_F(HVHelperTest, PlaceholdersAndRichText) {
    EXPECT_TRUE(HVHelper::HasFormatPlaceholders("{0} cars"));
    EXPECT_TRUE(HVHelper::HasFormatPlaceholders("}{"));
    EXPECT_FALSE(HVHelper::HasFormatPlaceholders("only {"));
    EXPECT_FALSE(HVHelper::HasFormatPlaceholders("only }"));
    EXPECT_FALSE(HVHelper::HasFormatPlaceholders(""));
    EXPECT_EQ(HVHelper::Bold("x"), "<b>x</b>");
    EXPECT_EQ(HVHelper::Italic("x"), "<i>x</i>");
    EXPECT_EQ(HVHelper::Size("x", 24), "<size=24>x</size>");
    EXPECT_EQ(HVHelper::Color("x", "#FF0000"), "<color=#FF0000>x</color>");
}

TEST_F(HVHelperTest, ColoursToAndFromHex) {
    // Each channel is scaled by 255 and rounded: 0.5 gives 127.5, then 128, which is 80 in hex.
    // Alpha is left out of the text.
    EXPECT_EQ(HVHelper::GetHexByColor(engine::Color(1, 0.5f, 0, 0.2f)), "FF8000");
    // Channels outside 0 to 1 are clamped, so 2 becomes FF and -1 becomes 00. 0.0039 scales to
    // 0.9945 and rounds to 01, where truncation would give 00.
    EXPECT_EQ(HVHelper::GetHexByColor(engine::Color(2, -1, 0.0039f)), "FF0001");
    // In the short forms each digit is doubled, so the final 8 of "F008" means 88, or 136 of 255.
    // Without alpha digits the colour is opaque. Unreadable text, a seven-digit one included,
    // gives transparent black.
    const struct {
        const char* hex;
        engine::Color expected;
    } cases[] = {
        {"FF8000", {1, 128 / 255.0f, 0, 1}},
        {"ff800040", {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"F00", {1, 0, 0, 1}},
        {"F008", {1, 0, 0, 136 / 255.0f}},
        {"GG0000", {0, 0, 0, 0}},
        {"#FF0000", {0, 0, 0, 0}},  // the "#" is added by the helper
        {"red", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"FF00000", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(HVHelper::GetColorByHex(c.hex), c.expected) << c.hex;
    for (const char* hex : {"000000", "FFFFFF", "12AB9C"})
        EXPECT_EQ(HVHelper::GetHexByColor(HVHelper::GetColorByHex(hex)), hex);
}

// Each random helper against the draws it is meant to make, from the same seed.
TEST_F(HVHelperTest, RandomHelpersMakeExactlyTheirDraws) {
    using engine::Random;
    // Returns the raw number that follows a helper's own draws from seed 99. One extra or missing
    // draw would shift the sequence and change it. This compares what was consumed, not what was
    // returned; results are checked further down.
    auto nextAfter = [](auto helper) {
        Random::InitState(99);
        helper();
        return Random::NextUInt();
    };
    auto sameAs = [&](auto helper, auto reference) { return nextAfter(helper) == nextAfter(reference); };

    EXPECT_TRUE(sameAs([] { HVHelper::GetBoolByRandom01(0.5f); }, [] { Random::Range(0.0f, 1.0f); }));
    EXPECT_TRUE(sameAs([] { HVHelper::GetRandomIntByVector2({1.9f, 5.9f}); }, [] { Random::Range(1, 5); }));
    EXPECT_TRUE(sameAs([] { HVHelper::RandomQuaternion({}); },
                       [] { Random::Range(0, 180), Random::Range(0, 180), Random::Range(0, 180); }));
    // An empty list must cost no draw, or later results for the same seed would shift.
    EXPECT_TRUE(sameAs([] { HVHelper::GetRandomItemToList(std::vector<int>{}); }, [] {}));
    EXPECT_TRUE(sameAs([] { HVHelper::GetRandomItemToList(std::vector<int>{1, 2}); }, [] { Random::Range(0, 2); }));
    EXPECT_TRUE(sameAs([] { std::vector<int> none; HVHelper::RemoveRandomItemToList(none); }, [] {}));
    EXPECT_TRUE(sameAs([] { HVHelper::GenerateBoundedPriceWithBounds(100, 5, 10); }, [] {}));

    Random::InitState(7);
    // The draws go into named variables because the order in which function arguments are
    // evaluated is unspecified; separate declarators fix it as x, y, z.
    const int a = Random::Range(0, 180), b = Random::Range(0, 180), c = Random::Range(0, 180);
    Random::InitState(7);
    const auto q = HVHelper::RandomQuaternion({});
    const auto expected = engine::Quaternion::Euler((float)a, (float)b, (float)c);
    EXPECT_NEAR(q.x, expected.x, 1e-6f);
    EXPECT_NEAR(q.w, expected.w, 1e-6f);

    Random::InitState(5);
    const int whole = Random::Range(3, 8);
    Random::InitState(5);
    EXPECT_EQ(HVHelper::GetRandomIntByVector2({3.7f, 8.2f}), whole);
}

TEST_F(HVHelperTest, RandomPicksAndBounds) {
    // With nothing to pick from, the result is an empty value of the element type, which a caller
    // cannot tell apart from a stored 0 or null.
    EXPECT_EQ(HVHelper::GetRandomItemToList(std::vector<int>{}), 0);
    EXPECT_EQ(HVHelper::GetRandomItemToList(std::vector<std::string>{}), "");
    EXPECT_EQ(HVHelper::GetRandomItemToList(std::vector<int*>{}), nullptr);
    EXPECT_EQ(HVHelper::GetRandomItemToList(std::vector<engine::Color>{}), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(HVHelper::GetRandomItemToList(std::vector<int>{42}), 42);

    std::vector<int> one{9};
    HVHelper::RemoveRandomItemToList(one);
    EXPECT_TRUE(one.empty());

    int a = 1, b = 2, c = 3;
    std::vector<int*> list{nullptr, &a, &b, nullptr, &c};
    HVHelper::RemoveNullToList(list);
    EXPECT_EQ(list, (std::vector<int*>{&a, &b, &c}));

    // The last two arguments are percentages of the price: -10 gives 1000 * 0.9 = 900 and 20 gives
    // 1000 * 1.2 = 1200.
    const auto bounds = HVHelper::GenerateBoundedPriceWithBounds(1000, -10, 20);
    EXPECT_FLOAT_EQ(bounds.x, 900);
    EXPECT_FLOAT_EQ(bounds.y, 1200);
    for (int i = 0; i < 50; ++i) {
        const float p = HVHelper::GenerateBoundedPrice(1000, -10, 20);
        EXPECT_GE(p, 900);
        EXPECT_LE(p, 1200);
    }
    EXPECT_FALSE(HVHelper::GetBoolByRandom01(0.0f));
    // 1.01 lies above the whole 0 to 1 range, so the answer is true whatever is drawn.
    EXPECT_TRUE(HVHelper::GetBoolByRandom01(1.01f));
}

TEST_F(HVHelperTest, LocalisationShortcutsAskForTheirKeys) {
    // No tables: the localisation layer answers with the key itself.
    EXPECT_EQ(HVHelper::GetLocalize(CarPartController::CarPartID::FrontBumper), "carPart_frontbumper");
    EXPECT_EQ(HVHelper::GetLocalize(CarPartController::CarPartID::BackLeftDoor), "carPart_backleftdoor");
    EXPECT_EQ(HVHelper::GetLocalize(CarData::CarKit::RacingKit), "carKit_RacingKit");
    EXPECT_EQ(HVHelper::GetLocalize(CarData::CarKit::ABS), "carKit_ABS");

    engine::File::WriteAllText((tmp_ / "assets" / "Localization" / "English.json").string(),
                               R"({"carKit_Nos": "Nitro", "hello": "Hello"})");
    engine::Localization::Reload();
    EXPECT_EQ(HVHelper::GetLocalize(CarData::CarKit::Nos), "Nitro");
    EXPECT_EQ(HVHelper::GetLocalize("hello"), "Hello");
}

TEST_F(HVHelperTest, InvariantFloatText) {
    // The text is the shortest decimal that reads back as the same float: the float nearest
    // 399999.97 is 399999.96875, yet "399999.97" is enough. Extreme values switch to a signed
    // exponent of two digits, as in "1.5E-07".
    const struct {
        float v;
        const char* expected;
    } cases[] = {
        {0.0f, "0"},          {12000.0f, "12000"},   {12345.5f, "12345.5"}, {0.1f, "0.1"},
        {1e7f, "10000000"},   {-3.25f, "-3.25"},     {123456.7f, "123456.7"}, {0.0001f, "0.0001"},
        {1.5e-7f, "1.5E-07"}, {1e20f, "1E+20"},      {399999.97f, "399999.97"},
    };
    for (const auto& c : cases) EXPECT_EQ(HVHelper::FloatToInvariantText(c.v), c.expected) << c.v;
}

TEST_F(HVHelperTest, PhotoNameIsTheSameInEveryLanguageAndForTheSaveRecord) {
    CarData car;
    car.brand = "Rissan";
    car.model = "Vega";
    car.specialID = "a1b2";
    car.customerSellPrice = 12345.5f;
    // The parts are name, fixed tag, special ID and price, with the price in culture-free form.
    // Were it to follow the culture, a photo taken in one language would not be found after
    // switching to another.
    const std::string expected = "Rissan Vega_car_screenshot_a1b2_12345.5.png";
    for (const char* culture : {"English", "German", "French", "Russian"}) {
        NumberCulture::SetCurrent(NumberCulture::FromLanguage(culture));
        engine::Localization::SetLanguage(culture);
        EXPECT_EQ(HVHelper::GetCarImageDataPathForCarData(car), expected) << culture;
    }
    CarSaveData save;
    save.name = car.GetName();
    save.specialID = car.specialID;
    save.customerSellPrice = car.customerSellPrice;
    EXPECT_EQ(HVHelper::GetCarImageDataPathForCarSaveData(save), expected);
    // The legacy form differs in its decimal comma, so for a whole price such as 15000 the two
    // names are equal.
    EXPECT_EQ(HVHelper::GetLegacyCarImageDataPathForCarData(car), "Rissan Vega_car_screenshot_a1b2_12345,5.png");

    car.customerSellPrice = 15000;
    EXPECT_EQ(HVHelper::GetCarImageDataPathForCarData(car), "Rissan Vega_car_screenshot_a1b2_15000.png");
    EXPECT_EQ(HVHelper::GetLegacyCarImageDataPathForCarData(car), HVHelper::GetCarImageDataPathForCarData(car));

    CarSaveData unnamed;
    EXPECT_EQ(HVHelper::GetCarImageDataPathForCarSaveData(unnamed), "_car_screenshot__0.png");
}

TEST_F(HVHelperTest, PhotoOnDeviceFindsTheOldCommaName) {
    CarData car;
    car.brand = "Rissan";
    car.model = "Vega";
    car.specialID = "id";
    car.customerSellPrice = 999.25f;
    const std::string folder = EventManager::GetGameCarSSSavePath();
    engine::Directory::CreateDirectory(folder);
    const std::string current = engine::Path::Combine(folder, "Rissan Vega_car_screenshot_id_999.25.png");
    const std::string legacy = engine::Path::Combine(folder, "Rissan Vega_car_screenshot_id_999,25.png");

    EXPECT_EQ(HVHelper::GetCarImageFullPathOnDevice(car), current);  // nothing yet: where a new photo goes
    // Lookup order: the dot name if that file exists, else the comma name if that one does, else
    // the dot name. Existence decides, since these files hold no real image data.
    engine::File::WriteAllText(legacy, "png");
    EXPECT_EQ(HVHelper::GetCarImageFullPathOnDevice(car), legacy);
    engine::File::WriteAllText(current, "png");
    EXPECT_EQ(HVHelper::GetCarImageFullPathOnDevice(car), current);
}

TEST_F(HVHelperTest, WriteToTextFileDoesNothing) {
    HVHelper::WriteToTextFile("ignored");
    EXPECT_TRUE(engine::Directory::GetFiles(engine::Application::persistentDataPath()).empty());
}

}  // namespace
