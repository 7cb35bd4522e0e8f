#pragma once
// HTTP client on libcurl. Requests run on one worker thread (all of them at
// once, through a curl multi handle); each result arrives as a
// Task<HttpResponse> whose continuations run on the main thread.
//
//   engine::Http::Head("https://example.org", 5.0f).ContinueWith([](engine::Task<engine::HttpResponse> t) {
//       const auto& r = t.Result();
//       if (r.status == 200) ...            // r.error says why there was no response
//   });
//
// A request never throws and never faults its task: failures (refused,
// time-out, bad URL) come back as a response with status 0 and `error` set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    long status = 0;                  // 0: no response (see error)
    HttpHeaders headers;              // as received, in order (the last response after redirects)
    std::vector<std::uint8_t> body;   // bytes as received
    std::string error;                // why there was no response; empty otherwise
    bool timedOut = false;
    std::string url;                  // the final URL after redirects

    // Case-insensitive header lookup ("date", "Content-Type"); "" when absent.
    std::string GetHeader(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    std::string text() const { return std::string(body.begin(), body.end()); }
    bool isSuccess() const { return error.empty() && status >= 200 && status < 300; }
    bool isNetworkError() const { return !error.empty(); }
};

struct HttpRequest {
    std::string method = "GET";  // GET, HEAD, POST, PUT, DELETE
    std::string url;
    HttpHeaders headers;
    std::string body;            // sent as is (POST/PUT)
    float timeoutSeconds = 30.0f;  // whole request; <= 0: no limit
    bool followRedirects = true;
    int maxRedirects = 5;
    bool decompress = true;        // accept gzip/deflate bodies (the bound counts decoded bytes)
    // A longer body ends the request with an error; 0: no bound.
    std::size_t maxBodyBytes = 16u << 20;
    // Only the status and headers matter: the transfer ends where the body starts.
    bool headersOnly = false;
};

class Http {
public:
    static Task<HttpResponse> Send(HttpRequest request);
    static Task<HttpResponse> Get(std::string url, float timeoutSeconds = 30.0f, HttpHeaders headers = {});
    static Task<HttpResponse> Head(std::string url, float timeoutSeconds = 30.0f, HttpHeaders headers = {});
    // A GET that reads the status and headers only (no body, no decompression,
    // at most 2 redirects, at most 64 KB of headers): for answers like the date
    // that a hostile or broken server must not be able to grow.
    static Task<HttpResponse> GetHeaders(std::string url, float timeoutSeconds = 30.0f, HttpHeaders headers = {});
    // application/x-www-form-urlencoded fields, in order.
    static Task<HttpResponse> PostForm(std::string url, const HttpHeaders& fields, float timeoutSeconds = 30.0f,
                                       HttpHeaders headers = {});
    // A GET that asks for an image; the picture is the response body (PNG/JPG bytes).
    static Task<HttpResponse> GetImage(std::string url, float timeoutSeconds = 30.0f);

    static std::string UrlEncode(std::string_view text);
    static std::string FormEncode(const HttpHeaders& fields);

    // Requests not finished yet.
    static int InFlight();
    // Ends every running request with the error "canceled".
    static void CancelAll();
};

}  // namespace engine
