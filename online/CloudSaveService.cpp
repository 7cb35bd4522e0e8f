#include "online/CloudSaveService.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/task/MainThread.h"

OfflineCloudSaveService::OfflineCloudSaveService(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) folder_ = engine::Application::persistentDataPath() + "/CloudSave";
}

engine::Json OfflineCloudSaveService::ReadState(const std::string& folder) {
    auto text = engine::File::ReadAllText(folder + "/cloud.json");
    if (text)
        if (auto j = engine::ParseJson(*text); j && j->is_object()) return *j;
    return engine::Json{{"keys", engine::Json::object()}, {"files", engine::Json::object()}};
}

void OfflineCloudSaveService::WriteState(const std::string& folder, const engine::Json& state) {
    engine::Directory::CreateDirectory(folder);
    if (!engine::File::WriteAllTextAtomic(folder + "/cloud.json", state.dump()))
        throw CloudSaveError("the cloud store could not be written");
}

template <class T, class F>
engine::Task<T> OfflineCloudSaveService::Later(const std::string& op, const std::string& key, F work) {
    engine::TaskCompletionSource<T> tcs;
    std::optional<std::string> failure;
    if (failWith) failure = failWith(op, key);
    engine::MainThread::Post([tcs, failure, work = std::move(work)]() mutable {
        try {
            if (failure) throw CloudSaveError(*failure);
            if constexpr (std::is_void_v<T>) {
                work();
                tcs.TrySetResult();
            } else {
                tcs.TrySetResult(work());
            }
        } catch (...) {
            tcs.TrySetException(std::current_exception());
        }
    });
    return tcs.task();
}

engine::Task<void> OfflineCloudSaveService::SaveData(const std::string& key, const engine::Json& value) {
    return Later<void>("save", key, [f = folder_, key, value] {
        auto state = ReadState(f);
        state["keys"][key] = value;
        WriteState(f, state);
    });
}

engine::Task<std::optional<engine::Json>> OfflineCloudSaveService::LoadData(const std::string& key) {
    return Later<std::optional<engine::Json>>("load", key, [f = folder_, key]() -> std::optional<engine::Json> {
        auto state = ReadState(f);
        auto& keys = state["keys"];
        if (auto it = keys.find(key); it != keys.end()) return *it;
        return std::nullopt;
    });
}

engine::Task<void> OfflineCloudSaveService::DeleteData(const std::string& key) {
    return Later<void>("delete", key, [f = folder_, key] {
        auto state = ReadState(f);
        state["keys"].erase(key);
        WriteState(f, state);
    });
}

engine::Task<std::vector<std::string>> OfflineCloudSaveService::ListKeys() {
    return Later<std::vector<std::string>>("list", "", [f = folder_] {
        std::vector<std::string> out;
        auto state = ReadState(f);
        for (auto it = state["keys"].begin(); it != state["keys"].end(); ++it) out.push_back(it.key());
        return out;
    });
}

engine::Task<void> OfflineCloudSaveService::SaveFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    return Later<void>("saveFile", name, [f = folder_, name, bytes] {
        engine::Directory::CreateDirectory(f + "/files");
        if (!engine::File::WriteAllBytesAtomic(f + "/files/" + name, bytes))
            throw CloudSaveError("the player file could not be written");
    });
}

engine::Task<std::optional<std::vector<std::uint8_t>>> OfflineCloudSaveService::LoadFile(const std::string& name) {
    return Later<std::optional<std::vector<std::uint8_t>>>(
        "loadFile", name, [f = folder_, name]() -> std::optional<std::vector<std::uint8_t>> {
            return engine::File::ReadAllBytes(f + "/files/" + name);
        });
}
