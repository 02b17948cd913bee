/*
 * Streams stereo blocks to OpenAL through one source and a fixed set of buffers that circulate
 * between the source's queue and a free list. Each Write takes back played buffers, adds the new
 * frames to a staging area, fills free buffers from its front and then starts the source if it is
 * not playing and enough is queued. Open and OpenLoopback differ in how they get a device and
 * context, then share Setup. If a step fails they return null, and Impl's destructor releases
 * whatever had been created.
 */
#include "engine/audio/openal_sink.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
// From ALC_EXT_disconnect and AL_SOFT_direct_channels; spelled out so older headers build.
constexpr ALCenum kAlcConnected = 0x313;
constexpr ALenum kAlDirectChannels = 0x1033;
// Waiting frames beyond the queue, in buffers: enough to ride out a frame that produced more
// than one buffer while the queue was full.
constexpr int kStagingBuffers = 4;
}  // namespace

// Owns the device, context, source and buffers. buffers lists all buffer names for deletion;
// freeBuffers holds those not queued on the source. Only the first stagedFrames frames of staging
// are valid.
struct OpenAlSink::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::vector<ALuint> buffers;
    std::vector<ALuint> freeBuffers;
    std::vector<ALuint> scratchIds;
    std::vector<float> staging;  // interleaved stereo, always starting at the front
    std::vector<int16_t> pcm16;  // conversion space when float buffers are not available
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::string deviceName;
    long long dropped = 0;
    size_t stagedFrames = 0;
    ALenum format = AL_FORMAT_STEREO16;
    int rate = 48000;
    int bufferFrames = 512;
    int startBuffers = 3;
    int underruns = 0;
    bool floatFormat = false;
    bool hasDisconnect = false;
    bool started = false;
    bool lost = false;

    ~Impl() {
        // Runs for half-built objects too, hence the checks. The order matters: a buffer still
        // attached to a source cannot be deleted, a current context should be released before it
        // is destroyed, and the device closes only after its context is gone.
        if (context) {
            alcMakeContextCurrent(context);
            if (source) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
                alDeleteSources(1, &source);
            }
            if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    void MakeCurrent() const {
        // The current context belongs to the whole process, so another sink may have replaced this
        // one since the last call.
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Everything after the device and context exist: the source, the buffers, the format.
    bool Setup(const OpenAlSettings& s, std::string* error) {
        if (!alcMakeContextCurrent(context)) {
            if (error) *error = "could not make the audio context current";
            return false;
        }
        ALCint frequency = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
        // The device may run at another rate than requested. The actual one is kept, since buffers
        // are labelled with it and sampleRate() reports it to the mixer.
        if (frequency > 0) rate = frequency;
        if (const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER)) deviceName = n;
        hasDisconnect = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;

        bufferFrames = std::clamp(s.bufferFrames, 64, 16384);
        const int count = std::clamp(s.bufferCount, 2, 64);
        // Limited to count, because Kick waits for this many queued buffers and could never see
        // more than exist.
        startBuffers = std::clamp(s.startBuffers, 1, count);

        // OpenAL holds the first error until it is read, so an older one is cleared here or it
        // would be blamed on alGenSources.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            source = 0;
            if (error) *error = "could not create an audio source";
            return false;
        }
        buffers.resize(static_cast<size_t>(count));
        alGenBuffers(count, buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            buffers.clear();
            if (error) *error = "could not create audio buffers";
            return false;
        }
        freeBuffers = buffers;
        scratchIds.resize(buffers.size());

        // A head-locked source at the listener: the mixer has already placed everything.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        alSourcef(source, AL_GAIN, 1);
        if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(source, kAlDirectChannels, AL_TRUE);

        if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
            format = alGetEnumValue("AL_FORMAT_STEREO_FLOAT32");
            // alGetEnumValue gives 0 or -1 for an unknown name; either falls back to 16-bit.
            floatFormat = format != 0 && format != -1;
        }
        if (!floatFormat) {
            format = AL_FORMAT_STEREO16;
            pcm16.resize(2 * static_cast<size_t>(bufferFrames));
        }
        staging.resize(2 * static_cast<size_t>(bufferFrames) * kStagingBuffers);
        alGetError();
        return true;
    }

    void Reclaim() {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        processed = std::min<ALint>(processed, static_cast<ALint>(scratchIds.size()));
        if (processed <= 0) return;
        alSourceUnqueueBuffers(source, processed, scratchIds.data());
        for (ALint i = 0; i < processed; ++i) freeBuffers.push_back(scratchIds[static_cast<size_t>(i)]);
    }

    void Stage(const float* stereo, int frames) {
        const size_t capacity = staging.size() / 2;
        size_t count = static_cast<size_t>(frames);
        // With room for 2048 frames, a write of 3000 drops its first 952 and moves the pointer
        // past them, two floats per frame.
        if (count > capacity) {  // only the newest frames can still be on time
            dropped += static_cast<long long>(count - capacity);
            stereo += 2 * (count - capacity);
            count = capacity;
        }
        // The oldest staged frames make way: with 1800 staged, 800 new and room for 2048, 552 are
        // dropped and 1248 move to the front. drop cannot exceed stagedFrames because count is at
        // most capacity. The ranges may overlap, which std::copy allows here because the
        // destination starts before the source.
        if (stagedFrames + count > capacity) {
            const size_t drop = stagedFrames + count - capacity;
            dropped += static_cast<long long>(drop);
            std::copy(staging.begin() + static_cast<std::ptrdiff_t>(2 * drop),
                      staging.begin() + static_cast<std::ptrdiff_t>(2 * stagedFrames), staging.begin());
            stagedFrames -= drop;
        }
        std::copy(stereo, stereo + 2 * count, staging.begin() + static_cast<std::ptrdiff_t>(2 * stagedFrames));
        stagedFrames += count;
    }

    void Submit() {
        const size_t block = static_cast<size_t>(bufferFrames);
        // Only full blocks are sent: 1300 staged frames fill two 512-frame buffers if two are
        // free, and 276 wait for the next Write.
        while (stagedFrames >= block && !freeBuffers.empty()) {
            const ALuint buffer = freeBuffers.back();
            freeBuffers.pop_back();
            const ALsizei bytes = static_cast<ALsizei>(block * 2 * (floatFormat ? sizeof(float) : sizeof(int16_t)));
            if (floatFormat) {
                alBufferData(buffer, format, staging.data(), bytes, rate);
            } else {
                // Clamped first, since converting a float outside the int16_t range is undefined.
                // Full scale maps to -32767..32767.
                for (size_t i = 0; i < 2 * block; ++i)
                    pcm16[i] = static_cast<int16_t>(std::clamp(staging[i], -1.0f, 1.0f) * 32767.0f);
                alBufferData(buffer, format, pcm16.data(), bytes, rate);
            }
            alSourceQueueBuffers(source, 1, &buffer);
            // alBufferData has copied the samples, so the staging front can be overwritten.
            std::copy(staging.begin() + static_cast<std::ptrdiff_t>(2 * block),
                      staging.begin() + static_cast<std::ptrdiff_t>(2 * stagedFrames), staging.begin());
            stagedFrames -= block;
        }
    }

    void Kick() {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return;
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        // The first start waits for a cushion: 3 buffers of 512 frames at 48000 Hz are 1536
        // frames, or 32 ms.
        if (queued < startBuffers) return;
        if (started) ++underruns;
        alSourcePlay(source);
        started = true;
    }
};

