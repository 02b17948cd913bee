// WAV files: any bytes are either refused or give a clip of whole, finite frames.
#include <cmath>
#include <span>

#include "engine/audio/audio_clip.h"
#include "tests/fuzz/fuzz_target.h"

// Arbitrary bytes go to the WAV parser, and an accepted clip must keep its format limits and
// sample count; a refusal is a valid outcome.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto clip = engine::AudioClip::ParseWav("fuzz.wav", std::span<const unsigned char>(data, size));
    if (!clip) return 0;
    FUZZ_CHECK(clip->channels() >= 1 && clip->channels() <= engine::AudioClip::kMaxChannels);
    FUZZ_CHECK(clip->frequency() > 0 && clip->frequency() <= engine::AudioClip::kMaxSampleRate);
    FUZZ_CHECK(clip->samples() > 0);
    // Samples are counted per channel, so 100 stereo frames hold 200 values. Widening both factors
    // first keeps the product from overflowing int.
    FUZZ_CHECK(clip->data().size() == static_cast<std::size_t>(clip->samples()) * static_cast<std::size_t>(clip->channels()));
    for (const float v : clip->data()) FUZZ_CHECK(std::isfinite(v));
    return 0;
}
