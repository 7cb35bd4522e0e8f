// The root save record and its parts: defaults, key order and round trips.
#include <gtest/gtest.h>

#include "model/save/GameData.h"
#include "core/save/SaveCodec.h"
#include "core/save/SaveTextWriter.h"
#include "save_fixture.h"

namespace {

// Names are collected in iteration order, so comparing the result with a literal list checks the
// order of the keys as well as their presence. A JSON type that sorted its keys would fail the
// tests below.
std::vector<std::string> Keys(const engine::Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace

TEST(SaveRecords, NewGameDataKeysInDeclarationOrder) {
    engine::Json j = GameData{};
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"saveID", "firstLogin", "isTutorialDone", "saveDate", "playerPos",
                                                 "officeData", "gameManagerSave", "taxSave", "bankSave", "timeSave",
                                                 "inventorySave", "skillSave", "cityDragCarsData",
                                                 "userProgressData"}));
    // These spellings, odd capitals included, are the saved format. Unknown keys are ignored on
    // reading and missing ones keep their defaults, so a renamed key would lose the player's
    // stored value without an error.
    EXPECT_EQ(Keys(j["gameManagerSave"]),
              (std::vector<std::string>{
                  "cash", "hvCoin", "isHouseBuy", "carCaseCount", "randomCaseCount", "currencyCaseCount",
                  "isDataCorrect", "crestClubMember", "isSubscriptionNoAds", "playerAuctionCar",
                  "playerAuctionCarFinaleBidPrice", "RepairCarEndTime", "RepairCarEndTime2", "RepairCarSpecialID",
                  "RepairCarSpecialID2", "RepairCarIsInProgress", "RepairCarIsInProgress2", "RepairCarDamageValue",
                  "RepairCarDamageValue2", "cashCents", "starterCarsGranted", "rewardClaims",
                  "grantedReceipts"}));
    EXPECT_EQ(Keys(j["officeData"]),
              (std::vector<std::string>{"officeName", "subOfficeIndex", "letterSpace", "letterSize",
                                        "letterSizeMultiplier", "letterColorID", "towSlotID", "haveEmployee",
                                        "carsData", "iapCarDatas", "caseCarDatas", "isDataCorrect"}));
    EXPECT_EQ(Keys(j["userProgressData"]),
              (std::vector<std::string>{"userName", "boughtCar", "removeAd", "soldCar", "isDataCorrect",
                                        "isFirstLogin", "userDecorationData", "missionsSaveData"}));
    EXPECT_EQ(Keys(j["skillSave"]), (std::vector<std::string>{"haveData", "skillPoint", "level", "exp", "skills"}));
}

TEST(SaveRecords, NewGameDataValues) {
    // Compact text of the parts whose defaults the game relies on.
    struct Case {
        const char* part;
        const char* json;
    };
    // The texts fix the form of a value as well as its size: "exp" is written 0.0 because it is a
    // float while "level" is a plain 0, and null is distinct from an empty list or empty text.
    const Case cases[] = {
        {"timeSave", R"({"totalDay":1,"day":1,"currentDayIndex":1,"clock":7,"inNight":false})"},
        {"taxSave",
         R"({"noAddedCarTax":0,"officeTax":0,"carTax":0,"bankTax":0,"employeeTax":0,"isFirstTaxDebtDelay":false})"},
        {"bankSave", R"({"requestTotalPayment":0,"totalPayment":0,"nextPayment":0})"},
        {"inventorySave",
         R"({"tabletCount":0,"hammerCount":0,"beerCount":0,"metalCount":0,"lockPickCount":0,"auctionTicket":0})"},
        {"skillSave", R"({"haveData":0,"skillPoint":0,"level":0,"exp":0.0,"skills":null})"},
        {"cityDragCarsData", "[null,null,null]"},
        {"playerPos", R"({"x":0.0,"y":0.0,"z":0.0})"},
        {"officeData",
         R"({"officeName":"Guest Player","subOfficeIndex":0,"letterSpace":2.0,"letterSize":1.0,"letterSizeMultiplier":100.0,"letterColorID":"FFFFFF","towSlotID":-1,"haveEmployee":0,"carsData":[],"iapCarDatas":[],"caseCarDatas":[],"isDataCorrect":false})"},
        {"userProgressData",
         R"({"userName":null,"boughtCar":0,"removeAd":0,"soldCar":0,"isDataCorrect":false,"isFirstLogin":false,"userDecorationData":null,"missionsSaveData":null})"},
    };
    engine::Json j = GameData{};
    // An exact text match covers key order, number form and nesting in one comparison. The part
    // name is streamed so that a failing row can be told from the others.
    for (const auto& c : cases) EXPECT_EQ(SaveManager::DumpJson(j[c.part]), c.json) << c.part;
    const auto& gm = j["gameManagerSave"];
    EXPECT_EQ(gm["cash"], 15000);
    // An unset time is written as the first instant of year 1, not as null or empty text. Code
    // that tests for "no repair running" by looking for null would miss it.
    EXPECT_EQ(gm["RepairCarEndTime"], "0001-01-01T00:00:00");
    EXPECT_EQ(gm["RepairCarEndTime2"], "0001-01-01T00:00:00");
    EXPECT_EQ(gm["RepairCarSpecialID"], "");
    EXPECT_EQ(gm["RepairCarSpecialID2"], "");
    EXPECT_TRUE(gm["playerAuctionCar"].is_null());
    EXPECT_EQ(j["firstLogin"], 0);
    // Unlike the two special IDs, which start as empty text, the save date starts as null. The two
    // must stay distinct in the saved text.
    EXPECT_TRUE(j["saveDate"].is_null());
}

