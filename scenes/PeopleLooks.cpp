/*
 * Gives a figure its clothes pattern and an idle movement made in code. AddPeopleLooks adds an
 * Animator that serves as a shared store of two parameters, Blend and SpeedMultiplier, and hands
 * it to both RandomPeople and PersonIdle. PersonIdle reads the two values afresh each frame, so a
 * new value takes effect at once without any call between the components. The clothes colour lives
 * in small generated textures, not in the material.
 */
#include "scenes/PeopleLooks.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "trading/CharacterLooks.h"

namespace scenekit {

namespace {

using engine::Color;
constexpr int kTexSize = 16;  // texels a side

// Moves the torso or head by the animator's idle variant and pace.
class PersonIdle : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> torso, head;

    // Keeps the rest pose, since Update offsets from it each frame and never from the last result,
    // so errors can't build up. The random phase, about one full sine turn, keeps figures out of
    // step.
    void Start() override {
        if (torso) torsoScale_ = torso->localScale();
        if (torso) torsoRot_ = torso->localEulerAngles();
        if (head) headRot_ = head->localEulerAngles();
        phase_ = engine::Random::Range(0.0f, 6.28f);
    }
    void Update() override {
        if (!anim) return;
        const float pace = anim->GetFloat("SpeedMultiplier");
        // A pace of zero or less counts as 1, so the idle never freezes or runs backwards.
        t_ += engine::Time::deltaTime * (pace > 0 ? pace : 1.0f);
        // At pace 1 a cycle takes about 3.9 seconds (6.28 / 1.6).
        const float s = std::sin(t_ * 1.6f + phase_);
        switch (anim->GetInteger("Blend")) {
            case 0:  // breathing
                if (torso) torso->SetLocalScale({torsoScale_.x, torsoScale_.y * (1 + 0.02f * s), torsoScale_.z});
                break;
            case 1:  // weight from foot to foot
                if (torso) torso->SetLocalEulerAngles(torsoRot_ + engine::Vector3(0, 0, 2.5f * s));
                break;
            default:  // looking round
                if (head) head->SetLocalEulerAngles(headRot_ + engine::Vector3(0, 30.0f * std::sin(t_ * 0.5f + phase_), 0));
                break;
        }
    }

private:
    engine::Vector3 torsoScale_{1, 1, 1}, torsoRot_, headRot_;
    float t_ = 0, phase_ = 0;
};

// Scales the three colour channels without clamping, so 0.9 at 1.25 gives 1.125; alpha is set to
// 1.
Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, 1); }

}  // namespace

// Makes four new textures on each call, so figures in one look should share one result through the
// patterns parameter.
std::vector<std::shared_ptr<engine::Texture>> ClothesTextures(const Color& base) {
    const Color light = Shade(base, 1.25f), dark = Shade(base, 0.6f);
    const Color white(0.9f, 0.9f, 0.88f, 1);
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (int pattern = 0; pattern < 4; ++pattern) {
        auto tex = std::make_shared<engine::Texture2D>(kTexSize, kTexSize);
        for (int y = 0; y < kTexSize; ++y)
            for (int x = 0; x < kTexSize; ++x) {
                // The pattern tests use integer division: stripes are light on rows 0-1, 4-5 and
                // so on, checks are 4 texels a side, and two-tone turns white from row 8.
                Color c = base;
                if (pattern == 1 && (y / 2) % 2 == 0) c = light;                  // stripes
                if (pattern == 2 && ((x / 4) + (y / 4)) % 2 == 0) c = dark;       // checks
                if (pattern == 3) c = y >= kTexSize / 2 ? white : base;           // two-tone
                tex->SetPixel(x, y, c);
            }
        // Point filtering keeps the texel edges hard at this low resolution.
        tex->filterMode = engine::FilterMode::Point;
        tex->Apply();
        out.push_back(std::move(tex));
    }
    return out;
}

RandomPeople* AddPeopleLooks(engine::GameObject* figure, engine::Renderer* clothes,
                             const std::vector<engine::Renderer*>& sameClothes, const Color& shirt,
                             engine::Transform* torso, engine::Transform* head,
                             std::vector<std::shared_ptr<engine::Texture>> patterns) {
    if (!figure) return nullptr;
    auto* anim = figure->AddComponent<engine::Animator>();
    anim->AddParameter("Blend", engine::AnimatorControllerParameterType::Int);
    anim->AddParameter("SpeedMultiplier", engine::AnimatorControllerParameterType::Float);
    // Set before anything reads it, so the idle starts at normal pace.
    anim->SetFloat("SpeedMultiplier", 1.0f);
    if (clothes) {
        // The texture carries the colour; the sleeves share the torso's material.
        auto mat = clothes->material();
        if (mat) mat->SetMainColor(Color::white());
        for (engine::Renderer* r : sameClothes)
            if (r) r->SetSharedMaterial(mat);
    }
    auto* people = figure->AddComponent<RandomPeople>();
    // An empty list means the caller shares nothing, and this figure gets a set of its own.
    people->peopleTextures = patterns.empty() ? ClothesTextures(shirt) : std::move(patterns);
    people->humanRenderer = clothes;
    people->anim = anim;
    auto* idle = figure->AddComponent<PersonIdle>();
    idle->anim = anim;
    idle->torso = torso;
    idle->head = head;
    // Shown already: its first pattern now; later showings draw again.
    if (figure->activeInHierarchy()) people->RandomOpen();
    return people;
}

}  // namespace scenekit
