/*
 * Carries out cloud-save operations as requests to ServicesClient and turns the replies into plain
 * C++ values. Each operation starts its request, unpacks the reply in a first continuation, and
 * hands that task to Guard. Guard adds a second continuation that applies a forced test failure or
 * passes a fault through Translate, so callers see CloudSaveError in place of ServicesError.
 */
#include "online/CloudSaveService.h"

#include "online/services/ServicesClient.h"

using services::ServicesClient;
using services::ServicesError;

// Validation and RateLimit keep their kind; every other services kind, NotFound included, becomes
// Other. An exception that is not a ServicesError comes back unchanged, which lets
// CloudSaveManager tell it from a cloud error and pass it on.
std::exception_ptr ServicesCloudSaveService::Translate(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ServicesError& e) {
        const auto kind = e.kind == services::ErrorKind::Validation  ? CloudSaveError::Kind::Validation
                          : e.kind == services::ErrorKind::RateLimit ? CloudSaveError::Kind::RateLimit
                                                                     : CloudSaveError::Kind::Other;
        return std::make_exception_ptr(CloudSaveError(e.what(), kind));
    } catch (...) {
        return std::current_exception();
    }
}

// The request is already started when Guard receives it, so a forced failure changes the reported
// outcome and does not stop the request. The continuation captures only the failure text, not
// this, so it does not depend on the service object still existing.
template <class T>
engine::Task<T> ServicesCloudSaveService::Guard(const std::string& op, const std::string& key, engine::Task<T> call) {
    std::optional<std::string> failure;
    // failWith is normally unset, and calling an empty std::function would throw, hence the test.
    // It is asked once, when the operation starts, not when the reply arrives.
    if (failWith) failure = failWith(op, key);
    return call.ContinueWith([failure](const engine::Task<T>& t) -> engine::Task<T> {
        // A forced failure wins over the real outcome, even a success, and has kind Other by
        // default.
        if (failure) return engine::Task<T>::FromException(std::make_exception_ptr(CloudSaveError(*failure)));
        if (t.IsFaulted()) return engine::Task<T>::FromException(Translate(t.Exception()));
        return t;
    });
}

// Key "a" with value 5 is sent as {"values":{"a":5}}. The reply body is not used; Result() is read
// so that a failed request faults this task too.
engine::Task<void> ServicesCloudSaveService::SaveData(const std::string& key, const engine::Json& value) {
    auto call = ServicesClient::Get()
                    .Call("PUT", "/v1/keys", engine::Json{{"values", {{key, value}}}})
                    .ContinueWith([](const engine::Task<engine::Json>& t) { (void)t.Result(); });
    return Guard<void>("save", key, call);
}

engine::Task<std::optional<engine::Json>> ServicesCloudSaveService::LoadData(const std::string& key) {
    auto call = ServicesClient::Get()
                    .Call("GET", "/v1/keys", nullptr, {{"names", key}})
                    .ContinueWith([key](const engine::Task<engine::Json>& t) -> std::optional<engine::Json> {
                        const engine::Json& values = t.Result()["values"];
                        // The in_place form builds the Json inside the optional from the found
                        // element, so a JSON null stays a present value, distinct from the nullopt
                        // returned for an absent key.
                        if (auto it = values.find(key); it != values.end()) return std::optional<engine::Json>(std::in_place, *it);
                        return std::nullopt;
                    });
    return Guard<std::optional<engine::Json>>("load", key, call);
}

engine::Task<void> ServicesCloudSaveService::DeleteData(const std::string& key) {
    auto call = ServicesClient::Get().Call("DELETE", "/v1/keys/" + key).ContinueWith([](const engine::Task<engine::Json>& t) {
        (void)t.Result();
    });
    return Guard<void>("delete", key, call);
}

engine::Task<std::vector<std::string>> ServicesCloudSaveService::ListKeys() {
    auto call = ServicesClient::Get().Call("GET", "/v1/keys/list").ContinueWith([](const engine::Task<engine::Json>& t) {
        std::vector<std::string> out;
        for (const auto& k : t.Result()["keys"])
            if (k.is_string()) out.push_back(k.get<std::string>());
        return out;
    });
    return Guard<std::vector<std::string>>("list", "", call);
}

engine::Task<std::map<std::string, engine::Json>> ServicesCloudSaveService::LoadAll() {
    auto call = ServicesClient::Get().Call("GET", "/v1/keys").ContinueWith([](const engine::Task<engine::Json>& t) {
        std::map<std::string, engine::Json> out;
        const engine::Json& values = t.Result()["values"];
        // Explicit iterators are used because a plain range-for over a JSON object yields the
        // values without their keys.
        for (auto it = values.begin(); it != values.end(); ++it) out[it.key()] = it.value();
        return out;
    });
    return Guard<std::map<std::string, engine::Json>>("loadAll", "", call);
}

engine::Task<void> ServicesCloudSaveService::SaveFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The string serves as a byte buffer: its length comes from the iterators, so zero bytes
    // inside the file are kept.
    auto call = ServicesClient::Get()
                    .CallRaw("PUT", "/v1/files/" + name, std::string(bytes.begin(), bytes.end()))
                    .ContinueWith([](const engine::Task<std::string>& t) { (void)t.Result(); });
    return Guard<void>("saveFile", name, call);
}

engine::Task<std::optional<std::vector<std::uint8_t>>> ServicesCloudSaveService::LoadFile(const std::string& name) {
    auto call = ServicesClient::Get().CallRaw("GET", "/v1/files/" + name).ContinueWith(
        [](const engine::Task<std::string>& t) -> engine::Task<std::optional<std::vector<std::uint8_t>>> {
            using R = std::optional<std::vector<std::uint8_t>>;
            if (t.IsFaulted()) {
                try {
                    std::rethrow_exception(t.Exception());
                } catch (const ServicesError& e) {
                    // NotFound must be picked out here, before Guard, because Translate would fold
                    // it into Other and a missing file would then look like a failure.
                    if (e.kind == services::ErrorKind::NotFound) return engine::Task<R>::FromResult(std::nullopt);
                } catch (...) {
                }
                // Other failures go on untranslated, since Guard does the translating.
                return engine::Task<R>::FromException(t.Exception());
            }
            const std::string& bytes = t.Result();
            // An empty file gives a present but empty vector, not nullopt.
            return engine::Task<R>::FromResult(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        });
    return Guard<std::optional<std::vector<std::uint8_t>>>("loadFile", name, call);
}

engine::Task<std::vector<std::string>> ServicesCloudSaveService::ListFiles() {
    auto call = ServicesClient::Get().Call("GET", "/v1/files").ContinueWith([](const engine::Task<engine::Json>& t) {
        std::vector<std::string> out;
        // Entries that are not objects or have no name are skipped, so one of them does not fail
        // the whole listing.
        for (const auto& f : t.Result()["files"])
            if (f.is_object() && f.contains("name")) out.push_back(f["name"].get<std::string>());
        return out;
    });
    return Guard<std::vector<std::string>>("listFiles", "", call);
}
