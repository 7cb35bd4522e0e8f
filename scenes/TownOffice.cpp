// The office grounds: the yard and building volumes that tell which cars
// stand in the yard, the drop-off points, the caravan bed, and the house for
// sale with its buy screen.
#include <algorithm>

#include "base/hub/OfficeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "office/Bed.h"
#include "office/Office.h"
#include "office/OfficeDoor.h"
#include "office/OfficeProps.h"
#include "office/OnlineTowPanel.h"
#include "office/TowManager.h"
#include "office/TownCarSpawner.h"
#include "model/progression/Skill.h"
#include "progression/SkillManager.h"
#include "progression/SkillPanel.h"
#include "ui/inventory/PlayerInventory.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarCreator.h"
#include "model/cars/CarData.h"
#include "model/cars/CarsData.h"
#include "cars/car/BaseCar.h"
#include "engine/resources/Resources.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/cars/CarTemplates.h"
#include "services/CarAreaBase.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

// Makes an object with a trigger box centred on pos and puts a T on it; T decides what the volume
// means. The box is sized and set as a trigger before T is added, so T joins a finished collider.
// Returns the T, not the object.
template <class T>
T* Volume(const std::string& name, const Vector3& size, const Vector3& pos) {
    auto* go = engine::CreateGameObject(name);
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go->AddComponent<T>();
}

// Builds a bed from a frame, a sheet and the point where the sleeper gets out. Both pos and exitZ
// are world coordinates: the caravan bed at z -14.6 has its exit at -13.2, which is 0.85 m clear
// of the frame's edge, as the frame reaches 0.55 m from its centre.
Bed* MakeBed(const std::string& name, const Vector3& pos, float exitZ, engine::Transform* parent = nullptr) {
    auto* frame = Block(name, {2.2f, 0.5f, 1.1f}, pos, Color(0.45f, 0.3f, 0.2f), parent);
    // The layer goes on the frame because that object also carries the Bed component.
    frame->layer = GameLayers::Interact;
    auto* sheet = engine::CreateMeshObject(name + " Sheet", engine::Mesh::CreateBox({2.0f, 0.12f, 1.0f}),
                                           Color(0.85f, 0.87f, 0.92f), frame->transform());
    // The frame's top is 0.25 above its centre and the sheet is 0.12 thick, so at 0.3 the sheet
    // spans 0.24 to 0.36 and sinks 1 cm into the frame. That leaves no gap between them.
    sheet->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* bed = frame->AddComponent<Bed>();
    auto* exit = engine::CreateGameObject("ExitPoint", frame->transform());
    // Set in world space after parenting, so the exit keeps its height of 0.2 whatever the frame's
    // own height is, and still belongs to the bed.
    exit->transform()->SetPosition({pos.x, 0.2f, exitZ});
    bed->exitPoint = exit->transform();
    return bed;
}

// Builds the buy screen for the house, hidden, and registers it with the UI manager. Without a
// manager or its main panels it does nothing, and the house outside is built all the same.
void BuildBuyHousePanel(GameUi& ui) {
    if (!ui.manager || !ui.manager->mainPanels) return;
    auto* root = Stretched("BuyHousePanelRoot", ui.manager->mainPanels->transform());
    // The root is switched off before anything is put under it, so the half-built screen does not
    // show. The panel component sits one level below, on the holder.
    root->SetActive(false);
    auto* holder = Stretched("BuyHousePanel", root->transform());
    // A half-transparent black image across the whole holder dims the game behind the box.
    holder->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.5f);
    auto* panel = holder->AddComponent<BuyHousePanel>();
    panel->showCursor = true;
    auto* box = Panel("Box", holder->transform(), {0.5f, 0.5f}, {0, 0}, {760, 420}, Color(0.08f, 0.09f, 0.12f, 0.95f));
    auto* b = box->transform();
    Label("Title", b, engine::Localization::Get("buy_house_title"), 48, {0.5f, 0.5f}, {0, 140}, {700, 70});
    // The panel keeps the label's object here, not its Text component, unlike the price fields of
    // the tow page.
    panel->priceText = Label("Price", b, "", 40, {0.5f, 0.5f}, {0, 40}, {700, 60})->gameObject();
    // Both buttons share this ref and test it on each click, as the handlers stay alive after this
    // function returns.
    engine::Ref<BuyHousePanel> self(panel);
    ButtonWidget("Buy", b, engine::Localization::Get("buy"), {0.5f, 0.5f}, {-170, -120}, {300, 76}, [self] {
        if (self) self->Click_Buy();
    });
    ButtonWidget("Back", b, engine::Localization::Get("pause_back"), {0.5f, 0.5f}, {170, -120}, {300, 76}, [self] {
        if (self) self->Back();
    });
    // Registered last, when the price label and both buttons are in place.
    ui.manager->AllPanels.push_back(panel);
}

