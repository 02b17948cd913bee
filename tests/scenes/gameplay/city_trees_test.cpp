// The city's trees: the pavement in front of every restaurant's and customer's door is kept
// clear of them, so the on-foot camera sees the cook and the customer standing there; and their
// crowns are solid, so the on-foot camera pulls in before one comes between it and the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/sim/teleport.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/game_manager.h"
#include "scenes/gameplay/city_layout.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

using namespace engine;
namespace gp = scenes::gameplay;

namespace {

class CityTrees : public gameplay_fixture::GameplayScene {
protected:
    void SetUp() override { Load(); }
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

TEST_F(CityTrees, EveryTreeHasACrownTheWalkerAndTheCameraMeet) {
    const std::vector<Transform*> trunks = Named("TreeTrunk");
    const std::vector<Transform*> crowns = Named("TreeCrown");
    ASSERT_EQ(crowns.size(), trunks.size());
    for (Transform* crown : crowns) {
        const auto* ball = crown->gameObject()->GetComponent<SphereCollider>();
        ASSERT_NE(ball, nullptr);
        EXPECT_FALSE(ball->isTrigger());
        EXPECT_GT(crown->position().y, 1.5f) << "above a walker's shoulders, below the leaves' top";
    }
}

// A pavement tree straight behind the player on the street: the camera behind them comes in
// to this side of the crown instead of looking through the leaves.
TEST_F(CityTrees, TheOnFootCameraPullsInBeforeACrown) {
    GameManager* hub = GameManager::instance.get();
    ASSERT_TRUE(hub && hub->playerFollowCamera.get());
    CameraFollow* view = hub->playerFollowCamera.get();
    Transform* crown = nullptr;
    for (Transform* c : Named("TreeCrown"))
        if (std::abs(c->gameObject()->GetComponent<SphereCollider>()->radius() - 1.02f) < 0.01f) crown = c;  // a pavement one
    ASSERT_NE(crown, nullptr);
    const float out = crown->localPosition().z > 0 ? 1.0f : -1.0f;  // the pavement trees stand on the blocks' z sides
    const Vector3 tree(crown->position().x, 0, crown->position().z);
    TeleportObject(*hub->player.get(), tree + Vector3(0, 0.05f, out * 2.5f));
    view->x = out > 0 ? 0.0f : 180.0f;  // looking out into the street, the tree behind
    view->y = 20;
    sim.Seconds(1.5);
    EXPECT_LT(view->currentDistance, 2.2f) << "the camera stays on the player's side of the crown";
    EXPECT_GE(view->currentDistance, view->minDistance);
}

}  // namespace
