// The shared audio service: one instance across scene loads, stored volumes, and which source
// each sound goes through.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "game/Scripts/sound_manager.h"

using namespace engine;
using Clip = SoundManager::Clip;

namespace {

// Every sound gets its own clip, so that a test can tell by comparison which one was played.
Clip Tone(const char* name, float frequency, float seconds = 1.0f) {
    return synth::MakeClip(name, synth::Sine(frequency, seconds, 8000, 0.5f), 8000);
}

// What a scene authors: both sources at a volume the stored values must replace, and clips.
struct Clips {
    // The music lasts two seconds, long enough to be well past its start after 30 frames without
    // ending. The effects last at most half a second, so one simulated second outlasts them.
    Clip menu = Tone("menu", 220, 2);
    Clip gameplay = Tone("gameplay", 330, 2);
    Clip popUp = Tone("popUp", 880, 0.5f);
    Clip bell = Tone("bell", 1200, 0.5f);
    Clip notify = Tone("notify", 660, 0.5f);
    Clip malePick = Tone("malePick", 150, 0.5f);
    Clip femalePick = Tone("femalePick", 300, 0.5f);
    std::array<Clip, 3> voices{Tone("voice0", 400, 0.3f), Tone("voice1", 500, 0.3f), Tone("voice2", 600, 0.3f)};
};

// Runs inside a scene's build callback. The sources and clips are set after the service is added,
// so its set-up has to wait until the scene is built: if it ran at AddComponent, it would find no
// source to give the stored volumes to.
SoundManager* BuildService(World& w, const Clips& clips, const char* name) {
    GameObject* go = w.CreateGameObject(name);
    SoundManager* s = go->AddComponent<SoundManager>();
    s->bgSound = go->AddComponent<AudioSource>();
    s->sfx = go->AddComponent<AudioSource>();
    for (AudioSource* src : {s->bgSound.get(), s->sfx.get()}) {
        // The sources start silent, so a test that finds one playing knows that a call of its own
        // started it.
        src->setPlayOnAwake(false);
        // No test stores 0.25 and it is not a first-run value, so a source that still reads 0.25
        // was never given a volume.
        src->setVolume(0.25f);
    }
    s->mainMenuBgClip = clips.menu;
    s->gameplayBgClip = clips.gameplay;
    s->popUpFx = clips.popUp;
    s->bellRing = clips.bell;
    s->notify = clips.notify;
    s->malepickUpOrder = clips.malePick;
    s->femalepickUpOrder = clips.femalePick;
    // Both lists hold the same three clips, so one counting loop can check the male and the female
    // voices.
    s->maledeliveredOrder.assign(clips.voices.begin(), clips.voices.end());
    s->femaledeliveredOrder.assign(clips.voices.begin(), clips.voices.end());
    return s;
}

// A menu and a gameplay scene that each bring their own copy of the service.
struct AudioScenes : ::testing::Test {
    // The builders run at every load and overwrite menuCopy or gameCopy with the newest copy. A
    // test that needs the surviving service after a later load must keep its own pointer to it.
    AudioScenes() {
        sim.world().scenes().Add("Menu", [this](World& w) { menuCopy = BuildService(w, clips, "MenuAudio"); });
        sim.world().scenes().Add("Gameplay", [this](World& w) { gameCopy = BuildService(w, clips, "GameAudio"); });
    }
    // Returns the service in charge after the load, which need not be the copy that the scene just
    // built. The frame lets a surplus copy finish removing itself. The check is EXPECT because
    // ASSERT needs a function that returns void.
    SoundManager* Load(const char* scene) {
        EXPECT_TRUE(sim.world().scenes().LoadNow(scene));
        sim.Frame();
        return SoundManager::instance.get();
    }
    int LiveCopies() { return static_cast<int>(sim.world().FindObjectsOfType<SoundManager>(true).size()); }

