/*
 * Mixes a fixed pool of voices into stereo, or just moves them along when no samples are wanted.
 * Play takes a slot from FindSlot and returns a handle with the slot's generation; End raises that
 * generation, so old handles stop matching when the slot is reused. Voices hold a bus index and
 * read its settings at each mix, so a SetBus call reaches sounds already playing. Finished,
 * stopped and displaced voices all leave through End.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

Mixer::Mixer(int sampleRate, int maxVoices)
    : voices_(static_cast<size_t>(std::max(1, maxVoices))), sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
    buses_.reserve(64);
}

Mixer::~Mixer() = default;

void Mixer::setSampleRate(int rate) {
    if (rate > 0) sampleRate_ = rate;
}

void Mixer::setMasterVolume(float volume) {
    if (std::isnan(volume)) return;
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// ---- buses -------------------------------------------------------------------------------------

int Mixer::CreateBus() {
    int index;
    if (!freeBuses_.empty()) {
        index = freeBuses_.back();
        freeBuses_.pop_back();
    } else {
        index = static_cast<int>(buses_.size());
        buses_.emplace_back();
    }
    // A reused index must not inherit the last owner's volume, pause or priority.
    buses_[static_cast<size_t>(index)] = Bus{BusSettings{}, true};
    return index;
}

void Mixer::DestroyBus(int bus) {
    if (!this->bus(bus)) return;
    // Voices go first: one left behind would play under whichever owner gets this index next. The
    // check above also keeps a second destroy from putting the index on the free list twice.
    StopBus(bus);
    buses_[static_cast<size_t>(bus)].used = false;
    freeBuses_.push_back(bus);
}

void Mixer::SetBus(int bus, const BusSettings& settings) {
    if (!this->bus(bus)) return;
    buses_[static_cast<size_t>(bus)].settings = settings;
}

const BusSettings* Mixer::bus(int bus) const {
    if (bus < 0 || bus >= static_cast<int>(buses_.size()) || !buses_[static_cast<size_t>(bus)].used) return nullptr;
    // Points into buses_, so a later CreateBus that grows the vector can leave it dangling.
    return &buses_[static_cast<size_t>(bus)].settings;
}

bool Mixer::BusActive(int bus) const {
    for (const Voice& v : voices_)
        if (v.active && v.bus == bus) return true;
    return false;
}

void Mixer::StopBus(int bus) {
    for (Voice& v : voices_)
        if (v.active && v.bus == bus) End(v);
}

// ---- voices ------------------------------------------------------------------------------------

int Mixer::FindSlot(int priority) {
    int victim = -1;
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        if (!v.active) return i;
        if (victim < 0) {
            victim = i;
            continue;
        }
        const Voice& w = voices_[static_cast<size_t>(victim)];
        const int vp = buses_[static_cast<size_t>(v.bus)].settings.priority;
        const int wp = buses_[static_cast<size_t>(w.bus)].settings.priority;
        // With every slot busy at priorities 128, 200, 200 and serials 5, 9, 7, the victim moves
        // from slot 0 to 1, then to 2, the older of the two 200s.
        if (vp > wp || (vp == wp && v.serial < w.serial)) victim = i;
    }
    if (victim < 0) return -1;
    Voice& w = voices_[static_cast<size_t>(victim)];
    // A tie favours the newcomer: a new 128 may replace a playing 128, but not a playing 100.
    if (buses_[static_cast<size_t>(w.bus)].settings.priority < priority) return -1;
    End(w);
    return victim;
}

VoiceHandle Mixer::Play(int bus, const std::shared_ptr<const AudioClip>& clip, float volumeScale, bool loops) {
    const BusSettings* settings = this->bus(bus);
    if (!settings || !clip) return {};
    const int slot = FindSlot(settings->priority);
    if (slot < 0) {
        if (!warnedFull_) {
            Log::Warning(Log::Str("All ", maxVoices(), " audio voices are busy with more important sounds; ",
                                  "further sounds are dropped"));
            warnedFull_ = true;
        }
        return {};
    }
    Voice& v = voices_[static_cast<size_t>(slot)];
    v.clip = clip;
    v.position = 0;
    v.serial = nextSerial_++;
    v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    v.bus = bus;
    v.active = true;
    v.loops = loops;
    // Start at full level rather than fade in: the clip's own attack is what should be heard.
    v.gain = TargetGain(v, *settings);
    return VoiceHandle{slot, v.generation};
}

const Mixer::Voice* Mixer::Find(VoiceHandle voice) const {
    if (voice.index < 0 || voice.index >= static_cast<int>(voices_.size())) return nullptr;
    const Voice& v = voices_[static_cast<size_t>(voice.index)];
    return v.active && v.generation == voice.generation ? &v : nullptr;
}

void Mixer::Stop(VoiceHandle voice) {
    if (Find(voice)) End(voices_[static_cast<size_t>(voice.index)]);
}

bool Mixer::IsActive(VoiceHandle voice) const { return Find(voice) != nullptr; }

double Mixer::Position(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

int Mixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void Mixer::End(Voice& v) {
    v.active = false;
    v.clip.reset();
    ++v.generation;  // every handle to the ended sound now reads as stopped
}

// ---- mixing ------------------------------------------------------------------------------------

double Mixer::Step(const Voice& v, const BusSettings& bus) const {
    const float pitch = std::isnan(bus.pitch) ? 1.0f : std::max(kMinPitch, bus.pitch);
    // A 44100 Hz clip at pitch 1.5 on 48000 Hz output moves about 1.378 clip frames per output
    // frame.
    return static_cast<double>(pitch) * v.clip->frequency() / sampleRate_;
}

float Mixer::TargetGain(const Voice& v, const BusSettings& bus) const {
    return bus.mute ? 0.0f : masterVolume_ * bus.volume * v.volumeScale;
}

// active is tested first because a slot that was never used has bus -1, which must not index
// buses_.
bool Mixer::Runs(const Voice& v) const { return v.active && !buses_[static_cast<size_t>(v.bus)].settings.paused; }

bool Mixer::Wrap(Voice& v, bool loops) {
    if (!loops) {
        End(v);
        return false;
    }
    // fmod rather than one subtraction, since a large step can pass the end several times:
    // position 2503.5 in a 1000-frame clip becomes 503.5.
    v.position = std::fmod(v.position, static_cast<double>(v.clip->samples()));
    return true;
}

void Mixer::RenderVoice(Voice& v, float* stereo, int frames) {
    const BusSettings& bus = buses_[static_cast<size_t>(v.bus)].settings;
    const AudioClip& clip = *v.clip;
    const float* d = clip.data().data();
    const int length = clip.samples();
    const bool stereoClip = clip.channels() == 2;
    // Read afresh on each mix, so switching the bus's loop off lets the current pass play out and
    // then end.
    const bool loops = v.loops && bus.loop;
    const double step = Step(v, bus);
    const float target = TargetGain(v, bus);

    float gain = v.gain;
    // From 0.2 to 1.0 the gain rises 0.0125 per frame for 64 frames. A shorter block stores the
    // gain it reached, and the next one starts a new ramp from there.
    int ramp = gain == target ? 0 : kGainRampFrames;
    const float rampStep = (target - gain) / kGainRampFrames;
    if (gain == 0 && target == 0) {
        // Muted or silent: only the position matters.
        v.position += step * frames;
        if (v.position >= length) Wrap(v, loops);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        // On a false return End has dropped the voice's hold on the clip that d points into, so
        // nothing more may be read from it.
        if (v.position >= length && !Wrap(v, loops)) return;
        const int i0 = static_cast<int>(v.position);
        int i1 = i0 + 1;
        // The last frame blends toward the first when looping, so the join is interpolated too;
        // otherwise it holds its own value.
        if (i1 >= length) i1 = loops ? 0 : i0;
        const float f = static_cast<float>(v.position - i0);
        if (ramp > 0) {
            // The final step assigns the target itself, as rounding in the sums could leave gain
            // just off it and start another ramp on the next mix.
            gain = --ramp == 0 ? target : gain + rampStep;
        }
        float l, r;
        if (stereoClip) {
            l = d[2 * i0] + (d[2 * i1] - d[2 * i0]) * f;
            r = d[2 * i0 + 1] + (d[2 * i1 + 1] - d[2 * i0 + 1]) * f;
        } else {
            l = r = d[i0] + (d[i1] - d[i0]) * f;
        }
        stereo[2 * i] += l * gain;
        stereo[2 * i + 1] += r * gain;
        v.position += step;
    }
    v.gain = gain;
    // A clip whose last frame has just been heard ends now, not one frame later.
    if (v.position >= length) Wrap(v, loops);
}

void Mixer::Render(float* stereo, int frames) {
    if (frames <= 0) return;
    // Cleared before the pause check, so a paused mixer outputs silence and not old samples.
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    if (paused_) return;
    for (Voice& v : voices_)
        if (Runs(v)) RenderVoice(v, stereo, frames);
}

void Mixer::Advance(int frames) {
    if (frames <= 0 || paused_) return;
    for (Voice& v : voices_) {
        if (!Runs(v)) continue;
        const BusSettings& bus = buses_[static_cast<size_t>(v.bus)].settings;
        // This stretch produces no samples, so the gain skips the ramp and a later Render starts
        // from the current level.
        v.gain = TargetGain(v, bus);
        v.position += Step(v, bus) * frames;
        if (v.position >= v.clip->samples()) Wrap(v, v.loops && bus.loop);
    }
}

}  // namespace engine
