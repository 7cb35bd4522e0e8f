// Body parts by tier: the list rows with owned and fitted marks, choosing a
// part (previewed on the car), and cash and premium purchases.
#include <stdexcept>

#include "TuningLooksSupport.h"
#include "base/helpers/HVFormat.h"
#include "services/tuning/BodyPartSection.h"

namespace looktest {
namespace {

using Kind = TuningPartType;
using Tier = TuningTierType;

// The geometry is the same box for all parts, so the name is what tells them apart. Shown() reads
// it back to see which part hangs on the car.
engine::MeshPtr Mesh(const std::string& name) {
    auto m = engine::Mesh::CreateBox();
    m->name = name;
    return m;
}

// A car whose model sells four spoilers and no hoods, with the section wired to the host. The
// tests compare the record of owned and fitted indexes, the mesh on the spoiler holder and the
// marks on the rows, because choosing a part changes the mesh but not the record. Index -1 stands
// for the factory part; 0 and up are positions in the model's list.
class Parts : public LooksWorld {
protected:
    void SetUp() override {
        LooksWorld::SetUp();
        auto so = std::make_shared<NewTuningCarData_SO>();
        so->tuningPartsDataSo = std::make_shared<TuningPartsData_SO>();
        // The factory meshes have no number in their names, so "sp" cannot be mistaken for "sp0",
        // the first part of the list.
        so->DefaultSpoilerMesh.PartMesh = Mesh("sp");
        so->DefaultHoodMesh.PartMesh = Mesh("hood");
        // Spoilers: a premium-only Common part, then Rare, Epic, Legendary.
        const Tier tiers[] = {Tier::Common, Tier::Rare, Tier::Epic, Tier::Legendary};
        // The loop index becomes the part's index in the record, the number in its mesh name and
        // its tier: part 2 is "sp2" and Epic. The expected values in the tests rest on this match.
        for (int i = 0; i < 4; ++i) {
            TuningDefaultPartsPair p;
            p.PartTier = tiers[i];
            p.IsOnlyBuyWithHcCoin = i == 0;
            p.PartMesh = Mesh("sp" + std::to_string(i));
            p.PartSprite = "Spoiler_" + std::to_string(i);
            so->tuningPartsDataSo->SpoilerMeshList.push_back(p);
        }
        // No hoods for this model.
        tc = car.root->AddComponent<TuningCarController>();
        tc->_soTuningData = so;
        auto* sp = engine::CreateGameObject("SpoilerHolder", car.root->transform());
        tc->spoilerMeshFilter = sp->AddComponent<engine::MeshFilter>();
        sp->AddComponent<engine::MeshRenderer>();
        tc->spoilerTransform = sp->transform();
        tc->Init(&car);
        car.container.TuningCarController = tc;
        tc->Load();

        section.host = &host;
        section.newTuningBuyButton = NewButton("Buy");
        section.newTuningBuyWithHVCoinButton = NewButton("BuyHC");
        section.newTuningPriceTxt = NewText("Price");
        section.newTuningHcTxt = NewText("HC");
        section.listPanel = engine::CreateGameObject("List");
        // The section asks for its rows by number. A row gets both marks as child objects of its
        // own, so that they can be switched on and off independently of the row.
        section.makeRow = [](int r) {
            BodyPartSection::Row row;
            row.root = engine::CreateGameObject("Row" + std::to_string(r));
            row.button = row.root->AddComponent<engine::Button>();
            row.background = row.root->AddComponent<engine::Image>();
            row.ownedMark = engine::CreateGameObject("Owned", row.root->transform());
            row.tick = engine::CreateGameObject("Tick", row.root->transform());
            row.priceText = engine::CreateGameObject("Price", row.root->transform())->AddComponent<engine::Text>();
            return row;
        };
        // Three different coin prices, so a price taken from the wrong tier shows up in the
        // comparison.
        host.info.rarePrice = 20;
        host.info.epicPrice = 40;
        host.info.legendaryPrice = 80;
        car.data->marketValue = 30000;  // a part costs 3 000
        car.data->IsCarHaveNewTuning = true;
    }
    // The name of the mesh on the car, which may be a preview, or an empty string when the holder
    // has no mesh. The record has to be checked separately.
    std::string Shown() const { return tc->spoilerMeshFilter->sharedMesh() ? tc->spoilerMeshFilter->sharedMesh()->name : ""; }
    // Per used row: owned mark and tick as "o", "t", "ot" or "-".
    std::string Marks() const {
        std::string out;
        for (const auto& row : section.rows) {
            // Rows of an earlier list stay in the vector but are switched off. Skipping them makes
            // an empty result mean that no row is shown, whatever the size of the vector.
            if (!row.root->activeSelf()) continue;
            std::string m = std::string(row.ownedMark->activeSelf() ? "o" : "") + (row.tick->activeSelf() ? "t" : "");
            out += (out.empty() ? "" : " ") + (m.empty() ? std::string("-") : m);
        }
        return out;
    }
    // Whether the cash button can be pressed. This is separate from BuyShown(), since the button
    // can be visible and still disabled, as it is before a part is chosen.
    bool Buy() const { return section.newTuningBuyButton->interactable; }
    bool BuyShown() const { return section.newTuningBuyButton->gameObject()->activeSelf(); }
    bool Premium() const { return section.newTuningBuyWithHVCoinButton->interactable; }
    // Returns a reference into the car's data, so a test can set up ownership by assigning through
    // it, and later reads see what a purchase wrote.
    NewTuningCarData& Record() { return car.data->NewTuningCarData; }

