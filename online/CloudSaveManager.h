#pragma once
// The static cloud key-value store; keys are ServiceStatsID names. Cloud-save
// errors (validation, rate limit, any other of its own) are caught and logged
// here; other failures reach the caller.
#include <memory>
#include <optional>
#include <string>

#include "base/hub/ServiceStatsID.h"
#include "engine/core/Json.h"
#include "engine/task/Task.h"
#include "online/CloudSaveService.h"

class CloudSaveManager {
public:
    CloudSaveManager() = delete;

    static constexpr const char* kPlayerFile = "gameSavesFile";

    // The store in use (the game services unless set).
    static ICloudSaveService& Service();
    static void SetService(std::shared_ptr<ICloudSaveService> service);

    static engine::Task<void> SaveData(ServiceStatsID key, engine::Json savedData);
    // The value as text (a stored text as it is, anything else as compact
    // JSON); nothing for a key never written and on a caught error.
    static engine::Task<std::optional<std::string>> RetrieveData(ServiceStatsID key);
    static engine::Task<void> DeleteData(ServiceStatsID key);
    // The same, telling whether the store answered that the key is gone
    // (false on a caught error, which is logged).
    static engine::Task<bool> DeleteDataChecked(ServiceStatsID key);
    // Logs every key name, then every key and value.
    static engine::Task<void> RetrieveKeys();
    static engine::Task<void> RetrieveEverything();
    static void LogMessage(const std::string& message);

    // The player file "gameSavesFile": saved from text, written back over the
    // local main save file, listed. These catch nothing.
    static engine::Task<void> SavePlayerFile(const std::string& jsonData);
    static engine::Task<void> GetPlayerFileAsByteArray();
    static engine::Task<bool> ListPlayerFiles();
    // A player file's bytes, or nothing.
    static engine::Task<std::optional<std::vector<std::uint8_t>>> LoadPlayerFile(const std::string& name);

    static void ResetForTests();

private:
    static inline std::shared_ptr<ICloudSaveService> service_;
};