TEST(SaveRecords, MissingKeysKeepDefaults) {
    // Texts that lack keys keep the constructor's values; unknown keys are ignored.
    GameData g;
    engine::Json::parse(R"({"firstLogin":1,"timeSave":{"totalDay":9,"day":3,"currentDayIndex":2,"clock":11},
                            "unknown":5})")
        .get_to(g);
    EXPECT_EQ(g.firstLogin, 1);
    EXPECT_EQ(g.timeSave->totalDay, 9);
    // The nested "timeSave" object has no "inNight", so the rule for missing keys is shown to hold
    // one level down as well as at the root.
    EXPECT_FALSE(g.timeSave->inNight);
    // Stops the test if the part is null, since the next two lines go through the pointer.
    ASSERT_TRUE(g.userProgressData);
    EXPECT_FALSE(g.userProgressData->userDecorationData);
    EXPECT_FALSE(g.userProgressData->missionsSaveData);
    EXPECT_EQ(g.gameManagerSave->cash, 15000);
    // The text has no "cityDragCarsData", so the three empty slots of a new record must still be
    // there after reading.
    EXPECT_EQ(g.cityDragCarsData.size(), 3u);
}

// A ticket count of 3 has to come back as 3. A reader that skipped this field would leave the
// default 0, which the defaults test alone could not reveal.
TEST(SaveRecords, InventoryAuctionTicketIsReadAsSaved) {
    PlayerInventoryInventorySaveData inv;
    engine::Json::parse(R"({"tabletCount":1,"auctionTicket":3})").get_to(inv);
    EXPECT_EQ(inv.tabletCount, 1);
    EXPECT_EQ(inv.auctionTicket, 3);
}

TEST(SaveRecords, ExplicitNullPartsAreRefilled) {
    GameData g;
    engine::Json::parse(R"({"officeData":null,"gameManagerSave":null,"cityDragCarsData":[null]})").get_to(g);
    // Called after reading, it must leave usable parts whatever the text contained. Here the two
    // null parts end up as default records, and the one-entry car list grows to three slots.
    g.FillMissingParts();
    ASSERT_TRUE(g.officeData);
    ASSERT_TRUE(g.gameManagerSave);
    EXPECT_EQ(g.officeData->officeName, "Guest Player");
    EXPECT_EQ(g.cityDragCarsData.size(), 3u);
}

TEST(SaveRecords, DecorationDetailDefaultsAreStored) {
    DecorationSaveDetail d;
    // Asking for a part that has no entry returns 0 and also stores that 0, as the dump below
    // shows. The lookup therefore changes what the next save contains.
    EXPECT_EQ(d.GetCurrentItem(DecorationPartID::Office_InWall), 0);
    // The available list behaves the same way: the missing part gets the list {0}, stored in its
    // own dictionary and not in the one for current items.
    EXPECT_EQ(d.GetAvailableItems(DecorationPartID::None), std::vector<int>{0});
    engine::Json j = d;
    EXPECT_EQ(SaveManager::DumpJson(j), R"({"currentItemDic":{"Office_InWall":0},"availableItemsDic":{"None":[0]}})");
    // Reset removes the entries that the two lookups created, so both dictionaries are written
    // empty instead of holding zeros.
    d.Reset();
    EXPECT_EQ(SaveManager::DumpJson(engine::Json(d)), R"({"currentItemDic":{},"availableItemsDic":{}})");
}

