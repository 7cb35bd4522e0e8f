#pragma once
// The game's side of the game services. Every call returns a task whose
// continuations run on the main thread; a failed call faults it with a
// services::ServicesError. With no address set the services' own handlers
// run in this process on "<data folder>/services.sqlite" (no socket);
// with `--services URL` or $CARLOT_SERVICES_URL the calls go to that server,
// each with a 5 s time-out.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/task/Task.h"
#include "online/services/ServicesApi.h"

namespace services {

class ServicesHandlers;

struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
    std::string error;  // why there was no answer
};

class ITransport {
public:
    virtual ~ITransport() = default;
    virtual engine::Task<Reply> Send(const Request& request) = 0;
    // "" for the in-process services.
    virtual std::string address() const = 0;
    // False while what the services hold is gone at the end of the run.
    virtual bool keepsData() const { return true; }
};

// The handlers in this process, on a store opened at first use; on one in
// memory for the run when the file cannot be opened or made.
class InProcessTransport : public ITransport {
public:
    explicit InProcessTransport(std::string storePath);
    ~InProcessTransport() override;
    engine::Task<Reply> Send(const Request& request) override;
    std::string address() const override { return {}; }
    // True once the store file could not be had and the services run on one in memory.
    bool inMemory() const { return inMemory_; }
    bool keepsData() const override { return !inMemory_; }

private:
    void OpenInMemory(const std::string& why);

    std::string storePath_;
    std::unique_ptr<ServicesHandlers> handlers_;
    bool openFailed_ = false;
    bool inMemory_ = false;
    std::string openError_;
};

class HttpTransport : public ITransport {
public:
    explicit HttpTransport(std::string baseUrl, float timeoutSeconds = 5.0f);
    engine::Task<Reply> Send(const Request& request) override;
    std::string address() const override { return base_; }

private:
    std::string base_;
    float timeout_;
};

class ServicesClient : public std::enable_shared_from_this<ServicesClient> {
public:
    explicit ServicesClient(std::unique_ptr<ITransport> transport);

    // The process's client, made at first use from the address in effect.
    static ServicesClient& Get();
    static std::shared_ptr<ServicesClient> Shared();
    // The address given on the command line ("" to use $CARLOT_SERVICES_URL
    // or, without it, the in-process services).
    static void SetAddress(std::string url);
    static std::string Address();
    static void ResetForTests();
    // Tests: this client stands for the process's one.
    static void UseForTests(std::shared_ptr<ServicesClient> client);

    const ITransport& transport() const { return *transport_; }
    ITransport& transport() { return *transport_; }
    bool inProcess() const { return transport_->address().empty(); }

    // One JSON call; faults with ServicesError.
    engine::Task<engine::Json> Call(const std::string& method, const std::string& path,
                                    const engine::Json& body = nullptr,
                                    const std::map<std::string, std::string>& query = {});
    // A call whose answer body is the raw bytes (player files).
    engine::Task<std::string> CallRaw(const std::string& method, const std::string& path, std::string body = {});

    // The sign-in token this device keeps for the address in use.
    bool HasToken() const;
    void ClearToken();
    const std::string& token() const { return token_; }

    // Anonymous sign-in: the same player again with the kept token, a new
    // player (and a kept token) without. Then moves an older cloud-save folder
    // into the services, once.
    engine::Task<engine::Json> SignInAnonymously();
    // Ends the session on the services and forgets the token.
    void SignOut();

    // Said to the player the first time in a run that the services cannot be reached.
    bool unreachableNoticeShown = false;

private:
    Request Make(const std::string& method, const std::string& path, std::string body,
                 const std::map<std::string, std::string>& query) const;
    engine::Task<Reply> Send(Request request);
    void OnNoAnswer(const std::string& why);
    void LoadToken();
    void SaveToken();
    void ImportOldCloudSave();

    std::unique_ptr<ITransport> transport_;
    std::string token_;
    std::optional<engine::Task<engine::Json>> pendingSignIn_;
};

// The store file of the in-process services.
std::string InProcessStorePath();
// Throws the ServicesError a reply carries; returns the body of a success.
const std::string& CheckReply(const Reply& reply);

}  // namespace services
