#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Rng {  // xorshift32: small, seeded, the same everywhere
    uint32_t state;
    // Xorshift maps a zero state to zero again, which would make Next return -1 for good, so seed
    // 0 is replaced by a nonzero constant.
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 spreads the 32-bit state over 0..2 before the shift down: 0x80000000
        // gives 0 and 0xC0000000 gives 0.5.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;  // -1 .. 1
    }
};

// sin and cos of a phase that grows by a fixed step each sample, by turning a unit phasor: a few
// multiplies where std::sin costs tens of nanoseconds (a second of engine hum is half a million
// partial samples). Every 1024 samples the phasor is put back on the exact value, so rounding
// never builds up over a long clip.
class Oscillator {
public:
    Oscillator(double start, double step)
        : start_(start), step_(step), c_(std::cos(start)), s_(std::sin(start)), dc_(std::cos(step)),
          ds_(std::sin(step)) {}
    double sin() const { return s_; }
    double cos() const { return c_; }
    void Next() {
        if ((++n_ & 1023) == 0) {
            const double phase = start_ + step_ * static_cast<double>(n_);
            c_ = std::cos(phase);
            s_ = std::sin(phase);
            return;
        }
        const double c = c_ * dc_ - s_ * ds_;
        s_ = s_ * dc_ + c_ * ds_;
        c_ = c;
    }

private:
    double start_, step_;
    double c_, s_, dc_, ds_;
    long long n_ = 0;
};

// The frequency only has to be finite, so 0 passes; a NaN duration fails here, before a frame
// count is derived from it.
bool Valid(float frequency, float seconds, int sampleRate) {
    return std::isfinite(frequency) && std::isfinite(seconds) && seconds > 0 && sampleRate > 0;
}

// Sum of sin(k w t) x weight(k) for the partials below Nyquist, then scaled to `amplitude`.
template <class Weight>
std::vector<float> Additive(float frequency, float seconds, int sampleRate, float amplitude, int harmonics,
                            Weight weight) {
    if (!Valid(frequency, seconds, sampleRate)) return {};
    std::vector<float> out(static_cast<size_t>(Frames(seconds, sampleRate)), 0.0f);
    const double nyquist = sampleRate / 2.0;
    for (int k = 1; k <= std::max(1, harmonics); ++k) {
        const double w = weight(k);
        if (w == 0) continue;
        if (k * static_cast<double>(frequency) >= nyquist) break;
        Oscillator partial(0, kTwoPi * k * frequency / sampleRate);
        for (size_t i = 0; i < out.size(); ++i, partial.Next()) out[i] += static_cast<float>(w * partial.sin());
    }
    Normalize(out, amplitude);
    return out;
}

}  // namespace

int Frames(float seconds, int sampleRate) {
    // Returning 1 rather than 0 keeps callers from dividing by an empty length.
    if (!std::isfinite(seconds) || seconds <= 0 || sampleRate <= 0) return 1;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)));
}

float LoopFrequency(float frequency, float seconds) {
    if (!std::isfinite(frequency) || !std::isfinite(seconds) || seconds <= 0) return frequency;
    // At least one cycle is kept. 60.3 Hz over 0.5 s is 30.15 cycles, rounded to 30, giving 60 Hz;
    // 1 Hz over 0.25 s rounds to 0, is raised to 1 and gives 4 Hz.
    const float cycles = std::max(1.0f, std::round(frequency * seconds));
    return cycles / seconds;
}

float NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

std::vector<float> Sine(float frequency, float seconds, int sampleRate, float amplitude) {
    if (!Valid(frequency, seconds, sampleRate)) return {};
    std::vector<float> out(static_cast<size_t>(Frames(seconds, sampleRate)));
    Oscillator wave(0, kTwoPi * frequency / sampleRate);
    for (size_t i = 0; i < out.size(); ++i, wave.Next()) out[i] = amplitude * static_cast<float>(wave.sin());
    return out;
}

std::vector<float> Saw(float frequency, float seconds, int sampleRate, float amplitude, int harmonics) {
    return Additive(frequency, seconds, sampleRate, amplitude, harmonics, [](int k) { return 1.0 / k; });
}

