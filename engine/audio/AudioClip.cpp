/*
 * Builds sound clips by synthesis or by decoding WAV bytes. Every route allocates through Create,
 * which clamps the sizes and fills the buffer with silence, and then writes its samples over it.
 * LoadWav fetches the bytes and passes them to FromWav, which first walks the chunks to learn the
 * format and find the samples and only then converts them. A failed read or decode ends in a log
 * line and a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/DataFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Wave(Waveform w, float phase) {  // phase in cycles
    // Wraps into one cycle, negative phases too: -0.25 becomes 0.75.
    float p = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine: return std::sin(p * kTwoPi);
        case Waveform::Square: return p < 0.5f ? 1.0f : -1.0f;
        case Waveform::Saw: return 2.0f * p - 1.0f;
        // Starts at -1, reaches 1 at half a cycle and falls back to -1.
        case Waveform::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    }
    return 0.0f;
}

// Assembling little-endian values byte by byte needs no alignment and works on any host byte
// order.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((std::uint32_t)p[3] << 24); }
std::uint16_t U16(const std::uint8_t* p) { return (std::uint16_t)(p[0] | (p[1] << 8)); }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = std::max(1, channels);
    c->frequency = std::max(1, frequency);
    // The length counts frames, so 100 frames in stereo allocate 200 floats; a negative length
    // gives an empty clip.
    c->data.assign((std::size_t)std::max(0, lengthSamples) * c->channels, 0.0f);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::CreateTone(std::string name, float hz, float seconds, float amplitude,
                                                 Waveform wave, int frequency) {
    int n = std::max(1, (int)std::lround(seconds * frequency));
    auto c = Create(std::move(name), n, 1, frequency);
    // At 44100 Hz this is 220 samples. The n / 2 limit keeps the two ramps of a very short tone
    // from overlapping.
    int fade = std::min(n / 2, frequency / 200);  // 5 ms
    for (int i = 0; i < n; ++i) {
        float env = 1.0f;
        // The envelope is 0 at the first and last sample. A fade of 0, as with a single sample,
        // skips the division.
        if (fade > 0) env = std::min({1.0f, (float)i / fade, (float)(n - 1 - i) / fade});
        c->data[i] = amplitude * env * Wave(wave, hz * (float)i / frequency);
    }
    return c;
}

std::shared_ptr<AudioClip> AudioClip::CreateLoop(std::string name, float hz, float seconds, float amplitude,
                                                 Waveform wave, int frequency) {
    // Round the length to whole cycles so the end meets the start.
    float cycles = std::max(1.0f, std::round(hz * seconds));
    // 3 Hz for 0.5 s is 1.5 cycles, which rounds to 2, so at 44100 Hz the loop becomes 29400
    // samples, longer than asked.
    int n = std::max(1, (int)std::lround(cycles / std::max(hz, 1e-3f) * frequency));
    // Rounding n to whole samples shifts the pitch slightly; with this corrected value the phase
    // at sample n is exactly `cycles`, which closes the loop.
    float exactHz = cycles * frequency / n;
    auto c = Create(std::move(name), n, 1, frequency);
    for (int i = 0; i < n; ++i) c->data[i] = amplitude * Wave(wave, exactHz * (float)i / frequency);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::CreateNoise(std::string name, float seconds, float amplitude,
                                                  std::uint32_t seed, int frequency) {
    int n = std::max(1, (int)std::lround(seconds * frequency));
    auto c = Create(std::move(name), n, 1, frequency);
    // The xorshift below would stay at zero for ever if it started there, so seed 0 sounds the
    // same as seed 1.
    std::uint32_t s = seed ? seed : 1;
    for (int i = 0; i < n; ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits are scaled to roughly -1..1 before the amplitude applies.
        c->data[i] = amplitude * ((float)(s & 0xffffff) / (float)0x7fffff - 1.0f);
    }
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::vector<std::uint8_t>& b, std::string name) {
    auto fail = [&](const char* why) {
        Debug::LogError("Cannot read WAV \"" + name + "\": " + why);
        return std::shared_ptr<AudioClip>();
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = U32(b.data() + pos + 4);
        const std::uint8_t* body = b.data() + pos + 8;
        std::size_t avail = b.size() - (pos + 8);
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
            // Both the declared size and the bytes present must cover the 16 read here.
            if (size < 16 || avail < 16) return fail("short format chunk");
            format = U16(body);
            channels = U16(body + 2);
            rate = (int)U32(body + 4);
            bits = U16(body + 14);
            // With this tag the format code is taken from 24 bytes into the body, hence the
            // 26-byte check.
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = U16(body + 24);
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            pcm = body;
            pcmSize = std::min<std::size_t>(size, avail);  // tolerate a truncated last chunk
        }
        // Chunks are padded to an even length: a size of 5 advances 14 bytes, header included.
        pos += 8 + (std::size_t)size + (size & 1);
        // A size beyond the whole buffer leaves no later chunk to find; a data chunk cut short
        // this way was already recorded above.
        if (size > b.size()) break;
    }
    if (!pcm) return fail("no data chunk");
    // Rates above the int range turn negative in the cast and are refused here too. A nonzero
    // channel count is needed for the division below.
    if (channels <= 0 || channels > 8 || rate <= 0 || rate > 384000) return fail("bad channel count or rate");
    bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        return fail("unsupported sample format");
    int bytesPer = bits / 8;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    std::size_t frames = pcmSize / ((std::size_t)bytesPer * channels);
    auto clip = Create(std::move(name), (int)frames, channels, rate);
    for (std::size_t i = 0; i < frames * channels; ++i) {
        const std::uint8_t* p = pcm + i * bytesPer;
        float v = 0.0f;
        if (isFloat) {
            std::uint32_t u = U32(p);
            std::memcpy(&v, &u, 4);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
            v = ((int)p[0] - 128) / 128.0f;
        } else if (bits == 16) {
            v = (std::int16_t)U16(p) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the word so that the shift right by 8 carries the
            // sign down: FF FF FF becomes -1.
            std::int32_t s = (p[0] << 8) | (p[1] << 16) | (p[2] << 24);
            v = (float)(s >> 8) / 8388608.0f;
        } else {
            v = (float)((double)(std::int32_t)U32(p) / 2147483648.0);
        }
        // Float files can hold NaN, infinities or values beyond full scale.
        clip->data[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::string error;
    auto text = ReadDataFile(path, DataKind::Audio, &error);
    if (!text) {
        Debug::LogError("Cannot open WAV file " + path + ": " + error);
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes(text->begin(), text->end());
    // Releases the first copy of the file before FromWav allocates the sample buffer.
    text.reset();
    return FromWav(bytes, Path::GetFileNameWithoutExtension(path));
}

}  // namespace engine
