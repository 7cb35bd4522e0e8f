/*
 * Turns a car made of simple named boxes into one with a single body shell, lamps, swappable
 * tuning parts, wheel looks, plates, engine voices, breakable glass, dials, effects and sounds.
 * FitCarSystems does this in numbered steps that lean on each other: the first notes where lamps,
 * bumpers, hood and mirrors stood before removing the boxes, and later steps build at those
 * places. Meshes, materials and textures that cars have in common come from a runtime module keyed
 * by strings, so a second car of a shape reuses them. The damage link passes contacts on to the
 * car's damage system and breakable parts.
 */
#include "scenes/cars/CarSystemsKit.h"

#include "scenes/cars/CarEffectsKit.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "model/cars/CarSmallAssets.h"
#include "cars/car/BaseCar.h"
#include "cars/car/CarSystems.h"
#include "driving/vehicle/CarController.h"
#include "driving/damage/DamageableObject.h"
#include "driving/damage/LightObject.h"
#include "driving/player/DrivingWidgets.h"
#include "driving/damage/VehicleDamageController.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "scenes/cars/VehicleAdapter.h"

namespace {
// What cars have alike (the rim and plate choices, the tuning parts of a body
// shape, the seller's figures) is built once and shared: a car holds handles,
// and swaps a handle when its look changes.
struct SharedCarLooks : engine::RuntimeModule {
    // The first value made under a key is the one everybody gets, so a key has to name everything
    // its value depends on: shape, part, style, colour or finish.
    std::map<std::string, engine::MeshPtr> meshes;
    std::map<std::string, engine::MaterialPtr> materials;
    std::map<std::string, cartemplates::TextureSet> textures;
    std::shared_ptr<const CarWheelLooks> wheelLooks;
    std::shared_ptr<CarPlateTextures> plates;
    // Drops the cache's own handles. Meshes and materials that a car still holds live on until
    // that car lets go of them.
    void Shutdown() override {
        meshes.clear();
        materials.clear();
        textures.clear();
        wheelLooks.reset();
        plates.reset();
    }
};
SharedCarLooks& CarLookCache() { return engine::Runtime::Current().Module<SharedCarLooks>(); }
}  // namespace

// The damage controller follows this link's enabled state, so switching the link switches both. A
// car without a controller is left alone.
void CarDamageLink::OnEnable() {
    if (auto* d = GetComponent<VQ::VehicleDamageController>()) d->SetEnabled(true);
}

void CarDamageLink::OnDisable() {
    if (auto* d = GetComponent<VQ::VehicleDamageController>()) d->SetEnabled(false);
}

// A car with no BaseCar or no state machine counts as buyable; otherwise its states decide.
bool CarDamageLink::IsBuyable() const {
    auto* car = GetComponent<BaseCar>();
    auto* states = car ? car->CarStateMachine() : nullptr;
    return !states || states->IsBuyable();
}

void CarDamageLink::AddDamagePoint(const engine::Vector3& point, float amount) {
    if (auto* car = GetComponent<BaseCar>()) car->carContainer.carDamageSystem.AddDamagePoint(point, amount);
}

void CarDamageLink::AddPartDamage(const engine::Vector3& point, float speed) {
    // The wheels, panes and lamps by the contact take their share, less with distance.
    for (auto* part : GetComponentsInChildren<VQ::DamageableObject>()) {
        // The share falls off linearly: a part at the contact takes the full speed *
        // kPartDamagePerSpeed, one at half of kPartReach takes half, and one at kPartReach or
        // beyond takes nothing. The point must be in world space, like the part positions it is
        // measured against.
        const float d = engine::Vector3::Distance(part->transform()->position(), point);
        if (d < kPartReach) part->SetDamage(speed * kPartDamagePerSpeed * (1.0f - d / kPartReach));
    }
}

namespace cartemplates {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;
using engine::Transform;
using engine::Vector3;

MeshPtr SharedMesh(const std::string& key, const std::function<MeshPtr()>& make) {
    // A map reference stays valid when other keys are added, so `make` may itself ask for shared
    // meshes. If it returns null, the next call with this key tries again.
    auto& kept = CarLookCache().meshes[key];
    if (!kept) kept = make();
    return kept;
}

// The colour counts on the first call for a key. A later call with the same key and another colour
// gets the first material back, unchanged.
MaterialPtr SharedLit(const std::string& key, const Color& colour) {
    auto& kept = CarLookCache().materials[key];
    if (!kept) {
        kept = std::make_shared<Material>("Lit", key);
        kept->SetMainColor(colour);
    }
    return kept;
}

MaterialPtr SharedColour(const char* name, const Color& colour) {
    char key[160];
    // %a writes floats exactly, so colours that differ in the last bit still get separate keys.
    // Names have to be short enough for all four numbers to fit in the buffer, or the key is cut
    // and different colours could meet in one entry.
    std::snprintf(key, sizeof key, "colour %s %a %a %a %a", name, colour.r, colour.g, colour.b, colour.a);
    auto& kept = CarLookCache().materials[key];
    if (!kept) {
        kept = std::make_shared<Material>("Lit", name);
        kept->SetMainColor(colour);
    }
    return kept;
}

const TextureSet& SharedTextures(const std::string& key, const std::function<TextureSet()>& make) {
    // Presence of the key decides, not the content: unlike SharedMesh, an empty set returned by
    // `make` is kept and not made again.
    auto [it, added] = CarLookCache().textures.try_emplace(key);
    if (added) it->second = make();
    return it->second;
}

namespace {

// Appends `src` transformed by `m` into sub-mesh `slot` of `dst`.
void Append(Mesh& dst, const Mesh& src, const glm::mat4& m, int slot) {
    while ((int)dst.subMeshes.size() <= slot) dst.subMeshes.emplace_back();
    // Taken before any vertex is added, because the source's indices are shifted by it: with 24
    // vertices already in `dst`, source index 3 becomes 27.
    const auto base = (std::uint32_t)dst.vertices.size();
    // The inverse transpose keeps normals at right angles to their surfaces under uneven scaling.
    // It needs an invertible matrix, so no axis may be scaled to zero.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (size_t i = 0; i < src.vertices.size(); ++i) {
        dst.vertices.push_back(Vector3(glm::vec3(m * glm::vec4(glm::vec3(src.vertices[i]), 1.0f))));
        // A source without normals or uv gets an upward normal and a zero uv, which keeps the
        // three arrays as long as each other.
        const glm::vec3 n = i < src.normals.size() ? glm::vec3(src.normals[i]) : glm::vec3(0, 1, 0);
        dst.normals.push_back(Vector3(glm::normalize(nm * n)));
        dst.uv.push_back(i < src.uv.size() ? src.uv[i] : engine::Vector2(0, 0));
    }
    // Mirroring flips the winding.
    const bool flip = glm::determinant(glm::mat3(m)) < 0;
    // All sub-meshes of the source end up in the one slot, so a part brings one material. In a
    // mirrored part the last two corners of a triangle are swapped, which keeps its front face
    // outward.
    for (const auto& sub : src.subMeshes)
        for (size_t t = 0; t + 2 < sub.size(); t += 3) {
            dst.subMeshes[(size_t)slot].push_back(base + sub[t]);
            dst.subMeshes[(size_t)slot].push_back(base + (flip ? sub[t + 2] : sub[t + 1]));
            dst.subMeshes[(size_t)slot].push_back(base + (flip ? sub[t + 1] : sub[t + 2]));
        }
}

glm::mat4 At(const Vector3& p, const Vector3& euler = {}, const Vector3& scale = {1, 1, 1}) {
    // Applied to a point, the scale comes first, then the rotation, then the move, so `p` is not
    // affected by the other two.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p));
    m = m * glm::mat4_cast(glm::quat(engine::Quaternion::Euler(euler)));
    return glm::scale(m, glm::vec3(scale));
}

MeshPtr Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    // An empty mesh still gets one sub-mesh. Spoiler style 0 depends on this, as it appends
    // nothing.
    if (m->subMeshes.empty()) m->subMeshes.emplace_back();
    // The arrays were edited directly, so the mesh has to be told after the last change.
    m->MarkChanged();
    return m;
}

