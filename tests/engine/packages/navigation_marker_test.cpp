// Navigation markers: placed at the target's screen point, clamped to the edge off screen,
// hidden behind the camera, switched on and off by the game.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/packages/navigation_marker_element.h"
#include "engine/packages/navigation_marker_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Goes into edgePadding and into the expected values alike: on the 1280 by 720 screen a clamped
// marker must stay within x 40 to 1240 and y 40 to 680.
constexpr float kPad = 40;

// The raw pointers refer to objects that live in the world member. GoogleTest builds a new fixture
// for each test, so a switched camera or a changed hide distance does not carry over to the next
// one.
struct MarkerFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    NavigationMarkerSystem* system = nullptr;
    NavigationMarker* marker = nullptr;
    Image* icon = nullptr;
    Transform* target = nullptr;
    Transform* player = nullptr;

    void SetUp() override {
        world.GetSystem<GraphicsSystem>().setScreenSize(1280, 720);
        GameObject* camGo = world.CreateGameObject("Player Camera");
        camera = camGo->AddComponent<Camera>();
        player = world.CreateGameObject("Player")->transform();
        target = world.CreateGameObject("Pump")->transform();

        GameObject* hud = world.CreateGameObject("HUD");
        hud->AddComponent<RectTransform>();
        hud->AddComponent<Canvas>();
        system = hud->AddComponent<NavigationMarkerSystem>();
        system->playerCamera = camera;
        system->playerTransform = player;
        system->edgePadding = kPad;

        GameObject* m = world.CreateGameObject("Pump Marker", hud->transform());
        m->AddComponent<RectTransform>()->setSizeDelta({40, 40});
        icon = m->AddComponent<Image>();
        marker = m->AddComponent<NavigationMarker>();
        // With no offset the marker must land exactly where the camera projects the target's own
        // position, which is what the tests compare it with.
        marker->worldOffset = Vector3::zero();
        marker->target = target;
    }

    // Moves the target and runs one frame. Placement, screen position and icon state are read
    // after this call, so settings a case changes must be written before it.
    void Place(Vector3 at) {
        target->setPosition(at);
        world.Step(kFrame);
    }
    // Reads the centre back from the laid-out rectangle rather than from the marker, so a position
    // that was computed but never applied to the element shows up.
    Vector2 ElementCentre() const { return marker->GetComponent<RectTransform>()->worldRect().center(); }
};

}  // namespace

// The cases run in order on one marker, so each also checks that nothing sticks from the one
// before: the hidden case is followed by two that must show the icon again.
TEST_F(MarkerFixture, OnScreenAtTheTargetElseAtTheEdgeTowardsIt) {
    enum class Edge { None, Left, Right, Top, Bottom };
    struct Case {
        const char* what;
        Vector3 at;
        bool showBehind;
        MarkerPlacement placement;
        Edge edge;
        Vector2 pointsTo;  // direction the arrow points at the edge
    };
    // A target behind the camera has negative depth, and a plain perspective divide would mirror
    // it: {30, 0, -10} must still go to the right edge, not the left. Straight behind there is no
    // sideways direction at all, and the bottom edge with a downward arrow is expected.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, false, MarkerPlacement::OnScreen, Edge::None, {}},
        {"ahead, up and right", {2, 1, 10}, false, MarkerPlacement::OnScreen, Edge::None, {}},
        {"far right", {100, 0, 10}, false, MarkerPlacement::AtEdge, Edge::Right, {1, 0}},
        {"far left", {-100, 0, 10}, false, MarkerPlacement::AtEdge, Edge::Left, {-1, 0}},
        {"high above", {0, 100, 10}, false, MarkerPlacement::AtEdge, Edge::Top, {0, 1}},
        {"behind", {0, 0, -10}, false, MarkerPlacement::Hidden, Edge::None, {}},
        {"behind to the right, shown", {30, 0, -10}, true, MarkerPlacement::AtEdge, Edge::Right, {1, 0}},
        {"right behind, shown", {0, 0, -10}, true, MarkerPlacement::AtEdge, Edge::Bottom, {0, -1}},
    };
    for (const Case& c : cases) {
        system->showTargetsBehind = c.showBehind;
        Place(c.at);
        EXPECT_EQ(marker->placement(), c.placement) << c.what;
        EXPECT_EQ(icon->enabled(), c.placement != MarkerPlacement::Hidden) << c.what;
        // A hidden marker has no position worth comparing, so only its placement and its icon are
        // checked.
        if (c.placement == MarkerPlacement::Hidden) continue;
        const Vector2 p = marker->screenPosition();
        const Vector2 e = ElementCentre();
        EXPECT_NEAR(e.x, p.x, 0.01f) << c.what << ": the element sits where it was placed";
        EXPECT_NEAR(e.y, p.y, 0.01f) << c.what;
        if (c.placement == MarkerPlacement::OnScreen) {
            // The camera has not moved since the step, so projecting the point again here gives
            // the value the marker should have used.
            const Vector3 sp = camera->WorldToScreenPoint(c.at);
            EXPECT_NEAR(p.x, sp.x, 0.01f) << c.what;
            EXPECT_NEAR(p.y, sp.y, 0.01f) << c.what;
            continue;
        }
        // Checks only the coordinate fixed by the edge, for example x = 1280 - 40 = 1240 on the
        // right. Screen y grows upwards, so the top edge is 680 and the bottom edge 40.
        switch (c.edge) {
            case Edge::Right: EXPECT_NEAR(p.x, 1280 - kPad, 0.01f) << c.what; break;
            case Edge::Left: EXPECT_NEAR(p.x, kPad, 0.01f) << c.what; break;
            case Edge::Top: EXPECT_NEAR(p.y, 720 - kPad, 0.01f) << c.what; break;
            case Edge::Bottom: EXPECT_NEAR(p.y, kPad, 0.01f) << c.what; break;
            case Edge::None: break;
        }
        // The coordinate that runs along the edge is free, but both must stay inside the padded
        // area.
        EXPECT_GE(p.x, kPad - 0.01f) << c.what;
        EXPECT_LE(p.x, 1280 - kPad + 0.01f) << c.what;
        EXPECT_GE(p.y, kPad - 0.01f) << c.what;
        EXPECT_LE(p.y, 720 - kPad + 0.01f) << c.what;
        // An unrotated marker points up, so turning the up vector by the local rotation gives the
        // arrow's direction. Both vectors have unit length, which makes the dot product the cosine
        // of the angle between them: above 0.95 means within about 18 degrees.
        const Vector3 arrow = marker->transform()->localRotation() * Vector3::up();
        EXPECT_GT(Vector2::Dot(arrow.xy().normalized(), c.pointsTo), 0.95f) << c.what;
    }
}

