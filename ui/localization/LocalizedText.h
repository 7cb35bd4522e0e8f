#pragma once
// On a label: keeps its text the localised text of a key, refreshed on every
// language change while the label is enabled and again whenever it shows.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class LocalizedText : public engine::MonoBehaviour {
public:
    std::string key;
    engine::Ref<engine::Text> text;  // the label on the same object when not set

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    // Puts the key's text on the label and keeps it so; returns the label.
    static engine::Text* Attach(engine::Text* label, const std::string& key);
};