// Makes a new material on each call. Use it where the result belongs to one owner, and
// SharedFinish where all cars may hold the same one.
MaterialPtr Lit(const char* name, const Color& c, float smooth, float metal) {
    auto m = std::make_shared<Material>("Lit", name);
    m->SetMainColor(c);
    m->SetFloat(engine::ShaderProperty::Smoothness, smooth);
    m->SetFloat(engine::ShaderProperty::Metallic, metal);
    return m;
}

// As Lit, one for every car: for finishes no car changes in place (lamps,
// glass and paint take their own copies before they change).
MaterialPtr SharedFinish(const char* name, const Color& c, float smooth, float metal) {
    char key[160];
    // Smoothness and metalness are part of the key, so two finishes of one name and colour but a
    // different shine stay apart.
    std::snprintf(key, sizeof key, "finish %s %a %a %a %a %a %a", name, c.r, c.g, c.b, c.a, smooth, metal);
    auto& kept = CarLookCache().materials[key];
    if (!kept) kept = Lit(name, c, smooth, metal);
    return kept;
}

// As engine::CreateMeshObject, drawn with the shared material of its name and colour.
GameObject* FixedColourObject(const char* name, MeshPtr mesh, const Color& colour, Transform* parent) {
    // The mesh may be null when something else fills the filter later, as with the brake discs.
    GameObject* go = engine::CreateGameObject(name, parent);
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(SharedColour(name, colour));
    return go;
}

// --- new-tuning part meshes: variants of the box car's parts ---

MeshPtr Bumper(float W, int style, bool front) {
    auto m = std::make_shared<Mesh>();
    // The sign of forward: it moves lips, intakes and canards to the outer side, towards +z on a
    // front bumper and -z on a rear one.
    const float d = front ? 1.0f : -1.0f;
    switch (style) {
        case 0:  // factory: one rounded bar
            Append(*m, *Mesh::CreateRoundedBox({W * 0.98f, 0.22f, 0.18f}, 0.06f, 2), At({}), 0);
            break;
        case 1:  // sport: deeper, with a splitter lip
            Append(*m, *Mesh::CreateRoundedBox({W * 0.99f, 0.26f, 0.2f}, 0.05f, 2), At({}), 0);
            Append(*m, *Mesh::CreateBox({W * 0.9f, 0.03f, 0.14f}), At({0, -0.14f, d * 0.06f}), 0);
            break;
        case 2:  // rally: bar with two square intakes
            Append(*m, *Mesh::CreateBox({W * 0.97f, 0.24f, 0.2f}), At({}), 0);
            for (float x : {-W * 0.3f, W * 0.3f})
                Append(*m, *Mesh::CreateBox({0.28f, 0.1f, 0.04f}), At({x, -0.02f, d * 0.1f}), 0);
            break;
        default:  // track: wide with side canards
            Append(*m, *Mesh::CreateRoundedBox({W * 1.02f, 0.2f, 0.22f}, 0.08f, 3), At({}), 0);
            // The two canards tilt by opposite angles, so that the bumper stays symmetrical.
            for (float x : {-W * 0.47f, W * 0.47f})
                Append(*m, *Mesh::CreateBox({0.12f, 0.02f, 0.16f}), At({x, 0.03f, d * 0.08f}, {0, 0, x > 0 ? 12.0f : -12.0f}), 0);
            break;
    }
    return Finish(m, front ? "FrontBumper" : "RearBumper");
}