std::vector<float> Square(float frequency, float seconds, int sampleRate, float amplitude, int harmonics) {
    return Additive(frequency, seconds, sampleRate, amplitude, harmonics, [](int k) { return k % 2 ? 1.0 / k : 0.0; });
}

std::vector<float> Triangle(float frequency, float seconds, int sampleRate, float amplitude, int harmonics) {
    return Additive(frequency, seconds, sampleRate, amplitude, harmonics, [](int k) {
        if (k % 2 == 0) return 0.0;
        // The integer division k / 2 alternates the sign over odd partials: k = 1, 3, 5 weigh 1,
        // -1/9, 1/25. Without the alternation the partials would not add up to a triangle.
        return ((k / 2) % 2 ? -1.0 : 1.0) / (static_cast<double>(k) * k);
    });
}

std::vector<float> Noise(float seconds, int sampleRate, float amplitude, uint32_t seed) {
    // Noise has no frequency, so a valid dummy of 1 is passed.
    if (!Valid(1, seconds, sampleRate)) return {};
    std::vector<float> out(static_cast<size_t>(Frames(seconds, sampleRate)));
    Rng rng(seed);
    for (float& v : out) v = amplitude * rng.Next();
    return out;
}

std::vector<float> Generate(Wave wave, float frequency, float seconds, int sampleRate, float amplitude, int harmonics,
                            uint32_t seed) {
    switch (wave) {
        case Wave::Sine: return Sine(frequency, seconds, sampleRate, amplitude);
        case Wave::Saw: return Saw(frequency, seconds, sampleRate, amplitude, harmonics);
        case Wave::Square: return Square(frequency, seconds, sampleRate, amplitude, harmonics);
        case Wave::Triangle: return Triangle(frequency, seconds, sampleRate, amplitude, harmonics);
        case Wave::Noise: return Noise(seconds, sampleRate, amplitude, seed);
    }
    return {};
}

void ApplyEnvelope(std::vector<float>& samples, int sampleRate, const Envelope& e) {
    if (samples.empty() || sampleRate <= 0) return;
    const double total = static_cast<double>(samples.size()) / sampleRate;
    const double attack = std::max(0.0f, e.attack), decay = std::max(0.0f, e.decay);
    // The release is counted back from the end of the buffer. Capping it at the total length makes
    // the fade start at full gain: 0.5 s of release on a 0.1 s sound would otherwise begin at 0.2.
    const double release = std::min<double>(std::max(0.0f, e.release), total);
    const double sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double level;
        // The strict comparisons also keep a zero attack or decay from being divided by. With
        // attack 0.1, decay 0.1 and sustain 0.6, t = 0.05 gives 0.5 and t = 0.15 gives 0.8.
        if (t < attack) level = t / attack;
        else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else level = sustain;
        const double left = total - t;
        if (left < release) level *= left / release;
        samples[i] *= static_cast<float>(level);
    }
}

void MixInto(std::vector<float>& target, std::span<const float> source, int offset, float gain, bool wrap) {
    const long long n = static_cast<long long>(target.size());
    if (n == 0) return;
    // In runs of consecutive frames: the source enters at `offset` (wrapped round, or cut at
    // both ends) and goes on until it ends or meets the end of the target.
    long long i = 0;
    const long long count = static_cast<long long>(source.size());
    while (i < count) {
        long long at = static_cast<long long>(offset) + i;
        if (wrap) {
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0) {
            i -= at;  // up to the first frame that lands inside
            continue;
        } else if (at >= n) {
            return;
        }
        const long long run = std::min(count - i, n - at);
        float* to = target.data() + at;
        const float* from = source.data() + i;
        for (long long k = 0; k < run; ++k) to[k] += from[k] * gain;
        i += run;
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float v : samples) largest = std::max(largest, std::fabs(v));
    // An empty or all-zero buffer has no peak to divide by and is left as it is.
    if (largest <= 0 || !std::isfinite(peak)) return;
    const float scale = peak / largest;
    for (float& v : samples) v *= scale;
}

