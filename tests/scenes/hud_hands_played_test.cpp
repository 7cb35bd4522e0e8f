// The town screen as a player meets it: the balance on the HUD following a
// purchase, every hand item taken from the Tab wheel, the pause panel's
// respawn, the prompt naming the interact binding after a rebind and on a
// gamepad, and a sale site that lists every owned car.
#include <gtest/gtest.h>

#include "support/PlayedInput.h"
#include "support/SceneTest.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/ICar.h"
#include "core/money/CashCalls.h"
#include "engine/input/Input.h"
#include "engine/resources/Localization.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"
#include "progression/SkillManager.h"
#include "trading/CarBuyPanel.h"
#include "trading/CarInfoPanels.h"
#include "trading/CarSeller.h"
#include "trading/tablet/SaleSite.h"
#include "trading/tablet/Tablet.h"
#include "ui/input/GameControls.h"
#include "ui/input/InputManager.h"
#include "ui/input/KeyHint.h"
#include "ui/interaction/PlayerInteract.h"
#include "ui/inventory/InventoryWheel.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/panels/CircleMenu.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/FirstPerson.h"
#include "ui/widgets/MenuFocus.h"
#include "ui/widgets/UIWidgets.h"
#include "ui/dev/DevPanel.h"
#include "ui/dev/DeveloperSettings.h"
#include "scenes/DevCarCommands.h"
#include "office/Office.h"