// The tow page on a screen of its own: the list of owned cars on the left,
// the chosen car with its two prices on the right.
OnlineTowPanel* BuildTowPage(GameUi& ui, Office* office, OnlineTowDesk* desk) {
    // Without a place for the screen the desk's screen field stays unset and the result is null.
    if (!ui.manager || !ui.manager->mainPanels) return nullptr;
    auto* screen = Stretched("OnlineTowScreen", ui.manager->mainPanels->transform());
    screen->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.55f);
    screen->SetActive(false);
    // The desk is given the whole screen object, and the Close button below goes back through the
    // desk, so opening and closing stay in one place.
    desk->screen = screen;
    auto* page = screen->AddComponent<OnlineTowPanel>();
    page->office = office;
    auto* box = Panel("Box", screen->transform(), {0.5f, 0.5f}, {0, 0}, {1500, 820}, Color(0.08f, 0.09f, 0.12f, 0.96f));
    auto* b = box->transform();
    Label("Title", b, engine::Localization::Get("online_tow_title"), 46, {0.5f, 1}, {0, -50}, {1400, 70});
    // Kept as an object so that the notice can be switched as a whole. It is centred in the box,
    // across the space between list and details.
    page->haveNotCar = Label("NoCar", b, engine::Localization::Get("online_tow_no_car"), 36, {0.5f, 0.5f}, {0, 0},
                             {1200, 80})
                           ->gameObject();
    page->verticalImage = Node("List", b, {0, 1}, {330, -420}, {560, 640});
    // Eight rows are what the list can hold. They are 78 apart, so the last centre is at -40 - 7 *
    // 78 = -586 and its lower edge at -621, inside the height of 640; a ninth would end at -699.
    constexpr int kRows = 8;
    for (int i = 0; i < kRows; ++i) {
        auto* rowBg = Panel("Row" + std::to_string(i), page->verticalImage->transform(), {0.5f, 1},
                            {0, -40.0f - 78.0f * i}, {540, 70}, Color(0.2f, 0.22f, 0.27f, 1));
        auto* go = rowBg->gameObject();
        go->AddComponent<engine::Button>();
        auto* row = go->AddComponent<OnlineTowSlots>();
        row->backgroundImage = rowBg;
        row->carImage = Panel("Photo", go->transform(), {0, 0.5f}, {50, 0}, {90, 60}, Color::white());
        row->carName = Label("Name", go->transform(), "", 28, {0, 0.5f}, {300, 0}, {400, 60},
                             engine::TextAnchor::MiddleLeft);
        // The "at office" label is stored as an object, ready to be switched for each row.
        row->towInfoPanel = Label("AtOffice", go->transform(), engine::Localization::Get("online_tow_at_office"),
                                  22, {1, 0.5f}, {-70, 0}, {130, 60})
                                ->gameObject();
        page->onlineTowButtons.push_back(row);
    }
    auto* detail = Node("Detail", b, {1, 0.5f}, {-420, -30}, {760, 640});
    page->TowPanel = detail;
    auto* d = detail->transform();
    // Starts fully transparent, so the strip stays unseen until it is given a colour.
    page->carTierImage = Panel("Tier", d, {0.5f, 1}, {0, -20}, {720, 12}, Color(0, 0, 0, 0));
    page->towPanelImage = Panel("Photo", d, {0.5f, 1}, {0, -190}, {480, 300}, Color::white());
    page->towPanelText = Label("Name", d, "", 36, {0.5f, 0.5f}, {0, -40}, {720, 60});
    engine::Ref<OnlineTowPanel> self(page);
    Label("TowLabel", d, engine::Localization::Get("online_tow_to_office"), 28, {0.5f, 0}, {-190, 200}, {340, 50});
    page->towPriceTxt = Label("TowPrice", d, "", 30, {0.5f, 0}, {-190, 160}, {340, 50});
    // One tow button serves the whole list: it acts on the page, which has to know the chosen car,
    // so the click carries no row number.
    auto* towButton = ButtonWidget("Tow", d, engine::Localization::Get("online_tow_send"), {0.5f, 0}, {-190, 90},
                                   {320, 70}, [self] {
                                       if (self) self->SendCarToTow();
                                   });
    // Each row gets the same button. This has to wait until here because the rows are built before
    // the detail side.
    for (auto& row : page->onlineTowButtons) row->towBtn = towButton;
    Label("LiftLabel", d, engine::Localization::Get("online_tow_to_lift"), 28, {0.5f, 0}, {190, 200}, {340, 50});
    page->repairPriceTxt = Label("LiftPrice", d, "", 30, {0.5f, 0}, {190, 160}, {340, 50});
    ButtonWidget("Lift", d, engine::Localization::Get("online_tow_send"), {0.5f, 0}, {190, 90}, {320, 70}, [self] {
        if (self) self->SendCarToRepair();
    });
    // Close is wired to the desk, not to the page, so it needs a ref of its own.
    engine::Ref<OnlineTowDesk> deskRef(desk);
    ButtonWidget("Close", b, engine::Localization::Get("pause_back"), {1, 1}, {-120, -50}, {200, 64}, [deskRef] {
        if (deskRef) deskRef->Close();
    });
    return page;
}

