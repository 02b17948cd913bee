// Clips from samples and from WAV bytes: what is accepted, what each encoding decodes to, and
// that bad data is refused with an error instead of becoming a clip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Builds WAV files in memory from a small description, so that each test can vary one property and
// see whether the parser takes it. Encode turns numbers into sample bytes, and Wav puts the
// headers in front of them; the two take separate specs, so a header can be made to disagree with
// its data. Accepted bytes are decoded and compared with the original numbers, and refused ones
// must give a null clip and a logged error. The last test goes through a real file on disk.
struct WavSpec {
    // The WAV format code: 1 is integer PCM, 3 is IEEE float.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 48000;
    uint16_t bits = 16;
    bool extensible = false;
    bool oddChunkFirst = false;  // an odd-sized chunk before "fmt " exercises the pad byte
};

// WAV fields are little-endian, so the low byte goes first. Bits above the lowest 16 are dropped,
// which lets callers pass wider sums without a cast.
void Put16(std::vector<unsigned char>& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// `tag` must have at least four characters; no terminator is written.
void PutTag(std::vector<unsigned char>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));  // insert() trips a g++ 12 -O3 false alarm
}

// Encodes values in -1..1 the way the format stores them.
std::vector<unsigned char> Encode(const WavSpec& s, const std::vector<double>& values) {
    std::vector<unsigned char> data;
    for (double v : values) {
        if (s.format == 3 && s.bits == 32) {
            float f = static_cast<float>(v);
            uint32_t u;
            // Copies the bit pattern; a cast would convert the number instead.
            std::memcpy(&u, &f, 4);
            Put32(data, u);
        } else if (s.format == 3) {
            uint64_t u;
            std::memcpy(&u, &v, 8);
            // Low half first, to keep the whole 64-bit value little-endian.
            Put32(data, static_cast<uint32_t>(u));
            Put32(data, static_cast<uint32_t>(u >> 32));
        } else if (s.bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0.5 gives lround(63.5) + 128 = 192,
            // and -1 gives 1.
            data.push_back(static_cast<unsigned char>(std::lround(v * 127) + 128));
        } else {
            // The largest positive value of the width, 32767 for 16 bits. So 0.5 becomes 16384,
            // stored as the bytes 0x00 0x40.
            const double scale = std::ldexp(1.0, s.bits - 1) - 1;
            // Rounding goes through a signed type so that negatives become two's complement; the
            // unsigned copy then makes the shifts well defined. At 16 bits -1 becomes -32767,
            // stored as 0x01 0x80.
            const auto q = static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * scale)));
            for (int byte = 0; byte < s.bits / 8; ++byte) data.push_back(static_cast<unsigned char>(q >> (8 * byte)));
        }
    }
    return data;
}

std::vector<unsigned char> Wav(const WavSpec& s, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // readers do not rely on the RIFF size
    PutTag(b, "WAVE");
    if (s.oddChunkFirst) {
        PutTag(b, "LIST");
        // The size says 3 but four bytes follow: chunks start on even offsets and the pad byte is
        // not counted. A reader that skips just 3 bytes would look for "fmt " one byte too early.
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutTag(b, "fmt ");
    // The plain format body is 16 bytes. The extensible one adds a 2-byte size field and the 22
    // bytes it announces, which makes 40.
    Put32(b, s.extensible ? 40 : 16);
    Put16(b, s.extensible ? 0xFFFE : s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    // Bytes per second, 48000 * 1 * 16 / 8 = 96000 for the defaults. The next field is bytes per
    // frame, 2 for the defaults and 4 in 16-bit stereo.
    Put32(b, s.rate * s.channels * s.bits / 8);
    Put16(b, s.channels * s.bits / 8);
    Put16(b, s.bits);
    if (s.extensible) {
        // The 22 bytes are valid bits (2), speaker mask (4) and the sub-format GUID (16).
        Put16(b, 22);
        Put16(b, s.bits);
        Put32(b, 0);
        Put16(b, s.format);  // sub-format GUID: the format code, then the fixed tail
        const unsigned char tail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                      0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), std::begin(tail), std::end(tail));
    }
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

}  // namespace

TEST(AudioClip, FromSamplesDescribesItsData) {
    // Six interleaved values in two channels are three frames, and samples() counts frames. The
    // length follows from frames and rate, not from the number of values.
    auto clip = AudioClip::FromSamples("pair", {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f}, 2, 24000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "pair");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_EQ(clip->frequency(), 24000);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 24000);
    EXPECT_FLOAT_EQ(clip->data()[5], -0.3f);
}

TEST(AudioClip, FromSamplesRefusesDataItCannotPlay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> samples;
        int channels, rate;
    } cases[] = {
        {"no channels", {0.0f}, 0, 48000},
        {"three channels", {0.0f, 0.0f, 0.0f}, 3, 48000},
        {"zero rate", {0.0f}, 1, 0},
        {"negative rate", {0.0f}, 1, -8000},
        {"empty", {}, 1, 48000},
        {"half a frame", {0.0f, 0.0f, 0.0f}, 2, 48000},
        {"not finite", {0.0f, nan}, 1, 48000},
    };
    // A refusal has two parts, a null clip and an error that carries the clip's name, and both are
    // checked for each case.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::FromSamples("bad", c.samples, c.channels, c.rate), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("Audio clip 'bad' refused", LogLevel::Error)) << c.what;
    }
}

