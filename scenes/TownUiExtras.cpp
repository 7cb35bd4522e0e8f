// The in-game UI pieces besides the registry's screens: the radial menu, the
// waypoint marker with its manager, and, with the developer setting, the
// developer panel and the console.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "base/hub/PanelID.h"
#include "base/hub/SkillEvents.h"
#include "base/hub/WaypointID.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UI.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/DevCarCommands.h"
#include "scenes/UiSounds.h"
#include "ui/dev/DevPanel.h"
#include "ui/dev/DeveloperSettings.h"
#include "model/progression/TutorialManager.h"
#include "progression/MissionsPanel.h"
#include "ui/panels/CircleMenu.h"
#include "ui/panels/UI_Manager.h"
#include "ui/panels/WaypointManager.h"
#include "ui/panels/WaypointPanel.h"
#include "ui/widgets/Palette.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

using scenekit::kCenter;
using scenekit::T;


// A white ring (or, with inner 0, a disc) on a clear square: the radial
// menu's sectors are radial fills of it, so each is a ring sector with round
// edges. Radii are fractions of the half size; the edges are smoothed by a texel.
std::shared_ptr<engine::Sprite> RingSprite(const char* name, float inner, float outer) {
    // The sprite's size in texels only sets its sharpness: distances are divided by the half size
    // of 256, so the ring scales with whatever rectangle shows it.
    constexpr int kSize = 512;
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    auto& px = texture->mutableImage();
    const float half = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distance is taken from the texel's centre, hence the added half, and is 1 at the
            // middle of each side. The first corner texel comes out at about 1.41, so with an
            // outer radius of 1 it falls outside and stays clear.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            const float texel = 1.0f / half;
            // Coverage falls from 1 to 0 over the last texel inside the outer radius: at d = outer
            // it is 0, half a texel further in 0.5, and from one texel in it is clamped to 1.
            float a = std::clamp((outer - d) / texel, 0.0f, 1.0f);
            // The inner edge uses the same ramp, and the smaller coverage wins. A disc must skip
            // it: with inner 0 the four texels at the centre lie about 0.71 texel out, and would
            // come out at 71% alpha, leaving a faint dot.
            if (inner > 0.0f) a = std::min(a, std::clamp((d - inner) / texel, 0.0f, 1.0f));
            // Colour stays white even where the texel is clear and only alpha varies, so the
            // smoothed edge takes on the tint of the image without a dark fringe.
            px.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.0f))});
        }
    texture->Apply();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, kSize, kSize);
    return sprite;
}

// F2 opens and closes the developer panel in the town.
class DevPanelKey : public engine::MonoBehaviour {
public:
    // Set by BuildDevPanel right after the component is added; until then Update does nothing.
    engine::Ref<UI_Manager> ui;
    void Update() override {
        if (ui && engine::Input::GetKeyDown(engine::Key::F2)) ui->ClickDeveloperPanel();
    }
};

