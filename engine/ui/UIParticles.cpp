/*
 * Mirrors the live particles of the system on this object onto a pool of Image children, once per
 * LateUpdate. The pool grows to the highest live count seen and is never shrunk here; surplus
 * pieces are switched off and reused when the count rises again.
 */
#include "engine/ui/UIParticles.h"

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"

namespace engine {

ParticleSystem* UIParticleEffect::system() {
    if (!system_) {
        ParticleSystem* ps = GetComponent<ParticleSystem>();
        if (!ps) ps = gameObject()->AddComponent<ParticleSystem>();
        ps->worldSpace = false;
        system_ = ps;
    }
    return system_.get();
}

void UIParticleEffect::LateUpdate() {
    ParticleSystem* ps = system();
    const std::size_t live = ps ? ps->particleCount() : 0;
    while (pieces_.size() < live) {
        auto* go = CreateGameObject("Piece" + std::to_string(pieces_.size()), transform());
        go->AddComponent<RectTransform>();
        auto* image = go->AddComponent<Image>();
        image->raycastTarget = false;
        pieces_.push_back(image);
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        Image* image = pieces_[i].get();
        // A piece destroyed elsewhere still holds its slot in pieces_, so it is skipped and not
        // replaced.
        if (!image) continue;
        const bool shown = i < live;
        if (image->gameObject()->activeSelf() != shown) image->gameObject()->SetActive(shown);
        if (!shown) continue;
        const Particle& p = ps->particles()[i];
        auto* rect = image->GetComponent<RectTransform>();
        const float size = ps->SizeOf(p);
        rect->anchoredPosition = {p.position.x, p.position.y};
        rect->SetSize({pieceShape.x * size, pieceShape.y * size});
        // The 53 degrees per slot keep neighbours from turning in step: slot 5 at age 0.5 and 300
        // degrees per second gives 265 + 150 = 415, wrapped to 55.
        const float turn = std::fmod(static_cast<float>(i) * 53.0f + p.age * spinDegreesPerSecond, 360.0f);
        image->transform()->SetLocalEulerAngles({0, 0, turn});
        image->color = p.color;
        image->color.a = p.color.a * ParticleSystem::FadeOf(p);
    }
    shown_ = static_cast<int>(live);
}

void UIParticleEffect::OnDisable() {
    if (ParticleSystem* ps = system_.get()) ps->Stop(true);
    // Pieces are separate child objects, so they need switching off when only this component is
    // disabled.
    for (auto& piece : pieces_)
        if (piece) piece->gameObject()->SetActive(false);
    shown_ = 0;
}

}  // namespace engine
