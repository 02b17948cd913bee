// WAV decoding for AudioClip. Only what sound tools actually write: integer PCM of 8 to 32 bits
// and IEEE float, plain or in the extensible header, chunks in any order, odd chunks padded.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
// Float samples are stored as raw IEEE bits, so DecodeValue copies them out instead of scaling
// them as it does integers.
constexpr uint16_t kFormatFloat = 3;
// A marker rather than an encoding: ParseWav replaces it with the code from the sub-format field
// before it checks or decodes anything.
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Larger files are not sound effects; refuse them rather than try to hold them in memory.
constexpr std::size_t kMaxFileBytes = 512u * 1024u * 1024u;

// WAV numbers are little-endian. Building them from bytes works on any host byte order and at any
// alignment: 0x44 0xAC gives 0xAC44, or 44100. The caller must make sure the bytes exist.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
    // Each byte is widened to unsigned first, because shifting a promoted int left by 24 could run
    // into its sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    // Bytes in one frame, all channels together: 4 for 16-bit stereo.
    int blockAlign = 0;
    int bits = 0;
};

// Turns one stored value into a float. Integers land in -1 up to just below 1, while float data
// passes through unscaled and may be larger or not finite. The format must have passed ParseWav's
// checks, since any float width other than 32 is read as 64 bits and any unlisted integer width as
// 32.
float DecodeValue(const unsigned char* p, const Format& f) {
    if (f.code == kFormatFloat) {
        if (f.bits == 32) {
            uint32_t u = U32(p);
            float v;
            std::memcpy(&v, &u, sizeof v);
            return v;
        }
        uint64_t u = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
        double v;
        std::memcpy(&v, &u, sizeof v);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit WAV is unsigned
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word, so the arithmetic shift back down
            // copies the sign: FF FF FF becomes 0xFFFFFF00, which is -256, and then -1.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        // A double holds every 32-bit integer exactly, so the only rounding is the last step to
        // float.
        default: return static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::string name, std::span<const unsigned char> bytes) {
    // Holds name by reference, so it must not be called once name has been moved into the clip at
    // the end.
    auto fail = [&name](std::string_view why) {
        Log::Error(Log::Str("Could not load audio clip '", name, "': ", why));
        return std::shared_ptr<AudioClip>();
    };
    const size_t size = bytes.size();
    const unsigned char* b = bytes.data();
    // The length test comes first because the comparisons read up to byte 11. The RIFF size in
    // bytes 4 to 7 is not consulted.
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    // The walk only collects the two chunks and the checks wait until it ends, which is what lets
    // them come in either order. If a chunk is repeated, the last one wins.
    std::optional<Format> format;
    const unsigned char* data = nullptr;
    size_t dataBytes = 0;
    bool truncated = false;
    size_t at = 12;
    // A chunk needs its full 8-byte header; a shorter tail is ignored.
    while (at + 8 <= size) {
        const unsigned char* chunk = b + at;
        const size_t declared = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk body, so this check keeps them
            // inside the buffer.
            if (declared < 16 || declared > available) return fail("format chunk is malformed");
            Format f;
            f.code = U16(chunk + 8);
            f.channels = U16(chunk + 10);
            // Capped before the cast, so a huge stored rate cannot turn negative.
            f.sampleRate = static_cast<int>(std::min<uint32_t>(U32(chunk + 12), std::numeric_limits<int>::max()));
            f.blockAlign = U16(chunk + 20);
            f.bits = U16(chunk + 22);
            if (f.code == kFormatExtensible) {
                // The sub-format GUID starts at byte 24 of the body and takes 16 bytes, hence 40.
                if (declared < 40) return fail("extensible format chunk is too short");
                f.code = U16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
            }
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b + body;
            // Recorders that were cut off leave the declared size larger than the file.
            dataBytes = std::min(declared, available);
            truncated = declared > available;
        }
        if (declared > available) break;
        // Chunks start on even offsets, so a 5-byte body is followed by one pad byte and the next
        // header is 6 bytes on.
        at = body + declared + (declared & 1);
    }

    if (!format) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    const Format& f = *format;
    const bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.code == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcm && !flt)
        return fail(Log::Str("unsupported encoding (format ", f.code, ", ", f.bits, " bits)"));
    if (f.channels < 1 || f.channels > kMaxChannels) return fail(Log::Str(f.channels, " channels (1 or 2 supported)"));
    if (f.sampleRate <= 0 || f.sampleRate > kMaxSampleRate) return fail(Log::Str("sample rate ", f.sampleRate));
    // Guarantees tightly packed values, which the decode loop relies on, and a nonzero divisor for
    // the frame count below.
    if (f.blockAlign != f.channels * f.bits / 8) return fail("block size does not match the format");

    // An incomplete last frame is dropped: 1003 bytes at 4 per frame give 250 frames.
    const size_t frames = dataBytes / static_cast<size_t>(f.blockAlign);
    if (frames == 0) return fail("no sample frames");
    if (frames > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("too many frames");
    if (truncated) Log::Warning(Log::Str("Audio clip '", name, "' is truncated; keeping ", frames, " frames"));

    // Values stay interleaved as in the file, so one flat loop covers all channels.
    std::vector<float> samples(frames * static_cast<size_t>(f.channels));
    const int bytesPerValue = f.bits / 8;
    for (size_t i = 0; i < samples.size(); ++i) {
        float v = DecodeValue(data + i * static_cast<size_t>(bytesPerValue), f);
        samples[i] = std::isfinite(v) ? v : 0.0f;  // a float file may carry garbage; keep it silent
    }
    return FromSamples(std::move(name), std::move(samples), f.channels, f.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::string text;
    std::string error;
    const FileReadOptions options{kMaxFileBytes, false};
    const FileReadStatus status = ReadSmallFile(path, options, text, error);
    if (status != FileReadStatus::Ok) {
        Log::Error(Log::Str("Could not load audio clip '", path, "': ", DescribeReadFailure(status, options, error)));
        return nullptr;
    }
    // Only a view into text, which therefore has to live until ParseWav returns.
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // Errors name the path; the clip itself is called by its file name, as tools show it.
    auto clip = ParseWav(path, bytes);
    if (clip) clip->name_ = std::filesystem::path(path).stem().string();
    return clip;
}

}  // namespace engine
