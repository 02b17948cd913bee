// The on-foot view: drags turn the orbit within its pitch limits, an obstacle behind the player
// pulls the camera in (never closer than minDistance), a pause freezes it, a placement after a
// teleport puts it behind the player at once, and the drag and joystick hints run once.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/sim/simulation.h"
#include "engine/ui/pointer_event_data.h"
#include "game/Scripts/camera_drag_area.h"
#include "game/Scripts/camera_follow.h"
#include "game/Scripts/ui_manager.h"
#include "scenes/common/kit.h"

using namespace engine;
namespace kit = scenes::kit;

namespace {

struct OnFoot {
    explicit OnFoot(Simulation& s) : sim(s) {
        World& w = sim.world();
        SceneBuildScope scope(w);
        GameObject* hud = w.CreateGameObject("HUD");
        ui = hud->AddComponent<UIManager>();
        ui->mobileDrag = w.CreateGameObject("DragHint", hud->transform());
        ui->useJoystick = w.CreateGameObject("JoystickHint", hud->transform());
        ui->playerJoyStick = w.CreateGameObject("Joystick", hud->transform());
        ui->useJoystick->SetActive(false);
        player = w.CreateGameObject("Player");
        GameObject* cam = w.CreateGameObject("PlayerCamera");
        cam->transform()->SetPositionAndRotation({0, 5, -20}, Quaternion::Euler(20, 0, 0));
        follow = cam->AddComponent<CameraFollow>();
        follow->Player = player->transform();
        drag = w.CreateGameObject("DragArea", hud->transform())->AddComponent<CameraDragArea>();
        drag->cameraFollow = follow;
    }
    Vector3 Pivot() const { return player->transform()->position() + Vector3::up() * follow->height; }
    Vector3 Camera() const { return follow->transform()->position(); }
    Vector3 Wanted(float dist) const {
        return player->transform()->position() - (follow->OrbitRotation() * Vector3::forward()) * dist +
               Vector3::up() * follow->height;
    }
    void Drag(Vector2 from, Vector2 to) {
        PointerEventData e;
        e.position = from;
        drag->OnPointerDown(e);
        e.position = to;
        drag->OnDrag(e);
        drag->OnPointerUp(e);
    }

