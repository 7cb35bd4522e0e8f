/*
 * Turns the game's calls into requests to the services, and the replies into JSON, raw text or a
 * thrown ServicesError. A request passes from Call or CallRaw through Send, which adds the token
 * and first signs in anonymously if there is none, to a transport that answers from handlers in
 * this process or over HTTP. One shared client, replaced when the address changes, holds the
 * transport and the token; the token is also kept on disk under the address it belongs to.
 * Continuations hold the client weakly, so a late reply may find it gone.
 */
#include "online/services/ServicesClient.h"

#include <cstdlib>
#include <filesystem>

#include "base/hub/HubNotices.h"
#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/net/Http.h"
#include "engine/resources/Localization.h"
#include "engine/task/MainThread.h"
#include "online/services/ServicesHandlers.h"
#include "online/services/SqliteServicesStore.h"

namespace services {

namespace {

// Function statics are built on first use, so neither this nor the client below depends on the
// order in which source files are initialised.
std::string& AddressSetting() {
    static std::string address;
    return address;
}

std::shared_ptr<ServicesClient>& Current() {
    static std::shared_ptr<ServicesClient> client;
    return client;
}

std::string SessionPath() {
    return engine::Path::Combine(engine::Application::persistentDataPath(), "ServicesSession.json");
}

std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// A lookup that gives an empty text or the key itself counts as missing, and the English words are
// used.
std::string Localized(const char* key, const char* english) {
    std::string text = engine::Localization::Get(key);
    return text.empty() || text == key ? english : text;
}

}  // namespace

std::string InProcessStorePath() {
    return engine::Path::Combine(engine::Application::persistentDataPath(), "services.sqlite");
}

// Sorts replies three ways: status 0 means no answer and throws with noAnswer set, 2xx hands back
// the body, and the rest throw, with the kind and message under "error" when the body has them.
// The returned reference points into reply and must not outlive it.
const std::string& CheckReply(const Reply& reply) {
    if (reply.status == 0)
        throw ServicesError(ErrorKind::Other, "the online services could not be reached: " + reply.error, true);
    if (reply.status >= 200 && reply.status < 300) return reply.body;
    auto j = engine::ParseJson(reply.body).value_or(engine::Json());
    if (j.is_object() && j.contains("error") && j["error"].is_object()) {
        const auto& e = j["error"];
        throw ServicesError(KindFromName(e.value("kind", "other")), e.value("message", "the services failed"));
    }
    // A body without that error object, say a proxy's error page, leaves only the status to go by:
    // 429 is a rate limit, 502 is Other.
    throw ServicesError(reply.status == 429 ? ErrorKind::RateLimit : ErrorKind::Other,
                        "the services answered " + std::to_string(reply.status));
}

// In process.

InProcessTransport::InProcessTransport(std::string storePath) : storePath_(std::move(storePath)) {}
InProcessTransport::~InProcessTransport() = default;

engine::Task<Reply> InProcessTransport::Send(const Request& request) {
    // The first request opens the store, not the constructor, and later ones reuse it. openFailed_
    // stops further tries once both the file and memory have failed.
    if (!handlers_ && !openFailed_) {
        try {
            engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(storePath_));
            auto store = std::make_shared<SqliteServicesStore>(storePath_,
                                                               std::vector<std::string>{engine::Application::version()});
            if (!store->openNote().empty()) {
                engine::Debug::LogWarning(store->openNote());
                EventManager::NewNotification(
                    Localized("online_store_reset", "The online data could not be read and was set aside; "
                                                    "your local save is kept."),
                    5.0f);
            }
            handlers_ = std::make_unique<ServicesHandlers>(std::move(store));
        } catch (const std::exception& e) {
            OpenInMemory(e.what());
        }
    }
    Reply reply;
    if (handlers_) {
        Response r = handlers_->Handle(request);
        reply.status = r.status;
        reply.body = std::move(r.body);
    } else {
        reply.error = openError_;
    }
    // Answered on the next main-thread drain, as a reply from a server would be.
    engine::TaskCompletionSource<Reply> answer;
    // The handler has already run by now; only its answer waits, which lets the caller attach a
    // continuation before the result is set.
    engine::MainThread::Post([answer, reply = std::move(reply)]() mutable { answer.TrySetResult(std::move(reply)); });
    return answer.task();
}

