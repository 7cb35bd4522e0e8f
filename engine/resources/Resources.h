#pragma once
// Data assets loaded by path: assets/Resources/<path>.json under
// Application::assetsPath(), read into records that list their fields with
// CARLOT_JSON. Loaded assets are shared and cached by (path, type) until
// UnloadUnusedAssets() finds nobody else holding them.
//
//   auto economy = engine::Resources::Load<EconomyData>("CoreGameEconomy/EconomyData");
//   if (!economy) ...  // missing or malformed: an error line was logged
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class Resources {
public:
    // The asset at `path` (no extension), or nullptr (logged) when the file is
    // missing or its JSON does not fit T.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        const std::type_index type(typeid(T));
        if (auto hit = Cached(path, type)) return std::static_pointer_cast<T>(hit);
        auto doc = LoadJson(path);
        if (!doc) return nullptr;
        auto asset = std::make_shared<T>();
        try {
            doc->get_to(*asset);
        } catch (const std::exception& e) {
            LogMalformed(path, e.what());
            return nullptr;
        }
        Store(path, type, asset);
        return asset;
    }

    // Every asset directly in the folder assets/Resources/<folder>, sorted by
    // file name; files that fail to load are logged and skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : AssetPathsIn(folder))
            if (auto a = Load<T>(path)) out.push_back(std::move(a));
        return out;
    }

    // The parsed document (not cached); nullopt (logged) when missing or malformed.
    static std::optional<Json> LoadJson(std::string_view path);
    static bool Exists(std::string_view path);

    // Puts an in-memory asset under `path` (tests and generated content).
    template <class T>
    static void Add(std::string_view path, std::shared_ptr<T> asset) {
        Store(path, std::type_index(typeid(T)), std::move(asset));
    }

    // Drops every cached asset that nothing outside the cache holds.
    // Returns how many were dropped.
    static int UnloadUnusedAssets();
    static int CachedCount();
    static void ResetForTests();

    // Assets found but not taken (damaged, too large, too deep), by path, in
    // the order met; the game names them on screen.
    static const std::vector<std::string>& RefusedAssets();

    // assets/Resources/<path>.json
    static std::string FilePath(std::string_view path);
    // Asset paths ("folder/name") of the .json files in a folder, sorted.
    static std::vector<std::string> AssetPathsIn(std::string_view folder);

private:
    static std::shared_ptr<void> Cached(std::string_view path, std::type_index type);
    static void Store(std::string_view path, std::type_index type, std::shared_ptr<void> asset);
    static void LogMalformed(std::string_view path, std::string_view error);
    static std::vector<std::string>& Refused();
};

}  // namespace engine
