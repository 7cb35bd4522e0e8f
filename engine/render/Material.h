#pragma once
// Materials: a shader name plus named float, colour and texture properties
// and keywords. Renderers share materials unless they ask for their own copy;
// property blocks override values per renderer and slot without copying.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Maths.h"
#include "engine/render/Texture.h"

namespace engine {

// Property names the built-in lit shader reads.
namespace ShaderProperty {
inline constexpr const char* Color = "_Color";
inline constexpr const char* BaseColor = "_BaseColor";
inline constexpr const char* MainTex = "_MainTex";
inline constexpr const char* BaseMap = "_BaseMap";
inline constexpr const char* Metallic = "_Metallic";
inline constexpr const char* Smoothness = "_Smoothness";
inline constexpr const char* EmissionColor = "_EmissionColor";
inline constexpr const char* EmissionKeyword = "_EMISSION";
inline constexpr const char* Exposure = "_Exposure";
inline constexpr const char* Tint = "_Tint";
// Car body extras: grime over the paint (0..1) and dents pushed into the mesh (0..10).
inline constexpr const char* DirtRange = "_DirtRange";
inline constexpr const char* MeshDeformationDensity = "_MeshDeformationDensity";
}  // namespace ShaderProperty

// Counts every change to what a renderer's slots resolve to: a change to a
// material a slot has been resolved from (values, shader, queue, assigned
// over), a renderer's materials, blocks or shadow mode, a renderer made.
// While it stands, every slot resolved before resolves as it did.
namespace surfacechanges {
inline std::atomic<std::uint64_t> count{0};
inline std::uint64_t Now() { return count.load(std::memory_order_relaxed); }
inline void Note() { count.fetch_add(1, std::memory_order_relaxed); }
}  // namespace surfacechanges

// Named values shared by materials and property blocks. Each kind's table is
// shared between copies until one of them writes to it, so the many
// materials that only ever change their colour keep one set of the other
// defaults between them.
class PropertySet {
public:
    template <class V>
    using Table = std::map<std::string, V, std::less<>>;

    void SetFloat(std::string_view name, float value) { floats_.Edit()[std::string(name)] = value; }
    void SetInt(std::string_view name, int value) { SetFloat(name, (float)value); }
    void SetColor(std::string_view name, const Color& value) { colors_.Edit()[std::string(name)] = value; }
    void SetVector(std::string_view name, const Vector4& value) { vectors_.Edit()[std::string(name)] = value; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
        textures_.Edit()[std::string(name)] = std::move(value);
    }

    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;
    std::optional<Vector4> FindVector(std::string_view name) const;
    // nullopt when unset; a set-but-null texture gives a null pointer.
    std::optional<std::shared_ptr<Texture>> FindTexture(std::string_view name) const;

    bool HasFloat(std::string_view name) const { return floats().count(name) > 0; }
    bool HasColor(std::string_view name) const { return colors().count(name) > 0; }
    bool HasTexture(std::string_view name) const { return textures().count(name) > 0; }
    bool HasVector(std::string_view name) const { return vectors().count(name) > 0; }
    bool empty() const { return floats().empty() && colors().empty() && textures().empty() && vectors().empty(); }
    void Clear();

    const Table<float>& floats() const { return floats_.Read(); }
    const Table<Color>& colors() const { return colors_.Read(); }
    const Table<Vector4>& vectors() const { return vectors_.Read(); }
    const Table<std::shared_ptr<Texture>>& textures() const { return textures_.Read(); }

private:
    template <class V>
    class Shared {
    public:
        const Table<V>& Read() const {
            static const Table<V> none;
            return table_ ? *table_ : none;
        }
        Table<V>& Edit() {
            if (!table_)
                table_ = std::make_shared<Table<V>>();
            else if (table_.use_count() > 1)
                table_ = std::make_shared<Table<V>>(*table_);
            return *table_;
        }
        void Clear() { table_.reset(); }

    private:
        std::shared_ptr<Table<V>> table_;
    };
    Shared<float> floats_;
    Shared<Color> colors_;
    Shared<Vector4> vectors_;
    Shared<std::shared_ptr<Texture>> textures_;
};

struct SurfaceValues;
class MaterialPropertyBlock;

class Material {
public:
    // A lit material: white, no texture, metallic 0, smoothness 0.5, no emission.
    explicit Material(std::string shaderName = "Lit", std::string name = {});
    Material(const Material& other) = default;  // a copy with its own property values
    Material& operator=(const Material& other);
    // Stamped anew by every change to the properties, keywords, shader or queue
    // (unique in the process, so a copy shares its source's stamp only while
    // their values match).
    std::uint64_t revision() const { return revision_; }