// A disk that takes no file must not keep an offline start from the menu: this
// run's online data lives in memory instead.
void InProcessTransport::OpenInMemory(const std::string& why) {
    engine::Debug::LogWarning("The online services could not open their store (" + why +
                              "); online data is kept in memory for this run.");
    try {
        handlers_ = std::make_unique<ServicesHandlers>(std::make_shared<SqliteServicesStore>(
            SqliteServicesStore::InMemory{}, std::vector<std::string>{engine::Application::version()}));
        inMemory_ = true;
        EventManager::NewNotification(
            Localized("online_store_memory", "The online data cannot be stored on this computer, so it will "
                                             "not be kept after you quit this time."),
            5.0f);
    } catch (const std::exception& e) {
        // With memory refused as well, later calls skip the opening and answer with this text,
        // which holds both reasons.
        openFailed_ = true;
        openError_ = why + "; " + e.what();
        engine::Debug::LogError("The online services could not open their store: " + openError_);
    }
}

// Over HTTP.

HttpTransport::HttpTransport(std::string baseUrl, float timeoutSeconds)
    : base_(TrimSlash(std::move(baseUrl))), timeout_(timeoutSeconds) {}

engine::Task<Reply> HttpTransport::Send(const Request& request) {
    engine::HttpRequest http;
    http.method = request.method;
    http.url = base_ + request.path;
    char sep = '?';
    // The first pair is led by '?' and later ones by '&', as in "?a=1&b=2". Both halves are
    // encoded, so a value that contains '&' stays whole.
    for (const auto& [k, v] : request.query) {
        http.url += sep + engine::Http::UrlEncode(k) + "=" + engine::Http::UrlEncode(v);
        sep = '&';
    }
    http.timeoutSeconds = timeout_;
    // A redirect comes back as its 3xx status, which CheckReply throws on, so the bearer token
    // does not follow it to another host.
    http.followRedirects = false;
    if (!request.token.empty()) http.headers.emplace_back("Authorization", "Bearer " + request.token);
    if (!request.body.empty()) http.headers.emplace_back("Content-Type", "application/json");
    http.body = request.body;
    return engine::Http::Send(std::move(http)).ContinueWith([](const engine::Task<engine::HttpResponse>& t) {
        const engine::HttpResponse& r = t.Result();
        Reply reply;
        if (!r.error.empty()) {
            reply.error = r.timedOut ? "no answer within the time-out" : r.error;
            return reply;
        }
        reply.status = (int)r.status;
        reply.body = r.text();
        return reply;
    });
}

// The client.

ServicesClient::ServicesClient(std::unique_ptr<ITransport> transport) : transport_(std::move(transport)) {
    // Needs transport_ in place, since the transport's address picks which kept token to load.
    LoadToken();
}

// Dropping the client makes the next Shared build one for the new address, with that address's own
// token. Code that still holds the old shared pointer goes on talking to the old address.
void ServicesClient::SetAddress(std::string url) {
    AddressSetting() = std::move(url);
    Current().reset();
}

std::string ServicesClient::Address() {
    // The setting wins over the environment; an empty result makes Shared choose the in-process
    // services.
    if (!AddressSetting().empty()) return TrimSlash(AddressSetting());
    if (const char* env = std::getenv("CARLOT_SERVICES_URL"); env && *env) return TrimSlash(env);
    return {};
}

std::shared_ptr<ServicesClient> ServicesClient::Shared() {
    auto& client = Current();
    if (!client) {
        const std::string address = Address();
        if (address.empty())
            client = std::make_shared<ServicesClient>(std::make_unique<InProcessTransport>(InProcessStorePath()));
        else
            client = std::make_shared<ServicesClient>(std::make_unique<HttpTransport>(address));
    }
    return client;
}

