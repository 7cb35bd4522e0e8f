// The main menu's car list: prices, the single sale and the sell-all against
// the save files, cars without photos, orphan photos, case cars, refused
// sales of cars that are not there and the repair slot of a sold car.
#include <gtest/gtest.h>

#include "TradeWorld.h"
#include "base/helpers/HVHelper.h"
#include "base/hub/HubPaths.h"
#include "base/hub/OfficeEvents.h"
#include "model/cars/CarHelpers.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "engine/core/Files.h"
#include "model/office/OfficeSaveData.h"
#include "trading/inventory/CarInventory.h"

namespace {

using tradetest::TradeWorld;

// Fixture for the car list on top of TradeWorld. A test fills the save through Own and CaseCar,
// then calls List, which builds the panel and switches it on. After that it presses the panel's
// buttons or calls its methods. Results are read in three places: the live save in data, the photo
// folder on disk, and the files as read back by Reloaded. Cars must be added before List, because
// these tests expect the tiles to be filled once it returns.
class CarInventoryTest : public TradeWorld {
protected:
    void SetUp() override {
        TradeWorld::SetUp();
        engine::Localization::SetLanguage("English");
        auto catalogue = std::make_shared<CarsData>();
        // Gamma, used in one test below, is deliberately absent here: a car without a catalogue
        // entry is priced from its buy price and gets no tile.
        for (auto [model, value] : {std::pair{"Alpha", 20000.0f}, {"Beta", 50000.0f}}) {
            auto c = std::make_shared<CarData>();
            c->brand = "Brand";
            c->model = model;
            c->marketValue = value;
            c->level = CarData::CarLevel::Mid;
            catalogue->cars.push_back(c);
        }
        engine::Resources::Add<CarsData>(CarAssetPaths::CarsData, catalogue);
        data = GameDataHandler::GetGameData();
        // The cash checks count from this base, for example 1000 + 4800 = 5800 after Alpha is
        // sold.
        data->gameManagerSave->cash = 1000;
        photos = EventManager::GetGameCarSSSavePath();
        // Some tests write a stray photo straight into this folder before any car owns one, so it
        // has to exist first.
        engine::Directory::CreateDirectory(photos);
    }
    // An owned car; with a photo it gets a tile.
    CarSaveData& Own(const std::string& model, float buyPrice, const std::string& id, bool photo = true) {
        CarSaveData s;
        s.name = "Brand " + model;
        s.specialID = id;
        s.buyPrice = buyPrice;
        // This price plays no part in the expected sale prices: 40 % of 1234 would be 493.6, while
        // Alpha bought for 12000 is expected to bring 4800.
        s.customerSellPrice = 1234;
        data->officeData->carsData.push_back(s);
        // The name is built from the stored record, so the list arrives at the same path from the
        // save. The content is three plain letters and no image, yet tests expect a tile, so the
        // file's presence is what counts.
        if (photo) engine::File::WriteAllText(PhotoOf(data->officeData->carsData.back()), "png");
        // The reference points into the save's own list. Use it at once, as the callers here do,
        // and look the car up by index after adding another one or selling.
        return data->officeData->carsData.back();
    }
    // Case cars live in a list of their own with their own indexes, and they carry a market value
    // but neither a buy price nor a photo.
    void CaseCar(const std::string& model, float value) {
        auto c = std::make_shared<CarData>();
        c->brand = "Brand";
        c->model = model;
        c->marketValue = value;
        data->officeData->caseCarDatas->push_back(c);
    }
    std::string PhotoOf(const CarSaveData& s) const {
        return engine::Path::Combine(photos, HVHelper::GetCarImageDataPathForCarSaveData(s));
    }
    // The list with `tiles` tiles, shown as the menu shows it.
    CarInventory* List(int tiles = 6) {
        auto* root = engine::CreateGameObject("CarInventoryPanel");
        // The panel stays inactive while it is put together, so that switching it on at the end
        // finds the texts, buttons and tiles already assigned.
        root->SetActive(false);
        inv = root->AddComponent<CarInventory>();
        auto text = [&](const char* n) { return engine::CreateGameObject(n, root->transform())->AddComponent<engine::Text>(); };
        auto button = [&](const char* n) {
            return engine::CreateGameObject(n, root->transform())->AddComponent<engine::Button>();
        };
        inv->haveNotCar = text("HaveNotCar");
        inv->FirstUpdateJoinTxt = text("FirstJoin");
        inv->sellPanelCarNameText = text("SellName");
        inv->sellPanelCarAmountText = text("SellPrice");
        inv->sellAllMoneyTxt = text("SellAllTotal");
        inv->sellNowBtn = button("SellNow");
        inv->sellAllPanelOpenBtn = button("SellAllOpen");
        inv->sellAllButton = button("SellAllConfirm");
        inv->sellPanel = engine::CreateGameObject("SellPanel", root->transform());
        inv->sellPanel->SetActive(false);
        inv->sellAllPanelParent = engine::CreateGameObject("SellAllPanel", root->transform());
        inv->sellAllPanelParent->SetActive(false);
        for (int i = 0; i < tiles; ++i) {
            auto* go = engine::CreateGameObject("Tile" + std::to_string(i), root->transform());
            // Tests press tile->button although nothing here assigns it, so this Button must sit
            // on the same object as the tile component.
            go->AddComponent<engine::Button>();
            auto* tile = go->AddComponent<CarInventoryButton>();
            tile->carName = engine::CreateGameObject("Name", go->transform())->AddComponent<engine::Text>();
            tile->carImage = engine::CreateGameObject("Photo", go->transform())->AddComponent<engine::Image>();
            tile->backgroundImage = engine::CreateGameObject("Tier", go->transform())->AddComponent<engine::Image>();
            // The number of tiles is the upper limit of what can be shown; a car beyond it stays
            // in the save without a tile.
            inv->carInventoryButtons.emplace_back(tile);
        }
        root->SetActive(true);
        Step(0.05f);
        return inv;
    }
    // Names come in tile order and hidden tiles are skipped, so a comparison checks both which
    // cars are shown and that owned cars precede case cars. It reads inv, so List must have run.
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> out;
        for (auto& t : inv->carInventoryButtons)
            if (t->gameObject()->activeSelf()) out.push_back(t->GetCarName());
        return out;
    }
    // What the files on disk hold now.
    static std::shared_ptr<GameData> Reloaded() { return SaveManager::LoadSaveFiles().data; }

