// The desktop mixer without an audio device: voices in, stereo samples out.
#include <gtest/gtest.h>

#ifdef CARLOT_HAVE_DESKTOP
#include <cmath>
#include <vector>

#include "engine/backend/desktop/AudioDevice.h"

using namespace engine;
using engine::desktop::AudioDevice;
using engine::desktop::VoiceMix;

namespace {

// All samples are equal, so an output sample shows the gain and pan directly, whatever the
// position in the clip.
AudioClipPtr Constant(float value, int samples, int rate = 44100) {
    auto c = AudioClip::Create("dc", samples, 1, rate);
    for (auto& s : c->data) s = value;
    return c;
}

VoiceMix Voice(std::uint64_t id, AudioClipPtr clip, float gain = 1.0f, float pan = 0.0f) {
    VoiceMix v;
    v.id = id;
    v.clip = std::move(clip);
    v.gain = gain;
    v.pan = pan;
    return v;
}

// The output is interleaved: frame i has its left sample at 2 * i and its right one at 2 * i + 1.
std::vector<float> Mix(AudioDevice& d, int frames) {
    std::vector<float> out(frames * 2);
    d.Mix(out.data(), frames);
    return out;
}

TEST(AudioMix, GainPanAndSumming) {
    AudioDevice d;
    d.SetSnapshot({Voice(1, Constant(0.5f, 1000), 0.5f, 1.0f)});  // hard right
    auto out = Mix(d, 64);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    d.SetSnapshot({Voice(1, Constant(0.5f, 1000), 0.5f, 1.0f), Voice(2, Constant(0.4f, 1000), 1.0f, 0.0f)});
    out = Mix(d, 64);
    // The left side hears only the centred voice, 0.4. The right side adds the first voice: 0.5 *
    // 0.5 + 0.4 = 0.65. A centred voice keeps its full gain on both sides.
    EXPECT_NEAR(out[2 * 63], 0.4f, 1e-5f);
    EXPECT_NEAR(out[2 * 63 + 1], 0.65f, 1e-5f);
    // The two voices add up to 1.8, above the range of a sample.
    d.SetSnapshot({Voice(3, Constant(0.9f, 1000)), Voice(4, Constant(0.9f, 1000))});
    out = Mix(d, 16);
    EXPECT_FLOAT_EQ(out[10], 1.0f);  // clipped, not wrapped
}

TEST(AudioMix, OneShotEndsLoopWrapsPauseHolds) {
    AudioDevice d;
    d.SetSnapshot({Voice(1, Constant(1.0f, 10))});
    auto out = Mix(d, 32);
    // The clip has ten samples, so frame 9 is the last with sound.
    EXPECT_FLOAT_EQ(out[2 * 9], 1.0f);
    EXPECT_FLOAT_EQ(out[2 * 20], 0.0f);  // the clip ran out

    VoiceMix loop = Voice(2, Constant(1.0f, 10));
    loop.loop = true;
    d.SetSnapshot({loop});
    out = Mix(d, 32);
    // Frame 25 lies in the third pass through the ten samples.
    EXPECT_FLOAT_EQ(out[2 * 25], 1.0f);

    VoiceMix paused = loop;
    paused.paused = true;
    d.SetSnapshot({paused});
    out = Mix(d, 8);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(AudioMix, ResamplesAndStartsWhereTheModelIs) {
    AudioDevice d;  // 44100 Hz output
    auto ramp = AudioClip::Create("ramp", 22050, 1, 22050);  // one second at half the rate
    for (int i = 0; i < 22050; ++i) ramp->data[i] = (float)i / 22050;
    VoiceMix v = Voice(1, ramp);
    v.startTime = 0.5;  // the model already played half of it
    d.SetSnapshot({v});
    auto out = Mix(d, 4);
    // Half a second at 22050 samples per second is sample 11025, whose ramp value is 0.5.
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    EXPECT_NEAR(out[2 * 2] - out[0], 1.0f / 22050, 1e-5f);  // two output frames per clip sample
}

}  // namespace
#endif