namespace {

using carlot::test::ClickOn;
using carlot::test::Tap;
using engine::Key;
using engine::Vector3;

class HudHandsPlayed : public carlot::test::SceneTest {
protected:
    HudHandsPlayed() : SceneTest("carlot_hud_hands") {}
    void SetUp() override {
        SceneTest::SetUp();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        StartedGameAt(10, 1);
        LoadTown();
        inv = EventManager::PlayerEvents.Inventory();
        ASSERT_NE(inv, nullptr);
    }
    PlayerInventory* inv = nullptr;
};

TEST_F(HudHandsPlayed, TheBalanceIsOnTheHudAndFollowsAPurchase) {
    auto* cash = engine::FindObjectOfType<CashDisplayer>();
    auto* coin = engine::FindObjectOfType<HVCoinDisplayer>();
    ASSERT_TRUE(cash && cash->text && coin && coin->text);
    EXPECT_TRUE(cash->text->gameObject()->activeInHierarchy());
    EXPECT_EQ(cash->text->text, CashManager::GetCash());
    EXPECT_FALSE(cash->text->text.empty());
    EXPECT_EQ(coin->text->text, CashManager::GetHVCoin());
    const std::string before = cash->text->text;
    const engine::Color rest = cash->text->color;

    // Bought from a seller with the buy button.
    CarSeller* seller = nullptr;
    for (int f = 0; f < 600 && !seller; ++f) {
        auto all = engine::FindObjectsOfType<CarSeller>();
        if (!all.empty()) seller = all.front();
        Frames(1);
    }
    ASSERT_NE(seller, nullptr);
    CashManager::AddCash(200000.0f, false);
    Frames(1);
    const std::string rich = cash->text->text;
    EXPECT_NE(rich, before);
    Frames(60);  // the gain's flash is over
    seller->OnInteract();
    CarBuyPanel* panel = nullptr;
    for (int f = 0; f < 900; ++f) {
        Frames(1);
        panel = engine::FindObjectOfType<CarBuyPanel>();
        if (panel && panel->IsShown() && !panel->Busy()) break;
    }
    ASSERT_TRUE(panel && panel->IsShown());
    const float cashBefore = CashManager::cash->cash;
    panel->Click_Buy();
    for (int f = 0; f < 600 && CashManager::cash->cash == cashBefore; ++f) Frames(1);
    ASSERT_LT(CashManager::cash->cash, cashBefore);
    EXPECT_EQ(cash->text->text, CashManager::GetCash());
    EXPECT_NE(cash->text->text, rich);
    // A loss flashes red, then the text settles in its own colour.
    EXPECT_TRUE(cash->balance.pulsing);
    EXPECT_GT(cash->text->color.r, cash->text->color.g);
    Frames(90);
    EXPECT_FALSE(cash->balance.pulsing);
    EXPECT_NEAR(cash->text->color.g, rest.g, 1e-3f);
}

TEST_F(HudHandsPlayed, TabOpensTheWheelAndEveryHandItemCanBeTaken) {
    inv->AddTablet();
    inv->AddHammer();
    inv->AddBeer(1);
    inv->AddMetal();
    SkillManager* sm = EventManager::SkillEvents.SkillManager();
    carlot::test::LearnInTree(sm->Find("carWashMachine"));
    auto* wheel = engine::FindObjectOfType<CircleMenu>(true);
    ASSERT_NE(wheel, nullptr);
    // Each item by its sector: the pointer on the sector's name, a click.
    for (int id : {1, 2, 3, 4, 5, 0, 6}) {
        SCOPED_TRACE(id);
        Tap(Key::Tab);
        ASSERT_TRUE(wheel->IsShown());
        ASSERT_EQ(wheel->buttonCount, InventoryWheel::kSlots);
        EXPECT_FALSE(wheel->menu->slots[(size_t)id].isLock);
        engine::Transform* icon = wheel->pivots[(size_t)id]->GetChild(0);
        ClickOn(icon->gameObject()->GetComponent<engine::RectTransform>());
        Frames(40);
        EXPECT_FALSE(wheel->IsShown());
        // Scrap metal empties the hands.
        const int held = id == 6 ? 0 : id;
        EXPECT_EQ(inv->currentItemID, held);
        if (held != 0) {
            EXPECT_TRUE(inv->inventoryList[(size_t)held]->activeSelf());
            Tap(Key::Tab);  // the wheel puts the item away
            Tap(Key::Escape);
            Frames(30);
        }
    }
    // A locked slot is drawn locked and cannot be taken: the lockpick is not on the wheel.
    inv->beerCount = 0;
    Tap(Key::Tab);
    EXPECT_TRUE(wheel->menu->slots[4].isLock);
    Tap(Key::Escape);
}

TEST_F(HudHandsPlayed, TheNumberKeyWithoutATabletSaysWhereToGetOne) {
    ASSERT_EQ(inv->tabletCount, 0);
    Tap(Key::Digit1);
    Frames(5);
    bool told = false;
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
        told |= t->gameObject()->activeInHierarchy() &&
                t->text == engine::Localization::Get("tablet_not_avaliable_notification");
    EXPECT_TRUE(told);
    EXPECT_EQ(inv->currentItemID, 0);
}

// The HUD item bar as a touch screen uses it: a locked item's button says why,
// a usable one takes its item into the hand.
TEST_F(HudHandsPlayed, TheItemBarTakesEveryUsableItemAndExplainsTheLockedOnes) {
    auto touch = [](engine::Component* c) {
        const engine::Rect r = engine::UI::GetScreenRect(c);
        const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        Frames(1);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        Frames(3);
    };
    auto toasted = [](const std::string& key) {
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            if (t->gameObject()->activeInHierarchy() && t->text == engine::Localization::Get(key)) return true;
        return false;
    };
    SkillManager* sm = EventManager::SkillEvents.SkillManager();
    struct Case {
        int button, item;
        const char* notice;
        std::function<void()> makeUsable;
    };
    const Case cases[] = {
        {1, 1, "tablet_not_avaliable_notification", [&] { inv->AddTablet(); }},
        {2, 5, "hammer_not_avaliable_notification", [&] { inv->AddHammer(); }},
        {3, 4, "coffee_not_avaliable_notification", [&] { inv->AddBeer(1); }},
        {4, 3, "wash_gun_not_avaliable_notification", [&] { carlot::test::LearnInTree(sm->Find("carWashMachine")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        engine::Button* button = inv->inventoryItemButtons[(size_t)c.button].get();
        engine::GameObject* lock = inv->inventoryItemButtonsChilds[(size_t)c.button].get();
        ASSERT_TRUE(button && lock);
        EXPECT_TRUE(button->gameObject()->activeInHierarchy());
        EXPECT_FALSE(button->interactable);
        EXPECT_TRUE(lock->activeSelf());
        touch(button);
        EXPECT_TRUE(toasted(c.notice));
        EXPECT_EQ(inv->currentItemID, 0);

        c.makeUsable();
        EXPECT_TRUE(button->interactable);
        EXPECT_FALSE(lock->activeSelf());
        touch(button);
        EXPECT_EQ(inv->currentItemID, c.item);
        EXPECT_TRUE(inv->inventoryList[(size_t)c.item]->activeSelf());
        inv->TakeItem(0);
    }
    // The sponge is known from the start: its button is open in a new game.
    engine::Button* sponge = inv->inventoryItemButtons[5].get();
    ASSERT_TRUE(sponge);
    EXPECT_TRUE(sponge->interactable);
    touch(sponge);
    EXPECT_EQ(inv->currentItemID, 2);
}

TEST_F(HudHandsPlayed, RespawnReturnsThePlayerToTheOfficeAndWaitsWhileHeIsAway) {
    engine::GameObject* player = Player();
    engine::GameObject* spawn = engine::GameObject::FindWithTag("Respawn");
    ASSERT_TRUE(player && spawn);
    player->transform()->SetPosition({-40.0f, 0.2f, 20.0f});
    Frames(10);
    UI_Manager* ui = EventManager::UIEvents.UIManager();
    Tap(Key::Escape);
    ASSERT_EQ(ui->mainState, UI_Manager::MainState::Pause);
    PausePanel* pause = ui->pausePanel.get();
    ASSERT_TRUE(pause && pause->respawnBttn && pause->respawnBttn->interactable);
    EXPECT_TRUE(pause->saveBttn->interactable);
    ClickOn(pause->respawnBttn.get());
    Frames(20);
    EXPECT_NE(ui->mainState, UI_Manager::MainState::Pause);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), spawn->transform()->position()), 0.6f);

    // Hidden (in a car, in a talk): neither Save nor Respawn.
    player->SetActive(false);
    Tap(Key::Escape);
    ASSERT_EQ(ui->mainState, UI_Manager::MainState::Pause);
    EXPECT_FALSE(pause->respawnBttn->interactable);
    EXPECT_FALSE(pause->saveBttn->interactable);
    Tap(Key::Escape);
    player->SetActive(true);
}

// A menu worked without the mouse: the arrows move a framed focus down the
// pause column and Enter presses it; the pad's d-pad and A do the same.
TEST_F(HudHandsPlayed, MenusTakeTheArrowsAndEnterAndFrameTheFocus) {
    engine::GameObject* player = Player();
    engine::GameObject* spawn = engine::GameObject::FindWithTag("Respawn");
    ASSERT_TRUE(player && spawn);
    auto* focus = engine::FindObjectOfType<MenuFocus>();
    ASSERT_NE(focus, nullptr);
    engine::Transform* frameT = focus->transform()->Find("MenuFocusFrame");
    ASSERT_NE(frameT, nullptr);
    engine::GameObject* frame = frameT->gameObject();
    player->transform()->SetPosition({-40.0f, 0.2f, 20.0f});
    Frames(10);
    UI_Manager* ui = EventManager::UIEvents.UIManager();
    Tap(Key::Escape);
    ASSERT_EQ(ui->mainState, UI_Manager::MainState::Pause);
    PausePanel* pause = ui->pausePanel.get();
    auto named = [&](const char* name) { return engine::UI::Find<engine::Button>(pause->transform(), name); };
    EXPECT_EQ(focus->Focused(), nullptr);
    EXPECT_FALSE(frame->activeSelf());
    const std::pair<Key, const char*> steps[] = {{Key::DownArrow, "Resume"},
                                                 {Key::DownArrow, "Save"},
                                                 {Key::DownArrow, "Respawn"},
                                                 {Key::UpArrow, "Save"},
                                                 {Key::DownArrow, "Respawn"}};
    for (const auto& [key, name] : steps) {
        SCOPED_TRACE(name);
        Tap(key);
        ASSERT_NE(named(name), nullptr);
        EXPECT_EQ(focus->Focused(), named(name));
        EXPECT_TRUE(frame->activeSelf());
    }
    Tap(Key::Enter);
    Frames(20);
    EXPECT_NE(ui->mainState, UI_Manager::MainState::Pause);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), spawn->transform()->position()), 0.6f);
    // Walking again: no focus, no frame.
    EXPECT_EQ(focus->Focused(), nullptr);
    EXPECT_FALSE(frame->activeSelf());

    // The pad: d-pad down to Resume, A resumes.
    auto pad = [](engine::GamepadButton b) {
        engine::Input::InjectGamepadButton(b, true);
        Frames(1);
        engine::Input::InjectGamepadButton(b, false);
        Frames(2);
    };
    engine::Input::InjectGamepadConnected(true, "Pad");
    Tap(Key::Escape);
    ASSERT_EQ(ui->mainState, UI_Manager::MainState::Pause);
    pad(engine::GamepadButton::DpadDown);
    EXPECT_EQ(focus->Focused(), named("Resume"));
    pad(engine::GamepadButton::South);
    Frames(10);
    EXPECT_NE(ui->mainState, UI_Manager::MainState::Pause);
    engine::Input::InjectGamepadConnected(false);
}