    std::shared_ptr<GameData> data;
    std::string photos;
    // Null until List has run.
    CarInventory* inv = nullptr;
};

// A sale brings 40 % of a base value. For an owned car the base is the buy price, unless that is
// under 500 and the catalogue knows the car; then the catalogue value is used.
TEST_F(CarInventoryTest, PriceRules) {
    struct Case {
        float buyPrice;
        std::optional<float> catalogue;
        float price;
    };
    // The limit lies between the first row's neighbours: 499 falls back to the catalogue, 20000 *
    // 0.4 = 8000, while 500 counts as a real price, 500 * 0.4 = 200. With no catalogue value even
    // 300 has to serve, giving 120.
    for (const Case c : {Case{12000, 20000.0f, 4800}, Case{499, 20000.0f, 8000}, Case{500, 20000.0f, 200},
                         Case{0, 50000.0f, 20000}, Case{300, std::nullopt, 120}})
        EXPECT_FLOAT_EQ(CarInventory::OwnedCarPrice(c.buyPrice, c.catalogue), c.price) << c.buyPrice;
    EXPECT_FLOAT_EQ(CarInventory::CaseCarPrice(30000), 12000);

    Own("Alpha", 12000, "A1");
    // Bought for 200, which is under 500, so the price comes from the catalogue: 50000 * 0.4 =
    // 20000.
    Own("Beta", 200, "B1");
    CaseCar("Alpha", 30000);
    List();
    EXPECT_FLOAT_EQ(*inv->GetSellPrice(0, false), 4800);
    EXPECT_FLOAT_EQ(*inv->GetSellPrice(1, false), 20000);
    // The flag picks the list: index 0 is the case car here, worth 30000 * 0.4 = 12000. Index 1
    // exists among the owned cars but not among the case cars, so with the flag set it must give
    // nothing.
    EXPECT_FLOAT_EQ(*inv->GetSellPrice(0, true), 12000);
    // Nothing behind these indexes: no price at all.
    for (auto [i, c] : {std::pair{2, false}, {-1, false}, {1, true}}) EXPECT_FALSE(inv->GetSellPrice(i, c)) << i;
}

