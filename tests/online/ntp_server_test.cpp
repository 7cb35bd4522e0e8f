/*
 * Checks how the NTPServer component turns the Date header of an HTTP reply into universal time
 * text, or into a failed result with a reason. A small HTTP server runs on its own thread on a
 * loopback port and answers in one chosen mode. The fixture points the component at that server
 * and steps the engine until the callback delivers a result or a time limit passes. The last table
 * calls the date parser directly, with no server involved.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "base/hub/HubServices.h"
#include "engine/core/Runtime.h"
#include "online/NTPServer.h"
#include "support/ProcessState.h"

namespace {

// A time source on 127.0.0.1 whose answers the test chooses.
class LocalTimeServer {
public:
    enum class Mode { Good, Malformed, NoHeader, Silent };

    // The mode is fixed before the server thread starts and never changes, so the handler reads it
    // without a lock.
    explicit LocalTimeServer(Mode mode) : mode_(mode) {
        server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            switch (mode_) {
                case Mode::Good: res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT"); break;
                case Mode::Malformed: res.set_header("Date", "the day after yesterday"); break;
                case Mode::NoHeader: break;
                case Mode::Silent: {
                    std::unique_lock lock(mutex_);
                    // Holds the reply for up to 20 seconds, longer than the silent test waits, so
                    // that the client has to give up first. The predicate lets the destructor end
                    // the wait early.
                    released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
                    break;
                }
            }
            res.set_header("Connection", "close");
            res.set_content("ok", "text/plain");
        });
        // One request per connection: the server closes it after answering, so
        // stopping does not wait out the keep-alive of an idle connection.
        server_.set_keep_alive_max_count(1);
        // Binding before the thread starts means port_ is known when the constructor returns, and
        // a system-chosen port avoids clashes. The constructor then waits until the server is
        // running, so a test can ask at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: a silent handler is released first, or shutting down would wait out its
    // 20 seconds. The thread must be joined before its member is destroyed, since destroying a
    // joinable std::thread terminates the program.
    ~LocalTimeServer() {
        {
            // Setting the flag under the mutex keeps the handler from missing the wake-up between
            // testing the flag and going to sleep.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    Mode mode_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class NtpTest : public ::testing::Test {
protected:
    void SetUp() override {
        carlot::test::ResetProcessState();
        ntp = engine::CreateGameObject("NTP")->AddComponent<NTPServer>();
    }
    void TearDown() override {
        carlot::test::ResetProcessState();
    }
    // Runs frames until the answer arrives (or `limit` seconds pass).
    std::optional<NTPServer::Result> Ask(double limit = 10.0) {
        std::optional<NTPServer::Result> result;
        ntp->GetTime([&](const NTPServer::Result& r) { result = r; });
        const auto start = std::chrono::steady_clock::now();
        // The limit and elapsed are wall time, because a socket answer takes real time. Each step
        // advances the engine by 1/60 s but the loop sleeps only about 2 ms, so engine time can
        // run ahead. Past the limit the result stays empty, which is why callers assert it before
        // reading it.
        while (!result && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < limit) {
            engine::Runtime::Current().Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
    NTPServer* ntp = nullptr;
    double elapsed = 0.0;
};

TEST_F(NtpTest, ProvidesTheHubGetterWhileItLives) {
    ASSERT_TRUE(EventManager::NTPServer.IsSet());
    EXPECT_EQ(EventManager::NTPServer(), ntp);
    EXPECT_FLOAT_EQ(ntp->timeoutSeconds, 5.0f);
    engine::Destroy(ntp->gameObject());
    // One more frame lets the destruction take effect before the getter is checked.
    engine::Runtime::Current().Step(0.016f);
    EXPECT_FALSE(EventManager::NTPServer.IsSet());
}

TEST_F(NtpTest, AGoodDateHeaderGivesUniversalTimeText) {
    LocalTimeServer server(LocalTimeServer::Mode::Good);
    ntp->url = server.Url();
    auto result = Ask();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->text, "1994-11-06T08:49:37");
}

struct BadCase {
    LocalTimeServer::Mode mode;
    const char* errorPart;
};
class NtpBadAnswerTest : public NtpTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(NtpBadAnswerTest, ABadAnswerFailsWithTheReason) {
    LocalTimeServer server(GetParam().mode);
    ntp->url = server.Url();
    auto result = Ask();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find(GetParam().errorPart), std::string::npos) << result->error;
}

INSTANTIATE_TEST_SUITE_P(Table, NtpBadAnswerTest,
                         ::testing::Values(BadCase{LocalTimeServer::Mode::Malformed, "unreadable"},
                                           BadCase{LocalTimeServer::Mode::NoHeader, "no date header"}));

TEST_F(NtpTest, AServerThatNeverAnswersTimesOut) {
    LocalTimeServer server(LocalTimeServer::Mode::Silent);
    ntp->url = server.Url();
    // The three limits are staggered: the component gives up after 1 s, Ask after 8 s and the
    // server after 20 s, so a result can only be the component's own timeout.
    ntp->timeoutSeconds = 1.0f;
    auto result = Ask(8.0);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    // Leaves slack for a loaded machine, yet stays under the default timeout of 5 s.
    EXPECT_LT(elapsed, 4.0);
}

TEST_F(NtpTest, NoServerAtTheAddressFails) {
    int port = 0;
    {
        // The inner scope stops the server before the question is asked, leaving a well-formed
        // address whose port no longer has this listener.
        LocalTimeServer gone(LocalTimeServer::Mode::Good);
        ntp->url = gone.Url();
    }
    (void)port;
    auto result = Ask();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
}

struct DateCase {
    const char* header;
    const char* text;  // nullptr: refused
};
class HttpDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(HttpDateTest, ParsesTheThreeHttpDateForms) {
    auto parsed = NTPServer::ParseHttpDate(GetParam().header);
    // A null text marks a header that must be refused; otherwise the parsed text must match
    // exactly.
    if (GetParam().text) {
        ASSERT_TRUE(parsed) << GetParam().header;
        EXPECT_EQ(*parsed, GetParam().text);
    } else {
        EXPECT_FALSE(parsed) << GetParam().header;
    }
}

// The accepted rows cover surrounding spaces, a two-digit year (94 becomes 1994) and a
// space-padded day with no zone. 29 February passes for 2024 but not for 2023, which is no leap
// year. The other refusals are hour 25, an unknown month, a zone other than GMT, trailing text, an
// empty header and a plain word.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpDateTest,
    ::testing::Values(DateCase{"Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06T08:49:37"},
                      DateCase{"  Thu, 29 Feb 2024 23:59:59 GMT ", "2024-02-29T23:59:59"},
                      DateCase{"Sunday, 06-Nov-94 08:49:37 GMT", "1994-11-06T08:49:37"},
                      DateCase{"Sun Nov  6 08:49:37 1994", "1994-11-06T08:49:37"},
                      DateCase{"Thu, 29 Feb 2023 10:00:00 GMT", nullptr}, DateCase{"Sun, 06 Nov 1994 25:00:00 GMT", nullptr},
                      DateCase{"Sun, 06 Foo 1994 08:49:37 GMT", nullptr}, DateCase{"Sun, 06 Nov 1994 08:49:37 CET", nullptr},
                      DateCase{"Sun, 06 Nov 1994 08:49:37 GMT trailing", nullptr}, DateCase{"", nullptr},
                      DateCase{"yesterday", nullptr}));

}  // namespace
