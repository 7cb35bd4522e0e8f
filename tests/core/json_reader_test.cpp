// Record reading: numbers that do not fit a field are refused with the field's
// name, and a refused document never reads as a record that writes a text it
// cannot read back.
#include <gtest/gtest.h>

#include <cfloat>

#include "core/economy/EconomyData.h"
#include "engine/core/Json.h"

namespace {

struct Numbers {
    float speed = 1.5f;             // m/s
    int count = 3;
    std::vector<float> prices = {2.0f};
};
CARLOT_JSON(Numbers, speed, count, prices)

}  // namespace

TEST(JsonReader, NumbersOutsideTheFieldsRangeAreRefusedByName) {
    const struct {
        const char* text;
        const char* field;  // named in the error, or null when the text reads
    } cases[] = {
        {R"({"speed":1e300})", "speed"},
        {R"({"speed":-1e39})", "speed"},
        {R"({"speed":3.4028234663852886e38})", nullptr},  // the largest float itself
        {R"({"speed":1e-60})", nullptr},                   // underflows to zero, still a float
        {R"({"count":2147483647.0})", nullptr},
        {R"({"count":2147483648.0})", "count"},
        {R"({"count":-2147483649.5})", "count"},
        {R"({"count":-1e300})", "count"},
        {R"({"prices":[1,2e40]})", "prices"},
        {R"({"prices":[1,-2.5]})", nullptr},
    };
    for (const auto& c : cases) {
        Numbers n;
        std::string error;
        const bool ok = engine::FromJsonOverwrite(c.text, n, &error);
        if (!c.field) {
            EXPECT_TRUE(ok) << c.text << ": " << error;
            // What reads writes a text that reads to the same record.
            auto again = engine::FromJson<Numbers>(engine::ToJson(n));
            ASSERT_TRUE(again) << c.text;
            EXPECT_EQ(engine::ToJson(*again), engine::ToJson(n)) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_NE(error.find(c.field), std::string::npos) << c.text << ": " << error;
        }
    }
}

TEST(JsonReader, ReadsFieldsInAnyOrderAndKeepsMissingOnes) {
    const struct {
        const char* text;
        float speed;
        int count;
        std::size_t prices;
    } cases[] = {
        {R"({"speed":2,"count":4,"prices":[]})", 2, 4, 0},
        {R"({"prices":[1,2],"count":4,"speed":2})", 2, 4, 2},
        {R"({"count":7})", 1.5f, 7, 1},
        {R"({"x":1,"speed":9,"y":2,"prices":[3,4,5]})", 9, 3, 3},
        {R"({"count":1,"count":2})", 1.5f, 2, 1},  // the parser keeps the last
        {R"({})", 1.5f, 3, 1},
    };
    for (const auto& c : cases) {
        auto n = engine::FromJson<Numbers>(c.text);
        ASSERT_TRUE(n) << c.text;
        EXPECT_EQ(n->speed, c.speed) << c.text;
        EXPECT_EQ(n->count, c.count) << c.text;
        EXPECT_EQ(n->prices.size(), c.prices) << c.text;
    }
}

// The economy asset once read 1e300 as infinity, wrote it as null and then
// could not read its own text.
TEST(JsonReader, EconomyAssetWithAnImpossiblePriceIsRefused) {
    for (const char* text : {R"({"startMoney":1e300})", R"({"officeLevelPrices":[5,-4e39]})"}) {
        std::string error;
        auto e = engine::FromJson<EconomyData>(text, &error);
        EXPECT_FALSE(e) << text;
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    }
    auto core = engine::FromJson<HV_CoreGameEconomy>(R"({"officeLevelPrices":[5,-4e39]})");
    EXPECT_FALSE(core);
    auto fine = engine::FromJson<EconomyData>(R"({"startMoney":5000,"fuelPrice":1.25})");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->startMoney, 5000.0f);
}
