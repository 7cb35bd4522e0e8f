#pragma once
// The game services' request handlers: one entry point that the server and
// the game's in-process client both call. Checks the token, the names and
// sizes and the per-player request rate before touching the store.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "online/services/ServicesApi.h"
#include "online/services/ServicesStore.h"

namespace services {

struct HandlerOptions {
    std::int64_t tokenLifetimeSeconds = 30LL * 24 * 3600;  // extended on use
    double requestsPerMinute = 600;                         // per player
    double burst = 120;                                     // requests a player may send at once
};

class ServicesHandlers {
public:
    ServicesHandlers(std::shared_ptr<IServicesStore> store, HandlerOptions options = {});

    // Thread-safe.
    Response Handle(const Request& request);

    // Tests: the clock the token expiry and the rate limit read (seconds).
    std::function<double()> clock;

    IServicesStore& store() { return *store_; }

private:
    Response Route(const Request& request);
    PlayerId Authenticate(const Request& request);
    void CheckRate(PlayerId player);

    std::shared_ptr<IServicesStore> store_;
    HandlerOptions options_;
    struct Bucket {
        double tokens = 0;
        double at = 0;
    };
    std::mutex rateMutex_;
    std::unordered_map<PlayerId, Bucket> buckets_;
    std::unordered_map<std::string, std::int64_t> extended_;
};

// A new sign-in token: 128 bits from the operating system, as 32 hex digits.
std::string NewToken();
// What the store keeps of a token: its SHA-256, hex.
std::string HashToken(const std::string& token);
// A new GUID as 32 lower-case hex digits.
std::string NewGuidHex();

}  // namespace services