// The reference is good only while this client is the current one. Code that may run past
// SetAddress or a reset should hold the pointer from Shared instead.
ServicesClient& ServicesClient::Get() { return *Shared(); }

void ServicesClient::ResetForTests() { Current().reset(); }

void ServicesClient::UseForTests(std::shared_ptr<ServicesClient> client) { Current() = std::move(client); }

// The token filled in here is provisional: Send writes the current one over it before the request
// goes out.
Request ServicesClient::Make(const std::string& method, const std::string& path, std::string body,
                             const std::map<std::string, std::string>& query) const {
    Request r;
    r.method = method;
    r.path = path;
    r.query = query;
    r.token = token_;
    r.body = std::move(body);
    return r;
}

void ServicesClient::OnNoAnswer(const std::string& why) {
    if (unreachableNoticeShown) return;
    // Raised before the notice is shown, so a run of failed calls tells the player once.
    unreachableNoticeShown = true;
    engine::Debug::LogWarning("Online services unreachable, playing on from the local save: " + why);
    EventManager::NewNotification(
        Localized("online_unreachable", "The online services cannot be reached. Playing on from your local save."),
        4.0f);
}

namespace {
// Routes that work without a signed-in player.
bool NeedsSession(const std::string& path) {
    // Sign-in must be exempt: if it needed a session, Send would start another sign-in to send it,
    // and so on without end.
    return path != "/v1/health" && path != kVersionListPath && path.rfind("/v1/auth/", 0) != 0;
}
}  // namespace

engine::Task<Reply> ServicesClient::Send(Request request) {
    if (!NeedsSession(request.path) || !token_.empty()) {
        request.token = token_;
        return transport_->Send(request);
    }
    // A call before any sign-in (a run started past the entry screen) signs
    // in anonymously first; calls meanwhile wait for the same sign-in.
    if (!pendingSignIn_) pendingSignIn_ = SignInAnonymously();
    // The sign-in's outcome is not looked at: after a failed one the request still goes out, with
    // an empty token, and the caller sees how that ends. Clearing pendingSignIn_ lets a later call
    // start a fresh sign-in. The client must be owned by a shared_ptr, or weak_from_this is empty
    // and the caller is told the client is gone.
    return pendingSignIn_->ContinueWith([self = weak_from_this(), request](const engine::Task<engine::Json>&) mutable {
        auto s = self.lock();
        if (!s) return engine::Task<Reply>::FromResult(Reply{0, "", "the services client is gone"});
        s->pendingSignIn_.reset();
        request.token = s->token_;
        return s->transport_->Send(request);
    });
}

engine::Task<engine::Json> ServicesClient::Call(const std::string& method, const std::string& path,
                                                const engine::Json& body,
                                                const std::map<std::string, std::string>& query) {
    // A null body sends no text at all, rather than the word "null".
    std::string text = body.is_null() ? std::string() : body.dump();
    return Send(Make(method, path, std::move(text), query))
        .ContinueWith([self = weak_from_this()](const engine::Task<Reply>& t) {
            const Reply& reply = t.Result();
            // Has to come before CheckReply, which throws on status 0 and would skip the notice.
            // That throw happens inside the continuation, so the caller finds it on the returned
            // task.
            if (auto s = self.lock(); s && reply.status == 0) s->OnNoAnswer(reply.error);
            const std::string& ok = CheckReply(reply);
            auto j = engine::ParseJson(ok);
            if (!j) throw ServicesError(ErrorKind::Other, "the services' answer is not JSON");
            return std::move(*j);
        });
}

// Carries text that need not be JSON, in both directions. The lambda returns by value, so the body
// is copied out of the reply that CheckReply's reference points into.
engine::Task<std::string> ServicesClient::CallRaw(const std::string& method, const std::string& path,
                                                  std::string body) {
    return Send(Make(method, path, std::move(body), {}))
        .ContinueWith([self = weak_from_this()](const engine::Task<Reply>& t) {
            const Reply& reply = t.Result();
            if (auto s = self.lock(); s && reply.status == 0) s->OnNoAnswer(reply.error);
            return CheckReply(reply);
        });
}