    std::string name;
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName);
    // 3000 and above: drawn see-through, after the opaque ones.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue);

    // Unset properties read as 0 / black / null (and log nothing), as the game expects.
    float GetFloat(std::string_view n) const { return props_.FindFloat(n).value_or(0.0f); }
    int GetInt(std::string_view n) const { return (int)GetFloat(n); }
    Color GetColor(std::string_view n) const { return props_.FindColor(n).value_or(Color::black()); }
    Vector4 GetVector(std::string_view n) const { return props_.FindVector(n).value_or(Vector4()); }
    std::shared_ptr<Texture> GetTexture(std::string_view n) const;
    // A write of the value already held changes nothing (and stamps nothing):
    // the game sets many values every frame.
    void SetFloat(std::string_view n, float v);
    void SetInt(std::string_view n, int v) { SetFloat(n, (float)v); }
    // "_Color"/"_BaseColor" and "_MainTex"/"_BaseMap" are aliases of the main colour and texture.
    void SetColor(std::string_view n, const Color& v);
    void SetVector(std::string_view n, const Vector4& v);
    void SetTexture(std::string_view n, std::shared_ptr<Texture> t);
    bool HasProperty(std::string_view n) const;
    bool HasFloat(std::string_view n) const { return props_.HasFloat(n); }
    bool HasColor(std::string_view n) const { return props_.HasColor(n); }
    bool HasTexture(std::string_view n) const { return props_.HasTexture(n); }

    // Main colour and texture ("_Color" / "_BaseColor", "_MainTex" / "_BaseMap" kept in step).
    Color color() const;
    void SetMainColor(const Color& c);
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> t);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) > 0; }
    const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

    void CopyPropertiesFromMaterial(const Material& other);
    const PropertySet& properties() const { return props_; }

private:
    static std::uint64_t NextRevision();
    void Touch() {
        revision_ = NextRevision();
        if (resolved_) surfacechanges::Note();
    }
    friend SurfaceValues ResolveSurface(const Material* material, const MaterialPropertyBlock* block);
    // Set once a renderer's slot has been resolved from it: only then can a
    // kept surface hold its values, so only then must its writes be told.
    mutable bool resolved_ = false;
    std::string shader_;
    int renderQueue_ = 2000;
    PropertySet props_;
    std::set<std::string, std::less<>> keywords_;
    std::uint64_t revision_ = NextRevision();
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides applied over the material at draw time.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view n, float v) { props_.SetFloat(n, v); }
    void SetInt(std::string_view n, int v) { props_.SetInt(n, v); }
    void SetColor(std::string_view n, const Color& v) { props_.SetColor(n, v); }
    void SetVector(std::string_view n, const Vector4& v) { props_.SetVector(n, v); }
    void SetTexture(std::string_view n, std::shared_ptr<Texture> t) { props_.SetTexture(n, std::move(t)); }
    float GetFloat(std::string_view n) const { return props_.FindFloat(n).value_or(0.0f); }
    Color GetColor(std::string_view n) const { return props_.FindColor(n).value_or(Color::black()); }
    Vector4 GetVector(std::string_view n) const { return props_.FindVector(n).value_or(Vector4()); }
    std::shared_ptr<Texture> GetTexture(std::string_view n) const;
    bool HasFloat(std::string_view n) const { return props_.HasFloat(n); }
    bool HasColor(std::string_view n) const { return props_.HasColor(n); }
    bool HasTexture(std::string_view n) const { return props_.HasTexture(n); }
    bool isEmpty() const { return props_.empty(); }
    void Clear() { props_.Clear(); }
    const PropertySet& properties() const { return props_; }

private:
    PropertySet props_;
};

// What the lit shader draws with for one renderer slot, after the property block.
struct SurfaceValues {
    Color baseColor = Color::white();
    std::shared_ptr<Texture> baseMap;
    float metallic = 0.0f;
    float smoothness = 0.5f;
    Color emission = Color::black();  // zero unless the emission keyword is on
    bool transparent = false;
    float dirt = 0.0f;         // 0..1 grime over the base colour
    float deformation = 0.0f;  // 0..10 dent depth factor
    bool unlit = false;        // the "Unlit" shader: the base colour as it is, no light or fog (screens)
};
SurfaceValues ResolveSurface(const Material* material, const MaterialPropertyBlock* block);

}  // namespace engine
