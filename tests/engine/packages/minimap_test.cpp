// Minimap: the route display, which camera the renderer shows, and item icons.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/line_renderer.h"
#include "engine/packages/minimap_camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/minimap_layer.h"
#include "engine/packages/minimap_renderer.h"
#include "engine/packages/minimap_route.h"
#include "engine/packages/navmesh_mesh.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

Transform* MakePoint(World& world, const char* name, Vector3 p) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->setPosition(p);
    return go->transform();
}

// 20 m square floor with a wall across it, open beyond x = 4.
std::shared_ptr<Navmesh> WalledNavmesh() {
    std::vector<Vector3> v{{-10, 0, -10}, {10, 0, -10}, {-10, 0, 10}, {10, 0, 10}};
    // Two triangles wound so that their normals point up, making the floor a surface to walk on.
    std::vector<int> idx{0, 2, 1, 2, 3, 1};
    // Index of the first wall corner. It must be read before the corners are appended, while the
    // list still holds just the 4 floor corners.
    const int b = static_cast<int>(v.size());
    // A box from x -10..4, z -0.3..0.3, 2 m high: its top and four sides, wound to face out.
    const float x0 = -10, x1 = 4, z0 = -0.3f, z1 = 0.3f, h = 2;
    // Corner numbers add up from their place: 1 for the x1 side, 2 for the top, 4 for the z1 side.
    // For example, b + 6 is x0, top, z1. The triangle list below depends on this order.
    v.insert(v.end(), {{x0, 0, z0}, {x1, 0, z0}, {x0, h, z0}, {x1, h, z0}, {x0, 0, z1}, {x1, 0, z1}, {x0, h, z1}, {x1, h, z1}});
    idx.insert(idx.end(), {b + 2, b + 6, b + 3, b + 6, b + 7, b + 3,    // top
                           b + 0, b + 2, b + 1, b + 2, b + 3, b + 1,    // -z side
                           b + 4, b + 5, b + 6, b + 5, b + 7, b + 6,    // +z side
                           b + 1, b + 3, b + 5, b + 3, b + 7, b + 5,    // +x end
                           b + 0, b + 4, b + 2, b + 4, b + 6, b + 2});  // -x end
    auto nav = std::make_shared<Navmesh>();
    EXPECT_TRUE(nav->Bake(v, idx));
    return nav;
}

}  // namespace

// ---- route ---------------------------------------------------------------------------------------

TEST(MinimapRoute, ShowsALineFromStartToDestinationAndNothingForOnePoint) {
    enum class Nav { None, Walled };
    struct Case {
        const char* what;
        Vector3 start, end;
        bool sameTransform;
        Nav nav;
        bool shown;
        bool detour;  // more than the two end points
    };
    // The straight line at x = 0 hits the wall, which ends at x = 4, so the walled route needs
    // extra points. A destination at z = 90 is far beyond the floor edge at 10, so no path exists
    // and the line goes straight there.
    const Case cases[] = {
        {"start == destination (one transform)", {1, 0, 1}, {1, 0, 1}, true, Nav::None, false, false},
        {"two transforms at one place", {1, 0, 1}, {1, 0, 1}, false, Nav::None, false, false},
        {"no navmesh: straight line", {0, 0, -5}, {0, 0, 5}, false, Nav::None, true, false},
        {"navmesh: around the wall", {0, 0, -5}, {0, 0, 5}, false, Nav::Walled, true, true},
        {"navmesh, destination off it: straight line", {0, 0, -5}, {0, 0, 90}, false, Nav::Walled, true, false},
    };
    Log::SetEcho(false);
    for (const Case& c : cases) {
        // A new world per row keeps a line shown by one case from being found by the next.
        World world;
        auto* route = world.CreateGameObject("Routes")->AddComponent<MinimapRoute>();
        route->startPoint = MakePoint(world, "start", c.start);
        // One transform used for both ends and two transforms at the same place are separate
        // cases, and both must show nothing.
        route->destinationPoint = c.sameTransform ? route->startPoint.get() : MakePoint(world, "end", c.end);
        if (c.nav == Nav::Walled) route->navmesh = WalledNavmesh();
        route->ComputeAndShow();

        EXPECT_EQ(route->showing(), c.shown) << c.what;
        if (!c.shown) {
            EXPECT_TRUE(route->points().empty()) << c.what;
            continue;
        }
        LineRenderer* line = route->line();
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(line->gameObject()->layer(), kMinimapLayer) << c.what;
        EXPECT_EQ(line->positionCount() > 2, c.detour) << c.what;
        // The line is drawn heightAbove over the ground, so its end points are compared with the
        // raised positions.
        const Vector3 lift{0, route->heightAbove, 0};
        EXPECT_LT(Vector3::Distance(line->GetPosition(0), c.start + lift), 0.3f) << c.what;
        EXPECT_LT(Vector3::Distance(line->GetPosition(line->positionCount() - 1), c.end + lift), 0.3f) << c.what;
    }
    Log::SetEcho(true);
}

