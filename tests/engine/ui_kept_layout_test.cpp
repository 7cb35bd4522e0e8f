// A canvas keeps its layout while nothing it reads has changed. The same panels
// and the same changes, once laid out afresh on every query and once with the
// kept layouts, must give the same rects, draw lists and hits at every step.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIStats.h"
#include "support/ProcessState.h"

using namespace engine;

namespace {

// The panels a change works on.
struct Panels {
    Canvas* hud = nullptr;
    Canvas* popup = nullptr;
    Canvas* hidden = nullptr;
    std::vector<GameObject*> all;  // every UI object, in creation order (names unique)
    RectTransform* money = nullptr;
    Text* moneyText = nullptr;
    VerticalLayoutGroup* list = nullptr;
    ScrollRect* scroll = nullptr;
    GridLayoutGroup* grid = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    LayoutElement* wide = nullptr;
    CanvasGroup* fade = nullptr;
    Image* badge = nullptr;
    GameObject* details = nullptr;
    int added = 0;
};

GameObject* Add(Panels& p, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                Vector2 anchor = {0.5f, 0.5f}) {
    GameObject* go = UI::CreateObject(name, parent);
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->SetSize(size);
    p.all.push_back(go);
    return go;
}

Panels Build() {
    Panels p;
    p.hud = UI::CreateCanvas("Hud", 0);
    p.popup = UI::CreateCanvas("Popup", 5);
    p.hidden = UI::CreateCanvas("Hidden", 2);
    for (Canvas* c : {p.hud, p.popup, p.hidden}) p.all.push_back(c->gameObject());
    p.hidden->gameObject()->SetActive(false);

    // The HUD: a money read-out that fits its text, a row of buttons.
    GameObject* money = Add(p, "Money", p.hud->transform(), {-20, -20}, {10, 10}, {1, 1});
    money->GetComponent<RectTransform>()->pivot = {1, 1};
    money->AddComponent<Image>();
    auto* fit = money->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* moneyLine = money->AddComponent<HorizontalLayoutGroup>();
    moneyLine->padding = {8, 8, 4, 4};
    moneyLine->childControlWidth = moneyLine->childControlHeight = true;
    GameObject* label = Add(p, "MoneyText", money->transform(), {0, 0}, {10, 10});
    p.moneyText = label->AddComponent<Text>();
    p.moneyText->text = "$ 1,200";
    p.money = money->GetComponent<RectTransform>();

    GameObject* row = Add(p, "Row", p.hud->transform(), {0, 40}, {900, 80}, {0.5f, 0});
    p.row = row->AddComponent<HorizontalLayoutGroup>();
    p.row->spacing = 10;
    p.row->childControlWidth = true;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = Add(p, "RowButton" + std::to_string(i), row->transform(), {0, 0}, {100, 60});
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        if (i == 2) {
            p.wide = b->AddComponent<LayoutElement>();
            p.wide->preferredWidth = 300;
        }
    }

