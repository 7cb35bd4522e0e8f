#pragma once
// The game services' wire format, shared by the server, the in-process
// handlers and the game's client (see API.md beside this file).
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace services {

enum class ErrorKind { None, Validation, RateLimit, Authentication, NotFound, Other };

std::string_view KindName(ErrorKind kind);
ErrorKind KindFromName(std::string_view name);
int StatusOf(ErrorKind kind);

// A failure the services answered with (or a request that got no answer: Other).
struct ServicesError : std::runtime_error {
    ServicesError(ErrorKind kind, const std::string& message, bool noAnswer = false)
        : std::runtime_error(message), kind(kind), noAnswer(noAnswer) {}
    ErrorKind kind;
    bool noAnswer;  // the request never reached the services (down, time-out)
};

struct Request {
    std::string method;  // GET, PUT, POST, DELETE, HEAD
    std::string path;    // without the query
    std::map<std::string, std::string> query;
    std::string token;   // from "Authorization: Bearer ..."
    std::string body;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// Limits the services hold every request to.
inline constexpr std::size_t kMaxNameLength = 64;          // keys, files, boards, currencies, items
inline constexpr std::size_t kMaxValueBytes = 1u << 20;    // one key's value
inline constexpr std::size_t kMaxFileBytes = 4u << 20;     // one player file
inline constexpr std::size_t kMaxBodyBytes = (4u << 20) + (64u << 10);
inline constexpr std::size_t kMaxPlayerNameBytes = 64;
inline constexpr int kPageLimit = 50;
inline constexpr std::size_t kMaxAnalyticsBatch = 200;          // events in one analytics batch
inline constexpr std::size_t kMaxAnalyticsEventBytes = 16u << 10;  // one event, as JSON

// ASCII letters, digits, '_', '-', '.', 1 to 64 of them.
bool IsValidName(std::string_view name);

// The version list every build is checked against.
inline constexpr const char* kVersionListPath = "/android_remote.json";

}  // namespace services