TEST(AudioClip, WavDecodesEveryEncodingItAccepts) {
    const std::vector<double> values = {0.0, 0.5, -0.5, 0.25, -1.0, 0.75};
    struct Case {
        const char* what;
        WavSpec spec;
        // Sized to each encoding's rounding. In 8 bits -1 is stored as -127 steps from the middle,
        // which is 0.992 on a scale of 128, hence 1/100. The 32-bit float cases allow no error,
        // because the test values are exact in binary.
        float tolerance;
    } cases[] = {
        {"16-bit mono", {.bits = 16}, 1e-4f},
        {"16-bit stereo", {.channels = 2, .bits = 16}, 1e-4f},
        {"8-bit", {.bits = 8}, 1.0f / 100},
        {"24-bit", {.bits = 24}, 1e-6f},
        {"32-bit integer", {.bits = 32}, 1e-6f},
        {"32-bit float", {.format = 3, .bits = 32}, 0.0f},
        {"64-bit float", {.format = 3, .bits = 64}, 1e-7f},
        {"extensible 16-bit", {.channels = 2, .bits = 16, .extensible = true}, 1e-4f},
        {"extensible float", {.format = 3, .bits = 32, .extensible = true}, 0.0f},
        {"padded chunk first", {.rate = 22050, .bits = 16, .oddChunkFirst = true}, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto clip = AudioClip::ParseWav(c.what, Wav(c.spec, Encode(c.spec, values)));
        ASSERT_NE(clip, nullptr);
        // A valid file must load without even a warning.
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(clip->channels(), c.spec.channels);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.spec.rate));
        EXPECT_EQ(clip->samples(), static_cast<int>(values.size()) / c.spec.channels);
        // The index runs over interleaved values, so in the stereo cases this also checks the
        // channel order.
        for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(clip->data()[i], values[i], c.tolerance) << i;
    }
}

TEST(AudioClip, BadWavIsRefusedWithAnError) {
    const WavSpec pcm{};
    const std::vector<unsigned char> good = Wav(pcm, Encode(pcm, {0.1, 0.2}));
    auto without = [&good](const char* tag) {  // the same file with one chunk renamed away
        std::vector<unsigned char> b = good;
        // The search starts after the 12 bytes of "RIFF", size and "WAVE". Just the tag changes,
        // so the chunk's size still lets a reader step over it, and the file is at fault only for
        // lacking that chunk.
        for (size_t i = 12; i + 4 <= b.size(); ++i)
            if (std::memcmp(&b[i], tag, 4) == 0) {
                std::memcpy(&b[i], "junk", 4);
                break;
            }
        return b;
    };
    WavSpec adpcm = pcm;
    adpcm.format = 2;
    WavSpec surround = pcm;
    surround.channels = 6;
    WavSpec odd = pcm;
    odd.bits = 12;
    // Byte 32 is the low byte of the block size: 12 bytes of file header, 8 of chunk header, then
    // 2 + 2 + 4 + 4 bytes of earlier fields. It held 2.
    std::vector<unsigned char> misaligned = good;
    misaligned[32] = 3;  // block size no longer matches channels x bits
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", std::vector<unsigned char>(64, 'x')},
        {"no format", without("fmt ")},
        {"no data", without("data")},
        {"compressed", Wav(adpcm, Encode(pcm, {0.1}))},
        {"six channels", Wav(surround, Encode(pcm, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1}))},
        {"12-bit", Wav(odd, {0, 0})},
        {"misaligned", misaligned},
        {"no frames", Wav(pcm, {})},
    };
    // The six-channel case carries six values, one whole frame, so its channel count is the only
    // reason left to refuse it.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::ParseWav("bad.wav", c.bytes), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("Could not load audio clip 'bad.wav'", LogLevel::Error)) << c.what;
    }
}

TEST(AudioClip, TruncatedWavKeepsTheWholeFramesItHas) {
    const WavSpec stereo{.channels = 2};
    std::vector<unsigned char> bytes = Wav(stereo, Encode(stereo, {0.5, -0.5, 0.25, -0.25, 0.125, -0.125}));
    // Three frames of 4 bytes are 12; with 9 left, two whole frames and one stray byte remain. The
    // header still promises 12, and the clip is kept with a warning instead of being refused.
    bytes.resize(bytes.size() - 3);  // cut into the last frame
    LogCapture log;
    auto clip = AudioClip::ParseWav("cut", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_TRUE(log.Contains("truncated", LogLevel::Warning));
}

TEST(AudioClip, LoadWavReadsAFileAndNamesTheClipAfterIt) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("rr_audio_clip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "bell_ring.wav";
    const WavSpec spec{.bits = 16};
    const std::vector<unsigned char> bytes = Wav(spec, Encode(spec, {0.5, -0.5}));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadWav opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    auto clip = AudioClip::LoadWav(path.string());
    ASSERT_NE(clip, nullptr);
    // The name is the file name without folder and extension.
    EXPECT_EQ(clip->name(), "bell_ring");
    EXPECT_EQ(clip->samples(), 2);

    LogCapture log;
    // A missing file is handled like bad data: a null clip and an error that names the file.
    EXPECT_EQ(AudioClip::LoadWav((dir / "missing.wav").string()), nullptr);
    EXPECT_TRUE(log.Contains("missing.wav", LogLevel::Error));
    std::filesystem::remove_all(dir);
}
