#pragma once
// Sound synthesis for authored clips: the scenes build the engine hum, gear shift, skid hiss,
// interface blips and music loops from these at start-up, so the game ships no sound files.
// Everything is mono, deterministic (noise takes a seed) and stays within -amplitude..amplitude.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

enum class Wave { Sine, Saw, Square, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level 0..1. The release ends the sound.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

// Frames in `seconds` at `sampleRate`, at least 1.
int Frames(float seconds, int sampleRate);
// The frequency nearest `frequency` with a whole number of cycles in `seconds`: a clip of that
// length then loops without a click.
float LoopFrequency(float frequency, float seconds);
// Equal temperament, note 69 = A4 = 440 Hz.
float NoteFrequency(int midiNote);

std::vector<float> Sine(float frequency, float seconds, int sampleRate, float amplitude = 1);
// Band-limited: summed partials, at most `harmonics`, none above half the sample rate.
std::vector<float> Saw(float frequency, float seconds, int sampleRate, float amplitude = 1, int harmonics = 16);
std::vector<float> Square(float frequency, float seconds, int sampleRate, float amplitude = 1, int harmonics = 16);
std::vector<float> Triangle(float frequency, float seconds, int sampleRate, float amplitude = 1, int harmonics = 16);
std::vector<float> Noise(float seconds, int sampleRate, float amplitude = 1, uint32_t seed = 1);
std::vector<float> Generate(Wave wave, float frequency, float seconds, int sampleRate, float amplitude = 1,
                            int harmonics = 16, uint32_t seed = 1);

void ApplyEnvelope(std::vector<float>& samples, int sampleRate, const Envelope& envelope);
// Adds source x gain into target from frame `offset`; with `wrap` what runs past the end comes
// round to the start (loops), otherwise it is cut.
void MixInto(std::vector<float>& target, std::span<const float> source, int offset, float gain = 1, bool wrap = false);
// Scales so the largest magnitude is `peak` (silence stays silent).
void Normalize(std::vector<float>& samples, float peak);

// A looping engine hum: the fundamental and its harmonics (at most 64) falling off by `rolloff` each,
// pulsed once per cycle like firing strokes, with a little filtered noise for roughness. The
// fundamental is moved to the nearest whole number of cycles in `seconds`; the pitch of the
// playing source then carries it up and down the rev range.
struct EngineTone {
    float frequency = 60;   // Hz at pitch 1
    int harmonics = 8;
    float rolloff = 0.65f;  // each partial's level relative to the one below
    float pulse = 0.35f;    // 0 steady .. 1 strongly pulsed
    float roughness = 0.08f;
    float amplitude = 0.8f;
    uint32_t seed = 7;
};
std::vector<float> Engine(const EngineTone& tone, float seconds, int sampleRate);

// A short interface blip: a sine gliding from `frequency` to `endFrequency` and dying away.
std::vector<float> Blip(float frequency, float endFrequency, float seconds, int sampleRate, float amplitude = 0.8f);

// One note of a music loop.
struct Note {
    float start = 0;       // seconds
    float duration = 0.25f;
    float frequency = 440;
    float amplitude = 0.3f;
    synth::Wave wave = synth::Wave::Square;
    Envelope envelope{0.005f, 0.05f, 0.6f, 0.05f};
    int harmonics = 12;
};
// Renders the notes into a clip-length buffer; with `wrap` a note's tail past the end sounds
// at the start, so the loop is seamless.
std::vector<float> Sequence(std::span<const Note> notes, float seconds, int sampleRate, bool wrap = true);

// A mono clip of the samples (null, with the clip's error, for empty or invalid data).
std::shared_ptr<AudioClip> MakeClip(std::string name, std::vector<float> samples, int sampleRate);

}  // namespace engine::synth
