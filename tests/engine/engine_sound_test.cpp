// The engine voice: its pitch follows the rpm (a spectrum of rendered
// samples), the crossfade keeps the power even, throttle and rev limit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/EngineSoundBank.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

float Power(const std::vector<float>& x, float hz, int rate) {
    double re = 0, im = 0;
    const double w = 2 * 3.14159265358979 * hz / rate;
    for (size_t i = 0; i < x.size(); ++i) {
        // Hann window keeps the neighbouring lines apart.
        const double win = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * i / (x.size() - 1));
        re += x[i] * win * std::cos(w * i);
        im -= x[i] * win * std::sin(w * i);
    }
    return (float)(re * re + im * im);
}

float Peak(const std::vector<float>& x, float lo, float hi, int rate) {
    float best = lo, bestP = -1;
    for (float f = lo; f <= hi; f += 0.5f) {
        const float p = Power(x, f, rate);
        if (p > bestP) {
            bestP = p;
            best = f;
        }
    }
    return best;
}

class EngineVoice : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        voice = CreateGameObject("Engine")->AddComponent<EngineSoundVoice>();
    }
    void TearDown() override { Runtime::Reset(); }
    EngineSoundVoice* voice = nullptr;
};

TEST_F(EngineVoice, PitchFollowsTheRpm) {
    const int rate = 22050;
    float last = 0;
    for (float rpm : {1200.0f, 2600.0f, 4400.0f, 6300.0f}) {
        voice->engineCurrentRPM = rpm;
        voice->gasPedalPressing = true;
        voice->Step(0);
        const auto samples = enginesound::RenderSources(voice->Sources(), 0.5f, rate);
        const float firing = enginesound::FiringFrequency(rpm);
        const float peak = Peak(samples, 15, 600, rate);
        EXPECT_NEAR(peak, firing, firing * 0.04f) << rpm << " rpm";
        EXPECT_GT(peak, last);
        last = peak;
    }
}

TEST_F(EngineVoice, LoopsAreWholeCamCyclesAndNotSilent) {
    for (float rpm : EngineSoundVoice::kLayerRpm)
        for (bool on : {true, false}) {
            auto clip = enginesound::CreateEngineLoop(rpm, on);
            ASSERT_GT(clip->samples(), 0);
            // Whole cam turns of a whole number of samples each: the end meets the start.
            const int period = (int)std::lround(22050 * 120.0f / rpm);
            EXPECT_EQ(clip->samples() % period, 0) << rpm;
            EXPECT_NEAR(clip->length(), 1.0f, 0.1f) << rpm;
            float peak = 0;
            for (float v : clip->data) peak = std::max(peak, std::fabs(v));
            EXPECT_NEAR(peak, 0.8f, 1e-3f);
        }
}

TEST(EngineVoiceMix, EqualPowerCrossfadeAndThrottleBlend) {
    struct Case {
        float rpm, throttle;
    } cases[] = {{900, 1}, {1450, 1}, {2750, 0.5f}, {5000, 0}, {7200, 1}, {9000, 1}, {300, 0.2f}};
    for (const auto& c : cases) {
        const auto m = EngineSoundVoice::MixFor(c.rpm, c.throttle, 1.0f);
        float power = 0, on = 0, off = 0;
        for (size_t i = 0; i < m.on.size(); ++i) {
            power += m.on[i] * m.on[i] + m.off[i] * m.off[i];
            on += m.on[i] * m.on[i];
            off += m.off[i] * m.off[i];
            EXPECT_NEAR(m.pitch[i], std::max(c.rpm, 1.0f) / EngineSoundVoice::kLayerRpm[i], 1e-4f);
        }
        const float level = std::clamp(0.4f + 0.6f * c.rpm / 7200.0f, 0.0f, 1.0f);
        EXPECT_NEAR(power, level * level, 1e-4f) << c.rpm;
        EXPECT_NEAR(on, level * level * c.throttle, 1e-4f) << c.rpm;
        EXPECT_NEAR(off, level * level * (1 - c.throttle), 1e-4f) << c.rpm;
    }
}

