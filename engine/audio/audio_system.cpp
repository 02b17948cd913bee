/*
 * Turns each frame's unscaled time into a whole number of output frames and passes them through
 * the mixer in chunks, on to the current sink when it wants samples. Each way of choosing an
 * output goes through Install, which resets what belonged to the old one, so callers set loopback_
 * or pendingDevice_ after it. A pending device is opened from OnAfterLateUpdate once a voice is
 * active.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem() : scratch_(2 * static_cast<size_t>(kChunkFrames)) { UseOpenAL(); }

AudioSystem::~AudioSystem() = default;

void AudioSystem::Install(std::unique_ptr<AudioSink> sink) {
    sink_ = std::move(sink);
    pendingDevice_.reset();
    loopback_ = nullptr;
    // The fraction was counted at the old sink's rate, so it is not carried into the new one.
    carry_ = 0;
    if (sink_) mixer_.setSampleRate(sink_->sampleRate());
}

void AudioSystem::UseLoopback(int sampleRate, float captureSeconds) {
    auto sink = std::make_unique<LoopbackSink>(sampleRate, captureSeconds);
    LoopbackSink* raw = sink.get();
    Install(std::move(sink));
    loopback_ = raw;
}

void AudioSystem::UseNullOutput(int sampleRate) { Install(std::make_unique<NullSink>(sampleRate)); }

void AudioSystem::UseOpenAL(OpenAlSettings settings) {
    Install(nullptr);
    pendingDevice_ = std::move(settings);
}

void AudioSystem::UseSink(std::unique_ptr<AudioSink> sink) { Install(std::move(sink)); }

std::string_view AudioSystem::backendName() const {
    if (pendingDevice_) return "openal";
    return sink_ ? sink_->name() : std::string_view("null");
}

void AudioSystem::setVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Warning("AudioListener volume is not a number; keeping the current volume");
        return;
    }
    mixer_.setMasterVolume(volume);
}

void AudioSystem::OpenDevice() {
    const OpenAlSettings settings = *pendingDevice_;
    std::string error;
    std::unique_ptr<OpenAlSink> device = OpenAlSink::Open(settings, &error);
    if (!device) {
        Log::Warning(Log::Str("Audio output unavailable (", error, "); sounds play silently"));
        // Install also clears pendingDevice_, so a failed open is not tried again every frame.
        Install(std::make_unique<NullSink>(mixer_.sampleRate()));
        return;
    }
    Log::Info(Log::Str("Audio output: ", device->deviceName(), " at ", device->sampleRate(), " Hz"));
    Install(std::move(device));
}

void AudioSystem::OnAfterLateUpdate() {
    // Opening a device costs a few milliseconds and may print driver noise: only do it once
    // there is something to hear, so worlds that never play a sound never touch one.
    if (pendingDevice_ && mixer_.activeVoices() > 0) OpenDevice();
    if (sink_ && sink_->failed()) {
        Log::Warning("Audio output was lost; sounds play silently");
        Install(std::make_unique<NullSink>(mixer_.sampleRate()));
    }
    const float dt = world_ ? world_->time().unscaledDeltaTime : 0.0f;
    // At 48000 Hz a 16.7 ms frame is about 801.6 output frames: 801 are mixed and 0.6 waits, so
    // the next such frame reaches 802.2 and mixes 802. Without the carry, sound would slowly fall
    // behind the clock.
    carry_ += static_cast<double>(dt) * mixer_.sampleRate();
    const double whole = std::floor(carry_);
    carry_ -= whole;
    Mix(static_cast<int>(whole));
}

void AudioSystem::Mix(int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        if (sink_ && sink_->wantsSamples()) {
            mixer_.Render(scratch_.data(), n);
            // Voices are summed without a limit, so loud overlaps can pass full scale.
            for (size_t i = 0; i < 2 * static_cast<size_t>(n); ++i) scratch_[i] = std::clamp(scratch_[i], -1.0f, 1.0f);
            sink_->Write(scratch_.data(), n);
        } else {
            mixer_.Advance(n);
        }
        frames -= n;
    }
}

}  // namespace engine
