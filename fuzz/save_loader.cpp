// The save loader on arbitrary files: unscramble, parse, repair and load never
// crash, and always give a complete record that saves and loads again.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/save/GameDataHandler.h"
#include "core/save/SaveManager.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// Runs its setup once, on the first call: log output goes off and the persistent data path is set
// before any save path is asked for. The process id in the name keeps fuzzers running side by side
// out of each other's files.
const std::string& Folder() {
    static const std::string dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string d = (base / ("carlot_fuzz_" + std::to_string(::getpid()))).string();
        engine::Debug::SetEnabled(false);
        engine::Application::SetPersistentDataPath(d);
        return d;
    }();
    return dir;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// The parts are checked for null first, so a missing officeData traps there and is never
// dereferenced by the check after it.
void CheckComplete(const GameData& g) {
    Check(g.officeData && g.gameManagerSave && g.taxSave && g.bankSave && g.timeSave && g.inventorySave &&
          g.skillSave && g.userProgressData);
    Check(g.officeData->iapCarDatas && g.officeData->caseCarDatas);
    Check(g.cityDragCarsData.size() >= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = Folder();
    // Files left by the previous input would otherwise be loaded by this one, and a failure could
    // not be reproduced from its own bytes.
    fs::remove_all(dir + "/Data");
    fs::create_directories(dir + "/Data");
    SaveManager::ResetForTests();
    GameDataHandler::ResetForTests();

    FuzzedDataProvider in(data, size);
    // The order here is the order in which the input's bytes are spent, so changing it changes
    // what stored inputs mean.
    const std::string files[] = {SaveManager::MainPath(),       SaveManager::GameManagerPath(),
                                 SaveManager::OfficePath(),     SaveManager::UserProgressPath(),
                                 SaveManager::BackupPath(SaveManager::MainPath()), SaveManager::OldSavePath(),
                                 SaveManager::CommitPath()};
    for (const auto& path : files) {
        // A file not chosen stays absent. Exhausted input gives false, so an empty input loads
        // with no files at all.
        if (!in.ConsumeBool()) continue;
        std::string text = in.ConsumeRandomLengthString(1 << 16);
        // Mostly scrambled JSON, as the game writes it; sometimes raw bytes.
        bool scramble = path != SaveManager::OldSavePath() && path != SaveManager::CommitPath() && in.ConsumeBool();
        engine::File::WriteAllText(path, scramble ? SaveManager::LockFile(text) : text);
    }

    auto result = SaveManager::LoadSaveFiles();
    Check(result.data != nullptr);
    CheckComplete(*result.data);

    // What the load gives saves and loads back whole.
    GameDataHandler::SetGameData(result.data);
    Check(SaveManager::SaveSteamCloud());
    auto again = SaveManager::LoadSaveFiles();
    // Any other source would mean the load passed over the main file just saved.
    Check(again.source == SaveManager::LoadSource::MainFile);
    CheckComplete(*again.data);
    return 0;
}
