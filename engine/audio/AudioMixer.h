#pragma once
// Mixer groups with volumes in decibels, and named parameters exposed on a
// mixer that drive those volumes ("volume" for the car sounds, etc.).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    std::string name;
    float volumeDb = 0.0f;
    std::weak_ptr<AudioMixerGroup> parent;
    AudioMixer* audioMixer = nullptr;
    // Linear gain of this group and every parent group.
    float EffectiveGain() const;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    std::string name;

    static std::shared_ptr<AudioMixer> Create(std::string name);
    // "Master" is created with the mixer; other groups hang below it unless a parent is given.
    std::shared_ptr<AudioMixerGroup> master() const { return groups_.front(); }
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // Groups whose path ("Master/Music") or name contains `subPath`; empty gives all.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // An exposed parameter sets the volume of its group.
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // False (value unchanged) when no parameter of that name is exposed.
    bool SetFloat(std::string_view parameter, float valueDb);
    bool GetFloat(std::string_view parameter, float& valueDb) const;
    bool ClearFloat(std::string_view parameter);  // back to 0 dB

    static float DbToLinear(float db);
    static float LinearToDb(float linear);

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::weak_ptr<AudioMixerGroup>, std::less<>> exposed_;
    std::string PathOf(const AudioMixerGroup& g) const;
};

}  // namespace engine
