/*
 * Answers whether a screen point lies over the UI by casting into it and looking for a hit on the
 * UI layer.
 */
#include "ui/interaction/RaycastUtilities.h"

std::optional<std::vector<engine::UIRaycastHit>> RaycastUtilities::UIRaycast(const PointerEventData& data) {
    auto hits = engine::UI::RaycastAll(data.position);
    // An empty result becomes nullopt, so a returned list has at least one hit.
    if (hits.empty()) return std::nullopt;
    return hits;
}

bool RaycastUtilities::PositionIsOverUI(const engine::Vector2& screenPos) {
    auto hits = UIRaycast(ScreenPosToPointerData(screenPos));
    if (!hits) return false;
    for (const auto& h : *hits)
        if (h.gameObject && h.gameObject->layer == engine::UI::kLayer) return true;
    return false;
}

bool RaycastUtilities::PointerIsOverUI(const PointerEventData& data, int id) {
    auto hits = UIRaycast(data);
    if (!hits) return false;
    // With id 42, a hit on element 42 alone gives false, while hits on 42 and on another UI-layer
    // element give true.
    for (const auto& h : *hits)
        if (h.gameObject && h.gameObject->layer == engine::UI::kLayer && h.gameObject->GetInstanceID() != id)
            return true;
    return false;
}
