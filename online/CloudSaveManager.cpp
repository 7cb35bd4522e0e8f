/*
 * Stores, reads, lists and deletes cloud data through one shared ICloudSaveService, which
 * Service() creates on first use. The key methods start a request and attach a continuation that
 * sorts failures with CaughtCloudError: a CloudSaveError is logged and becomes a plain result,
 * while anything else stays a fault for the caller. The player-file methods skip that sorting:
 * LoadPlayerFile logs any failure and returns nothing, the others pass failures on.
 */
#include "online/CloudSaveManager.h"

#include <stdexcept>

#include "base/hub/HubPaths.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace {

// True (after logging) when the failure is a cloud-save error; false when it is another.
bool CaughtCloudError(const std::exception_ptr& failure) {
    // Rethrowing is how the type held by an exception_ptr is found out. The pointer must not be
    // null, so callers ask only after IsFaulted().
    try {
        std::rethrow_exception(failure);
    } catch (const CloudSaveError& e) {
        CloudSaveManager::LogMessage(e.what());
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// SetService and ResetForTests drop the manager's hold on this object, so fetch the reference anew
// for each operation instead of keeping it.
ICloudSaveService& CloudSaveManager::Service() {
    if (!service_) service_ = std::make_shared<ServicesCloudSaveService>();
    return *service_;
}

// Passing null makes the next Service() call build the default service again.
void CloudSaveManager::SetService(std::shared_ptr<ICloudSaveService> service) { service_ = std::move(service); }

void CloudSaveManager::ResetForTests() { service_.reset(); }

void CloudSaveManager::LogMessage(const std::string& message) { engine::Debug::Log(message); }

// A logged cloud error and a successful write both end as a completed task, so completion alone
// does not prove that the data was stored.
engine::Task<void> CloudSaveManager::SaveData(ServiceStatsID key, engine::Json savedData) {
    std::string name(ToString(key));
    return Service().SaveData(name, savedData).ContinueWith([](engine::Task<void> t) -> engine::Task<void> {
        if (t.IsFaulted() && !CaughtCloudError(t.Exception())) return t;
        return engine::Task<void>::FromResult();
    });
}

engine::Task<std::optional<std::string>> CloudSaveManager::RetrieveData(ServiceStatsID key) {
    using R = std::optional<std::string>;
    std::string name(ToString(key));
    return Service().LoadData(name).ContinueWith([name](engine::Task<std::optional<engine::Json>> t) -> engine::Task<R> {
        if (t.IsFaulted()) {
            if (CaughtCloudError(t.Exception())) return engine::Task<R>::FromResult(std::nullopt);
            return engine::Task<R>::FromException(t.Exception());
        }
        const auto& value = t.Result();
        // An absent key reads as nothing: the save layer's restore counts on that.
        if (!value) return engine::Task<R>::FromResult(std::nullopt);
        // The number 5 and the stored text "5" both come back as the text 5, so the stored type is
        // lost. A JSON null in the reply is still a value and reads as the text null, unlike an
        // absent key.
        return engine::Task<R>::FromResult(value->is_string() ? value->get<std::string>() : value->dump());
    });
}

engine::Task<void> CloudSaveManager::DeleteData(ServiceStatsID key) {
    // Result() is read only to rethrow a failure that DeleteDataChecked let through; the true or
    // false is dropped.
    return DeleteDataChecked(key).ContinueWith([](const engine::Task<bool>& t) { (void)t.Result(); });
}

engine::Task<bool> CloudSaveManager::DeleteDataChecked(ServiceStatsID key) {
    std::string name(ToString(key));
    return Service().DeleteData(name).ContinueWith([name](engine::Task<void> t) -> engine::Task<bool> {
        if (t.IsFaulted()) {
            if (CaughtCloudError(t.Exception())) return engine::Task<bool>::FromResult(false);
            return engine::Task<bool>::FromException(t.Exception());
        }
        engine::Debug::Log("Successfully deleted " + name);
        return engine::Task<bool>::FromResult(true);
    });
}

engine::Task<void> CloudSaveManager::RetrieveKeys() {
    return Service().ListKeys().ContinueWith([](engine::Task<std::vector<std::string>> t) -> engine::Task<void> {
        if (t.IsFaulted()) {
            if (CaughtCloudError(t.Exception())) return engine::Task<void>::FromResult();
            return engine::Task<void>::FromException(t.Exception());
        }
        for (const auto& key : t.Result()) engine::Debug::Log(key);
        return engine::Task<void>::FromResult();
    });
}

engine::Task<void> CloudSaveManager::RetrieveEverything() {
    return Service().LoadAll().ContinueWith(
        [](engine::Task<std::map<std::string, engine::Json>> t) -> engine::Task<void> {
            if (t.IsFaulted()) {
                if (CaughtCloudError(t.Exception())) return engine::Task<void>::FromResult();
                return engine::Task<void>::FromException(t.Exception());
            }
            engine::Debug::Log("Elements loaded!");
            for (const auto& [key, value] : t.Result())
                engine::Debug::Log("Key: " + key + ", Value: " + (value.is_string() ? value.get<std::string>() : value.dump()));
            return engine::Task<void>::FromResult();
        });
}

engine::Task<void> CloudSaveManager::SavePlayerFile(const std::string& jsonData) {
    return Service().SaveFile(kPlayerFile, std::vector<std::uint8_t>(jsonData.begin(), jsonData.end()));
}

engine::Task<void> CloudSaveManager::GetPlayerFileAsByteArray() {
    return Service().LoadFile(kPlayerFile).ContinueWith([](const engine::Task<std::optional<std::vector<std::uint8_t>>>& t) {
        const auto& bytes = t.Result();  // rethrows a failure
        // The failure and missing-file checks come before any disk work, so either one leaves the
        // local save as it was.
        if (!bytes) throw std::out_of_range(std::string("the cloud holds no file ") + kPlayerFile);
        const std::string folder = EventManager::GetGameSavePath();
        if (!engine::Directory::Exists(folder)) engine::Directory::CreateDirectory(folder);
        // A failed write is reported as false, which is turned into an exception so that the
        // returned task faults.
        if (!engine::File::WriteAllBytesAtomic(EventManager::GetSteamCloud(), *bytes))
            throw std::runtime_error("the main save file could not be written");
    });
}

// True when the listing holds at least one file, whatever its name. A failed listing is rethrown
// by Result() and never reads as false.
engine::Task<bool> CloudSaveManager::ListPlayerFiles() {
    return Service().ListFiles().ContinueWith(
        [](const engine::Task<std::vector<std::string>>& t) { return !t.Result().empty(); });
}

engine::Task<std::optional<std::vector<std::uint8_t>>> CloudSaveManager::LoadPlayerFile(const std::string& name) {
    return Service().LoadFile(name).ContinueWith(
        [name](engine::Task<std::optional<std::vector<std::uint8_t>>> t) -> std::optional<std::vector<std::uint8_t>> {
            // Cloud errors and all other failures end here alike, so nothing can mean either a
            // missing file or an unreadable one; only the log tells them apart.
            if (t.IsFaulted()) {
                engine::Debug::LogError("Cloud file " + name + " could not be read: " + t.ExceptionMessage());
                return std::nullopt;
            }
            return t.Result();
        });
}

CARLOT_PROCESS_STATE(CloudSaveManager, engine::ResetOrder::Subsystems, &CloudSaveManager::ResetForTests);