MeshPtr Hood(float W, float len, int style) {
    auto m = std::make_shared<Mesh>();
    // All styles start from this flat panel. Style 0 leaves it plain, 1 adds a rounded scoop, 2
    // two ribs and 3 a block towards the front.
    Append(*m, *Mesh::CreateBox({W * 0.84f, 0.03f, len}), At({}), 0);
    if (style == 1) Append(*m, *Mesh::CreateRoundedBox({0.5f, 0.07f, len * 0.5f}, 0.03f, 2), At({0, 0.04f, -len * 0.1f}), 0);
    if (style == 2)
        for (float x : {-0.3f, 0.3f}) Append(*m, *Mesh::CreateBox({0.18f, 0.05f, len * 0.35f}), At({x, 0.03f, 0}), 0);
    if (style == 3) Append(*m, *Mesh::CreateBox({W * 0.3f, 0.09f, len * 0.3f}), At({0, 0.05f, len * 0.15f}), 0);
    return Finish(m, "Hood");
}

MeshPtr Spoiler(float W, int style) {
    auto m = std::make_shared<Mesh>();
    if (style == 1) {  // lip
        Append(*m, *Mesh::CreateBox({W * 0.8f, 0.04f, 0.1f}), At({0, 0.02f, 0}, {-8, 0, 0}), 0);
    } else if (style == 2) {  // wing on two posts
        Append(*m, *Mesh::CreateBox({W * 0.85f, 0.03f, 0.24f}), At({0, 0.2f, 0}, {-6, 0, 0}), 0);
        for (float x : {-W * 0.3f, W * 0.3f}) Append(*m, *Mesh::CreateBox({0.04f, 0.2f, 0.08f}), At({x, 0.1f, 0}), 0);
    } else if (style == 3) {  // GT wing with end plates
        Append(*m, *Mesh::CreateBox({W * 0.95f, 0.03f, 0.3f}), At({0, 0.3f, -0.05f}, {-10, 0, 0}), 0);
        for (float x : {-W * 0.47f, W * 0.47f}) Append(*m, *Mesh::CreateBox({0.02f, 0.14f, 0.34f}), At({x, 0.3f, -0.05f}), 0);
        // The part's origin is where it stands on the car: posts 0.3 high and centred at 0.15
        // reach from 0 up to the wing.
        for (float x : {-W * 0.25f, W * 0.25f}) Append(*m, *Mesh::CreateBox({0.03f, 0.3f, 0.06f}), At({x, 0.15f, 0}), 0);
    }
    return Finish(m, "Spoiler");  // style 0: none
}

MeshPtr Mirror(int style) {
    // The four ifs cover styles 0 to 3; another style gives an empty mesh.
    auto m = std::make_shared<Mesh>();
    if (style == 0) Append(*m, *Mesh::CreateRoundedBox({0.2f, 0.12f, 0.08f}, 0.03f, 2), At({}), 0);
    if (style == 1) Append(*m, *Mesh::CreateRoundedBox({0.22f, 0.09f, 0.12f}, 0.04f, 3), At({}, {0, -10, 0}), 0);
    if (style == 2) {
        Append(*m, *Mesh::CreateBox({0.16f, 0.08f, 0.05f}), At({0.04f, 0.04f, 0}), 0);
        Append(*m, *Mesh::CreateBox({0.1f, 0.02f, 0.02f}), At({-0.06f, 0, 0}), 0);
    }
    if (style == 3) Append(*m, *Mesh::CreateRoundedBox({0.26f, 0.14f, 0.07f}, 0.02f, 2), At({0.02f, 0.01f, 0}), 0);
    return Finish(m, "Mirror");
}

MeshPtr Exhaust(int style) {
    auto m = std::make_shared<Mesh>();
    const glm::mat4 along = At({}, {90, 0, 0});  // cylinder axis backwards
    switch (style) {
        case 0: Append(*m, *Mesh::CreateCylinder(0.035f, 0.2f, 10), along, 0); break;
        case 1: Append(*m, *Mesh::CreateCylinder(0.055f, 0.22f, 14), along, 0); break;
        case 2:
            for (float x : {-0.06f, 0.06f}) Append(*m, *Mesh::CreateCylinder(0.04f, 0.22f, 12), At({x, 0, 0}, {90, 0, 0}), 0);
            break;
        case 3: Append(*m, *Mesh::CreateBox({0.16f, 0.07f, 0.22f}), At({}), 0); break;
        default: Append(*m, *Mesh::CreateCylinder(0.07f, 0.16f, 6), along, 0); break;
    }
    return Finish(m, "Exhaust");
}

// One mesh per style for every car: neither depends on the body's size.
MeshPtr SharedMirror(int style) {
    return SharedMesh("Mirror" + std::to_string(style), [style] { return Mirror(style); });
}
MeshPtr SharedExhaust(int style) {
    return SharedMesh("Exhaust" + std::to_string(style), [style] { return Exhaust(style); });
}

// --- wheel looks ---

MeshPtr Rim(int index) {
    auto m = std::make_shared<Mesh>();
    // Rims face along the wheel's axle (local y), on both faces.
    const int spokes[] = {5, 5, 12, 10, 16, 5, 7, 5, 6, 10, 6, 8, 0, 6, 5};
    // The looks repeat after 15, and because 15 is a multiple of 3 the spoke width repeats with
    // them: index 17 is index 2 again, with 12 spokes 0.07 wide.
    const int n = spokes[index % 15];
    // Rim 5 alone has its hub cap pushed out, by 0.05 * 0.2 = 0.01.
    const float dish = (index % 15) == 5 ? 0.05f : 0.0f;
    Append(*m, *Mesh::CreateCylinder(0.2f, 0.2f, 18), At({}), 0);
    for (float face : {-1.0f, 1.0f}) {
        Append(*m, *Mesh::CreateCylinder(0.055f, 0.03f, 10), At({0, face * (0.11f + dish * 0.2f), 0}), 0);
        for (int k = 0; k < n; ++k) {
            // Five spokes stand at 0, 72, 144, 216 and 288 degrees. With n = 0 the loop does not
            // run, so there is no division by zero.
            const float a = 360.0f * k / n;
            const float w = (index % 3 == 0) ? 0.05f : (index % 3 == 1 ? 0.03f : 0.07f);
            // The right-hand move comes first: the spoke is shifted out from the hub and then
            // turned about the axle. It spans 0.015 to 0.185 from the centre, inside the 0.2
            // barrel. In the other order all spokes would be shifted the same way.
            Append(*m, *Mesh::CreateBox({w, 0.02f, 0.17f}), At({0, face * 0.105f, 0}, {0, a, 0}) * At({0, 0, 0.1f}), 0);
        }
        if (n == 0)  // steel wheel: a plain disc with holes suggested by rings
            Append(*m, *Mesh::CreateCylinder(0.17f, 0.015f, 18), At({0, face * 0.105f, 0}), 0);
    }
    return Finish(m, "Rim");
}

