/*
 * Assembles the start scene in code: services and camera first, then an id holder, then one canvas
 * carrying two full-screen panels. Two helpers each build a panel's object tree and hand back its
 * root, which the consent controller keeps in a field. The privacy panel's buttons call that
 * controller's methods, so it has to exist before the panel is built.
 */
#include "scenes/first/first_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/AdsScripts/ads_consent_first_controller.h"
#include "scenes/common/ad_services.h"
#include "scenes/common/audio_service.h"
#include "scenes/common/stage.h"
#include "scenes/common/ui_elements.h"
#include "scenes/common/ui_layout.h"

namespace scenes {

using namespace engine;

namespace {

constexpr Color kBackdrop{0.98f, 0.55f, 0.16f, 1};
constexpr Color kBackdropBand{0.86f, 0.36f, 0.10f, 1};
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kCard{0.10f, 0.12f, 0.18f, 0.97f};
constexpr Color kAcceptFill{0.18f, 0.72f, 0.32f, 1};
constexpr Color kLinkFill{0.22f, 0.30f, 0.45f, 1};

// The splash screen: the game's name over a warm backdrop while the menu is waited for.
GameObject* BuildSplash(World& world, Transform* canvas) {
    Image* splash = kit::Panel(world, "UserSplash", canvas, kit::Stretched(), kBackdrop);
    Transform* s = splash->transform();
    kit::Panel(world, "Band", s, kit::Pinned(kit::anchor::kCentre, 0, 10, 2000, 220), kBackdropBand);
    // Centred rects reach half their height either way: the title covers 40 ± 65, so -25 to 105,
    // and the tagline -50 ± 25, so -75 to -25. They meet at -25, inside the band's -100 to 120.
    kit::Label(world, "Title", s, kit::Centred(1000, 130, 0, 40), "RIDER RUSH", {96});
    kit::Label(world, "Tagline", s, kit::Centred(1000, 50, 0, -50), "Hot food. Fast wheels. Happy customers.", {30});
    kit::Label(world, "Loading", s, kit::Pinned(kit::anchor::kBottom, 0, 60, 600, 40), "Loading...",
               {26, kit::colour::kTextSoft});
    return splash->gameObject();
}

// The privacy panel: what the player agrees to, the policy link and the accept button.
GameObject* BuildPrivacyPanel(World& world, Transform* canvas, AdsConsentFirstController& consent) {
    Image* dim = kit::Panel(world, "PrivacyPolicy", canvas, kit::Stretched(), kDim);
    Image* card = kit::Panel(world, "Card", dim->transform(), kit::Centred(760, 440), kCard);
    Transform* c = card->transform();
    kit::Label(world, "Title", c, kit::Pinned(kit::anchor::kTop, 0, -60, 680, 60), "Before you ride", {44});
    const kit::TextStyle body{24, kit::colour::kTextSoft};
    // The text is broken by hand, one label a row; each y drops by the row height of 36, so the
    // rows touch and the last ends 242 + 36 = 278 below the card's top.
    kit::Label(world, "Line1", c, kit::Pinned(kit::anchor::kTop, 0, -134, 680, 36),
               "Rider Rush is free to play and shows ads.", body);
    kit::Label(world, "Line2", c, kit::Pinned(kit::anchor::kTop, 0, -170, 680, 36),
               "Ads may use data from this device to measure and", body);
    kit::Label(world, "Line3", c, kit::Pinned(kit::anchor::kTop, 0, -206, 680, 36),
               "personalise what you see. Tap Accept to agree", body);
    kit::Label(world, "Line4", c, kit::Pinned(kit::anchor::kTop, 0, -242, 680, 36),
               "to the Privacy Policy and start the game.", body);
    // The buttons' tops are 70 + 76 = 146 above the card's bottom, 294 below its top, which leaves
    // 16 under the text.
    kit::TextButton(world, "PrivacyButton", c, kit::Pinned(kit::anchor::kBottom, -170, 70, 280, 76),
                    "Privacy Policy", {kLinkFill, {26, kit::colour::kText}}, &consent,
                    &AdsConsentFirstController::PrivacyOpen);
    kit::TextButton(world, "AcceptButton", c, kit::Pinned(kit::anchor::kBottom, 170, 70, 280, 76), "Accept",
                    {kAcceptFill, {30, kit::colour::kText}}, &consent, &AdsConsentFirstController::UserSplashScreen);
    // The dim layer is the root, so hiding the returned object takes the card with it.
    return dim->gameObject();
}

}  // namespace

void BuildFirstScene(World& world) {
    kit::AddAudioService(world);
    kit::AddAdServices(world);
    kit::AddMainCamera(world, {{0, 2, -6}, {0, 1, 0}});

    GameObject* idHolder = world.CreateGameObject("GameId");
    // Inactive while the component is added and filled, so the object becomes active with its id
    // already set.
    idHolder->SetActive(false);
    idHolder->AddComponent<GameId>()->gameid = "rider-rush";
    idHolder->SetActive(true);

    GameObject* canvas = kit::ScreenCanvas(world, "SplashCanvas");
    auto* consent = world.CreateGameObject("AdsConsentFirstController")->AddComponent<AdsConsentFirstController>();
    // Both panel fields are filled after AddComponent has returned, so nothing that runs inside
    // that call can rely on them.
    consent->UserSplash = BuildSplash(world, canvas->transform());
    consent->privacyPolicySplash = BuildPrivacyPanel(world, canvas->transform(), *consent);
}

void RegisterFirstScene(SceneRegistry& registry) { registry.Add(kFirstSceneName, BuildFirstScene); }

}  // namespace scenes