OpenAlSink::OpenAlSink(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
OpenAlSink::~OpenAlSink() = default;

std::unique_ptr<OpenAlSink> OpenAlSink::Open(const OpenAlSettings& settings, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    if (!impl->device) {
        if (error)
            *error = settings.deviceName.empty() ? "no audio output device could be opened"
                                                 : "audio output device '" + settings.deviceName + "' could not be opened";
        return nullptr;
    }
    // The list ends with 0. A rate of zero or less passes no list at all, leaving the choice to
    // the device.
    const ALCint attributes[] = {ALC_FREQUENCY, settings.sampleRate, 0};
    impl->context = alcCreateContext(impl->device, settings.sampleRate > 0 ? attributes : nullptr);
    if (!impl->context) {
        if (error) *error = "could not create an audio context";
        return nullptr;
    }
    if (!impl->Setup(settings, error)) return nullptr;
    return std::unique_ptr<OpenAlSink>(new OpenAlSink(std::move(impl)));
}

std::unique_ptr<OpenAlSink> OpenAlSink::OpenLoopback(int sampleRate, const OpenAlSettings& settings, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return std::unique_ptr<OpenAlSink>();
    };
    if (sampleRate <= 0) return fail("the loopback rate must be positive");
    // Queried with a null device because the extension has to be known before a device can be
    // opened through it.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("ALC_SOFT_loopback is not available");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return fail("ALC_SOFT_loopback functions are missing");

    auto impl = std::make_unique<Impl>();
    impl->device = open(nullptr);
    if (!impl->device) return fail("could not open a loopback device");
    if (!supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        return fail("the loopback device cannot render float stereo at that rate");
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context) return fail("could not create a loopback context");
    impl->render = render;
    if (!impl->Setup(settings, error)) return nullptr;
    return std::unique_ptr<OpenAlSink>(new OpenAlSink(std::move(impl)));
}

int OpenAlSink::sampleRate() const { return impl_->rate; }
const std::string& OpenAlSink::deviceName() const { return impl_->deviceName; }
long long OpenAlSink::droppedFrames() const { return impl_->dropped; }
int OpenAlSink::underruns() const { return impl_->underruns; }

int OpenAlSink::queuedBuffers() const {
    impl_->MakeCurrent();
    ALint queued = 0;
    // Includes buffers already played but not yet taken back by Reclaim.
    alGetSourcei(impl_->source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

bool OpenAlSink::failed() const {
    // Loss is permanent: once seen, it is returned without asking again. Without the extension
    // there is no way to ask, so the result stays false.
    if (impl_->lost || !impl_->hasDisconnect) return impl_->lost;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(impl_->device, kAlcConnected, 1, &connected);
    impl_->lost = connected == ALC_FALSE;
    return impl_->lost;
}

void OpenAlSink::Write(const float* stereo, int frames) {
    if (frames <= 0 || impl_->lost) return;
    impl_->MakeCurrent();
    // Reclaim comes first so Submit has buffers to fill, and Kick last so it counts those just
    // queued.
    impl_->Reclaim();
    impl_->Stage(stereo, frames);
    impl_->Submit();
    impl_->Kick();
}

bool OpenAlSink::RenderLoopback(float* stereo, int frames) {
    if (!impl_->render || frames <= 0) return false;
    impl_->MakeCurrent();
    // A loopback device advances only when rendered, so this call is what consumes the queued
    // buffers.
    impl_->render(impl_->device, stereo, frames);
    return true;
}

}  // namespace engine
