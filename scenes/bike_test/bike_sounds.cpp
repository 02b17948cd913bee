/*
 * Synthesizes the engine, gear-shift and skid clips from three recipes, each pairing its numbers
 * with a Key() that lists them and a Make() that turns them into samples. MakeBikeClips passes
 * each recipe through Cached to the clip cache, while SynthesizeBikeClips calls Make() directly.
 * Both start from default recipes, so both routes use the same numbers. A number that shapes the
 * sound belongs in Key() too, or the cache could not tell a changed recipe from the old one.
 */
#include "scenes/bike_test/bike_sounds.h"

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/synth.h"

namespace scenes::bike_test {

namespace {

// Samples per second, shared by synthesis and clip so that lengths agree: the 0.5 s skid is 22050
// samples.
constexpr int kRate = 44100;

// Each clip's recipe in one place: what synthesizes it and what the cache keys it by.
struct EngineRecipe {
    const char* name = "BikeEngine";
    float seconds = 1.0f;
    // Run once per recipe object; fields not set here, such as the seed, keep EngineTone's
    // defaults, and Key() still adds the seed.
    engine::synth::EngineTone tone = [] {
        engine::synth::EngineTone t;
        t.frequency = 55;  // a single-cylinder thump at idle; pitch 2 takes it to 110 Hz
        t.harmonics = 10;
        t.rolloff = 0.7f;
        t.pulse = 0.5f;
        t.roughness = 0.1f;
        t.amplitude = 0.7f;
        return t;
    }();

    engine::ClipRecipe Key() const {
        engine::ClipRecipe r(name);
        r.Add(kRate).Add(seconds).Add(tone.frequency).Add(tone.harmonics).Add(tone.rolloff).Add(tone.pulse);
        r.Add(tone.roughness).Add(tone.amplitude).Add(tone.seed);
        return r;
    }
    std::shared_ptr<engine::AudioClip> Make() const {
        return engine::synth::MakeClip(name, engine::synth::Engine(tone, seconds, kRate), kRate);
    }
};

// A dull mechanical clunk: a falling low blip over a short burst of noise.
struct GearShiftRecipe {
    const char* name = "GearShift";
    float seconds = 0.18f, from = 180, to = 70, level = 0.7f;
    float clickSeconds = 0.03f, clickLevel = 0.35f;
    uint32_t clickSeed = 11;
    // Attack, decay and release take 0.026 s of the 0.03 s click, leaving 0.004 s at the sustain
    // level.
    engine::synth::Envelope clickEnvelope{0.001f, 0.01f, 0.3f, 0.015f};
    float peak = 0.8f;

    engine::ClipRecipe Key() const {
        engine::ClipRecipe r(name);
        r.Add(kRate).Add(seconds).Add(from).Add(to).Add(level).Add(clickSeconds).Add(clickLevel).Add(clickSeed);
        r.Add(clickEnvelope.attack).Add(clickEnvelope.decay).Add(clickEnvelope.sustain).Add(clickEnvelope.release);
        r.Add(peak);
        return r;
    }
    std::shared_ptr<engine::AudioClip> Make() const {
        std::vector<float> clunk = engine::synth::Blip(from, to, seconds, kRate, level);
        std::vector<float> click = engine::synth::Noise(clickSeconds, kRate, clickLevel, clickSeed);
        engine::synth::ApplyEnvelope(click, kRate, clickEnvelope);
        engine::synth::MixInto(clunk, click, 0);
        // Comes after the mix, so `level` and `clickLevel` set the balance of the two parts and
        // `peak` the loudness of the sum.
        engine::synth::Normalize(clunk, peak);
        return engine::synth::MakeClip(name, std::move(clunk), kRate);
    }
};

// Noise with a squeal on top; the loop is whole cycles of the squeal so it joins cleanly.
struct SkidRecipe {
    const char* name = "Skid";
    float seconds = 0.5f, hissLevel = 0.5f;
    uint32_t hissSeed = 23;
    float squeal = 1150, squealLevel = 0.25f, peak = 0.7f;

    engine::ClipRecipe Key() const {
        engine::ClipRecipe r(name);
        r.Add(kRate).Add(seconds).Add(hissLevel).Add(hissSeed).Add(squeal).Add(squealLevel).Add(peak);
        return r;
    }
    std::shared_ptr<engine::AudioClip> Make() const {
        std::vector<float> hiss = engine::synth::Noise(seconds, kRate, hissLevel, hissSeed);
        // 1150 Hz over 0.5 s is 575 whole cycles; LoopFrequency keeps the count whole if either
        // number changes.
        const std::vector<float> tone =
            engine::synth::Sine(engine::synth::LoopFrequency(squeal, seconds), seconds, kRate, squealLevel);
        engine::synth::MixInto(hiss, tone, 0, 1, true);
        engine::synth::Normalize(hiss, peak);
        return engine::synth::MakeClip(name, std::move(hiss), kRate);
    }
};

template <class Recipe>
std::shared_ptr<engine::AudioClip> Cached(const Recipe& recipe) {
    // The builder holds the recipe by reference, so it has to run before the caller's temporary
    // recipe dies at the end of its statement.
    return engine::CachedClip(recipe.Key(), [&recipe] { return recipe.Make(); });
}

}  // namespace

// The order follows BikeClips' fields; all three share one type, so a swap would still compile.
BikeClips MakeBikeClips() { return BikeClips{Cached(EngineRecipe{}), Cached(GearShiftRecipe{}), Cached(SkidRecipe{})}; }

BikeClips SynthesizeBikeClips() {
    return BikeClips{EngineRecipe{}.Make(), GearShiftRecipe{}.Make(), SkidRecipe{}.Make()};
}

}  // namespace scenes::bike_test