TEST(SaveRecords, MarketItemsKeepEntriesAndIntKeys) {
    SharedDecorationSaveDetail s;
    EXPECT_TRUE(s.GetUsedItems(DecorationPartID::Office_Market).empty());
    EXPECT_TRUE(s.marketItemsData.empty());  // reading adds nothing
    s.SetUnlocked(DecorationPartID::Office_Market, 12);
    // Marking item 12 as used sets a second flag beside its unlock flag. The later repeat of
    // SetUnlocked relies on this flag being set, otherwise the empty used list would prove
    // nothing.
    s.SetUsed(DecorationPartID::Office_Market, 12);
    s.SetUnlocked(DecorationPartID::Office_Market, 3);
    s.SetUnlocked(DecorationPartID::Office_Market, 12);  // taken away again
    // The order is that of first unlocking, 12 before 3, and not numeric. Unlocking 12 a second
    // time neither moves nor duplicates it, but it does clear its used flag.
    EXPECT_EQ(s.GetUnlockedItems(DecorationPartID::Office_Market), (std::vector<int>{12, 3}));
    EXPECT_TRUE(s.GetUsedItems(DecorationPartID::Office_Market).empty());
    engine::Json j = s;
    // Item ids are integers in memory and text keys in JSON. Sorting them on the way out would
    // change the order that the reload below expects.
    EXPECT_EQ(SaveManager::DumpJson(j["marketItemsData"]),
              R"({"Office_Market":{"12":{"unlock":true,"isUse":false},"3":{"unlock":true,"isUse":false}}})");
    SharedDecorationSaveDetail back;
    j.get_to(back);
    EXPECT_EQ(back.GetUnlockedItems(DecorationPartID::Office_Market), (std::vector<int>{12, 3}));
}

TEST(SaveRecords, MissionRecordDefaultsAndClaims) {
    MissionsSaveData m;
    EXPECT_EQ(SaveManager::DumpJson(engine::Json(m)),
              R"({"CoinsFromMissions":0,"LastMissionDate":"0001-01-01T00:00:00","Missions":[],"ClaimedChestIndexes":[]})");
    // Two rows make 0 and 1 the valid indexes, so claiming 1 touches the last row and claiming 5
    // must change nothing.
    m.Missions.resize(2);
    m.SetClaimedMission(1);
    m.SetClaimedMission(5);  // outside the rows: ignored
    // Claiming a mission also marks it completed, so no row is left claimed but unfinished by this
    // call.
    EXPECT_TRUE(m.Missions[1].IsClaimed && m.Missions[1].IsCompleted);
    m.SetClaimedChest(2);
    // A repeated claim of the same chest must not add a second entry: the list stays {2}.
    m.SetClaimedChest(2);
    EXPECT_EQ(m.ClaimedChestIndexes, std::vector<int>{2});
}

TEST(SaveRecords, DateTimeIsoForms) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: rejected
    };
    // A time with an offset is converted to UTC and written with Z, so 12:30+02:00 becomes 10:30Z,
    // while a text without a zone gains none. Fractions keep up to seven digits and lose trailing
    // zeros. Impossible dates such as 29 February 2023, year 0 or month 13 are rejected, not
    // rolled over.
    const Case cases[] = {
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"2024-02-29T23:59:59", "2024-02-29T23:59:59"},
        {"2024-05-01T10:00:00.1234567", "2024-05-01T10:00:00.1234567"},
        {"2024-05-01T10:00:00.5000000", "2024-05-01T10:00:00.5"},
        {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z"},
        {"2024-05-01T12:30:00+02:00", "2024-05-01T10:30:00Z"},
        {"2024-05-01", "2024-05-01T00:00:00"},
        {"9999-12-31T23:59:59.9999999", "9999-12-31T23:59:59.9999999"},
        {"2023-02-29T00:00:00", nullptr},
        {"0000-01-01T00:00:00", nullptr},
        {"2024-13-01T00:00:00", nullptr},
        {"2024-05-01T10:00:00junk", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto dt = DateTime::ParseIso(c.text);
        if (!c.written) {
            EXPECT_FALSE(dt) << c.text;
            continue;
        }
        // A fatal check, because the next line dereferences the optional.
        ASSERT_TRUE(dt) << c.text;
        EXPECT_EQ(dt->ToIsoString(), c.written);
    }
    auto d = DateTime::FromParts(2026, 12, 26, 7, 45).value();
    EXPECT_EQ(d.DayOfWeek(), 6);  // a Saturday
    EXPECT_EQ(d.ToShortDateString(), "12/26/2026");
    EXPECT_EQ(d.Date().ToIsoString(), "2026-12-26T00:00:00");
    // Adding 6 days to 26 December crosses both the month and the year, and the time of day,
    // 07:45, is kept.
    EXPECT_EQ(d.AddDays(6).ToIsoString(), "2027-01-01T07:45:00");
}

