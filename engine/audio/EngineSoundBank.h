#pragma once
// The clips engine voices share. Every car with the same engine sounds the
// same loops, so they are made once per runtime and handed out to each voice;
// the loops of an engine can be made ahead on a worker thread.
#include <array>
#include <compare>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace enginesound {
// What shapes an engine's loops (the arguments of CreateEngineLoop but the rpm and throttle).
struct EngineKey {
    int cylinders = 4;
    float seconds = 1.0f;
    std::uint32_t seed = 7;
    int frequency = 22050;
    auto operator<=>(const EngineKey&) const = default;
};
// On- and off-throttle loops at each of EngineSoundVoice::kLayerRpm.
struct EngineLoops {
    std::array<AudioClipPtr, 5> on, off;
};
// Makes the loops of one engine (any thread).
EngineLoops MakeEngineLoops(const EngineKey& key);
}  // namespace enginesound

class EngineSoundBank : public RuntimeModule {
public:
    static EngineSoundBank& Of(Runtime& rt) { return rt.Module<EngineSoundBank>(); }
    // The loops of an engine: made here unless a worker has them ready or under way.
    const enginesound::EngineLoops& Loops(const enginesound::EngineKey& key);
    // Starts making an engine's loops on a worker thread; nothing when known already.
    void Prepare(const enginesound::EngineKey& key);
    // Shared companions: the wind rush, a whine at `hz`, the gear-shift clunk.
    AudioClipPtr Wind();
    AudioClipPtr Whine(const char* name, float hz);
    AudioClipPtr GearShift();
    int engineCount() const { return (int)loops_.size(); }
    void Shutdown() override;

private:
    std::map<enginesound::EngineKey, std::shared_future<enginesound::EngineLoops>> loops_;
    std::map<std::pair<std::string, float>, AudioClipPtr> whines_;
    AudioClipPtr wind_, shift_;
};

}  // namespace engine
