/*
 * Http's static calls pack a request into a heap Job and queue it for a single Worker that starts
 * on first use. Callers change the queue and the flags under mutex_ and then wake the thread,
 * while the easy handles and active_ are used by that thread alone. A job normally passes through
 * Setup, the curl callbacks OnHeader and OnBody, then Finish and Complete, which resolves its
 * task. Canceling and shutting down bypass Finish and write their own error into the response.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// The size test comes first because std::equal reads as many characters from b as a has. The
// unsigned char casts matter: std::tolower is undefined for negative values, which a plain char
// above 127 can be.
bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// Narrows [a, b) from both ends. Text of whitespace alone ends with a == b and gives an empty
// string.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace((unsigned char)s[a])) ++a;
    while (b > a && std::isspace((unsigned char)s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// One request with its curl state. Setup gives curl raw pointers to the job and its error buffer,
// so a job must keep its address until its handle is gone; it therefore lives behind a unique_ptr,
// whose moves between vectors leave the object in place.
struct Job {
    HttpRequest request;
    TaskCompletionSource<HttpResponse> tcs;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    std::size_t headerBytes = 0;
    bool stoppedAfterHeaders = false;  // a headers-only request ended at its body
    bool bodyTooLarge = false;

    // The easy handle must already be out of the multi handle here, which is why Complete and the
    // shutdown loop remove it before the job is destroyed.
    ~Job() {
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

// Returning less than given ends the transfer (curl reports a write error).
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const size_t n = size * count;
    if (job->request.headersOnly) {
        job->stoppedAfterHeaders = true;
        return 0;
    }
    const std::size_t cap = job->request.maxBodyBytes;
    // Tested before appending, so the body never grows past the cap: with a cap of 100, 90 bytes
    // held and 20 arriving, 110 > 100 ends the transfer and none of the 20 are stored.
    if (cap && job->response.body.size() + n > cap) {
        job->bodyTooLarge = true;
        return 0;
    }
    job->response.body.insert(job->response.body.end(), data, data + n);
    return n;
}

constexpr std::size_t kMaxHeaderBytes = 64u << 10;

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    // The count is not reset at a new status line, so the limit of 65536 bytes covers the headers
    // of a whole redirect chain together.
    job->headerBytes += size * count;
    if (job->headerBytes > kMaxHeaderBytes) return 0;
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        job->response.headers.clear();  // a new response (redirect or 100-continue)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        job->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started last, in the body, because Run uses multi_ and the other members at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        // Without the wakeup an idle thread could sit in its poll for up to a second before seeing
        // stop_. The join must precede the cleanup, since Run still uses multi_ while it drains.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Add(std::unique_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
            // Counted before the lock is released, so the worker cannot finish the job and
            // decrement first.
            ++inFlight_;
        }
        curl_multi_wakeup(multi_);
    }
    void CancelAll() {
        {
            std::lock_guard lock(mutex_);
            cancel_ = true;
        }
        curl_multi_wakeup(multi_);
    }
    int InFlight() const { return inFlight_.load(); }

private:
    void Setup(Job& j) {
        CURL* e = j.easy = curl_easy_init();
        const HttpRequest& r = j.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        // Keeps curl from using signals for timeouts, which do not suit a transfer on a worker
        // thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, j.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &j);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &j);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "carlot/1.0");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(r.maxRedirects));
        // "": whatever curl can decode. Without it the body comes as sent.
        if (r.decompress && !r.headersOnly)
            curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        else
            curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        // Lets curl refuse early when the server announces a length over the bound. OnBody still
        // counts, because the length can be absent or describe compressed bytes.
        if (r.maxBodyBytes && !r.headersOnly)
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_PRIVATE, &j);
        if (r.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, (long)(r.timeoutSeconds * 1000.0f));
        if (IEquals(r.method, "HEAD")) {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (IEquals(r.method, "POST")) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size has to be set before COPYPOSTFIELDS, which copies that many bytes;
            // otherwise curl would measure with strlen and cut a body at its first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, (long)r.body.size());
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
        } else if (!IEquals(r.method, "GET")) {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            if (!r.body.empty()) {
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, (long)r.body.size());
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
        }
        for (const auto& [k, v] : r.headers) j.headerList = curl_slist_append(j.headerList, (k + ": " + v).c_str());
        if (j.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, j.headerList);
    }

    void Finish(Job* j, CURLcode code) {
        HttpResponse& r = j->response;
        // OnBody returned 0 on purpose, so this write error counts as success. Other codes, such
        // as a time-out, stay failures.
        if (j->stoppedAfterHeaders && code == CURLE_WRITE_ERROR) code = CURLE_OK;
        if (j->bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r = HttpResponse{};
            r.error = "the response is larger than " + std::to_string(j->request.maxBodyBytes) + " bytes";
            code = CURLE_FILESIZE_EXCEEDED;
        } else if (j->headerBytes > kMaxHeaderBytes) {
            r = HttpResponse{};
            r.error = "the response headers are larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
            code = CURLE_WRITE_ERROR;
        }
        if (!r.error.empty()) {
            r.status = 0;
        } else if (code == CURLE_OK) {
            curl_easy_getinfo(j->easy, CURLINFO_RESPONSE_CODE, &r.status);
        } else {
            r.status = 0;
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            r.error = j->errorBuffer[0] ? std::string(j->errorBuffer) : std::string(curl_easy_strerror(code));
            r.body.clear();
        }
        char* url = nullptr;
        // The string belongs to the easy handle, so it is copied into the response before Complete
        // destroys the job.
        curl_easy_getinfo(j->easy, CURLINFO_EFFECTIVE_URL, &url);
        r.url = url ? url : j->request.url;
        Complete(j);
    }

    void Complete(Job* j) {
        auto it = std::find_if(active_.begin(), active_.end(), [j](auto& p) { return p.get() == j; });
        // Keeps the job alive past the erase; its destructor runs at the end of this function,
        // after the handle has left multi_. The counter drops before the result is set, so whoever
        // sees the result no longer finds this request counted.
        std::unique_ptr<Job> owned = std::move(*it);
        active_.erase(it);
        curl_multi_remove_handle(multi_, j->easy);
        --inFlight_;
        owned->tcs.TrySetResult(std::move(owned->response));
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> fresh;
            bool cancel;
            {
                std::lock_guard lock(mutex_);
                // Leaves before the swap, so jobs still queued stay in incoming_ for the shutdown
                // loop below.
                if (stop_) break;
                fresh.swap(incoming_);
                cancel = cancel_;
                cancel_ = false;
            }
            for (auto& j : fresh) {
                Setup(*j);
                curl_multi_add_handle(multi_, j->easy);
                active_.push_back(std::move(j));
            }
            // Runs after the fresh jobs joined active_, so requests queued but not yet started are
            // canceled as well. Complete erases the front entry, which is what ends the loop.
            if (cancel) {
                while (!active_.empty()) {
                    Job* j = active_.front().get();
                    j->response = HttpResponse{};
                    j->response.error = "canceled";
                    j->response.url = j->request.url;
                    Complete(j);
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Job* j = nullptr;
                curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &j);
                // The result is passed by value because m is no longer valid once Complete removes
                // the handle.
                if (j) Finish(j, m->data.result);
            }
            curl_multi_poll(multi_, nullptr, 0, active_.empty() ? 1000 : 50, nullptr);
        }
        // Shutting down: whatever is left ends unanswered.
        for (auto& j : incoming_) active_.push_back(std::move(j));
        incoming_.clear();
        while (!active_.empty()) {
            Job* j = active_.front().get();
            j->response = HttpResponse{};
            j->response.error = "shut down";
            // Jobs taken straight from incoming_ never went through Setup and have no handle.
            if (j->easy) curl_multi_remove_handle(multi_, j->easy);
            --inFlight_;
            j->tcs.TrySetResult(std::move(j->response));
            active_.erase(active_.begin());
        }
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::unique_ptr<Job>> active_;  // worker thread only
    std::atomic<int> inFlight_{0};
    bool stop_ = false;
    bool cancel_ = false;
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

}  // namespace

std::string HttpResponse::GetHeader(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (IEquals(k, name)) return v;
    return {};
}

bool HttpResponse::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return IEquals(h.first, name); });
}

Task<HttpResponse> Http::Send(HttpRequest request) {
    auto job = std::make_unique<Job>();  // the completion source first: it outlives the worker
    job->request = std::move(request);
    // Taken before Add, which moves the job away; the worker may finish and destroy it before Add
    // returns.
    Task<HttpResponse> task = job->tcs.task();
    TheWorker().Add(std::move(job));
    return task;
}

Task<HttpResponse> Http::Get(std::string url, float timeout, HttpHeaders headers) {
    // The braces fill the fields in declaration order; those left out keep their defaults, here 5
    // redirects and the 16 MB body bound.
    return Send(HttpRequest{"GET", std::move(url), std::move(headers), {}, timeout, true});
}

Task<HttpResponse> Http::Head(std::string url, float timeout, HttpHeaders headers) {
    return Send(HttpRequest{"HEAD", std::move(url), std::move(headers), {}, timeout, true});
}

Task<HttpResponse> Http::GetHeaders(std::string url, float timeout, HttpHeaders headers) {
    HttpRequest r{"GET", std::move(url), std::move(headers), {}, timeout, true};
    r.maxRedirects = 2;
    r.decompress = false;
    r.maxBodyBytes = 64u << 10;
    r.headersOnly = true;
    return Send(std::move(r));
}

Task<HttpResponse> Http::PostForm(std::string url, const HttpHeaders& fields, float timeout, HttpHeaders headers) {
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return Send(HttpRequest{"POST", std::move(url), std::move(headers), FormEncode(fields), timeout, true});
}

Task<HttpResponse> Http::GetImage(std::string url, float timeout) {
    return Get(std::move(url), timeout, {{"Accept", "image/png, image/jpeg, image/*"}});
}

std::string Http::UrlEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned keeps c >> 4 within 0 to 15. Multi-byte characters are escaped
    // byte by byte, and a space (0x20) becomes %20, not a plus sign.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += (char)c;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Http::FormEncode(const HttpHeaders& fields) {
    std::string out;
    for (const auto& [k, v] : fields) {
        // Each field writes at least its "=", so out is empty only before the first one. The
        // fields a="1 2" and b="&" give a=1%202&b=%26.
        if (!out.empty()) out += '&';
        out += UrlEncode(k) + "=" + UrlEncode(v);
    }
    return out;
}

int Http::InFlight() { return TheWorker().InFlight(); }
void Http::CancelAll() { TheWorker().CancelAll(); }

}  // namespace engine
