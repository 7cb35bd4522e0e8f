/*
 * Drives the UI layer headlessly: tests build small widget trees in code, feed them synthetic
 * pointer, wheel and key input, and compare the resulting rectangles, values and events. The
 * fixture gives each of its tests a reset process, a 1920x1080 screen and one canvas, and its
 * helpers place widgets around an anchor. Coordinates have their origin at the bottom left with y
 * pointing up. Event handlers mostly record into locals captured by reference, so the order of the
 * log is checked as well as its content. Rich text parsing is tested at the end without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "support/ProcessState.h"

using namespace engine;

namespace {

// Screen size and the UI tree are process-wide, so both ends of a test reset them. A test body's
// locals are gone by the time TearDown runs, so handlers that captured them must not fire after
// the body ends.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        // The size is set after the reset and before the canvas is created. At 1920x1080 one
        // canvas unit is one pixel, which is why the tests can add widget sizes and pixel
        // positions directly.
        Screen::width = 1920;
        Screen::height = 1080;
        canvas = UI::CreateCanvas("Canvas");
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    // A fixed-size widget centred on its anchor.
    template <class T>
    T* Widget(const char* name, Transform* parent, Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        T* w = UI::Create<T>(name, parent);
        auto* rt = w->template GetComponent<RectTransform>();
        // Equal anchors pin the widget to a point of its parent, so its size does not follow the
        // parent's. With the default anchor on this screen, position {100, 0} puts the centre at
        // (1060, 540).
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->SetSize(size);
        return w;
    }
    // A widget with a background image, as the pointer needs a graphic to hit.
    template <class T>
    T* Backed(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        // The image and the control share one game object and thus one rectangle. Tests that send
        // pointer positions need this form; those that call the control directly can use Widget.
        auto* img = Widget<Image>(name, parent, pos, size);
        return img->gameObject()->template AddComponent<T>();
    }
    Button* MakeButton(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
        return Backed<Button>(name, parent, pos, size);
    }
    // Takes the left and bottom edges, then the size. The small tolerance absorbs float rounding
    // from anchor and scale arithmetic.
    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 1e-3f);
        EXPECT_NEAR(r.y, y, 1e-3f);
        EXPECT_NEAR(r.width, w, 1e-3f);
        EXPECT_NEAR(r.height, h, 1e-3f);
    }
    // Set anew in SetUp for each test and never deleted here; the pointer must not be used after
    // TearDown's reset.
    Canvas* canvas = nullptr;
};

TEST_F(UITest, ScreenRectsFollowAnchorsPivotSizeScaleAndCanvasScale) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Vector2 screen;
        float x, y, w, h;
    };
    // Expected values follow from anchor point plus position, minus pivot times size. For the
    // top-left case the pivot lands at (10, 1080 - 20) = (10, 1060), and a height of 40 below it
    // gives y = 1020. With stretched anchors sizeDelta is added to the anchored span, so 1920 - 40
    // = 1880. On the half-size screen everything is scaled by 0.5: 480 + 50 - 50 = 480.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1920, 1080}, 860, 490, 200, 100},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {1920, 1080}, 960, 440, 200, 100},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {300, 40}, {1920, 1080}, 10, 1020, 300, 40},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {1920, 1080}, 20, 10, 1880, 1060},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {1920, 1080}, 0, 0, 1920, 80},
        {"half-size screen scales", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100}, {960, 540}, 480, 245, 100, 50},
    };
    for (const auto& c : cases) {
        // The checks sit in a shared helper, so a failure would point there; the trace adds the
        // name of the case.
        SCOPED_TRACE(c.name);
        auto* rt = UI::Create<RectTransform>(c.name, canvas->transform());
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.sizeDelta;
        // The screen size is passed in, so the half-size case leaves Screen::width and
        // Screen::height alone.
        ExpectRect(UI::GetScreenRect(rt, c.screen), c.x, c.y, c.w, c.h);
    }
}

TEST_F(UITest, ChildRectsNestAndTransformScaleAboutThePivot) {
    auto* panel = Widget<RectTransform>("panel", canvas->transform(), {0, 0}, {400, 200});
    auto* child = Widget<RectTransform>("child", panel->transform(), {0, 0}, {100, 50}, {1, 1});
    ExpectRect(UI::GetScreenRect(child), 1110, 615, 100, 50);  // centred on the panel's top-right corner
    // Scaling moves the child as well as shrinking it. The panel becomes 200x100 about its centre,
    // its top-right corner moves from (1160, 640) to (1060, 590), and the 50x25 child is centred
    // there, at x = 1060 - 25 = 1035.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(UI::GetScreenRect(panel), 860, 490, 200, 100);
    ExpectRect(UI::GetScreenRect(child), 1035, 577.5f, 50, 25);
    EXPECT_FLOAT_EQ(UI::GetScale(child), 0.5f);
}

// HitTest answers with the interactable widget and Raycast with the object whose graphic was hit,
// so a plain image can block the pointer and still give a null HitTest. The steps build on each
// other: each restores or overrides the flags set before it.
TEST_F(UITest, HitTestFindsTheTopmostInteractableWidget) {
    auto* background = Widget<Image>("background", canvas->transform(), {0, 0}, {1920, 1080});
    Button* buy = MakeButton("buy", background->transform(), {0, 0}, {200, 100});
    auto* label = Widget<Text>("label", buy->transform(), {0, 0}, {200, 100});
    label->text = "Buy";
    int clicks = 0;
    buy->onClick.Add(this, [&] { ++clicks; });
    const Vector2 onButton(960, 540), offButton(100, 100);

    EXPECT_EQ(UI::HitTest(onButton), buy);  // the text is no raycast target
    EXPECT_EQ(UI::HitTest(offButton), nullptr);
    EXPECT_EQ(UI::Raycast(offButton), background->gameObject());
    EXPECT_TRUE(UI::IsPointerOverUI(offButton));
    EXPECT_TRUE(UI::ClickAt(onButton));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(UI::ClickAt(offButton));  // the background swallows it
    EXPECT_EQ(clicks, 1);

    // A group that lets raycasts through reveals what is below it.
    auto* group = buy->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(UI::Raycast(onButton), background->gameObject());
    group->blocksRaycasts = true;
    // Unlike blocksRaycasts, this keeps the button from reacting both to the pointer and to a
    // direct Click.
    group->interactable = false;
    EXPECT_EQ(UI::HitTest(onButton), nullptr);
    EXPECT_FALSE(UI::Click(buy));
    UI::ClickAt(onButton);
    EXPECT_EQ(clicks, 1);
    // Needed again below, where the button must be found once the popup stops covering it.
    group->interactable = true;

    // A canvas with a higher sorting order covers the first one.
    Canvas* popup = UI::CreateCanvas("Popup", 10);
    auto* cover = Widget<Image>("cover", popup->transform(), {0, 0}, {400, 400});
    EXPECT_EQ(UI::Raycast(onButton), cover->gameObject());
    cover->raycastTarget = false;
    EXPECT_EQ(UI::HitTest(onButton), buy);
    popup->SetEnabled(false);
    // The cover is made a target again so that the disabled canvas alone accounts for the button
    // being found.
    cover->raycastTarget = true;
    EXPECT_EQ(UI::HitTest(onButton), buy);

    // Inactive objects are neither hit nor clicked.
    background->gameObject()->SetActive(false);
    EXPECT_FALSE(UI::IsPointerOverUI(onButton));
    EXPECT_FALSE(UI::Click(buy));
}

// The buttons are centred at x = 960 - 300 = 660 and 960 + 300 = 1260, 200 wide, so the two
// pointer positions hit one button each. A press on one and a release on the other must click
// neither.
TEST_F(UITest, ClickNeedsPressAndReleaseOnTheSameWidget) {
    Button* a = MakeButton("a", canvas->transform(), {-300, 0}, {200, 100});
    Button* b = MakeButton("b", canvas->transform(), {300, 0}, {200, 100});
    int ca = 0, cb = 0;
    a->onClick.Add(this, [&] { ++ca; });
    b->onClick.Add(this, [&] { ++cb; });
    UI::PointerDown({660, 540});
    EXPECT_TRUE(a->isPointerDown());
    EXPECT_EQ(a->currentSelectionState(), SelectionState::Pressed);
    UI::PointerUp({1260, 540});
    EXPECT_EQ(ca + cb, 0);
    UI::PointerDown({1260, 540});
    UI::PointerUp({1260, 540});
    EXPECT_EQ(cb, 1);
}

// The slot covers x 860..1060 and the icon inside it 935..985. Moving from outside to the icon,
// then to a bare part of the slot, crosses the slot's border once in, and the last move once out,
// so one enter and one exit are expected.
TEST_F(UITest, HoverRaisesEnterAndExitAlongTheChain) {
    auto* slot = Widget<Image>("slot", canvas->transform(), {0, 0}, {200, 200});
    auto* events = slot->gameObject()->AddComponent<PointerEvents>();
    std::vector<std::string> log;
    events->onPointerEnter.Add(this, [&] { log.push_back("enter"); });
    events->onPointerExit.Add(this, [&] { log.push_back("exit"); });
    auto* icon = Widget<Image>("icon", slot->transform(), {0, 0}, {50, 50});
    UI::PointerMove({10, 10});
    UI::PointerMove({960, 540});  // over the child: still inside the slot
    UI::PointerMove({1000, 560});
    UI::PointerMove({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_FALSE(UI::IsPointerOverUI());
    (void)icon;
}

TEST_F(UITest, TogglesInAGroupKeepOneOn) {
    auto* group = UI::Create<ToggleGroup>("group", canvas->transform());
    std::vector<Toggle*> ts;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto* t = UI::Create<Toggle>("t" + std::to_string(i), group->transform());
        t->SetGroup(group);
        t->onValueChanged.Add(this, [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); }, i);
        ts.push_back(t);
    }
    ts[0]->SetIsOn(true);
    EXPECT_TRUE(UI::Click(ts[2]));
    // The old toggle reports off before the new one reports on, so a listener never sees two on at
    // once from these events.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    // The click still counts as handled, although the value stays the same and nothing is logged.
    EXPECT_TRUE(UI::Click(ts[2]));  // the only one on stays on
    EXPECT_TRUE(ts[2]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{ts[2]}));
    group->allowSwitchOff = true;
    UI::Click(ts[2]);
    EXPECT_FALSE(group->AnyTogglesOn());
    ts[1]->SetIsOnWithoutNotify(true);
    // The silent change must add no entry, so the last one is still from the click that switched
    // toggle 2 off.
    EXPECT_EQ(log.back(), "2-");
}

TEST_F(UITest, SliderClampsSnapsAndFollowsThePointer) {
    auto* s = Backed<Slider>("volume", canvas->transform(), {0, 0}, {400, 40});
    auto* fill = UI::Create<RectTransform>("fill", s->transform());
    s->fillRect = fill;
    std::vector<float> seen;
    s->onValueChanged.Add(this, [&](float v) { seen.push_back(v); });
    s->minValue = 0;
    s->maxValue = 10;
    struct Case {
        float in, out;
        bool whole;
    };
    // Each expected value differs from the one before it, so every row raises exactly one change
    // event. Values are clamped to 0..10 and, with whole numbers on, rounded to the nearest: 3.4
    // gives 3 and 3.6 gives 4.
    const Case cases[] = {{5.5f, 5.5f, false}, {42, 10, false}, {-1, 0, false}, {3.4f, 3, true}, {3.6f, 4, true}};
    for (const auto& c : cases) {
        s->wholeNumbers = c.whole;
        UI::SetValue(s, c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out) << c.in;
    }
    EXPECT_EQ(seen, (std::vector<float>{5.5f, 10, 0, 3, 4}));
    // The fill's right anchor is the value's share of the range: (4 - 0) / (10 - 0) = 0.4.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
    // Otherwise the pointer result of 7.5 would be rounded. The track spans x 760..1160, so 1060
    // is 300 / 400 = 0.75 of the way.
    s->wholeNumbers = false;
    UI::PointerDown({960 + 100, 540});  // three quarters along
    UI::PointerUp({960 + 100, 540});
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    s->interactable = false;
    EXPECT_FALSE(UI::SetValue(s, 1));
}

TEST_F(UITest, InputFieldFiltersByContentTypeAndLimit) {
    auto* f = Widget<InputField>("field", canvas->transform(), {0, 0}, {300, 50});
    auto* shown = UI::Create<Text>("text", f->transform());
    f->textComponent = shown;
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* result;
        const char* shown;
    };
    // The limit counts characters, not bytes: "dünya" is five characters though its ü takes two
    // bytes in UTF-8. An integer keeps a leading minus but drops later ones, and a decimal keeps
    // its first point. Pin and password mask only what is displayed; text() still returns the real
    // input.
    const Case cases[] = {
        {ContentType::Standard, 0, "Hello, dünya!", "Hello, dünya!", "Hello, dünya!"},
        {ContentType::Standard, 5, "dünyalar", "dünya", "dünya"},
        {ContentType::IntegerNumber, 0, "-12a3-4", "-1234", "-1234"},
        {ContentType::DecimalNumber, 0, "3.14.15", "3.1415", "3.1415"},
        {ContentType::Alphanumeric, 0, "ab_c 12", "abc12", "abc12"},
        {ContentType::Pin, 4, "12345", "1234", "****"},
        {ContentType::Password, 0, "secret", "secret", "******"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f->contentType = c.type;
        f->characterLimit = c.limit;
        f->SetTextWithoutNotify("");
        std::vector<std::string> ended;
        f->onEndEdit.Add(this, [&](std::string s) { ended.push_back(s); });
        EXPECT_TRUE(UI::Type(f, c.typed));
        EXPECT_EQ(f->text(), c.result);
        EXPECT_EQ(shown->text, c.shown);
        EXPECT_EQ(ended, (std::vector<std::string>{c.result}));
        // The handler refers to a vector that dies with this iteration, so it must be removed
        // before the next case types, which would otherwise call it too.
        f->onEndEdit.RemoveAll(this);
    }
}

// Injected text is handled one character at a time, so "12" raises two changes. Backspace then
// gives "1" and "9" gives "19". Enter submits that text and drops the focus; the early "5" appears
// nowhere.
TEST_F(UITest, KeyboardTypingGoesToTheFocusedField) {
    auto* f = Backed<InputField>("offer", canvas->transform(), {0, 0}, {300, 50});
    f->contentType = ContentType::IntegerNumber;
    std::vector<std::string> changes, submitted;
    f->onValueChanged.Add(this, [&](std::string s) { changes.push_back(s); });
    f->onSubmit.Add(this, [&](std::string s) { submitted.push_back(s); });
    UI::InjectText("5");  // nothing focused yet
    UI::ClickAt({960, 540});
    EXPECT_TRUE(f->isFocused());
    UI::InjectText("12");
    UI::InjectKey(UIKey::Backspace);
    UI::InjectText("9");
    UI::InjectKey(UIKey::Enter);
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "1", "19"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"19"}));
    EXPECT_FALSE(f->isFocused());
    f->interactable = false;
    EXPECT_FALSE(UI::Type(f, "3"));
}

TEST_F(UITest, DropdownShowsTheChosenOption) {
    auto* d = Backed<Dropdown>("quality", canvas->transform(), {0, 0}, {300, 50});
    auto* caption = UI::Create<Text>("caption", d->transform());
    d->captionText = caption;
    d->AddOptions({"Low", "Medium", "High"});
    EXPECT_EQ(caption->text, "Low");
    std::vector<int> seen;
    d->onValueChanged.Add(this, [&](int v) { seen.push_back(v); });
    UI::SetValue(d, 2);
    // The highest index is 2, so 7 becomes 2, which is already the value, and no event is raised.
    UI::SetValue(d, 7);  // clamped: no change
    EXPECT_EQ(caption->text, "High");
    UI::ClickAt({960, 540});
    EXPECT_TRUE(d->isExpanded());
    d->Select(1);
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->text, "Low");
    EXPECT_EQ(seen.size(), 2u);
}

// No rebuild is requested anywhere here, so GetScreenRect has to return positions with the layout
// applied. The size and position given to a child count only where the group does not control
// them.
TEST_F(UITest, LayoutGroupsPlaceChildren) {
    auto* list = Widget<VerticalLayoutGroup>("list", canvas->transform(), {0, 0}, {400, 600});
    list->padding = {10, 10, 20, 20};
    list->spacing = 5;
    list->childControlWidth = true;
    list->childForceExpandWidth = true;
    list->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Widget<RectTransform>("row", list->transform(), {0, 0}, {50, 100}));
    rows[1]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;  // not controlled: ignored
    auto* ignored = Widget<RectTransform>("badge", list->transform(), {0, 0}, {30, 30});
    ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    // The list's rect spans x 760..1160, y 240..840 (top at 840).
    ExpectRect(UI::GetScreenRect(rows[0]), 770, 720, 380, 100);
    ExpectRect(UI::GetScreenRect(rows[1]), 770, 615, 380, 100);
    ExpectRect(UI::GetScreenRect(rows[2]), 770, 510, 380, 100);
    ExpectRect(UI::GetScreenRect(ignored), 945, 525, 30, 30);

    // Three cells need 3 * 100 + 2 * 10 = 320 of the 330 units, while a fourth would need 430. The
    // second row ends at 740 - 50 - 10 - 50 = 630.
    auto* grid = Widget<GridLayoutGroup>("grid", canvas->transform(), {0, 0}, {330, 400});
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Widget<RectTransform>("cell", grid->transform(), {0, 0}, {1, 1}));
    // Three columns fit; the fourth cell starts the second row. Grid top-left is (795, 740).
    ExpectRect(UI::GetScreenRect(cells[2]), 1015, 690, 100, 50);
    ExpectRect(UI::GetScreenRect(cells[3]), 795, 630, 100, 50);
}

TEST_F(UITest, ScrollViewMovesFittedContentAndMasksHits) {
    auto* view = Widget<Image>("scroll", canvas->transform(), {0, 0}, {400, 300});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    view->gameObject()->AddComponent<Mask>();
    auto* content = UI::Create<VerticalLayoutGroup>("content", view->transform());
    auto* crt = content->GetComponent<RectTransform>();
    // Anchors and pivot on the top edge make the content as wide as the view and let the fitter's
    // height grow downwards, so the first item starts at the top of the window.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    content->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = crt;
    std::vector<Button*> items;
    for (int i = 0; i < 10; ++i) {
        auto* img = Widget<Image>("item", content->transform(), {0, 0}, {400, 100});
        items.push_back(img->gameObject()->AddComponent<Button>());
    }
    // 1000 units of content in a 300-unit window: 700 hidden.
    ExpectRect(UI::GetScreenRect(crt), 760, 390 + 300 - 1000, 400, 1000);
    EXPECT_EQ(UI::HitTest({960, 640}), items[0]);
    EXPECT_EQ(UI::HitTest({960, 300}), nullptr);  // item 3 lies below the window: masked
    // At the bottom the content's lower edge meets the window's at y = 390, which puts the last
    // item at 390..490.
    UI::SetValue(scroll, Vector2(0, 0));            // scrolled to the bottom
    EXPECT_EQ(UI::HitTest({960, 400}), items[9]);
    std::vector<float> seen;
    scroll->onValueChanged.Add(this, [&](Vector2 p) { seen.push_back(p.y); });
    UI::Scroll({960, 540}, {0, 1});
    ASSERT_EQ(seen.size(), 1u);
    // One unit of wheel input moves the content 20 units, and the reported position is that
    // distance over the 700 hidden ones.
    EXPECT_NEAR(seen[0], 20.0f / 700.0f, 1e-5f);
}

TEST_F(UITest, FindsWidgetsByNameAndPath) {
    auto* panel = UI::Create<RectTransform>("ShopPanel", canvas->transform());
    auto* body = UI::Create<RectTransform>("Body", panel->transform());
    Button* buy = MakeButton("BuyButton", body->transform(), {0, 0}, {10, 10});
    // Lookup must still reach widgets below an inactive object. A bare name matches at any depth,
    // whereas a path has to name every level, so leaving out Body finds nothing.
    body->gameObject()->SetActive(false);
    EXPECT_EQ(UI::Find<Button>(canvas->transform(), "BuyButton"), buy);
    EXPECT_EQ(UI::Find<Button>(canvas->transform(), "ShopPanel/Body/BuyButton"), buy);
    EXPECT_EQ(UI::Find<Button>(canvas->transform(), "ShopPanel/BuyButton"), nullptr);
    EXPECT_EQ(buy->gameObject()->layer, UI::kLayer);
}

// A parent is drawn before its children and disabled graphics are left out. The group's alpha
// reaches the title below it, and with no mask above, the clip is the whole screen.
TEST_F(UITest, DrawListIsBackToFrontWithGroupAlphaAndClip) {
    auto* panel = Widget<Image>("panel", canvas->transform(), {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* title = Widget<Text>("title", panel->transform(), {0, 0}, {200, 50});
    auto* hidden = Widget<Image>("hidden", panel->transform(), {0, 0}, {10, 10});
    hidden->SetEnabled(false);
    auto items = UI::CollectDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, panel);
    EXPECT_EQ(items[1].graphic, title);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
    ExpectRect(items[1].clip, 0, 0, 1920, 1080);
}

TEST_F(UITest, UITweensFadeGroupsAndFillImages) {
    auto* img = Widget<Image>("bar", canvas->transform(), {0, 0}, {100, 10});
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    img->fillAmount = 0;
    // Linear easing makes the halfway values exact to predict: two steps of 0.125 s are half of
    // the 0.5 s duration, giving 1.0 * 0.5 and 0.8 * 0.5.
    UITweens::Fade(group, 1.0f, 0.5f).SetEase(Ease::Linear);
    UITweens::FillAmount(img, 0.8f, 0.5f).SetEase(Ease::Linear);
    for (int i = 0; i < 2; ++i) Runtime::Current().Step(0.125f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.4f);
}

// Tags that are not understood, including a colour that does not parse, stay in the text together
// with their closing tag and do not split the run. A known tag left open applies to the end.
TEST(RichTextTest, SplitsStyledRunsAndKeepsUnknownTags) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
        const char* plain;
    };
    const Case cases[] = {
        {"<b>Saving</b> is done!", {"Saving", " is done!"}, "Saving is done!"},
        {"<color=#FF0000>-$50</color>", {"-$50"}, "-$50"},
        {"<size=30><i>big</i></size>", {"big"}, "big"},
        {"a < b <unknown>x</unknown>", {"a < b <unknown>x</unknown>"}, "a < b <unknown>x</unknown>"},
        {"<b>open", {"open"}, "open"},
        {"<color=nope>x</color>", {"<color=nope>x</color>"}, "<color=nope>x</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto runs = ParseRichText(c.text);
        std::vector<std::string> texts;
        for (auto& r : runs) texts.push_back(r.text);
        EXPECT_EQ(texts, c.runs);
        Text t;
        t.text = c.text;
        EXPECT_EQ(t.plainText(), c.plain);
    }
    // Nested styles add up: the inner run is red and keeps the bold of the outer tag.
    auto runs = ParseRichText("<b>A<color=red>B</color></b>");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(ParseHtmlColor("#00ff0080"), Color(0, 1, 0, 128.0f / 255.0f));
}

}  // namespace