TEST_F(HudHandsPlayed, ThePromptNamesTheInteractBindingAfterARebindAndOnAGamepad) {
    engine::GameObject* player = Player();
    // Before the office door on the porch, facing it.
    player->transform()->SetPosition({9.6f, 0.2f, -14.0f});
    player->GetComponentInChildren<FirstPersonLook>()->rotation = {180.0f, 0.0f};
    Frames(30);
    auto* interact = player->GetComponent<PlayerInteract>();
    ASSERT_NE(interact->triggerInteract, nullptr);
    auto* prompt = EventManager::UIEvents.UIManager()->miniPanels.displayer.get();
    ASSERT_TRUE(prompt && prompt->activeInHierarchy());
    KeyHint* key = prompt->GetComponentInChildren<KeyHint>();
    ASSERT_TRUE(key && key->label);
    EXPECT_EQ(key->label->text, "E");

    // Rebound to F: the prompt says F on the next frame.
    engine::InputAction* action = InputManager::Instance()->controls->asset->FindAction("Player/Interact");
    ASSERT_NE(action, nullptr);
    action->ApplyBindingOverride(0, "<Keyboard>/f");
    Frames(2);
    EXPECT_EQ(key->label->text, "F");

    // A gamepad used (a jump on its A button): its button, and the HUD hints name pad buttons too.
    engine::Input::InjectGamepadConnected(true, "Pad");
    engine::Input::InjectGamepadButton(engine::GamepadButton::South, true);
    Frames(2);
    engine::Input::InjectGamepadButton(engine::GamepadButton::South, false);
    Frames(30);
    EXPECT_EQ(key->label->text, "X");
    bool padHint = false;
    for (KeyHint* h : engine::FindObjectsOfType<KeyHint>())
        padHint |= h->action == "Player/Inventory" && h->label && h->label->text.rfind("[Y]", 0) == 0;
    EXPECT_TRUE(padHint);
    // The keyboard again (a shift tap): F, which opens the door.
    Frames(40);  // landed from the jump, still before the door
    Tap(Key::LeftShift);
    EXPECT_EQ(key->label->text, "F");
    Tap(Key::F);
    Frames(60);
    EXPECT_TRUE(EventManager::OfficeEvents.Office()->isOpen);
    action->RemoveAllBindingOverrides();
}

