/*
 * Keeps a renderer's materials and property blocks, resolves them into per-slot surface values,
 * and builds the stock meshes and objects that use them. Setters drop the kept results they make
 * stale and call surfacechanges::Note, so a draw list can tell that its surfaces are out of date.
 * Reading is lazy: ResolvedSurface asks EffectiveBlock for the merged block and keeps the outcome
 * until the material or its revision differs. A material is copied for this renderer the first
 * time material() or materials() finds the slot not yet owned.
 */
#include "engine/render/Renderer.h"

#include <array>

#include "engine/core/Runtime.h"

namespace engine {

// A new renderer may take a gone one's place in a draw list that kept its surfaces.
Renderer::Renderer() { surfacechanges::Note(); }

void Renderer::SetShadowCastingMode(ShadowCastingMode mode) {
    shadowCastingMode_ = mode;
    surfacechanges::Note();
}

// Must follow every block change: EffectiveBlock takes a non-empty merge as current and would go
// on returning the old values.
void Renderer::ForgetSurfaces() {
    merged_.clear();
    surfaces_.clear();
    surfacechanges::Note();
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    // A slot handed back the copy it already owns stays owned: the usual
    // "edit materials(), assign them back" must not copy every slot again.
    std::vector<bool> own(materials.size(), false);
    // Ownership goes by position. A copy moved to another slot counts as shared there, so
    // materials() would copy it again.
    for (std::size_t i = 0; i < own.size() && i < materials_.size(); ++i)
        own[i] = own_[i] && materials[i] && materials[i] == materials_[i];
    materials_ = std::move(materials);
    own_ = std::move(own);
    // merged_ can stay, since it depends on the blocks and not on the materials.
    surfaces_.clear();
    surfacechanges::Note();
}

// Replaces slot 0 alone; further slots keep their materials and their ownership.
void Renderer::SetSharedMaterial(MaterialPtr m) {
    surfaces_.clear();
    surfacechanges::Note();
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        own_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        own_[0] = false;
    }
}

// Other renderers sharing the original don't see edits made to the copy. An empty list or a null
// first slot gives null.
MaterialPtr Renderer::material() {
    if (materials_.empty()) return nullptr;
    if (!own_[0] && materials_[0]) {
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->name = materials_[0]->name + " (Instance)";
        materials_[0] = std::move(copy);
        own_[0] = true;
        surfaces_.clear();
        surfacechanges::Note();
    }
    return materials_[0];
}

// The returned list is itself a copy. Editing a material through it reaches this renderer, but
// swapping an entry has no effect until the list is assigned back.
std::vector<MaterialPtr> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (!own_[i] && materials_[i]) {
            auto copy = std::make_shared<Material>(*materials_[i]);
            copy->name = materials_[i]->name + " (Instance)";
            materials_[i] = std::move(copy);
            own_[i] = true;
            surfaces_.clear();
            surfacechanges::Note();
        }
    return materials_;
}

bool Renderer::HasOwnMaterial(int slot) const { return slot >= 0 && slot < (int)own_.size() && own_[slot]; }

// The blocks change only here, so a merge or surface made since the last of these stands.
void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    wholeBlock_ = block;
    ForgetSurfaces();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) return;
    // Slots skipped by the growth hold no block at all. The index isn't checked against the
    // materials, so a block may be set before its material.
    if ((int)slotBlocks_.size() <= materialIndex) slotBlocks_.resize(materialIndex + 1);
    slotBlocks_[materialIndex] = block;
    ForgetSurfaces();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = wholeBlock_; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    if (materialIndex >= 0 && materialIndex < (int)slotBlocks_.size() && slotBlocks_[materialIndex])
        out = *slotBlocks_[materialIndex];
    else
        out.Clear();
}

bool Renderer::HasPropertyBlock() const {
    if (!wholeBlock_.isEmpty()) return true;
    for (auto& b : slotBlocks_)
        if (b && !b->isEmpty()) return true;
    return false;
}

// Merges only when both blocks hold something; otherwise it points straight at the one that does,
// or returns null. If the whole block sets A=1 and B=2 and the slot sets B=5, the result is A=1,
// B=5. The pointer leads into this renderer's own storage, so use it before a block is changed or
// another slot is merged.
const MaterialPropertyBlock* Renderer::EffectiveBlock(int materialIndex) const {
    const MaterialPropertyBlock* slot = nullptr;
    if (materialIndex >= 0 && materialIndex < (int)slotBlocks_.size() && slotBlocks_[materialIndex] &&
        !slotBlocks_[materialIndex]->isEmpty())
        slot = &*slotBlocks_[materialIndex];
    if (!slot) return wholeBlock_.isEmpty() ? nullptr : &wholeBlock_;
    if (wholeBlock_.isEmpty()) return slot;
    if ((int)merged_.size() <= materialIndex) merged_.resize(materialIndex + 1);
    MaterialPropertyBlock& m = merged_[materialIndex];
    // Merged already (a merge with a non-empty whole block is never empty).
    if (!m.isEmpty()) return &m;
    // The whole block goes in first so that the slot's values overwrite it.
    m = wholeBlock_;
    const PropertySet& p = slot->properties();
    for (auto& [k, v] : p.floats()) m.SetFloat(k, v);
    for (auto& [k, v] : p.colors()) m.SetColor(k, v);
    for (auto& [k, v] : p.vectors()) m.SetVector(k, v);
    for (auto& [k, v] : p.textures()) m.SetTexture(k, v);
    return &m;
}

