// Every scene of the build list, as built, leaves no required reference unset: a new scene or a
// new required field shows up here by name the moment a wire is missing.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/required_references.h"
#include "engine/sim/simulation.h"
#include "game/bike/bike_input_provider.h"
#include "scenes/build_list.h"

using namespace engine;

namespace {

TEST(SceneRequiredReferences, EveryBuiltSceneSetsThemAll) {
    Simulation probe;
    scenes::RegisterScenes(probe.world().scenes());
    const int count = probe.world().scenes().sceneCount();
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        // A fresh world per scene: what one scene leaves behind can't hide another's gaps.
        Simulation sim;
        scenes::RegisterScenes(sim.world().scenes());
        ASSERT_TRUE(sim.world().scenes().LoadNow(i)) << "scene " << i;
        for (const UnsetReference& unset : FindUnsetReferences(sim.world())) ADD_FAILURE() << Describe(unset);
    }
}

TEST(SceneRequiredReferences, AnUnsetOneIsNamedWithItsSceneObjectAndField) {
    Simulation sim;
    sim.world().scenes().Add("Fixture", [](World& w) {
        GameObject* bike = w.CreateGameObject("Bike");
        w.CreateGameObject("Input", bike->transform())->AddComponent<Torvik_Pro::BikeInputProvider>();
    });
    ASSERT_TRUE(sim.world().scenes().LoadNow("Fixture"));
    const std::vector<UnsetReference> found = FindUnsetReferences(sim.world());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].scene, "Fixture");
    EXPECT_EQ(found[0].objectPath, "Bike/Input");
    EXPECT_EQ(found[0].component, "BikeInputProvider");
    EXPECT_EQ(found[0].field, "torvikBikeControllerPro");
}

}  // namespace
