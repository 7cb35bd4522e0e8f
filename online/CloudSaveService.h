#pragma once
// The cloud key-value store and player files behind CloudSaveManager, and an
// offline implementation that keeps its state in the data folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/task/Task.h"

// A failure the service reports (validation, rate limit, network ...).
struct CloudSaveError : std::runtime_error {
    using std::runtime_error::runtime_error;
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
    virtual engine::Task<void> SaveFile(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
    virtual engine::Task<std::optional<std::vector<std::uint8_t>>> LoadFile(const std::string& name) = 0;
};

// Keeps keys and files in "<data folder>/CloudSave/cloud.json". Results arrive
// on the main thread's next drain, as a network reply would.
class OfflineCloudSaveService : public ICloudSaveService {
public:
    explicit OfflineCloudSaveService(std::string folder = {});

    engine::Task<void> SaveData(const std::string& key, const engine::Json& value) override;
    engine::Task<std::optional<engine::Json>> LoadData(const std::string& key) override;
    engine::Task<void> DeleteData(const std::string& key) override;
    engine::Task<std::vector<std::string>> ListKeys() override;
    engine::Task<void> SaveFile(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
    engine::Task<std::optional<std::vector<std::uint8_t>>> LoadFile(const std::string& name) override;

    // Tests: return a message to make an operation ("save", "load", "delete",
    // "list", "saveFile", "loadFile") on a key fail with it.
    std::function<std::optional<std::string>(const std::string& op, const std::string& key)> failWith;

    const std::string& folder() const { return folder_; }

private:
    static engine::Json ReadState(const std::string& folder);
    static void WriteState(const std::string& folder, const engine::Json& state);
    template <class T, class F>
    engine::Task<T> Later(const std::string& op, const std::string& key, F work);

    std::string folder_;
};