bool ServicesClient::HasToken() const { return !token_.empty(); }

// The session file maps addresses to tokens, such as "local" for the in-process services, and a
// client picks up just the one for its own address. A missing file, an unreadable one or one
// without that entry leaves token_ empty, and the next request that needs a session signs in.
void ServicesClient::LoadToken() {
    token_.clear();
    if (!engine::File::Exists(SessionPath())) return;
    std::string error;
    auto j = engine::ReadJsonFile(SessionPath(), engine::DataKind::Settings, &error).value_or(engine::Json());
    if (!error.empty()) engine::Debug::LogWarning("The kept sign-in could not be read (" + error + "); signing in again");
    // Must be the same key that SaveToken writes, or a kept sign-in is not found again.
    const std::string key = transport_->address().empty() ? "local" : transport_->address();
    if (j.is_object() && j.contains(key) && j[key].is_string()) token_ = j[key].get<std::string>();
}

void ServicesClient::SaveToken() {
    // A sign-in to services held in memory means nothing next run; the kept one may still.
    if (!transport_->keepsData()) return;
    // The file's old entries are read back and only this address's entry is changed, so sign-ins
    // to other services survive.
    engine::Json j = engine::Json::object();
    // A kept file that cannot be read holds no sign-in worth keeping.
    if (auto old = engine::ReadJsonFile(SessionPath(), engine::DataKind::Settings); old && old->is_object())
        j = std::move(*old);
    const std::string key = transport_->address().empty() ? "local" : transport_->address();
    if (token_.empty())
        j.erase(key);
    else
        j[key] = token_;
    engine::Directory::CreateDirectory(engine::Application::persistentDataPath());
    // Written atomically, since a half-written file would lose the sign-ins for the other
    // addresses too.
    if (!engine::File::WriteAllTextAtomic(SessionPath(), j.dump()))
        engine::Debug::LogWarning("The sign-in could not be kept on this device");
    std::error_code ec;
    // Only this user may read the sign-in.
    std::filesystem::permissions(SessionPath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 ec);
}

void ServicesClient::ClearToken() {
    token_.clear();
    SaveToken();
}

engine::Task<engine::Json> ServicesClient::SignInAnonymously() {
    return Call("POST", "/v1/auth/anonymous").ContinueWith([self = weak_from_this()](const engine::Task<engine::Json>& t) {
        engine::Json j = t.Result();  // rethrows a failure
        auto s = self.lock();
        if (!s) return j;
        if (j.contains("token") && j["token"].is_string()) {
            // Stored before the import below, so that its writes carry the new token at once
            // instead of waiting on the sign-in that is just finishing.
            s->token_ = j["token"].get<std::string>();
            s->SaveToken();
        }
        s->ImportOldCloudSave();
        return j;
    });
}

void ServicesClient::SignOut() {
    if (token_.empty()) return;
    // Sent before ClearToken because Send copies token_ into the request right away; the other way
    // round, the services could not tell whom to sign out. The local sign-out stands even when
    // they do not answer, which is only logged.
    Call("POST", "/v1/auth/signout").ContinueWith([](const engine::Task<engine::Json>& t) {
        if (t.IsFaulted()) engine::Debug::LogWarning("Sign-out not confirmed by the services: " + t.ExceptionMessage());
    });
    ClearToken();
}