TEST(MinimapRoute, ResetToOnePointHidesAndAMissingPointChangesNothing) {
    World world;
    auto* route = world.CreateGameObject("Routes")->AddComponent<MinimapRoute>();
    Transform* dummy = MakePoint(world, "dummy", {0, 0, 0});
    route->startPoint = MakePoint(world, "vehicle", {0, 0, 0});
    route->destinationPoint = MakePoint(world, "restaurant", {30, 0, 10});
    route->ComputeAndShow();
    ASSERT_TRUE(route->showing());

    // The capture must exist before the call that logs the warning.
    LogCapture log;
    Log::SetEcho(false);
    // A missing point leaves the previous route on show, still the straight line of two positions.
    // Hiding it takes the same transform at both ends, as done further down.
    route->destinationPoint = nullptr;
    route->ComputeAndShow();
    Log::SetEcho(true);
    EXPECT_TRUE(log.Contains("destination point missing", LogLevel::Warning));
    EXPECT_TRUE(route->showing());
    EXPECT_EQ(route->line()->positionCount(), 2);

    route->startPoint = dummy;
    route->destinationPoint = dummy;
    route->ComputeAndShow();
    EXPECT_FALSE(route->showing());
    // The line component is kept and switched off, not removed.
    EXPECT_FALSE(route->line()->enabled());
}

// ---- renderer and cameras ---------------------------------------------------------------------

