// The tablet's feedback page: its states, the posted fields, when it sends,
// and what it says when the form does not reach the service.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Localization.h"
#include "trading/tablet/TabletFeedBacksPanel.h"
#include "ui/widgets/UIWidgets.h"
#include "carlot/SourceDir.h"

namespace {

using Facts = TabletFeedBacksPanel::DeviceFacts;

// A loopback form service that keeps every post it gets.
class FormServer {
public:
    // Answers each post with the given status, so one class plays both the service that accepts
    // (200) and the one that refuses (500). The handler runs on the server's threads while the
    // test reads on its own, which is why both lists are only touched under mutex_.
    explicit FormServer(int status = 200) {
        server_.Post("/form", [this, status](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            posts_.push_back(req.params);
            // The raw body is kept beside the parsed parameters because httplib stores those in a
            // map, which loses the order in which the fields were posted.
            bodies_.push_back(req.body);
            res.status = status;
            res.set_content("ok", "text/plain");
        });
        // One request per connection: no worker is left waiting on an idle connection when the
        // server is stopped.
        server_.set_keep_alive_max_count(1);
        // Binding happens here and not on the thread, so port_ is already known when the
        // constructor returns and Url() can be used at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The wait after this line matters for the destructor: stop() has no effect on a server
        // that is not running yet, and join() would then wait for a loop that nobody ends.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FormServer() {
        // stop() makes listen_after_bind return, so the join can finish. Both must come before the
        // members go, since the lists and the mutex are destroyed ahead of server_ and a running
        // handler would still use them.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/form"; }
    size_t Posts() {
        std::lock_guard<std::mutex> lock(mutex_);
        return posts_.size();
    }
    // Returns a copy, so the caller can read it without the lock. At least one post must have
    // arrived, because back() on an empty vector is undefined; tests wait for the result first.
    httplib::Params Last() {
        std::lock_guard<std::mutex> lock(mutex_);
        return posts_.back();
    }
    std::string LastBody() {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_.back();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<httplib::Params> posts_;
    std::vector<std::string> bodies_;
};

class FeedbackPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Application::SetAssetsPath(std::string(CARLOT_SOURCE_DIR) + "/assets");
        engine::Localization::ResetForTests();
        ::unsetenv(TabletFeedBacksPanel::kUrlSetting);
        auto* screen = engine::CreateGameObject("TabletScreen");
        screen->AddComponent<engine::RectTransform>();
        // The setting is cleared before this call because the page picks up its address while it
        // is created. Tests that want an address set URL themselves or create a second page.
        panel = TabletFeedBacksPanel::Create(screen->transform());
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // Frames until the page has left its sending state (at most `seconds` of wall time).
    bool AwaitResult(double seconds = 10) {
        // The limit is measured on the steady clock and not in frames, because the reply comes
        // over a real socket and takes real time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // Game time runs ahead of real time here: each round steps about 16.7 ms but sleeps
            // only 2 ms. The step comes before the check, so at least one frame passes even when
            // nothing is being sent.
            engine::Runtime::Current().Step(1.0f / 60.0f);
            if (!panel->IsSending()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Which of the four states shows.
    std::string State() const {
        // The names are joined, not returned at the first match. Two panels showing at once give
        // something like "sendingthanks" and none gives an empty string, so comparing with one
        // name also proves that the other three are hidden.
        std::string s;
        if (panel->sendPanel->activeSelf()) s += "send";
        if (panel->sendingPanel->activeSelf()) s += "sending";
        if (panel->thanksPanel->activeSelf()) s += "thanks";
        if (panel->failedPanel->activeSelf()) s += "failed";
        return s;
    }
    TabletFeedBacksPanel* panel = nullptr;
};

TEST(FeedbackAnswers, YesOverNoAndGoodOverBad) {
    struct Case {
        // The two toggles of one question, the positive one first. With neither set the answer is
        // "-", and with both set the positive one wins.
        bool first, second;
        const char* like;
        const char* performance;
    } cases[] = {{false, false, "-", "-"}, {true, false, "Yes", "Good"}, {false, true, "No", "Bad"},
                 {true, true, "Yes", "Good"}};
    for (const auto& k : cases) {
        EXPECT_EQ(TabletFeedBacksPanel::LikeAnswer(k.first, k.second), k.like);
        EXPECT_EQ(TabletFeedBacksPanel::PerformanceAnswer(k.first, k.second), k.performance);
    }
}

TEST(FeedbackFields, SevenFieldsOrEightWithAFrameRateMonitor) {
    Facts f;
    f.version = "1.0.0";
    f.model = "ThinkBox 5";
    f.type = "Desktop";
    f.memoryMB = 16000;
    f.processors = 8;
    f.secondsSinceStart = 61.5f;
    auto fields = TabletFeedBacksPanel::Fields("Nice", "Yes", "Bad", f);
    // Stops the test here when the size is wrong, as the checks further down index into the list.
    ASSERT_EQ(fields.size(), 7u);
    const engine::HttpHeaders seven = {{"feedback", "Nice"},     {"likesGame", "Yes"},
                                       {"performance", "Bad"},   {"version", "1.0.0"},
                                       {"device", "ThinkBox 5Desktop Ram:16000"},
                                       {"processors", "8"},      {"uptime", "61.5"}};
    EXPECT_EQ(fields, seven);
    f.hasFrameRate = true;
    // 59.25 and 61.5 are exact in binary floating point, so their text can be compared without
    // rounding trouble.
    f.frameRate = 59.25f;
    fields = TabletFeedBacksPanel::Fields("Nice", "Yes", "Bad", f);
    ASSERT_EQ(fields.size(), 8u);
    // The frame rate goes in after the version, at index 4, and moves the device from index 4 to
    // 5.
    EXPECT_EQ(fields[4], (std::pair<std::string, std::string>("fps", "59.25")));
    EXPECT_EQ(fields[5].first, "device");
}

TEST_F(FeedbackPanelTest, OpensOnTheSendStateAndListsWhatGoesWithTheForm) {
    EXPECT_FALSE(panel->IsShown());
    panel->Open();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(State(), "send");
    const Facts f = TabletFeedBacksPanel::CurrentFacts();
    EXPECT_NE(panel->noticeText->text.find(f.version), std::string::npos);
    EXPECT_NE(panel->noticeText->text.find(std::to_string(f.processors)), std::string::npos);
    EXPECT_EQ(panel->noticeText->text.find("frame rate"), std::string::npos);  // no monitor in this scene
    panel->Close();
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(FeedbackPanelTest, WithoutAnAddressTheFormSaysItCannotBeSent) {
    panel->Open();
    EXPECT_FALSE(panel->statusText->text.empty());
    // With a text filled in, the form is not empty, so the missing address is the only thing left
    // that can stop the send.
    panel->feedbackField->SetText("Great game");
    panel->Send();
    EXPECT_EQ(State(), "send");
    EXPECT_FALSE(panel->IsSending());
    EXPECT_EQ(panel->statusText->text, engine::Localization::Get("feedback_no_address"));
}

TEST_F(FeedbackPanelTest, TheAddressComesFromTheSetting) {
    FormServer server;
    ::setenv(TabletFeedBacksPanel::kUrlSetting, server.Url().c_str(), 1);
    // The fixture's own page was created while the setting was absent, so a second one is needed
    // to see it read.
    auto* screen = engine::CreateGameObject("OtherScreen");
    screen->AddComponent<engine::RectTransform>();
    auto* p = TabletFeedBacksPanel::Create(screen->transform());
    ::unsetenv(TabletFeedBacksPanel::kUrlSetting);
    // The variable is already unset at this point: the page keeps the address it read when it was
    // created.
    EXPECT_EQ(p->URL, server.Url());
    p->Open();
    EXPECT_TRUE(p->statusText->text.empty());
}

TEST_F(FeedbackPanelTest, AnEmptyFormIsNotSent) {
    FormServer server;
    // A working address is given, so only the empty form can be what holds the send back.
    panel->URL = server.Url();
    panel->Open();
    panel->Send();
    EXPECT_FALSE(panel->IsSending());
    EXPECT_EQ(State(), "send");
    engine::Runtime::Current().Step(0.1f);
    EXPECT_EQ(server.Posts(), 0u);
}

TEST_F(FeedbackPanelTest, WhatCountsAsFilledForSending) {
    struct Case {
        const char* name;
        const char* feedback;
        const char* bugs;
        int toggle;  // -1 none, else yes, no, good, bad
    } cases[] = {{"text", "Good fun", "", -1}, {"bug report", "", "Car fell through", -1}, {"yes", "", "", 0},
                 {"no", "", "", 1},            {"good", "", "", 2},                      {"bad", "", "", 3}};
    FormServer server;
    size_t expected = 0;
    for (const auto& k : cases) {
        panel->URL = server.Url();
        // The same page serves all six cases. Opening it again takes it from the thanks of the
        // previous case back to the send state.
        panel->Open();
        panel->feedbackField->SetText(k.feedback);
        panel->bugsField->SetText(k.bugs);
        engine::Toggle* toggles[] = {panel->yes.get(), panel->no.get(), panel->good.get(), panel->bad.get()};
        // Sets all four toggles, not just the wanted one, so the answer of the previous case is
        // cleared. With -1 no index matches and all end up off.
        for (int i = 0; i < 4; ++i) toggles[i]->SetIsOn(i == k.toggle);
        panel->Send();
        ASSERT_TRUE(panel->IsSending()) << k.name;
        EXPECT_EQ(State(), "sending");
        ASSERT_TRUE(AwaitResult()) << k.name;
        EXPECT_EQ(State(), "thanks") << k.name;
        // One server counts through all cases, so the total must grow by exactly one per send, up
        // to six.
        EXPECT_EQ(server.Posts(), ++expected);
    }
}

TEST_F(FeedbackPanelTest, OnlyTheSecondQuestionAnswered) {
    FormServer server;
    panel->URL = server.Url();
    panel->Open();
    panel->bad->SetIsOn(true);
    panel->Send();
    ASSERT_TRUE(AwaitResult());
    ASSERT_EQ(server.Posts(), 1u);
    const auto params = server.Last();
    EXPECT_EQ(params.size(), 7u);
    // Tells a field that was posted empty from one that was not posted: feedback must be there
    // with no text, while fps must be absent.
    auto value = [&](const char* key) {
        auto it = params.find(key);
        return it == params.end() ? std::string("(missing)") : it->second;
    };
    EXPECT_EQ(value("feedback"), "");
    EXPECT_EQ(value("likesGame"), "-");
    EXPECT_EQ(value("performance"), "Bad");
    EXPECT_EQ(value("version"), engine::Application::version());
    // The device text differs from machine to machine, so only its fixed part is looked for.
    EXPECT_NE(value("device").find(" Ram:"), std::string::npos);
    EXPECT_EQ(value("fps"), "(missing)");
    // In the order of the form.
    const std::string body = server.LastBody();
    EXPECT_LT(body.find("feedback="), body.find("likesGame="));
    EXPECT_LT(body.find("performance="), body.find("version="));
    EXPECT_LT(body.find("device="), body.find("uptime="));
}

TEST_F(FeedbackPanelTest, AFrameRateMonitorAddsItsAverage) {
    auto* monitor = engine::CreateGameObject("FPS")->AddComponent<FPSCalculator>();
    monitor->fps = 42.5f;
    FormServer server;
    panel->URL = server.Url();
    panel->Open();
    panel->yes->SetIsOn(true);
    panel->Send();
    ASSERT_TRUE(AwaitResult());
    const auto params = server.Last();
    EXPECT_EQ(params.size(), 8u);
    ASSERT_EQ(params.count("fps"), 1u);
}

TEST_F(FeedbackPanelTest, AFailedSendSaysItWasNotSent) {
    FormServer refusing(500);
    int closedPort;
    {
        FormServer gone;
        // Cuts the fixed start off the address; stoi then stops at the slash, so "50123/form"
        // gives 50123. When the block ends the server is stopped, which leaves a port where nobody
        // listens.
        closedPort = std::stoi(gone.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    const std::string urls[] = {refusing.Url(), "http://127.0.0.1:" + std::to_string(closedPort) + "/form"};
    for (const auto& url : urls) {
        panel->URL = url;
        panel->Open();
        panel->feedbackField->SetText("Crashed on the bridge");
        panel->Send();
        ASSERT_TRUE(AwaitResult()) << url;
        EXPECT_EQ(State(), "failed") << url;
        EXPECT_FALSE(panel->thanksPanel->activeSelf());
    }
    // Opened again, the page is ready to send once more.
    panel->Open();
    EXPECT_EQ(State(), "send");
}

TEST_F(FeedbackPanelTest, AClosedPageOutlivesItsRequest) {
    FormServer server;
    panel->URL = server.Url();
    panel->Open();
    panel->yes->SetIsOn(true);
    panel->Send();
    // The request may still be under way when the page is destroyed, and panel must not be used
    // from here on.
    engine::Destroy(panel->gameObject());
    // Sixty frames with a 2 ms sleep each give the reply at least 120 ms to arrive after its page
    // is gone. Passing means getting through them without a crash.
    for (int i = 0; i < 60; ++i) {
        engine::Runtime::Current().Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    SUCCEED();
}

}  // namespace
