#pragma once
// Runs a shell command that starts the game binary and collects its console
// output. A run is bounded by its --frames, never by the wall clock: on a
// loaded machine it only takes longer. What stops a run that spins without
// ending (a frame that never finishes) is a limit on the CPU time each of its
// processes may use, which the machine's load does not eat into. Every test
// source that starts the game includes this header (directly or through
// CarlotRun.h, WindowCapture.h or RoadRun.h): tests/CMakeLists.txt gives its
// tests a core of their own and no wall-clock limit by that mark.
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace game_process {

// CPU seconds each process of one run may use: many times what the longest
// run needs, so that only a run that never ends reaches it.
constexpr int kCpuSeconds = 3600;

// `s` in single quotes for the shell.
inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs `command` with stdout and stderr into `log`, puts what it wrote into
// `output` and returns its exit code (-1 when it did not exit by itself).
inline int RunShell(const std::string& command, const std::filesystem::path& log, std::string& output) {
    const std::string limited =
        "ulimit -S -t " + std::to_string(kCpuSeconds) + "; " + command + " > " + Quote(log.string()) + " 2>&1";
    const int status = std::system(limited.c_str());
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    output = ss.str();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The shell reports a child stopped by a signal as 128 + the signal.
    if (code == 128 + SIGXCPU)
        output += "\n[the run was stopped: a process used up its " + std::to_string(kCpuSeconds) +
                  " s of CPU time]\n";
    return code;
}

}  // namespace game_process