// Three tow slots east of the office, the drop-off volumes around the yard's
// spawn points and the tow desk inside the porch.
void BuildTowing(GameUi& ui, Office* office) {
    // Needs office->spawnPoints to be filled already, as each point gets its drop-off volume here;
    // points added later would have none.
    auto* managerGo = engine::CreateGameObject("TowManager");
    auto* tow = managerGo->AddComponent<TowManager>();
    for (int i = 0; i < 3; ++i) {
        // Bays are 3.6 m apart, at x 20.5, 24.1 and 27.7. The painted marks are 3 m wide, which
        // leaves 0.6 m between neighbours.
        const Vector3 at(20.5f + 3.6f * i, 0.2f, -18.5f);
        auto* slot = engine::CreateGameObject("TowSlot" + std::to_string(i + 1), managerGo->transform());
        slot->transform()->SetPositionAndRotation(at, engine::Quaternion::identity());
        auto* box = slot->AddComponent<engine::BoxCollider>();
        box->SetSize({2.8f, 2.0f, 5.0f});
        // Lifts the 2 m high box by half its height so that it starts at the slot's own origin.
        // The slot's position then stays at ground level, where a car is to be put.
        box->SetCenter({0, 1.0f, 0});
        box->SetIsTrigger(true);
        // The slot component comes after its collider is ready, and the list keeps the slots in
        // order from west to east.
        tow->towSlots.push_back(slot->AddComponent<TowSlot>());
        // Painted bay lines, shown whether or not the slot is bought.
        auto* mark = engine::CreateMeshObject("TowBay" + std::to_string(i + 1), engine::Mesh::CreateBox({3.0f, 0.02f, 5.2f}),
                                              Color(0.95f, 0.8f, 0.2f));
        mark->transform()->SetPosition({at.x, 0.03f, at.z});
    }
    for (auto& p : office->spawnPoints) {
        if (!p) continue;
        auto* drop = engine::CreateGameObject("DropOff", p.get());
        // Here the object itself is raised by 1 m, not the collider's centre. The box reaches from
        // the spawn point to 2 m above it, as with the tow slots.
        drop->transform()->SetLocalPosition({0, 1.0f, 0});
        auto* box = drop->AddComponent<engine::BoxCollider>();
        box->SetSize({3.0f, 2.0f, 5.0f});
        box->SetIsTrigger(true);
        drop->AddComponent<OnlineTowSlot>();
    }
    auto* desk = Block("TowDesk", {1.4f, 1.0f, 0.7f}, {12.6f, 0.7f, -14.4f}, Color(0.3f, 0.32f, 0.36f));
    // The desk's block carries both the layer and the OnlineTowDesk component; the little screen
    // on top is a child for looks.
    desk->layer = GameLayers::Interact;
    auto* screen = engine::CreateMeshObject("TowDeskScreen", engine::Mesh::CreateBox({0.8f, 0.5f, 0.06f}),
                                            Color(0.2f, 0.6f, 0.9f), desk->transform());
    screen->transform()->SetLocalPosition({0, 0.75f, -0.1f});
    // Added before the page is built, since BuildTowPage writes to it and ties the Close button to
    // it.
    auto* onlineDesk = desk->AddComponent<OnlineTowDesk>();
    BuildTowPage(ui, office, onlineDesk);
}

