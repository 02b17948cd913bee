#pragma once
// The game's audio service as a scene places it: an object with the music and effects sources
// and every clip the game plays, synthesized at build time (the game ships no sound files).
// Every scene the game can start in holds one; the first copy created serves the whole run and
// copies brought by later scenes remove themselves (SoundManager).
class SoundManager;

namespace engine {
class World;
}  // namespace engine

namespace scenes::kit {

inline constexpr const char* kAudioServiceName = "SoundManager";

SoundManager* AddAudioService(engine::World& world);

}  // namespace scenes::kit
