/*
 * Runs audio sources on a simulated clock and checks their state and computed mix, so nothing has
 * to be heard. The fixture supplies a one-second clip, a source factory and a fixed-step clock,
 * and the playback tests compare elapsed frames with the clip's length. The mix test calls
 * ComputeMix directly, without stepping frames. Listener pause and volume are static and act on
 * all sources, so a test that changes them sets them back before going on. The decoding test
 * builds its WAV bytes in memory with Wav16.
 */
#include "RenderTestSupport.h"
#include "engine/core/Log.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class AudioModelTest : public RenderFixture {
protected:
    // Turns playOnAwake off unless asked, because a new source has it on; the inactive "Ambience"
    // object below relies on that default.
    AudioSource* MakeSource(AudioClipPtr clip, bool playOnAwake = false) {
        GameObject* go = CreateGameObject("Speaker");
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = std::move(clip);
        return s;
    }
    // Each frame lasts 0.1 s, so ten frames play `second` through once at normal pitch.
    void Frames(int n) { Runtime::Current().StepFrames(n, 0.1f); }
    // Named for its length of one second, not its order.
    AudioClipPtr second = AudioClip::CreateTone("beep", 440, 1.0f);
};

TEST_F(AudioModelTest, PlayRunsForTheClipLengthAndLoopsWrap) {
    AudioSource* s = MakeSource(second);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(5);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    // Eleven frames in all, 1.1 s: one more than the clip needs, so float rounding at exactly 1.0
    // s cannot decide the result.
    Frames(6);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->pitch = 2.0f;  // twice as fast through the clip
    s->Play();
    // 6 frames x 0.1 s x pitch 2 = 1.2 s of clip, which wraps to 0.2 s.
    Frames(6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioModelTest, PauseListenerPauseAndDisable) {
    AudioSource* s = MakeSource(second);
    s->Play();
    Frames(2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // These frames must add nothing: the position stays at the 0.2 s reached before the pause.
    Frames(3);
    s->UnPause();
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);

    AudioListener::pause = true;  // the pause screen: nothing advances, sources still count as playing
    Frames(3);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
    AudioSource* ui = MakeSource(second);
    ui->ignoreListenerPause = true;
    ui->Play();
    Frames(2);
    EXPECT_NEAR(ui->time(), 0.2f, 1e-3f);
    AudioListener::pause = false;

    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioModelTest, OneShotsAndPlayOnAwake) {
    AudioSource* s = MakeSource(nullptr);
    s->Play();  // no clip: nothing plays
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(second, 0.5f);
    s->PlayOneShot(AudioClip::CreateTone("short", 880, 0.25f));
    s->PlayOneShot(nullptr);
    // The null clip adds no voice, and one-shots play even though the source has no clip of its
    // own.
    EXPECT_EQ(s->OneShotCount(), 2);
    EXPECT_EQ(s->Voices().size(), 2u);
    Frames(3);
    // At 0.3 s the 0.25 s clip has ended while the one-second clip runs on.
    EXPECT_EQ(s->OneShotCount(), 1);
    Frames(8);
    EXPECT_EQ(s->OneShotCount(), 0);

    AudioSource* ambience = MakeSource(second, true);
    (void)ambience;
    GameObject* go = CreateGameObject("Ambience");
    // Deactivated before the source is added, so the clip can be set before the source first
    // wakes.
    go->SetActive(false);
    auto* a = go->AddComponent<AudioSource>();
    a->clip = second;
    EXPECT_FALSE(a->isPlaying());
    go->SetActive(true);  // playOnAwake starts it when it becomes active
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AudioModelTest, MixGainFromVolumeListenerMixerAndDistance) {
    GameObject* ear = CreateGameObject("Ear");
    ear->AddComponent<AudioListener>();
    AudioSource* s = MakeSource(second);
    s->volume = 0.8f;
    float gain = 0, pan = 0;
    s->ComputeMix(ear->transform(), gain, pan);
    EXPECT_FLOAT_EQ(gain, 0.8f);
    AudioListener::volume = 0.5f;
    s->ComputeMix(ear->transform(), gain, pan);
    EXPECT_FLOAT_EQ(gain, 0.4f);
    AudioListener::volume = 1.0f;

    auto mixer = AudioMixer::Create("Cars");
    auto group = mixer->AddGroup("Engine");
    mixer->ExposeVolume("volume", group);
    s->outputAudioMixerGroup = group;
    EXPECT_TRUE(mixer->SetFloat("volume", -20.0f));
    EXPECT_FALSE(mixer->SetFloat("missing", -20.0f));
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("volume", db));
    EXPECT_FLOAT_EQ(db, -20.0f);
    s->ComputeMix(ear->transform(), gain, pan);
    // -20 dB is a factor of 0.1, and 0.8 x 0.1 = 0.08.
    EXPECT_NEAR(gain, 0.08f, 1e-5f);
    // The master applies on top of the Engine group, and the result must be exactly zero, not
    // merely tiny.
    mixer->master()->volumeDb = -80.0f;  // -80 dB is silence
    s->ComputeMix(ear->transform(), gain, pan);
    EXPECT_FLOAT_EQ(gain, 0.0f);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Engine").size(), 1u);

    // 3D: distance rolloff and pan towards the listener's right.
    s->outputAudioMixerGroup = nullptr;
    // With full volume and no mixer group, the gain below is the rolloff alone; the silenced
    // master would otherwise zero it.
    s->volume = 1.0f;
    s->spatialBlend = 1.0f;
    s->minDistance = 2;
    s->maxDistance = 20;
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    };
    // Logarithmic gain is minDistance / distance, held at 1 inside the minimum and at its
    // maxDistance value beyond: 2/8 = 0.25, and 40 counts as 20, giving 0.1. Linear falls from 1
    // to 0 between the two: (20 - 11) / (20 - 2) = 0.5.
    const Case cases[] = {{AudioRolloffMode::Logarithmic, 1, 1},  {AudioRolloffMode::Logarithmic, 8, 0.25f},
                          {AudioRolloffMode::Logarithmic, 40, 0.1f}, {AudioRolloffMode::Linear, 11, 0.5f},
                          {AudioRolloffMode::Linear, 30, 0}};
    for (const Case& c : cases) {
        s->rolloffMode = c.mode;
        s->transform()->SetPosition({c.distance, 0, 0});
        s->ComputeMix(ear->transform(), gain, pan);
        EXPECT_NEAR(gain, c.expected, 1e-4f) << c.distance;
        EXPECT_NEAR(pan, 1.0f, 1e-4f);
    }
    // The source still stands 30 away, where the last case gave silence.
    s->spatialBlend = 0.0f;  // 2D ignores distance
    s->ComputeMix(ear->transform(), gain, pan);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    EXPECT_FLOAT_EQ(pan, 0.0f);
}

