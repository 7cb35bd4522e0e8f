// The settings file's reader on arbitrary text, in memory. What reads writes
// back to a text that reads to the same text; what does not read leaves the
// record untouched.
#include <cstdint>
#include <string>

#include "fuzz_common.h"
#include "ui/settings/SettingsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text(fuzz::Bytes(data, size));
    SettingsManager::Settings s;
    const std::string defaults = SettingsManager::ToFileText(s);
    if (!SettingsManager::FromFileText(text, s)) {
        fuzz::Check(SettingsManager::ToFileText(s) == defaults);
        return 0;
    }
    const std::string first = SettingsManager::ToFileText(s);
    SettingsManager::Settings again;
    fuzz::Check(SettingsManager::FromFileText(first, again));
    fuzz::Check(SettingsManager::ToFileText(again) == first);
    return 0;
}
