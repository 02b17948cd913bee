#pragma once
// A sound emitter on a scene object: one main clip (Play, Stop, Pause, loop) plus any number of
// overlapping one-shots, all under the source's volume, pitch and mute.
//
// Lifecycle: with playOnAwake set (the default) the source plays its clip each time it becomes
// enabled. Hiding the object stops it; disabling just the component holds the sound where it
// is, and enabling it again goes on from there. Muting silences the output only: the sound
// keeps playing and its time keeps moving.
//
// Values are kept in range rather than refused: volume 0..1, pitch at least 0.01 (zero and
// negative pitches would freeze or reverse the sound), spatial blend 0..1 (stored; mixing is
// 2D), priority 0..256 (0 most important; decides which sound loses its voice when all voices
// are busy). NaN is refused with one warning per source.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr float kMinPitch = Mixer::kMinPitch;
    static constexpr float kMaxPitch = 100.0f;

    AudioSource() = default;
    // Copies what is authored (clip and settings); the copy starts silent.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main sound (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return settings_.volume; }
    void setVolume(float volume);
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    bool mute() const { return settings_.mute; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    int priority() const { return settings_.priority; }
    void setPriority(int priority);

    // Plays the clip from its start (restarting it if it was playing).
    void Play();
    // Ends the main sound and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever this source is playing, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    // True while the main sound or a one-shot plays and the source is not paused or disabled.
    bool isPlaying() const;
    // Seconds into the main sound; 0 when it is not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(Inspector& inspector) override;

private:
    void Attach();
    bool Ready(const char* action);
    bool Refuse(float value, const char* what);
    void Push() const;
    void Release();

    std::shared_ptr<AudioClip> clip_;
    BusSettings settings_;  // paused is derived from userPaused_ and held_ when pushed
    float spatialBlend_ = 0;
    bool playOnAwake_ = true;

    // Playback, never copied.
    AudioSystem* system_ = nullptr;
    int bus_ = -1;
    VoiceHandle main_;
    bool userPaused_ = false;
    bool held_ = false;  // disabled component: output paused until enabled again
    bool warned_ = false;
};

}  // namespace engine
