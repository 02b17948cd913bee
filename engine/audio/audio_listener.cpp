/*
 * Forwards the static pause and volume switches to the current world's AudioSystem, which holds
 * their state. Getters only look for an existing system and otherwise return defaults, while
 * setters create one when a world exists.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Reading must not create a system; writing may, since the state lives there.
const AudioSystem* Existing() {
    World* world = World::currentOrNull();
    return world ? world->FindSystem<AudioSystem>() : nullptr;
}
AudioSystem* Current() {
    World* world = World::currentOrNull();
    return world ? &world->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

bool AudioListener::pause() {
    const AudioSystem* s = Existing();
    return s ? s->paused() : false;
}

void AudioListener::setPause(bool paused) {
    if (AudioSystem* s = Current()) s->setPaused(paused);
}

float AudioListener::volume() {
    const AudioSystem* s = Existing();
    return s ? s->volume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
    if (AudioSystem* s = Current()) s->setVolume(volume);
}

void AudioListener::Inspect(Inspector& inspector) {
    // Going through the getters means that inspecting a listener does not create an audio system
    // either.
    inspector.Field("pause", pause());
    inspector.Field("volume", volume());
}

}  // namespace engine