    Clips clips;
    Simulation sim;
    SoundManager* menuCopy = nullptr;
    SoundManager* gameCopy = nullptr;
};

TEST_F(AudioScenes, FirstCopyServesEveryLaterSceneAndLaterCopiesRemoveThemselves) {
    SoundManager* first = Load("Menu");
    ASSERT_EQ(first, menuCopy);
    first->SetBGVolume(0.3f);
    first->SetSFXVolume(0.6f);

    for (const char* scene : {"Gameplay", "Menu", "Gameplay"}) {
        // Loaded directly instead of through Load, whose frame would destroy the copy before its
        // sources could be read.
        ASSERT_TRUE(sim.world().scenes().LoadNow(scene));
        SoundManager* copy = std::string(scene) == "Menu" ? menuCopy : gameCopy;
        ASSERT_NE(copy, first);
        // The copy stops before loading any volume: its sources keep what the scene gave them.
        EXPECT_FLOAT_EQ(copy->bgSound->volume(), 0.25f) << scene;
        EXPECT_FLOAT_EQ(copy->sfx->volume(), 0.25f) << scene;
        // The Ref turns false when the object is destroyed, while the raw copy pointer would
        // dangle after the next frame.
        Ref<GameObject> copyObject = copy->gameObject();
        sim.Frame();
        EXPECT_FALSE(copyObject) << scene << ": the later copy is gone";
        EXPECT_EQ(SoundManager::instance.get(), first) << scene;
        EXPECT_EQ(LiveCopies(), 1) << scene;
        EXPECT_FLOAT_EQ(first->GetBGVolume(), 0.3f) << scene;
        EXPECT_FLOAT_EQ(first->GetSFXVolume(), 0.6f) << scene;
    }
}

TEST_F(AudioScenes, InstanceReadsNullOnceDestroyedAndTheNextCopyTakesOver) {
    SoundManager* first = Load("Menu");
    ASSERT_TRUE(first);
    Destroy(first->gameObject());
    sim.Frame();
    // The static reference must read as empty without being reset by hand; otherwise the next
    // scene's copy would take itself for a duplicate and leave no service at all.
    EXPECT_FALSE(SoundManager::instance);
    EXPECT_EQ(Load("Gameplay"), gameCopy);
}

TEST_F(AudioScenes, ReturningToTheMenuRestartsItsMusicFromTheBeginning) {
    SoundManager* s = Load("Menu");
    s->PlayMainMenuMusic();
    sim.Frames(30);
    Load("Gameplay");
    s->PlayGameplayMusic();
    EXPECT_EQ(s->bgSound->clip(), clips.gameplay);
    sim.Frames(30);
    Load("Menu");
    // The pointer s is still good after two loads because the first copy survives them. The
    // position is read with no frame in between, so 0.0 means that the call itself rewound the
    // music.
    s->PlayMainMenuMusic();
    EXPECT_EQ(s->bgSound->clip(), clips.menu);
    EXPECT_FLOAT_EQ(s->bgSound->time(), 0.0f);
    EXPECT_TRUE(s->bgSound->isPlaying());
}

// ---- volumes --------------------------------------------------------------------------------

TEST(SoundManagerVolumes, SetUpLoadsTheStoredVolumesAsStoredOrTheFirstRunValues) {
    // The "zero" row separates a stored 0 from a missing key: treating 0 as unset would bring back
    // 0.7 and 1.0. In the last row 1.4 reaches the source as 1.0 and -0.2 as 0.0.
    struct Case {
        const char* what;
        bool stored;
        float bg, sfx;            // stored values
        float expectBg, expectSfx;  // on the sources (which keep themselves in 0..1)
    } cases[] = {
        {"first run", false, 0, 0, 0.7f, 1.0f},
        {"in range", true, 0.4f, 0.2f, 0.4f, 0.2f},
        {"zero", true, 0.0f, 0.0f, 0.0f, 0.0f},
        {"stored out of range", true, 1.4f, -0.2f, 1.0f, 0.0f},
    };
    Clips clips;
    for (const Case& c : cases) {
        // Each case needs its own world, because a service living on from the case before would
        // make the new copy remove itself and keep the old volumes.
        Simulation sim;
        // The values go in before the load, since set-up is what reads them.
        if (c.stored) {
            sim.prefs().SetFloat("BGVolume", c.bg);
            sim.prefs().SetFloat("SFXVolume", c.sfx);
        }
        sim.world().scenes().Add("Menu", [&](World& w) { BuildService(w, clips, "Audio"); });
        ASSERT_TRUE(sim.world().scenes().LoadNow("Menu"));
        SoundManager* s = SoundManager::instance.get();
        ASSERT_TRUE(s) << c.what;
        EXPECT_FLOAT_EQ(s->GetBGVolume(), c.expectBg) << c.what;
        EXPECT_FLOAT_EQ(s->GetSFXVolume(), c.expectSfx) << c.what;
        EXPECT_FLOAT_EQ(s->bgSound->volume(), c.expectBg) << c.what;
        EXPECT_FLOAT_EQ(s->sfx->volume(), c.expectSfx) << c.what;
    }
}

// A store on disk, so "written" and "flushed" can be told apart.
struct StoredVolumes : ::testing::Test {
    // The directory is named after the running test, so tests of this fixture do not share files.
    // It needs a current test, which exists from the fixture's constructor to its destructor.
    static std::string Directory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return (std::filesystem::temp_directory_path() / (std::string("rr_sound_") + info->name())).string();
    }
    // Also clears what an interrupted earlier run left behind, as its destructor may not have run.
    StoredVolumes() { std::filesystem::remove_all(Directory()); }
    ~StoredVolumes() override { std::filesystem::remove_all(Directory()); }
};

