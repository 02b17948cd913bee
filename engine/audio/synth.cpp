#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Rng {  // xorshift32: small, seeded, the same everywhere
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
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
    if (!std::isfinite(seconds) || seconds <= 0 || sampleRate <= 0) return 1;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)));
}

float LoopFrequency(float frequency, float seconds) {
    if (!std::isfinite(frequency) || !std::isfinite(seconds) || seconds <= 0) return frequency;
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
        return ((k / 2) % 2 ? -1.0 : 1.0) / (static_cast<double>(k) * k);
    });
}

std::vector<float> Noise(float seconds, int sampleRate, float amplitude, uint32_t seed) {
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
    const double release = std::min<double>(std::max(0.0f, e.release), total);
    const double sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double level;
        if (t < attack) level = t / attack;
        else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else level = sustain;
        const double left = total - t;
        if (left < release) level *= left / release;
        samples[i] *= static_cast<float>(level);
    }
}

void MixInto(std::vector<float>& target, std::span<const float> source, int offset, float gain, bool wrap) {
    const int n = static_cast<int>(target.size());
    if (n == 0) return;
    for (size_t i = 0; i < source.size(); ++i) {
        long long at = static_cast<long long>(offset) + static_cast<long long>(i);
        if (wrap) {
            at %= n;
            if (at < 0) at += n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        target[static_cast<size_t>(at)] += source[i] * gain;
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float v : samples) largest = std::max(largest, std::fabs(v));
    if (largest <= 0 || !std::isfinite(peak)) return;
    const float scale = peak / largest;
    for (float& v : samples) v *= scale;
}

std::vector<float> Engine(const EngineTone& tone, float seconds, int sampleRate) {
    if (!Valid(tone.frequency, seconds, sampleRate)) return {};
    // The length decides the loop: trim it to the frames actually produced before snapping.
    const int frames = Frames(seconds, sampleRate);
    const double length = static_cast<double>(frames) / sampleRate;
    const double f = LoopFrequency(tone.frequency, static_cast<float>(length));
    const double nyquist = sampleRate / 2.0;
    const double pulse = std::clamp(tone.pulse, 0.0f, 1.0f);
    // Partial k is sin(k x phase + 0.3 k) (offset phases avoid one sharp spike per cycle). Each
    // has its own phasor, in floats and turned once a sample like an Oscillator's; being
    // independent, the turns of one sample go four to a vector. Every block the phasors are set
    // on their exact values, so rounding stays below -100 dB.
    constexpr int kMaxPartials = 64;
    constexpr int kBlock = 1024;
    int partials = 0;
    double start[kMaxPartials], step[kMaxPartials];
    float turnC[kMaxPartials], turnS[kMaxPartials], levels[kMaxPartials], c[kMaxPartials], s[kMaxPartials];
    double level = 1;
    const double fundamentalStep = kTwoPi * f / sampleRate;
    for (int k = 1; k <= std::max(1, tone.harmonics) && k * f < nyquist && partials < kMaxPartials; ++k) {
        start[partials] = 0.3 * k;
        step[partials] = fundamentalStep * k;
        turnC[partials] = static_cast<float>(std::cos(step[partials]));
        turnS[partials] = static_cast<float>(std::sin(step[partials]));
        levels[partials] = static_cast<float>(level);
        level *= tone.rolloff;
        ++partials;
    }
    std::vector<float> out(static_cast<size_t>(frames));
    Rng rng(tone.seed);
    float rough = 0;
    Oscillator fundamental(0, fundamentalStep);  // for the firing strokes
    for (int i = 0; i < frames; ++i, fundamental.Next()) {
        if (i % kBlock == 0) {
            for (int p = 0; p < partials; ++p) {
                c[p] = static_cast<float>(std::cos(start[p] + step[p] * i));
                s[p] = static_cast<float>(std::sin(start[p] + step[p] * i));
            }
        }
        float sum = 0;
        for (int p = 0; p < partials; ++p) sum += levels[p] * s[p];
        for (int p = 0; p < partials; ++p) {  // independent turns, four to a vector
            const float cp = c[p] * turnC[p] - s[p] * turnS[p];
            s[p] = s[p] * turnC[p] + c[p] * turnS[p];
            c[p] = cp;
        }
        // One firing stroke per cycle: a raised-cosine swell at the fundamental.
        const double stroke = 0.5 + 0.5 * fundamental.cos();
        const double envelope = 1.0 - pulse + pulse * stroke * stroke;
        rough += 0.15f * (rng.Next() - rough);  // one-pole low-pass keeps the noise a rumble
        out[static_cast<size_t>(i)] = static_cast<float>(sum * envelope + tone.roughness * 4.0 * rough);
    }
    Normalize(out, tone.amplitude);
    return out;
}

std::vector<float> Blip(float frequency, float endFrequency, float seconds, int sampleRate, float amplitude) {
    if (!Valid(frequency, seconds, sampleRate) || !std::isfinite(endFrequency)) return {};
    const int frames = Frames(seconds, sampleRate);
    std::vector<float> out(static_cast<size_t>(frames));
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / frames;
        const double freq = frequency + (endFrequency - frequency) * t;
        const double decay = std::exp(-5.0 * t) * (1.0 - t);  // reaches 0 at the end: no click
        const double attack = std::min(1.0, i / (0.002 * sampleRate));
        out[static_cast<size_t>(i)] = static_cast<float>(amplitude * attack * decay * std::sin(phase));
        phase += kTwoPi * freq / sampleRate;
    }
    return out;
}

std::vector<float> Sequence(std::span<const Note> notes, float seconds, int sampleRate, bool wrap) {
    if (!Valid(1, seconds, sampleRate)) return {};
    std::vector<float> out(static_cast<size_t>(Frames(seconds, sampleRate)), 0.0f);
    uint32_t seed = 1;
    for (const Note& note : notes) {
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
