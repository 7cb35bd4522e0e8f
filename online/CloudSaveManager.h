#pragma once
// The static cloud key-value store; keys are ServiceStatsID names. Service
// errors are caught and logged here, never passed to the caller.
#include <memory>
#include <optional>
#include <string>

#include "core/hub/ServiceStatsID.h"
#include "engine/core/Json.h"
#include "engine/task/Task.h"
#include "online/CloudSaveService.h"

class CloudSaveManager {
public:
    CloudSaveManager() = delete;

    // The store in use (the offline one unless set).
    static ICloudSaveService& Service();
    static void SetService(std::shared_ptr<ICloudSaveService> service);

    static engine::Task<void> SaveData(ServiceStatsID key, engine::Json savedData);
    // The value as text (a stored text as it is, anything else as compact JSON),
    // or nothing when absent or on a caught error.
    static engine::Task<std::optional<std::string>> RetrieveData(ServiceStatsID key);
    static engine::Task<void> DeleteData(ServiceStatsID key);
    // The same, telling whether the store answered that the key is gone
    // (false on a caught error, which is logged).
    static engine::Task<bool> DeleteDataChecked(ServiceStatsID key);
    // A player file's bytes, or nothing.
    static engine::Task<std::optional<std::vector<std::uint8_t>>> LoadPlayerFile(const std::string& name);

    static void ResetForTests();

private:
    static inline std::shared_ptr<ICloudSaveService> service_;
};