TEST(MinimapRenderer, ShowsOneCameraAtATimeAndOnlyThatOneDraws) {
    World world;
    Transform* bike = MakePoint(world, "bike", {10, 0, 5});
    Transform* player = MakePoint(world, "player", {-4, 0, 2});
    auto* bikeMap = world.CreateGameObject("bike map")->AddComponent<MinimapCamera>();
    bikeMap->setTarget(bike);
    auto* playerMap = world.CreateGameObject("player map")->AddComponent<MinimapCamera>();
    playerMap->setTarget(player);
    auto* renderer = world.CreateGameObject("Minimap")->AddComponent<MinimapRenderer>();
    GraphicsSystem& graphics = world.GetSystem<GraphicsSystem>();
    EXPECT_FALSE(bikeMap->camera()->enabled()) << "nothing drawn before a renderer shows it";

    // Follows the chain from the UI image to its sprite, then by texture id to the graphics entry
    // and its render target. A missing link gives null. This checks what the image really
    // displays, not just what the renderer reports.
    const auto shownTexture = [&]() -> RenderTexturePtr {
        const SpriteRef& sprite = renderer->image()->sprite();
        if (!sprite) return nullptr;
        const GraphicsSystem::TextureEntry* e = graphics.FindTexture(sprite->textureId);
        return e ? e->target : nullptr;
    };
    struct Step {
        MinimapCamera* show;
        MinimapCamera* expected;
    };
    // The third step goes back to a camera shown before, which must be switched on again. The last
    // passes null, which must leave the bike map as it was.
    const Step steps[] = {{bikeMap, bikeMap}, {playerMap, playerMap}, {bikeMap, bikeMap}, {nullptr, bikeMap}};
    Log::SetEcho(false);
    for (const Step& s : steps) {
        renderer->Show(s.show);
        world.Step(kFrame);
        EXPECT_EQ(renderer->shownCamera(), s.expected);
        EXPECT_EQ(shownTexture(), s.expected->targetTexture());
        // Checking both cameras after each step shows that the one no longer shown is also turned
        // off, so it costs no drawing.
        EXPECT_EQ(bikeMap->camera()->enabled(), s.expected == bikeMap);
        EXPECT_EQ(playerMap->camera()->enabled(), s.expected == playerMap);
    }
    Log::SetEcho(true);

    // The shown camera hangs over its target, looking straight down, orthographic.
    Camera* cam = bikeMap->camera();
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->targetTexture, bikeMap->targetTexture());
    // The bike map is still the shown one after the last step above, so it is the one expected to
    // follow. Its height counts from the target, giving y = 1 + height.
    bike->setPosition({20, 1, -3});
    world.Step(kFrame);
    const Vector3 p = cam->transform()->position();
    EXPECT_NEAR(p.x, 20, 1e-4f);
    EXPECT_NEAR(p.y, 1 + bikeMap->height, 1e-4f);
    EXPECT_NEAR(p.z, -3, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(cam->transform()->forward(), Vector3::down()), 1, 1e-4f);
}

// ---- items ------------------------------------------------------------------------------------

TEST(MinimapItem, IconFollowsAndShowsOnlyWhileEnabledAndActive) {
    World world;
    GameObject* van = world.CreateGameObject("van");
    van->transform()->setPosition({3, 0, 7});
    auto* item = van->AddComponent<MinimapItem>();
    // One step has to run before the icon is looked up.
    world.Step(kFrame);
    ASSERT_NE(item->icon(), nullptr);
    EXPECT_TRUE(item->iconVisible());
    EXPECT_EQ(item->icon()->layer(), kMinimapLayer);

    // With 20 degrees of pitch, an offset along the van's own up would lean sideways. The icon
    // must instead sit straight above it, at y = 2 + heightAbove.
    van->transform()->SetPositionAndRotation({-5, 2, 1}, Quaternion::Euler(20, 90, 0));
    world.Step(kFrame);
    const Transform* icon = item->icon()->transform();
    EXPECT_NEAR(Vector3::Distance(icon->position(), {-5, 2 + item->heightAbove, 1}), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(icon->up(), Vector3::up()), 1, 1e-4f) << "the van's pitch never tilts the icon";

    struct Step {
        const char* what;
        bool componentEnabled, objectActive, visible;
    };
    // The icon shows when both flags are true. The row that shows the object while the item is
    // disabled matters most: activating the object must not bring the icon back.
    const Step steps[] = {
        {"disabled", false, true, false},
        {"enabled again", true, true, true},
        {"object hidden", true, false, false},
        {"object hidden, then disabled", false, false, false},
        {"object shown while disabled", false, true, false},
        {"both on", true, true, true},
    };
    for (const Step& s : steps) {
        item->setEnabled(s.componentEnabled);
        van->SetActive(s.objectActive);
        world.Step(kFrame);
        EXPECT_EQ(item->iconVisible(), s.visible) << s.what;
    }

    // Taken before the item is destroyed, because item must not be used afterwards. The reference
    // turns false once the icon object is gone, so it can be tested without touching a dead
    // pointer.
    Ref<GameObject> iconRef = item->icon();
    Destroy(item);
    // Two steps leave room for the icon to go one frame after its item.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_FALSE(iconRef) << "the icon goes with its item";
}
