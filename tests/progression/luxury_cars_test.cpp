// The showroom's list of luxury cars: the shipped asset matched against the
// catalogue, a list with names the catalogue lacks, the draw, and the store
// car's stand.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "model/cars/CarData.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "cars/car/CarLooks.h"
#include "base/helpers/HVFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "progression/LuxuryShowroom.h"
#include "support/ProcessState.h"

namespace {

// Holds the catalogue for the whole test, because Instance gets only a raw pointer to it. Each
// test runs between two process resets.
class LuxuryCars : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests use the
        // catalogue without checking it again.
        ASSERT_TRUE(catalogue);
    }
    void TearDown() override { carlot::test::ResetProcessState(); }
    std::shared_ptr<CarsData> catalogue;
};

TEST_F(LuxuryCars, TheShippedListNamesCatalogueCarsWithStickersAndPrices) {
    auto so = LuxuryCarsSO::Instance(catalogue.get());
    ASSERT_TRUE(so);
    // One index walks both lists below, so a single unresolved name would shift every later entry
    // against its name.
    ASSERT_EQ(so->luxuryCarDataList.size(), so->luxuryCars.size()) << "every name is in the catalogue";
    bool cash = false, store = false;
    for (size_t i = 0; i < so->luxuryCarDataList.size(); ++i) {
        const LuxuryCarData& e = so->luxuryCarDataList[i];
        EXPECT_EQ(e.dataIndex, i);
        ASSERT_TRUE(e.carData);
        EXPECT_EQ(e.carData->GetName(), so->luxuryCars[i].car);
        // Comparing the two booleans checks both directions: a store car must have a premium price
        // and a cash car must not.
        EXPECT_EQ(e.iapCarHcPrice > 0, e.isIAPCar);
        EXPECT_FALSE(e.stickerDataList.empty());
        EXPECT_LE(e.stickerDataList.size(), 6u);  // the panel's sticker buttons
        for (const LuxuryCarStickerData& s : e.stickerDataList) {
            EXPECT_GT(s.stickerPrice, 0);
            ASSERT_TRUE(s.stickerTexture && s.stickerSprite);
            EXPECT_EQ(s.stickerSprite->texture, s.stickerTexture);
        }
        (e.isIAPCar ? store : cash) = true;
    }
    EXPECT_TRUE(cash && store);
    // The paint system's sticker table follows the list entry by entry.
    auto table = so->Stickers();
    ASSERT_EQ(table->stickers.size(), so->luxuryCarDataList.size());
    for (size_t i = 0; i < table->stickers.size(); ++i)
        for (size_t k = 0; k < table->stickers[i].size(); ++k)
            EXPECT_EQ(table->stickers[i][k], so->luxuryCarDataList[i].stickerDataList[k].stickerTexture);
}

TEST_F(LuxuryCars, UnknownNamesAndUnpricedStoreCarsAreLeftOutAndTheIndexesStayPositions) {
    LuxuryCarsSO so;
    // Only the first and last entries survive: one name is unknown and the store car in third
    // place has price 0. Source position 3 therefore becomes dataIndex 1, not 3.
    so.luxuryCars = {{"Nercedes Elara", false, 500, {{40}}},
                     {"No Such Car", false, 0, {}},
                     {"Porch Zenda", true, 0, {}},
                     {"Lerrari Fiamma", true, 700, {{-1, "FF0000", "00FF00", 2}}}};
    so.Resolve(*catalogue);
    ASSERT_EQ(so.luxuryCarDataList.size(), 2u);
    EXPECT_EQ(so.luxuryCarDataList[1].carData->GetName(), "Lerrari Fiamma");
    EXPECT_EQ(so.luxuryCarDataList[1].dataIndex, 1);
    // A cash car has no premium price; a negative sticker price is none.
    EXPECT_EQ(so.luxuryCarDataList[0].iapCarHcPrice, 0);
    EXPECT_EQ(so.luxuryCarDataList[1].iapCarHcPrice, 700);
    EXPECT_EQ(so.luxuryCarDataList[1].stickerDataList[0].stickerPrice, 0);
    // The stripes take both colours.
    auto tex = std::dynamic_pointer_cast<engine::Texture2D>(so.luxuryCarDataList[1].stickerDataList[0].stickerTexture);
    ASSERT_TRUE(tex);
    // Samples every fourth pixel in both directions. Set equality demands both colours and rules
    // out a third one at the sampled points.
    std::set<std::string> seen;
    for (int y = 0; y < tex->height(); y += 4)
        for (int x = 0; x < tex->width(); x += 4) seen.insert(HVHelper::GetHexByColor(tex->GetPixel(x, y)));
    EXPECT_EQ(seen, (std::set<std::string>{"FF0000", "00FF00"}));
}

