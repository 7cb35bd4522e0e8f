#pragma once
// Shared bits of the fuzz targets: everything runs in memory, quietly.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void Check(bool ok) {
    if (!ok) __builtin_trap();
}

inline void Quiet() {
    static const bool once = [] {
        engine::Debug::SetEnabled(false);
        return true;
    }();
    (void)once;
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
