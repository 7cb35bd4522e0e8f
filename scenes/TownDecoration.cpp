// The office's decoration and upgrades in the town: the computer on the
// porch with its upgrade page, the office and caravan level templates (each
// with its own slots, sign and points), the shared slots of the office, the
// decoration cameras and the decoration panel with its pages.
#include <array>
#include <cstdlib>
#include <sstream>
#include <functional>
#include <memory>

#include "base/hub/HubServices.h"
#include "base/hub/TimeEvents.h"
#include "core/money/CashCalls.h"
#include "core/time/TimeManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "office/Computer.h"
#include "office/Decoration.h"
#include "office/DecorationPanels.h"
#include "office/Office.h"
#include "office/OfficeSign.h"
#include "scenes/SceneKit.h"
#include "scenes/TownKit.h"
#include "scenes/scripted/ScriptedHooks.h"
#include "ui/panels/UI_Manager.h"
#include "ui/player/GameLayers.h"
#include "ui/widgets/Palette.h"
#include "ui/widgets/UIWidgets.h"

using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace scenekit {

namespace {

using LetterSet = std::shared_ptr<std::vector<OfficeSign::LetterTemplate>>;

// ---- sign letters: a 5 x 7 cell face per character, extruded ----------------------------

struct Glyph {
    // A string rather than a single char, because a letter may take more than one byte, as one
    // entry of the table does. GlyphMesh also puts it into the mesh name.
    const char* name;
    // The face from top to bottom, one string per row, where '#' is a filled cell and anything
    // else is left empty.
    std::array<const char*, 7> rows;
};

// GlyphMesh reads exactly seven rows of five characters without checking lengths. A shorter string
// would be read past its end, and a missing row would be a null pointer, so a new letter has to
// fill the whole 5 x 7 grid.
const Glyph kGlyphs[] = {
    {"a", {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {"b", {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {"c", {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {"d", {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {"e", {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {"f", {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {"g", {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {"h", {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {"\xC4\xB1", {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {"j", {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {"k", {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {"l", {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {"m", {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {"n", {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {"o", {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {"p", {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {"q", {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {"r", {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {"s", {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {"t", {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {"u", {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {"v", {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {"w", {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {"x", {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {"y", {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {"z", {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {"0", {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {"1", {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {"2", {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {"3", {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {"4", {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"}},
    {"5", {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {"6", {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {"7", {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {"8", {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {"9", {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
};

// The cell is 1 mm: a letter is 5 x 7 mm before the sign's scale factor.
constexpr float kCell = 0.001f;

// Builds one letter as a single mesh by stamping a copy of a small box at each filled cell. Cells
// that touch are not merged, so the faces between neighbours stay in the mesh. A letter with 18
// filled cells holds 18 boxes.
engine::MeshPtr GlyphMesh(const Glyph& g) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::string("Letter_") + g.name;
    // One box is the pattern for each cell. It is as wide and high as a cell, so neighbours meet
    // without a gap, and 1.6 cells deep to give the letter its thickness.
    auto cube = engine::Mesh::CreateBox({kCell, kCell, kCell * 1.6f});
    std::vector<std::uint32_t> tris;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
            if (g.rows[(size_t)row][col] != '#') continue;
            // Columns are centred on x, and rows are flipped because row 0 is the top while y
            // grows upwards. Row 0, column 4 lands at x 2 mm, y 6 mm; row 6, column 2 lands at x
            // 0, y 0. All letters thus share one baseline and one middle line.
            const Vector3 at{(col - 2.0f) * kCell, (6 - row) * kCell, 0};
            // Has to be read before this cell's vertices are added. The box's indices count from
            // its own first vertex, so they are shifted by the number of vertices already in the
            // mesh; without the shift each cell would draw the first box again.
            const auto base = (std::uint32_t)mesh->vertices.size();
            for (size_t v = 0; v < cube->vertices.size(); ++v) {
                mesh->vertices.push_back(Vector3(glm::vec3(cube->vertices[v]) + glm::vec3(at)));
                mesh->normals.push_back(cube->normals[v]);
                // Texture coordinates are copied only where the box has them, whereas the normals
                // above are read without a check, so the box must carry one normal for each
                // vertex.
                if (v < cube->uv.size()) mesh->uv.push_back(cube->uv[v]);
            }
            for (auto idx : cube->triangles()) tris.push_back(base + idx);
        }
    // The triangles go in last, when each vertex they refer to exists. The vertex lists were
    // filled directly, so the mesh is marked as changed once it is complete.
    mesh->SetTriangles(std::move(tris));
    mesh->MarkChanged();
    return mesh;
}

// Makes the meshes for the whole alphabet in one go. BuildOfficeDecoration calls this once and
// hands the shared pointer to the builders of the office levels, so building another level does
// not generate the letters again.
LetterSet BuildLetters() {
    auto set = std::make_shared<std::vector<OfficeSign::LetterTemplate>>();
    for (const Glyph& g : kGlyphs) set->push_back({g.name, GlyphMesh(g)});
    return set;
}

// Each call makes a material of its own, even for a name and colour used before. The two "Slate"
// items in different slots therefore do not share one, and changing one leaves the other alone.
engine::MaterialPtr Mat(const std::string& name, const Color& c) {
    auto m = std::make_shared<engine::Material>("Lit", name);
    m->SetMainColor(c);
    return m;
}

// A bare marker object, placed relative to its parent, with angles in degrees. This is the local
// counterpart of Pose, which takes world coordinates; mixing up the two puts a marker in the wrong
// place as soon as the parent is away from the origin.
engine::Transform* Point(const std::string& name, engine::Transform* parent, const Vector3& local,
                         const Vector3& euler = {0, 0, 0}) {
    auto* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(euler));
    return go->transform();
}

// A camera pose looking from `from` at `at` (world).
engine::Transform* Pose(const std::string& name, engine::Transform* parent, const Vector3& from, const Vector3& at) {
    auto* go = engine::CreateGameObject(name, parent);
    // The position has to be set first, because LookAt works out the direction from where the
    // object stands at that moment. The pose is still a child of its parent and will follow it if
    // the parent is moved later.
    go->transform()->SetPosition(from);
    go->transform()->LookAt(at);
    return go->transform();
}

// Gives null both for a null object and for one without a mesh renderer. TextureSlot skips null
// entries, so the result can be passed on to it unchecked.
engine::MeshRenderer* RendererOf(engine::GameObject* go) { return go ? go->GetComponent<engine::MeshRenderer>() : nullptr; }

// Fills in the part that the item types have in common. The caller then adds what its own type
// needs: a material, a model or a set of fences. Left at their defaults, minLevel and ads put no
// area level and no reward ads on the item.
template <class Item>
std::shared_ptr<Item> MakeItem(const std::string& name, const Color& icon, float price, int minLevel = 0, int ads = 0) {
    auto item = std::make_shared<Item>();
    item->itemIcon = name;
    item->iconColor = icon;
    item->price = price;
    item->useByAreaLevel = minLevel;
    item->rewardAdCount = ads;
    return item;
}

// A texture slot over the given renderers: one material per colour.
TextureFurniture* TextureSlot(engine::GameObject* holder, DecorationPartID id, const char* key,
                              std::vector<engine::MeshRenderer*> renderers, engine::Transform* cam,
                              std::initializer_list<std::tuple<const char*, Color, float, int, int>> items) {
    // The new component sits on the holder, so a holder can carry several slots, told apart by
    // their part ID. The caravan level, for instance, has one for its windows and one for its
    // body.
    auto* slot = holder->AddComponent<TextureFurniture>();
    slot->partID = id;
    slot->furnitureLocalKey = key;
    slot->furnitureCamTransform = cam;
    for (auto* r : renderers)
        if (r) slot->baseRenderer.push_back({r, 0});
    // Each tuple reads name, colour, price, lowest area level, number of ads, so {"Signal", ...,
    // 6000, 1, 0} costs 6000, has area level 1 and no ads. The order given is kept in the market
    // list, and the lists passed in this code begin with an item priced 0.
    for (auto& [name, c, price, minLevel, ads] : items) {
        auto item = MakeItem<TextureItem>(name, c, price, minLevel, ads);
        // The material belongs to the item, not to a renderer, so one choice can serve all
        // surfaces of the slot, such as awning, upper floor and wing together.
        item->material = Mat(name, c);
        slot->textureMarketList.push_back(item);
    }
    return slot;
}

// ---- office levels -----------------------------------------------------------------------

struct OfficeLevelLook {
    // Used twice: as the name of the level's root object and as the name of its entry in the
    // office's level data.
    const char* name;
    float signHeight;      // m above the ground
    float spacing;         // the sign's letter spacing factor
    bool upperFloor;
    bool showroomWing;
};

// Indexed by the level, counted from 0. BuildOfficeDecoration loops over three levels and keeps a
// price table of the same length, so a further level needs a row here, a price there and a higher
// loop limit.
constexpr OfficeLevelLook kOfficeLevels[] = {
    {"OfficeLevel1", 4.1f, 1.0f, false, false},
    {"OfficeLevel2", 7.3f, 1.25f, true, false},
    {"OfficeLevel3", 7.3f, 1.45f, true, true},
};

// The building core (14 x 5 x 8, front at local z 4) stands in the town;
// a level adds its own storeys, wing, awning and sign around it.
engine::GameObject* BuildOfficeLevel(int level, engine::Transform* parent, const LetterSet& letters) {
    // The level indexes the table unchecked and must be 0 to 2. Each call builds a complete new
    // level under the given parent, including its slots and items, and returns the root on which
    // the controller sits.
    const OfficeLevelLook& look = kOfficeLevels[level];
    auto* root = engine::CreateGameObject(look.name, parent);
    auto* ctl = root->AddComponent<OfficeLevelController>();
    auto* unique = root->AddComponent<UniqueDecorationHandler>();
    ctl->uniqueDecorationHandler = unique;
    auto* r = root->transform();

    // The awning over the porch: the level's own top part.
    auto* awning = LocalBlock("Awning", {6.6f + level * 1.6f, 0.14f, 2.4f}, {0, 2.75f, 5.3f},
                              palette::kPrimary, r, false);
    // Only the awning is tilted; its posts stay upright. They move outwards with the awning's
    // width and stay 0.2 m in from its ends: 3.1 of 3.3 m at level 0, 4.7 of 4.9 m at level 2.
    awning->transform()->SetLocalRotation(engine::Quaternion::Euler(-12, 0, 0));
    // Collects the surfaces that the top slot recolours as one. The upper floor and the wing are
    // added below if the level has them, so the list must be complete before it is passed to
    // TextureSlot, which takes a copy.
    std::vector<engine::MeshRenderer*> topParts{RendererOf(awning)};
    for (float x : {-3.1f - level * 0.8f, 3.1f + level * 0.8f})
        LocalBlock("AwningPost", {0.14f, 2.6f, 0.14f}, {x, 1.3f, 6.4f}, Color(0.2f, 0.22f, 0.26f), r);

    // The board is 1.2 m high and centred 0.3 m above the sign height. At level 0 it spans 3.8 to
    // 5.0 m and ends level with the top of the core. Being 0.12 m thick and centred at z 4.06, its
    // back touches the front wall at z 4.
    auto* backing = LocalBlock("SignBacking", {7.0f + level * 2.0f, 1.2f, 0.12f},
                               {0, look.signHeight + 0.3f, 4.06f}, palette::kSlate, r, false);
    if (look.upperFloor) {
        // Centred at 6.5 m and 3 m high, the storey reaches from 5 to 8 m, so it stands exactly on
        // the 5 m core. The roof slab then begins at 8 m. Changing the core's height means moving
        // all of these.
        auto* upper = LocalBlock("UpperFloor", {14, 3, 8}, {0, 6.5f, 0}, Color(0.74f, 0.7f, 0.64f), r);
        topParts.push_back(RendererOf(upper));
        LocalBlock("UpperRoof", {14.6f, 0.3f, 8.6f}, {0, 8.15f, 0}, Color(0.25f, 0.27f, 0.3f), r, false);
        // Five windows, 2.6 m apart and centred on the front, at x -5.2 to 5.2. They end at 6.95
        // m, just under the sign board, which begins at 7.0 m on the levels with an upper floor.
        for (int c = 0; c < 5; ++c)
            LocalBlock("UpperWindow", {1.6f, 1.3f, 0.06f}, {-5.2f + 2.6f * c, 6.3f, 4.03f},
                       Color(0.35f, 0.55f, 0.75f), r, false);
        // Moves the board out by 4 cm on the levels with an upper floor. The height is the one it
        // already had.
        backing->transform()->SetLocalPosition({0, look.signHeight + 0.3f, 4.1f});
    }
    if (look.showroomWing) {
        // Six metres wide and centred at x -10, the wing ends at x -7, where the 14 m core begins.
        // Its depth of 7 m around z 0.5 brings its front to z 4, in line with the building.
        auto* wing = LocalBlock("ShowroomWing", {6, 4.5f, 7}, {-10, 2.25f, 0.5f}, Color(0.55f, 0.75f, 0.85f, 1), r);
        topParts.push_back(RendererOf(wing));
        LocalBlock("WingRoof", {6.4f, 0.25f, 7.4f}, {-10, 4.6f, 0.5f}, Color(0.2f, 0.22f, 0.26f), r, false);
        // The panes stand at x -12, -10 and -8. At 1.7 m wide they cover -12.85 to -7.15 and so
        // stay within the wing's own front.
        for (int c = 0; c < 3; ++c)
            LocalBlock("WingGlass", {1.7f, 3.4f, 0.06f}, {-12 + 2.0f * c, 1.9f, 4.03f}, Color(0.6f, 0.8f, 0.95f), r,
                       false);
        auto* pylon = LocalBlock("SignPylon", {0.5f, 9.0f, 0.5f}, {8.6f, 4.5f, 5.5f}, Color(0.2f, 0.22f, 0.26f), r);
        (void)pylon;
    }
    // The camera poses of this level are world coordinates for an office standing at {10, 0, -20},
    // whose front is then at z -16. They do not follow from the parent's position, as the
    // caravan's do, so moving the office means changing these numbers too.
    auto* topSlot = TextureSlot(root, DecorationPartID::Office_OutTopWall, "deco_slot_top", topParts,
                                Pose("TopCam", r, {10, 6 + level * 1.5f, -2}, {10, 4 + level, -16}),
                                {{"Sunset", palette::kPrimary, 0, 0, 0},
                                 {"Harbour", palette::kInfo, 2500, 0, 0},
                                 {"Meadow", palette::kMoney, 3500, 0, 2},
                                 {"Signal", palette::kLoss, 6000, 1, 0}});
    topSlot->baseOffice = nullptr;

    // Planters by the steps, a model slot of this level.
    auto* planters = root->AddComponent<ModelFurniture>();
    planters->partID = DecorationPartID::Office_InFloor;
    planters->furnitureLocalKey = "deco_slot_front";
    planters->furnitureCamTransform = Pose("FrontCam", r, {10, 2.2f, -9.5f}, {10, 0.6f, -14});
    const struct {
        const char* name;
        Color colour;
        float price;
    } kFront[] = {{"Shrubs", Color(0.2f, 0.5f, 0.25f), 0}, {"Palms", Color(0.3f, 0.6f, 0.2f), 1800},
                  {"Lamps", palette::kPremium, 2600}};
    // The name decides the shape: "Lamps" gets pole and ball, "Palms" gets trunk and crown, and
    // any other name gets a round bush in the item's colour. Renaming an item here without its
    // comparison would change its model.
    for (const auto& f : kFront) {
        auto item = MakeItem<ModelItem>(f.name, f.colour, f.price);
        auto* model = engine::CreateGameObject(std::string("Front_") + f.name, r);
        for (float x : {-3.6f, 3.6f}) {
            if (std::string(f.name) == "Lamps") {
                LocalBlock("Pole", {0.12f, 2.2f, 0.12f}, {x, 1.1f, 6.8f}, Color(0.2f, 0.2f, 0.22f), model->transform(), false);
                auto* lamp = engine::CreateMeshObject("Lamp", engine::Mesh::CreateSphere(0.28f), palette::kPremium,
                                                      model->transform());
                lamp->transform()->SetLocalPosition({x, 2.3f, 6.8f});
            } else {
                LocalBlock("Pot", {0.7f, 0.5f, 0.7f}, {x, 0.25f, 6.8f}, Color(0.5f, 0.32f, 0.2f), model->transform(), false);
                const bool palm = std::string(f.name) == "Palms";
                auto* leaves = engine::CreateMeshObject(
                    "Leaves", palm ? engine::Mesh::CreateCylinder(0.15f, 1.6f) : engine::Mesh::CreateSphere(0.55f),
                    f.colour, model->transform());
                // The pot's top is at 0.5 m. The palm's trunk, 1.6 m long and centred at 1.3 m,
                // stands right on it, while the bush, a ball of radius 0.55 m at 0.85 m, sinks 0.2
                // m into the pot so that no gap shows.
                leaves->transform()->SetLocalPosition({x, palm ? 1.3f : 0.85f, 6.8f});
                if (palm) {
                    auto* crown = engine::CreateMeshObject("Crown", engine::Mesh::CreateSphere(0.7f), f.colour,
                                                           model->transform());
                    crown->transform()->SetLocalPosition({x, 2.2f, 6.8f});
                    // Flattens the ball into a crown about 2 m across and 0.56 m high. Its
                    // underside, at 1.92 m, lies below the trunk's end at 2.1 m, so the two join.
                    crown->transform()->SetLocalScale({1.4f, 0.4f, 1.4f});
                }
            }
        }
        // The models of all items are built along with the level and start hidden, as they stand
        // in the same two places. The item keeps the pointer through which its model can be shown.
        model->SetActive(false);
        item->model = model;
        planters->marketList.push_back(item);
    }
    // Holds the slots that exist once per office level. The sign's slot is not among them; it is
    // reached through the controller's signFurniture instead.
    unique->uniqueFurnitureList = {topSlot, planters};

    // The sign: letters parented to it, centred on its pivot.
    auto* signGo = engine::CreateGameObject("OfficeSign", r);
    // Turned to face the street, its right runs west.
    signGo->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* sign = signGo->AddComponent<OfficeSign>();
    sign->letterTemplates = *letters;
    // The wider board of a higher level gets wider letter spacing: 1.0, 1.25 and 1.45 for boards
    // of 7, 9 and 11 m.
    sign->officeLevelLetterSpacingMultiplier = look.spacing;
    sign->pivot = Point("Pivot", signGo->transform(), {0, 0, 0});
    ctl->officeSign = sign;
    auto* signSlot = root->AddComponent<SignFurniture>();
    // The sign does not count as one of the decoration parts, so it carries no part ID that could
    // clash with another slot.
    signSlot->partID = DecorationPartID::None;
    signSlot->furnitureLocalKey = "deco_slot_sign";
    signSlot->furnitureCamTransform = Pose("SignCam", r, {10, look.signHeight + 0.6f, -7.5f}, {10, look.signHeight, -16});
    ctl->signFurniture = signSlot;
    // At z 4.25 the point lies in front of the sign board at each level, whose face is at z 4.12
    // or, with an upper floor, at z 4.16.
    ctl->signPointTransform = Point("SignPoint", r, {0, look.signHeight - 0.05f, 4.25f});
    // The computer stands on the porch's west end; the trash bin by the yard's east corner.
    ctl->computerPointTransform = Point("ComputerPoint", r, {-2.2f, 0.2f, 5.0f}, {0, 180, 0});
    ctl->trashPointTransform = Point("TrashPoint", r, {6.2f, 0.0f, 6.2f});
    // Market items: each level has room for them at its own places.
    const float spread = 1.0f + 0.35f * level;
    // Points 0, 1 and 4 move outwards as the building grows, while 2 and 3 keep their places. The
    // factor is 1.0, 1.35 and 1.7, so point 0 goes from x -5.5 to about -7.4 and then -9.35.
    const Vector3 kMarketPoints[] = {{-5.5f * spread, 0, 7.4f}, {5.2f * spread, 0, 7.0f}, {-6.6f, 0, 5.2f},
                                     {6.6f, 0, 4.6f}, {-4.4f * spread, 0, 8.6f}};
    // Each point is stored with its own number, 0 to 4, the same range as the dataIndex given to
    // the market items in BuildSharedOfficeSlots.
    for (int i = 0; i < 5; ++i)
        ctl->marketItemPointList.push_back({i, Point("MarketPoint" + std::to_string(i), r, kMarketPoints[i])});
    return root;
}

// ---- caravan levels ----------------------------------------------------------------------

engine::GameObject* BuildCaravanLevel(int level, engine::Transform* parent) {
    // Level 0 is the small caravan and any other value gives the large one; there is no table to
    // run out of. Nearly all positions below are derived from the size, so the parts follow when
    // it is changed.
    auto* root = engine::CreateGameObject(level == 0 ? "CaravanLevel1" : "CaravanLevel2", parent);
    auto* ctl = root->AddComponent<CaravanLevelController>();
    auto* unique = root->AddComponent<UniqueDecorationHandler>();
    ctl->uniqueDecorationHandler = unique;
    auto* r = root->transform();
    const Vector3 size = level == 0 ? Vector3(4.5f, 2.6f, 2.4f) : Vector3(7.2f, 3.0f, 2.8f);
    // The body is raised 0.35 m off the ground to leave room for the wheels. The small one reaches
    // from 0.35 to 2.95 m, and the roof, 0.16 m thick and centred at 3.03 m, starts exactly there.
    auto* body = LocalBlock("CaravanBody", size, {0, size.y / 2 + 0.35f, 0}, Color(0.86f, 0.86f, 0.8f), r);
    LocalBlock("CaravanRoof", {size.x + 0.2f, 0.16f, size.z + 0.2f}, {0, size.y + 0.43f, 0}, Color(0.3f, 0.3f, 0.32f), r,
               false);
    for (float x : {-size.x * 0.3f, size.x * 0.3f}) {
        auto* wheel = engine::CreateMeshObject("Wheel", engine::Mesh::CreateCylinder(0.38f, 0.3f), Color(0.1f, 0.1f, 0.1f), r);
        // The height equals the wheel's radius, so it touches the ground. The quarter turn lays
        // the cylinder's axis across the caravan; unturned it would lie flat like a disc.
        wheel->transform()->SetLocalPosition({x, 0.38f, size.z / 2 + 0.05f});
        wheel->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    }
    std::vector<engine::MeshRenderer*> windows;
    const int count = level == 0 ? 2 : 3;
    // Spreads the windows evenly between points 1 m in from either end: x -1.25 and 1.25 on the
    // small caravan, -2.6, 0 and 2.6 on the large one. The max keeps the division valid should the
    // count ever be 1.
    for (int i = 0; i < count; ++i) {
        auto* w = LocalBlock("CaravanWindow", {0.9f, 0.7f, 0.06f},
                             {-size.x / 2 + 1.0f + i * (size.x - 2.0f) / std::max(1, count - 1), size.y * 0.62f + 0.35f,
                              size.z / 2 + 0.03f},
                             Color(0.95f, 0.9f, 0.7f), r, false);
        windows.push_back(RendererOf(w));
    }
    LocalBlock("CaravanDoor", {0.8f, 1.9f, 0.06f}, {size.x / 2 - 0.7f, 1.3f, size.z / 2 + 0.03f}, Color(0.4f, 0.3f, 0.22f),
               r, false);
    if (level > 0) {
        auto* awning = LocalBlock("CaravanAwning", {size.x, 0.1f, 2.0f}, {0, size.y + 0.1f, size.z / 2 + 1.0f},
                                  palette::kInfo, r, false);
        awning->transform()->SetLocalRotation(engine::Quaternion::Euler(-10, 0, 0));
        LocalBlock("CaravanDeck", {size.x, 0.15f, 2.0f}, {0, 0.08f, size.z / 2 + 1.0f}, Color(0.5f, 0.33f, 0.18f), r, false);
    }
    // Pose wants world coordinates, so the caravan's place is added to each camera offset. With a
    // parent at {-7, 0, -17}, the window camera stands at {-7, 1.8, -11.5}. Only the position
    // counts: a turned parent would not turn the offsets. Without a parent the origin is used.
    const Vector3 world = parent ? parent->position() : Vector3(0, 0, 0);
    auto* curtains = TextureSlot(root, DecorationPartID::Caravan_Window, "deco_slot_caravan_window", windows,
                                 Pose("WindowCam", r, world + Vector3(0, 1.8f, 5.5f), world + Vector3(0, 1.8f, 0)),
                                 {{"Cream", Color(0.95f, 0.9f, 0.7f), 0, 0, 0},
                                  {"Sky", palette::kInfo, 900, 0, 0},
                                  {"Rose", palette::kLoss, 1200, 0, 1},
                                  {"Gold", palette::kPremium, 2400, 1, 0}});
    auto* paint = TextureSlot(root, DecorationPartID::Caravan_OutWall, "deco_slot_caravan_body", {RendererOf(body)},
                              Pose("BodyCam", r, world + Vector3(4, 2.5f, 7), world + Vector3(0, 1.2f, 0)),
                              {{"Classic", Color(0.86f, 0.86f, 0.8f), 0, 0, 0},
                               {"Mint", Color(0.55f, 0.8f, 0.68f), 1500, 0, 0},
                               {"Slate", palette::kTextSecondary, 2200, 0, 0},
                               {"Sunset", palette::kPrimary, 3000, 0, 0}});
    auto* extras = root->AddComponent<ModelFurniture>();
    extras->partID = DecorationPartID::Caravan_Market;
    extras->furnitureLocalKey = "deco_slot_caravan_yard";
    extras->furnitureCamTransform = Pose("YardCam", r, world + Vector3(-3, 2.2f, 6.5f), world + Vector3(-1, 0.5f, 2.5f));
    const struct {
        const char* name;
        Color colour;
        float price;
    } kYard[] = {{"Stool", Color(0.5f, 0.33f, 0.18f), 0}, {"Grill", Color(0.15f, 0.15f, 0.17f), 700},
                 {"Parasol", palette::kLoss, 1100}};
    for (const auto& y : kYard) {
        auto item = MakeItem<ModelItem>(y.name, y.colour, y.price);
        auto* model = engine::CreateGameObject(std::string("Yard_") + y.name, r);
        // All yard items share this one spot near the front left corner, {-1.65, 0, 3.0} for the
        // small caravan, so they are alternatives and would overlap if shown together.
        const Vector3 at{-size.x / 2 + 0.6f, 0, size.z / 2 + 1.8f};
        const std::string n = y.name;
        if (n == "Stool") {
            LocalBlock("Seat", {0.5f, 0.08f, 0.5f}, at + Vector3(0, 0.5f, 0), y.colour, model->transform(), false);
            LocalBlock("Leg", {0.08f, 0.5f, 0.08f}, at + Vector3(0, 0.25f, 0), y.colour, model->transform(), false);
        } else if (n == "Grill") {
            auto* bowl = engine::CreateMeshObject("Bowl", engine::Mesh::CreateSphere(0.35f), y.colour, model->transform());
            bowl->transform()->SetLocalPosition(at + Vector3(0, 0.8f, 0));
            LocalBlock("Stand", {0.06f, 0.7f, 0.06f}, at + Vector3(0, 0.35f, 0), y.colour, model->transform(), false);
        } else {
            // Reached by any name other than "Stool" and "Grill", so a further yard item needs its
            // own branch above or it will look like a parasol.
            LocalBlock("Pole", {0.06f, 2.2f, 0.06f}, at + Vector3(0, 1.1f, 0), Color(0.9f, 0.9f, 0.9f), model->transform(), false);
            auto* top = engine::CreateMeshObject("Canopy", engine::Mesh::CreateCylinder(1.1f, 0.12f), y.colour,
                                                 model->transform());
            top->transform()->SetLocalPosition(at + Vector3(0, 2.2f, 0));
        }
        model->SetActive(false);
        item->model = model;
        extras->marketList.push_back(item);
    }
    // Every slot is listed twice: here by inside or outside, and below in the full list of the
    // level. A new slot has to be added to both.
    ctl->inFurnitureList = {curtains};
    ctl->outFurnitureList = {paint, extras};
    unique->uniqueFurnitureList = {curtains, paint, extras};
    return root;
}

// ---- shared office slots -----------------------------------------------------------------

void BuildSharedOfficeSlots(engine::GameObject* areaGo, SharedDecorationHandler* shared, Office* office) {
    // These slots hang on the decoration area rather than on a level's root, so they are not
    // rebuilt with each office level.
    auto* t = areaGo->transform();
    std::vector<Ref<BaseFurniture>> slots;
    // The building, like the porch further down, is looked up by name, so both must have been
    // created before this runs. If one is not found, its slot is simply left out and the remaining
    // slots are still built.
    if (auto* building = engine::GameObject::Find("Office"))
        slots.push_back(TextureSlot(areaGo, DecorationPartID::Office_OutWall, "deco_slot_walls", {RendererOf(building)},
                                    Pose("WallCam", t, {22, 4, -4}, {10, 2.5f, -18}),
                                    {{"Sand", Color(0.82f, 0.78f, 0.7f), 0, 0, 0},
                                     {"Brick", Color(0.62f, 0.3f, 0.24f), 4000, 0, 0},
                                     {"Slate", palette::kTextSecondary, 5500, 0, 0},
                                     {"Sage", Color(0.55f, 0.66f, 0.52f), 7000, 1, 0}}));
    if (auto* porch = engine::GameObject::Find("Porch"))
        slots.push_back(TextureSlot(areaGo, DecorationPartID::Office_OutFloor, "deco_slot_porch", {RendererOf(porch)},
                                    Pose("PorchCam", t, {10, 3.5f, -8.5f}, {10, 0, -14.5f}),
                                    {{"Oak", Color(0.5f, 0.33f, 0.18f), 0, 0, 0},
                                     {"Concrete", Color(0.62f, 0.62f, 0.6f), 1500, 0, 0},
                                     {"Tiles", Color(0.18f, 0.2f, 0.24f), 2500, 0, 1}}));
    // Fences along the yard's street side; a bigger yard has a longer fence.
    auto* fences = areaGo->AddComponent<FencesFurniture>();
    fences->partID = DecorationPartID::Office_OutFences;
    fences->furnitureLocalKey = "deco_slot_fences";
    fences->furnitureCamTransform = Pose("FenceCam", t, {12, 5, 2}, {24, 0, -8});
    const struct {
        const char* name;
        Color colour;
        float price;
        float height;
    } kFences[] = {{"Picket", Color(0.92f, 0.92f, 0.9f), 0, 0.9f},
                   {"Steel", Color(0.3f, 0.32f, 0.36f), 3000, 1.2f},
                   {"Hedge", Color(0.2f, 0.45f, 0.22f), 4500, 1.1f}};
    for (const auto& f : kFences) {
        auto item = MakeItem<FencesItem>(f.name, f.colour, f.price);
        // One fence per yard level, added in order, so that the position in the list is the yard
        // level. They stand at x 22.6, 28.6 and 34.6. The paving of yards 1 and 2 ends at x 28 and
        // 34, which puts the fence 0.6 m beyond it.
        for (int yard = 0; yard < 3; ++yard) {
            // Along the yard's east edge, which moves out with each bought yard level.
            const float x = 22.6f + 6.0f * yard, z0 = -12.0f, length = 8.5f;
            auto* fence = engine::CreateGameObject(std::string("Fence_") + f.name + std::to_string(yard), t);
            if (std::string(f.name) == "Hedge") {
                Block("Hedge", {0.7f, f.height, length}, {x, f.height / 2, z0 + length / 2}, f.colour,
                      fence->transform(), false);
            } else {
                Block("Rail", {0.08f, 0.1f, length}, {x, f.height * 0.8f, z0 + length / 2}, f.colour,
                      fence->transform(), false);
                // Posts run from z -12 in steps of 1.4 m, which gives seven, the last at -3.6. The
                // extra centimetre keeps a post that falls exactly on the end from being lost to
                // rounding as the steps add up.
                for (float z = z0; z <= z0 + length + 0.01f; z += 1.4f)
                    Block("Post", {0.1f, f.height, 0.1f}, {x, f.height / 2, z}, f.colour, fence->transform(), false);
            }
            fence->SetActive(false);
            item->fences.push_back(fence);
        }
        fences->marketList.push_back(item);
    }
    slots.push_back(fences);

    // Standalone items for the yard, placed or taken away one by one.
    auto* market = areaGo->AddComponent<MarketFurniture>();
    market->partID = DecorationPartID::Office_Market;
    market->furnitureLocalKey = "deco_slot_market";
    market->furnitureCamTransform = Pose("MarketCam", t, {10, 6, -2}, {10, 0, -12});
    const struct {
        const char* name;
        Color colour;
        float price;
        int minLevel;
        int ads;
    } kMarket[] = {{"Bench", Color(0.5f, 0.33f, 0.18f), 1200, 0, 0},
                   {"Flag", palette::kPrimary, 2000, 0, 0},
                   {"Vending", palette::kLoss, 3500, 0, 2},
                   {"Statue", palette::kPremium, 9000, 1, 0},
                   {"Fountain", palette::kInfo, 15000, 2, 0}};
    // The limit matches the five rows of the table and must be changed with it: a higher one would
    // read past the end, a lower one would drop items.
    for (int i = 0; i < 5; ++i) {
        const auto& m = kMarket[i];
        auto item = MakeItem<MarketItem>(m.name, m.colour, m.price, m.minLevel, m.ads);
        // The index is the row in the table, so inserting or swapping rows gives the items other
        // numbers. New items are best added at the end.
        item->dataIndex = (std::uint8_t)i;
        auto* model = engine::CreateGameObject(std::string("Market_") + m.name, t);
        auto* mt = model->transform();
        const std::string n = m.name;
        if (n == "Bench") {
            // Each market model is built around its own origin with its foot at height 0, so the
            // whole object can be set down on any point without correcting for its shape.
            LocalBlock("Seat", {1.8f, 0.1f, 0.5f}, {0, 0.45f, 0}, m.colour, mt, false);
            LocalBlock("Back", {1.8f, 0.5f, 0.08f}, {0, 0.75f, -0.22f}, m.colour, mt, false);
            for (float x : {-0.8f, 0.8f}) LocalBlock("Leg", {0.1f, 0.45f, 0.45f}, {x, 0.22f, 0}, palette::kSlate, mt, false);
        } else if (n == "Flag") {
            LocalBlock("Pole", {0.1f, 4.5f, 0.1f}, {0, 2.25f, 0}, Color(0.85f, 0.85f, 0.85f), mt, false);
            LocalBlock("Cloth", {1.4f, 0.9f, 0.03f}, {0.75f, 3.9f, 0}, m.colour, mt, false);
        } else if (n == "Vending") {
            LocalBlock("Body", {0.9f, 1.9f, 0.8f}, {0, 0.95f, 0}, m.colour, mt, false);
            LocalBlock("Panel", {0.6f, 1.0f, 0.04f}, {-0.1f, 1.2f, 0.41f}, Color(0.75f, 0.9f, 1.0f), mt, false);
        } else if (n == "Statue") {
            LocalBlock("Plinth", {0.9f, 0.8f, 0.9f}, {0, 0.4f, 0}, palette::kSlate, mt, false);
            auto* fig = engine::CreateMeshObject("Figure", engine::Mesh::CreateCapsule(0.3f, 1.5f), m.colour, mt);
            fig->transform()->SetLocalPosition({0, 1.55f, 0});
        } else {
            auto* basin = engine::CreateMeshObject("Basin", engine::Mesh::CreateCylinder(1.2f, 0.5f), Color(0.7f, 0.7f, 0.68f), mt);
            basin->transform()->SetLocalPosition({0, 0.25f, 0});
            auto* water = engine::CreateMeshObject("Water", engine::Mesh::CreateCylinder(1.05f, 0.06f), m.colour, mt);
            water->transform()->SetLocalPosition({0, 0.5f, 0});
            auto* jet = engine::CreateMeshObject("Jet", engine::Mesh::CreateCylinder(0.12f, 1.2f), m.colour, mt);
            jet->transform()->SetLocalPosition({0, 1.0f, 0});
        }
        model->SetActive(false);
        item->model = model;
        // The camera pose is a child of the model, 5 m out along its z axis and 2.6 m up, so it
        // moves and turns with the item wherever that is placed.
        auto* cam = engine::CreateGameObject(std::string("ItemCam_") + m.name, mt);
        cam->transform()->SetLocalPosition({0, 2.6f, 5.0f});
        cam->transform()->SetLocalRotation(engine::Quaternion::Euler(20, 180, 0));
        item->itemCameraTransform = cam->transform();
        market->itemList.push_back(item);
    }
    // The market is kept out of this list and handed over in a field of its own, since its items
    // are placed one by one rather than chosen in place of each other.
    shared->sharedFurnitureList = slots;
    shared->modelFurniture = market;
    (void)office;
}

// The camera is created switched off, so the normal view stays until something activates it. Its
// depth of 25 is above the 20 of the customers' talk camera.
engine::GameObject* DecorationCamera(const std::string& name) {
    auto* go = engine::CreateGameObject(name);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->depth = 25;
    go->SetActive(false);
    return go;
}

}  // namespace

// Declared in the panels file.
void BuildDecorationPanel(GameUi& ui, OfficeUpgradeController* office, CaravanUpgradeController* caravan);
void BuildComputer(GameUi& ui, Office* office);

// Puts the decoration together from the bottom up: yard, level data, areas, controllers, manager,
// and last the computer and the panel that use them. No office or caravan level is built here;
// only the functions that can build one are stored.
void BuildOfficeDecoration(GameUi& ui, Office* office) {
    // Without an office nothing at all is created, so the caravan's decoration, the computer and
    // the panel are missing as well.
    if (!office) return;
    // Yard levels: the building stays where it is; a bigger yard adds paved bays east.
    for (int yard = 0; yard < 3; ++yard) {
        office->officesPoint.push_back(Point("OfficeLevelPoint" + std::to_string(yard), office->transform(), {10, 0, -20}));
        auto* extra = engine::CreateGameObject("YardLevel" + std::to_string(yard), office->transform());
        // The yard number is also the number of bays: none, one, two. Each level holds all of its
        // bays, not just the added one, so one yard object at a time is enough.
        for (int bay = 0; bay < yard; ++bay) {
            Block("YardBay", {6, 0.08f, 8}, {25.0f + 6.0f * bay, 0.04f, -1.0f}, Color(0.5f, 0.5f, 0.49f),
                  extra->transform(), false);
            // Marks the west edge of each bay, at x 22 and 28. The line's underside is at 0.08 m,
            // the top of the paving, so it lies on the surface instead of inside it.
            Block("BayLine", {0.15f, 0.02f, 7.5f}, {22.0f + 6.0f * bay, 0.09f, -1.0f}, Color(0.95f, 0.95f, 0.9f),
                  extra->transform(), false);
        }
        extra->SetActive(yard == 0);
        office->officesUpgrades.push_back(extra);
    }
    auto letters = BuildLetters();

    auto officeData = std::make_shared<DecorationLevelDefinitionDatas_SO>();
    // One price per office level, in the order of kOfficeLevels. The currency is part of the
    // entry: the second level is paid in money, the third in HC.
    const std::pair<PriceType, int> kOfficePrices[] = {{PriceType::Money, 0}, {PriceType::Money, 150000}, {PriceType::HC, 250}};
    // The builder keeps the level and the letters by value, because it may be called long after
    // this function has returned. Text keys count from 1, so level 0 uses "deco_office_level_1".
    for (int level = 0; level < 3; ++level)
        officeData->levelDefinitionDatas.push_back(
            {kOfficeLevels[level].name,
             [level, letters](engine::Transform* parent) { return BuildOfficeLevel(level, parent, letters); },
             "deco_office_level_" + std::to_string(level + 1),
             level == 0 ? palette::kTextSecondary : level == 1 ? palette::kInfo : palette::kPremium,
             kOfficePrices[level].first, kOfficePrices[level].second});
    auto caravanData = std::make_shared<DecorationLevelDefinitionDatas_SO>();
    const std::pair<PriceType, int> kCaravanPrices[] = {{PriceType::Money, 0}, {PriceType::Money, 40000}};
    // Only two levels here, matching both the price table above and the two shapes that
    // BuildCaravanLevel knows.
    for (int level = 0; level < 2; ++level)
        caravanData->levelDefinitionDatas.push_back(
            {level == 0 ? "CaravanLevel1" : "CaravanLevel2",
             [level](engine::Transform* parent) { return BuildCaravanLevel(level, parent); },
             "deco_caravan_level_" + std::to_string(level + 1), level == 0 ? palette::kTextSecondary : palette::kInfo,
             kCaravanPrices[level].first, kCaravanPrices[level].second});

    // The office area: its camera, overview pose and shared slots.
    auto* officeAreaGo = engine::CreateGameObject("OfficeDecorationArea");
    auto* officeArea = officeAreaGo->AddComponent<OfficeDecorationArea>();
    officeArea->mainCam = DecorationCamera("OfficeDecorationCamera")->transform();
    officeArea->defaultCamTransform = Pose("OfficeOverview", officeAreaGo->transform(), {10, 7.5f, 8}, {10, 2.5f, -15});
    auto* shared = officeAreaGo->AddComponent<SharedDecorationHandler>();
    officeArea->sharedDecorationHandler = shared;
    // Fills the handler made just above with the walls, porch, fences and market, and needs the
    // town's building and porch to stand already.
    BuildSharedOfficeSlots(officeAreaGo, shared, office);

    auto* caravanAreaGo = engine::CreateGameObject("CaravanDecorationArea");
    auto* caravanArea = caravanAreaGo->AddComponent<CaravanDecorationArea>();
    caravanArea->mainCam = DecorationCamera("CaravanDecorationCamera")->transform();
    caravanArea->defaultCamTransform = Pose("CaravanOverview", caravanAreaGo->transform(), {-3, 4.5f, -7}, {-7, 1.2f, -17});
    // This handler gets no slots here, as all of the caravan's slots belong to its levels.
    caravanArea->sharedDecorationHandler = caravanAreaGo->AddComponent<SharedDecorationHandler>();

    auto* officeCtlGo = engine::CreateGameObject("OfficeUpgradeController");
    // This has to agree with the yard points above and with the fixed camera poses in
    // BuildOfficeLevel, all of which assume the office at this spot.
    officeCtlGo->transform()->SetPosition({10, 0, -20});
    auto* officeCtl = officeCtlGo->AddComponent<OfficeUpgradeController>();
    officeCtl->baseUpgradeData = officeData;
    officeCtl->decorationArea = officeArea;
    auto* caravanCtlGo = engine::CreateGameObject("CaravanUpgradeController");
    // The caravan's overview pose above aims at this spot in fixed world coordinates, so the two
    // must be moved together.
    caravanCtlGo->transform()->SetPosition({-7, 0, -17});
    auto* caravanCtl = caravanCtlGo->AddComponent<CaravanUpgradeController>();
    caravanCtl->baseUpgradeData = caravanData;
    caravanCtl->decorationArea = caravanArea;

    auto* manager = engine::CreateGameObject("DecorationManager")->AddComponent<DecorationManager>();
    manager->areas = {officeCtl, caravanCtl};

    // The controllers passed to the panel already have their level data and area by now. The
    // scripted additions come last, when the manager, the computer and the panel exist.
    BuildComputer(ui, office);
    BuildDecorationPanel(ui, officeCtl, caravanCtl);
    AddScriptedDecoration();
}

}  // namespace scenekit
