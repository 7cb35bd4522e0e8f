#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/net/Http.h"

using namespace engine;

namespace {

constexpr const char* kDate = "Sat, 26 Dec 2026 08:00:00 GMT";

// A gzip member whose deflate block repeats one zero byte: each 13 bits
// stand for 258 bytes, so a few MB unpack to gigabytes.
std::string GzipBomb(std::size_t bytes) {
    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    std::uint32_t acc = 0;
    int n = 0;
    auto put = [&](std::uint32_t v, int count) {
        acc |= v << n;
        n += count;
        while (n >= 8) {
            out += char(acc & 0xff);
            acc >>= 8;
            n -= 8;
        }
    };
    auto huff = [&](std::uint32_t code, int len) {
        std::uint32_t r = 0;
        for (int i = 0; i < len; ++i) r |= ((code >> i) & 1u) << (len - 1 - i);
        put(r, len);
    };
    put(1, 1);      // last block
    put(1, 2);      // fixed codes
    huff(0x30, 8);  // literal 0
    while (out.size() < bytes) {
        huff(0xC5, 8);  // length 258
        huff(0, 5);     // distance 1
    }
    return out;
}

// A loopback server with a few fixed answers, and some hostile ones.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_header("X-Carlot", "yes");
            res.set_content(R"({"versions":["1.0.0"]})", "application/json");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/image", [](const httplib::Request& req, httplib::Response& res) {
            std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
            res.set_content(png, "image/png");
            res.set_header("X-Accept", req.get_header_value("Accept"));
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("entry.1") + "|" + req.get_param_value("entry.2") + "|" +
                                req.get_header_value("Content-Type"),
                            "text/plain");
        });
        server_.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            static const std::string bomb = GzipBomb(4u << 20);
            res.set_header("Date", kDate);
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb, "application/octet-stream");
        });
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 << 10, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_redirect("/loop");
        });
        server_.Get("/twice", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/once"); });
        server_.Get("/once", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/plain"); });
        server_.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_content("fine", "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // close after each answer: stop() need not wait
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Listens but never answers: requests to it can only time out.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        listen(fd_, 8);
        socklen_t len = sizeof(a);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Answers one connection byte by byte: a status line, then header lines
// without end, either dripping (one byte per 50 ms) or as fast as it can.
class RawServer {
public:
    explicit RawServer(bool drip) : drip_(drip) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        listen(fd_, 8);
        socklen_t len = sizeof(a);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void Serve() {
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        const std::string head = "HTTP/1.1 200 OK\r\nDate: " + std::string(kDate) + "\r\n";
        send(c, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string line = "X-Filler: " + std::string(100, 'y') + "\r\n";
        for (std::size_t i = 0; !stop_; ++i) {
            if (drip_) {
                if (send(c, &line[i % line.size()], 1, MSG_NOSIGNAL) != 1) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } else if (send(c, line.data(), line.size(), MSG_NOSIGNAL) <= 0) {
                break;
            }
        }
        close(c);
    }
    bool drip_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Megabytes the process grew to since the last ResetPeak, over what it held
// then: each bound measures its own test, not what ran before in the process
// (nor an instrumented build's quarantine of freed memory).
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return 0;
}
long ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKilobytes("VmRSS");
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        baselineKilobytes = ResetPeak();
    }
    long PeakMegabytes() const { return (StatusKilobytes("VmHWM") - baselineKilobytes) / 1024; }
    long baselineKilobytes = 0;
    void TearDown() override { Runtime::Reset(); }
    // Steps frames until the task is done (continuations included), at most `seconds` of wall time.
    template <class T>
    bool Await(const Task<T>& t, double seconds = 10.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Runtime::Current().Step(1.0f / 60.0f);
            if (t.IsCompleted()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    LocalServer server;
};

TEST_F(HttpTest, GetReadsStatusHeadersAndBodyOnTheMainThread) {
    std::thread::id ranOn;
    HttpResponse seen;
    auto done = Http::Get(server.Url("/ok"), 5.0f).ContinueWith([&](Task<HttpResponse> t) {
        ranOn = std::this_thread::get_id();
        seen = t.Result();
    });
    ASSERT_TRUE(Await(done));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(seen.status, 200);
    EXPECT_TRUE(seen.isSuccess());
    EXPECT_EQ(seen.text(), R"({"versions":["1.0.0"]})");
    EXPECT_EQ(seen.GetHeader("date"), "Sat, 26 Dec 2026 08:00:00 GMT");
    EXPECT_EQ(seen.GetHeader("x-CARLOT"), "yes");
    EXPECT_EQ(seen.GetHeader("content-type"), "application/json");
    EXPECT_FALSE(seen.HasHeader("x-missing"));
}

TEST_F(HttpTest, StatusAndErrorsForEachKindOfAnswer) {
    SilentServer silent;
    int closedPort;
    {
        SilentServer gone;  // a port that was just freed: nothing listens there
        closedPort = std::stoi(gone.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    struct Case {
        const char* name;
        Task<HttpResponse> task;
        long status;
        bool networkError;
        bool timedOut;
        std::string body;
    };
    Case cases[] = {
        {"head", Http::Head(server.Url("/ok"), 5.0f), 200, false, false, ""},
        {"not found", Http::Get(server.Url("/missing"), 5.0f), 404, false, false, "not here"},
        {"never answers", Http::Get(silent.Url(), 0.3f), 0, true, true, ""},
        {"refused", Http::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 5.0f), 0, true, false, ""},
        {"bad url", Http::Get("notaurl://x", 5.0f), 0, true, false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Await(c.task));
        const HttpResponse& r = c.task.Result();
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.isNetworkError(), c.networkError) << r.error;
        EXPECT_EQ(r.timedOut, c.timedOut);
        EXPECT_EQ(r.text(), c.body);
        EXPECT_FALSE(r.isSuccess() && c.networkError);
    }
    EXPECT_EQ(cases[0].task.Result().GetHeader("X-Carlot"), "yes");
}

TEST_F(HttpTest, TimeOutDoesNotHoldUpOtherRequests) {
    SilentServer silent;
    auto slow = Http::Get(silent.Url(), 2.0f);
    auto fast = Http::Get(server.Url("/ok"), 5.0f);
    ASSERT_TRUE(Await(fast, 1.5));
    EXPECT_FALSE(slow.IsCompleted());
    EXPECT_EQ(Http::InFlight(), 1);
    Http::CancelAll();
    ASSERT_TRUE(Await(slow));
    EXPECT_EQ(slow.Result().error, "canceled");
}

TEST_F(HttpTest, FormPostAndImageDownload) {
    auto post = Http::PostForm(server.Url("/form"), {{"entry.1", "great game & more"}, {"entry.2", "5/5 ü"}}, 5.0f);
    auto image = Http::GetImage(server.Url("/image"), 5.0f);
    ASSERT_TRUE(Await(post));
    ASSERT_TRUE(Await(image));
    EXPECT_EQ(post.Result().text(), "great game & more|5/5 ü|application/x-www-form-urlencoded");
    const HttpResponse& img = image.Result();
    ASSERT_EQ(img.body.size(), 16u);
    EXPECT_EQ(img.body[0], 0x89);
    EXPECT_EQ(img.body[8], 0);
    EXPECT_EQ(img.GetHeader("content-type"), "image/png");
    EXPECT_NE(img.GetHeader("x-accept").find("image/png"), std::string::npos);
    EXPECT_EQ(Http::FormEncode({{"a b", "c&d"}}), "a%20b=c%26d");
}

// The time request against servers that answer with too much or too
// slowly: it reads the headers and nothing more, and always ends.
TEST_F(HttpTest, TheTimeRequestReadsHeadersOnlyAndEndsAgainstEveryHostileServer) {
    RawServer drip(true), flood(false);
    struct Case {
        const char* name;
        std::string url;
        bool answered;      // the date came back
        const char* error;  // part of the error otherwise
    };
    const Case cases[] = {
        {"gzip bomb", server.Url("/bomb"), true, ""},
        {"endless body", server.Url("/endless"), true, ""},
        {"two redirects", server.Url("/twice"), true, ""},
        {"redirect loop", server.Url("/loop"), false, "redirect"},
        {"slow drip", drip.Url(), false, ""},
        {"endless headers", flood.Url(), false, "headers are larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        // The clock's time-out, short here to keep the test quick.
        auto task = Http::GetHeaders(c.url, 2.0f);
        ASSERT_TRUE(Await(task, 20.0)) << c.name << ": the request never ended";
        const HttpResponse& r = task.Result();
        if (c.answered) {
            EXPECT_TRUE(r.isSuccess()) << c.name << ": " << r.error;
            EXPECT_EQ(r.GetHeader("date"), kDate) << c.name;
            EXPECT_TRUE(r.body.empty()) << c.name;
        } else {
            EXPECT_FALSE(r.error.empty()) << c.name;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        }
        if (std::string(c.name) == "slow drip") {
            EXPECT_TRUE(r.timedOut);
        }
    }
    EXPECT_LT(PeakMegabytes(), 150);
}

TEST_F(HttpTest, AnOrdinaryRequestStopsAtItsBodyBound) {
    HttpRequest request;
    request.url = server.Url("/endless");
    request.timeoutSeconds = 10.0f;
    request.maxBodyBytes = 1u << 20;
    auto endless = Http::Send(request);
    request.url = server.Url("/bomb");
    auto bomb = Http::Send(request);
    for (auto* t : {&endless, &bomb}) {
        ASSERT_TRUE(Await(*t, 20.0));
        EXPECT_EQ(t->Result().status, 0);
        EXPECT_EQ(t->Result().error, "the response is larger than 1048576 bytes");
        EXPECT_TRUE(t->Result().body.empty());
    }
    EXPECT_LT(PeakMegabytes(), 150);
}

}  // namespace