// The skill tree screen: the tree laid out by depth from the start skills,
// the information box of the chosen skill on the right.
void BuildSkillPanel(UI_Manager* manager, SkillManager* skills) {
    // The tree must be loaded into skills before this call: the slots are made once from its
    // current content, and a skill added later gets none.
    if (!manager || !manager->mainPanels) return;
    auto* root = Stretched("SkillPanelRoot", manager->mainPanels->transform());
    root->SetActive(false);
    auto* holder = Stretched("SkillPanel", root->transform());
    holder->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);
    auto* panel = holder->AddComponent<SkillPanel>();
    panel->showCursor = true;
    auto* box = Panel("Box", holder->transform(), {0.5f, 0.5f}, {0, 0}, {1820, 980}, Color(0.08f, 0.09f, 0.12f, 0.96f));
    auto* b = box->transform();
    Label("Title", b, engine::Localization::Get("skill_panel_title"), 48, {0.5f, 1}, {0, -45}, {900, 70});
    Label("PointsLabel", b, engine::Localization::Get("skill_points_left"), 30, {0, 1}, {170, -45}, {300, 50});
    panel->skillCountText = Label("Points", b, "0", 36, {0, 1}, {360, -45}, {100, 50});
    Label("ExpLabel", b, engine::Localization::Get("skill_exp"), 30, {1, 1}, {-420, -45}, {120, 50});
    panel->expCountText = Label("Exp", b, "0", 30, {1, 1}, {-300, -45}, {140, 50});
    Label("ExpSlash", b, "/", 30, {1, 1}, {-220, -45}, {20, 50});
    panel->expPointMax = Label("ExpMax", b, "0", 30, {1, 1}, {-140, -45}, {140, 50});

    // Depth of each skill: start skills 0, each next skill one more than the first that leads to it.
    std::vector<std::pair<std::shared_ptr<Skill>, int>> order;
    // Skills already placed. A skill goes in when it is queued, so one that several others lead to
    // gets a single slot, and a loop of links cannot run forever.
    std::vector<std::shared_ptr<Skill>> seen;
    // Compares pointers, not IDs, so links in the tree must share the same Skill objects as the
    // lists.
    auto known = [&](const std::shared_ptr<Skill>& s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); };
    // Walks breadth first from each start skill, with order as both queue and result. If A leads
    // to B and C, and B to D, the order is A 0, B 1, C 1, D 2. A start skill already reached from
    // an earlier one is passed over and keeps the depth it got there.
    for (auto& start : skills->skills.startSkills) {
        if (!start || known(start)) continue;
        // Begins at the new start skill, so entries handled for earlier starts are not walked
        // again.
        size_t i = order.size();
        seen.push_back(start), order.push_back({start, 0});
        // Goes by index because push_back may move the vector's storage. The inner loop runs over
        // the skill's own nextSkill, which stays where it is when order grows.
        for (; i < order.size(); ++i)
            for (auto& n : order[i].first->nextSkill)
                if (n && !known(n)) seen.push_back(n), order.push_back({n, order[i].second + 1});
    }
    // Skills that no start skill leads to are still shown: they join the first column at depth 0,
    // after the walk.
    for (auto& s : skills->skills.skills)
        if (s && !known(s)) seen.push_back(s), order.push_back({s, 0});
    // Counts the slots already placed in each column. Its size matches the cap below: depths of 7
    // and more share column 7, so the index stays within 0 to 7.
    int rows[8] = {};
    engine::Ref<SkillPanel> self(panel);
    for (auto& [skill, depth] : order) {
        const int column = std::min(depth, 7);
        // Takes the column's next free row, then counts it. The third skill at depth 2 gets row 2
        // and stands at x 170 + 600 = 770, y -140 - 176 = -316.
        const int row = rows[column]++;
        auto* body = Panel("Slot_" + skill->skillID, b, {0, 1}, {170.0f + 300.0f * column, -140.0f - 88.0f * row},
                           {270, 74}, Color(0.3f, 0.3f, 0.33f, 1));
        // The slot keeps the shared Skill itself, not a copy, so it sees the same object as the
        // rest of the game.
        auto* slot = body->gameObject()->AddComponent<SkillSlot>();
        slot->skill = skill;
        slot->slotBody = body;
        slot->skillIcon = Panel("Icon", body->transform(), {0, 0.5f}, {37, 0}, {56, 56}, Color(1, 1, 1, 0.85f));
        // The name comes from a key made of the ID: an ID "x" is looked up as "skill_x".
        Label("Name", body->transform(), engine::Localization::Get("skill_" + skill->skillID), 22, {0, 0.5f},
              {168, 0}, {190, 70}, engine::TextAnchor::MiddleLeft);
        slot->lockImage = Panel("Lock", body->transform(), {1, 0.5f}, {-16, 0}, {18, 24}, Color(0.1f, 0.1f, 0.1f, 1));
        // Columns are 300 apart and slots 270 wide, so a gap of 30 remains. The line is 30 wide
        // and centred at -15 from the slot's left edge, which fills that gap exactly. Skills at
        // depth 0 have nothing to their left and get no line.
        if (depth > 0)
            slot->line.push_back(Panel("Line", body->transform(), {0, 0.5f}, {-15, 0}, {30, 6}, Color::white()));
        // Made anew for each slot, so every handler clicks its own.
        engine::Ref<SkillSlot> slotRef(slot);
        auto* button = body->gameObject()->AddComponent<engine::Button>();
        button->onClick.Add(slot, [slotRef] {
            if (slotRef) slotRef->Click();
        });
        panel->slots.push_back(slot);
    }

    auto* info = Panel("Info", b, {1, 0.5f}, {-260, -30}, {460, 760}, Color(0.14f, 0.15f, 0.19f, 1));
    // The box is kept as an object, so the details can be shown or hidden together.
    panel->infoBox = info->gameObject();
    auto* i = info->transform();
    panel->infoIcon = Panel("Icon", i, {0.5f, 1}, {0, -90}, {120, 120}, Color(1, 1, 1, 0.85f));
    panel->infoName = Label("Name", i, "", 34, {0.5f, 1}, {0, -190}, {420, 60});
    panel->infoDesc = Label("Desc", i, "", 26, {0.5f, 0.5f}, {0, 20}, {420, 220});
    Label("CostLabel", i, engine::Localization::Get("skill_cost"), 28, {0.5f, 0}, {-60, 190}, {200, 50});
    panel->infoCost = Label("Cost", i, "", 30, {0.5f, 0}, {80, 190}, {80, 50});
    // Unlocking goes through the panel, not a slot, because this one button serves whichever skill
    // is chosen.
    panel->unlockButton = ButtonWidget("Unlock", i, engine::Localization::Get("skill_unlockBttn"), {0.5f, 0},
                                       {0, 90}, {300, 80}, [self] {
                                           if (self) self->UnLockSkill();
                                       });
    // Fetched from the finished button, so the panel can change its wording.
    panel->unlockLabel = panel->unlockButton->gameObject()->GetComponentInChildren<engine::Text>();
    ButtonWidget("Back", b, engine::Localization::Get("pause_back"), {1, 1}, {-120, -120}, {200, 64}, [self] {
        if (self) self->Back();
    });
    // A first visit of the tree explains it in three pages.
    BuildHintStack(holder->transform(), "tutorial_panel_skills",
                   {"tut_hint_skills_1", "tut_hint_skills_2", "tut_hint_skills_3"});
    // Handed over last; until then the manager has no half-built skill panel to open.
    manager->skillPanel = panel;
}

}  // namespace

