/*
 * Keeps a component's audio settings and turns them into calls on one mixer bus. Settings can
 * change before there is a bus: they are only stored, and Attach pushes them once it has created
 * one. From then on a setter that affects the mixer sends the whole settings block again. Release
 * gives the bus back and leaves the source unattached.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      settings_(other.settings_),
      spatialBlend_(other.spatialBlend_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() { Release(); }

// ---- settings ----------------------------------------------------------------------------------

bool AudioSource::Refuse(float value, const char* what) {
    // std::clamp would let NaN through, since every comparison with it is false, so the float
    // setters ask here before clamping.
    if (!std::isnan(value)) return false;
    // Game code writes these every frame; one line says enough.
    if (!warned_) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        Log::Warning(Log::Str("AudioSource on '", owner, "': ", what, " is not a number; keeping ", what, " as it was"));
        warned_ = true;
    }
    return true;
}

// The user's pause and the hold of a disabled component stay separate flags and are merged only in
// this copy, so lifting one does not lift the other.
void AudioSource::Push() const {
    if (!system_) return;
    BusSettings s = settings_;
    s.paused = userPaused_ || held_;
    system_->mixer().SetBus(bus_, s);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (system_) {
        // main_ must not outlive the clip change: time() divides its position by the rate of
        // clip_.
        system_->mixer().Stop(main_);
        main_ = {};
    }
}

void AudioSource::setVolume(float volume) {
    if (Refuse(volume, "volume")) return;
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    Push();
}

void AudioSource::setPitch(float pitch) {
    if (Refuse(pitch, "pitch")) return;
    settings_.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    Push();
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    Push();
}

void AudioSource::setMute(bool mute) {
    settings_.mute = mute;
    Push();
}

void AudioSource::setSpatialBlend(float blend) {
    if (Refuse(blend, "spatialBlend")) return;
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::setPriority(int priority) {
    settings_.priority = std::clamp(priority, 0, 256);
    Push();
}

// ---- playback ----------------------------------------------------------------------------------

void AudioSource::Attach() {
    if (system_) return;
    system_ = &world().GetSystem<AudioSystem>();
    bus_ = system_->mixer().CreateBus();
    Push();
}

// Gate for starting sounds: after true, system_ and bus_ are set and the caller may use the mixer
// without checking.
bool AudioSource::Ready(const char* action) {
    if (isActiveAndEnabled()) {
        // Another component's Awake may play this source before its own OnEnable has run.
        Attach();
        return true;
    }
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Log::Warning(Log::Str("AudioSource on '", owner, "' is disabled or inactive; ", action, " ignored"));
    return false;
}

void AudioSource::Play() {
    if (!Ready("Play")) return;
    if (!clip_) {
        Log::Warning(Log::Str("AudioSource on '", gameObject()->name(), "' has no clip to play"));
        return;
    }
    Mixer& mixer = system_->mixer();
    // Only the old main voice ends here, so a restart never leaves two main sounds while one-shots
    // carry on.
    mixer.Stop(main_);
    userPaused_ = false;
    Push();
    main_ = mixer.Play(bus_, clip_, 1.0f, true);
}

void AudioSource::Stop() {
    // Both pause flags are cleared even without a system, so a later start is not born paused.
    userPaused_ = false;
    held_ = false;
    main_ = {};
    if (!system_) return;
    system_->mixer().StopBus(bus_);
    Push();
}

void AudioSource::Pause() {
    userPaused_ = true;
    Push();
}

void AudioSource::UnPause() {
    userPaused_ = false;
    Push();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!Ready("PlayOneShot")) return;
    if (!clip) {
        Log::Warning(Log::Str("AudioSource on '", gameObject()->name(), "': PlayOneShot was given no clip"));
        return;
    }
    if (Refuse(volumeScale, "volumeScale")) return;
    // The handle is not kept: a one-shot can be ended only through its bus, by Stop or Release.
    system_->mixer().Play(bus_, clip, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    return system_ && !userPaused_ && !held_ && system_->mixer().BusActive(bus_);
}

float AudioSource::time() const {
    if (!system_ || !clip_ || !system_->mixer().IsActive(main_)) return 0.0f;
    // The position counts clip frames, so pitch and output rate do not enter: frame 22050 of a
    // 44100 Hz clip reads 0.5 seconds.
    return static_cast<float>(system_->mixer().Position(main_) / clip_->frequency());
}

// ---- lifecycle ---------------------------------------------------------------------------------

void AudioSource::OnEnable() {
    Attach();
    // Only held_ is lifted. A source the user had paused before it was disabled comes back still
    // paused, because userPaused_ is left alone.
    const bool resume = held_;  // the component was disabled mid-sound: go on from there
    held_ = false;
    Push();
    if (resume) return;
    // Already started by an earlier component's Awake: play on awake would only restart it.
    if (playOnAwake_ && clip_ && !system_->mixer().IsActive(main_)) Play();
}

void AudioSource::OnDisable() {
    if (!system_) return;
    const GameObject* go = gameObject();
    // True only when the component alone was switched off. A hidden or dying object fails the test
    // and its sounds end.
    const bool objectStays = go && go->activeInHierarchy() && !go->destroyRequested() && !destroyRequested();
    // BusActive counts paused voices too, so a paused sound is held as well. With nothing on the
    // bus, Stop leaves held_ false and the next enable can play on awake.
    if (objectStays && system_->mixer().BusActive(bus_)) {
        held_ = true;
        Push();
    } else {
        Stop();
    }
}

void AudioSource::OnDestroy() { Release(); }

// Clearing system_ makes a second call do nothing, so OnDestroy followed by the destructor
// destroys the bus once.
void AudioSource::Release() {
    if (!system_) return;
    system_->mixer().DestroyBus(bus_);
    system_ = nullptr;
    bus_ = -1;
    main_ = {};
}

void AudioSource::Inspect(Inspector& inspector) {
    inspector.Asset("clip", clip_);
    inspector.Field("volume", volume());
    inspector.Field("pitch", pitch());
    inspector.Field("loop", loop());
    inspector.Field("mute", mute());
    inspector.Field("playOnAwake", playOnAwake());
    inspector.Field("spatialBlend", spatialBlend());
    inspector.Field("priority", priority());
    inspector.Field("isPlaying", isPlaying());
    inspector.Field("time", time());
}

}  // namespace engine