TEST_F(CarInventoryTest, ASingleSaleBooksTheCashWritesTheFilesAndDeletesThePhoto) {
    int notices = 0;
    EventManager::OfficeEvents.OnSellCarByInventoryPanel.Add(this, [&notices] { ++notices; });
    Own("Alpha", 12000, "A1");
    // Both photo paths are worked out before the sale, since the name is derived from the record
    // and Alpha's record is gone afterwards.
    const std::string beta = PhotoOf(Own("Beta", 40000, "B1"));
    // The car was on the second lift when the game was left.
    data->gameManagerSave->RepairCarSpecialID2 = "A1";
    data->gameManagerSave->RepairCarIsInProgress2 = true;
    data->gameManagerSave->RepairCarSpecialID = "B1";
    const std::string alpha = PhotoOf(data->officeData->carsData[0]);
    List();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Brand Alpha", "Brand Beta"}));

    // Pressing a tile just selects the car and opens the panel with its price; cash and save
    // change when the sell button is pressed.
    inv->carInventoryButtons[0]->button->Press();
    EXPECT_TRUE(inv->sellPanel->activeSelf());
    EXPECT_EQ(inv->sellCarPrice, 4800);
    EXPECT_EQ(inv->sellPanelCarAmountText->text, HVHelper::GetFormatWithDollar(4800));
    EXPECT_EQ(inv->sellPanelCarNameText->text, "Brand Alpha");
    inv->sellNowBtn->Press();

    EXPECT_FALSE(inv->sellPanel->activeSelf());
    EXPECT_EQ(data->gameManagerSave->cash, 5800);
    EXPECT_FALSE(engine::File::Exists(alpha));
    EXPECT_TRUE(engine::File::Exists(beta));
    EXPECT_EQ(notices, 1);
    // The tiles are redrawn by the sale itself; List is not called again.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Brand Beta"}));
    // Reading the files back shows that the sale was saved and not just applied in memory.
    auto disk = Reloaded();
    EXPECT_EQ(disk->gameManagerSave->cash, 5800);
    ASSERT_EQ(disk->officeData->carsData.size(), 1u);
    EXPECT_EQ(*disk->officeData->carsData[0].specialID, "B1");
    // The lift no longer waits for a car that is gone; the other lift's car is kept.
    EXPECT_EQ(disk->gameManagerSave->RepairCarSpecialID2, "");
    EXPECT_FALSE(disk->gameManagerSave->RepairCarIsInProgress2);
    EXPECT_EQ(disk->gameManagerSave->RepairCarSpecialID, "B1");
}

TEST_F(CarInventoryTest, ASaleOfACarThatIsNotThereIsRefused) {
    Own("Alpha", 12000, "A1");
    List();
    inv->OpenSellPanel(3, false);
    // Index 0 is a valid owned car, but there are no case cars, so the panel must stay shut.
    inv->OpenSellPanel(0, true);
    EXPECT_FALSE(inv->sellPanel->activeSelf());
    // These calls go past the panel, which shows that the sale methods check the index themselves.
    inv->SellCar(5);
    inv->SellCaseCar(0);
    EXPECT_EQ(data->gameManagerSave->cash, 1000);
    EXPECT_EQ(data->officeData->carsData.size(), 1u);
}