// Builds a 16-bit PCM file, low byte first. Samples are interleaved, so their number should be a
// multiple of `channels`.
std::vector<std::uint8_t> Wav16(const std::vector<std::int16_t>& samples, int channels, int rate) {
    std::vector<std::uint8_t> b;
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff); };
    auto put16 = [&](std::uint16_t v) { b.push_back(v & 0xff); b.push_back(v >> 8); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back((std::uint8_t)t[i]); };
    std::uint32_t dataSize = (std::uint32_t)samples.size() * 2;
    // 36 is the header left after this size field: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's tag and size.
    tag("RIFF"); put32(36 + dataSize); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16((std::uint16_t)channels); put32(rate);
    put32(rate * channels * 2); put16((std::uint16_t)(channels * 2)); put16(16);
    tag("data"); put32(dataSize);
    for (auto s : samples) put16((std::uint16_t)s);
    return b;
}

TEST_F(AudioModelTest, WavDecodingAndBadFiles) {
    auto clip = AudioClip::FromWav(Wav16({0, 16384, -32768, 32767}, 2, 22050), "door");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 22050);
    // Four values over two channels make two samples, as samples() counts per channel.
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_FLOAT_EQ(clip->data[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->data[2], -1.0f);

    LogCapture log;
    auto truncated = Wav16({1, 2, 3, 4}, 1, 8000);
    // Eight data bytes less three leaves five: two whole samples and an odd byte that is dropped,
    // though the header still claims eight.
    truncated.resize(truncated.size() - 3);  // a cut-off data chunk keeps the whole samples
    auto cut = AudioClip::FromWav(truncated, "cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples(), 2);
    EXPECT_FALSE(AudioClip::FromWav({'R', 'I', 'F', 'F'}, "junk"));
    EXPECT_TRUE(log.Contains("Cannot read WAV \"junk\""));
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/x.wav"));
    // A file that claims more than a sound file may hold is refused unread.
    const std::string huge = ::testing::TempDir() + "huge_" + std::to_string(::getpid()) + ".wav";
    {
        std::ofstream out(huge, std::ios::binary);
        const auto head = Wav16({1, 2}, 1, 8000);
        out.write(reinterpret_cast<const char*>(head.data()), (std::streamsize)head.size());
    }
    // Grows the file to 2 GiB after the inner scope has closed the stream; the header still
    // describes two samples, so the refusal must come from the file's size.
    std::filesystem::resize_file(huge, std::uintmax_t(2) << 30);
    EXPECT_FALSE(AudioClip::LoadWav(huge));
    EXPECT_TRUE(log.Contains("is larger than 32 MB"));
    std::filesystem::remove(huge);

    auto loop = AudioClip::CreateLoop("hum", 100, 0.5f);
    EXPECT_NEAR(loop->data.front(), 0.0f, 1e-6f);  // starts where it ends: a whole number of cycles
    EXPECT_NEAR(loop->length(), 0.5f, 0.01f);
    EXPECT_NEAR(AudioMixer::DbToLinear(-6.0206f), 0.5f, 1e-4f);
    EXPECT_NEAR(AudioMixer::LinearToDb(0.1f), -20.0f, 1e-4f);
}

}  // namespace
