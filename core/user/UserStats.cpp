/*
 * Picks the name to show for the player, draws a random opponent name, and reads basic facts about
 * the machine.
 */
#include "core/user/UserStats.h"

#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Random.h"

std::string UserStats::GetSteamName() const {
    if (!userName.empty()) return userName;
    if (!officeName.empty()) return officeName;
    return "Player";
}

std::string UserStats::GetRandomName() const {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        auto end = randomNames.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(randomNames.substr(start));
            break;
        }
        lines.push_back(randomNames.substr(start, end - start));
        start = end + 1;
    }
    // The list holds at least one entry, even for an empty text, so there is something to draw; a
    // closing newline adds an empty name.
    return lines[engine::Random::Range(0, (int)lines.size())];
}

void FindUserPCData::Find() {
    graphicsMemorySize = 0;  // headless: no graphics device
    graphicsShaderLevel = 0;
    processorCount = (int)std::thread::hardware_concurrency();
    systemMemorySize = 0;
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long kb = 0;
    // The value is in kB, so 16384000 becomes 16000; if the file cannot be read the size stays 0.
    if (meminfo >> key >> kb && key == "MemTotal:") systemMemorySize = (int)(kb / 1024);
}
