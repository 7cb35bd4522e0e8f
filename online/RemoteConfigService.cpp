/*
 * Serves configuration values from local documents through the interface that callers use. A fetch
 * picks one source, in the order server document, cache, empty set, and replaces values_ as a
 * whole; keys from different sources are never merged. GetJson and HasKey then answer from values_
 * without touching the disk. The process-wide instance sits in a single slot, is built on first
 * use and can be swapped or reset.
 */
#include "online/RemoteConfigService.h"

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/core/ProcessState.h"

using engine::Json;

namespace {
// A function-local static is built on first call, so the slot is ready even when it's used during
// the start-up of other static objects.
std::unique_ptr<IRemoteConfigService>& Slot() {
    static std::unique_ptr<IRemoteConfigService> service;
    return service;
}

}  // namespace

std::optional<Json> LocalRemoteConfigService::ParseDocument(std::string_view text, const std::string& origin) {
    std::string error;
    auto j = engine::ParseJsonOf(text, origin, engine::DataKind::RemoteConfig, &error);
    if (!j) {
        engine::Debug::LogWarning("Remote config document unreadable: " + origin + " (" + error + ")");
        return std::nullopt;
    }
    if (j->is_object()) return j;
    engine::Debug::LogWarning("Remote config document is not an object: " + origin);
    return std::nullopt;
}

std::string LocalRemoteConfigService::RemoteOverridePath() {
    return engine::Path::Combine(engine::Application::persistentDataPath(), "RemoteConfig/remote.json");
}

std::string LocalRemoteConfigService::CachePath() {
    return engine::Path::Combine(engine::Application::persistentDataPath(), "RemoteConfig/cache.json");
}

// An override that can't be read or isn't an object only logs a warning, and the shipped asset is
// tried next.
std::optional<Json> LocalRemoteConfigService::ReadServerDocument() const {
    if (engine::File::Exists(RemoteOverridePath())) {
        std::string error;
        auto text = engine::ReadDataFile(RemoteOverridePath(), engine::DataKind::RemoteConfig, &error);
        if (!text) engine::Debug::LogWarning("Remote config document unreadable: " + error);
        if (text)
            if (auto doc = ParseDocument(*text, RemoteOverridePath())) return doc;
    }
    if (engine::Resources::Exists(kAssetPath)) {
        if (auto doc = engine::Resources::LoadJson(kAssetPath); doc && doc->is_object()) return doc;
    }
    return std::nullopt;
}

// The last document fetched; a cache that cannot be read is moved aside so
// that the next fetch writes a good one.
std::optional<Json> LocalRemoteConfigService::ReadCache() {
    const std::string path = CachePath();
    if (!engine::File::Exists(path)) return std::nullopt;
    std::string error;
    auto text = engine::ReadDataFile(path, engine::DataKind::RemoteConfig, &error);
    // A file that reads but doesn't parse to an object is treated like one that can't be read:
    // both are moved aside below.
    std::optional<Json> doc = text ? ParseDocument(*text, path) : std::nullopt;
    if (doc) return doc;
    if (!text) engine::Debug::LogWarning("Remote config document unreadable: " + error);
    // Frees the name for the move, so at most one set-aside copy exists, the latest.
    engine::File::Delete(path + ".unreadable");
    if (engine::File::Move(path, path + ".unreadable"))
        engine::Debug::LogWarning("Remote config cache kept aside as " + engine::Path::GetFileName(path) +
                                  ".unreadable");
    return std::nullopt;
}

void LocalRemoteConfigService::FetchConfigs(const RemoteConfigUserAttributes&, const RemoteConfigAppAttributes&,
                                            std::function<void(const std::string& error)> done) {
    // Values from an earlier fetch stay in place on this path.
    if (failWithoutNotice) {
        if (done) done("Remote config request failed");
        return;
    }
    ConfigResponse response;
    // Everything from here to the callback runs inside this call, so `done` has already been
    // called when FetchConfigs returns.
    std::optional<Json> server = online ? ReadServerDocument() : std::nullopt;
    if (server) {
        values_ = std::move(*server);
        const std::string cache = CachePath();
        engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(cache));
        // A failed cache write costs only a warning: the values are in memory already and the
        // origin is still Remote.
        if (!engine::File::WriteAllTextAtomic(cache, values_.dump()))
            engine::Debug::LogWarning("Remote config cache could not be written: " + cache);
        response.requestOrigin = ConfigOrigin::Remote;
    } else if (auto cached = ReadCache()) {
        values_ = std::move(*cached);
        response.requestOrigin = ConfigOrigin::Cached;
    } else {
        // Clears what an earlier fetch left, so GetJson falls back to the caller's defaults.
        values_ = Json::object();
        response.requestOrigin = ConfigOrigin::Default;
    }
    // Raised after values_ is replaced, so handlers read the new values, and before `done`.
    FetchCompleted.Invoke(response);
    if (done) done(std::string());
}

// A null value counts as absent, as in HasKey. The object {"x":1} and a string holding the text
// {"x":1} both come back as {"x":1}, because a string is returned without its JSON quotes.
std::string LocalRemoteConfigService::GetJson(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || it->is_null()) return std::string(defaultValue);
    // A value may be stored as an object or as a JSON text.
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

bool LocalRemoteConfigService::HasKey(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it != values_.end() && !it->is_null();
}

// The reference is valid until SetInstance or ResetForTests replaces the object, so callers
// shouldn't hold it across those. After a null SetInstance, the next call builds a local service.
IRemoteConfigService& RemoteConfigService::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<LocalRemoteConfigService>();
    return *s;
}

void RemoteConfigService::SetInstance(std::unique_ptr<IRemoteConfigService> service) { Slot() = std::move(service); }

void RemoteConfigService::ResetForTests() { Slot().reset(); }

CARLOT_PROCESS_STATE(RemoteConfigService, engine::ResetOrder::Subsystems, &RemoteConfigService::ResetForTests);
