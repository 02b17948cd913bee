#include "scenes/gameplay/gameplay_hud.h"

#include "engine/core/game_object.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"

namespace scenes::gameplay {

GameplayHud BuildGameplayHud(engine::World& world) {
    GameplayHud hud;
    engine::GameObject* canvas = kit::ScreenCanvas(world, "HUD");
    hud.ui = canvas->AddComponent<UIManager>();
    return hud;
}

}  // namespace scenes::gameplay
