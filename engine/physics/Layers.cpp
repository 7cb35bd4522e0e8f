/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks.
 * The table fills itself with the built-in names on first use and is registered for resetting with
 * the engine's process state.
 */
#include <array>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names;
    static bool init = false;
    if (!init) {
        // Set before the call, because ResetForTests calls Names again.
        init = true;
        LayerMask::ResetForTests();
    }
    return names;
}
}  // namespace

void LayerMask::ResetForTests() {
    static bool inReset = false;
    if (inReset) return;
    inReset = true;
    auto& n = Names();
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    inReset = false;
}

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[(size_t)i].empty() && n[(size_t)i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[(size_t)layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        int l = NameToLayer(name);
        // Unknown names add no bit. "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& name : names) {
        int l = NameToLayer(name);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) return;
    Names()[(size_t)layer] = std::move(name);
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::LayerMask, engine::ResetOrder::Engine, &engine::LayerMask::ResetForTests);
