#pragma once
// Renderers: which mesh is drawn with which materials, per-slot property
// blocks, and per-renderer material copies.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Behaviour {
public:
    Renderer();
    // Materials as assigned (shared with other renderers until copied).
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(MaterialPtr m);

    // This renderer's own copy of the first material (made on first call).
    MaterialPtr material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // Own copies of every slot (made on first call per slot).
    std::vector<MaterialPtr> materials();
    void SetMaterials(std::vector<MaterialPtr> m) { SetSharedMaterials(std::move(m)); }
    bool HasOwnMaterial(int slot) const;

    // Property blocks: the whole renderer, or one material slot (slot wins).
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
    bool HasPropertyBlock() const;
    // The block in force for a slot (merged renderer-wide and per-slot values), or null.
    const MaterialPropertyBlock* EffectiveBlock(int materialIndex) const;

    ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode);
    bool receiveShadows = true;
    // Cleared by the renderer when nothing is drawn from this renderer (headless stays false).
    bool isVisible = false;

    virtual MeshPtr DrawnMesh() const { return nullptr; }
    Bounds bounds() const;  // world-space box around the drawn mesh

    // Surface values for one slot, after own copies and property blocks. Kept
    // per slot until the materials, a block or the slot's material's values
    // change; the reference holds until the next change to this renderer.
    const SurfaceValues& ResolvedSurface(int materialIndex) const;

private:
    void ForgetSurfaces();
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    struct KeptSurface {
        const Material* material = nullptr;
        std::uint64_t revision = 0;
        bool valid = false;
        SurfaceValues values;
    };
    std::vector<MaterialPtr> materials_;
    std::vector<bool> own_;
    MaterialPropertyBlock wholeBlock_;
    std::vector<std::optional<MaterialPropertyBlock>> slotBlocks_;
    mutable std::vector<MaterialPropertyBlock> merged_;
    mutable std::vector<KeptSurface> surfaces_;
    mutable SurfaceValues outside_;
};

class MeshFilter : public Component {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    MeshPtr mesh() const { return mesh_; }
    // Set only here, so the renderer's kept draw list hears of every swap.
    void SetMesh(MeshPtr m) {
        mesh_ = std::move(m);
        ++scenechanges::meshes;
    }

private:
    MeshPtr mesh_;
};

class MeshRenderer : public Renderer {
public:
    MeshPtr DrawnMesh() const override { return DrawnMeshRef(); }
    // The same without a copy: the filter is looked up once and kept while it lives.
    const MeshPtr& DrawnMeshRef() const;

private:
    mutable Ref<MeshFilter> filter_;
};

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// An object with a mesh filter and mesh renderer carrying a new lit material.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);
// Same, with a given mesh and colour (scene builders use this for stand-in models).
GameObject* CreateMeshObject(std::string name, MeshPtr mesh, const Color& color, Transform* parent = nullptr);

// Meshes shared by every primitive of a kind.
MeshPtr PrimitiveMesh(PrimitiveType type);

}  // namespace engine