// Builds the grounds in one pass; office must not be null, as its transform and spawn list are
// used without a test. The spawn points have to come before BuildTowing, which hangs a volume on
// each.
void BuildOfficeGrounds(GameUi& ui, Office* office) {
    // The yard and the front of the building; a car touching either is in the yard.
    Volume<OfficeArea>("OfficeArea", {24, 3, 8}, {10, 1.5f, -8});
    // This box covers z -15.85 to -13.35 and the yard box above z -12 to -4, so a strip of 1.35 m
    // between them lies in neither.
    Volume<OfficeInsideArea>("OfficeInsideArea", {12, 3, 2.5f}, {10, 1.5f, -14.6f});

    // Drop-off points at both ends of the yard, where towed and new cars are put.
    for (Vector3 at : {Vector3(0.5f, 0.2f, -6.0f), Vector3(21.0f, 0.2f, -4.5f)}) {
        // A child of the office but placed in world coordinates, so the numbers in the list above
        // are town positions.
        auto* p = engine::CreateGameObject("CarSpawnPoint", office->transform());
        p->transform()->SetPosition(at);
        office->spawnPoints.push_back(p->transform());
    }

    // The caravan (its level stands beside the office) with the bed in front of it.
    MakeBed("CaravanBed", {-7, 0.25f, -14.6f}, -13.2f);

    // The house for sale across the lawn: a sign to buy it, a boarded front
    // door until then; the real door and the house bed once bought.
    auto* house = Block("House", {10, 5, 8}, {-20, 2.5f, -30}, Color(0.78f, 0.68f, 0.6f));
    // The wall's top is 2.5 above the house's centre and the roof is 0.3 thick, so a centre at
    // 2.65 rests it exactly on the walls, with 0.3 m of overhang on each side.
    auto* roof = engine::CreateMeshObject("House Roof", engine::Mesh::CreateBox({10.6f, 0.3f, 8.6f}),
                                          Color(0.45f, 0.2f, 0.15f), house->transform());
    roof->transform()->SetLocalPosition({0, 2.65f, 0});
    auto* sign = Block("HouseForSale", {1.6f, 1.0f, 0.12f}, {-16, 1.2f, -25.4f}, Color(0.9f, 0.8f, 0.2f));
    sign->layer = GameLayers::Interact;
    // The purchase logic sits on the sign, the object on the interaction layer, and is given the
    // sign board and both doors.
    auto* myHouse = sign->AddComponent<MyHouse>();
    myHouse->buySign = engine::CreateMeshObject("SoldSignBoard", engine::Mesh::CreateBox({1.4f, 0.3f, 0.14f}),
                                                Color(0.85f, 0.2f, 0.2f), sign->transform());
    myHouse->buySign->transform()->SetLocalPosition({0, 0.7f, 0});
    // Stands in the same place as the real door, so the two are meant to be shown in turn, not
    // together.
    myHouse->fakeDoor = Block("BoardedDoor", {1.3f, 2.2f, 0.15f}, {-20, 1.1f, -25.95f}, Color(0.35f, 0.3f, 0.25f));
    // One parent for what comes with the house. MyHouse gets it as realDoor, so switching that
    // single object brings the door and the bed together. It stays at the origin, which keeps the
    // children's positions equal to town coordinates.
    auto* bought = engine::CreateGameObject("HouseBought");
    Block("HouseDoor", {1.3f, 2.2f, 0.1f}, {-20, 1.1f, -25.95f}, Color(0.5f, 0.25f, 0.12f), bought->transform());
    MakeBed("HouseBed", {-23, 0.25f, -24.8f}, -23.4f, bought->transform());
    myHouse->realDoor = bought;
    // Switched off once its children exist, so a game starts with the boarded front.
    bought->SetActive(false);

    // The store room on the office's east side behind a sliding security door.
    auto* security = Block("SecurityDoor", {0.12f, 2.4f, 2.6f}, {17.1f, 1.2f, -20.0f}, Color(0.45f, 0.47f, 0.5f));
    security->layer = GameLayers::Interact;
    auto* securityDoor = security->AddComponent<SecurityOfficeDoor>();
    // Read after Block has placed the door; taken earlier it would hold the wrong place. The open
    // position follows from it: 2.3 m higher, so the centre goes from 1.2 to 3.5 and the lower
    // edge from 0 to 2.3.
    securityDoor->closePos = security->transform()->localPosition();
    securityDoor->openPos = securityDoor->closePos + Vector3(0, 2.3f, 0);
    security->AddComponent<OfficeObj>();

    BuildBuyHousePanel(ui);
    // Comes after the loop that fills the spawn points, for the sake of the drop-off volumes.
    BuildTowing(ui, office);
}