    // The popup: a faded panel with a masked scroll list and a grid of cards.
    GameObject* panel = Add(p, "Panel", p.popup->transform(), {0, 0}, {1200, 800});
    panel->AddComponent<Image>();
    p.fade = panel->AddComponent<CanvasGroup>();
    GameObject* view = Add(p, "View", panel->transform(), {-300, 0}, {500, 600});
    view->AddComponent<Image>();
    view->AddComponent<Mask>();
    p.scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Add(p, "Content", view->transform(), {0, 0}, {0, 0});
    auto* crt = content->GetComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    p.list = content->AddComponent<VerticalLayoutGroup>();
    p.list->childForceExpandHeight = false;
    p.list->spacing = 4;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    p.scroll->content = crt;
    for (int i = 0; i < 12; ++i) {
        GameObject* item = Add(p, "Item" + std::to_string(i), content->transform(), {0, 0}, {480, 90});
        item->AddComponent<Image>();
        item->AddComponent<Button>();
        GameObject* t = Add(p, "ItemText" + std::to_string(i), item->transform(), {0, 0}, {0, 0});
        t->GetComponent<RectTransform>()->Stretch();
        t->AddComponent<Text>()->text = "Car " + std::to_string(i);
    }
    GameObject* cards = Add(p, "Cards", panel->transform(), {300, 0}, {520, 600});
    p.grid = cards->AddComponent<GridLayoutGroup>();
    p.grid->cellSize = {160, 120};
    p.grid->spacing = {10, 10};
    p.grid->padding = {5, 5, 5, 5};
    for (int i = 0; i < 7; ++i) {
        GameObject* card = Add(p, "Card" + std::to_string(i), cards->transform(), {0, 0}, {1, 1});
        card->AddComponent<Image>();
    }
    GameObject* badge = Add(p, "Badge", cards->transform(), {0, 0}, {40, 40});
    badge->AddComponent<LayoutElement>()->ignoreLayout = true;
    p.badge = badge->AddComponent<Image>();
    p.details = Add(p, "Details", panel->transform(), {0, -350}, {1100, 60});
    p.details->AddComponent<Image>();
    p.details->SetActive(false);

    GameObject* note = Add(p, "Note", p.hidden->transform(), {0, 0}, {300, 100});
    note->AddComponent<Image>();
    return p;
}

// Everything a player or a drawer can read of the UI, as text. `afresh`: each
// query lays the UI out anew, as every query did before layouts were kept.
std::string Look(bool afresh) {
    auto query = [afresh] {
        if (afresh) UI::ForgetLayout();
    };
    std::ostringstream out;
    auto rect = [&](const Rect& r) { out << r.x << ',' << r.y << ',' << r.width << ',' << r.height; };
    // Rects of every object, by name.
    std::map<std::string, const GameObject*> named;
    for (auto* rt : FindObjectsOfType<RectTransform>(true)) named[rt->gameObject()->name] = rt->gameObject();
    for (auto& [name, go] : named) {
        out << name << ' ';
        query();
        rect(UI::GetScreenRect(go->GetComponent<RectTransform>()));
        query();
        out << " s" << UI::GetScale(go->GetComponent<RectTransform>()) << '\n';
    }
    query();
    for (const UIDrawItem& d : UI::CollectDrawList()) {
        out << "draw " << d.graphic->gameObject()->name << ' ';
        rect(d.rect);
        out << " clip ";
        rect(d.clip);
        out << " a" << d.alpha << " s" << d.scale << '\n';
    }
    const Vector2 screen = UI::screenSize();
    for (float x = 0.05f; x < 1; x += 0.1f)
        for (float y = 0.05f; y < 1; y += 0.1f) {
            query();
            GameObject* hit = UI::Raycast(Vector2(screen.x * x, screen.y * y));
            out << (hit ? hit->name : "-") << (y > 0.9f ? '\n' : ' ');
        }
    return out.str();
}

