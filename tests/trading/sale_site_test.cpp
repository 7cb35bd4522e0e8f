// The sale site: listing and counts, the post editor's suggestions and edit
// rights by the car's state, posting and withdrawing, the photo slots and the
// photo chooser.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TradeWorld.h"
#include "base/hub/HubPaths.h"
#include "base/hub/OfficeEvents.h"
#include "core/economy/InGameEconomyHelper.h"
#include "base/helpers/HVFormat.h"
#include "engine/core/Files.h"
#include "trading/tablet/SaleSite.h"
#include "carlot/SourceDir.h"
#include "engine/core/Json.h"

namespace {

using tradetest::StubCar;
using tradetest::TradeWorld;
namespace fs = std::filesystem;

// Drives the tablet's sale pages and checks the car data, the shown widgets and the photo files.
// The fixture builds a site with rows, a post page and a photo chooser, fed by a car list that the
// tests edit directly. SetCategory turns that list into rows, SelectCar opens a row's car on the
// post page, and posting or withdrawing there changes the car and refreshes the site's counts.
// Photos go from a folder through the chooser's slots to the car's icons.
engine::Text* TextUnder(engine::GameObject* parent, const std::string& name) {
    return engine::CreateGameObject(name, parent->transform())->AddComponent<engine::Text>();
}
// The name matters, because SetUp looks some of these children up again by it.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::CreateGameObject(name, parent->transform());
}

// Has 3 rows, 4 photo slots on the post page and 2 in the chooser, so tests with 4 cars or 3
// photos go past what the widgets can show.
class SaleSiteTest : public TradeWorld {
protected:
    // The yard asks for this list through a callback, so cars added or cleared here count from its
    // next query on. Rows already filled stay as they are until the site lists again.
    std::vector<ICar*> office;
    Tablet_CarSaleSite* site = nullptr;
    Tablet_PostPanel* post = nullptr;
    GetPhotosPanel* chooser = nullptr;

    // Builds the whole tree under an inactive root and switches it on at the end, so no component
    // starts before its fields are wired.
    void SetUp() override {
        TradeWorld::SetUp();
        yard.cars = [this] { return office; };
        yard.Register();
        auto* root = engine::CreateGameObject("Site");
        root->SetActive(false);
        site = root->AddComponent<Tablet_CarSaleSite>();
        site->noHaveCarText = Child(root, "NoCar");
        site->leftAllCars = TextUnder(root, "All");
        site->leftSalesCar = TextUnder(root, "Sales");
        site->leftNotSalesCar = TextUnder(root, "NotSales");
        for (int i = 0; i < 3; ++i) {
            auto* rowGo = Child(root, "Row" + std::to_string(i));
            auto* row = rowGo->AddComponent<Tablet_CarSlot>();
            row->carName = TextUnder(rowGo, "Name");
            row->carInfo = TextUnder(rowGo, "Info");
            row->carState = TextUnder(rowGo, "State");
            row->stateBar = Child(rowGo, "Bar")->AddComponent<engine::Image>();
            row->carIcon = Child(rowGo, "Icon")->AddComponent<engine::Image>();
            site->carSlots.push_back(row);
        }
        auto* pages = Child(root, "Pages");
        auto* opener = pages->AddComponent<PanelOpener>();
        opener->onEnableOpener = false;
        auto* list = Child(pages, "List");
        auto* postGo = Child(pages, "Post");
        list->SetActive(false);
        postGo->SetActive(false);
        // The order gives the page numbers: 0 is the list and 1 the post page, which the lastID
        // checks rely on.
        opener->panels = {list, postGo};
        site->panelOpener = opener;
        post = postGo->AddComponent<Tablet_PostPanel>();
        post->panelOpener = opener;
        post->tabletCarSaleSite = site;
        site->postPanel = post;
        auto field = [postGo](const std::string& n) {
            auto* go = Child(postGo, n);
            auto* f = go->AddComponent<engine::InputField>();
            f->textComponent = TextUnder(go, "Text");
            return f;
        };
        post->postSellPriceField = field("Price");
        post->postNameField = field("Name");
        for (const char* n : {"AddPost", "RemovePost", "PricePanel", "NamePanel", "Park", "Icons", "Tutorial"})
            Child(postGo, n);
        // Finds a child by a name from the list just above. The two sets of names must agree, or
        // there is no transform to ask for its object.
        auto find = [postGo](const char* n) { return postGo->transform()->Find(n)->gameObject(); };
        post->addPostButton = find("AddPost");
        post->removePostBttn = find("RemovePost");
        post->sellPricePanel = find("PricePanel");
        post->namePanel = find("NamePanel");
        post->parkText = find("Park");
        post->icons = find("Icons");
        post->tutorialText = find("Tutorial");
        // A sprite of its own, so a slot without a photo can be recognised by comparing pointers.
        post->addPhotoIcon = std::make_shared<engine::Sprite>();
        for (int i = 0; i < 4; ++i) post->carIcons.push_back(Child(postGo, "Slot" + std::to_string(i))->AddComponent<engine::Image>());
        auto* chooserGo = Child(postGo, "Chooser");
        chooserGo->SetActive(false);
        chooser = chooserGo->AddComponent<GetPhotosPanel>();
        chooser->noHavePhotoText = Child(chooserGo, "NoPhoto");
        for (int i = 0; i < 2; ++i) {
            auto* s = Child(chooserGo, "Photo" + std::to_string(i));
            auto* slot = s->AddComponent<TabletPhotoSlot>();
            slot->image = Child(s, "Image")->AddComponent<engine::Image>();
            chooser->photoSlots.push_back(slot);
        }
        post->photoPanel = chooser;
        root->SetActive(true);
    }