TEST_F(StoredVolumes, SettersClampTheSourceStoreTheValueAsPassedAndLeaveTheFlushToOthers) {
    struct Case {
        const char* what;
        bool music;
        float value;
        float onSource;
    } cases[] = {
        {"music in range", true, 0.5f, 0.5f},
        {"music too loud", true, 1.4f, 1.0f},
        {"effects below zero", false, -0.2f, 0.0f},
        {"effects full", false, 1.0f, 1.0f},
    };
    Clips clips;
    for (const Case& c : cases) {
        // Both music rows use the key BGVolume. Without this the 0.5 saved by the first would
        // still be on disk in the second, and the check that the setter does not flush would fail.
        std::filesystem::remove_all(Directory());
        const char* key = c.music ? "BGVolume" : "SFXVolume";
        {
            // Declared before the simulation that uses it, so it is destroyed after it.
            PreferenceStore store(Directory());
            Simulation sim(&store);
            sim.world().scenes().Add("Menu", [&](World& w) { BuildService(w, clips, "Audio"); });
            ASSERT_TRUE(sim.world().scenes().LoadNow("Menu"));
            SoundManager* s = SoundManager::instance.get();
            ASSERT_TRUE(s);
            if (c.music) s->SetBGVolume(c.value);
            else s->SetSFXVolume(c.value);
            AudioSource* source = c.music ? s->bgSound.get() : s->sfx.get();
            EXPECT_FLOAT_EQ(source->volume(), c.onSource) << c.what;
            EXPECT_FLOAT_EQ(c.music ? s->GetBGVolume() : s->GetSFXVolume(), c.onSource) << c.what;
            // The fallback 99 is no case's value, so a missing key cannot pass for a stored one.
            // For "music too loud" the store holds 1.4 while the source reads 1.0.
            EXPECT_FLOAT_EQ(store.GetFloat(key, 99), c.value) << c.what;
            // A second store opened on the same directory sees what is on disk, not what the first
            // still holds in memory.
            EXPECT_FALSE(PreferenceStore(Directory()).HasKey(key)) << c.what << ": not flushed by the setter";
            ASSERT_TRUE(store.Save());
        }
        // The next start hands the stored value to the source as stored.
        PreferenceStore again(Directory());
        EXPECT_FLOAT_EQ(again.GetFloat(key, 99), c.value) << c.what;
        Simulation sim(&again);
        sim.world().scenes().Add("Menu", [&](World& w) { BuildService(w, clips, "Audio"); });
        ASSERT_TRUE(sim.world().scenes().LoadNow("Menu"));
        EXPECT_FLOAT_EQ(c.music ? SoundManager::instance->GetBGVolume() : SoundManager::instance->GetSFXVolume(),
                        c.onSource)
            << c.what;
    }
}