// Builds the panel, its fields and its command buttons, then the console. The field and command
// helpers capture by reference because they run only inside this function, while the click
// handlers are kept by the buttons and so capture by value.
void BuildDevPanel(scenekit::GameUi& ui, engine::Transform* mainPanel) {
    auto* dev = scenekit::PanelUnder<DevPanel>(mainPanel, "DevPanel");
    dev->panelID = BaseUIPanel::PanelID::DevPanel;
    dev->showCursor = true;
    // The click handlers hold this reference and test it before calling, rather than keeping the
    // bare pointer.
    engine::Ref<DevPanel> self(dev);
    // The panel grants experience and skill points through these two callbacks, which pass the
    // amount on to the skill events.
    dev->grantExp = [](float exp) { EventManager::SkillEvents.AddExpByFloat.Invoke(exp); };
    dev->grantSkillPoints = [](int points) { EventManager::SkillEvents.AddSkillPoint.Invoke(points); };
    auto* box = scenekit::Panel("Box", dev->transform(), kCenter, {0, 0}, {1500, 900}, palette::kPanel);
    auto* b = box->transform();
    scenekit::Label("Title", b, T("dev_title"), 44, {0.5f, 1.0f}, {0, -50}, {1400, 60});

    // Lays out one row from its left end, x, although positions are centres. With x = 40 the label
    // covers 40 to 220 and the box 230 to 410; y is negative because the anchor is the top left
    // corner.
    auto field = [&](const char* name, const char* label, float x, float y, engine::ContentType type) {
        scenekit::Label(std::string(name) + "Label", b, label, 24, {0, 1}, {x + 90, y}, {180, 50},
                        engine::TextAnchor::MiddleLeft);
        auto* bg = scenekit::Panel(name, b, {0, 1}, {x + 280, y}, {180, 50}, Color(0.05f, 0.06f, 0.08f, 1));
        auto* f = bg->gameObject()->AddComponent<engine::InputField>();
        f->contentType = type;
        f->targetGraphic = bg;
        f->textComponent = scenekit::Label("Text", bg->transform(), "", 24, kCenter, {0, 0}, {170, 46});
        return f;
    };
    // Adds a button centred at x, y. The name doubles as the key into the panel's command list, so
    // it must match the entry there exactly; a different caption goes in label, as for
    // SpawnCustomerForSelectedCar.
    auto command = [&](const char* name, float x, float y, std::function<void()> fn, const char* label = nullptr) {
        // A command listed with a reason gets a disabled button with that reason written below it.
        // A name that isn't in the list leaves the reason empty, and the button stays enabled.
        std::string reason;
        for (const auto& c : DevPanel::Commands())
            if (c.name == name) reason = c.reason;
        auto* btn = scenekit::ButtonWidget(name, b, label ? label : name, {0, 1}, {x, y}, {280, 56}, std::move(fn));
        if (!reason.empty()) {
            btn->interactable = false;
            auto* why = scenekit::Label("Reason", btn->transform(), reason, 16, {0.5f, 0.0f}, {0, -14}, {420, 24});
            why->color = palette::kTextSecondary;
        }
        return btn;
    };
    using CT = engine::ContentType;
    dev->expField = field("Exp", "Experience", 40, -140, CT::IntegerNumber);
    dev->skill = field("Skill", "Skill points", 40, -210, CT::IntegerNumber);
    dev->cash = field("Cash", "Cash", 40, -280, CT::DecimalNumber);
    dev->hvCoin = field("HVCoin", "HC", 40, -350, CT::DecimalNumber);
    dev->time = field("Time", "Hour", 40, -420, CT::DecimalNumber);
    // Turns a DevPanel method into a click handler. Both the reference and the method pointer are
    // copied into the inner lambda, since it is called long after this helper has gone out of
    // scope.
    auto call = [self](void (DevPanel::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    command("AddExp", 680, -140, call(&DevPanel::AddExp));
    command("AddSkill", 680, -210, call(&DevPanel::AddSkill));
    command("AddCash", 680, -280, call(&DevPanel::AddCash));
    command("AddHvCoin", 680, -350, call(&DevPanel::AddHvCoin));
    command("SetTime", 680, -420, call(&DevPanel::SetTime));
    command("NextDay", 680, -500, call(&DevPanel::NextDay));
    command("Sleep", 680, -570, call(&DevPanel::Sleep));
    command("SaveGame", 680, -640, call(&DevPanel::SaveGame));
    command("SpawnEmployee", 680, -710, call(&DevPanel::SpawnEmployee));
    command("AdFill", 680, -780, call(&DevPanel::CycleAdFill));
    // Centre of the car column: its 300 wide boxes cover 1000 to 1300, while the command column
    // centred at 680 ends at 820.
    const float x2 = 1150;
    // The car list and its toggle head the car column, clear of the commands beside it.
    float y = -290;
    auto* cars = dev->gameObject()->AddComponent<DevCarCommands>();
    cars->panel = dev;
    engine::Ref<DevCarCommands> carsRef(cars);
    // Like the helper above, for the car commands. The generic parameter accepts any member
    // function that can be called without arguments, and its result is dropped.
    auto carCall = [carsRef](auto fn) {
        return [carsRef, fn] {
            if (carsRef) (carsRef.get()->*fn)();
        };
    };
    {
        auto* bg = scenekit::Panel("CarData", b, {0, 1}, {x2, -140}, {300, 50}, Color(0.05f, 0.06f, 0.08f, 1));
        auto* list = bg->gameObject()->AddComponent<engine::Dropdown>();
        list->targetGraphic = bg;
        list->captionText = scenekit::Label("Caption", bg->transform(), "", 20, kCenter, {0, 0}, {290, 46});
        dev->carData = list;
        auto* tbg = scenekit::Panel("IsDrivable", b, {0, 1}, {x2, -210}, {300, 50}, Color(0.05f, 0.06f, 0.08f, 1));
        auto* toggle = tbg->gameObject()->AddComponent<engine::Toggle>();
        toggle->targetGraphic = tbg;
        scenekit::Label("Label", tbg->transform(), "Owned and drivable", 20, kCenter, {0, 0}, {290, 46});
        dev->isDrivable = toggle;
    }
    // The car buttons step down by 78 from -290, which puts Teleport, the fifth, at -602.
    command("CreateCar", x2, y, carCall(&DevCarCommands::CreateCar));
    y -= 78;
    command("SpawnAndEnterCar", x2, y, carCall(&DevCarCommands::SpawnAndEnterCar));
    y -= 78;
    command("SpawnAllCars", x2, y, carCall(&DevCarCommands::SpawnAllCars));
    y -= 78;
    command("RepairCar", x2, y, carCall(&DevCarCommands::RepairCar));
    y -= 78;
    // Teleport takes an argument, so it can't go through the helper. The handler runs on a click,
    // by which time the single point added further down is in the list.
    command("Teleport", x2, y, [self] {
        if (self) self->Teleport(0);
    });
    // The office column under the amount fields: the cars on sale and what acts on them.
    const float x1 = 250;
    scenekit::Label("SellCarsLabel", b, "On sale", 24, {0, 1}, {130, -490}, {180, 50}, engine::TextAnchor::MiddleLeft);
    {
        auto* bg = scenekit::Panel("SellCars", b, {0, 1}, {370, -490}, {300, 50}, Color(0.05f, 0.06f, 0.08f, 1));
        auto* list = bg->gameObject()->AddComponent<engine::Dropdown>();
        list->targetGraphic = bg;
        list->captionText = scenekit::Label("Caption", bg->transform(), "", 20, kCenter, {0, 0}, {290, 46});
        dev->sellCarsDropdown = list;
    }
    command("SellAllCars", x1, -560, carCall(&DevCarCommands::SellAllCars));
    command("SpawnCustomerForSelectedCar", x1, -630, carCall(&DevCarCommands::SpawnCustomerForSelectedCar),
            "SpawnCustomer");
    command("CleanOffice", x1, -700, carCall(&DevCarCommands::CleanOffice));
    command("DoneTutorial", x1, -770, carCall(&DevCarCommands::DoneTutorial));
    scenekit::ButtonWidget("Close", b, T("dev_close"), {1.0f, 0.0f}, {-230, 60}, {300, 64}, call(&DevPanel::Close));
    // One teleport point: the town's centre.
    auto* spot = engine::CreateGameObject("TeleportPoint0");
    spot->transform()->SetPosition(Vector3(0, 1, 0));
    dev->teleportPoints.push_back(spot->transform());
    ui.manager->devPanel = dev;
    // The key listener sits on an object of its own, so that polling for F2 doesn't depend on the
    // panel being active.
    engine::CreateGameObject("DevPanelKey")->AddComponent<DevPanelKey>()->ui = ui.manager;

    // If a console already exists it is kept, and no second one is built.
    if (!DevConsole::Instance()) {
        auto* canvas = scenekit::Canvas("DevConsole", 50);
        auto* console = canvas->AddComponent<DevConsole>();
        auto* panel = scenekit::Panel("Overlay", canvas->transform(), {0, 1}, {560, -300}, {1080, 560},
                                      Color(0, 0, 0, 0.75f));
        // The overlay starts fully transparent and lets clicks through to what lies under it; the
        // console gets the group so that it can change both.
        auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
        console->devConsole = group;
        console->logText = scenekit::Label("Log", panel->transform(), "", 18, kCenter, {0, 0}, {1040, 520},
                                           engine::TextAnchor::UpperLeft);
    }
}

}  // namespace

namespace scenekit {

// Needs the manager and its mainPanels object to exist already, as neither is checked.
// KeepWaypointClearOfHud depends on the waypoint manager made here, so it has to be called
// afterwards.
void BuildTownUiExtras(GameUi& ui) {
    UI_Manager* manager = ui.manager;
    engine::Transform* mainPanel = manager->mainPanels->transform();

    // The radial menu: seven sector buttons around the centre, title and description in the middle.
    auto* circle = scenekit::PanelUnder<CircleMenu>(mainPanel, "CircleMenu");
    circle->panelID = BaseUIPanel::PanelID::CircleMenu;
    circle->showCursor = true;
    circle->PanelRoot()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.35f);
    auto* ring = Node("Ring", circle->transform(), kCenter, {0, 0}, {800, 800});
    // Sectors from 170 to 400 units out, around a round hub of 150.
    const auto ringSprite = RingSprite("CircleMenuRing", 170.0f / 400.0f, 1.0f);
    // Each pass adds one image and one pivot, so the same index in buttonImages and pivots means
    // the same sector. Keep the two lists in step when changing the count.
    for (int i = 0; i < 8; ++i) {
        auto* sector = Panel("Sector" + std::to_string(i), ring->transform(), kCenter, {0, 0}, {800, 800}, palette::kPanel);
        sector->sprite = ringSprite;
        sector->type = engine::ImageType::Filled;
        sector->fillMethod = engine::FillMethod::Radial360;
        sector->fillOrigin = 2;
        // The sectors are equal squares stacked on one another, so as click targets the top one
        // would cover the rest.
        sector->raycastTarget = false;
        circle->buttonImages.push_back(sector);
        auto* pivot = Node("Pivot" + std::to_string(i), ring->transform(), kCenter, {0, 0}, {0, 0});
        auto* icon = Node("Icon", pivot->transform(), kCenter, {0, 0}, {220, 60});
        // The icon's image is fully transparent at first, so nothing is drawn for it until it is
        // given another colour.
        icon->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0);
        Label("Name", icon->transform(), "", 24, kCenter, {0, 0}, {220, 60});
        circle->pivots.push_back(pivot->transform());
    }
    // Created after the ring. At 300 across, the disc reaches 150 from the centre and leaves a gap
    // of 20 before the sectors begin at 170.
    auto* hub = Panel("Hub", circle->transform(), kCenter, {0, 0}, {300, 300}, Color(0.08f, 0.09f, 0.12f, 1));
    hub->sprite = RingSprite("CircleMenuHub", 0.0f, 1.0f);
    circle->titleText = Label("Title", hub->transform(), "", 30, kCenter, {0, 40}, {280, 50});
    circle->descText = Label("Desc", hub->transform(), "", 20, kCenter, {0, -40}, {260, 110});
    // This menu is built outside the registry's screens, so it has to be added to the manager's
    // list by hand.
    manager->AllPanels.push_back(circle);

    // The waypoint marker, anchored to the bottom-left so its position is in screen units.
    auto* wpRoot = Stretched("WaypointRoot", mainPanel);
    auto* wpHolder = Stretched("WaypointPanel", wpRoot->transform());
    auto* wp = wpHolder->AddComponent<WaypointPanel>();
    wp->image = Panel("Marker", wpHolder->transform(), {0, 0}, {0, 0}, {56, 56}, Color(0.95f, 0.55f, 0.16f, 1));
    wp->meterText = Label("Meters", wp->image->transform(), "", 24, {0.5f, 0.0f}, {0, -22}, {160, 32});
    for (auto id : {WaypointPanel::Waypoint::WaypointID::Bed, WaypointPanel::Waypoint::WaypointID::CarDealerShip,
                    WaypointPanel::Waypoint::WaypointID::TravelPoint}) {
        // Only the id is filled in here; the entry's other members keep their defaults.
        WaypointPanel::Waypoint entry;
        entry.id = id;
        wp->waypoints.push_back(entry);
    }
    wpHolder->SetActive(false);
    manager->waypointPanel = wpRoot;
    engine::CreateGameObject("WaypointManager")->AddComponent<WaypointManager>();

    BuildUiSounds();
    if (DeveloperSettings::Enabled()) BuildDevPanel(ui, mainPanel);
}

