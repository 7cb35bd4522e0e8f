// The streaming reader of the yard's records gives exactly the record the tree
// reader gives, or declines (and the tree reads the text). Checked on the
// saves the game made for the fuzz corpus, on a large yard, and on every
// car field of those saves replaced by values of every other shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "model/save/GameData.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveManager.h"
#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "carlot/SourceDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Binary mode keeps the scrambled bytes unchanged. A file that cannot be opened gives an empty
// string, which YardSeeds skips.
std::string ReadAll_SaveStreamReaderTest(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the tree reader makes of a text: the record's text, or "refused".
template <class T>
std::string ByTree(std::string_view text) {
    try {
        Json j = save_codec::Parse(text);
        // Valid JSON that is not an object is refused as well, so a list such as [1,2] gives the
        // same answer as text that fails to parse.
        if (!j.is_object()) return "refused";
        T record;
        j.get_to(record);
        // The record is dumped, not the input text, so spacing, unknown members and key order in
        // the input do not affect the comparison.
        return save_codec::Dump(Json(record));
    } catch (const std::exception&) {
        return "refused";
    }
}

// An empty result means the reader declined the text; whatever it had put into the record by then
// is thrown away with it.
template <class T>
std::optional<std::string> ByStream(std::string_view text) {
    T record;
    if (!save_text::Read(text, record)) return std::nullopt;
    return save_codec::Dump(Json(record));
}

// True when the stream took the text; either way it never disagrees.
template <class T>
bool ExpectSame(std::string_view text, const std::string& what) {
    const auto streamed = ByStream<T>(text);
    if (!streamed) return false;
    // If the stream takes a text the tree refuses, the record's text is compared with "refused"
    // and the test fails. Declining is the one difference that is allowed.
    EXPECT_EQ(*streamed, ByTree<T>(text)) << what;
    return true;
}

struct Seed {
    std::string name;
    std::string text;  // unscrambled
    bool game = false;  // root record, else the yard's part
};

// The first byte of a corpus file, modulo 5, selects the record: 0 and 1 mean a whole game, 3
// means the yard's part, and other kinds are skipped. A first byte of 51 gives 1, so a whole game.
// The rest of the file is unscrambled with LockFile.
std::vector<Seed> YardSeeds() {
    std::vector<Seed> seeds;
    const fs::path corpus = fs::path(CARLOT_SOURCE_DIR) / "fuzz" / "corpus" / "save_records";
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string file = ReadAll_SaveStreamReaderTest(entry.path());
        if (file.empty()) continue;
        // Without the cast, a byte above 127 could be negative where char is signed: 255 gives 0
        // here, but -1 % 5 would give -1.
        const int kind = static_cast<unsigned char>(file[0]) % 5;
        if (kind != 0 && kind != 1 && kind != 3) continue;
        seeds.push_back({entry.path().filename().string(), SaveManager::LockFile(std::string_view(file).substr(1)),
                         kind != 3});
    }
    return seeds;
}

bool Check(const Seed& s, std::string_view text, const std::string& what) {
    return s.game ? ExpectSame<GameData>(text, what) : ExpectSame<OfficeSaveData>(text, what);
}

// Builds cars whose values follow from their index, so a test can predict any one of them. Car 7
// gets part ID 8 and the hood list {1}, since 7 % 3 is 1.
GameData BigYard(int cars) {
    GameData g;
    g.firstLogin = 1;
    for (int i = 0; i < cars; ++i) {
        CarSaveData c;
        c.name = "Vex Aurora " + std::to_string(i);
        c.pos = {float(i) * 1.5f, 0.02f, -float(i) * 0.75f};
        c.mileage = 12345.6f + float(i);
        // The remainder keeps the ID between 1 and 16 however many cars are asked for; car 16
        // starts again at 1.
        c.damagedParts.push_back({CarPartController::CarPartID(1 + i % 16), CarPartController::CarPartState::None});
        c.currentKits = {CarData::CarKit::DefaultKit, CarData::CarKit::Turbo};
        c.NewTuningData.OwnedHoodIndexes = {i % 3};
        g.officeData->carsData.push_back(std::move(c));
    }
    return g;
}

}  // namespace

