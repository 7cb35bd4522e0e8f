#pragma once
// The cloud key-value store and player files behind CloudSaveManager, and the
// implementation on the game services (services::ServicesClient).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/task/Task.h"
#include "online/services/ServicesApi.h"

// A failure of the cloud save itself (validation, rate limit or another of its
// errors); other failures reach the caller as they are.
struct CloudSaveError : std::runtime_error {
    enum class Kind { Validation, RateLimit, Other };
    CloudSaveError(const std::string& message, Kind kind = Kind::Other) : std::runtime_error(message), kind(kind) {}
    Kind kind;
};

class ICloudSaveService {
public:
    virtual ~ICloudSaveService() = default;
    // Forced write of one key.
    virtual engine::Task<void> SaveData(const std::string& key, const engine::Json& value) = 0;
    // The stored value, or nothing when the key is not there.
    virtual engine::Task<std::optional<engine::Json>> LoadData(const std::string& key) = 0;
    virtual engine::Task<void> DeleteData(const std::string& key) = 0;
    virtual engine::Task<std::vector<std::string>> ListKeys() = 0;
    virtual engine::Task<std::map<std::string, engine::Json>> LoadAll() = 0;
    virtual engine::Task<void> SaveFile(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
    virtual engine::Task<std::optional<std::vector<std::uint8_t>>> LoadFile(const std::string& name) = 0;
    virtual engine::Task<std::vector<std::string>> ListFiles() = 0;
};

// On the game services of this run. Results arrive on a later main-thread drain.
class ServicesCloudSaveService : public ICloudSaveService {
public:
    engine::Task<void> SaveData(const std::string& key, const engine::Json& value) override;
    engine::Task<std::optional<engine::Json>> LoadData(const std::string& key) override;
    engine::Task<void> DeleteData(const std::string& key) override;
    engine::Task<std::vector<std::string>> ListKeys() override;
    engine::Task<std::map<std::string, engine::Json>> LoadAll() override;
    engine::Task<void> SaveFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    engine::Task<std::optional<std::vector<std::uint8_t>>> LoadFile(const std::string& name) override;
    engine::Task<std::vector<std::string>> ListFiles() override;

    // Tests: return a message to make an operation ("save", "load", "delete",
    // "list", "loadAll", "saveFile", "loadFile", "listFiles") on a key fail
    // with a cloud-save error.
    std::function<std::optional<std::string>(const std::string& op, const std::string& key)> failWith;

    // The cloud-save error a services failure is.
    static std::exception_ptr Translate(std::exception_ptr failure);

private:
    template <class T>
    engine::Task<T> Guard(const std::string& op, const std::string& key, engine::Task<T> call);
};