TEST_F(LuxuryCars, TheDrawTakesEveryEntryAndRepeats) {
    auto so = LuxuryCarsSO::Instance(catalogue.get());
    ASSERT_TRUE(so);
    // The seed makes the counts repeatable. An entry that is never drawn gets no key, so the size
    // check finds it.
    engine::Random::InitState(11);
    std::map<int, int> counts;
    for (int i = 0; i < 400; ++i) ++counts[so->GetRandomCarForLuxury()->dataIndex];
    EXPECT_EQ(counts.size(), so->luxuryCarDataList.size());
    // Half the even share, in integer steps: with 10 cars 400 / 10 / 2 = 20, so each needs at
    // least 21 draws.
    for (auto& [index, n] : counts) EXPECT_GT(n, 400 / (int)counts.size() / 2) << index;
    LuxuryCarsSO empty;
    EXPECT_EQ(empty.GetRandomCarForLuxury(), nullptr);
}

TEST_F(LuxuryCars, TheStoreCarTurnsAndAsksTheStoreForItsProduct) {
    auto* stand = engine::CreateGameObject("Stand");
    auto* spin = engine::CreateGameObject("Spin");
    auto* store = stand->AddComponent<LuxuryIAPCarPartController>();
    store->spawnPoint = spin->transform();
    // Product numbers 3 and 7 differ from the list positions 0 and 1, which shows that
    // selectedCarIndex holds the product. The models start hidden, so an active one was switched
    // on by Initialize.
    for (int product : {3, 7}) {
        auto* model = engine::CreateGameObject("Model", spin->transform());
        model->SetActive(false);
        store->luxuryFakeIAPCars.push_back({product, model});
    }
    std::vector<int> asked;
    store->iAPManager = [&](int product) { asked.push_back(product); };
    store->OnInteract();  // nothing on show yet
    EXPECT_TRUE(asked.empty());
    store->Initialize();
    ASSERT_TRUE(store->selectedCarIndex == 3 || store->selectedCarIndex == 7);
    EXPECT_TRUE(store->IsInteractable());
    EXPECT_TRUE(store->selectedCar->activeSelf());
    // A turn in rotationSpeed seconds: a quarter turn in a quarter of it.
    const float before = spin->transform()->localEulerAngles().y;
    // 15 steps of 1/60 of rotationSpeed add up to a quarter turn. Adding 360 before fmod handles
    // the wrap: from 300 to 30 gives 30 - 300 + 360 = 90, while a quarter turn backwards would
    // give 270.
    for (int i = 0; i < 15; ++i) engine::Runtime::Current().Step(store->rotationSpeed / 60.0f);
    EXPECT_NEAR(std::fmod(spin->transform()->localEulerAngles().y - before + 360.0f, 360.0f), 90.0f, 2.0f);
    store->OnInteract();
    EXPECT_EQ(asked, std::vector<int>{store->selectedCarIndex});
    // The reset has to undo the selection as well as hide the models: with index -1 a further
    // OnInteract sends no request, so asked keeps its one entry.
    store->ResetCarPartController();
    EXPECT_EQ(store->selectedCarIndex, -1);
    EXPECT_FALSE(store->IsInteractable());
    for (auto& c : store->luxuryFakeIAPCars) EXPECT_FALSE(c.model->activeSelf());
    store->OnInteract();
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