// The cloud copy an older game kept in "<data folder>/CloudSave" moves into
// the services once; a copy that cannot be read is set aside, never lost.
void ServicesClient::ImportOldCloudSave() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(engine::Application::persistentDataPath()) / "CloudSave";
    const fs::path state = folder / "cloud.json";
    std::error_code ec;
    // Either part alone is enough to go on. Once an import is done the folder has been renamed, so
    // later sign-ins return here.
    if (!fs::exists(state, ec) && !fs::exists(folder / "files", ec)) return;
    engine::Json values = engine::Json::object();
    if (fs::exists(state, ec)) {
        auto j = engine::ReadJsonFile(state.string(), engine::DataKind::Save).value_or(engine::Json());
        // An object without "keys" is accepted and simply brings no values. After a damaged one is
        // renamed, the files beside it are still imported.
        if (!j.is_object() || (j.contains("keys") && !j["keys"].is_object())) {
            fs::rename(state, folder / "cloud.json.damaged", ec);
            engine::Debug::LogWarning("The old cloud save " + state.string() +
                                      " could not be read; it was moved to cloud.json.damaged");
        } else if (j.contains("keys")) {
            for (auto it = j["keys"].begin(); it != j["keys"].end(); ++it)
                if (IsValidName(it.key())) values[it.key()] = it.value();
        }
    }
    std::vector<std::pair<std::string, std::string>> files;
    if (fs::is_directory(folder / "files", ec))
        for (const auto& f : fs::directory_iterator(folder / "files", ec)) {
            // Sized before it is read: a damaged copy may claim gigabytes.
            std::error_code sizeError;
            const auto size = fs::file_size(f.path(), sizeError);
            // An entry skipped here is not uploaded, but it stays in the folder, which is renamed
            // at the end and not deleted.
            if (sizeError || size > kMaxFileBytes || !IsValidName(f.path().filename().string())) continue;
            // The size is checked again after reading, as the file may have grown in between.
            if (auto bytes = engine::File::ReadAllText(f.path().string()); bytes && bytes->size() <= kMaxFileBytes)
                files.emplace_back(f.path().filename().string(), *bytes);
        }
    std::vector<engine::Task<>> writes;
    // All keys go in one request. Its continuation throws the JSON away but still calls Result, so
    // that a failure faults the task counted below.
    if (!values.empty())
        writes.push_back(Call("PUT", "/v1/keys", engine::Json{{"values", values}}).ContinueWith([](auto t) {
            (void)t.Result();
        }));
    // IsValidName let only letters, digits, '_', '-' and '.' through, so the name needs no
    // encoding in the path.
    for (auto& [name, bytes] : files)
        writes.push_back(CallRaw("PUT", "/v1/files/" + name, bytes).ContinueWith([](auto t) { (void)t.Result(); }));
    // Takes folder by value because it may run after this function has returned. "CloudSave"
    // becomes "CloudSave.imported"; a folder of that name from a former import is removed first,
    // since a rename onto a filled folder fails.
    auto moveAside = [folder] {
        std::error_code e;
        fs::path done = folder;
        done += ".imported";
        fs::remove_all(done, e);
        fs::rename(folder, done, e);
        engine::Debug::Log("The old cloud save was moved into the online services");
    };
    // Nothing to send, for example an empty "files" folder, so no reply will come to trigger the
    // move.
    if (writes.empty()) {
        moveAside();
        return;
    }
    // Counts the writes still open, and is shared because the continuations outlive this call. It
    // starts at the full number before any continuation is attached, so with three writes it goes
    // 2, 1, 0 and a write that ends early cannot reach 0 alone.
    auto left = std::make_shared<int>((int)writes.size());
    auto failed = std::make_shared<bool>(false);
    for (auto& w : writes)
        w.ContinueWith([left, failed, moveAside](const engine::Task<>& t) {
            if (t.IsFaulted()) {
                *failed = true;
                engine::Debug::LogWarning("The old cloud save was not moved yet: " + t.ExceptionMessage());
            }
            // The last write to end decides. If one failed, the folder stays where it is and the
            // next anonymous sign-in sends everything again.
            if (--*left == 0 && !*failed) moveAside();
        });
}

// The shared client lives in a function static, so ResetForTests is handed over as the way to drop
// it; the address setting is not touched by it.
CARLOT_PROCESS_STATE(ServicesClient, engine::ResetOrder::Subsystems, &ServicesClient::ResetForTests);

}  // namespace services
