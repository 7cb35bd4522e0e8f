#pragma once
// Offline stand-in for the cloud remote-configuration service.
//
// The "server" is a JSON document of key -> value: "RemoteConfig/remote.json"
// in the data folder when present, else the shipped asset
// assets/Resources/RemoteConfig/RemoteConfig.json. A successful fetch keeps a
// copy in the data folder ("RemoteConfig/cache.json") and reports origin
// Remote; when the server cannot be reached (offline, or no readable
// document) the last cache is served as Cached, or nothing as Default.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Json.h"

enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

struct RemoteConfigUserAttributes {};
struct RemoteConfigAppAttributes {};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    // Fetches the configuration; raises FetchCompleted with the origin of the
    // values now held, then calls `done` with an empty text, or with the error
    // when the fetch failed without a completion notice.
    virtual void FetchConfigs(const RemoteConfigUserAttributes& user, const RemoteConfigAppAttributes& app,
                              std::function<void(const std::string& error)> done) = 0;
    // The JSON text of `key`, or `defaultValue` when no value is held.
    virtual std::string GetJson(std::string_view key, std::string_view defaultValue) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    engine::Action<ConfigResponse> FetchCompleted;
};

class LocalRemoteConfigService : public IRemoteConfigService {
public:
    void FetchConfigs(const RemoteConfigUserAttributes& user, const RemoteConfigAppAttributes& app,
                      std::function<void(const std::string& error)> done) override;
    std::string GetJson(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;

    // Test switches: no network (serves the cache), or a fetch that fails
    // without any completion notice.
    bool online = true;
    bool failWithoutNotice = false;

    static std::string RemoteOverridePath();  // data folder document
    static std::string CachePath();
    static constexpr const char* kAssetPath = "RemoteConfig/RemoteConfig";
    // A server or cache document's values, or nothing (logged with `origin`)
    // when the text is not a JSON object.
    static std::optional<engine::Json> ParseDocument(std::string_view text, const std::string& origin);

private:
    std::optional<engine::Json> ReadServerDocument() const;
    static std::optional<engine::Json> ReadCache();
    engine::Json values_ = engine::Json::object();
};

// The process-wide service; tests may swap in their own.
class RemoteConfigService {
public:
    static IRemoteConfigService& Instance();
    static void SetInstance(std::unique_ptr<IRemoteConfigService> service);
    static void ResetForTests();
};