TEST_F(EngineVoice, RevLimitCapsThePitchAndVolumeScales) {
    voice->maxRPMLimit = 5000;
    voice->engineCurrentRPM = 9000;
    voice->gasPedalPressing = true;
    voice->Step(0);
    // Every sounding layer plays at the limit (5000 x 1.02), not at 9000.
    auto sources = voice->Sources();
    for (size_t i = 0; i < EngineSoundVoice::kLayerRpm.size(); ++i)
        if (sources[i]->volume > 0.01f) {
            EXPECT_NEAR(sources[i]->pitch * EngineSoundVoice::kLayerRpm[i], 5100, 1) << i;
        }
    voice->SetVolume(0);
    voice->Step(0);
    for (auto* s : voice->Sources()) EXPECT_FLOAT_EQ(s->volume, 0);
}

TEST_F(EngineVoice, CompanionsFollowSpeedAndShifts) {
    auto* whine = voice->gameObject()->AddComponent<EngineWhine>();
    whine->voice = voice;
    whine->volume = 0.2f;
    voice->carMaxSpeed = 200;
    voice->carCurrentSpeed = 100;
    Runtime::Current().StepFrames(1);
    ASSERT_TRUE(whine->Source());
    const float half = whine->Source()->pitch;
    voice->carCurrentSpeed = 200;
    Runtime::Current().StepFrames(1);
    EXPECT_GT(whine->Source()->pitch, half);
    EXPECT_FLOAT_EQ(whine->Source()->volume, 0.2f);
    auto* shift = voice->gameObject()->AddComponent<GearShiftSound>();
    shift->voice = voice;
    voice->isShifting = true;
    Runtime::Current().StepFrames(3);
    voice->isShifting = false;
    Runtime::Current().StepFrames(1);
    voice->isShifting = true;
    Runtime::Current().StepFrames(1);
    EXPECT_EQ(shift->shiftsPlayed, 2);
}

// Every voice of an engine kind plays the same clips, made once; another
// cylinder count gets its own, and loops made ahead on a worker are the same samples.
TEST_F(EngineVoice, VoicesOfOneEngineShareTheirLoops) {
    auto* twin = CreateGameObject("Twin")->AddComponent<EngineSoundVoice>();
    auto* sixGo = CreateGameObject("Six");
    sixGo->SetActive(false);  // the loops are made on Awake
    auto* six = sixGo->AddComponent<EngineSoundVoice>();
    six->settings.cylinders = 6;
    sixGo->SetActive(true);
    const auto a = voice->Sources(), b = twin->Sources(), c = six->Sources();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->clip, b[i]->clip) << i;
        EXPECT_NE(a[i], b[i]);  // own sources: each voice mixes its own volume and pitch
    }
    auto& bank = EngineSoundBank::Of(Runtime::Current());
    EXPECT_EQ(bank.Loops({.cylinders = 4}).on[0], a[0]->clip);
    EXPECT_EQ(bank.engineCount(), 2);  // built once for four cylinders, once for six
    EXPECT_NE(a[0]->clip, c[0]->clip);
    bank.Prepare({.cylinders = 5, .seed = 3});
    const auto& ahead = bank.Loops({.cylinders = 5, .seed = 3});
    for (size_t i = 0; i < EngineSoundVoice::kLayerRpm.size(); ++i) {
        const float rpm = EngineSoundVoice::kLayerRpm[i];
        EXPECT_EQ(ahead.on[i]->data, enginesound::CreateEngineLoop(rpm, true, 5, 1.0f, 3)->data) << rpm;
        EXPECT_EQ(ahead.off[i]->data, enginesound::CreateEngineLoop(rpm, false, 5, 1.0f, 3)->data) << rpm;
    }
}

}  // namespace
