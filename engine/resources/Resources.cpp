/*
 * Finds JSON assets under the Resources folder and keeps loaded ones in one process-wide cache.
 * Paths are brought to one spelling before they become a file name or a cache key, so different
 * spellings share an entry. The typed loader asks the cache first, then reads the document,
 * converts it and stores the result. Failures are not cached, so the next request tries the file
 * again.
 */
#include "engine/resources/Resources.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

// The type is part of the key because the cache holds void pointers: one path loaded as two types
// gives two entries, and a hit can be cast back to the type it was stored under.
struct CacheKey {
    std::string path;
    std::type_index type;
    bool operator<(const CacheKey& o) const { return path != o.path ? path < o.path : type < o.type; }
};

std::map<CacheKey, std::shared_ptr<void>>& Cache() {
    static std::map<CacheKey, std::shared_ptr<void>> c;
    return c;
}

// Example: "\Items\Sword.json" becomes "/Items/Sword.json", then "Items/Sword.json" and at last
// "Items/Sword". A bare ".json" has just 5 characters and keeps them.
std::string Normalise(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    while (!p.empty() && p.back() == '/') p.pop_back();
    if (p.size() > 5 && p.ends_with(".json")) p.resize(p.size() - 5);
    return p;
}

}  // namespace

std::string Resources::FilePath(std::string_view path) {
    return Path::Combine(Path::Combine(Application::assetsPath(), "Resources"), Normalise(path) + ".json");
}

bool Resources::Exists(std::string_view path) { return File::Exists(FilePath(path)); }

std::optional<Json> Resources::LoadJson(std::string_view path) {
    const std::string file = FilePath(path);
    // A missing file is logged but does not enter the refused list, which is for files that were
    // found and could not be used.
    if (!File::Exists(file)) {
        Debug::LogError("Resources: asset \"" + std::string(path) + "\" not found (" + file + ")");
        return std::nullopt;
    }
    std::string error;
    auto doc = ReadJsonFile(file, DataKind::Asset, &error);
    if (!doc) {
        LogMalformed(path, error);
        return std::nullopt;
    }
    return doc;
}

void Resources::LogMalformed(std::string_view path, std::string_view error) {
    Debug::LogError("Resources: asset \"" + std::string(path) + "\" is malformed: " + std::string(error));
    auto& refused = Refused();
    const std::string name(path);
    if (std::find(refused.begin(), refused.end(), name) == refused.end()) refused.push_back(name);
}

std::vector<std::string>& Resources::Refused() {
    static std::vector<std::string> names;
    return names;
}

const std::vector<std::string>& Resources::RefusedAssets() { return Refused(); }

std::vector<std::string> Resources::AssetPathsIn(std::string_view folder) {
    const std::string base = Normalise(folder);
    const std::string dir = Path::Combine(Path::Combine(Application::assetsPath(), "Resources"), base);
    std::vector<std::string> out;
    for (const std::string& f : Directory::GetFiles(dir, ".json")) {
        std::string name = Path::GetFileNameWithoutExtension(f);
        out.push_back(base.empty() ? name : base + "/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<void> Resources::Cached(std::string_view path, std::type_index type) {
    auto& c = Cache();
    auto it = c.find(CacheKey{Normalise(path), type});
    return it == c.end() ? nullptr : it->second;
}

void Resources::Store(std::string_view path, std::type_index type, std::shared_ptr<void> asset) {
    Cache()[CacheKey{Normalise(path), type}] = std::move(asset);
}

int Resources::UnloadUnusedAssets() {
    auto& c = Cache();
    int dropped = 0;
    for (auto it = c.begin(); it != c.end();) {
        // A count of 1 means the cache is the only owner. An asset held by another cached asset
        // that comes later in the map still counts 2 here and stays until a later call.
        if (it->second.use_count() <= 1) {
            it = c.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

int Resources::CachedCount() { return (int)Cache().size(); }
void Resources::ResetForTests() {
    Cache().clear();
    Refused().clear();
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::Resources, engine::ResetOrder::Engine, &engine::Resources::ResetForTests);
