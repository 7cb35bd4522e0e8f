// The built-in test store: each outcome of the purchase sheet, one sheet at a
// time, and purchases the game never finished told again at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "online/store/StoreProvider.h"
#include "support/BadFiles.h"
#include "support/ProcessState.h"

namespace {

namespace fs = std::filesystem;
using namespace store;

// Records every callback so a test can check afterwards what the store reported and how often. The
// value of keeps is the game's answer to ProcessPurchase: true finishes the purchase, false leaves
// it in the provider's unfinished list.
struct Listener : IStoreListener {
    std::vector<StoreProduct> products;
    std::vector<StorePurchase> processed;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
    int initFailures = 0;
    bool keeps = true;  // false: the game dies before the grant is kept
    void OnInitialized(const std::vector<StoreProduct>& p) override { products = p; }
    void OnInitializeFailed(InitializationFailureReason) override { ++initFailures; }
    bool ProcessPurchase(const StorePurchase& p) override {
        // Recorded before the answer, so a purchase the game refuses to keep still counts as told.
        processed.push_back(p);
        return keeps;
    }
    void OnPurchaseFailed(const std::string& id, PurchaseFailureReason r) override { failed.emplace_back(id, r); }
};

// The order matters: the tests read products[0] as the coin pack and products[1] as the ad
// removal.
const std::vector<CatalogueItem> kCatalogue = {{"hv_coin_pack_1", ProductType::Consumable},
                                               {"remove_ads", ProductType::NonConsumable}};

TEST(TestStore, EachAnswerOnTheSheetReportsItsOutcome) {
    struct Case {
        StoreOutcome outcome;
        int processed;
        bool failed;
        // Compared only when failed is true, so the rows without a failure leave it at its
        // default.
        PurchaseFailureReason reason;
    } cases[] = {
        {StoreOutcome::Confirm, 1, false, {}},
        {StoreOutcome::Cancel, 0, true, PurchaseFailureReason::UserCancelled},
        {StoreOutcome::Fail, 0, true, PurchaseFailureReason::PaymentDeclined},
        {StoreOutcome::AlreadyOwned, 0, true, PurchaseFailureReason::DuplicateTransaction},
        {StoreOutcome::Pending, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(OutcomeName(c.outcome));
        ScriptedStoreProvider provider;
        // 4.999 shows that the price text is rounded to two decimals, giving "5.00". The second
        // product gets no price here and shows the provider's default, "0.99".
        provider.prices["hv_coin_pack_1"] = 4.999;
        Listener l;
        provider.Initialise(kCatalogue, &l);
        ASSERT_EQ(l.products.size(), 2u);
        EXPECT_EQ(l.products[0].localizedPriceString, "5.00");
        EXPECT_EQ(l.products[1].localizedPriceString, "0.99");
        // With waitForAnswer left alone, the sheet is answered inside InitiatePurchase, so the
        // outcome has to be set first and the results can be read straight after the call.
        provider.outcome = c.outcome;
        provider.InitiatePurchase("hv_coin_pack_1");
        EXPECT_EQ((int)l.processed.size(), c.processed);
        // Stops the test on a wrong count, because failed[0] is read below.
        ASSERT_EQ(l.failed.size(), c.failed ? 1u : 0u);
        if (c.failed) {
            EXPECT_EQ(l.failed[0].second, c.reason);
        }
        // This holds for Pending too: a purchase awaiting approval is neither an open sheet nor an
        // unfinished one.
        EXPECT_TRUE(provider.Unfinished().empty());
        EXPECT_TRUE(provider.Asking().empty());
        if (c.outcome == StoreOutcome::Pending) {
            provider.CompletePending();
            ASSERT_EQ(l.processed.size(), 1u);  // approved later, reported once
            provider.CompletePending();
            EXPECT_EQ(l.processed.size(), 1u);
        }
        if (!l.processed.empty()) {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the id begins with "test-".
            EXPECT_EQ(l.processed[0].transactionId.rfind("test-", 0), 0u);
        }
    }
}

TEST(TestStore, ASheetAtATimeAndNoSaleOfWhatIsNotInTheCatalogue) {
    ScriptedStoreProvider provider;
    Listener l;
    // Keeps the sheet open after InitiatePurchase until Answer is called, which lets a second
    // purchase arrive while the first is still being asked about.
    provider.waitForAnswer = true;
    provider.Initialise(kCatalogue, &l);
    // An unknown id fails at once and opens no sheet, so the next purchase is free to open one.
    provider.InitiatePurchase("not_sold_here");
    provider.InitiatePurchase("remove_ads");
    EXPECT_EQ(provider.Asking(), "remove_ads");
    // Refused because the sheet for remove_ads is still open; that sheet stays as it was and is
    // the one Answer confirms below.
    provider.InitiatePurchase("hv_coin_pack_1");
    ASSERT_EQ(l.failed.size(), 2u);
    EXPECT_EQ(l.failed[0].second, PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(l.failed[1].second, PurchaseFailureReason::ExistingPurchasePending);
    provider.Answer(StoreOutcome::Confirm);
    provider.Answer(StoreOutcome::Confirm);  // no sheet open: nothing more
    ASSERT_EQ(l.processed.size(), 1u);
    EXPECT_TRUE(provider.Owns("remove_ads"));
    EXPECT_FALSE(provider.Owns("hv_coin_pack_1"));

    ScriptedStoreProvider down;
    down.failInitialise = true;
    Listener l2;
    down.Initialise(kCatalogue, &l2);
    EXPECT_EQ(l2.initFailures, 1);
    EXPECT_TRUE(l2.products.empty());
}

TEST(TestStore, APurchaseTheGameNeverKeptIsToldAgainAtTheNextStartUntilItIs) {
    carlot::test::ResetProcessState();
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("carlot_store_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "store_unfinished.json").string();
    std::string receipt;
    {
        ScriptedStoreProvider provider;
        // Set before Initialise, which is the call that tells the listener about purchases left
        // over in this file.
        provider.unfinishedFile = file;
        Listener l;
        l.keeps = false;  // killed between the store's report and the kept grant
        provider.Initialise(kCatalogue, &l);
        provider.InitiatePurchase("hv_coin_pack_1");
        ASSERT_EQ(l.processed.size(), 1u);
        // Copied out because the provider and listener end with this block; from here on only the
        // file carries the purchase.
        receipt = l.processed[0].transactionId;
        EXPECT_EQ(provider.Unfinished().size(), 1u);
    }
    // Two more starts on the same file. The first refuses the purchase again, so one entry stays;
    // the second keeps it, so the list drops to none. Each start tells it exactly once.
    for (bool keeps : {false, true}) {
        ScriptedStoreProvider provider;
        provider.unfinishedFile = file;
        Listener l;
        l.keeps = keeps;
        provider.Initialise(kCatalogue, &l);
        ASSERT_EQ(l.processed.size(), 1u);
        EXPECT_EQ(l.processed[0].transactionId, receipt);  // the same receipt, so the game can tell it apart
        EXPECT_EQ(provider.Unfinished().size(), keeps ? 0u : 1u);
    }
    // A start after the purchase was kept has nothing left to tell.
    ScriptedStoreProvider after;
    after.unfinishedFile = file;
    Listener l;
    after.Initialise(kCatalogue, &l);
    EXPECT_TRUE(l.processed.empty());

    // A damaged list is set aside with a warning, never read as purchases.
    std::ofstream(file) << "[{\"productId\":";
    engine::LogCapture logs;
    ScriptedStoreProvider damaged;
    damaged.unfinishedFile = file;
    Listener l3;
    damaged.Initialise(kCatalogue, &l3);
    EXPECT_TRUE(l3.processed.empty());
    // The damaged file is still there under its own name plus ".damaged".
    EXPECT_TRUE(fs::exists(file + ".damaged"));
    fs::remove_all(dir);
    carlot::test::ResetProcessState();
}

TEST(TestStore, AHostileUnfinishedListIsSetAsideWithItsReasonAndNeverReadWhole) {
    carlot::test::ResetProcessState();
    const fs::path dir = fs::temp_directory_path() / ("carlot_store_hostile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "store_unfinished.json").string();
    // One valid purchase, the starting text for every kind of damage. Undamaged it would be told
    // once, so a count of 0 below comes from the damage.
    const std::string good = R"([{"productId":"hv_coin_pack_1","transactionId":"t-1"}])";
    for (bad_files::Damage d : bad_files::kAll) {
        using D = bad_files::Damage;
        // Clears what the previous round set aside, so the check for a ".damaged" file speaks of
        // this round alone.
        fs::remove(file + ".damaged");
        ASSERT_TRUE(bad_files::Write(file, bad_files::Damaged(good, d), d)) << bad_files::Name(d);
        // A fresh capture for each round, so a message from an earlier kind of damage cannot
        // satisfy the checks below.
        engine::LogCapture logs;
        ScriptedStoreProvider provider;
        provider.unfinishedFile = file;
        Listener l;
        provider.Initialise(kCatalogue, &l);
        // Only extra huge members leave the purchase readable; it is told again.
        const bool readable = d == D::HugeNumbers;
        EXPECT_EQ(l.processed.size(), readable ? 1u : 0u) << bad_files::Name(d);
        EXPECT_EQ(fs::exists(file + ".damaged"), !readable) << bad_files::Name(d);
        if (d == D::DeepNesting) {
            EXPECT_TRUE(logs.Contains("nested deeper than"));
        }
        // The 2 GB file is refused by its size before a byte is read.
        if (d == D::ClaimedHuge) {
            EXPECT_TRUE(logs.Contains("larger than 1 MB"));
        }
    }
    fs::remove_all(dir);
    carlot::test::ResetProcessState();
}

}  // namespace