std::shared_ptr<CarWheelLooks> WheelLooks() {
    auto looks = std::make_shared<CarWheelLooks>();
    auto data = engine::Resources::Load<CarWheelAppearanceData>(CarAssetPaths::WheelAppearance);
    // The loaded data supplies just the number of looks, so that there is one for each of its
    // entries. Without data, or with an empty list, 15 are made.
    const int count = data && !data->appearances.empty() ? (int)data->appearances.size() : 15;
    const Color finishes[] = {Color(0.72f, 0.73f, 0.75f), Color(0.08f, 0.08f, 0.09f), Color(0.78f, 0.62f, 0.25f),
                              Color(0.3f, 0.31f, 0.33f), Color(0.92f, 0.92f, 0.9f)};
    auto disc = std::make_shared<Mesh>();
    Append(*disc, *Mesh::CreateCylinder(0.16f, 0.02f, 16), At({}), 0);
    auto discMesh = Finish(disc, "BrakeDisc");
    auto steel = Lit("BrakeSteel", Color(0.45f, 0.45f, 0.46f), 0.5f, 0.8f);
    auto red = Lit("BrakeRed", Color(0.7f, 0.08f, 0.06f), 0.6f, 0.2f);
    for (int i = 0; i < count; ++i) {
        CarWheelLooks::Appearance a;
        a.wheelMesh = Rim(i);
        // The first five looks take finishes 0, 3, 1, 4, 2. The i / 5 term shifts the next five by
        // one, so look 5 takes finish 1 and not 0 again.
        a.wheelMaterials = {Lit("Rim", finishes[(i * 3 + i / 5) % 5], 0.8f, 0.9f)};
        a.brakeMesh = discMesh;
        // Looks 1, 5, 9 and so on have red brakes. All looks share the one disc mesh and these two
        // materials.
        a.brakeMaterials = {i % 4 == 1 ? red : steel};
        looks->appearances.push_back(std::move(a));
    }
    return looks;
}

// --- plate textures ---

std::shared_ptr<CarPlateTextures> PlateTextures() {
    auto out = std::make_shared<CarPlateTextures>();
    auto data = engine::Resources::Load<CarPlateType>(CarAssetPaths::PlateTypes);
    const int count = data && !data->plateTypes.empty() ? (int)data->plateTypes.size() : 14;
    for (int i = 0; i < count; ++i) {
        auto t = std::make_shared<engine::Texture2D>(64, 16);
        t->name = "Plate_" + std::to_string(i);
        const Color bands[] = {Color(0.1f, 0.2f, 0.7f), Color(0.7f, 0.1f, 0.1f), Color(0.1f, 0.5f, 0.2f),
                               Color(0.2f, 0.2f, 0.2f)};
        // The band repeats every 4 plates and the yellow ground every 3: plate 2 has a green band
        // on yellow, and plate 12 looks like plate 0 again.
        const Color band = bands[i % 4];
        const Color ground = i % 3 == 2 ? Color(0.95f, 0.85f, 0.2f) : Color(0.95f, 0.95f, 0.92f);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) {
                // Later layers paint over earlier ones: band or ground, then glyphs, then the
                // border. The first glyph bar covers x 14 to 17, because x % 7 is below 4 there,
                // and a gap of three columns follows.
                Color c = x < 8 ? band : ground;
                // Dark glyph bars stand for the characters.
                if (x > 12 && x < 60 && y > 4 && y < 12 && (x % 7) < 4) c = Color(0.1f, 0.1f, 0.12f);
                if (y == 0 || y == 15 || x == 0 || x == 63) c = Color(0.15f, 0.15f, 0.15f);
                t->SetPixel(x, y, c);
            }
        // Called once all pixels are set, so the finished picture is handed over in one go.
        t->Apply();
        out->plateTypes.push_back(t);
    }
    return out;
}

// Lamp glass gives before the panes do.
constexpr float kLampHealth = 25.0f;

engine::Light* SceneLight(Transform* parent, const Vector3& at, engine::LightType type, float range, float intensity,
                          const Vector3& euler = {}) {
    auto* go = engine::CreateGameObject("LampLight", parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    auto* l = go->AddComponent<engine::Light>();
    l->type = type;
    l->range = range;
    l->intensity = intensity;
    l->spotAngle = 70;
    // Built switched off, so a new car does not shine until something turns its lamps on.
    l->SetEnabled(false);
    return l;
}

}  // namespace