// Requires the direct writer to produce the same bytes as dumping the JSON tree. A field added to
// one path but not to the other shows up here as a text difference.
TEST(SaveRecords, DirectTextWriterMatchesTheTree) {
    GameData g;
    g.firstLogin = 1;
    g.saveDate = "1/2/2027";
    // The three floats need different spellings: a plain fraction, a whole number that must still
    // read as a float, and a value small enough for an exponent.
    g.playerPos = {1.25f, -7.0f, 1e-7f};
    for (int i = 0; i < 5; ++i) {
        CarSaveData c;
        c.name = "Make \"Model\" " + std::to_string(i);
        // Only cars 1 and 3 get an ID, with a backslash that needs escaping; the others keep the
        // default, so both forms are written.
        if (i % 2) c.specialID = "ID\\" + std::to_string(i);
        c.pos = {float(i) * 0.1f, 2.5f, -3e10f};
        c.mileage = 123456.789f;
        c.year = 1999 + i;
        c.gearType = CarData::GearType::Automatic;
        c.damagedParts.push_back({CarPartController::CarPartID::Roof, CarPartController::CarPartState::Painted, i});
        c.paintedParts = c.damagedParts;
        // Characters outside ASCII take several bytes each, and both writers must treat those
        // bytes alike.
        c.currentColorHex = "ÇĞ✓";
        c.exactlyKits = {CarData::CarKit::Nos};
        c.addableKits = {CarData::CarKit::ABS, CarData::CarKit::TCS};
        c.plateNumber = "34 HV " + std::to_string(i);
        c.IsCarHaveNewTuning = true;
        c.NewTuningData.DefaultSpoilerIndex = 2;
        c.NewTuningData.OwnedSpoilerIndexes = {0, 2};
        c.isCarLuxury = i == 3;
        c.luxuryCarSelection.stickerIndex = 7;
        g.officeData->carsData.push_back(c);
    }
    g.officeData->iapCarDatas->push_back({"HV_x", 1});
    // Slot 0 gets its own copy of car 1 while slots 1 and 2 stay null, so one list mixes an object
    // with nulls.
    g.cityDragCarsData[0] = std::make_shared<CarSaveData>(g.officeData->carsData[1]);
    // The comparisons that follow say something about the direct writer only while it is the one
    // in use, so that is checked first.
    EXPECT_TRUE(save_text::DirectWriterInUse());
    EXPECT_EQ(save_text::Write(g), SaveManager::DumpJson(engine::Json(g)));
    EXPECT_EQ(save_text::Write(*g.officeData), SaveManager::DumpJson(engine::Json(*g.officeData)));
    // A default record adds the cases the filled one lacks, such as empty car lists.
    GameData empty;
    EXPECT_EQ(save_text::Write(empty), SaveManager::DumpJson(engine::Json(empty)));
}

TEST(SaveRecords, TopLevelMemberCanBeLeftOut) {
    struct Case {
        const char* text;
        const char* key;
        const char* expected;  // nullptr: not found or not an object
    };
    // Removing a member takes exactly one comma with it, whether the member stands first, in the
    // middle or last. Braces and quotes inside a string, as in the first row, must not end the
    // member early. A nested key or a string value of the same name does not count, and cut-off
    // text yields no result.
    const Case cases[] = {
        {R"({"a":1,"officeData":{"x":"}{\"","y":[1,{"z":2}]},"b":2})", "officeData", R"({"a":1,"b":2})"},
        {R"({"officeData":{"x":1},"b":2})", "officeData", R"({"b":2})"},
        {R"({"a":1,"officeData":[]})", "officeData", R"({"a":1})"},
        {R"({"officeData":null})", "officeData", R"({})"},
        {R"({"a":{"officeData":1}})", "officeData", nullptr},
        {R"({"a":"officeData"})", "officeData", nullptr},
        {R"([1,2])", "officeData", nullptr},
        {R"({"a":1,"officeData":{"x":1)", "officeData", nullptr},
        {"", "officeData", nullptr},
    };
    for (const auto& c : cases) {
        auto out = save_codec::WithoutTopLevelMember(c.text, c.key);
        if (!c.expected)
            EXPECT_FALSE(out) << c.text;
        else {
            ASSERT_TRUE(out) << c.text;
            EXPECT_EQ(*out, c.expected);
        }
    }
}
