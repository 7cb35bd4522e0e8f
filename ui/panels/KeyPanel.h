#pragma once
// A key-hint widget: a key and what it does.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

class KeyPanel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> keyText;
    engine::Ref<engine::Text> keyDesc;

    void Init(const std::string& key, const std::string& desc);
    void Close();
};
