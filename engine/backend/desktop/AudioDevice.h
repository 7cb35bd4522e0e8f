#pragma once
// SDL audio output: mixes the voices of the engine's audio sources. The main
// thread hands a snapshot of the voices to the device callback every frame.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::desktop {

struct VoiceMix {
    std::uint64_t id = 0;
    AudioClipPtr clip;
    double startTime = 0.0;  // where a newly heard voice starts, seconds
    float gain = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open();  // false (logged) leaves the game silent but running
    void Close();
    bool isOpen() const { return device_ != 0; }
    // Reads the engine's sources and listener into the next snapshot.
    void Sync();

    // Mixes `frames` stereo frames into `out` (also used by tests without a device).
    void Mix(float* out, int frames);
    void SetSnapshot(std::vector<VoiceMix> voices);
    int sampleRate() const { return rate_; }

private:
    static void Callback(void* self, std::uint8_t* stream, int len);
    struct Playing {
        double cursor = 0.0;  // in clip samples
        float lastGain = -1.0f;
        float lastPan = 0.0f;
        bool finished = false;
    };
    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::mutex mutex_;
    std::vector<VoiceMix> voices_;
    std::unordered_map<std::uint64_t, Playing> playing_;
};

}  // namespace engine::desktop