// ExpectSame reports no failure when the reader declines, so a reader that was switched off could
// leave later comparisons with nothing to compare. This check makes that visible.
TEST(StreamReader, IsInStepWithTheCarRecord) { EXPECT_TRUE(save_text::StreamingReaderInUse()); }

TEST(StreamReader, TakesTheGamesOwnSavesAndReadsThemAsTheTree) {
    const auto seeds = YardSeeds();
    // An empty or misplaced corpus would let the loop below pass without reading a single save.
    ASSERT_GE(seeds.size(), 3u);
    // Agreement is not enough here: Check must return true, so falling back to the tree for one of
    // these saves counts as a failure.
    for (const auto& s : seeds) EXPECT_TRUE(Check(s, s.text, s.name)) << s.name << " was not streamed";

    const GameData big = BigYard(300);
    const std::string game = save_text::Write(big);
    const std::string yard = save_text::Write(*big.officeData);
    EXPECT_TRUE(ExpectSame<GameData>(game, "large game"));
    EXPECT_TRUE(ExpectSame<OfficeSaveData>(yard, "large yard"));
    GameData back;
    ASSERT_TRUE(save_text::Read(game, back));
    // Fatal, because the lines below index cars 299 and 7 directly.
    ASSERT_EQ(back.officeData->carsData.size(), 300u);
    EXPECT_EQ(back.officeData->carsData[299].name, "Vex Aurora 299");
    EXPECT_EQ(back.officeData->carsData[7].NewTuningData.OwnedHoodIndexes, std::vector<int>{1});
}

// Every member of every car (and of its nested records and lists) replaced by
// a value of each shape: the stream reads what the tree reads or leaves it.
TEST(StreamReader, EveryCarFieldOfEveryShapeReadsAsTheTree) {
    // The numbers include some that do not fit a 32-bit integer, such as 4294967296, which is 2 to
    // the power 32, and doubles far outside the float range. Lists repeat these troubles one level
    // down, where elements are converted.
    const char* shapes[] = {"null", "true", "false", "0", "-7", "4294967296", "18446744073709551615",
                            "2.5", "-1e300", "3e9", "\"text\"", "\"\"", "[]", "[1,2]", "[null]",
                            "[{}]", "[\"a\"]", "[3e9]", "[-1e300]", "[2.5,true]", "{}", "{\"x\":1}", "{\"unknown\":[{\"deep\":[[]]}]}"};
    int streamed = 0, total = 0;
    for (const auto& s : YardSeeds()) {
        Json doc = Json::parse(s.text);
        // Points into doc, so nothing is copied. If a game has no "officeData", the lookup inserts
        // a null, which the check below then skips.
        Json* yard = s.game ? &doc["officeData"] : &doc;
        if (!yard->is_object() || !(*yard)["carsData"].is_array() || (*yard)["carsData"].empty()) continue;
        // The paths of the first car: its members and one level inside them.
        std::vector<Json::json_pointer> paths;
        const Json& car = (*yard)["carsData"][0];
        const auto base = (s.game ? Json::json_pointer("/officeData/carsData/0") : Json::json_pointer("/carsData/0"));
        for (auto it = car.begin(); it != car.end(); ++it) {
            paths.push_back(base / it.key());
            if (it->is_object())
                for (auto in = it->begin(); in != it->end(); ++in) paths.push_back(base / it.key() / in.key());
            // One element stands for the list: replacing index 0 reaches the element conversion,
            // while the path pushed above replaces the list as a whole.
            if (it->is_array() && !it->empty()) paths.push_back(base / it.key() / std::size_t(0));
        }
        // The last two targets are the car itself and the list that holds it, so wrong shapes are
        // also tried above the level of the fields.
        paths.push_back(base);
        paths.push_back(base.parent_pointer());
        for (const auto& path : paths)
            for (const char* shape : shapes) {
                // A fresh copy for each shape means that each text differs from the seed in one
                // place, and a failure message names exactly that change.
                Json changed = doc;
                changed[path] = Json::parse(shape);
                const std::string text = changed.dump();
                ++total;
                if (Check(s, text, s.name + " " + path.to_string() + " = " + shape)) ++streamed;
            }
    }
    // There are 23 shapes, so passing 500 takes at least 22 paths, since 22 times 23 is 506. Seeds
    // without a car add none.
    EXPECT_GT(total, 500);
    EXPECT_GT(streamed, total / 4);  // the common shapes are streamed, not all left to the tree
}