// Call once per car, after its boxes, wheels and components exist: the pointers are used without a
// null check, and a second call would add the components again. Boxes are found by name among the
// direct children of `view`, wheels among those of `root`. Positions are in the car's frame, with
// x to the right, y up and z forward.
void FitCarSystems(const BodyShape& s, GameObject* root, BaseCar* car, VQ::CarController* vehicle,
                   VehicleAdapter* adapter, CarLightingSystem* lighting, Transform* view) {
    const float W = s.width, hw = W / 2, L = s.length;
    const float sill = 0.32f, belt = sill + s.beltline;

    // 1. One body shell with a material slot per surface.
    static const std::map<std::string, int> slotOf = {
        {"Body", Paint},      {"Roof", Paint},        {"Trunk", Paint},          {"FrontLeftDoor", Paint},
        {"FrontRightDoor", Paint}, {"BackLeftDoor", Paint}, {"BackRightDoor", Paint}, {"FrontLeftFender", Paint},
        {"FrontRightFender", Paint}, {"BackLeftFender", Paint}, {"BackRightFender", Paint}, {"BedSide", Paint},
        {"Glass", Glass},     {"Plate", Plate},       {"HeadLamp", Head},        {"TailLamp", Tail}};
    auto shell = std::make_shared<Mesh>();
    // All slots exist from the start, even if a car has no box for one of them, so a slot's number
    // is also the index of its material in the renderer's list.
    shell->subMeshes.assign(Count, {});
    Vector3 hoodAt, frontBumperAt, rearBumperAt;
    Vector3 hoodEuler;
    std::vector<Vector3> mirrorsAt;
    Color paintColour(0.75f, 0.75f, 0.78f);
    // Boxes are destroyed after the loop: removing one while walking the children would shift the
    // indices and skip its neighbour.
    std::vector<GameObject*> drop;
    std::vector<Vector3> headsAt, tailsAt;
    for (int i = 0; i < view->childCount(); ++i) {
        Transform* t = view->GetChild(i);
        GameObject* go = t->gameObject();
        const std::string& n = go->name;
        // Lamps are noted and then go on to be baked into the shell, unlike the hood, bumpers and
        // mirrors below, which leave the loop early.
        if (n == "HeadLamp") headsAt.push_back(t->localPosition());
        if (n == "TailLamp") tailsAt.push_back(t->localPosition());
        // Not baked, because tuning swaps this part's mesh. Its place and tilt are kept for the
        // holder built in step 3.
        if (n == "Hood") { hoodAt = t->localPosition(); hoodEuler = t->localEulerAngles(); drop.push_back(go); continue; }
        if (n == "FrontBumper") { frontBumperAt = t->localPosition(); drop.push_back(go); continue; }
        if (n == "BackBumper") { rearBumperAt = t->localPosition(); drop.push_back(go); continue; }
        if (n == "Mirror") { mirrorsAt.push_back(t->localPosition()); drop.push_back(go); continue; }
        auto it = slotOf.find(n);
        // A box whose name is not in the table stays a separate object of the view.
        if (it == slotOf.end()) continue;
        auto* f = go->GetComponent<engine::MeshFilter>();
        if (!f || !f->sharedMesh()) continue;
        // The main body's colour becomes the paint for the whole car. Without a Body box or a
        // material on it, the light grey set above stays.
        if (n == "Body")
            if (auto* r = go->GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial())
                paintColour = r->sharedMaterial()->color();
        Append(*shell, *f->sharedMesh(), At(t->localPosition(), t->localEulerAngles(), t->localScale()), it->second);
        // Counts down because the list shrinks with each removal. What hangs under a baked box is
        // dropped, not baked.
        for (int k = t->childCount() - 1; k >= 0; --k) engine::DestroyImmediate(t->GetChild(k)->gameObject());
        drop.push_back(go);
    }
    for (auto* go : drop) engine::DestroyImmediate(go);
    // Turn signals at the four corners and the reverse lamps beside the tail lamps.
    for (int side = -1; side <= 1; side += 2) {
        // -1 is the left side. The front and rear signals of a side share a slot, so they light
        // together.
        const int slot = side < 0 ? SignalL : SignalR;
        Append(*shell, *Mesh::CreateBox({0.12f, 0.06f, 0.05f}), At({side * (hw - 0.08f), belt - 0.24f, L / 2 - 0.03f}), slot);
        Append(*shell, *Mesh::CreateBox({0.1f, 0.06f, 0.05f}), At({side * (hw - 0.08f), belt - 0.12f, -L / 2 - 0.01f}), slot);
        Append(*shell, *Mesh::CreateBox({0.1f, 0.05f, 0.05f}), At({side * (hw - 0.5f), belt - 0.2f, -L / 2 - 0.01f}), Reverse);
    }
    auto shellMesh = Finish(shell, "BodyShell");
    GameObject* shellGo = engine::CreateMeshObject("BodyShell", shellMesh, paintColour, view);
    auto* shellR = shellGo->GetComponent<engine::MeshRenderer>();
    // A material of this car's own, not a shared one. The part holders of step 3 get the same one,
    // so shell and parts start in matching paint.
    auto paint = Lit("Paint", paintColour, 0.9f, 0.25f);
    // The order must follow the slot numbers. The signal glass stands twice because left and right
    // are separate slots that light on their own.
    shellR->SetSharedMaterials({paint, SharedFinish("Glass", Color(0.1f, 0.13f, 0.18f), 0.95f, 0.1f),
                                SharedFinish("PlateMat", Color(1, 1, 1), 0.4f, 0.0f),
                                SharedFinish("HeadLampGlass", Color(0.85f, 0.85f, 0.8f), 0.9f, 0.3f),
                                SharedFinish("TailLampGlass", Color(0.45f, 0.03f, 0.03f), 0.9f, 0.1f),
                                SharedFinish("SignalGlass", Color(0.55f, 0.35f, 0.05f), 0.9f, 0.1f),
                                SharedFinish("SignalGlass", Color(0.55f, 0.35f, 0.05f), 0.9f, 0.1f),
                                SharedFinish("ReverseGlass", Color(0.7f, 0.7f, 0.72f), 0.9f, 0.1f)});
    // Earlier entries may point at boxes destroyed above, so the shell replaces them all.
    vehicle->BaseViews.clear();
    vehicle->BaseViews.emplace_back(shellR);

    // 2. Lamps and their scene lights.
    using LT = CarLightType;
    // Ties a light type to the shell slot whose material stands for that lamp's glass.
    auto lamp = [&](LT type, int slot) {
        CarLightingSystem::LightPart p;
        p.lightType = type;
        p.materialIndexes = {slot};
        return p;
    };
    auto front = lamp(LT::Front, Head);
    // The left spot comes first. The head lamp covers are paired with these by index further down,
    // so the order matters.
    for (int side = -1; side <= 1; side += 2)
        front.sceneLightObjects.emplace_back(SceneLight(view, {side * (hw - 0.3f), belt - 0.22f, L / 2 + 0.05f},
                                                        engine::LightType::Spot, 22, 1.6f, {8, 0, 0}));
    front.nightIntensityMultiplier = 2.2f;
    front.nightRangeMultiplier = 1.4f;
    auto brake = lamp(LT::Brake, Tail);
    brake.sceneLightObjects.emplace_back(SceneLight(view, {0, belt - 0.15f, -L / 2 - 0.3f}, engine::LightType::Point, 4, 0.5f));
    auto left = lamp(LT::TurnLeft, SignalL);
    left.sceneLightObjects.emplace_back(SceneLight(view, {-hw - 0.1f, belt - 0.2f, L / 2}, engine::LightType::Point, 2.5f, 0.4f));
    auto right = lamp(LT::TurnRight, SignalR);
    right.sceneLightObjects.emplace_back(SceneLight(view, {hw + 0.1f, belt - 0.2f, L / 2}, engine::LightType::Point, 2.5f, 0.4f));
    auto reverse = lamp(LT::Reverse, Reverse);
    reverse.sceneLightObjects.emplace_back(SceneLight(view, {0, belt - 0.2f, -L / 2 - 0.4f}, engine::LightType::Point, 5, 0.5f));
    // The list holds copies: a change to `front` or the others after this line would not reach the
    // lighting system.
    lighting->lights = {front, brake, left, right, reverse};
    lighting->softSwitch = true;
    lighting->_car = car;
    // Each lamp glass breaks on its own: a cracked cover shows over the lit slot and
    // its scene light goes out, whatever the lighting system switches later.
    auto cracked = SharedFinish("BrokenLampGlass", Color(0.16f, 0.16f, 0.17f), 0.3f, 0.0f);
    auto lampGlass = [&](const char* name, const Vector3& at, float ahead, VQ::LightObject::Kind kind,
                         engine::Light* light) {
        auto* go = engine::CreateGameObject(name, view);
        go->transform()->SetLocalPosition(at);
        auto* cover = engine::CreateMeshObject("Cracked", Mesh::CreateBox({0.34f, 0.12f, 0.03f}), Color(0.16f, 0.16f, 0.17f),
                                               go->transform());
        // `ahead` is a signed step along z that puts the cover just outside the glass: +0.02 for
        // head lamps, -0.02 for tail lamps.
        cover->transform()->SetLocalPosition({0, 0, ahead});
        cover->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(cracked);
        auto* lo = go->AddComponent<VQ::LightObject>();
        lo->CarLightType = kind;
        lo->Health = kLampHealth;
        lo->SoundShardsType = VQ::GlassDO::GlassShardsType::Easy;
        lo->ShardsParticles = cover;
        cover->SetActive(false);
        if (light) lo->LightGO = light->gameObject();
        lo->EnableOnStart = true;  // no glass renderer of its own: the state only says the lamp works
    };
    for (size_t i = 0; i < headsAt.size(); ++i) {
        // A car with more head lamp boxes than spots gives the surplus lamps no light to put out;
        // their covers still work.
        engine::Light* spot = i < front.sceneLightObjects.size() ? front.sceneLightObjects[i].get() : nullptr;
        lampGlass("HeadLampGlass", headsAt[i], 0.02f, VQ::LightObject::Kind::Front, spot);
    }
    // No light is passed, because one brake light in the middle serves both tail lamps and
    // breaking one should not put it out.
    for (const Vector3& at : tailsAt) lampGlass("TailLampGlass", at, -0.02f, VQ::LightObject::Kind::Brake, nullptr);

    // 3. New-tuning part holders.
    auto* tuning = root->AddComponent<TuningCarController>();
    // Holders start without a mesh. They give a swappable part its place and renderer, and the
    // tuning controller gets their transforms and filters below.
    auto holder = [&](const char* name, const Vector3& at, const Vector3& euler = {}) {
        GameObject* go = engine::CreateMeshObject(name, nullptr, paintColour, view);
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalEulerAngles(euler);
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
        return go;
    };
    // The hood panel is 0.3 shorter than the body's hood: 1.2 gives 0.9. All hood styles take this
    // length.
    const float hoodLen = s.hoodLength - 0.3f;
    GameObject* fb = holder("FrontBumperPart", frontBumperAt);
    GameObject* rb = holder("RearBumperPart", rearBumperAt);
    GameObject* hd = holder("HoodPart", hoodAt, hoodEuler);
    // The first mirror box found counts as the left one and the second as the right. A missing one
    // is placed 0.1 outside the body's side, just above the window line.
    GameObject* lm = holder("LeftMirrorPart", mirrorsAt.size() > 0 ? mirrorsAt[0] : Vector3(-hw - 0.1f, belt + 0.08f, 0));
    GameObject* rm = holder("RightMirrorPart", mirrorsAt.size() > 1 ? mirrorsAt[1] : Vector3(hw + 0.1f, belt + 0.08f, 0));
    const float zTail = -L / 2;
    // With a real trunk the spoiler stands just above the window line. Otherwise it goes to the
    // roof's height: the sill of 0.32 cancels out, so a height of 1.45 gives y = 1.45.
    GameObject* sp = holder("SpoilerPart", {0, s.trunkLength > 0.3f ? belt + 0.04f : sill + s.height - 0.32f, zTail + 0.15f});
    GameObject* le = holder("LeftExhaust", {-hw * 0.55f, sill - 0.02f, zTail - 0.05f});
    GameObject* re = holder("RightExhaust", {hw * 0.55f, sill - 0.02f, zTail - 0.05f});
    auto chrome = SharedFinish("Chrome", Color(0.8f, 0.8f, 0.82f), 0.95f, 1.0f);
    // Replaces the car paint that the holder gave them.
    for (auto* go : {le, re}) go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(chrome);
    auto* vfx = engine::CreateGameObject("RightExhaustSmoke", view);
    vfx->transform()->SetLocalPosition({hw * 0.55f, sill - 0.02f, zTail - 0.2f});
    auto mf = [](GameObject* g) { return g->GetComponent<engine::MeshFilter>(); };
    tuning->frontBumperTransform = fb->transform();
    tuning->rearBumperTransform = rb->transform();
    tuning->hoodTransform = hd->transform();
    tuning->leftMirrorTransform = lm->transform();
    tuning->rightMirrorTransform = rm->transform();
    tuning->spoilerTransform = sp->transform();
    tuning->exhaustTransform = le->transform();
    tuning->rightExhaustLodTransform = re->transform();
    tuning->rightExhaustVfxTransform = vfx->transform();
    tuning->frontBumperMeshFilter = mf(fb);
    tuning->rearBumperMeshFilter = mf(rb);
    tuning->hoodMeshFilter = mf(hd);
    tuning->leftMirrorMeshFilter = mf(lm);
    tuning->rightMirrorMeshFilter = mf(rm);
    tuning->spoilerMeshFilter = mf(sp);
    tuning->exhaustMeshFilter = mf(le);

    // The parts sized to the body are shared by every car of its shape.
    auto ofShape = [&](const char* part, int style, const std::function<MeshPtr()>& make) {
        // The key joins shape name, part and style. The first car of a shape decides the mesh, so
        // shapes of different size must not share a name.
        return SharedMesh(std::string(s.name) + "/" + part + std::to_string(style), make);
    };
    // These two lists are made for each car, but the meshes in them are handles from the cache.
    // `so` takes bumpers and hoods, `shared` spoilers, mirrors and exhausts.
    auto so = std::make_shared<NewTuningCarData_SO>();
    auto shared = std::make_shared<TuningPartsData_SO>();
    // Wraps after four: styles 1, 2 and 3 keep their number as tier, and exhaust 4 comes back to
    // tier 0.
    auto tier = [](int i) { return static_cast<TuningTierType>(i % 4); };
    so->DefaultLeftExhaustMesh.PartMesh = SharedExhaust(0);
    so->DefaultRightExhaustMesh.PartMesh = SharedExhaust(0);
    so->DefaultFrontBumperMesh.PartMesh = ofShape("FrontBumper", 0, [&] { return Bumper(W, 0, true); });
    so->DefaultHoodMesh.PartMesh = ofShape("Hood", 0, [&] { return Hood(W, hoodLen, 0); });
    so->DefaultMirrorMeshes.LeftMesh = SharedMirror(0);
    so->DefaultMirrorMeshes.RightMesh = SharedMirror(0);
    so->DefaultRearBumperMesh.PartMesh = ofShape("RearBumper", 0, [&] { return Bumper(W, 0, false); });
    so->DefaultRearBumperMesh.ExhaustCount = 1;
    // Style 0 appends no geometry, so a car has no visible spoiler by default.
    so->DefaultSpoilerMesh.PartMesh = ofShape("Spoiler", 0, [&] { return Spoiler(W, 0); });
    for (int i = 1; i <= 3; ++i) {
        // One record is reused for the front bumper, hood and spoiler. push_back stores a copy, so
        // changing the mesh and sprite afterwards is enough, and tier and coin flag stay the same
        // for all three.
        TuningDefaultPartsPair p;
        p.PartTier = tier(i);
        p.IsOnlyBuyWithHcCoin = i == 3;
        p.PartMesh = ofShape("FrontBumper", i, [&] { return Bumper(W, i, true); });
        p.PartSprite = "FrontBumper_" + std::to_string(i);
        so->FrontBumperMeshList.push_back(p);
        p.PartMesh = ofShape("Hood", i, [&] { return Hood(W, hoodLen, i); });
        p.PartSprite = "Hood_" + std::to_string(i);
        so->HoodMeshList.push_back(p);
        TuningRearBumperPartsPair r;
        r.PartTier = tier(i);
        r.IsOnlyBuyWithHcCoin = i == 3;
        r.PartMesh = ofShape("RearBumper", i, [&] { return Bumper(W, i, false); });
        r.PartSprite = "RearBumper_" + std::to_string(i);
        // Style 1 has one exhaust, styles 2 and 3 have two.
        r.ExhaustCount = i == 1 ? 1 : 2;
        so->RearBumperMeshList.push_back(r);
        p.PartMesh = ofShape("Spoiler", i, [&] { return Spoiler(W, i); });
        p.PartSprite = "Spoiler_" + std::to_string(i);
        shared->SpoilerMeshList.push_back(p);
        MirrorMeshPair m;
        m.PartTier = tier(i);
        m.IsOnlyBuyWithHcCoin = i == 3;
        m.LeftMesh = SharedMirror(i);
        m.RightMesh = SharedMirror(i);
        m.PartSprite = "Mirror_" + std::to_string(i);
        shared->MirrorMeshList.push_back(m);
    }
    for (int i = 1; i <= 4; ++i) {
        TuningDefaultPartsPair p;
        p.PartTier = tier(i);
        p.IsOnlyBuyWithHcCoin = i == 4;
        p.PartMesh = SharedExhaust(i);
        p.PartSprite = "Exhaust_" + std::to_string(i);
        shared->ExhaustMeshList.push_back(p);
    }
    so->tuningPartsDataSo = shared;
    tuning->_soTuningData = so;
    car->carContainer.TuningCarController = tuning;
    // The right mirror is the left one's image.
    rm->transform()->SetLocalScale({-1, 1, 1});

    // 4. Wheels: looks, and the colliders the tuning values move.
    auto& kit = CarLookCache();
    // The first car builds the looks and the rest hold the same set, which is const, so no car can
    // alter it for the others.
    if (!kit.wheelLooks) kit.wheelLooks = WheelLooks();
    const auto& looks = kit.wheelLooks;
    const char* wheelNames[] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        Transform* w = root->transform()->Find(wheelNames[i]);
        if (!w) continue;
        // Done before the tyre and rim are looked up, so a wheel without a view still hands its
        // collider to the part controller.
        if (auto* wc = w->gameObject()->GetComponent<engine::WheelCollider>()) {
            auto& parts = car->carContainer.carPartController;
            (i == 0 ? parts.flWheel : i == 1 ? parts.frWheel : i == 2 ? parts.rlWheel : parts.rrWheel) = wc;
        }
        Transform* tyre = w->Find("WheelView/Tyre");
        Transform* rim = tyre ? tyre->Find("Rim") : nullptr;
        if (!rim) continue;
        auto* brakeGo = FixedColourObject("BrakeDisc", nullptr, Color(0.4f, 0.4f, 0.4f), tyre);
        // Odd indices are the right wheels: FL and RL get +0.04 along the axle, FR and RR -0.04.
        brakeGo->transform()->SetLocalPosition({0, (i % 2 ? -1.0f : 1.0f) * 0.04f, 0});
        auto* look = w->gameObject()->AddComponent<CarWheelAppearance>();
        look->wheelMeshFilter = rim->gameObject()->GetComponent<engine::MeshFilter>();
        look->wheelMeshRenderer = rim->gameObject()->GetComponent<engine::MeshRenderer>();
        look->brakeMeshFilter = brakeGo->GetComponent<engine::MeshFilter>();
        look->brakeMeshRenderer = brakeGo->GetComponent<engine::MeshRenderer>();
        // The looks have to be set before look 0 can be chosen from them on the next line.
        look->SetAppearanceData(looks);
        look->ChangeAppearance(0);
        adapter->wheelLooks.emplace_back(look);
    }

    // 5. Plates.
    if (!kit.plates) kit.plates = PlateTextures();
    car->carContainer.carTuningSystem.carPlateData = kit.plates;

    // 6. Engine sound: an outside and an inside set.
    auto* sound = root->GetComponent<CarSoundController>();
    if (!sound) sound = root->AddComponent<CarSoundController>();
    // A wide, low car gets 8 cylinders whatever its length: 2.0 wide and 1.2 high. Of the others,
    // one 4.8 long gets 6 and one 4.2 long gets 4.
    const int cylinders = s.width > 1.95f && s.height < 1.3f ? 8 : (s.length > 4.6f ? 6 : 4);
    auto* soundRoot = engine::CreateGameObject("EngineSound", root->transform());
    auto makeSet = [&](const char* tag, float ahead) {
        // Builds one voice with two whines and a shift sound that refer to it. All four start
        // disabled, so a new car is silent until something enables a set.
        auto* go = engine::CreateGameObject(tag, soundRoot->transform());
        go->transform()->SetLocalPosition({0, 0.5f, ahead});
        go->tag = tag;
        auto* v = go->AddComponent<engine::EngineSoundVoice>();
        v->settings.cylinders = cylinders;
        v->SetEnabled(false);
        auto* gear = go->AddComponent<engine::EngineWhine>();
        // The gearbox whine rises with the car's speed, while the charger's below rises with the
        // engine's, so the two differ when a gear changes.
        gear->follows = engine::EngineWhine::Follows::RoadSpeed;
        gear->voice = v;
        gear->settings.baseTone = 620;
        gear->SetEnabled(false);
        auto* charger = go->AddComponent<engine::EngineWhine>();
        charger->follows = engine::EngineWhine::Follows::EngineSpeed;
        charger->voice = v;
        charger->settings.baseTone = 1400;
        charger->SetEnabled(false);
        auto* shift = go->AddComponent<engine::GearShiftSound>();
        shift->voice = v;
        shift->SetEnabled(false);
        return std::make_tuple(v, gear, charger, shift);
    };
    // The outside set sits towards the front of the car, 1.4 ahead of the centre for a length of
    // 4; the inside set is 0.3 ahead.
    auto [ev, eg, ec, es] = makeSet(CarSoundController::kExternalTag, L * 0.35f);
    auto [iv, ig, ic, is] = makeSet(CarSoundController::kInternalTag, 0.3f);
    sound->resExternal = ev;
    sound->_straightCutGearboxExternal = eg;
    sound->_superChargerExternal = ec;
    sound->_shiftingSoundExternal = es;
    sound->resInternal = iv;
    sound->_straightCutGearboxInternal = ig;
    sound->_superChargerInternal = ic;
    sound->_shiftingSoundInternal = is;
    sound->carController = adapter;

    // 7. The panes shatter on a hard hit; the interior dashboard's needles.
    auto* glass = shellGo->AddComponent<VQ::GlassDO>();
    glass->GlassMaterialIndex = Glass;
    glass->BrokenGlassMaterial = SharedFinish("BrokenGlass", Color(0.55f, 0.58f, 0.6f), 0.2f, 0.0f);
    // A wheelbase of 2.6 gives 0.35, which puts the dashboard at z = 0.8.
    const float doorZ = s.wheelbase / 2 - 0.95f;
    auto* dash = FixedColourObject("Dashboard", Mesh::CreateBox({0.5f, 0.14f, 0.04f}), Color(0.05f, 0.05f, 0.06f), view);
    dash->transform()->SetLocalPosition({-hw * 0.42f, belt + 0.02f, doorZ + 0.45f});
    dash->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* board = dash->AddComponent<VQ::DashboardInsideCar>();
    board->MaxSpeed = 70;  // m/s at the end of the dial
    for (int i = 0; i < 2; ++i) {
        auto* pivot = engine::CreateGameObject(i ? "RPMArrow" : "SpeedArrow", dash->transform());
        pivot->transform()->SetLocalPosition({i ? 0.12f : -0.12f, 0, -0.025f});
        auto* needle = FixedColourObject("Needle", Mesh::CreateBox({0.006f, 0.05f, 0.004f}), Color(0.95f, 0.3f, 0.1f),
                                                pivot->transform());
        // Raised by half its length of 0.05, so the needle turns about its foot at the pivot and
        // not about its middle.
        needle->transform()->SetLocalPosition({0, 0.025f, 0});
        (i ? board->RPMArrow : board->SpeedArrow) = pivot->transform();
    }

    // 8. Dust, skid marks, sparks, exhaust and the broken-engine smoke; tyre, hit and horn sounds.
    FitCarEffects(root, view, {le->transform()->localPosition() - Vector3(0, 0, 0.15f), re->transform()->localPosition() - Vector3(0, 0, 0.15f)},
                  {0, belt + 0.1f, L / 2 - 0.7f});
    // Comes after the adapter has been put on the root by the caller, because the sounds look for
    // it there.
    FitCarSounds(root);
}

}  // namespace cartemplates
