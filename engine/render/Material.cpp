/*
 * Holds a material's named values and flattens them, with an optional per-object block on top,
 * into the plain surface values used for drawing. Setters compare first and call Touch only on a
 * real change, so writing the same value repeatedly costs no new revision. The main colour and
 * main texture each live under two names, and the setters write both together. ResolveSurface
 * reads the block first, then the material, then a fixed fallback, and marks the material as
 * resolved so that a later assignment to it is reported.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
template <class M>
auto Find(const M& map, std::string_view name) -> std::optional<typename M::mapped_type> {
    // An empty result means the name is absent, which differs from a texture entry that is present
    // but holds null.
    auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}
}  // namespace

std::optional<float> PropertySet::FindFloat(std::string_view name) const { return Find(floats(), name); }
std::optional<Color> PropertySet::FindColor(std::string_view name) const { return Find(colors(), name); }
std::optional<Vector4> PropertySet::FindVector(std::string_view name) const { return Find(vectors(), name); }
std::optional<std::shared_ptr<Texture>> PropertySet::FindTexture(std::string_view name) const {
    return Find(textures(), name);
}

void PropertySet::Clear() {
    floats_.Clear();
    colors_.Clear();
    vectors_.Clear();
    textures_.Clear();
}

namespace {
// Every new material's values, shared until each one sets its own.
const PropertySet& Defaults() {
    // Built once on first use; constructors copy from it, so it must stay unchanged afterwards.
    static const PropertySet defaults = [] {
        PropertySet p;
        p.SetColor(ShaderProperty::Color, Color::white());
        p.SetColor(ShaderProperty::BaseColor, Color::white());
        p.SetFloat(ShaderProperty::Metallic, 0.0f);
        p.SetFloat(ShaderProperty::Smoothness, 0.5f);
        p.SetColor(ShaderProperty::EmissionColor, Color::black());
        p.SetTexture(ShaderProperty::MainTex, nullptr);
        p.SetTexture(ShaderProperty::BaseMap, nullptr);
        return p;
    }();
    return defaults;
}
}  // namespace

std::uint64_t Material::NextRevision() {
    static std::atomic<std::uint64_t> next{0};
    // Stamps start at 1, so 0 is never handed out. Relaxed order is enough because only the
    // uniqueness of the number matters, not the order of other memory.
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

Material::Material(std::string shaderName, std::string n)
    : name(std::move(n)), shader_(std::move(shaderName)), props_(Defaults()) {}

// The resolved_ flag is left alone, since it records whether this object, not the source, has been
// read for drawing.
Material& Material::operator=(const Material& other) {
    name = other.name;
    shader_ = other.shader_;
    renderQueue_ = other.renderQueue_;
    props_ = other.props_;
    keywords_ = other.keywords_;
    // The source's stamp: the values match it. Kept surfaces of this one
    // still have to hear of it.
    revision_ = other.revision_;
    if (resolved_) surfacechanges::Note();
    return *this;
}

void Material::SetShader(std::string shaderName) {
    if (shader_ == shaderName) return;
    shader_ = std::move(shaderName);
    Touch();
}

void Material::SetRenderQueue(int queue) {
    if (renderQueue_ == queue) return;
    renderQueue_ = queue;
    Touch();
}

namespace {
bool IsMainColor(std::string_view n) { return n == ShaderProperty::Color || n == ShaderProperty::BaseColor; }
bool IsMainTexture(std::string_view n) { return n == ShaderProperty::MainTex || n == ShaderProperty::BaseMap; }
}  // namespace

namespace {
// Bit for bit, so a write of -0 over 0 (or of another NaN) is a change.
template <class V>
bool Holds(const std::optional<V>& held, const V& v) {
    // A missing entry never matches, so the first write of a value counts as a change even if it
    // equals the fallback.
    return held && std::memcmp(&*held, &v, sizeof v) == 0;
}
bool Holds(const std::optional<std::shared_ptr<Texture>>& held, const std::shared_ptr<Texture>& t) {
    // Textures compare by pointer; new contents in the same texture are not a change here.
    return held && *held == t;
}
}  // namespace

void Material::SetFloat(std::string_view n, float v) {
    if (Holds(props_.FindFloat(n), v)) return;
    props_.SetFloat(n, v);
    Touch();
}

void Material::SetVector(std::string_view n, const Vector4& v) {
    if (Holds(props_.FindVector(n), v)) return;
    props_.SetVector(n, v);
    Touch();
}

void Material::SetColor(std::string_view n, const Color& v) {
    // Either main colour name is sent to SetMainColor, so the two entries cannot drift apart
    // through this setter.
    if (IsMainColor(n)) {
        SetMainColor(v);
        return;
    }
    if (Holds(props_.FindColor(n), v)) return;
    props_.SetColor(n, v);
    Touch();
}

void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
    if (IsMainTexture(n)) {
        SetMainTexture(std::move(t));
        return;
    }
    if (Holds(props_.FindTexture(n), t)) return;
    props_.SetTexture(n, std::move(t));
    Touch();
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keywords_.count(keyword) > 0) return;
    keywords_.insert(std::string(keyword));
    Touch();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
    return props_.FindTexture(n).value_or(nullptr);
}

bool Material::HasProperty(std::string_view n) const {
    return props_.HasFloat(n) || props_.HasColor(n) || props_.HasTexture(n) || props_.HasVector(n);
}

Color Material::color() const { return props_.FindColor(ShaderProperty::Color).value_or(Color::white()); }

void Material::SetMainColor(const Color& c) {
    // Both names must already match, because a property set copied from elsewhere may hold
    // different values under them.
    if (Holds(props_.FindColor(ShaderProperty::Color), c) && Holds(props_.FindColor(ShaderProperty::BaseColor), c))
        return;
    props_.SetColor(ShaderProperty::Color, c);
    props_.SetColor(ShaderProperty::BaseColor, c);
    Touch();
}

std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(ShaderProperty::MainTex); }

void Material::SetMainTexture(std::shared_ptr<Texture> t) {
    if (Holds(props_.FindTexture(ShaderProperty::MainTex), t) && Holds(props_.FindTexture(ShaderProperty::BaseMap), t))
        return;
    props_.SetTexture(ShaderProperty::MainTex, t);
    // The move has to come second: moving t into the first entry would leave null for this one.
    props_.SetTexture(ShaderProperty::BaseMap, std::move(t));
    Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    Touch();
}

// Takes values and keywords but leaves name, shader and render queue. Unlike assignment, it calls
// Touch rather than taking over the source's revision.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    props_ = other.props_;
    keywords_ = other.keywords_;
    Touch();
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view n) const {
    return props_.FindTexture(n).value_or(nullptr);
}

SurfaceValues ResolveSurface(const Material* material, const MaterialPropertyBlock* block) {
    if (material) material->resolved_ = true;
    SurfaceValues s;
    const PropertySet* b = block ? &block->properties() : nullptr;
    std::optional<Color> color;
    std::shared_ptr<Texture> tex;
    if (b) {
        // Within the block, Color wins over BaseColor, and either one beats the material's colour.
        color = b->FindColor(ShaderProperty::Color);
        if (!color) color = b->FindColor(ShaderProperty::BaseColor);
        // For textures BaseMap is tried first. A null entry counts as unset, so a block cannot
        // remove the material's texture, only replace it.
        if (auto t = b->FindTexture(ShaderProperty::BaseMap); t && *t)
            tex = *t;
        else if (auto t2 = b->FindTexture(ShaderProperty::MainTex); t2 && *t2)
            tex = *t2;
    }
    if (!color && material) color = material->color();
    if (!tex && material) tex = material->mainTexture();
    s.baseColor = color.value_or(Color::white());
    s.baseMap = tex;

    // Looks in the block, then the material, then uses the fallback. A stored 0 counts as found: a
    // block smoothness of 0 beats a material's 0.5.
    auto number = [&](const char* name, float fallback) {
        if (b)
            if (auto f = b->FindFloat(name)) return *f;
        if (material)
            if (auto f = material->properties().FindFloat(name)) return *f;
        return fallback;
    };
    s.metallic = number(ShaderProperty::Metallic, 0.0f);
    s.smoothness = number(ShaderProperty::Smoothness, 0.5f);
    // Only the material's keyword turns emission on. A block can change the emission colour but
    // has no effect while the keyword is off.
    if (material && material->IsKeywordEnabled(ShaderProperty::EmissionKeyword)) {
        std::optional<Color> e = material->properties().FindColor(ShaderProperty::EmissionColor);
        if (b)
            if (auto be = b->FindColor(ShaderProperty::EmissionColor)) e = be;
        s.emission = e.value_or(Color::black());
    }
    // The queue alone decides transparency, whatever the colour's alpha: 2999 is opaque, 3000 is
    // transparent. Without a material the surface is opaque and lit.
    s.transparent = material && material->renderQueue() >= 3000;
    s.unlit = material && material->shader() == "Unlit";
    s.dirt = std::clamp(number(ShaderProperty::DirtRange, 0.0f), 0.0f, 1.0f);
    // Out-of-range input is limited here rather than in the setters, so a stored 12 still reads
    // back as 12 but resolves to 10.
    s.deformation = std::clamp(number(ShaderProperty::MeshDeformationDensity, 0.0f), 0.0f, 10.0f);
    return s;
}

}  // namespace engine