namespace {
// Four floats as one value: an SSE register on the baseline x86-64, a NEON one on ARM.
typedef float Float4 __attribute__((vector_size(4 * sizeof(float))));

// sin and cos of a phase growing by `step` a sample, for eight consecutive samples at once, in
// floats: one turn by eight steps moves every lane on. Set on the exact values with Reset.
struct EightLanePhasor {
    Float4 c[2] = {}, s[2] = {};
    Float4 turnC, turnS;
    double laneC[8], laneS[8];  // turns by zero to seven steps, exact

    void SetStep(double step) {
        turnC = Float4{} + static_cast<float>(std::cos(step * 8));
        turnS = Float4{} + static_cast<float>(std::sin(step * 8));
        for (int j = 0; j < 8; ++j) {
            laneC[j] = std::cos(step * j);
            laneS[j] = std::sin(step * j);
        }
    }
    // The first lane exactly at `phase`, the others from it by the exact lane turns.
    void Reset(double phase) {
        const double c0 = std::cos(phase), s0 = std::sin(phase);
        for (int j = 0; j < 8; ++j) {
            c[j / 4][j % 4] = static_cast<float>(c0 * laneC[j] - s0 * laneS[j]);
            s[j / 4][j % 4] = static_cast<float>(s0 * laneC[j] + c0 * laneS[j]);
        }
    }
    void Turn() {
        for (int h = 0; h < 2; ++h) {
            const Float4 nc = c[h] * turnC - s[h] * turnS;
            s[h] = s[h] * turnC + c[h] * turnS;
            c[h] = nc;
        }
    }
};
}  // namespace

std::vector<float> Engine(const EngineTone& tone, float seconds, int sampleRate) {
    if (!Valid(tone.frequency, seconds, sampleRate)) return {};
    // The length decides the loop: trim it to the frames actually produced before snapping.
    const int frames = Frames(seconds, sampleRate);
    const double length = static_cast<double>(frames) / sampleRate;
    const double f = LoopFrequency(tone.frequency, static_cast<float>(length));
    const double nyquist = sampleRate / 2.0;
    const float pulse = std::clamp(tone.pulse, 0.0f, 1.0f);
    // Partial k is sin(k x phase + 0.3 k) (offset phases avoid one sharp spike per cycle), each
    // an eight-lane phasor: the lanes of a partial, and the partials of a sample, are
    // independent, so turns, weighted sums and the firing envelope go a vector at a time; only
    // the rumble's low-pass runs sample by sample. Every block the phasors are set on their
    // exact values, so rounding stays below -110 dB. Each sample sums its partials in order.
    constexpr int kMaxPartials = 64;
    constexpr int kBlock = 1024;
    constexpr int kLanes = 8;  // as EightLanePhasor
    static_assert(kBlock % kLanes == 0);
    int partials = 0;
    double start[kMaxPartials], step[kMaxPartials];
    Float4 levels[kMaxPartials];
    EightLanePhasor wave[kMaxPartials];
    double level = 1;
    const double fundamentalStep = kTwoPi * f / sampleRate;
    for (int k = 1; k <= std::max(1, tone.harmonics) && k * f < nyquist && partials < kMaxPartials; ++k) {
        start[partials] = 0.3 * k;
        step[partials] = fundamentalStep * k;
        wave[partials].SetStep(step[partials]);
        levels[partials] = Float4{} + static_cast<float>(level);
        level *= tone.rolloff;
        ++partials;
    }
    EightLanePhasor fundamental;  // for the firing strokes
    fundamental.SetStep(fundamentalStep);
    std::vector<float> out(static_cast<size_t>(frames));
    Rng rng(tone.seed);
    float rough = 0;
    const float roughLevel = tone.roughness * 4.0f;
    for (int first = 0; first < frames; first += kLanes) {
        if (first % kBlock == 0) {
            for (int p = 0; p < partials; ++p) wave[p].Reset(start[p] + step[p] * first);
            fundamental.Reset(fundamentalStep * first);
        }
        Float4 sum[2] = {};
        for (int p = 0; p < partials; ++p) {
            for (int h = 0; h < 2; ++h) sum[h] += levels[p] * wave[p].s[h];
            wave[p].Turn();
        }
        // One firing stroke per cycle: a raised-cosine swell at the fundamental.
        alignas(16) float mixed[kLanes];
        for (int h = 0; h < 2; ++h) {
            const Float4 stroke = 0.5f + 0.5f * fundamental.c[h];
            const Float4 envelope = (1.0f - pulse) + pulse * stroke * stroke;
            const Float4 m = sum[h] * envelope;
            for (int j = 0; j < 4; ++j) mixed[h * 4 + j] = m[j];
        }
        fundamental.Turn();
        const int lanes = std::min(kLanes, frames - first);
        for (int j = 0; j < lanes; ++j) {
            rough += 0.15f * (rng.Next() - rough);  // one-pole low-pass keeps the noise a rumble
            out[static_cast<size_t>(first + j)] = mixed[j] + roughLevel * rough;
        }
    }
    Normalize(out, tone.amplitude);
    return out;
}

