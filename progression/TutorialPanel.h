#pragma once
// A screen's hint pages: tapped away one by one, shown once for ever (the
// preference under `key` remembers it).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class TutorialPanel : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> panels;  // the pages, first shown first
    std::string key;                                      // preference key
    engine::Ref<engine::Image> image;                     // the backdrop

    void OnEnable() override;
    void Update() override;

    // Whether the hints under `key` were already tapped away.
    static bool Seen(const std::string& key);
};
