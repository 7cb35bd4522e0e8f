// The radial menu: pointer angle to sector, the dead zone, hover and press rules.
#include <gtest/gtest.h>

#include "PanelTestWorld.h"
#include "base/hub/UIEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "ui/panels/CircleMenu.h"

using engine::Vector2;
using paneltest::PanelID;
using paneltest::PanelWorld;

namespace {

// A panel world holding one circle menu and the record it is opened with. The menu receives a
// pointer to the slots member, so a lock changed here before Open() is what the menu shows. Both
// callbacks' results are gathered in the two vectors, and the handler captures this, so the struct
// must stay where it was built.
struct CircleWorld {
    PanelWorld world;
    CircleMenu* menu = nullptr;
    CircleMenu::CircleMenuSlots slots;
    std::vector<int> chosen;
    std::vector<int> stateAtChoice;

    explicit CircleWorld(int slotCount, int buttons = 8) {
        menu = world.MakePanel<CircleMenu>(PanelID::CircleMenu, {true});
        menu->PanelRoot()->SetActive(false);
        // Sectors and pivots are pushed in step, so index i means the same sector in both lists.
        // The default of 8 buttons is the upper limit for the slot count.
        for (int i = 0; i < buttons; ++i) {
            menu->buttonImages.push_back(engine::UI::Create<engine::Image>("Sector", menu->transform()));
            auto* pivot = engine::UI::Create<engine::RectTransform>("Pivot", menu->transform());
            engine::UI::Create<engine::Image>("Icon", pivot->transform());
            menu->pivots.push_back(pivot->transform());
        }
        menu->titleText = engine::UI::Create<engine::Text>("Title", menu->transform());
        menu->descText = engine::UI::Create<engine::Text>("Desc", menu->transform());
        // Registered with the UI manager before Start(), since Open() only raises the hub event
        // and relies on the manager to find the panel.
        world.ui->AllPanels.push_back(menu);
        for (int i = 0; i < slotCount; ++i) {
            auto data = std::make_shared<CircleMenuData>();
            data->id = "slot" + std::to_string(i);
            data->title = "Title " + std::to_string(i);
            data->desc = "Desc " + std::to_string(i);
            slots.slots.push_back({data, false});
        }
        // Notes the UI state at the moment of the choice as well as the index, so that a test can
        // tell whether the menu had already closed when the handler ran.
        slots.selectIndex.Add(menu, [this](int i) {
            chosen.push_back(i);
            stateAtChoice.push_back(world.State());
        });
        world.Start();
    }
    void Open() { EventManager::UIEvents.OpenPanelEvent.Invoke(PanelID::CircleMenu, PanelData(&slots)); }
};

// Sectors run clockwise from straight up. With 7 slots one sector spans about 51.43 degrees, so
// straight down is 180 / 51.43 = 3.5, index 3, and left is 270 / 51.43 = 5.25, index 5.
TEST(CircleMenu, SevenSlotsAngleToIndex) {
    struct Case {
        const char* where;
        Vector2 p;
        int index;
    };
    const float step = 360.0f / 7.0f;
    // Sine goes to x and cosine to y because the angle is measured clockwise from up. The radius
    // of 0.3 keeps the point well outside the dead zone around (0.5, 0.5).
    auto at = [](float degrees) {
        const float r = degrees * engine::Mathf::Deg2Rad;
        return Vector2(0.5f + 0.3f * std::sin(r), 0.5f + 0.3f * std::cos(r));
    };
    // The dead zone is a square, not a circle: (0.549, 0.451) lies about 0.069 from the centre yet
    // is still inside, because neither axis is 0.05 away. A point at exactly 0.05 on one axis
    // already counts as a sector.
    const Case cases[] = {
        {"straight up", {0.5f, 0.9f}, 0},
        {"just left of up", {0.49f, 0.9f}, 6},
        {"just right of up", {0.51f, 0.9f}, 0},
        {"inside sector 1", at(step * 1.5f), 1},
        {"right below the second border", at(step * 2.0f - 0.5f), 1},
        {"just past the second border", at(step * 2.0f + 0.5f), 2},
        {"straight down", {0.5f, 0.1f}, 3},
        {"left", {0.1f, 0.5f}, 5},
        {"dead zone centre", {0.5f, 0.5f}, -1},
        {"dead zone corner", {0.549f, 0.451f}, -1},
        {"on the border 0.55 counts as outside", {0.55f, 0.5f}, 1},
        {"on the border 0.45 counts as outside", {0.45f, 0.5f}, 5},
        {"on the border y 0.55", {0.5f, 0.55f}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CircleMenu::IndexAt(c.p, 7), c.index) << c.where;
}

TEST(CircleMenu, BuildsOneSectorPerSlot) {
    CircleWorld w(7);
    w.slots.slots[2].isLock = true;
    w.Open();
    EXPECT_EQ(w.world.State(), 7);
    EXPECT_EQ(w.menu->buttonCount, 7);
    // The fixture has eight sector images for seven slots, so the last one has to be switched off.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.menu->buttonImages[i]->gameObject()->activeSelf(), i < 7) << i;
    // A sector fills its seventh of the circle less 0.01, about 0.133, which leaves a gap to the
    // next one.
    EXPECT_NEAR(w.menu->buttonImages[0]->fillAmount, 1.0f / 7 - 0.01f, 1e-6f);
    EXPECT_EQ(w.menu->buttonImages[2]->color, w.menu->lockColor);
    EXPECT_EQ(w.menu->buttonImages[3]->color, w.menu->defColor);
    EXPECT_EQ(w.menu->CurMenuIndex, -1);
}

// Moves the pointer through a free sector, the dead zone and a locked sector, checking that
// leaving a sector undoes what entering it changed.
TEST(CircleMenu, HoverHighlightsAndRestores) {
    CircleWorld w(7);
    w.slots.slots[4].isLock = true;
    w.Open();
    w.menu->UpdatePointer({0.5f, 0.9f});
    EXPECT_EQ(w.menu->CurMenuIndex, 0);
    EXPECT_EQ(w.menu->buttonImages[0]->color, w.menu->selectedColor);
    EXPECT_FLOAT_EQ(w.menu->buttonImages[0]->transform()->localScale().x, 1.1f);
    EXPECT_EQ(w.menu->titleText->text, "Title 0");
    // The raised sector is drawn over its neighbours, and its name over it.
    EXPECT_GT(w.menu->buttonImages[0]->transform()->GetSiblingIndex(),
              w.menu->buttonImages[1]->transform()->GetSiblingIndex());
    // Raising only the image would cover the sector's own icon, so its pivot has to move above it
    // as well.
    EXPECT_GT(w.menu->pivots[0]->GetSiblingIndex(), w.menu->buttonImages[0]->transform()->GetSiblingIndex());
    // Into the dead zone: texts cleared, colour and scale back.
    w.menu->UpdatePointer({0.5f, 0.5f});
    EXPECT_EQ(w.menu->CurMenuIndex, -1);
    EXPECT_EQ(w.menu->titleText->text, "");
    EXPECT_EQ(w.menu->descText->text, "");
    EXPECT_EQ(w.menu->buttonImages[0]->color, w.menu->defColor);
    EXPECT_FLOAT_EQ(w.menu->buttonImages[0]->transform()->localScale().x, 1.0f);
    // A locked sector keeps its lock colour and size and greys the texts.
    w.menu->UpdatePointer({0.5f, 0.1f});
    EXPECT_EQ(w.menu->CurMenuIndex, 3);
    // Offset (-0.2, -0.3) from the centre is about 213.7 degrees clockwise from up; divided by
    // 51.43 that is 4.16, the locked sector 4.
    w.menu->UpdatePointer({0.3f, 0.2f});
    EXPECT_EQ(w.menu->CurMenuIndex, 4);
    EXPECT_EQ(w.menu->buttonImages[3]->color, w.menu->defColor);
    EXPECT_EQ(w.menu->buttonImages[4]->color, w.menu->lockColor);
    EXPECT_FLOAT_EQ(w.menu->buttonImages[4]->transform()->localScale().x, 1.0f);
    EXPECT_EQ(w.menu->titleText->color, w.menu->textLockColor);
}

// CheckClose() stands for the press. It acts on the sector last set by UpdatePointer(), so the
// pointer has to be moved first.
TEST(CircleMenu, PressRules) {
    struct Case {
        const char* name;
        Vector2 pointer;
        bool locked;
        bool closes;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {"free sector chooses it", {0.5f, 0.9f}, false, true, {0}},
        {"locked sector closes without a choice", {0.5f, 0.9f}, true, true, {}},
        {"dead zone keeps the menu open", {0.5f, 0.5f}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleWorld w(7);
        w.slots.slots[0].isLock = c.locked;
        w.Open();
        w.menu->UpdatePointer(c.pointer);
        w.menu->CheckClose();
        EXPECT_EQ(w.chosen, c.chosen);
        EXPECT_EQ(w.menu->IsShown(), !c.closes);
        // State 7 is the open circle menu and 1 is the game, so a press in the dead zone has to
        // leave it at 7.
        EXPECT_EQ(w.world.State(), c.closes ? 1 : 7);
        // The handler runs with the UI already back in the game.
        for (int s : w.stateAtChoice) EXPECT_EQ(s, 1);
    }
}

// Escape has to drop the highlighted sector without reporting it. The second Open() reads the same
// record again, so a lock added in between shows and the old selection is back to -1.
TEST(CircleMenu, EscapeClosesWithoutAChoiceAndReopeningShowsNewLocks) {
    CircleWorld w(3);
    w.Open();
    w.menu->UpdatePointer({0.5f, 0.9f});
    w.world.ui->ClickEscape();
    EXPECT_FALSE(w.menu->IsShown());
    EXPECT_TRUE(w.chosen.empty());
    w.slots.slots[1].isLock = true;
    w.Open();
    EXPECT_EQ(w.menu->buttonImages[1]->color, w.menu->lockColor);
    EXPECT_EQ(w.menu->CurMenuIndex, -1);
}

// Covers both ends of the allowed range: no slot at all, and nine slots for the fixture's eight
// buttons. Neither may produce a choice, and the UI has to end up back in the game.
TEST(CircleMenu, RecordsThatDoNotFitAreRefused) {
    struct Case {
        const char* name;
        int slots;
    };
    for (const Case& c : {Case{"no slots", 0}, Case{"more slots than buttons", 9}}) {
        SCOPED_TRACE(c.name);
        CircleWorld w(c.slots);
        w.Open();
        // A frame passes before and after the pointer and press calls, so the menu's own per-frame
        // work also runs on the refused record.
        engine::Runtime::Current().Step(1.0f / 60.0f);
        w.menu->UpdatePointer({0.2f, 0.2f});  // would index past the slots
        w.menu->CheckClose();
        EXPECT_TRUE(w.chosen.empty());
        engine::Runtime::Current().Step(1.0f / 60.0f);
        EXPECT_FALSE(w.menu->IsShown());
        EXPECT_EQ(w.world.State(), 1);
    }
}

// Full right is 90 degrees clockwise from up. With four slots a sector spans 90 degrees, so the
// stick points exactly at the border between 0 and 1, and the border belongs to the later sector.
TEST(CircleMenu, RightStickChoosesTheSector) {
    CircleWorld w(4);
    w.Open();
    engine::Input::InjectGamepadConnected(true);
    engine::Input::InjectGamepadStick(engine::GamepadStick::Right, Vector2(1.0f, 0.0f));
    engine::Runtime::Current().Step(1.0f / 60.0f);
    EXPECT_EQ(w.menu->CurMenuIndex, 1);
    // The south button is the press on a gamepad; it takes the sector the stick selected in the
    // frame before.
    engine::Input::InjectGamepadButton(engine::GamepadButton::South, true);
    engine::Runtime::Current().Step(1.0f / 60.0f);
    EXPECT_EQ(w.chosen, std::vector<int>{1});
}

// Both texts come from the id: the title key is the prefix plus the id, and the description key
// adds Desc. The copy data holds the keys, not the translated texts, one per line.
TEST(CircleMenu, SlotKeysAndCopyText) {
    CircleMenuData d;
    d.id = "lights";
    d.Localize();
    EXPECT_EQ(d.title, engine::Localization::Get("circleMenu_lights"));
    EXPECT_EQ(d.desc, engine::Localization::Get("circleMenu_lightsDesc"));
    EXPECT_EQ(d.GetCopyData(), "circleMenu_lights\ncircleMenu_lightsDesc");
}

}  // namespace