    // Makes a car and puts it into the office list. The purchase price is 80 percent of the value,
    // so 20000 gives 16000. The model appears in the row's name, as in Brand A for model A. The
    // site shows the car once SetCategory runs.
    StubCar* Owned(float value, bool inYard, ICar::CarStateID state, const std::string& model) {
        auto* car = Car(value);
        car->data->model = model;
        car->data->buyPrice = value * 0.8f;
        car->machine.inGarage = inYard;
        car->SetState(state);
        office.push_back(car);
        return car;
    }
    // False for an unset reference as well as for a hidden object, so a missing widget fails a
    // check that expects it to be shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Writes a decodable 20 by 20 JPG and makes the folder first when it is missing. The chooser
    // picks the file up when it next lists the folder.
    void WritePhoto(const std::string& name, engine::Color32 c) {
        engine::PixelBuffer img;
        img.Resize(20, 20, c);
        const fs::path dir = EventManager::GetPhotoDataPath();
        fs::create_directories(dir);
        engine::File::WriteAllBytes((dir / name).string(), engine::ImageCodec::EncodeJPG(img));
    }
};

// Category 0 lists all cars, 1 those on sale and 2 the rest; 7 has no meaning of its own and acts
// like 2. With four cars and three rows, Brand D drops out of the full list, yet the counts still
// cover all four.
TEST_F(SaleSiteTest, ListingAndCounts) {
    Owned(20000, true, ICar::CarStateID::Sellable, "A");
    Owned(20000, true, ICar::CarStateID::Idle, "B");
    Owned(20000, false, ICar::CarStateID::Idle, "C");
    Owned(20000, true, ICar::CarStateID::Repair, "D");
    struct Case {
        int category;
        std::vector<std::string> rows;
    } cases[] = {{0, {"Brand A", "Brand B", "Brand C"}}, {1, {"Brand A"}}, {2, {"Brand B", "Brand C", "Brand D"}},
                 {7, {"Brand B", "Brand C", "Brand D"}}};
    for (const auto& c : cases) {
        site->SetCategory(c.category);
        std::vector<std::string> rows;
        // Unused rows are hidden and not destroyed, so inactive ones are skipped. Going from
        // category 0 to 1 has to hide two of the three.
        for (auto& r : site->carSlots)
            if (r->gameObject()->activeSelf()) rows.push_back(r->carName->text);
        EXPECT_EQ(rows, c.rows) << c.category;  // at most as many as there are rows
        EXPECT_EQ(site->allCount, site->salesCount + site->notSalesCount);
        EXPECT_EQ(site->leftAllCars->text, "All cars (4)");
        EXPECT_EQ(site->leftSalesCar->text, "On sale (1)");
        EXPECT_EQ(site->leftNotSalesCar->text, "Not on sale (3)");
        EXPECT_FALSE(site->noHaveCarText->activeSelf());
    }
    // An empty list shows the notice and still writes the counts, now as 0.
    office.clear();
    site->SetCategory(0);
    EXPECT_TRUE(site->noHaveCarText->activeSelf());
    EXPECT_EQ(site->leftAllCars->text, "All cars (0)");
}

