/*
 * Keeps a tree of volume groups and lets named parameters set their decibel values. The mixer's
 * list owns the groups, while parent links and exposed parameters hold them weakly. A change made
 * through SetFloat is stored on the group alone and reaches the sound when EffectiveGain next
 * multiplies up the chain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// -20 dB gives 0.1; at -80 dB and below the result is exact silence.
float AudioMixer::DbToLinear(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }
// 1e-4 is -80 dB, so both conversions share one floor and the logarithm never sees zero.
float AudioMixer::LinearToDb(float linear) { return linear <= 1e-4f ? -80.0f : 20.0f * std::log10(linear); }

float AudioMixerGroup::EffectiveGain() const {
    float g = AudioMixer::DbToLinear(volumeDb);
    int guard = 0;
    // Gains multiply: -20 dB under a -20 dB parent gives 0.01. The limit of 64 steps ends the walk
    // if parent links form a ring.
    for (auto p = parent.lock(); p && guard < 64; p = p->parent.lock(), ++guard) g *= AudioMixer::DbToLinear(p->volumeDb);
    return g;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto m = std::make_shared<AudioMixer>();
    m->name = std::move(name);
    auto master = std::make_shared<AudioMixerGroup>();
    master->name = "Master";
    // A raw back pointer, valid only while the mixer lives.
    master->audioMixer = m.get();
    // The master has to go in first, because master() returns the front of the list.
    m->groups_.push_back(master);
    return m;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent) {
    auto g = std::make_shared<AudioMixerGroup>();
    g->name = std::move(groupName);
    g->parent = parent ? parent : master();
    g->audioMixer = this;
    groups_.push_back(g);
    return g;
}

std::string AudioMixer::PathOf(const AudioMixerGroup& g) const {
    std::string path = g.name;
    int guard = 0;
    for (auto p = g.parent.lock(); p && guard < 64; p = p->parent.lock(), ++guard) path = p->name + "/" + path;
    return path;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups_)
        if (subPath.empty() || PathOf(*g).find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    exposed_[std::move(parameter)] = group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    auto g = it->second.lock();
    if (!g) return false;
    // A non-finite value would pass through the clamp or pin to an end, so it becomes 0 dB
    // instead.
    g->volumeDb = std::isfinite(valueDb) ? std::clamp(valueDb, -80.0f, 20.0f) : 0.0f;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    auto g = it->second.lock();
    if (!g) return false;
    valueDb = g->volumeDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.0f); }

}  // namespace engine