struct Change {
    const char* name;
    std::function<void(Panels&)> apply;
};

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"nothing", [](Panels&) {}},
        {"money text grows", [](Panels& p) { p.moneyText->text = "$ 1,234,567"; }},
        {"money text same length", [](Panels& p) { p.moneyText->text = "$ 9,999,999"; }},
        {"money font size", [](Panels& p) { p.moneyText->fontSize = 40; }},
        {"money moves", [](Panels& p) { p.money->anchoredPosition = {-60, -30}; }},
        {"row spacing", [](Panels& p) { p.row->spacing = 30; }},
        {"wide button narrower", [](Panels& p) { p.wide->preferredWidth = 120; }},
        {"row reversed", [](Panels& p) { p.row->reverseArrangement = true; }},
        {"list scrolled", [](Panels& p) { UI::SetValue(p.scroll, Vector2(0, 0.4f)); }},
        {"list item hidden", [](Panels& p) { p.list->transform()->children()[3]->gameObject()->SetActive(false); }},
        {"list item added",
         [](Panels& p) {
             GameObject* item = Add(p, "Added" + std::to_string(p.added++), p.list->transform(), {0, 0}, {480, 150});
             item->AddComponent<Image>();
         }},
        {"list item destroyed", [](Panels& p) { DestroyImmediate(p.list->transform()->children()[0]->gameObject()); }},
        {"list group off", [](Panels& p) { p.list->SetEnabled(false); }},
        {"list group on", [](Panels& p) { p.list->SetEnabled(true); }},
        {"grid cells larger", [](Panels& p) { p.grid->cellSize = {240, 100}; }},
        {"grid fixed columns",
         [](Panels& p) {
             p.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             p.grid->constraintCount = 2;
         }},
        {"grid padding", [](Panels& p) { p.grid->padding.top = 40; }},
        {"badge not hit", [](Panels& p) { p.badge->raycastTarget = false; }},
        {"panel faded", [](Panels& p) { p.fade->alpha = 0.5f; }},
        {"panel lets hits through", [](Panels& p) { p.fade->blocksRaycasts = false; }},
        {"details shown", [](Panels& p) { p.details->SetActive(true); }},
        {"panel scaled", [](Panels& p) { p.fade->transform()->SetLocalScale(Vector3(0.8f, 0.8f, 1)); }},
        {"panel pivot", [](Panels& p) { p.fade->GetComponent<RectTransform>()->pivot = {0, 0}; }},
        {"mask graphic hidden", [](Panels& p) { p.scroll->GetComponent<Mask>()->showMaskGraphic = false; }},
        {"popup above nothing", [](Panels& p) { p.popup->sortingOrder = -1; }},
        {"hidden canvas shown", [](Panels& p) { p.hidden->gameObject()->SetActive(true); }},
        {"hud canvas off", [](Panels& p) { p.hud->SetEnabled(false); }},
        {"hud canvas on", [](Panels& p) { p.hud->SetEnabled(true); }},
        {"popup constant pixels",
         [](Panels& p) {
             p.popup->scaleMode = CanvasScaleMode::ConstantPixelSize;
             p.popup->scaleFactor = 1.25f;
         }},
        {"screen resized",
         [](Panels&) {
             Screen::width = 1280;
             Screen::height = 720;
         }},
        {"reparented", [](Panels& p) { p.badge->transform()->SetParent(p.fade->transform(), false); }},
        {"image removed", [](Panels& p) { DestroyImmediate(p.details); }},
    };
    return changes;
}

class UIKeptLayout : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { carlot::test::ResetProcessState(); }
    static void Reset() {
        carlot::test::ResetProcessState();
        Screen::width = 1920;
        Screen::height = 1080;
    }
    // One look per change, each after a frame; `afresh`: every query lays out anew.
    static std::vector<std::string> Play(bool afresh) {
        Reset();
        Panels p = Build();
        auto& rt = Runtime::Current();
        std::vector<std::string> looks;
        for (const Change& c : Changes()) {
            c.apply(p);
            if (afresh) UI::ForgetLayout();
            rt.Step(1.0f / 60.0f);
            looks.push_back(Look(afresh));
            // A second look in the same frame, as the drawer and the game's own queries take.
            looks.push_back(Look(afresh));
        }
        return looks;
    }
};

TEST_F(UIKeptLayout, KeptLayoutsMatchLayoutsMadeAfreshAfterEveryChange) {
    const std::vector<std::string> afresh = Play(true);
    const std::vector<std::string> kept = Play(false);
    ASSERT_EQ(afresh.size(), kept.size());
    for (size_t i = 0; i < afresh.size(); ++i)
        EXPECT_EQ(kept[i], afresh[i]) << "after \"" << Changes()[i / 2].name << "\"";
    // The changes do move things: the looks are not all one.
    EXPECT_NE(afresh.front(), afresh.back());
}