// Collects the screen pieces the waypoint marker has to avoid. Call it once the HUD, the missions
// panel and the tutorial are built: a piece that doesn't exist yet is skipped and isn't picked up
// later unless this runs again.
void KeepWaypointClearOfHud(GameUi& ui) {
    // Hidden objects are searched too, here and below, since panels such as the tutorial's start
    // inactive.
    auto* guide = engine::FindObjectOfType<WaypointManager>(true);
    if (!guide || !ui.manager || !ui.hud) return;
    // Finds the first object of exactly this name at any depth, hidden ones included. A renamed
    // HUD object gives null and silently drops out of the list, so the names below must follow the
    // ones the HUD is built with.
    auto named = [](engine::GameObject* root, const char* name) -> engine::Transform* {
        if (!root) return nullptr;
        for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name == name) return t;
        return nullptr;
    };
    // Generic because the pieces are of different types; all it needs is a transform() on them,
    // and null passes through.
    auto of = [](auto* c) -> engine::Transform* { return c ? c->transform() : nullptr; };
    const MiniPanels& m = ui.manager->miniPanels;
    auto* missions = engine::FindObjectOfType<MissionsPanel>(true);
    auto* tutorial = engine::FindObjectOfType<TutorialManager>(true);
    // Entries may be null and are filtered below. SkipTutorial is listed besides its parent panel
    // because it begins 20 units past the panel's right edge: its centre is 130 out and it is 220
    // wide.
    engine::Transform* pieces[] = {
        named(ui.hud->gameObject(), "Balance"),
        named(ui.hud->gameObject(), "ClockBox"),
        named(ui.hud->gameObject(), "ItemBar"),
        of(m.auctionPanel.get()),
        of(m.officeStatePanel.get()),
        of(m.customerCountText.get()),
        of(m.carTradeAreaPanel.get()),
        of(m.taxPanel.get()),
        of(m.haveACustomerPanel.get()),
        of(m.officeDirty.get()),
        of(m.clearText.get()),
        of(m.skillPointPanel.get()),
        of(m.keyPanel.get()),
        m.displayer ? named(m.displayer.get(), "Back") : nullptr,
        missions ? of(missions->missionNotificationIcon.get()) : nullptr,
        tutorial ? of(tutorial->tutorialPanel.get()) : nullptr,
        tutorial ? named(tutorial->tutorialPanel.get(), "SkipTutorial") : nullptr,  // beside the line, not in it
    };
    // Emptied first, so a repeated call replaces the list instead of adding every piece twice.
    guide->keepClear.clear();
    for (engine::Transform* t : pieces)
        if (t) guide->keepClear.emplace_back(t);
}

}  // namespace scenekit
