#pragma once
// JSON objects for the save records' maps: keys in insertion order (as the
// game's dictionaries enumerate), integer keys written as decimal text.
#include <charconv>
#include <string>
#include <type_traits>

#include "engine/core/Json.h"

template <class K, class V>
using SaveMap = nlohmann::ordered_map<K, V>;

namespace save_json {

template <class K>
std::string KeyText(const K& k) {
    if constexpr (std::is_integral_v<K>)
        return std::to_string(k);
    else
        return k;
}

template <class K>
K KeyFrom(const std::string& text) {
    if constexpr (std::is_integral_v<K>) {
        K v{};
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || p != text.data() + text.size())
            throw engine::Json::other_error::create(501, "map key is not a whole number: " + text, nullptr);
        return v;
    } else {
        return text;
    }
}

template <class K, class V>
void MapToJson(engine::Json& j, const SaveMap<K, V>& m) {
    j = engine::Json::object();
    for (const auto& [k, v] : m) j[KeyText(k)] = v;
}

// Replaces the map's content with the object's members; null empties it.
template <class K, class V>
void MapFromJson(const engine::Json& j, SaveMap<K, V>& m) {
    if (j.is_null()) {
        m.clear();
        return;
    }
    if (!j.is_object())
        throw engine::Json::type_error::create(302, std::string("type must be object for a map, but is ") +
                                                        j.type_name(),
                                               &j);
    SaveMap<K, V> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        V v{};
        it.value().get_to(v);
        out[KeyFrom<K>(it.key())] = std::move(v);
    }
    m = std::move(out);
}

}  // namespace save_json