std::vector<float> Blip(float frequency, float endFrequency, float seconds, int sampleRate, float amplitude) {
    if (!Valid(frequency, seconds, sampleRate) || !std::isfinite(endFrequency)) return {};
    const int frames = Frames(seconds, sampleRate);
    std::vector<float> out(static_cast<size_t>(frames));
    // The frequency glides linearly, so the phase step grows by a fixed amount each sample: the
    // sine is a phasor turned by a second phasor that turns itself, and the exponential decay a
    // running product, in doubles, all set on their exact values every block. Sample i sounds
    // the phase accumulated over the steps before it.
    constexpr int kBlock = 1024;
    const double perHz = kTwoPi / sampleRate;
    const double glide = endFrequency - frequency;
    const double stepGrowth = perHz * glide / frames;
    const double decayStep = std::exp(-5.0 / frames);
    const double growC = std::cos(stepGrowth), growS = std::sin(stepGrowth);
    double zc = 1, zs = 0, uc = 1, us = 0, fall = 1;
    for (int i = 0; i < frames; ++i) {
        if (i % kBlock == 0) {
            const double n = i;
            const double phase = perHz * (frequency * n + glide * n * (n - 1) / (2.0 * frames));
            const double stepNow = perHz * (frequency + glide * n / frames);
            zc = std::cos(phase);
            zs = std::sin(phase);
            uc = std::cos(stepNow);
            us = std::sin(stepNow);
            fall = std::exp(-5.0 * n / frames);
        }
        const double t = static_cast<double>(i) / frames;
        const double decay = fall * (1.0 - t);  // reaches 0 at the end: no click
        const double attack = std::min(1.0, i / (0.002 * sampleRate));
        out[static_cast<size_t>(i)] = static_cast<float>(amplitude * attack * decay * zs);
        const double nc = zc * uc - zs * us;
        zs = zs * uc + zc * us;
        zc = nc;
        const double nuc = uc * growC - us * growS;
        us = us * growC + uc * growS;
        uc = nuc;
        fall *= decayStep;
    }
    return out;
}

std::vector<float> Sequence(std::span<const Note> notes, float seconds, int sampleRate, bool wrap) {
    if (!Valid(1, seconds, sampleRate)) return {};
    std::vector<float> out(static_cast<size_t>(Frames(seconds, sampleRate)), 0.0f);
    uint32_t seed = 1;
    for (const Note& note : notes) {
        // Written as a negated comparison so that a NaN duration is skipped too. Skipped notes
        // don't use up a seed.
        if (!std::isfinite(note.start) || !(note.duration > 0)) continue;
        std::vector<float> v =
            Generate(note.wave, note.frequency, note.duration, sampleRate, note.amplitude, note.harmonics, seed++);
        ApplyEnvelope(v, sampleRate, note.envelope);
        MixInto(out, v, static_cast<int>(std::lround(static_cast<double>(note.start) * sampleRate)), 1.0f, wrap);
    }
    return out;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int sampleRate) {
    return AudioClip::FromSamples(std::move(name), std::move(samples), 1, sampleRate);
}

}  // namespace engine::synth