// Rows follow the order of the car list. A car outside the yard gets its own text and colour
// although it is idle, while a car on sale shows its price below the state and its post title as
// the info.
TEST_F(SaleSiteTest, RowStateTextAndBar) {
    auto* onSale = Owned(20000, true, ICar::CarStateID::Sellable, "A");
    onSale->data->sellPrice = 25000;
    onSale->data->postName = "Clean car";
    Owned(20000, true, ICar::CarStateID::Idle, "B");
    Owned(20000, false, ICar::CarStateID::Idle, "C");
    site->SetCategory(0);
    auto& rows = site->carSlots;
    EXPECT_EQ(rows[0]->carState->text, "On sale\n" + HVHelper::GetFormatWithDollar(25000.0f));
    EXPECT_EQ(rows[0]->carInfo->text, "Clean car");
    EXPECT_EQ(rows[1]->carState->text, "Not on sale");
    EXPECT_EQ(rows[2]->carState->text, "Not in the yard");
    EXPECT_EQ(rows[0]->stateBar->color, rows[0]->onSaleColor);
    EXPECT_EQ(rows[1]->stateBar->color, rows[1]->notOnSaleColor);
    EXPECT_EQ(rows[2]->stateBar->color, rows[2]->notInGarageColor);
}

TEST_F(SaleSiteTest, SuggestedPriceAndTitle) {
    auto* car = Owned(20000, true, ICar::CarStateID::Idle, "B");
    // The fraction shows that the suggestion is cut and not rounded: with an extra of 0, 20000.7
    // would give 20000 and not 20001.
    car->data->marketValue = 20000.7f;
    // Taken from the economy helper and not written as a number, so the expected price follows the
    // economy's values.
    const float extra = InGameEconomyHelper::CalculateTotalCarValueForSell(*car->data, *economy);
    site->SetCategory(0);
    site->SelectCar(site->carSlots[0].get());
    EXPECT_EQ(site->panelOpener->lastID, 1);
    EXPECT_EQ(post->postSellPriceField->text(), std::to_string((long long)std::trunc(20000.7f + extra)));
    EXPECT_EQ(post->postNameField->text(), "Brand B Buy Now!");
    // A posted price and a title of its own are shown as they are.
    car->data->sellPrice = 31000;
    car->data->postName = "Mine";
    // Init reads the car again, so changed data appears without going through the site.
    post->Init(car);
    EXPECT_EQ(post->postSellPriceField->text(), "31000");
    EXPECT_EQ(post->postNameField->text(), "Mine");
}

