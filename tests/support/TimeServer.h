#pragma once
// A web server on this machine whose "date" header is the game's network
// time (point CARLOT_TIME_URL at Url()), so that a run of the game needs no
// network and its clock reads a time the test chose.
#include <httplib.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

namespace time_server {

// `t` as an HTTP date ("Tue, 29 Dec 2026 06:00:00 GMT").
inline std::string HttpDate(std::chrono::system_clock::time_point t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

class TimeServer {
public:
    explicit TimeServer(std::string date) {
        server_.Get("/", [date](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", date);
            res.set_content("", "text/plain");
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TimeServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace time_server
