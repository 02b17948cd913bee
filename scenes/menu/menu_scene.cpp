#include "scenes/menu/menu_scene.h"

#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/AdsScripts/ads_manager.h"
#include "game/Scripts/main_menu_manager.h"
#include "scenes/common/ad_services.h"
#include "scenes/common/audio_service.h"
#include "scenes/menu/menu_builder.h"

namespace scenes {

using namespace engine;

void BuildMenuScene(World& world) {
    kit::AddAudioService(world);
    // Opened on its own (a test, or --scene MianMenu) the menu brings the first scene's ad
    // services, without the consent wait only the splash can answer; otherwise the first
    // scene's live on and serve it.
    if (!Ads_Manager::instance.get()) kit::AddAdServices(world, {.waitForConsent = false});
    const menu::MenuStage stage = menu::BuildMenuStage(world);

    auto* hub = world.CreateGameObject("MainMenuManager")->AddComponent<MainMenuManager>();
    hub->CoinsParticles = stage.coinsParticles;
    const menu::MenuCanvas canvases = menu::BuildMenuCanvases(world);
    GameObject* coinsHolder = nullptr;
    menu::BuildTopBar(world, canvases, *hub, coinsHolder);
    GameObject* shovelPanel = menu::BuildShovelPanel(world, canvases, *hub, stage, coinsHolder);
    menu::BuildCharacterPanel(world, canvases, *hub, stage);
    menu::BuildMainPanels(world, canvases, *hub, stage, shovelPanel);
    menu::CoverWhileOpen(*shovelPanel, hub->mainMenu.get());
    menu::BuildDailyRewardPanel(world, canvases, *hub);
    menu::BuildLoadingScreen(world, canvases, *hub);

    // Drawn in child order: the windows that open over the main menu go last.
    for (GameObject* over : {shovelPanel, hub->dailyRewardPanel.get(), hub->settingPanel.get(), hub->exitPanel.get()})
        over->transform()->SetAsLastSibling();
}

void RegisterMenuScene(SceneRegistry& registry) { registry.Add(kMenuSceneName, BuildMenuScene); }

}  // namespace scenes
