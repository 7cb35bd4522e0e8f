/*
 * Loads the settings once, on first use, and hands out references to a single process-wide copy.
 * Values come from the JSON document where it has them and from the struct defaults where it does
 * not.
 */
#include "driving/vehicle/VehicleSettings.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/core/ProcessState.h"

namespace VQ {
namespace {
// A function-local static is built on the first call, so static initialisers in other files can
// ask for settings too.
std::optional<Settings>& Cached() {
    static std::optional<Settings> settings;
    return settings;
}
}  // namespace

Settings& B::GetSettings() {
    auto& cached = Cached();
    if (cached) return *cached;
    // Defaults go in before the load, so a missing document or key simply leaves them in place.
    cached.emplace();
    if (auto doc = engine::Resources::LoadJson("Settings")) {
        try {
            const auto& g = (*doc)["GameSettings"];
            if (g.is_object()) {
                if (g.contains("EnumMeasurementSystem"))
                    cached->gameSettings.EnumMeasurementSystem = (MeasurementSystem)g["EnumMeasurementSystem"].get<int>();
                if (g.contains("LayerForAiDetection")) g["LayerForAiDetection"].get_to(cached->gameSettings.LayerForAiDetection);
                if (g.contains("SimulateMobile")) cached->gameSettings.SimulateMobile = g["SimulateMobile"].get<bool>();
            }
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Settings: ") + e.what() + "; using the defaults");
            // The throw may come after some fields were already read; starting afresh drops that
            // half-read mix.
            cached.emplace();
        }
    }
    return *cached;
}

// References obtained from GetSettings end here; the next call loads again.
void B::ResetForTests() { Cached().reset(); }

// Only the desktop is built; a phone is what the setting simulates.
bool GameSettings::IsMobilePlatform() { return B::GetGameSettings().SimulateMobile; }

void SoundHelper::TryAddAudioListiner(engine::GameObject* go) {
    if (go && !go->GetComponent<engine::AudioListener>()) go->AddComponent<engine::AudioListener>();
}

}  // namespace VQ

CARLOT_PROCESS_STATE(VQ::B, engine::ResetOrder::Subsystems, &VQ::B::ResetForTests);
