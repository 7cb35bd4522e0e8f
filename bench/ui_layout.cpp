// A frame's UI work with the kept layouts against laying every canvas out anew
// on every query (as each query did before): a HUD whose money text changes
// every frame, a shop list of sixty rows in a scroll view and a grid of cards.
// Each frame runs the layout pass, the drawer's draw list, two rect queries and
// a pointer hit, as the town's frame does.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Screen.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;

// Building the scene and the global reset at both ends are tied to this object's lifetime, so only
// one Panels may be alive at a time. Its two pointers are borrowed from objects it creates and
// must not be used after it is gone.
struct Panels {
    Text* money = nullptr;
    RectTransform* probe = nullptr;
    Panels() {
        ProcessState::ResetAll();
        Debug::SetEnabled(false);
        Screen::width = 1920;
        Screen::height = 1080;
        Canvas* hud = UI::CreateCanvas("Hud", 0);
        GameObject* m = UI::CreateObject("Money", hud->transform());
        m->AddComponent<Image>();
        auto* fit = m->AddComponent<ContentSizeFitter>();
        // Fitting both axes to the preferred size makes the panel's rect follow its text, so a
        // change of the money string reaches the parent's size as well as the text itself.
        fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        m->AddComponent<HorizontalLayoutGroup>()->childControlWidth = true;
        money = UI::CreateObject("MoneyText", m->transform())->AddComponent<Text>();
        Canvas* shop = UI::CreateCanvas("Shop", 3);
        GameObject* view = UI::CreateObject("View", shop->transform());
        view->GetComponent<RectTransform>()->SetSize({600, 700});
        view->AddComponent<Image>();
        view->AddComponent<Mask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* content = UI::CreateObject("Content", view->transform());
        auto* crt = content->GetComponent<RectTransform>();
        // The anchors span the view's full width along its top edge and the pivot is top centre,
        // so with a zero sizeDelta the list is as wide as the view and hangs down from its top.
        // The height is left to the fitter below.
        crt->anchorMin = {0, 1};
        crt->anchorMax = {1, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {0, 0};
        content->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = crt;
        // Sixty rows set 80 high ask for 4800 units against a view of 700, so most of the list
        // lies beyond the mask. Every row also lays out three texts of its own, 180 in all.
        for (int i = 0; i < 60; ++i) {
            GameObject* row = UI::CreateObject("Row" + std::to_string(i), content->transform());
            row->GetComponent<RectTransform>()->SetSize({580, 80});
            row->AddComponent<Image>();
            row->AddComponent<Button>();
            auto* line = row->AddComponent<HorizontalLayoutGroup>();
            line->childControlWidth = true;
            for (const char* part : {"Name", "Price", "Year"}) {
                GameObject* t = UI::CreateObject(std::string(part) + std::to_string(i), row->transform());
                t->AddComponent<Text>()->text = std::string(part) + " " + std::to_string(i);
            }
        }
        Canvas* cards = UI::CreateCanvas("Cards", 2);
        GameObject* grid = UI::CreateObject("Grid", cards->transform());
        grid->GetComponent<RectTransform>()->SetSize({900, 900});
        grid->AddComponent<GridLayoutGroup>()->cellSize = {140, 100};
        for (int i = 0; i < 40; ++i) {
            GameObject* card = UI::CreateObject("Card" + std::to_string(i), grid->transform());
            card->AddComponent<Image>();
            UI::CreateObject("CardText" + std::to_string(i), card->transform())->AddComponent<Text>()->text = "Card";
        }
        // The probe is the scrolled content, whose height comes from its rows, so asking for its
        // rect needs the list's layout and not just one fixed rectangle.
        probe = crt;
    }
    ~Panels() { ProcessState::ResetAll(); }
};

void BM_UiFrame(benchmark::State& state) {
    // Argument 1 throws the layouts away before each step, argument 0 keeps them.
    const bool afresh = state.range(0) == 1;
    Panels p;
    long frame = 0;
    // The counter keeps running across benchmarks, so its value is taken after the scene is built
    // and only the difference is reported.
    const long before = UI::canvasLayouts;
    for (auto _ : state) {
        // The division is whole-numbered: frames 0 to 29 write "$ 1000" and frame 30 writes "$
        // 1001". The string is assigned on every frame, but its content differs only on every
        // thirtieth.
        p.money->text = "$ " + std::to_string(1000 + (frame++ / 30));  // the read-out ticks now and then
        // Called before each of the five steps, so in afresh mode none of them can profit from a
        // layout that the step before it worked out.
        auto query = [&] {
            if (afresh) UI::ForgetLayout();
        };
        query();
        UI::UpdateLayout();
        query();
        benchmark::DoNotOptimize(UI::CollectDrawList());
        query();
        benchmark::DoNotOptimize(UI::GetScreenRect(p.probe));
        query();
        benchmark::DoNotOptimize(UI::GetScreenRect(p.money));
        query();
        // This is the middle of the 1920 by 1080 screen set up in Panels; change both together.
        benchmark::DoNotOptimize(UI::Raycast(Vector2(960, 540)));
    }
    state.counters["canvas_layouts_per_frame"] = (double)(UI::canvasLayouts - before) / (double)state.iterations();
}
BENCHMARK(BM_UiFrame)->ArgName("afresh")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main(), so this benchmark has to be a program of its own and cannot be linked with
// another that does the same.
BENCHMARK_MAIN();