// Sets up the street in dependent steps: catalogue and owned cars, sellers, traffic, skills,
// decoys, then the city manager that ties some of them together. The office and the UI manager
// should be registered by now; if one is not, its part is skipped.
void BuildTownStreet(TownCars& cars) {
    // The starter cars are a new game's own, given once. A game with saved
    // cars gets its own back from the office's load instead (by catalogue name).
    auto catalogue = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    // With no game data the starters are treated as not due and are removed below, just as in a
    // game with saved cars. The test is made before the flag is set, so setting it cannot change
    // this answer.
    auto game = GameDataHandler::GetGameData();
    const bool savedCars = !game || !StarterCarsDue(*game);
    // The flag goes to disk with the cars in the next save step.
    if (game && game->gameManagerSave) game->gameManagerSave->starterCarsGranted = 1;
    if (EventManager::OfficeEvents.Office.IsSet())
        if (Office* office = EventManager::OfficeEvents.Office()) {
            // The office gets its catalogue before any car is handed to it. The catalogue may be
            // null, hence the test before its creator is read.
            office->carsData = catalogue;
            if (catalogue) office->carCreator = catalogue->carCreator;
            for (BaseCar* car : cars.owned) {
                if (!car) continue;
                if (savedCars) {
                    // The starters already stand in the scene, so in a game with its own cars they
                    // must go or they would stand beside the loaded ones.
                    engine::Destroy(car->gameObject());
                    continue;
                }
                // Each starter gets a record of its own (not the catalogue's
                // entry) with the id its photo and its save go by.
                if (auto shared = car->GetCarData()) {
                    // Copies the record, so later changes to this car do not reach the catalogue's
                    // entry or another car of the same model.
                    auto own = std::make_shared<CarData>(*shared);
                    // An ID that is already there is kept; a new one is made when it is empty.
                    if (own->specialID.empty()) own->specialID = CarCreator::CreateSpecialID();
                    car->SetCarData(own);
                }
                // Comes after SetCarData, so the office receives the car with its own record and
                // ID.
                office->AddCarAfterDragRace(car);
            }
        }

    // Sellers' cars stand on the pavement side of the street.
    auto* spawnerGo = engine::CreateGameObject("TownCarSpawner");
    auto* spawner = spawnerGo->AddComponent<TownCarSpawner>();
    spawner->carsData = catalogue;
    auto* holder = engine::CreateGameObject("TownCars");
    // The holder is the parent of both the spawn points and the cars to come, which keeps the
    // sellers' things under one object.
    spawner->carParents = holder;
    for (float x : {-24.0f, 4.0f, 18.0f, 48.0f}) {
        auto* p = engine::CreateGameObject("TownCarPoint", holder->transform());
        // All four points share z 10.6 and the same quarter turn, so the cars stand in line along
        // the street.
        p->transform()->SetPositionAndRotation({x, 0.75f, 10.6f}, engine::Quaternion::Euler(0, 90, 0));
        spawner->spawnPoints.push_back(p->transform());
    }

    // Street traffic: plain cars driving to and fro in both lanes, by day.
    auto* traffic = engine::CreateGameObject("Traffic");
    const engine::Vector3 kTrafficSize{1.9f, 1.4f, 4.6f};  // m, the look's box
    constexpr float kNearPass = 2.5f;                     // m around it that counts as close
    // Direction comes from the order of the two ends: the lane at z 0 runs from -90 to 90, the one
    // at z 4 from 90 to -90.
    const struct {
        float z, fromX, toX, speed;
        Color color;
    } lanes[] = {{0.0f, -90, 90, 9, Color(0.2f, 0.35f, 0.7f)}, {4.0f, 90, -90, 7, Color(0.75f, 0.2f, 0.2f)}};
    for (const auto& lane : lanes) {
        // A car's look and nothing solid: traffic never stops for anyone.
        auto* car = engine::CreateGameObject("TrafficCar", traffic->transform());
        cartemplates::BuildCarLook(car->transform(), lane.color);
        // Touching the body spoils a near pass; leaving the zone around it
        // fast and untouched earns experience.
        auto* body = engine::CreateGameObject("TrafficBody", car->transform());
        // Body and zone are separate children because each needs its own tag and its own collider;
        // on one object they could not be told apart by tag.
        body->tag = "Traffic";
        auto* bodyBox = body->AddComponent<engine::BoxCollider>();
        bodyBox->SetIsTrigger(true);
        bodyBox->SetSize({kTrafficSize.x, 1.4f, kTrafficSize.z});
        // Half of the 1.4 m height, so the box starts at the car's origin on the road.
        bodyBox->SetCenter({0, 0.7f, 0});
        auto* zone = engine::CreateGameObject("TrafficXpZone", car->transform());
        zone->tag = "XpEarn";
        auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
        zoneBox->SetIsTrigger(true);
        // Adds the margin on both sides: 1.9 + 5 = 6.9 m wide and 4.6 + 5 = 9.6 m long. The zone
        // therefore surrounds the body, and whoever touches the body is already inside the zone.
        zoneBox->SetSize({kTrafficSize.x + 2 * kNearPass, 2.0f, kTrafficSize.z + 2 * kNearPass});
        zoneBox->SetCenter({0, 1.0f, 0});
        auto* mover = car->AddComponent<TrafficCar>();
        mover->from = {lane.fromX, 0.0f, lane.z};
        mover->to = {lane.toX, 0.0f, lane.z};
        mover->speed = lane.speed;
        // Puts the car at the start of its lane at once, not at the origin. Its look, body and
        // zone are children and move along.
        car->transform()->SetPosition(mover->from);
    }
    // Experience, levels and the skill tree from the tree asset; the skills
    // are the shared assets every consumer tests.
    auto* skills = engine::CreateGameObject("SkillManager")->AddComponent<SkillManager>();
    // Copies the tree and its level thresholds from the asset. If it is missing, both stay as the
    // new manager has them and the game goes on.
    if (auto tree = engine::Resources::Load<SkillTreeAsset>("Skills/SkillData")) {
        skills->skills = tree->data;
        skills->levels = tree->levels;
    } else {
        engine::Debug::LogError("Skills: no skill tree asset; experience is kept without skills");
    }
    // Runs after the tree is in place and before the panel is built from it.
    skills->skills.Localize();
    // The first threshold is the goal for the first level. front() on an empty list is undefined,
    // so the fallback covers a tree without levels.
    skills->nextLevelExp = skills->levels.empty() ? SkillManager::kFallbackThreshold : (float)skills->levels.front();
    // Must follow the loading above, because the panel makes its slots from the tree as it stands
    // now.
    if (EventManager::UIEvents.UIManager.IsSet()) BuildSkillPanel(EventManager::UIEvents.UIManager(), skills);

    // Decoy cars parked at both ends of the street, changed every hour.
    if (catalogue && catalogue->fakeCars.empty()) catalogue->fakeCars.push_back(&cartemplates::BuildDecorCar);
    // The service areas have to exist before this point, since the search below picks up those
    // present now.
    auto* decoys = engine::CreateGameObject("AreaManager")->AddComponent<AreaManager>();
    decoys->carsData = catalogue;
    decoys->spawnPointSpawnRange = 0.6f;
    // Two pairs, 12 m apart within each, beyond the sellers' points, which end at -24 and 48, so
    // decoys and cars for sale do not share a place.
    for (float x : {-60.0f, -48.0f, 62.0f, 74.0f}) {
        auto* p = engine::CreateGameObject("DecoyPoint", decoys->transform());
        p->transform()->SetPositionAndRotation({x, 0.15f, 10.6f}, engine::Quaternion::Euler(0, 90, 0));
        decoys->spawnPoints.push_back(p->transform());
    }
    // And in the service areas while nobody uses them.
    for (CarAreaBase* area : engine::FindObjectsOfType<CarAreaBase>()) decoys->areas.push_back(area);

    // Comes last because it is given the spawner and the traffic parent made above. With the
    // parent alone it can reach all the traffic cars, as they are its children.
    auto* city = engine::CreateGameObject("CityManager")->AddComponent<CityManager>();
    city->townCarSpawner = spawner;
    city->traffic = traffic;
}

}  // namespace scenekit
