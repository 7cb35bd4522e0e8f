#pragma once
// Sound data: interleaved float samples, generated in code or read from WAV.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine = 0, Square = 1, Saw = 2, Triangle = 3 };

class AudioClip {
public:
    std::string name;
    int frequency = 44100;  // samples per second
    int channels = 1;
    std::vector<float> data;  // interleaved, -1..1

    int samples() const { return channels > 0 ? (int)(data.size() / channels) : 0; }
    float length() const { return frequency > 0 ? (float)samples() / frequency : 0.0f; }

    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // A tone with short fades so it does not click.
    static std::shared_ptr<AudioClip> CreateTone(std::string name, float hz, float seconds, float amplitude = 0.5f,
                                                 Waveform wave = Waveform::Sine, int frequency = 44100);
    static std::shared_ptr<AudioClip> CreateNoise(std::string name, float seconds, float amplitude = 0.3f,
                                                  std::uint32_t seed = 1, int frequency = 44100);
    // A seamless loop: whole cycles of the tone, no fades (engine hums, ambience).
    static std::shared_ptr<AudioClip> CreateLoop(std::string name, float hz, float seconds, float amplitude = 0.5f,
                                                 Waveform wave = Waveform::Sine, int frequency = 44100);
    // 8/16/24/32-bit PCM or 32-bit float WAV; null (with a log line) on bad data.
    static std::shared_ptr<AudioClip> FromWav(const std::vector<std::uint8_t>& bytes, std::string name);
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
