#pragma once
// References between data assets are written as resource paths ("Cars/CarsData").
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace carassets {

// Resolves a path value (string or null) to a loaded asset; a missing asset
// logs and gives null rather than failing the asset that refers to it.
template <class T>
std::shared_ptr<T> LoadRef(const engine::Json& j) {
    if (!j.is_string()) return nullptr;
    const std::string path = j.get<std::string>();
    if (path.empty()) return nullptr;
    return engine::Resources::Load<T>(path);
}

}  // namespace carassets

// A reference resolved on first use. It holds the asset weakly so that two
// assets that refer to each other neither load forever nor keep each other alive.
template <class T>
class AssetLink {
public:
    AssetLink() = default;
    explicit AssetLink(std::string path) : path_(std::move(path)) {}

    std::shared_ptr<T> get() const {
        if (auto p = cached_.lock()) return p;
        if (path_.empty()) return nullptr;
        auto p = engine::Resources::Load<T>(path_);
        cached_ = p;
        return p;
    }
    // Points the link at an in-memory asset; the caller keeps it alive.
    void Set(const std::shared_ptr<T>& asset, std::string path = {}) {
        cached_ = asset;
        path_ = std::move(path);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    mutable std::weak_ptr<T> cached_;
};