TEST_F(UIKeptLayout, AnUnchangedUiIsNotLaidOutAgainAndAChangeLaysOutOnlyItsCanvas) {
    Panels p = Build();
    auto& rt = Runtime::Current();
    // Laid out, and settled: a group that sizes the children it placed takes
    // a few frames to come to rest, as it did when every frame laid it out.
    for (int quiet = 0, frames = 0; quiet < 5 && frames < 300; ++frames) {
        const long before = UI::canvasLayouts;
        rt.Step(1.0f / 60.0f);
        quiet = UI::canvasLayouts == before ? quiet + 1 : 0;
    }
    const long settled = UI::canvasLayouts;
    for (int i = 0; i < 10; ++i) {
        rt.Step(1.0f / 60.0f);
        (void)UI::CollectDrawList();
        (void)UI::GetScreenRect(p.money);
        (void)UI::Raycast(Vector2(960, 540));
    }
    EXPECT_EQ(UI::canvasLayouts, settled) << "frames without a change";

    p.moneyText->text = "$ 99";
    rt.Step(1.0f / 60.0f);
    (void)UI::CollectDrawList();
    const long afterChange = UI::canvasLayouts - settled;
    // The HUD once for the change and at most once more as its groups settle;
    // the popup and the hidden canvas keep theirs.
    EXPECT_GE(afterChange, 1);
    EXPECT_LE(afterChange, 2);
    rt.StepFrames(3);
    const long quiet = UI::canvasLayouts;
    rt.StepFrames(5);
    EXPECT_EQ(UI::canvasLayouts, quiet);
}

TEST_F(UIKeptLayout, ASteadyFrameReadsTheTreeOnceAndEndsWhenItsCanvasesMayBeGone) {
    Panels p = Build();
    auto& rt = Runtime::Current();
    rt.StepFrames(3);
    const std::string fresh = Look(true);
    {
        UI::SteadyFrame steady;
        const long reads = UI::treeReads;
        EXPECT_EQ(Look(false), fresh);
        EXPECT_EQ(Look(false), fresh);
        EXPECT_EQ(UI::treeReads - reads, 1) << "every query after the first takes the same reading";
        // Another screen size is another reading.
        (void)UI::CollectDrawList(Vector2(800, 600));
        EXPECT_EQ(UI::treeReads - reads, 2);
    }
    // Once it is over, a change is seen by the next query.
    p.money->anchoredPosition = {-300, -200};
    const Rect moved = UI::GetScreenRect(p.money);
    EXPECT_EQ(Look(false), Look(true));
    {
        UI::SteadyFrame steady;
        const Rect r = UI::GetScreenRect(p.money);
        EXPECT_EQ(r.x, moved.x);
        EXPECT_EQ(r.y, moved.y);
        // A destroyed canvas or forgotten layouts leave no reading behind.
        DestroyImmediate(p.popup->gameObject());
        const long reads = UI::treeReads;
        for (const UIDrawItem& d : UI::CollectDrawList()) EXPECT_NE(d.canvas, p.popup);
        EXPECT_EQ(UI::treeReads - reads, 1);
        UI::ForgetLayout();
        (void)UI::CollectDrawList();
        EXPECT_EQ(UI::treeReads - reads, 2);
    }
}

}  // namespace