TEST_F(CarInventoryTest, SellAllTakesPhotolessAndCaseCarsAtTheSingleSaleRate) {
    Own("Alpha", 12000, "A1");
    Own("Beta", 40000, "B1", false);  // bought before photos were taken
    Own("Gamma", 10000, "G1");        // no longer in the catalogue
    CaseCar("Beta", 30000);
    const std::string orphan = engine::Path::Combine(photos, "old_car_screenshot_X_1.png");
    engine::File::WriteAllText(orphan, "png");
    List();
    // Only the car with a photo and a catalogue entry, then the case car in the next tile.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Brand Alpha", "Brand Beta"}));
    EXPECT_TRUE(inv->FirstUpdateJoinTxt->gameObject()->activeSelf());
    EXPECT_EQ(inv->FirstUpdateJoinTxt->text, engine::Localization::Get("mm_you_first_join_inventory"));

    inv->sellAllPanelOpenBtn->Press();
    EXPECT_TRUE(inv->sellAllPanelParent->activeSelf());
    // In order: Alpha 12000, Beta 40000, Gamma 10000 and the case car 30000, each times 0.4, which
    // makes 36800. Beta and Gamma count although neither has a tile.
    const int total = 4800 + 16000 + 4000 + 12000;
    EXPECT_EQ(inv->sellAllCarPrice, total);
    EXPECT_EQ(inv->sellAllMoneyTxt->text, HVHelper::GetFormatWithDollar(total));
    inv->sellAllButton->Press();

    EXPECT_EQ(data->gameManagerSave->cash, 1000 + total);
    // The stray photo that belongs to no car goes together with the sold cars' photos.
    EXPECT_TRUE(engine::Directory::GetFiles(photos, ".png").empty());
    auto disk = Reloaded();
    EXPECT_TRUE(disk->officeData->carsData.empty());
    EXPECT_TRUE(disk->officeData->caseCarDatas->empty());
    EXPECT_EQ(disk->gameManagerSave->cash, 1000 + total);
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_TRUE(inv->haveNotCar->gameObject()->activeSelf());
    EXPECT_FALSE(inv->sellAllPanelOpenBtn->interactable);
}

TEST_F(CarInventoryTest, WithNoCarsLeftoverPhotosAreDeleted) {
    const std::string orphan = engine::Path::Combine(photos, "Brand Alpha_car_screenshot_A1_1.png");
    engine::File::WriteAllText(orphan, "png");
    engine::File::WriteAllText(engine::Path::Combine(photos, "notes.txt"), "keep");
    // Showing the list is enough to clear the leftovers; no sale takes place. The text file stays
    // because it is not a photo.
    List();
    EXPECT_FALSE(engine::File::Exists(orphan));
    EXPECT_TRUE(engine::File::Exists(engine::Path::Combine(photos, "notes.txt")));
    EXPECT_TRUE(inv->haveNotCar->gameObject()->activeSelf());
    EXPECT_EQ(inv->haveNotCar->text, "You have no cars yet");
    EXPECT_FALSE(inv->sellAllPanelOpenBtn->interactable);
}

TEST_F(CarInventoryTest, WithNoSaveLoadedNothingIsListedOrDeleted) {
    const std::string photo = PhotoOf(Own("Alpha", 12000, "A1"));
    // With the save dropped, the list cannot tell which photos belong to a car. That must not be
    // treated like a save with no cars, where leftover photos are deleted.
    GameDataHandler::ResetForTests();
    List();
    EXPECT_TRUE(engine::File::Exists(photo));
    EXPECT_TRUE(ShownNames().empty());
    inv->OpenAllSellPanel();
    inv->SellAllCars();
    EXPECT_TRUE(engine::File::Exists(photo));
}

TEST_F(CarInventoryTest, CaseCarsSellSinglyAndFewerTilesShowWhatFits) {
    int notices = 0;
    EventManager::OfficeEvents.OnSellCarByInventoryPanel.Add(this, [&notices] { ++notices; });
    // Values run 10000, 11000, 12000, 13000, 14000, so the price shown reveals which car a tile
    // stands for.
    for (int i = 0; i < 5; ++i) CaseCar(i % 2 ? "Alpha" : "Beta", 10000 + 1000 * i);
    List(3);
    EXPECT_EQ(ShownNames().size(), 3u);
    // The notice stays as it was when no owned car lacks a photo.
    EXPECT_FALSE(inv->FirstUpdateJoinTxt->gameObject()->activeSelf());
    // The second case car is worth 11000, so it brings 4400 and the cash goes from 1000 to 5400.
    inv->caseCarInventoryButtons[1]->button->Press();
    EXPECT_EQ(inv->sellCarPrice, 4400);
    inv->sellNowBtn->Press();
    EXPECT_EQ(data->gameManagerSave->cash, 5400);
    EXPECT_EQ(notices, 1);
    auto disk = Reloaded();
    // Two of the five cars had no tile; they stay in the save, and just the sold one is missing.
    EXPECT_EQ(disk->officeData->caseCarDatas->size(), 4u);
}

}  // namespace