Bounds Renderer::bounds() const {
    MeshPtr mesh = DrawnMesh();
    Vector3 pos = transform()->position();
    if (!mesh) return Bounds(pos, Vector3::zero());
    Bounds local = mesh->bounds();
    glm::mat4 m = transform()->localToWorldMatrix();
    // Starts at the transformed centre, because a box begun at the world origin would stretch to
    // include it.
    Bounds out(glm::vec3(m * glm::vec4(glm::vec3(local.center), 1.0f)), Vector3::zero());
    glm::vec3 mn = local.min(), mx = local.max();
    // The bits of i pick the corner: 5 is binary 101, so maximum x, minimum y, maximum z. All
    // eight are needed because rotation can make any of them the outermost; a unit cube turned 45
    // degrees about Y measures about 1.41 across.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        out.Encapsulate(glm::vec3(m * glm::vec4(c, 1.0f)));
    }
    return out;
}

const SurfaceValues& Renderer::ResolvedSurface(int materialIndex) const {
    if (materialIndex < 0 || materialIndex >= (int)materials_.size()) {
        // No material there: nothing to key a kept surface on.
        outside_ = ResolveSurface(nullptr, EffectiveBlock(materialIndex));
        return outside_;
    }
    const Material* mat = materials_[materialIndex].get();
    // Grows to the full slot count at once, so resolving a later slot doesn't move the values
    // already handed out for an earlier one.
    if (surfaces_.size() < materials_.size()) surfaces_.resize(materials_.size());
    KeptSurface& k = surfaces_[materialIndex];
    const std::uint64_t revision = mat ? mat->revision() : 0;
    // The pointer catches a swapped material and the revision one edited in place.
    if (!k.valid || k.material != mat || k.revision != revision) {
        k.values = ResolveSurface(mat, EffectiveBlock(materialIndex));
        k.material = mat;
        k.revision = revision;
        k.valid = true;
    }
    return k.values;
}

const MeshPtr& MeshRenderer::DrawnMeshRef() const {
    // The method returns a reference, so the case without a filter needs a null pointer that
    // outlives the call.
    static const MeshPtr none;
    MeshFilter* f = filter_.get();
    if (!f) {
        // Components are only ever added after the first, so the first filter
        // found stays the first while it lives.
        f = GetComponent<MeshFilter>();
        if (f) filter_ = f;
    }
    return f ? f->sharedMesh() : none;
}

// The enum value is the index into the cache, so a new primitive type needs a larger array as well
// as a case here. Callers get the shared mesh itself: changing it would change all primitives of
// that type.
MeshPtr PrimitiveMesh(PrimitiveType type) {
    // Built once per process; meshes are immutable unless a caller copies them.
    static std::array<MeshPtr, 6> cache;
    auto& slot = cache[(int)type];
    if (!slot) switch (type) {
            case PrimitiveType::Sphere: slot = Mesh::CreateSphere(0.5f); break;
            case PrimitiveType::Capsule: slot = Mesh::CreateCapsule(0.5f, 2.0f); break;
            case PrimitiveType::Cylinder: slot = Mesh::CreateCylinder(0.5f, 2.0f); break;
            case PrimitiveType::Cube: slot = Mesh::CreateBox(Vector3::one()); break;
            case PrimitiveType::Plane: slot = Mesh::CreatePlane(10.0f, 10.0f, 10); break;
            case PrimitiveType::Quad: {
                auto q = std::make_shared<Mesh>();
                q->vertices = {Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, -0.5f, 0), Vector3(0.5f, 0.5f, 0),
                               Vector3(-0.5f, 0.5f, 0)};
                q->normals.assign(4, Vector3::back());
                q->uv = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
                q->name = "Quad";
                q->SetTriangles({0, 2, 1, 0, 3, 2});  // faces -Z, towards a default camera
                slot = q;
                break;
            }
        }
    return slot;
}

GameObject* CreateMeshObject(std::string name, MeshPtr mesh, const Color& color, Transform* parent) {
    GameObject* go = CreateGameObject(std::move(name), parent);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    // The name is read back from the object because the parameter was moved from above. The
    // material is assigned as shared, so the first material() call still makes a copy.
    auto mat = std::make_shared<Material>("Lit", go->name);
    mat->SetMainColor(color);
    r->SetSharedMaterial(mat);
    return go;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    // Must stay in the order of PrimitiveType, whose value is the index.
    static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    if (name.empty()) name = names[(int)type];
    return CreateMeshObject(std::move(name), PrimitiveMesh(type), Color::white(), parent);
}

}  // namespace engine