TEST(StreamReader, OddTextsReadAsTheTree) {
    const struct {
        const char* what;
        const char* text;
        bool game;
    } cases[] = {
        {"empty yard", R"({})", false},
        {"no root object", R"([1,2])", false},
        {"not JSON", R"({"carsData":[{"name":"a"}],)", false},
        {"trailing text", R"({"carsData":[]} x)", false},
        {"car list null", R"({"carsData":null})", false},
        {"car list an object", R"({"carsData":{}})", false},
        {"car list twice", R"({"carsData":[{"name":"a"}],"carsData":[{"year":3}]})", false},
        {"field twice", R"({"carsData":[{"pos":{"x":1},"pos":{"y":2}}]})", false},
        {"null car", R"({"carsData":[null,{"year":2}]})", false},
        {"car a number", R"({"carsData":[3]})", false},
        {"nested null keeps defaults", R"({"carsData":[{"NewTuningData":null,"luxuryCarSelection":null}]})", false},
        {"unknown members", R"({"carsData":[{"a":[{"b":[[],{}]}],"year":5,"z":null}],"extra":[1]})", false},
        {"fraction for an int", R"({"carsData":[{"year":2003.7,"currentKits":[1.9]}]})", false},
        {"fraction beyond an int", R"({"carsData":[{"year":1e12,"mileage":-1e12}]})", false},
        {"boolean for a number", R"({"carsData":[{"year":true,"mileage":false}]})", false},
        {"number for a boolean", R"({"carsData":[{"isCarLuxury":1}]})", false},
        {"text for a number", R"({"carsData":[{"year":"2004"}]})", false},
        {"number for a text", R"({"carsData":[{"name":5}]})", false},
        {"escaped text", R"({"carsData":[{"name":"\u00e9\ud83d\ude97\n\"q\""}]})", false},
        {"overflowing number", R"({"carsData":[{"mileage":1e400}]})", false},
        {"root cars are not the yard's", R"({"carsData":[{"year":1}],"officeData":{"carsData":[{"year":2}]}})", true},
        {"office null", R"({"officeData":null,"firstLogin":1})", true},
        {"office twice", R"({"officeData":{"carsData":[]},"officeData":{"officeName":"b"}})", true},
        {"office a list", R"({"officeData":[{"carsData":[]}]})", true},
        {"cars under another member", R"({"timeSave":{"carsData":[1]},"officeData":{"carsData":[{"year":9}]}})",
         true},
    };
    // The result is ignored on purpose: for these texts the stream may decline, and only a
    // disagreement with the tree fails.
    for (const auto& c : cases) {
        if (c.game)
            ExpectSame<GameData>(c.text, c.what);
        else
            ExpectSame<OfficeSaveData>(c.text, c.what);
    }
    // The plain shapes are taken by the stream itself.
    EXPECT_TRUE(ExpectSame<OfficeSaveData>(R"({"carsData":[null,{"year":2}]})", "null car"));
    EXPECT_TRUE(ExpectSame<OfficeSaveData>(R"({"carsData":[{"a":[{"b":[[],{}]}],"year":5}]})", "unknown"));
    // A field given twice within a car has to be declined, leaving the question of how the two
    // values combine to the tree reader.
    EXPECT_FALSE(ByStream<OfficeSaveData>(R"({"carsData":[{"pos":{"x":1},"pos":{"y":2}}]})"));
}

TEST(StreamReader, WhatTheWriterWritesReadsBackWhole) {
    const GameData big = BigYard(20);
    OfficeSaveData yard;
    // The written text is a temporary that lives until this statement ends, which is long enough
    // for Read to fill the record.
    ASSERT_TRUE(save_text::Read(save_text::Write(*big.officeData), yard));
    // Comparing dumps covers each field the record writes, so a field the stream forgot would
    // appear with its default value wherever the big yard holds another.
    EXPECT_EQ(SaveManager::DumpJson(Json(yard)), SaveManager::DumpJson(Json(*big.officeData)));
}
