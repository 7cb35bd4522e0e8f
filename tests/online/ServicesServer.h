#pragma once
// Starts the built carlot-services on a free loopback port for a test, and
// stops (or kills) it again.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "carlot/BinaryDir.h"

namespace services_test {

inline std::string ServerBinary() { return std::string(CARLOT_BINARY_DIR) + "/online/server/carlot-services"; }

class ServerProcess {
public:
    explicit ServerProcess(std::string db, std::vector<std::string> extra = {}) : db_(std::move(db)), extra_(std::move(extra)) {
        Start();
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void Start() {
        // Everything the child needs is made before the fork: it may not allocate.
        std::vector<std::string> args = {ServerBinary(), "--db", db_, "--port", "0"};
        args.insert(args.end(), extra_.begin(), extra_.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        // "carlot-services listening on http://127.0.0.1:PORT (store ...)"
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const auto at = line.find("127.0.0.1:");
        port_ = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
    }
    // A clean stop, as an operator would. True when the server went by
    // itself within the grace; a server that ignores the stop is killed so
    // that no test waits on it for ever.
    bool Stop(std::chrono::seconds grace = std::chrono::seconds(20)) {
        if (pid_ <= 0) return true;
        kill(pid_, SIGTERM);
        int status = 0;
        bool clean = false;
        const auto until = std::chrono::steady_clock::now() + grace;
        while (true) {
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                break;
            }
            if (done < 0) break;
            if (std::chrono::steady_clock::now() >= until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pid_ = -1;
        return clean;
    }
    // The machine pulls the plug: no chance to finish anything.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool running() const { return pid_ > 0 && port_ > 0; }

private:
    std::string db_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace services_test
