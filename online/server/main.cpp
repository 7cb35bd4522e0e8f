// carlot-services: the game services over HTTP, on one SQLite file.
//
//   carlot-services --db FILE --port N [--host ADDRESS] [--rate-per-minute N]
//                   [--token-lifetime SECONDS] [--versions A,B,...]
#include <httplib.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "online/services/ServicesHandlers.h"
#include "online/services/SqliteServicesStore.h"

namespace {

// Formats the current time the way HTTP wants it, such as "Thu, 01 Jan 1970 00:00:00 GMT", 29
// characters and well within the buffer. gmtime_r fills a local tm, because httplib answers on
// several threads and gmtime would share one buffer between them.
std::string HttpDate() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

void Usage() {
    std::cout << "usage: carlot-services --db FILE --port N [options]\n"
                 "  --db FILE                 the SQLite store (created when missing)\n"
                 "  --port N                  the port to listen on (0: any free port, printed)\n"
                 "  --host ADDRESS            the address to listen on (default 127.0.0.1)\n"
                 "  --rate-per-minute N       requests a player may make per minute (default 600)\n"
                 "  --burst N                 requests a player may make at once (default 120)\n"
                 "  --token-lifetime SECONDS  how long an unused sign-in stays valid (default 30 days)\n"
                 "  --versions A,B            the accepted game versions (a new store lists this build's)\n";
}

// Accepts text only when strtod used all of it and the value is not negative: "8080" gives 8080,
// while "80x" stops at the x, "" reads nothing and "nan" fails the comparison. Exponents and
// fractions pass, so "1e3" is 1000.
bool Number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGINT and SIGTERM wait for one thread of our own: a stop that comes
    // before the listen loop has started would otherwise be lost, and the
    // server would run on after its operator asked it to go.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before the first thread starts: new threads inherit this mask, and sigwait below
    // can count on getting the signals only while every thread blocks them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string db, host = "127.0.0.1";
    // -1 stands for no usable port, since 0 is a valid request for any free one.
    int port = -1;
    services::HandlerOptions options;
    std::vector<std::string> versions;
    bool versionsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
        // Apart from help, each option takes one value, so an option that ends the command line is
        // an error.
        if (i + 1 >= argc) {
            std::cerr << "carlot-services: " << a << " needs a value (see --help)\n";
            return 2;
        }
        const char* v = argv[++i];
        double num = 0;
        if (a == "--db") {
            db = v;
        } else if (a == "--host") {
            host = v;
        } else if (a == "--versions") {
            versionsGiven = true;
            std::string list = v;
            // Splits at commas and skips empty items: "1.0,,1.1" has a comma at 3 and keeps "1.0",
            // has one at 4 and skips the empty text, then has none and keeps "1.1". The bound is
            // <= because a trailing comma leaves from equal to the size, where substr still works
            // and gives an empty item.
            for (std::size_t from = 0; from <= list.size();) {
                const std::size_t at = list.find(',', from);
                if (std::string item = list.substr(from, at - from); !item.empty()) versions.push_back(item);
                if (at == std::string::npos) break;
                from = at + 1;
            }
        } else if (Number(v, num) && (a == "--port" || a == "--rate-per-minute" || a == "--burst" ||
                                      a == "--token-lifetime")) {
            // A port such as 70000 turns into -1 here and is refused after the loop.
            if (a == "--port") port = num <= 65535 ? (int)num : -1;
            if (a == "--rate-per-minute") options.requestsPerMinute = num;
            if (a == "--burst") options.burst = num;
            if (a == "--token-lifetime") options.tokenLifetimeSeconds = (std::int64_t)num;
        } else {
            std::cerr << "carlot-services: unknown option or bad value: " << a << " " << v << " (see --help)\n";
            return 2;
        }
    }
    if (db.empty() || port < 0) {
        std::cerr << "carlot-services: needs --db FILE and --port N (see --help)\n";
        return 2;
    }

    std::shared_ptr<services::SqliteServicesStore> store;
    try {
        store = std::make_shared<services::SqliteServicesStore>(
            db, std::vector<std::string>{engine::Application::version()});
    } catch (const std::exception& e) {
        std::cerr << "carlot-services: " << e.what() << "\n";
        return 1;
    }
    if (!store->openNote().empty()) std::cerr << "carlot-services: " << store->openNote() << "\n";
    // The flag decides, not the size of the list, so an empty list that was given is applied as
    // well.
    if (versionsGiven) store->SetVersions(versions);
    services::ServicesHandlers handlers(store, options);

    httplib::Server server;
    server.set_payload_max_length(services::kMaxBodyBytes);
    server.set_read_timeout(10);
    server.set_write_timeout(10);
    // Runs on httplib's worker threads and only translates between its types and ours. The
    // captured handlers are declared before the server, so they outlive it.
    auto serve = [&handlers](const httplib::Request& req, httplib::Response& res) {
        services::Request r;
        r.method = req.method;
        r.path = req.path;
        for (const auto& [k, v] : req.params) r.query[k] = v;
        const std::string auth = req.get_header_value("Authorization");
        // Without this exact prefix the token stays empty; 7 is the prefix's length with its
        // space.
        if (auth.rfind("Bearer ", 0) == 0) r.token = auth.substr(7);
        r.body = req.body;
        services::Response out = handlers.Handle(r);
        res.status = out.status;
        res.set_content(out.body, out.contentType.c_str());
    };
    // One pattern takes every path, so routing is left to the handlers. httplib passes HEAD
    // requests to the Get route too.
    const char* any = R"(/.*)";
    server.Get(any, serve);
    server.Put(any, serve);
    server.Post(any, serve);
    server.Delete(any, serve);
    // The game reads its network time from this header.
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", HttpDate());
    });

    if (port == 0) {
        port = server.bind_to_any_port(host);
        if (port <= 0) {
            std::cerr << "carlot-services: cannot listen on " << host << "\n";
            return 1;
        }
    } else if (!server.bind_to_port(host, port)) {
        std::cerr << "carlot-services: cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // Lets the waiting loop below end when listening has already come back; is_running would then
    // stay false and the loop would spin on.
    std::atomic<bool> listenEnded{false};
    std::thread([&server, &listenEnded, stopSignals] {
        int got = 0;
        sigwait(&stopSignals, &got);
        while (!server.is_running() && !listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    }).detach();
    std::cout << "carlot-services listening on http://" << host << ":" << port << " (store " << db << ")"
              << std::endl;
    // Blocks here until the signal thread calls stop or listening fails.
    server.listen_after_bind();
    listenEnded = true;
    return 0;
}