    Simulation& sim;
    UIManager* ui = nullptr;
    GameObject* player = nullptr;
    CameraFollow* follow = nullptr;
    CameraDragArea* drag = nullptr;
};

TEST(CameraFollowDrag, TurnsByTheDragWithinThePitchLimits) {
    Simulation sim;
    OnFoot f(sim);
    sim.Frame();
    struct Case {
        Vector2 delta;
        float yaw, pitch;  // after the drag, from yaw 0 and pitch 20
    } cases[] = {
        {{100, 0}, 4, 20},       // right: 100 x 2 x 0.02
        {{0, 1000}, 0, 10},      // upward lowers the pitch, down to the lower limit
        {{0, -2000}, 0, 80},     // downward raises it, up to the upper limit
        {{-50, -250}, -2, 30},
    };
    for (const Case& c : cases) {
        f.follow->x = 0;
        f.follow->y = 20;
        f.Drag({400, 300}, Vector2(400, 300) + c.delta);
        EXPECT_FLOAT_EQ(f.follow->x, c.yaw) << c.delta.x << "," << c.delta.y;
        EXPECT_FLOAT_EQ(f.follow->y, c.pitch) << c.delta.x << "," << c.delta.y;
    }

    // A drag that did not start on the area turns nothing.
    PointerEventData stray;
    stray.position = {900, 100};
    f.drag->OnDrag(stray);
    EXPECT_FLOAT_EQ(f.follow->x, -2);
}

TEST(CameraFollowDistance, AWallBehindPullsTheCameraInButNeverCloserThanTheMinimum) {
    Simulation sim;
    OnFoot f(sim);
    sim.Frame();
    struct Case {
        float wallZ;     // a wall across the view behind the player (the camera looks along +z)
        float distance;  // the wanted distance
        float expected;  // -1: the sphere cast's hit distance less 0.05
    } cases[] = {
        {-30, 5, 5},       // nothing in the way
        {-3, 5, -1},       // the wall, within the distance
        {-0.6f, 5, 0.5f},  // hard against the player: the minimum
        {-30, 0.2f, 0.5f}, // the near setting below the minimum keeps the minimum
    };
    for (const Case& c : cases) {
        GameObject* wall;
        {
            SceneBuildScope scope(sim.world());
            wall = kit::Make(sim.world(), "Wall").At({0, 2, c.wallZ - 0.1f}).BoxCollider({40, 10, 0.2f});
        }
        f.follow->distance = c.distance;
        sim.Seconds(3);
        float expected = c.expected;
        if (expected < 0) {
            const Vector3 along = (f.Wanted(c.distance) - f.Pivot());
            RaycastHit hit;
            ASSERT_TRUE(Physics::SphereCast(f.Pivot(), f.follow->collisionRadius, along.normalized(), hit, along.magnitude()));
            expected = hit.distance - 0.05f;
            EXPECT_LT(expected, c.distance);
        }
        EXPECT_NEAR(f.follow->currentDistance, expected, 0.01f) << c.wallZ;
        EXPECT_NEAR(Vector3::Distance(f.Camera(), f.Pivot()), expected, 0.02f) << c.wallZ;
        Destroy(wall);
        sim.Frame();
    }
}

TEST(CameraFollowPlacement, APauseFreezesItAndAPlacementAfterATeleportIsImmediate) {
    Simulation sim;
    OnFoot f(sim);
    sim.Seconds(2);
    const Vector3 settled = f.Camera();
    EXPECT_LT(Vector3::Distance(settled, f.Wanted(5)), 0.05f);

    Time::setTimeScale(0);
    f.follow->x = 90;
    f.player->transform()->setPosition({3, 0, 3});
    sim.Frames(10);
    EXPECT_EQ(f.Camera(), settled) << "paused: no scaled time, no move";
    Time::setTimeScale(1);

    // The dismount puts the player somewhere else; the camera follows there in one go.
    f.player->transform()->setPosition({120, 0, -40});
    f.follow->PlaceBehindPlayer();
    EXPECT_LT(Vector3::Distance(f.Camera(), f.Wanted(5)), 0.001f);
    sim.Frame();
    EXPECT_LT(Vector3::Distance(f.Camera(), f.Wanted(5)), 0.05f) << "no sweep from the old place";
}

TEST(CameraFollowTutorial, TheDragHintThenTheJoystickHintEachOnce) {
    {
        Simulation sim;
        OnFoot f(sim);
        sim.Frame();
        EXPECT_TRUE(f.ui->mobileDrag->activeSelf());
        EXPECT_FALSE(f.ui->playerJoyStick->activeSelf());
        f.Drag({10, 10}, {60, 10});
        EXPECT_EQ(sim.prefs().GetInt(CameraFollow::kDragFlagKey, 0), 1);
        EXPECT_FALSE(f.ui->mobileDrag->activeSelf());
        EXPECT_TRUE(f.ui->playerJoyStick->activeSelf());
        EXPECT_TRUE(f.ui->useJoystick->activeSelf());

        PointerEventData touch;
        f.ui->playerJoyStick->AddComponent<JoystickTutorial>()->OnPointerDown(touch);
        EXPECT_EQ(sim.prefs().GetInt(CameraDragArea::kJoystickFlagKey, 0), 1);
        EXPECT_FALSE(f.ui->useJoystick->activeSelf());
    }
    // A later scene with both flags stored: the joystick, no hints.
    Simulation sim;
    sim.prefs().SetInt(CameraFollow::kDragFlagKey, 1);
    sim.prefs().SetInt(CameraDragArea::kJoystickFlagKey, 1);
    OnFoot f(sim);
    sim.Frame();
    EXPECT_FALSE(f.ui->mobileDrag->activeSelf());
    EXPECT_TRUE(f.ui->playerJoyStick->activeSelf());
    f.Drag({10, 10}, {60, 10});
    EXPECT_FALSE(f.ui->useJoystick->activeSelf());
}

}  // namespace
