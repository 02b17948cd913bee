/*
 * Plays looping music through one source and one-shot effects through another, and keeps both
 * volumes in the preference store. The copy that wins in Awake registers itself, outlives scene
 * loads and applies the stored volumes. The named play methods just pick a clip and end in
 * PlayMusic or PlaySoundFX, the delivered-order ones by way of PlayOneOf. Missing sources cost a
 * warning or silence, so callers need not check for them.
 */
#include "game/Scripts/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"

using engine::Log::Str;

engine::Ref<SoundManager> SoundManager::instance;

SoundManager::SoundManager() : random_(std::random_device{}()) {}

void SoundManager::Awake() {
    SoundManager* current = instance.get();
    // Once the registered copy has been destroyed, `instance` reads null and the next copy to wake
    // takes over.
    if (current && current != this) {
        // A later scene's copy: the first one keeps serving with the volumes it already has.
        engine::Destroy(gameObject());
        // Without this return the copy being destroyed would go on to replace `instance` and touch
        // the volumes.
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());

    // Handed over as stored: the sources keep themselves in range.
    engine::PreferenceStore& prefs = engine::Prefs();
    if (bgSound) bgSound->setVolume(prefs.GetFloat(kBGVolumeKey, kDefaultBGVolume));
    else engine::Log::Warning(Str("SoundManager on ", gameObject()->name(), " has no music source"));
    if (sfx) sfx->setVolume(prefs.GetFloat(kSFXVolumeKey, kDefaultSFXVolume));
    else engine::Log::Warning(Str("SoundManager on ", gameObject()->name(), " has no effects source"));
}

// ---- music ----------------------------------------------------------------------------------

void SoundManager::PlayMusic(const Clip& clip, const char* what) {
    // `what` serves the warning text alone.
    if (!bgSound) {
        engine::Log::Warning(Str("SoundManager: no music source for the ", what, " music"));
        return;
    }
    bgSound->setClip(clip);
    bgSound->setLoop(true);
    bgSound->Play();
}

void SoundManager::PlayMainMenuMusic() { PlayMusic(mainMenuBgClip, "main menu"); }
void SoundManager::PlayGameplayMusic() { PlayMusic(gameplayBgClip, "gameplay"); }

// ---- effects --------------------------------------------------------------------------------

void SoundManager::PlaySoundFX(const Clip& clip) {
    // Tested before the source, because the warning below reads the clip's name.
    if (!clip) return;
    if (!sfx) {
        engine::Log::Warning(Str("SoundManager: no effects source for ", clip->name()));
        return;
    }
    sfx->PlayOneShot(clip);
    // Set after both checks, so a skipped clip leaves the previous one recorded.
    lastEffect_ = clip;
}

void SoundManager::PlayOneOf(const std::vector<Clip>& clips) {
    // An empty list must leave here: size() - 1 would wrap round to the largest size_t.
    if (clips.empty()) return;
    // Both bounds are inclusive, so three clips give an index from 0 to 2. An unset entry can be
    // drawn too, and then PlaySoundFX stays silent.
    std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
    PlaySoundFX(clips[pick(random_)]);
}

void SoundManager::PlayPopUpSound() { PlaySoundFX(popUpFx); }
void SoundManager::notifySoundEffect() { PlaySoundFX(notify); }
void SoundManager::MaleDeliveredOrderSound() { PlayOneOf(maledeliveredOrder); }
void SoundManager::FemaleDeliveredOrderSound() { PlayOneOf(femaledeliveredOrder); }
void SoundManager::PlayBellRing() { PlaySoundFX(bellRing); }
void SoundManager::MalePickUpOrderSound() { PlaySoundFX(malepickUpOrder); }
void SoundManager::FemalePickUpOrderSound() { PlaySoundFX(femalepickUpOrder); }
// Vibration is not part of this build; the pop-up sound is all it does.
void SoundManager::PopUpAndVibrate() { PlaySoundFX(popUpFx); }

// ---- volumes --------------------------------------------------------------------------------

// A slider never sends NaN or infinity; anything else is stored as passed, even out of range.
static bool FiniteVolume(float volume, const char* what) {
    // The clamp in the setters would not stop NaN, since its comparisons with NaN are false and it
    // hands the value back.
    if (std::isfinite(volume)) return true;
    engine::Log::Warning(Str("SoundManager: ", what, " needs a finite volume; nothing changed"));
    return false;
}

void SoundManager::SetBGVolume(float volume) {
    if (!FiniteVolume(volume, "SetBGVolume")) return;
    // A volume of 1.4 sets the source to 1.0 and stores 1.4.
    if (bgSound) bgSound->setVolume(std::clamp(volume, 0.0f, 1.0f));
    // Stored even without a source, so the choice is there for a later Awake.
    engine::Prefs().SetFloat(kBGVolumeKey, volume);
}

void SoundManager::SetSFXVolume(float volume) {
    if (!FiniteVolume(volume, "SetSFXVolume")) return;
    if (sfx) sfx->setVolume(std::clamp(volume, 0.0f, 1.0f));
    engine::Prefs().SetFloat(kSFXVolumeKey, volume);
}

// Reads the source, not the store: after SetBGVolume(1.4) a source holding the clamped value
// reports 1.0.
float SoundManager::GetBGVolume() const { return bgSound ? bgSound->volume() : 0.0f; }
float SoundManager::GetSFXVolume() const { return sfx ? sfx->volume() : 0.0f; }

void SoundManager::Inspect(engine::Inspector& in) {
    in.Field("bgSound", bgSound, engine::Required);
    in.Field("sfx", sfx, engine::Required);
    in.Asset("mainMenuBgClip", mainMenuBgClip);
    in.Asset("gameplayBgClip", gameplayBgClip);
    in.Asset("popUpFx", popUpFx);
    in.Asset("bellRing", bellRing);
    in.Asset("notify", notify);
    in.Asset("malepickUpOrder", malepickUpOrder);
    in.Asset("femalepickUpOrder", femalepickUpOrder);
    in.Asset("femaledeliveredOrder", femaledeliveredOrder);
    in.Asset("maledeliveredOrder", maledeliveredOrder);
    in.Field("isInstance", instance.get() == this);
    in.Asset("lastEffect", lastEffect_);
}
