#include "online/CloudSaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

ICloudSaveService& CloudSaveManager::Service() {
    if (!service_) service_ = std::make_shared<OfflineCloudSaveService>();
    return *service_;
}

void CloudSaveManager::SetService(std::shared_ptr<ICloudSaveService> service) { service_ = std::move(service); }

void CloudSaveManager::ResetForTests() { service_.reset(); }

engine::Task<void> CloudSaveManager::SaveData(ServiceStatsID key, engine::Json savedData) {
    std::string name(ToString(key));
    return Service().SaveData(name, savedData).ContinueWith([name](engine::Task<void> t) {
        if (t.IsFaulted()) engine::Debug::LogError("Cloud save of " + name + " failed: " + t.ExceptionMessage());
    });
}

engine::Task<std::optional<std::string>> CloudSaveManager::RetrieveData(ServiceStatsID key) {
    std::string name(ToString(key));
    return Service().LoadData(name).ContinueWith(
        [name](engine::Task<std::optional<engine::Json>> t) -> std::optional<std::string> {
            if (t.IsFaulted()) {
                engine::Debug::LogError("Cloud load of " + name + " failed: " + t.ExceptionMessage());
                return std::nullopt;
            }
            const auto& value = t.Result();
            if (!value) return std::nullopt;
            if (value->is_string()) return value->get<std::string>();
            return value->dump();
        });
}

engine::Task<void> CloudSaveManager::DeleteData(ServiceStatsID key) {
    std::string name(ToString(key));
    return Service().DeleteData(name).ContinueWith([name](engine::Task<void> t) {
        if (t.IsFaulted())
            engine::Debug::LogError("Cloud delete of " + name + " failed: " + t.ExceptionMessage());
        else
            engine::Debug::Log("Successfully deleted " + name);
    });
}

engine::Task<bool> CloudSaveManager::DeleteDataChecked(ServiceStatsID key) {
    std::string name(ToString(key));
    return Service().DeleteData(name).ContinueWith([name](engine::Task<void> t) {
        if (t.IsFaulted()) {
            engine::Debug::LogError("Cloud delete of " + name + " failed: " + t.ExceptionMessage());
            return false;
        }
        engine::Debug::Log("Successfully deleted " + name);
        return true;
    });
}

engine::Task<std::optional<std::vector<std::uint8_t>>> CloudSaveManager::LoadPlayerFile(const std::string& name) {
    return Service().LoadFile(name).ContinueWith(
        [name](engine::Task<std::optional<std::vector<std::uint8_t>>> t) -> std::optional<std::vector<std::uint8_t>> {
            if (t.IsFaulted()) {
                engine::Debug::LogError("Cloud file " + name + " could not be read: " + t.ExceptionMessage());
                return std::nullopt;
            }
            return t.Result();
        });
}

CARLOT_PROCESS_STATE(CloudSaveManager, engine::ResetOrder::Subsystems, &CloudSaveManager::ResetForTests);
