// Records read the member at the running position first and search only when
// it is not the one wanted: whatever order a file lists its members in, the
// record read is the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/economy/DataContainer.h"
#include "core/economy/EconomyData.h"
#include "model/save/GameData.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveManager.h"
#include "carlot/SourceDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Binary mode keeps the tag and the scrambled bytes unchanged. A file that cannot be opened gives
// an empty text, which the tests reject before using its first byte.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rebuilds every object of a tree with its members rearranged by `order`.
using Order = std::function<Json(const Json&)>;
// Relies on Json objects keeping their members in the order of insertion; with sorted members,
// every arrangement would turn out the same.
Json Rearrange(const Json& j, const Order& order) {
    // Only members are free to move. The order of array elements is data, so elements keep their
    // places while the objects within them are rearranged.
    if (j.is_array()) {
        Json out = Json::array();
        for (const auto& e : j) out.push_back(Rearrange(e, order));
        return out;
    }
    if (!j.is_object()) return j;
    Json inner = Json::object();
    // Nested values are done first, so an order function need handle just one level.
    for (auto it = j.begin(); it != j.end(); ++it) inner[it.key()] = Rearrange(it.value(), order);
    return order(inner);
}

// Turns a, b, c into c, b, a.
Json Reversed(const Json& o) {
    Json out = Json::object();
    std::vector<std::pair<std::string, Json>> items;
    for (auto it = o.begin(); it != o.end(); ++it) items.emplace_back(it.key(), it.value());
    for (auto it = items.rbegin(); it != items.rend(); ++it) out[it->first] = it->second;
    return out;
}
// Turns a, b, c into b, c, a, so the first member wanted is found last and the others stay in
// sequence.
Json RotatedByOne(const Json& o) {
    if (o.size() < 2) return o;
    Json out = Json::object();
    auto first = o.begin();
    for (auto it = std::next(first); it != o.end(); ++it) out[it.key()] = it.value();
    out[first.key()] = first.value();
    return out;
}
// Keeps the members at positions 0, 2 and 4, so a, b, c, d becomes a, c. It applies at each level,
// and whole nested objects may go.
Json EveryOtherDropped(const Json& o) {
    Json out = Json::object();
    int i = 0;
    for (auto it = o.begin(); it != o.end(); ++it)
        if (i++ % 2 == 0) out[it.key()] = it.value();
    return out;
}
// Turns a, b into unknown0, a, unknown1, b: a reader has to pass over a name it does not know
// before each one it does.
Json UnknownsBetween(const Json& o) {
    Json out = Json::object();
    int i = 0;
    for (auto it = o.begin(); it != o.end(); ++it) {
        out["unknown" + std::to_string(i)] = i;
        ++i;
        out[it.key()] = it.value();
    }
    return out;
}
Json Unchanged(const Json& o) { return o; }

template <class T>
std::string ReadAndWrite(const Json& j) {
    // A new record for each reading means that a missing member shows the type's default and not a
    // value from an earlier case.
    T record;
    j.get_to(record);
    return SaveManager::DumpJson(Json(record));
}

// What a record reads from `doc` in its own order must equal what it reads
// from the same members in reverse, where every field is found by search.
template <class T>
void ExpectOrderFree(const Json& doc, const std::string& what) {
    const struct {
        const char* name;
        Order order;
    } cases[] = {{"as written", Unchanged},
                 {"rotated", RotatedByOne},
                 {"unknown members between", UnknownsBetween}};
    // Serves as the common yardstick, so a failure names the one arrangement that departs from it.
    const std::string bySearch = ReadAndWrite<T>(Rearrange(doc, Reversed));
    for (const auto& c : cases) EXPECT_EQ(ReadAndWrite<T>(Rearrange(doc, c.order)), bySearch) << what << ", " << c.name;
    // With members missing, the search and the cursor still agree.
    const Json sparse = Rearrange(doc, EveryOtherDropped);
    EXPECT_EQ(ReadAndWrite<T>(sparse), ReadAndWrite<T>(Rearrange(sparse, Reversed))) << what << ", sparse";
}

}  // namespace

TEST(RecordReader, SaveSeedsReadTheSameInAnyMemberOrder) {
    const fs::path corpus = fs::path(CARLOT_SOURCE_DIR) / "fuzz" / "corpus" / "save_records";
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string file = ReadAll(entry.path());
        ASSERT_FALSE(file.empty());
        // The tag byte comes off before unscrambling, since the key starts at the first byte after
        // it.
        const Json doc = save_codec::Parse(SaveManager::LockFile(std::string_view(file).substr(1)));
        const std::string what = entry.path().filename().string();
        switch (file[0]) {
            case 0:
            case 1: ExpectOrderFree<GameData>(doc, what); break;
            case 2: ExpectOrderFree<GameManagerSave>(doc, what); break;
            case 3: ExpectOrderFree<OfficeSaveData>(doc, what); break;
            default: ExpectOrderFree<UserProgressData>(doc, what); break;
        }
        ++seeds;
    }
    // An empty folder would otherwise pass without a single comparison.
    EXPECT_GE(seeds, 5);
}

TEST(RecordReader, EconomyAssetsReadTheSameInAnyMemberOrder) {
    const fs::path corpus = fs::path(CARLOT_SOURCE_DIR) / "fuzz" / "corpus" / "economy_assets";
    for (const char* name : {"EconomyData.json", "CoreGameEconomy.json", "DataContainer.json"}) {
        const std::string file = ReadAll(corpus / name);
        ASSERT_FALSE(file.empty()) << name;
        // These assets are plain JSON behind their tag byte, so they are parsed without
        // unscrambling.
        const Json doc = Json::parse(file.substr(1));
        // The remainder picks the record type: tags 0 and 4 both mean EconomyData, while 2 and 3
        // both go to DataContainer.
        switch (file[0] % 4) {
            case 0: ExpectOrderFree<EconomyData>(doc, name); break;
            case 1: ExpectOrderFree<HV_CoreGameEconomy>(doc, name); break;
            default: ExpectOrderFree<DataContainer>(doc, name); break;
        }
    }
}