TEST_F(AudioScenes, NonFiniteVolumesAreRefusedAndChangeNothing) {
    SoundManager* s = Load("Menu");
    s->SetBGVolume(0.4f);
    s->SetSFXVolume(0.8f);
    // Clamping would not be enough here: infinity would become a valid 1.0 on the source, and the
    // raw value would still go to the store. Both calls must leave source and store at the earlier
    // values and log one message each.
    s->SetBGVolume(std::numeric_limits<float>::quiet_NaN());
    s->SetSFXVolume(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(s->GetBGVolume(), 0.4f);
    EXPECT_FLOAT_EQ(s->GetSFXVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sim.prefs().GetFloat("BGVolume"), 0.4f);
    EXPECT_FLOAT_EQ(sim.prefs().GetFloat("SFXVolume"), 0.8f);
    EXPECT_EQ(sim.log().Count("needs a finite volume"), 2);
}

// ---- what plays where -----------------------------------------------------------------------

TEST_F(AudioScenes, MusicLoopsOnTheMusicSourceAndRestartsEvenWhenAlreadyPlaying) {
    SoundManager* s = Load("Menu");
    struct Case {
        const char* what;
        void (SoundManager::*play)();
        Clip expected;
    } cases[] = {
        {"menu", &SoundManager::PlayMainMenuMusic, clips.menu},
        {"gameplay", &SoundManager::PlayGameplayMusic, clips.gameplay},
    };
    for (const Case& c : cases) {
        // The second round calls play while the same clip is already running.
        for (int round = 0; round < 2; ++round) {
            (s->*c.play)();
            EXPECT_EQ(s->bgSound->clip(), c.expected) << c.what;
            EXPECT_TRUE(s->bgSound->loop()) << c.what;
            EXPECT_TRUE(s->bgSound->isPlaying()) << c.what;
            EXPECT_FLOAT_EQ(s->bgSound->time(), 0.0f) << c.what << " round " << round;
            sim.Frames(30);
            // Shows that the music really moved on, without which the 0.0 at the start of the next
            // round would prove nothing about restarting.
            EXPECT_GT(s->bgSound->time(), 0.2f) << c.what;
        }
        EXPECT_FALSE(s->sfx->isPlaying()) << c.what;
    }
}

TEST_F(AudioScenes, EffectsPlayOnceOnTheEffectsSourceOverWhatPlaysThere) {
    SoundManager* s = Load("Menu");
    struct Case {
        const char* what;
        std::function<void()> play;
        Clip expected;
    } cases[] = {
        {"PlaySoundFX", [&] { s->PlaySoundFX(clips.bell); }, clips.bell},
        {"PlayPopUpSound", [&] { s->PlayPopUpSound(); }, clips.popUp},
        {"notifySoundEffect", [&] { s->notifySoundEffect(); }, clips.notify},
        {"PlayBellRing", [&] { s->PlayBellRing(); }, clips.bell},
        {"MalePickUpOrderSound", [&] { s->MalePickUpOrderSound(); }, clips.malePick},
        {"FemalePickUpOrderSound", [&] { s->FemalePickUpOrderSound(); }, clips.femalePick},
        {"PopUpAndVibrate", [&] { s->PopUpAndVibrate(); }, clips.popUp},
    };
    Mixer& mixer = sim.world().GetSystem<AudioSystem>().mixer();
    for (const Case& c : cases) {
        // Ends the voices of the row before and lets the mixer settle, so that the count taken
        // next is a steady base.
        s->sfx->Stop();
        sim.Frame();
        const int before = mixer.activeVoices();
        c.play();
        // Called again with no frame in between, so the first voice cannot have ended: two calls
        // must add exactly two voices.
        c.play();
        EXPECT_EQ(s->lastEffect(), c.expected) << c.what;
        EXPECT_TRUE(s->sfx->isPlaying()) << c.what;
        EXPECT_EQ(mixer.activeVoices(), before + 2) << c.what << ": the second overlaps the first";
        EXPECT_FALSE(s->sfx->loop()) << c.what;
        EXPECT_FALSE(s->bgSound->isPlaying()) << c.what;
        // No music was started in this test, so a clip here would mean that an effect went through
        // the music source.
        EXPECT_EQ(s->bgSound->clip(), nullptr) << c.what;
    }
    // A one-shot ends by itself.
    sim.Seconds(1.0);
    // The last pair of effects lasts half a second, so both have run out by now.
    EXPECT_FALSE(s->sfx->isPlaying());
}

TEST_F(AudioScenes, UnsetClipsAndEmptyVoiceListsPlayNothing) {
    SoundManager* s = Load("Menu");
    s->popUpFx = nullptr;
    s->notify = nullptr;
    s->maledeliveredOrder.clear();
    s->femaledeliveredOrder.clear();
    // Drops the messages of the scene load, so the final check covers just the calls below. An
    // unset clip stays silent in the log, unlike a missing source, which warns.
    sim.log().Clear();
    s->PlaySoundFX(nullptr);
    s->PlayPopUpSound();
    s->notifySoundEffect();
    s->MaleDeliveredOrderSound();
    s->FemaleDeliveredOrderSound();
    EXPECT_FALSE(s->sfx->isPlaying());
    EXPECT_EQ(s->lastEffect(), nullptr);
    EXPECT_TRUE(sim.log().entries().empty());
}

TEST_F(AudioScenes, CustomerVoicesAreChosenWithEqualChance) {
    SoundManager* s = Load("Menu");
    // A fixed seed gives the same draws on every run, so the limits below cannot fail by chance
    // from one run to the next.
    s->SeedRandom(12345);
    s->sfx->setMute(true);
    constexpr int kPlays = 3000;
    for (auto play : {&SoundManager::MaleDeliveredOrderSound, &SoundManager::FemaleDeliveredOrderSound}) {
        std::array<int, 3> counts{};
        for (int i = 0; i < kPlays; ++i) {
            (s->*play)();
            for (size_t k = 0; k < clips.voices.size(); ++k)
                if (s->lastEffect() == clips.voices[k]) ++counts[k];
            // No frame runs in this loop, so the voices would not end by themselves.
            if (i % 50 == 0) s->sfx->Stop();  // keep the voice pool from filling up
        }
        // Every play must have picked one of the three clips; a play that left lastEffect empty
        // would make the sum fall short.
        EXPECT_EQ(counts[0] + counts[1] + counts[2], kPlays);
        for (int n : counts) {
            // Each voice is expected 1000 times in 3000 plays, with a standard deviation of about
            // 26. The limits accept 851 to 1149, nearly six deviations either way, yet still catch
            // a voice that is favoured or left out.
            EXPECT_GT(n, kPlays / 3 - 150);
            EXPECT_LT(n, kPlays / 3 + 150);
        }
    }
}

TEST(SoundManagerWithoutSources, WarnsAndPlaysNothing) {
    Simulation sim;
    Clips clips;
    sim.world().scenes().Add("Menu", [&](World& w) {
        // The clips are set but the sources are not, so the warnings can come from nothing but the
        // missing sources.
        SoundManager* s = w.CreateGameObject("Audio")->AddComponent<SoundManager>();
        s->mainMenuBgClip = clips.menu;
        s->popUpFx = clips.popUp;
    });
    ASSERT_TRUE(sim.world().scenes().LoadNow("Menu"));
    SoundManager* s = SoundManager::instance.get();
    ASSERT_TRUE(s);
    s->PlayMainMenuMusic();
    s->PlayPopUpSound();
    s->SetBGVolume(0.5f);
    // The getter reads the source and gives 0 without one, while the setter still stores 0.5 for a
    // later start.
    EXPECT_FLOAT_EQ(s->GetBGVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sim.prefs().GetFloat("BGVolume"), 0.5f);
    EXPECT_TRUE(sim.log().Contains("has no music source", LogLevel::Warning));
    EXPECT_TRUE(sim.log().Contains("no effects source for popUp", LogLevel::Warning));
}

}  // namespace