TEST_F(HudHandsPlayed, TheSaleSiteListsAllSevenOwnedCars) {
    // The developer panel's cars, owned at no cost.
    DeveloperSettings::SetEnabled(true);
    StartedGameAt(10, 1);
    LoadTown();
    inv = EventManager::PlayerEvents.Inventory();
    Tap(Key::F2);
    Frames(10);
    auto* dev = engine::FindObjectOfType<DevPanel>();
    ASSERT_TRUE(dev && dev->isDrivable);
    dev->isDrivable->SetIsOnWithoutNotify(true);
    engine::Button* create = engine::UI::Find<engine::Button>(dev->transform(), "CreateCar");
    ASSERT_NE(create, nullptr);
    // Up to seven with the cars a new game starts with.
    ASSERT_TRUE(EventManager::OfficeEvents.GetAllCars.IsSet());
    for (int i = 0; i < 7 && EventManager::OfficeEvents.GetAllCars().size() < 7; ++i) {
        Player()->transform()->SetPosition({-20.0f + 6.0f * (float)i, 0.2f, -4.0f});
        Frames(2);
        ASSERT_TRUE(engine::UI::ClickCenter(create)) << i;
        Frames(10);
    }
    Tap(Key::F2);
    Frames(10);
    ASSERT_EQ(EventManager::OfficeEvents.GetAllCars().size(), 7u);

    inv->AddTablet();
    Tap(Key::Digit1);
    Frames(60);
    auto* tablet = dynamic_cast<Tablet*>(inv->tablet.get());
    ASSERT_TRUE(tablet && tablet->gameObject()->activeInHierarchy());
    auto* app = engine::UI::Find<engine::Button>(tablet->opener->panels[0]->transform(), "App_tablet_app_sale");
    ASSERT_TRUE(app && engine::UI::ClickCenter(app));
    Frames(10);
    auto* site = engine::FindObjectOfType<Tablet_CarSaleSite>();
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->listedCars.size(), 7u);
    std::set<ICar*> seen;
    auto rows = [&] {
        for (auto& r : site->carSlots)
            if (r && r->gameObject()->activeSelf()) seen.insert(r->car);
    };
    rows();
    // Down through the list with its arrow until the last car shows.
    for (int i = 0; i < 6 && site->scrollDown->activeSelf(); ++i) {
        ASSERT_TRUE(engine::UI::ClickCenter(site->scrollDown->GetComponent<engine::Button>()));
        Frames(2);
        rows();
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_FALSE(site->scrollDown->activeSelf());
    EXPECT_TRUE(site->scrollUp->activeSelf());

    // A car's post: its kit badges, and the body-part diagram behind its button.
    Tablet_CarSlot* row = site->carSlots[0].get();
    ASSERT_TRUE(row && row->car);
    auto car = row->car->GetCarData();
    car->currentKits = {CarData::CarKit::Turbo};
    car->buyPrice = 5000;  // as bought: the diagram is open without the skill
    car->damagedParts.clear();
    car->damagedParts.push_back({CarPartController::CarPartID::Hood, CarPartController::CarPartState::Changed});
    ASSERT_TRUE(engine::UI::ClickCenter(engine::UI::Find<engine::Button>(row->transform(), "Open")));
    Frames(10);
    Tablet_PostPanel* post = site->postPanel.get();
    ASSERT_TRUE(post && post->gameObject()->activeInHierarchy());
    ASSERT_EQ(post->items.size(), 6u);
    for (const auto& item : post->items) {
        SCOPED_TRACE((int)item.kit);
        EXPECT_EQ(item.kitSlot->activeInHierarchy(), item.kit == CarData::CarKit::Turbo);
    }
    ASSERT_TRUE(post->damagePanel);
    EXPECT_FALSE(post->damagePanel->gameObject()->activeInHierarchy());
    auto* toggle = engine::UI::Find<engine::Button>(post->transform(), "DamageToggle");
    ASSERT_TRUE(toggle && engine::UI::ClickCenter(toggle));
    Frames(2);
    EXPECT_TRUE(post->damagePanel->gameObject()->activeInHierarchy());
    EXPECT_EQ(post->damagePanel->carNameText->text, car->GetName());
    bool hoodMarked = false;
    for (const auto& part : post->damagePanel->parts)
        hoodMarked |= part.part.id == CarPartController::CarPartID::Hood &&
                      part.part.state == CarPartController::CarPartState::Changed;
    EXPECT_TRUE(hoodMarked);
    ASSERT_TRUE(engine::UI::ClickCenter(toggle));
    Frames(2);
    EXPECT_FALSE(post->damagePanel->gameObject()->activeInHierarchy());
}

}  // namespace
