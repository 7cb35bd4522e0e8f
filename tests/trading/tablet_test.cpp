// The tablet: the back chain through camera and pages, the tax page's texts
// and payment, the web page's loading sequence.
#include <gtest/gtest.h>

#include "TradeWorld.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TaxEvents.h"
#include "base/hub/TaxType.h"
#include "base/hub/UIEvents.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "trading/tablet/CarPhotos.h"
#include "trading/tablet/Tablet.h"
#include "ui/widgets/UIWidgets.h"

namespace {

using tradetest::TradeWorld;

// Wires up a tablet by hand: a screen with four pages, a photo capturer, and a model that carries
// the Tablet. The model stays inactive until all references are set, because switching it on
// counts as taking the tablet in hand. Tests therefore begin on the home page.
class TabletTest : public TradeWorld {
protected:
    Tablet* tablet = nullptr;
    PanelOpener* opener = nullptr;
    // Counts the calls to the Inventory hook, which is how the tests notice that the tablet was
    // put away.
    int putAway = 0;
    // The values sent with CloseJoystick in the order they came, so a test can compare the whole
    // sequence.
    std::vector<bool> joystick;

    void SetUp() override {
        TradeWorld::SetUp();
        auto* screen = engine::CreateGameObject("Screen");
        auto* pages = engine::CreateGameObject("Pages", screen->transform());
        opener = pages->AddComponent<PanelOpener>();
        for (int i = 0; i < 4; ++i) {
            auto* page = engine::CreateGameObject("Page" + std::to_string(i), pages->transform());
            // Pages start hidden, so one that is active later was opened by the opener.
            page->SetActive(false);
            opener->panels.push_back(page);
        }
        auto* capGo = engine::CreateGameObject("Capturer");
        auto* cap = capGo->AddComponent<NewPhotoCapturer>();
        cap->livePanel = engine::CreateGameObject("Live", capGo->transform());
        cap->photoPanel = engine::CreateGameObject("Photo", capGo->transform());
        capGo->SetActive(false);
        auto* model = engine::CreateGameObject("TabletModel");
        // Made inactive before the component is added, so that the tablet is not enabled while its
        // references are still null.
        model->SetActive(false);
        tablet = model->AddComponent<Tablet>();
        auto* main = screen->AddComponent<TabletMainPanel>();
        main->opener = opener;
        tablet->tabletPanel = main;
        tablet->photoCapturer = cap;
        tablet->tabletInfoPanel = pages;
        // Runs after the wiring, since it links the main panel back to the tablet and hides the
        // screen.
        tablet->Setup();
        EXPECT_FALSE(screen->activeSelf());  // put away: no screen over the game
        // The hook returns null, so putting the tablet away gets as far as asking for the
        // inventory and is counted there.
        EventManager::PlayerEvents.Inventory = [this]() -> PlayerInventory* {
            ++putAway;
            return nullptr;
        };
        EventManager::UIEvents.CloseJoystick.Add(this, [this](bool v) { joystick.push_back(v); });
        model->SetActive(true);  // taken in hand
    }
};

TEST_F(TabletTest, TakenInHandOpensTheHomePage) {
    EXPECT_TRUE(tablet->isSetup);
    EXPECT_EQ(tablet->tabletPanel->tablet.get(), tablet);
    EXPECT_EQ(opener->lastID, 0);
    EXPECT_TRUE(opener->panels[0]->activeSelf());
    EXPECT_FALSE(tablet->photoCapturer->gameObject()->activeSelf());
}

TEST_F(TabletTest, BackThreeTimesFromAPhoto) {
    tablet->OpenCamera();
    EXPECT_TRUE(tablet->isCameraOpen);
    EXPECT_TRUE(tablet->cameraLiveMode);
    EXPECT_FALSE(tablet->tabletInfoPanel->activeSelf());
    tablet->Capture();
    EXPECT_TRUE(tablet->cameraPhotoMode);

    // Each row is the state after one Back: the first drops the photo and returns to the live
    // view, the second closes the camera and shows the pages, the third puts the tablet away from
    // the home page.
    struct Step {
        bool camera, live, photo;
        int putAway;
    } steps[] = {{true, true, false, 0}, {false, false, false, 0}, {false, false, false, 1}};
    for (const auto& s : steps) {
        tablet->Back();
        EXPECT_EQ(tablet->isCameraOpen, s.camera);
        EXPECT_EQ(tablet->cameraLiveMode, s.live);
        EXPECT_EQ(tablet->cameraPhotoMode, s.photo);
        EXPECT_EQ(putAway, s.putAway);
    }
    EXPECT_EQ(opener->lastID, 0);
    EXPECT_TRUE(tablet->tabletInfoPanel->activeSelf());
    EXPECT_FALSE(tablet->photoCapturer->gameObject()->activeSelf());
    // Open for framing, closed back on the pages, open again when put away.
    EXPECT_EQ(joystick, (std::vector<bool>{true, false, true}));
}

TEST_F(TabletTest, BackFromAnyPageGoesHomeThenPutsAway) {
    // Two pages are opened in turn so that there is a previous page, 2, which differs from home,
    // 0.
    opener->OpenPanel(2);
    opener->OpenPanel(3);
    tablet->Back();
    EXPECT_EQ(opener->lastID, 0);  // home, not the previous page
    EXPECT_EQ(putAway, 0);
    tablet->Back();
    EXPECT_EQ(putAway, 1);
}

TEST_F(TabletTest, SaveAndDiscardReturnToTheLiveView) {
    // Keeping and dropping the photo must leave the camera in the same state, ready for the next
    // shot.
    for (bool save : {true, false}) {
        tablet->OpenCamera();
        tablet->Capture();
        if (save)
            tablet->SavePhoto();
        else
            tablet->RemovePhoto();
        EXPECT_TRUE(tablet->cameraLiveMode);
        EXPECT_FALSE(tablet->cameraPhotoMode);
        EXPECT_TRUE(tablet->photoCapturer->livePanel->activeSelf());
        tablet->CloseCamera();
    }
}

// Framing locks the pointer away from the capture button; the primary button
// takes the photo then, but not with the click that brought the live view back.
TEST_F(TabletTest, APrimaryClickWhileFramingTakesThePhoto) {
    // A photo needs three things at once: a locked pointer, a click, and at least one frame since
    // the live view began. Each of the last three rows takes one of them away.
    struct Case {
        const char* what;
        bool locked, click;
        int framesSinceLive;
        bool captured;
    } cases[] = {
        {"a click while framing", true, true, 1, true},
        {"the click of the save button itself", true, true, 0, false},
        {"a free pointer: the button takes it", false, true, 1, false},
        {"no click", true, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Input::ResetForTests();
        tablet->OpenCamera();
        ASSERT_TRUE(tablet->cameraLiveMode);
        // The frame counter is moved by hand instead of stepping the runtime, so no other update
        // runs. With 0 the click falls in the very frame in which the live view began.
        engine::Time::frameCount += c.framesSinceLive;
        // Set after OpenCamera, so the row decides the pointer's state whatever opening the camera
        // did to it.
        engine::Cursor::lockState = c.locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None;
        if (c.click) engine::Input::InjectMouseButton(0, true);
        tablet->Update();
        EXPECT_EQ(tablet->cameraPhotoMode, c.captured);
        EXPECT_EQ(tablet->cameraLiveMode, !c.captured);
        // Closes the camera from either mode, so that the next row starts from the pages again.
        tablet->CloseCamera();
    }
    // Pointer and input state are global and would otherwise carry over into later tests.
    engine::Cursor::ResetForTests();
    engine::Input::ResetForTests();
}

// ---- tax page ----

// The screen drawn on the model's face 0.45 m ahead of the camera: the hand
// follows the pointer over the face and hides off it (the ray starts at the
// camera's near plane, 0.3 m out, and reaches 0.6 m on).
class TabletHandTest : public TabletTest {
protected:
    engine::GameObject* face = nullptr;
    engine::Transform* hand = nullptr;

    void SetUp() override {
        TabletTest::SetUp();
        // Fixes the screen size, so that the pointer position 640, 360 is its middle, straight
        // ahead of the camera.
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        auto* camGo = engine::CreateGameObject("Cam");
        camGo->tag = "MainCamera";
        tablet->cam = camGo->AddComponent<engine::Camera>();
        face = engine::CreateGameObject("Face");
        face->transform()->SetPosition({0, 0, 0.45f});
        face->transform()->SetLocalScale({0.52f, 0.34f, 1});
        auto* canvas = engine::UI::CreateCanvas("TabletCanvas");
        canvas->renderMode = engine::RenderMode::WorldSpace;
        // The canvas lies on the face in the world, and the tablet's panel is moved under it
        // below. That ties the panel to the surface that the pointer's ray has to hit.
        canvas->surface = face->transform();
        tablet->tabletPanel->transform()->SetParent(canvas->transform(), false);
        hand = engine::CreateGameObject("Hand")->transform();
        // Starts about 0.18 m from the face's centre, far enough for the walk towards it to be
        // measured.
        hand->SetPosition({0.1f, -0.15f, 0.44f});
        tablet->handPos = hand;
        tablet->handMinDis = 0.004f;
    }
    // The pointer is moved first, so the steps that follow already see the new position.
    void PointAt(engine::Vector2 p, float seconds) {
        engine::Input::InjectMouseMove(p);
        Step(seconds);
    }
    float ToCentre() const { return glm::distance(glm::vec3(hand->position()), glm::vec3(0, 0, 0.45f)); }
};

TEST_F(TabletHandTest, FollowsThePointerOverTheFaceOnly) {
    // Over the face's middle the hand shows and walks there at its speed.
    const float before = ToCentre();
    PointAt({640, 360}, 0.05f);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    // In 0.05 s the hand comes 0.05 m nearer, a speed of 1 m per second. The remaining 0.13 m then
    // fit easily into the next half second.
    EXPECT_NEAR(ToCentre(), before - 0.05f, 0.002f);
    Step(0.5f);
    // The limit of 0.005 leaves room for a hand that stops handMinDis, 0.004, short of its goal.
    EXPECT_LT(ToCentre(), 0.005f);

    // The ray ends 0.3 + 0.6 = 0.9 m out, so a face at 1.0 m is missed even with the pointer in
    // the middle. The last row shows that the hand comes back after being hidden.
    struct Case {
        const char* name;
        engine::Vector2 pointer;
        engine::Vector3 facePos;
        bool shown;
    } cases[] = {
        {"near the face's corner", {290, 135}, {0, 0, 0.45f}, true},
        {"beside the face", {60, 360}, {0, 0, 0.45f}, false},
        {"face beyond the finger's reach", {640, 360}, {0, 0, 1.0f}, false},
        {"back over the face", {640, 360}, {0, 0, 0.45f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        face->transform()->SetPosition(c.facePos);
        PointAt(c.pointer, 0.1f);
        EXPECT_EQ(hand->gameObject()->activeSelf(), c.shown);
    }

    // Camera mode and putting the tablet away hide it.
    tablet->OpenCamera();
    Step(0.1f);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    tablet->CloseCamera();
    Step(0.1f);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    tablet->gameObject()->SetActive(false);
    // Checked without a step in between: hiding the hand belongs to switching the tablet off and
    // does not wait for another update.
    EXPECT_FALSE(hand->gameObject()->activeSelf());
}

class TaxPageTest : public TradeWorld {};

TEST_F(TaxPageTest, TextsTotalsAndPayment) {
    // The total is the sum of the four taxes, 100 + 50 + 0 + 25 = 175, and paying leaves 1000 -
    // 175 = 825. An amount of zero is shown as a dash.
    struct Case {
        float office, car, bank;
        int employee;
        float cash;
        const char* officeText;
        const char* carText;
        const char* totalText;
        bool paid;
        float cashAfter;
    } cases[] = {
        {100, 50, 0, 25, 1000, "100 $", "50 $", "175 $", true, 825},
        // Car tax alone is due too.
        {0, 300, 0, 0, 1000, "-", "300 $", "300 $", true, 700},
        {0, 0, 0, 0, 1000, "-", "-", "-", false, 1000},
        // Not enough cash: nothing happens.
        {500, 0, 0, 0, 100, "500 $", "-", "500 $", false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.totalText);
        // The stored sum runs on from row to row, so each row compares the difference and not the
        // value itself.
        const float spentBefore = engine::PlayerPrefs::GetFloat("DailySpend");
        CashManager::cash->cash = c.cash;
        hub::Tax tax;
        tax.officeTax = c.office;
        tax.carTax = c.car;
        tax.bankTax = c.bank;
        tax.employeeTax = c.employee;
        // The page gets a pointer to this row's own record, so the hook is set anew for each row.
        EventManager::TaxEvents.GetTaxs = [&tax]() -> hub::Tax* { return &tax; };
        int cleared = 0;
        EventManager::TaxEvents.PayToTaxs.Add(this, [&cleared] { ++cleared; });
        auto* go = engine::CreateGameObject("TaxPage");
        // Kept inactive until its labels exist, because the texts are filled in when the page is
        // switched on.
        go->SetActive(false);
        auto* page = go->AddComponent<Tablet_TaxPanel>();
        auto label = [go](const char* n) { return engine::CreateGameObject(n, go->transform())->AddComponent<engine::Text>(); };
        page->officeTax = label("Office");
        page->carText = label("Car");
        page->bankText = label("Bank");
        page->employeeText = label("Employee");
        page->totalText = label("Total");
        go->SetActive(true);
        EXPECT_EQ(page->officeTax->text, c.officeText);
        EXPECT_EQ(page->carText->text, c.carText);
        EXPECT_EQ(page->totalText->text, c.totalText);
        // Payment goes through when something is due and the cash covers all of it. With 500 due
        // and 100 in hand no part is paid and the cash stays at 100.
        EXPECT_EQ(page->PayToAllTax(), c.paid);
        EXPECT_FLOAT_EQ(CashManager::cash->cash, c.cashAfter);
        EXPECT_EQ(cleared, c.paid ? 1 : 0);
        // The day's spending must grow by exactly what left the cash, and by nothing when the
        // payment is refused.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DailySpend") - spentBefore, c.paid ? c.cash - c.cashAfter : 0.0f);
        // The listener above just counts and clears no amounts, so the dashes and the refused
        // second payment are not its doing.
        if (c.paid) {
            for (auto* t : {page->officeTax.get(), page->carText.get(), page->employeeText.get(), page->totalText.get()})
                EXPECT_EQ(t->text, "-");
            EXPECT_FALSE(page->PayToAllTax());  // nothing due any more
        }
        // The listener refers to a counter that ends with this row, and left in place it would be
        // called again in the next one.
        EventManager::TaxEvents.PayToTaxs.Remove(this);
        engine::Destroy(go);
    }
}

// ---- web page ----

class WebPageTest : public TradeWorld {
protected:
    Tablet_WebSite* web = nullptr;
    PanelOpener* sites = nullptr;
    void SetUp() override {
        TradeWorld::SetUp();
        auto* go = engine::CreateGameObject("Web");
        web = go->AddComponent<Tablet_WebSite>();
        auto* s = engine::CreateGameObject("Sites", go->transform());
        sites = s->AddComponent<PanelOpener>();
        // With this off no site opens by itself, so lastID stays at -1 until a page has loaded.
        sites->onEnableOpener = false;
        for (int i = 0; i < 3; ++i) {
            auto* p = engine::CreateGameObject("Site" + std::to_string(i), s->transform());
            p->SetActive(false);
            sites->panels.push_back(p);
        }
        web->panelOpener = sites;
        web->loadingPage = engine::CreateGameObject("Loading", go->transform());
        // The bar's width is its local x scale, from 0 to 1.
        web->loadingBar = engine::CreateGameObject("Bar", web->loadingPage->transform())->transform();
        web->urlText = engine::CreateGameObject("Url", go->transform())->AddComponent<engine::Text>();
        // The address is looked up with the page's number, so the order must match the panels:
        // page 1 shows b.example.
        web->urls = {"a.example", "b.example", "c.example"};
    }
};

TEST_F(WebPageTest, TheBarFillsBeforeThePageShows) {
    // Address and loading page change at once, while the site itself waits for the sequence to
    // end.
    web->OpenPage(1);
    EXPECT_EQ(web->urlText->text, "b.example");
    EXPECT_TRUE(web->loadingPage->activeSelf());
    EXPECT_EQ(sites->lastID, -1);
    float width = 0;
    int steps = 0;
    // At most 200 steps of 0.02 s, so a sequence that never ends makes the test fail instead of
    // hang.
    while (web->s.running && steps++ < 200) {
        // Read before the step, so it keeps the last width seen while loading. After the end the
        // bar is back at 0.
        width = web->loadingBar->localScale().x;
        EXPECT_EQ(sites->currentPanel.get(), nullptr);  // no page while loading
        Step(0.02f, 0.02f);
    }
    EXPECT_GT(width, 0.9f);
    EXPECT_FALSE(web->loadingPage->activeSelf());
    EXPECT_FLOAT_EQ(web->loadingBar->localScale().x, 0.0f);
    EXPECT_EQ(sites->lastID, 1);
}

TEST_F(WebPageTest, SequenceWidthTable) {
    Tablet_WebSite::Sequence s{0.4f, 0.5f, 0.5f, 0, true};
    // The first leg fills 0.4 in 0.5 s, the second the other 0.6 in 0.5 s. At 0.25 that gives 0.4
    // * 0.5 = 0.2, and at 0.75 it gives 0.4 + 0.6 * 0.5 = 0.7. Past the end the width stays at 1.
    const std::pair<float, float> table[] = {{0, 0}, {0.25f, 0.2f}, {0.5f, 0.4f}, {0.75f, 0.7f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (auto [t, w] : table) {
        s.time = t;
        EXPECT_NEAR(s.Width(), w, 1e-5f) << t;
    }
    // Zero-length legs jump instead of dividing by zero.
    Tablet_WebSite::Sequence z{0.3f, 0, 0, 0.01f, true};
    EXPECT_FLOAT_EQ(z.Width(), 1.0f);
    EXPECT_TRUE(z.Done());
}

TEST_F(WebPageTest, OpeningAnotherPageCancelsTheFirst) {
    web->OpenPage(0);
    // Stops early, while the first page is still loading, so the second call has a running
    // sequence to replace.
    Step(0.05f, 0.05f);
    web->OpenPage(2);
    // The new sequence starts from an empty bar and does not go on from the width already reached.
    EXPECT_FLOAT_EQ(web->loadingBar->localScale().x, 0.0f);
    std::vector<int> shown;
    for (int i = 0; i < 200 && web->s.running; ++i) {
        Step(0.02f, 0.02f);
        // Notes the page number whenever a site is up. Had the first sequence gone on, a 0 would
        // come first.
        if (sites->currentPanel) shown.push_back(sites->lastID);
    }
    // Calling front on an empty vector is undefined, so the test has to stop here if no site came
    // up.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 2);
    EXPECT_EQ(web->urlText->text, "c.example");
}

}  // namespace