namespace {

// Runs the game's code at the two moments of a frame around the UI's layout.
class Host_UiKeptLayoutTest : public Behaviour {
public:
    std::function<void()> late;  // in LateUpdate, before the layout
    void LateUpdate() override {
        if (late) late();
    }
};

// Steps until the groups that size what they placed have come to rest.
void Settle() {
    for (int quiet = 0, frames = 0; quiet < 5 && frames < 300; ++frames) {
        const long before = UI::canvasLayouts;
        Runtime::Current().Step(1.0f / 60.0f);
        quiet = UI::canvasLayouts == before ? quiet + 1 : 0;
    }
}

Coroutine AtFrameEnd(std::function<void()> job) {
    co_await WaitForEndOfFrame();
    job();
}

// What runs after a step's layout, and whether the draw that follows may
// take that layout's reading (no read) or must read the tree again.
struct AfterLayout {
    const char* name;
    bool reads;
    std::function<void(Panels&, Host_UiKeptLayoutTest*)> inStep;  // set up before the step
    std::function<void(Panels&)> between;        // after the step, before the draw
};

const std::vector<AfterLayout>& AfterLayouts() {
    static const std::vector<AfterLayout> cases = {
        {"nothing", false, nullptr, nullptr},
        {"a late update before the layout moves the money", false,
         [](Panels& p, Host_UiKeptLayoutTest* h) { h->late = [&p] { p.money->anchoredPosition = {-90, -40}; }; }, nullptr},
        {"a routine at the frame's end moves the money", true,
         [](Panels& p, Host_UiKeptLayoutTest* h) {
             RectTransform* money = p.money;
             h->StartCoroutine(AtFrameEnd([money] { money->anchoredPosition = {-90, -40}; }));
         },
         nullptr},
        {"an object destroyed at the frame's end", true, [](Panels& p, Host_UiKeptLayoutTest*) { Destroy(p.details); }, nullptr},
        {"a component destroyed at the frame's end", true, [](Panels& p, Host_UiKeptLayoutTest*) { Destroy(p.badge); }, nullptr},
        {"details shown", true, nullptr, [](Panels& p) { p.details->SetActive(true); }},
        {"reparented", true, nullptr, [](Panels& p) { p.badge->transform()->SetParent(p.fade->transform(), false); }},
        {"sibling order", true, nullptr, [](Panels& p) { p.money->transform()->SetAsLastSibling(); }},
        {"a component added", true, nullptr, [](Panels& p) { p.money->gameObject()->AddComponent<LayoutElement>()->minWidth = 400; }},
        {"an object made", true, nullptr,
         [](Panels& p) { Add(p, "Late", p.fade->transform(), {0, 0}, {50, 50})->AddComponent<Image>(); }},
        {"list group off", true, nullptr, [](Panels& p) { p.list->SetEnabled(false); }},
        {"a canvas destroyed", true, nullptr, [](Panels& p) { DestroyImmediate(p.popup->gameObject()); }},
        {"layouts forgotten", true, nullptr, [](Panels&) { UI::ForgetLayout(); }},
        {"screen resized", true, nullptr,
         [](Panels&) {
             Screen::width = 1280;
             Screen::height = 720;
         }},
        {"texts measured by fonts", true, nullptr,
         [](Panels&) { UI::textMeasurer = [](const Text& t) { return Vector2(9.0f * (float)t.text.size(), 20.0f); }; }},
    };
    return cases;
}

TEST_F(UIKeptLayout, TheDrawAfterAStepTakesItsReadingUntilAnythingRunsAfterTheLayout) {
    for (const AfterLayout& c : AfterLayouts()) {
        SCOPED_TRACE(c.name);
        Reset();
        Panels p = Build();
        auto* host = CreateGameObject("Host_UiKeptLayoutTest")->AddComponent<Host_UiKeptLayoutTest>();
        auto& rt = Runtime::Current();
        Settle();
        if (c.inStep) c.inStep(p, host);
        rt.Step(1.0f / 60.0f);
        if (c.between) c.between(p);
        std::string seen;
        long reads = 0;
        {
            UI::SteadyFrame steady(true);
            const long before = UI::treeReads;
            seen = Look(false);
            reads = UI::treeReads - before;
        }
        EXPECT_EQ(reads, c.reads ? 1 : 0);
        EXPECT_EQ(seen, Look(true));
        UI::textMeasurer = nullptr;
    }
    // Not opened after a step, a steady frame reads the tree once.
    Reset();
    Build();
    Settle();
    UI::SteadyFrame steady;
    const long before = UI::treeReads;
    (void)UI::CollectDrawList();
    EXPECT_EQ(UI::treeReads - before, 1);
}

}  // namespace

