#pragma once
// The first scene's consent splash: on a first run the privacy panel waits for the player's
// accept; once consent is stored the splash screen shows and the main menu (build index 1)
// follows 7 s later. It waits for neither the ad SDKs nor the remote configuration, which go on
// in the background on the ad manager's object and outlive this scene.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class AdsConsentFirstController : public engine::Component {
public:
    engine::Ref<engine::GameObject> UserSplash;
    engine::Ref<engine::GameObject> privacyPolicySplash;

    // The privacy panel's accept control; also called at start when consent was given before.
    void UserSplashScreen();
    // Opens the fetched privacy link (empty until the fetch has answered).
    void PrivacyOpen();

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;

    static constexpr float kSplashSeconds = 5;
    static constexpr float kMenuDelaySeconds = 2;
    static constexpr int kMainMenuBuildIndex = 1;

private:
    engine::Routine MainMenu();
    bool menuRoutineStarted_ = false;
};

// Writes the scene's game id to the log and the preference store at creation.
class GameId : public engine::Component {
public:
    std::string gameid;

    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
