#pragma once
// The gameplay HUD: one screen canvas holding every element the hub (UIManager) lists, laid out
// for a phone held sideways and scaled from 1280 x 720. The builder returns the hub and the
// elements the rest of the scene wires to its own components (the bikes' hold buttons, the
// throttle's pointer events, the shop rows).
class UIManager;

namespace engine {
class World;
}  // namespace engine

namespace scenes::gameplay {

struct GameplayHud {
    UIManager* ui = nullptr;
};

GameplayHud BuildGameplayHud(engine::World& world);

}  // namespace scenes::gameplay