// Adding needs a car that is idle in the yard, removing one that is on sale there. On sale, the
// price and title stay visible but read-only, so they are edited only after withdrawing. In the
// other rows the panels give way to the park text.
TEST_F(SaleSiteTest, EditRightsByState) {
    struct Case {
        bool inYard;
        ICar::CarStateID state;
        bool add, remove, panels, park, editable;
    } cases[] = {
        {true, ICar::CarStateID::Idle, true, false, true, false, true},
        {true, ICar::CarStateID::Sellable, false, true, true, false, false},
        {false, ICar::CarStateID::Idle, false, false, false, true, false},
        // Busy in a service in the yard: not postable until it stands idle.
        {true, ICar::CarStateID::Repair, false, false, false, true, false},
        {true, ICar::CarStateID::Painting, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        // Leaves just this row's car in the list, so cars from earlier rows play no part.
        office.clear();
        auto* car = Owned(20000, c.inYard, c.state, "X");
        post->Init(car);
        SCOPED_TRACE((int)c.state);
        EXPECT_EQ(Shown(post->addPostButton), c.add);
        EXPECT_EQ(Shown(post->removePostBttn), c.remove);
        EXPECT_EQ(Shown(post->sellPricePanel), c.panels);
        EXPECT_EQ(Shown(post->namePanel), c.panels);
        EXPECT_EQ(Shown(post->parkText), c.park);
        EXPECT_EQ(post->postSellPriceField->readOnly, !c.editable);
        EXPECT_EQ(post->postNameField->readOnly, !c.editable);
    }
}

TEST_F(SaleSiteTest, PostingPutsTheCarOnSaleAndWithdrawingTakesItOff) {
    auto* car = Owned(20000, true, ICar::CarStateID::Idle, "B");
    site->SetCategory(0);
    site->SelectCar(site->carSlots[0].get());
    // Typed after SelectCar, because opening the page fills both fields with suggestions.
    post->postSellPriceField->SetText("24500");
    post->postNameField->SetText("Like new");
    EXPECT_TRUE(post->AddPostButton());
    EXPECT_TRUE(car->machine.IsSellable());
    EXPECT_FLOAT_EQ(car->data->sellPrice, 24500);
    EXPECT_EQ(car->data->postName, "Like new");
    // Posting goes back to the list page and updates the counts by itself; the test does not call
    // SetCategory again.
    EXPECT_EQ(site->panelOpener->lastID, 0);
    EXPECT_EQ(site->salesCount, 1);

    // The page works on the car last given to Init. Withdrawing makes that car idle again and sets
    // its price back to 0, so a later visit suggests a price anew.
    post->Init(car);
    post->RemovePostButton();
    EXPECT_TRUE(car->machine.IsIdle());
    EXPECT_FLOAT_EQ(car->data->sellPrice, 0);
    EXPECT_EQ(site->salesCount, 0);
}

// A refusal returns false and leaves the car off sale with a price of 0. The last two rows have a
// usable price of 9000 and fail because of the car: one is in repair, the other is not in the
// yard.
TEST_F(SaleSiteTest, BadPricesAndBusyCarsAreRefused) {
    struct Case {
        const char* price;
        ICar::CarStateID state;
        bool inYard;
    } cases[] = {{"", ICar::CarStateID::Idle, true},      {"0", ICar::CarStateID::Idle, true},
                 {"-500", ICar::CarStateID::Idle, false}, {"abc", ICar::CarStateID::Idle, true},
                 {"9000", ICar::CarStateID::Repair, true}, {"9000", ICar::CarStateID::Idle, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        office.clear();
        auto* car = Owned(20000, c.inYard, c.state, "X");
        post->Init(car);
        // Set after Init, which would otherwise replace the text with its suggestion.
        post->postSellPriceField->SetTextWithoutNotify(c.price);
        EXPECT_FALSE(post->AddPostButton());
        EXPECT_FALSE(car->machine.IsSellable());
        EXPECT_FLOAT_EQ(car->data->sellPrice, 0);
    }
}

// Currency signs, spaces and thousands marks are dropped. A dot can be either kind: in 10.000 it
// groups digits and gives 10000, in 99.5 it is the decimal point. Text without digits gives no
// value at all, which a caller can tell apart from a price of 0.
TEST(PostPrice, ParsesOnlyNumbers) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {{"15000", 15000.0f}, {"10,000$", 10000.0f}, {"10.000 $", 10000.0f}, {"99.5", 99.5f},
                 {"abc", std::nullopt}, {"", std::nullopt}, {"-5", 5.0f}};
    for (const auto& c : cases) EXPECT_EQ(Tablet_PostPanel::ParsePrice(c.text), c.value) << c.text;
}

// The photos form a list without gaps. Choosing for a slot that has a photo replaces it, and
// choosing for a slot past the end appends, whatever its number. Sprites are compared by pointer,
// so three empty ones are enough to follow the order.
TEST_F(SaleSiteTest, PhotoSlotsFillFromTheFirst) {
    auto* car = Owned(20000, true, ICar::CarStateID::Idle, "B");
    post->Init(car);
    auto a = std::make_shared<engine::Sprite>(), b = std::make_shared<engine::Sprite>(),
         c = std::make_shared<engine::Sprite>();
    // Opening a slot swaps the icons for the chooser, and the slot is remembered until a photo is
    // chosen, which closes the chooser again.
    post->SelectPhotoSlot(0);
    EXPECT_TRUE(chooser->gameObject()->activeSelf());
    EXPECT_FALSE(post->icons->activeSelf());
    post->SelectPhoto(a);
    EXPECT_FALSE(chooser->gameObject()->activeSelf());
    // The third slot with one photo attached fills the second.
    post->SelectPhotoSlot(2);
    post->SelectPhoto(b);
    EXPECT_EQ(car->data->icons, (std::vector<std::shared_ptr<engine::Sprite>>{a, b}));
    post->SelectPhotoSlot(0);
    post->SelectPhoto(c);  // replaces the first
    EXPECT_EQ(car->data->icons, (std::vector<std::shared_ptr<engine::Sprite>>{c, b}));
    EXPECT_EQ(post->carIcons[0]->sprite, c);
    EXPECT_EQ(post->carIcons[2]->sprite, post->addPhotoIcon);
    // Removing the first photo moves b up from slot 1, whose widget goes back to the add icon.
    post->RemovePhotoSlot(0);
    post->RemovePhotoSlot(5);  // nothing there
    EXPECT_EQ(car->data->icons, (std::vector<std::shared_ptr<engine::Sprite>>{b}));
    EXPECT_EQ(post->carIcons[0]->sprite, b);
    EXPECT_EQ(post->carIcons[1]->sprite, post->addPhotoIcon);
}

// Follows photos from the folder to the car: which files are listed, how many are decoded, and
// what deleting a file does to the slots, the cache and a photo already attached.
TEST_F(SaleSiteTest, ChooserListsReadablePhotosAndDeletes) {
    auto* car = Owned(20000, true, ICar::CarStateID::Idle, "B");
    // Opens the post page first, since the chooser sits below it and would otherwise stay inactive
    // in the tree.
    site->SetCategory(0);
    site->SelectCar(site->carSlots[0].get());
    chooser->gameObject()->SetActive(true);
    EXPECT_EQ(chooser->dataPath, EventManager::GetPhotoDataPath());
    EXPECT_EQ(chooser->photoCount, 0);
    EXPECT_TRUE(chooser->noHavePhotoText->activeSelf());

    WritePhoto("screen_shot1.jpg", {200, 0, 0, 255});
    WritePhoto("screen_shot2.jpg", {0, 200, 0, 255});
    WritePhoto("screen_shot3.jpg", {0, 0, 200, 255});
    const fs::path dir = EventManager::GetPhotoDataPath();
    std::ofstream(dir / "notes.txt") << "not a photo";
    // Has a photo's extension but no image data, so the extension alone must not decide what is
    // listed.
    std::ofstream(dir / "broken.jpg") << "not a photo either";
    // The chooser was already open when the files were written, so the new ones need an explicit
    // refresh.
    chooser->UpdatePhotos();
    EXPECT_EQ(chooser->photoCount, 3);  // the text and the broken file are left out
    EXPECT_FALSE(chooser->noHavePhotoText->activeSelf());
    EXPECT_TRUE(chooser->photoSlots[1]->gameObject()->activeSelf());  // 3 photos, 2 slots
    EXPECT_EQ(chooser->photoSlots[0]->texture->width(), 20);
    EXPECT_EQ(chooser->cachePhotos.size(), 2u);  // only the photos given a slot are decoded

    // Choosing a photo attaches it; deleting it in the gallery keeps the attached image.
    post->SelectPhotoSlot(0);
    ASSERT_TRUE(chooser->gameObject()->activeInHierarchy());
    chooser->photoSlots[0]->Select();
    ASSERT_EQ(car->data->icons.size(), 1u);
    auto attached = car->data->icons[0];
    // Copied before the removal, because afterwards this slot holds another photo's path.
    const std::string first = chooser->photoSlots[0]->path;
    // Removing deletes the file, drops its cached image and refills the slots, so one of the two
    // remaining photos moves into slot 0.
    chooser->photoSlots[0]->Remove();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(chooser->photoCount, 2);
    EXPECT_EQ(chooser->cachePhotos.count(first), 0u);
    EXPECT_NE(chooser->photoSlots[0]->path, first);
    // The car holds its own reference to the sprite, so the image outlives both the file and the
    // cache entry.
    EXPECT_EQ(car->data->icons[0], attached);
    EXPECT_NE(attached->texture, nullptr);
}

// In the tutorial the price field is locked at 10000 whatever the car is worth, here 20000.
// Whether the add button shows depends on the purchase price: 1 is enough and 0 is not.
TEST_F(SaleSiteTest, TutorialPriceRule) {
    auto* car = Owned(20000, true, ICar::CarStateID::Idle, "B");
    post->isTutorial = true;
    struct Case {
        float buyPrice;
        bool offered;
    } cases[] = {{500, true}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        car->data->buyPrice = c.buyPrice;
        site->SetCategory(0);
        site->SelectCar(site->carSlots[0].get());
        EXPECT_TRUE(post->postSellPriceField->readOnly);
        EXPECT_EQ(post->postSellPriceField->text(), HVHelper::GetFormatWithDollar(10000));
        // The button is checked after a step and the locked price before it: the price must be
        // there as soon as the page opens.
        Step(0.05f, 0.05f);
        EXPECT_EQ(Shown(post->addPostButton), c.offered) << c.buyPrice;
    }
    car->data->buyPrice = 500;
    EXPECT_TRUE(post->AddPostButton());
    EXPECT_FLOAT_EQ(car->data->sellPrice, 10000);
}

// The post step's line tells the player the price the tutorial's post is
// made at; each language says the figure the price field shows.
TEST(SaleSiteTutorialLine, ThePostLineNamesTheSetPriceInEveryLanguage) {
    // Built from the constant, so a changed tutorial price fails here until the localisation lines
    // name the new figure.
    const std::string shown = HVHelper::GetFormatWithDollar((int)Tablet_PostPanel::kTutorialPrice);
    int tables = 0;
    for (const auto& e : fs::directory_iterator(fs::path(CARLOT_SOURCE_DIR) / "assets" / "Localization")) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const auto doc = engine::ParseJson(ss.str());
        // A table that cannot be parsed, or whose top level is not an object, ends the test with
        // its path, since the key lookup below needs an object.
        ASSERT_TRUE(doc && doc->is_object()) << e.path();
        // Files without this line are passed over and not counted, so the folder may hold tables
        // for other texts.
        if (!doc->contains("tut_dialogue_salepost_1")) continue;
        ++tables;
        const std::string line = (*doc)["tut_dialogue_salepost_1"].get<std::string>();
        EXPECT_NE(line.find(shown), std::string::npos) << e.path().filename() << ": " << line;
    }
    // Without this minimum, renaming the key would let the test pass with nothing compared.
    EXPECT_GE(tables, 1);
}

}  // namespace
