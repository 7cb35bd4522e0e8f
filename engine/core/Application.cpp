/*
 * Keeps process-wide facts such as folder paths and the quit request in one shared state object.
 * The two folder getters work out a path on first use and then keep it, so SetExecutablePath has
 * to run before the first assetsPath call to affect the search. Quit only raises a flag that
 * quitRequested hands back.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "carlot/SourceDir.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
struct AppState {
    std::string dataPath;
    bool dataExplicit = false;
    bool dataChecked = false;  // the folder was found or made once; path getters run often
    std::string assetsPath;
    std::string exePath;
    bool quit = false;
};
// Built on the first call, so it is ready even when static initialisers elsewhere use it.
AppState& S() {
    static AppState s;
    return s;
}
// A variable that is set but empty counts as unset. With only HOME=/home/u, the result is
// /home/u/.local/share/carlot.
std::string DefaultDataPath() {
    if (const char* env = std::getenv("CARLOT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/carlot";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/carlot";
    return (fs::temp_directory_path() / "carlot").string();
}
}  // namespace

const std::string& Application::persistentDataPath() {
    auto& s = S();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    if (s.dataChecked) return s.dataPath;
    std::error_code ec;
    if (!fs::exists(s.dataPath, ec)) {
        fs::create_directories(s.dataPath, ec);
        // Said once per folder; every later look at the path would repeat it.
        static std::string reported;
        if (ec && reported != s.dataPath) {
            reported = s.dataPath;
            Debug::LogError("Could not create the data folder " + s.dataPath + ": " + ec.message());
        }
    }
    // After a failure this stays false, so the next call tries the folder again, while the path is
    // returned either way.
    s.dataChecked = !ec;
    return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    S().dataPath = path;
    S().dataExplicit = true;
    // A new folder has not been looked at yet, so the next getter call must check or create it.
    S().dataChecked = false;
}

void Application::SetExecutablePath(const std::string& path) { S().exePath = path; }

const std::string& Application::assetsPath() {
    auto& s = S();
    if (!s.assetsPath.empty()) return s.assetsPath;
    std::error_code ec;
    if (!s.exePath.empty()) {
        fs::path exeDir = fs::weakly_canonical(fs::path(s.exePath), ec).parent_path();
        // For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets, then
        // /opt/assets. A folder counts only if it contains Resources, so an unrelated "assets"
        // folder is passed over.
        for (fs::path c : {exeDir / "assets", exeDir.parent_path() / "assets", exeDir.parent_path().parent_path() / "assets"}) {
            if (fs::exists(c / "Resources", ec)) {
                s.assetsPath = c.string();
                return s.assetsPath;
            }
        }
    }
    s.assetsPath = std::string(CARLOT_SOURCE_DIR) + "/assets";
    return s.assetsPath;
}

void Application::SetAssetsPath(const std::string& path) { S().assetsPath = path; }

std::string Application::systemLanguage() {
    const char* lang = std::getenv("LANG");
    std::string l = lang ? lang : "";
    struct M {
        const char* prefix;
        const char* name;
    };
    static const M map[] = {{"tr", "Turkish"}, {"de", "German"},  {"fr", "French"},   {"es", "Spanish"},
                            {"it", "Italian"}, {"ru", "Russian"}, {"pt", "Portuguese"}, {"pl", "Polish"},
                            {"ja", "Japanese"}, {"ko", "Korean"}, {"zh", "Chinese"},  {"ar", "Arabic"},
                            {"uk", "Ukrainian"}, {"nl", "Dutch"}, {"cs", "Czech"},    {"el", "Greek"},
                            {"nb", "Norwegian"}, {"id", "Indonesian"}, {"hu", "Hungarian"}, {"sv", "Swedish"}};
    // rfind with position 0 matches only at the start, so "de_DE.UTF-8" gives German, while "C" or
    // an unset LANG falls through to English.
    for (auto& m : map)
        if (l.rfind(m.prefix, 0) == 0) return m.name;
    return "English";
}

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }

void Application::OpenURL(const std::string& url) {
    // Recorded before the handler runs, so the URL is kept even when no handler is installed.
    lastOpenedURL = url;
    if (openURLHandler) openURLHandler(url);
}

// Folder paths and openURLHandler keep their values across a reset.
void Application::ResetForTests() {
    S().quit = false;
    lastOpenedURL.clear();
    targetFrameRate = -1;
    isFocused = true;
    internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine

CARLOT_PROCESS_STATE(engine::Application, engine::ResetOrder::Engine, &engine::Application::ResetForTests);