    TuningCarController* tc = nullptr;
    BodyPartSection section;
};

TEST_F(Parts, SectionIdsAndTheirKinds) {
    const Kind kinds[] = {Kind::Spoiler, Kind::FrontBumper, Kind::RearBumper, Kind::Hood, Kind::Mirror, Kind::Exhaust};
    for (int id = 5; id <= 10; ++id) EXPECT_EQ(BodyPartSection::KindOfSection(id), kinds[id - 5]) << id;
    // 4 and 11 lie just outside the range 5 to 10. The failure line is reached when no exception
    // is thrown, and the message must carry the offending id.
    for (int id : {-1, 0, 4, 11}) {
        try {
            section.UpdateNewTuningPanel(id);
            ADD_FAILURE() << id;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid tuning part type id: " + std::to_string(id));
        }
    }
    // The rejected ids must not leave a kind behind, since the section would otherwise act on a
    // list nobody opened.
    EXPECT_EQ(section.tuningPartType, Kind::None);
}

TEST_F(Parts, TheListShowsTiersPricesAndMarks) {
    // The record is filled before Open, which sets the marks from it. Row r stands for part r - 1,
    // so owned parts 1 and 2 are marked in rows 2 and 3.
    Record().OwnedSpoilerIndexes = {1, 2};
    Record().DefaultSpoilerIndex = 2;
    section.Open(5);
    EXPECT_EQ(host.cameras, (std::vector<int>{(int)Kind::Spoiler}));
    ASSERT_EQ(section.rows.size(), 5u);
    EXPECT_TRUE(section.listPanel->activeSelf());
    EXPECT_EQ(Marks(), "- - o ot -");  // row 0 the factory part; part 2 fitted, part 1 owned
    // The factory row and the Common part share one background, so five rows need four colours.
    const engine::Color bg[] = {section.commonTuningSprite, section.commonTuningSprite, section.rareTuningSprite,
                                section.epicTuningSprite, section.legendaryTuningSprite};
    const std::string price = HVHelper::GetFormatWithDollar(3000.0f);
    // The factory row has no price. Part 0 cannot be bought for cash and shows its coin price
    // instead; the other three cost a tenth of the market value, 3000, whatever their tier.
    const std::string prices[] = {"", "20 HC", price, price, price};
    for (size_t r = 0; r < 5; ++r) {
        EXPECT_TRUE(section.rows[r].background->color == bg[r]) << r;
        EXPECT_EQ(section.rows[r].priceText->text, prices[r]) << r;
    }
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(Buy());
    EXPECT_FALSE(Premium());
    EXPECT_EQ(section.newTuningPriceTxt->text, "");
}

TEST_F(Parts, ChoosingAPartSetsTheOffer) {
    Record().OwnedSpoilerIndexes = {2, 3};
    Record().DefaultSpoilerIndex = 3;
    section.Open(5);
    const std::string free = HVHelper::GetFormatWithDollar(0.0f), full = HVHelper::GetFormatWithDollar(3000.0f);
    // One row per kind of offer, all on the same open list. A hidden cash button belongs to the
    // premium-only part. Owned and factory parts are offered at a price of 0, while the fitted
    // part has an empty price text and still carries its tier's coin price, 80 for Legendary.
    struct Case {
        const char* what;
        int index;
        bool buyShown, buy, premium;
        std::string price;
        int coins;
    } cases[] = {
        {"fitted", 3, true, false, false, "", 80},
        {"owned", 2, true, true, false, free, 0},
        {"factory part", -1, true, true, false, free, 0},
        {"premium-only Common", 0, false, false, true, full, 20},
        {"for sale", 1, true, true, true, full, 20},
    };
    for (const auto& c : cases) {
        // Old text is planted first, so a choice that forgets to write the price, or to blank it
        // for the fitted part, is caught.
        section.newTuningPriceTxt->text = "stale";
        section.UpdateTuningPartModel(c.index);
        EXPECT_EQ(Shown(), c.index < 0 ? "sp" : "sp" + std::to_string(c.index)) << c.what;  // previewed
        EXPECT_EQ(BuyShown(), c.buyShown) << c.what;
        // A hidden button cannot be pressed, so its enabled state is left open.
        if (c.buyShown) {
            EXPECT_EQ(Buy(), c.buy) << c.what;
        }
        EXPECT_EQ(Premium(), c.premium) << c.what;
        EXPECT_EQ(section.newTuningPriceTxt->text, c.price) << c.what;
        EXPECT_EQ(section.selectedTuningPartHVCoinPrice, c.coins) << c.what;
    }
    EXPECT_EQ(Record().DefaultSpoilerIndex, 3);  // choosing books nothing
}

TEST_F(Parts, CashPurchasesFitAndBook) {
    section.Open(5);
    section.UpdateTuningPartModel(1);
    section.BuyTuningPartWithMoney();
    // Cash starts at 10000 and the part costs 3000. The amount goes to the car's total for new
    // tuning and leaves the general expense total at 0.
    EXPECT_FLOAT_EQ(Cash(), 7000);
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 3000);
    EXPECT_FLOAT_EQ(car.data->expenseIncurred, 0);
    EXPECT_EQ(Record().DefaultSpoilerIndex, 1);
    EXPECT_EQ(Record().OwnedSpoilerIndexes, (std::vector<int>{1}));
    EXPECT_EQ(Marks(), "- - ot - -");
    EXPECT_FALSE(Buy());
    EXPECT_FALSE(Premium());
    EXPECT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.buyTuning, 0);  // body parts skip the bay's step