// Each row sets all three inputs again, so a row depends on the previous one only through what the
// marker itself remembers.
TEST_F(MarkerFixture, SwitchedOnAndOffAndHiddenWithoutAViewpoint) {
    struct Step {
        const char* what;
        bool enabled;
        bool camera;
        // The target stands 10 units from the player, who is never moved: 0 does not hide the
        // marker, 20 does.
        float hideWithin;
        bool shown;
    };
    const Step steps[] = {
        {"on", true, true, 0, true},
        {"off by a refill", false, true, 0, false},
        {"on again by low fuel", true, true, 0, true},
        {"no player camera", true, false, 0, false},
        {"camera back", true, true, 0, true},
        {"player within the hide distance", true, true, 20, false},
    };
    for (const Step& s : steps) {
        marker->setEnabled(s.enabled);
        // Without a camera there is nothing to project with; the marker must then be hidden and
        // come back once a camera is set again.
        system->playerCamera = s.camera ? camera : nullptr;
        marker->hideWithin = s.hideWithin;
        Place({0, 0, 10});
        EXPECT_EQ(icon->enabled(), s.shown) << s.what;
        EXPECT_EQ(marker->placement() != MarkerPlacement::Hidden, s.shown) << s.what;
    }
}

// Builds its own scene instead of using the fixture, because the marker has to be off before the
// build scope closes.
TEST(NavigationMarker, AuthoredOffShowsNothingUntilSwitchedOn) {
    World world;
    world.GetSystem<GraphicsSystem>().setScreenSize(1280, 720);
    GameObject* camGo = world.CreateGameObject("Player Camera");
    auto* camera = camGo->AddComponent<Camera>();
    Transform* target = world.CreateGameObject("Pump")->transform();
    target->setPosition({0, 0, 10});
    NavigationMarker* marker = nullptr;
    Image* icon = nullptr;
    {
        // The braces end the scope before the first step, with the marker already switched off
        // inside it.
        SceneBuildScope build(world);
        GameObject* hud = world.CreateGameObject("HUD");
        hud->AddComponent<RectTransform>();
        hud->AddComponent<Canvas>();
        hud->AddComponent<NavigationMarkerSystem>()->playerCamera = camera;
        GameObject* m = world.CreateGameObject("Pump Marker", hud->transform());
        m->AddComponent<RectTransform>()->setSizeDelta({40, 40});
        icon = m->AddComponent<Image>();
        marker = m->AddComponent<NavigationMarker>();
        marker->worldOffset = Vector3::zero();
        marker->target = target;
        marker->setEnabled(false);
    }
    world.Step(kFrame);
    // The test never touches the icon's own enabled flag, so a disabled icon can only be the
    // marker's or the system's doing.
    EXPECT_FALSE(icon->enabled()) << "switched off in the scene: nothing drawn";
    marker->setEnabled(true);
    world.Step(kFrame);
    EXPECT_TRUE(icon->enabled()) << "the first switch-on shows it";
}

TEST_F(MarkerFixture, FollowsTheCameraItIsGivenThisFrame) {
    Place({0, 0, 10});
    // The view turns to the right in the same frame: the target is now left of the centre.
    GameObject* other = world.CreateGameObject("Bike Camera");
    Camera* bikeCam = other->AddComponent<Camera>();
    other->transform()->setRotation(Quaternion::Euler(0, 20, 0));
    // Given after one frame with the first camera and before the next step, so a marker that kept
    // last frame's camera would stay at the centre, x = 640.
    system->playerCamera = bikeCam;
    world.Step(kFrame);
    EXPECT_EQ(marker->placement(), MarkerPlacement::OnScreen);
    // Turned 20 degrees to the right, the view has the target 20 degrees left of its axis: clearly
    // off centre, yet still on the screen.
    EXPECT_LT(marker->screenPosition().x, 640 - 10);
    EXPECT_NEAR(marker->screenPosition().x, bikeCam->WorldToScreenPoint({0, 0, 10}).x, 0.01f);
}
