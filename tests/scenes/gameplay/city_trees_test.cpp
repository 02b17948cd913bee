// The city's trees: the pavement in front of every restaurant's and customer's door is kept
// clear of them, so the on-foot camera sees the cook and the customer standing there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "scenes/build_list.h"
#include "scenes/gameplay/city_layout.h"
#include "scenes/gameplay/gameplay_scene.h"

using namespace engine;
namespace gp = scenes::gameplay;

namespace {

class CityTrees : public ::testing::Test {
protected:
    PreferenceStore prefs = PreferenceStore::InMemory();
    Simulation sim{&prefs};

    void SetUp() override {
        scenes::RegisterScenes(sim.world().scenes());
        ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kGameplaySceneName));
        sim.Frames(2);
    }
    // Every object under the blocks with this name.
    std::vector<Transform*> Named(const std::string& name) {
        std::vector<Transform*> found;
        GameObject* blocks = sim.world().Find("City/Blocks");
        if (!blocks) return found;
        for (Transform* t : blocks->GetComponentsInChildren<Transform>())
            if (t->gameObject()->name() == name) found.push_back(t);
        return found;
    }
    static std::vector<gp::Site> Doors() {
        std::vector<gp::Site> doors(gp::kRestaurants.begin(), gp::kRestaurants.end());
        doors.insert(doors.end(), gp::kCustomers.begin(), gp::kCustomers.end());
        return doors;
    }
};

TEST_F(CityTrees, NoTreeStandsBesideADoor) {
    const std::vector<Transform*> trunks = Named("TreeTrunk");
    ASSERT_GT(trunks.size(), 50u) << "the pavements keep their trees elsewhere";
    for (const gp::Site& door : Doors()) {
        const Vector3 d = gp::DoorOf(door);
        for (Transform* trunk : trunks) {
            const Vector3 t = trunk->position();
            const float across = std::sqrt((t.x - d.x) * (t.x - d.x) + (t.z - d.z) * (t.z - d.z));
            EXPECT_GE(across, 6.9f) << "a tree " << across << " m from " << door.name << "'s door";
        }
    }
}

}  // namespace
