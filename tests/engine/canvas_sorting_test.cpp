// A canvas inside another that overrides the sorting: drawn and hit as a
// layer of its own at its order, above or below the other screens.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/UI.h"
#include "support/ProcessState.h"

using namespace engine;

namespace {

Button* MakeButton(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* img = UI::Create<Image>(name, parent);
    auto* rt = img->GetComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->SetSize(size);
    return img->gameObject()->AddComponent<Button>();
}

TEST(CanvasSorting, ANestedCanvasThatOverridesSortingIsHitAtItsOwnOrder) {
    carlot::test::ResetProcessState();
    Screen::width = 1280;
    Screen::height = 720;
    // The HUD's button in the middle, a full-screen sheet over it on a higher canvas.
    Canvas* hud = UI::CreateCanvas("Hud", 10);
    Button* target = MakeButton("Target", hud->transform(), {0, 0}, {200, 100});
    Canvas* sheetCanvas = UI::CreateCanvas("Sheet", 80);
    Button* sheet = MakeButton("Sheet", sheetCanvas->transform(), {0, 0}, {1920, 1080});
    const Vector2 mid{640, 360};
    ASSERT_EQ(UI::HitTest(mid), sheet);

    auto* layer = target->gameObject()->AddComponent<Canvas>();
    struct Case {
        const char* name;
        bool override;
        int order;
        Selectable* hit;
    };
    const Case cases[] = {
        {"a plain nested canvas draws with its root", false, 2000, sheet},
        {"overriding above the sheet", true, 2000, target},
        {"overriding between the two roots", true, 50, sheet},
        {"overriding below its own root", true, 0, sheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->overrideSorting = c.override;
        layer->sortingOrder = c.order;
        EXPECT_EQ(UI::HitTest(mid), c.hit);
    }
    // Lifted, it still sits where its parent lays it out and hides with it.
    layer->overrideSorting = true;
    layer->sortingOrder = 2000;
    EXPECT_EQ(UI::HitTest({640 + 200, 360}), sheet);
    hud->gameObject()->SetActive(false);
    EXPECT_EQ(UI::HitTest(mid), sheet);
    hud->gameObject()->SetActive(true);
    Destroy(layer);
    Runtime::Current().StepFrames(1, 0.05f);
    EXPECT_EQ(UI::HitTest(mid), sheet);
    carlot::test::ResetProcessState();
}

}  // namespace
