#pragma once
// A screen's hint pages: tapped away one by one, shown once for ever (the
// preference under `key` remembers it).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

// The stack takes its presses as the pointer lands on it, the way every
// other widget does: a press made at any point of a frame counts, and the
// press that takes a page reaches nothing under the stack. Its object
// carries a sorting canvas of its own at kLayerOrder and `image` covers
// the screen, so every press meets the stack while it shows.
class TutorialPanel : public engine::UIBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> panels;  // the pages, first shown first
    std::string key;                                      // preference key
    engine::Ref<engine::Image> image;                     // the backdrop

    // Above the tutorial's dialogue (80) and the panels, below the no-network
    // notice and the loading screen.
    static constexpr int kLayerOrder = 85;

    void OnEnable() override;
    unsigned HandledEvents() const override { return engine::kPointerDownUp; }
    void OnPointerDown(const engine::PointerEventData&) override { TakePage(); }

    // One press: the first page goes and the next shows; after the last the
    // key is stored and the stack removes itself.
    void TakePage();

    // Whether the hints under `key` were already tapped away.
    static bool Seen(const std::string& key);
};