namespace {

// A branch under an inactive object is read and laid out only when it comes
// into view or a query asks about it. Changes made to hidden branches, then
// shown, must look as they do when every branch is laid out every frame.
struct HeldChange {
    const char* name;
    std::function<void(Panels&)> apply;
    // Shown in the frame its layout changed: a held branch comes into view
    // settled, where laid out every frame it showed one frame half-settled.
    bool opensSettled = false;
};

// A label that fits its text inside a row that sizes it: the row places the
// label, and the label's fitter resizes what the row placed.
Text* FittedLabel(Panels& p, Transform* parent) {
    GameObject* row = Add(p, "LabelRow", parent, {0, 300}, {600, 50});
    auto* line = row->AddComponent<HorizontalLayoutGroup>();
    line->childControlHeight = true;
    line->childAlignment = TextAnchor::MiddleLeft;
    GameObject* label = Add(p, "Label", row->transform(), {0, 0}, {10, 10});
    label->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* text = label->AddComponent<Text>();
    text->text = "Sold";
    return text;
}

GameObject* Panel(Panels& p) { return p.fade->gameObject(); }
Text* Label(Panels& p) { return UI::Find<Text>(p.fade->transform(), "Label"); }

const std::vector<HeldChange>& HeldChanges() {
    static const std::vector<HeldChange> changes = {
        {"nothing", [](Panels&) {}},
        {"hidden details resized", [](Panels& p) { p.details->GetComponent<RectTransform>()->sizeDelta = {900, 80}; }},
        {"hidden details moved", [](Panels& p) { p.details->GetComponent<RectTransform>()->anchoredPosition = {0, -300}; }},
        {"details shown", [](Panels& p) { p.details->SetActive(true); }},
        {"details hidden", [](Panels& p) { p.details->SetActive(false); }},
        {"a fitted label in the panel", [](Panels& p) { FittedLabel(p, p.fade->transform()); }},
        {"panel hidden", [](Panels& p) { Panel(p)->SetActive(false); }},
        {"hidden list item added",
         [](Panels& p) { Add(p, "Added", p.list->transform(), {0, 0}, {480, 150})->AddComponent<Image>(); }},
        {"hidden grid cells larger", [](Panels& p) { p.grid->cellSize = {240, 100}; }},
        {"hidden label grows", [](Panels& p) { Label(p)->text = "Sold to the dealer across the road"; }},
        {"hidden panel scaled", [](Panels& p) { p.fade->transform()->SetLocalScale(Vector3(0.8f, 0.8f, 1)); }},
        {"details shown inside the hidden panel", [](Panels& p) { p.details->SetActive(true); }},
        {"panel shown", [](Panels& p) { Panel(p)->SetActive(true); }},
        {"label shrinks and the panel hides in one frame",
         [](Panels& p) {
             Label(p)->text = "Kept";
             Panel(p)->SetActive(false);
         }},
        {"label grows and the panel shows in one frame",
         [](Panels& p) {
             Label(p)->text = "Back on the lot for a week";
             Panel(p)->SetActive(true);
         },
         true},
        {"hidden canvas note moved",
         [](Panels& p) { UI::Find<RectTransform>(p.hidden->transform(), "Note")->anchoredPosition = {200, 100}; }},
        {"hidden canvas shown", [](Panels& p) { p.hidden->gameObject()->SetActive(true); }},
        {"panel hidden again", [](Panels& p) { Panel(p)->SetActive(false); }},
        {"hidden panel moved to the hud", [](Panels& p) { p.fade->transform()->SetParent(p.hud->transform(), false); }},
        {"a hidden list item destroyed", [](Panels& p) { DestroyImmediate(p.list->transform()->children()[1]->gameObject()); }},
        {"panel shown on the hud", [](Panels& p) { Panel(p)->SetActive(true); }},
    };
    return changes;
}

struct HoldHidden {
    explicit HoldHidden(bool on) { uistats::holdHidden = on; }
    ~HoldHidden() { uistats::holdHidden = true; }
};

// The drawer's view right after a step, then (askHidden) every object's
// rect as the game's queries see it, or only the shown ones' (so nothing lays
// a hidden branch out before it comes into view).
std::string HeldLook(bool askHidden) {
    std::ostringstream out;
    {
        UI::SteadyFrame drawer(true);
        for (const UIDrawItem& d : UI::CollectDrawList())
            out << d.graphic->gameObject()->name << ' ' << d.rect.x << ',' << d.rect.y << ',' << d.rect.width << ','
                << d.rect.height << '\n';
    }
    std::map<std::string, const GameObject*> named;
    for (auto* rt : FindObjectsOfType<RectTransform>(true))
        if (askHidden || rt->gameObject()->activeInHierarchy()) named[rt->gameObject()->name] = rt->gameObject();
    for (auto& [name, go] : named) {
        const Rect r = UI::GetScreenRect(go->GetComponent<RectTransform>());
        out << name << ' ' << r.x << ',' << r.y << ',' << r.width << ',' << r.height << '\n';
    }
    return out.str();
}

std::vector<std::string> PlayHeld(bool hold, bool askHidden) {
    carlot::test::ResetProcessState();
    Screen::width = 1920;
    Screen::height = 1080;
    HoldHidden mode(hold);
    Panels p = Build();
    auto& rt = Runtime::Current();
    std::vector<std::string> looks;
    for (const HeldChange& c : HeldChanges()) {
        c.apply(p);
        rt.Step(1.0f / 60.0f);
        looks.push_back(HeldLook(askHidden));
        rt.Step(1.0f / 60.0f);
        looks.push_back(HeldLook(askHidden));
    }
    return looks;
}

TEST_F(UIKeptLayout, HiddenBranchesLookAsIfLaidOutEveryFrame) {
    for (bool askHidden : {true, false}) {
        SCOPED_TRACE(askHidden ? "hidden objects asked about" : "only shown objects asked about");
        const std::vector<std::string> whole = PlayHeld(false, askHidden);
        const std::vector<std::string> held = PlayHeld(true, askHidden);
        ASSERT_EQ(whole.size(), held.size());
        for (size_t i = 0; i < whole.size(); ++i) {
            const bool settledEarly = i % 2 == 0 && HeldChanges()[i / 2].opensSettled;
            EXPECT_EQ(held[i], whole[settledEarly ? i + 1 : i])
                << "after \"" << HeldChanges()[i / 2].name << "\"" << (i % 2 ? ", a frame later" : "");
            if (settledEarly) {
                EXPECT_NE(whole[i], whole[i + 1]) << "the case shows the half-settled frame";
            }
        }
    }
}

int NodesBelow(const Transform* t) {
    int n = 0;
    for (const Transform* ch : t->children()) n += 1 + NodesBelow(ch);
    return n;
}

TEST_F(UIKeptLayout, AFrameReadsNothingUnderAnInactiveObject) {
    Panels p = Build();
    auto& rt = Runtime::Current();
    Settle();
    auto readInAFrame = [&rt] {
        const long before = uistats::nodesRead;
        rt.Step(1.0f / 60.0f);
        return uistats::nodesRead - before;
    };
    const long shown = readInAFrame();
    Panel(p)->SetActive(false);
    const long hidden = readInAFrame();
    EXPECT_EQ(shown - hidden, NodesBelow(p.fade->transform())) << "the panel itself is still read";
    Panel(p)->SetActive(true);
    EXPECT_GT(readInAFrame(), shown) << "coming into view, the panel catches up on what it missed";
    EXPECT_EQ(readInAFrame(), shown);
    HoldHidden whole(false);
    // The hidden canvas and the details, read too.
    EXPECT_EQ(readInAFrame(), shown + NodesBelow(p.hidden->transform()) + NodesBelow(p.details->transform()));
}

}  // namespace
