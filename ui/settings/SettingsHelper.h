#pragma once
// Static setters for the engine values the settings drive, and the static
// copies of the volumes and driving switches that other parts read.
class SettingsHelper {
public:
    SettingsHelper() = delete;

    static inline float MusicVolume = 0.7f;   // 0..1
    static inline float EffectVolume = 0.6f;  // 0..1
    static inline float carInVolume = 0.6f;
    static inline float carOutVolume = 0.6f;
    static inline float mouseSensitivity = 8.0f;
    static inline bool autoGear = false;
    static inline bool exitCarOffEngine = false;

    static void SetQuality(int level);
    static void SetShadows(bool on);  // nothing: the shadow distance carries it
    static void SetMainVolume(float volume);
    // Sets the tables' language by name, then refreshes the key catalogue.
    static void SetLanguage(int languageIndex);
    static void SetScreenResolution(int index);
    static void SetFullScreen(bool on);
    static void SetShadowDistance(float metres);
    static void SetShadowResolution(int level);
    static void SetTextureQuality(int mipmapLimit);
    static void SetVsync(bool on);
    static void SetAntiAlissing(int samples);
    static void SetMusicVolume(float v) { MusicVolume = v; }
    static void SetEffectVolume(float v) { EffectVolume = v; }
    static void SetCarInteriorVolume(float v) { carInVolume = v; }
    static void SetCarOutVolume(float v) { carOutVolume = v; }
    static void SetMouseSensitivity(float v) { mouseSensitivity = v; }
    static void SetAutoGear(bool on) { autoGear = on; }
    static void SetExitCarOffEngine(bool on) { exitCarOffEngine = on; }

    static void ResetForTests();
};