    // Back to the factory part: free on the cash path, and then owned like any other.
    section.UpdateTuningPartModel(-1);
    section.BuyTuningPartWithMoney();
    EXPECT_FLOAT_EQ(Cash(), 7000);
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 3000);
    EXPECT_EQ(Record().DefaultSpoilerIndex, -1);
    // The factory part's -1 enters the owned list through the purchase. It is appended, so the
    // order of the list is the order of buying.
    EXPECT_EQ(Record().OwnedSpoilerIndexes, (std::vector<int>{1, -1}));
    EXPECT_EQ(Marks(), "ot - o - -");
    EXPECT_EQ(Shown(), "sp");

    // The owned part again: fitted for 0.
    section.UpdateTuningPartModel(1);
    section.BuyTuningPartWithMoney();
    EXPECT_FLOAT_EQ(Cash(), 7000);
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 3000);
    EXPECT_EQ(Record().DefaultSpoilerIndex, 1);

    // Not enough cash, or a premium-only part: nothing happens.
    CashManager::InitCash(2999);
    section.UpdateTuningPartModel(2);
    section.BuyTuningPartWithMoney();
    section.UpdateTuningPartModel(0);
    section.BuyTuningPartWithMoney();
    EXPECT_EQ(Record().DefaultSpoilerIndex, 1);
    EXPECT_EQ(Record().OwnedSpoilerIndexes, (std::vector<int>{1, -1}));
    EXPECT_FLOAT_EQ(Cash(), 2999);
}

