#pragma once
// Application services: data folder, assets folder, quit, platform facts.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 13, WindowsPlayer = 2, OSXPlayer = 1, Android = 11, IPhonePlayer = 8 };
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
    // Per-user data folder: $CARLOT_DATA_DIR, else --data-dir, else $XDG_DATA_HOME/carlot
    // (~/.local/share/carlot). Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // Folder holding Resources/ and Localization/: --assets, else next to the
    // executable, else the source tree.
    static const std::string& assetsPath();
    static void SetAssetsPath(const std::string& path);
    static void SetExecutablePath(const std::string& path);

    static std::string version() { return "1.0.0"; }
    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static bool isMobilePlatform() { return false; }
    static bool isEditor() { return false; }
    static inline bool isHeadless = true;
    // A run nobody plays (the headless executable): menus continue on their own.
    static inline bool isUnattended = false;
    static inline bool isPlaying = true;
    static inline bool isFocused = true;
    static inline int targetFrameRate = -1;
    static inline bool runInBackground = true;
    static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // The language name the player's system uses ("English", "Turkish", ...).
    static std::string systemLanguage();

    static void Quit();
    static bool quitRequested();
    static void OpenURL(const std::string& url);
    // Backends install these; headless they record the call.
    static inline std::function<void(const std::string&)> openURLHandler;
    static inline std::string lastOpenedURL;

    static void ResetForTests();
};

}  // namespace engine