TEST_F(Parts, PremiumPurchasesBookTwentyThousandPerCoin) {
    // The price is changed before the part is chosen, because choosing is what fixes the coin
    // price of the offer.
    host.info.epicPrice = 15;
    Coins(50);
    section.Open(5);
    section.UpdateTuningPartModel(2);  // Epic
    ASSERT_TRUE(Premium());
    section.BuyTuningPartWithHcCoin();
    EXPECT_EQ(Coins(), 35);
    // 15 coins x 20 000 = 300 000. Cash is untouched, although the car's tuning total grows as if
    // that sum had been spent.
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 300000);
    EXPECT_FLOAT_EQ(Cash(), 10000);
    EXPECT_EQ(Record().DefaultSpoilerIndex, 2);
    EXPECT_EQ(host.reports.back(), std::make_pair(std::string("New Model Tuning"), 15));
    EXPECT_EQ(host.checkHv, 1);
    // A Common premium-only part costs the rare price.
    section.UpdateTuningPartModel(0);
    EXPECT_EQ(section.selectedTuningPartHVCoinPrice, 20);
    section.BuyTuningPartWithHcCoin();
    EXPECT_EQ(Coins(), 15);
    // The second part adds 20 x 20 000 = 400 000 to the 300 000 already booked.
    EXPECT_FLOAT_EQ(car.data->newTuningModifiedIncurred, 700000);
    // The factory part never costs coins; too few coins do nothing.
    section.UpdateTuningPartModel(-1);
    section.BuyTuningPartWithHcCoin();
    section.UpdateTuningPartModel(3);
    section.BuyTuningPartWithHcCoin();  // 80 needed
    EXPECT_EQ(Coins(), 15);
    // Part 0 stays fitted: the factory part was refused on the coin path, and part 3 needs 80
    // coins when 15 are left.
    EXPECT_EQ(Record().DefaultSpoilerIndex, 0);
}

TEST_F(Parts, NothingChosenBuysNothing) {
    section.Open(5);
    section.BuyTuningPartWithMoney();  // no row chosen yet
    section.BuyTuningPartWithHcCoin();
    // The opposite gap: an index that exists in the spoiler list, but no kind to look it up in.
    section.tuningPartType = Kind::None;
    section.selectTuningIndex = 1;
    section.BuyTuningPartWithMoney();
    EXPECT_FLOAT_EQ(Cash(), 10000);
    // -1 is also the starting value, so the car still has its factory part.
    EXPECT_EQ(Record().DefaultSpoilerIndex, -1);
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(Parts, AModelWithoutPartsOfAKindShowsNoRows) {
    section.Open(5);
    // Opening a second kind has to switch off the spoiler rows as well as find no hoods; Marks()
    // would otherwise list the old ones.
    section.Open(8);  // hoods: none
    EXPECT_EQ(section.tuningPartType, Kind::Hood);
    EXPECT_EQ(Marks(), "");
    EXPECT_TRUE(BuyShown());
    EXPECT_FALSE(Buy());
    EXPECT_FALSE(Premium());
    section.UpdateTuningPartModel(0);  // a stale row of the last list
    section.BuyTuningPartWithMoney();
    EXPECT_EQ(Record().DefaultHoodIndex, -1);
    EXPECT_FLOAT_EQ(Cash(), 10000);
    // A model without new tuning lists nothing at all.
    car.data->IsCarHaveNewTuning = false;
    section.Open(5);
    EXPECT_EQ(Marks(), "");
    section.UpdateTuningPartModel(1);
    section.BuyTuningPartWithMoney();
    EXPECT_EQ(Record().DefaultSpoilerIndex, -1);
}

TEST_F(Parts, LeavingTakesBackAnUnboughtPreview) {
    Record().OwnedSpoilerIndexes = {3};
    Record().DefaultSpoilerIndex = 3;
    // SetUp loaded the car before the record was changed, so it is loaded again to put part 3 on
    // before the preview.
    tc->Load();
    section.Open(5);
    section.UpdateTuningPartModel(1);
    EXPECT_EQ(Shown(), "sp1");
    section.Clear();
    EXPECT_EQ(Shown(), "sp3");
    // The value for nothing chosen is -2, because -1 already means the factory part and would be a
    // valid choice.
    EXPECT_EQ(section.selectTuningIndex, -2);
    EXPECT_EQ(section.selectedTuningPartHVCoinPrice, 0);
    EXPECT_EQ(Marks(), "");
    EXPECT_FALSE(section.listPanel->activeSelf());
}

}  // namespace
}  // namespace looktest
