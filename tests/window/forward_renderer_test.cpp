// What the forward renderer draws, read back pixel by pixel: the sky dome against the exact
// gradient, a material's fog switch, the sun's shadow (no acne on lit faces, the set strength
// in the umbra, a soft edge between), and the shadow map kept for still casters against one
// drawn afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/window_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sky_dome.h"
#include "tests/window/window_test_support.h"

using namespace engine;
using namespace windowtest;

namespace {

// Runs the window loop for a few frames and keeps the last picture.
Picture Render(World& world) {
    // The loop runs until frame 2, whose pixels fill pic; returning false from afterRender then
    // ends the run. The hook writes through references, so pic has to outlive RunWindow. A failed
    // read only records a failure and still returns, which is why callers assert the width before
    // they index into the pixels.
    Picture pic;
    app::AppArgs args;
    args.windowed = true;
    app::WindowHooks hooks;
    hooks.fixedFrameDt = 1.0 / 30.0;
    hooks.afterRender = [&](int frame, World&, Renderer& r) {
        if (frame < 2) return true;
        EXPECT_TRUE(r.ReadPixels(pic.rgba, pic.width, pic.height));
        return false;
    };
    EXPECT_EQ(app::RunWindow(args, world, hooks), 0);
    return pic;
}

// One pixel (engine screen space, y up), 0..255.
void Pixel(const Picture& pic, int x, int y, int out[3]) {
    // Rows are stored top down while y counts from the bottom: in a picture 720 rows high, y 0
    // reads row 719. Nothing is clamped, so x and y must lie inside the picture. Each pixel takes
    // four bytes, and the fourth is not copied out.
    const size_t row = static_cast<size_t>(pic.height - 1 - y);
    const uint8_t* p = &pic.rgba[(row * static_cast<size_t>(pic.width) + static_cast<size_t>(x)) * 4];
    for (int k = 0; k < 3; ++k) out[k] = p[k];
}

// The result is the largest error of the three channels, not their sum, so a tolerance of 2 allows
// each channel two levels. The expected channel is rounded to the nearest level first: 0.5 becomes
// 128. Alpha takes no part.
int MaxDifference(const int a[3], const Color& c) {
    const float e[3] = {c.r, c.g, c.b};
    int worst = 0;
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - static_cast<int>(std::lround(e[k] * 255))));
    return worst;
}

Camera* AddCamera(World& world, const Vector3& at, const Vector3& lookAt) {
    GameObject* go = world.CreateGameObject("Camera");
    go->setTag("MainCamera");
    // The position comes before LookAt, because the direction to the target is worked out from
    // where the camera stands.
    go->transform()->setPosition(at);
    go->transform()->LookAt(lookAt);
    Camera* cam = go->AddComponent<Camera>();
    cam->farClipPlane = 500;
    return cam;
}

// The box is centred on the given point: a floor at y -0.5 that is 1 high has its top at y 0, the
// height at which the shadow test samples it. The world owns the returned object.
GameObject* AddBox(World& world, const Vector3& at, const Vector3& size, MaterialPtr material) {
    GameObject* go = world.CreateGameObject("Box");
    go->transform()->setPosition(at);
    go->AddComponent<MeshFilter>(MakeBoxMesh(size));
    go->AddComponent<MeshRenderer>(std::move(material));
    return go;
}

TEST(ForwardRendererTest, SkyMatchesItsGradientAndStaysBehindMeshes) {
    for (bool fog : {false, true}) {
        World world;
        RenderSettings& rs = world.GetSystem<GraphicsSystem>().renderSettings();
        rs.fog = fog;
        // Level with a box ahead: the view holds ground, horizon and sky above it.
        Camera* cam = AddCamera(world, {0, 1, 0}, {0, 4, 20});
        // The camera aims at the box's centre, which puts it at pixel 640, 360 of a 1280x720
        // picture. The sky samples leave out the square around that pixel.
        AddBox(world, {0, 4, 20}, {2, 2, 2}, Material::Unlit(Color::red()));
        const Picture pic = Render(world);
        ASSERT_EQ(pic.width, 1280);

        int worst = 0;
        for (int y = 0; y < pic.height; y += 9)
            for (int x = 0; x < pic.width; x += 160) {
                if (std::abs(x - 640) < 60 && std::abs(y - 360) < 60) continue;  // the box
                int px[3];
                Pixel(pic, x, y, px);
                // The half pixel sends the ray through the pixel's centre; without it the expected
                // colour would belong to the pixel's corner.
                const Ray ray = cam->ScreenPointToRay(Vector3(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0));
                worst = std::max(worst, MaxDifference(px, SkyDome::ColorAt(rs, ray.direction)));
            }
        EXPECT_LE(worst, 2) << "fog " << fog;
        int box[3];
        Pixel(pic, 640, 360, box);
        // No tolerance here, with fog on as well: the near face is about 19 units away, so the
        // default fog has to begin beyond that.
        EXPECT_EQ(MaxDifference(box, Color::red()), 0) << "fog " << fog;
    }
}

TEST(ForwardRendererTest, MaterialsOutsideTheFogKeepTheirColour) {
    World world;
    RenderSettings& rs = world.GetSystem<GraphicsSystem>().renderSettings();
    rs.fog = true;
    // The near faces of both boxes stand at z 99.5, well past the fog's end at 50, so the fogged
    // box must show the pure fog colour and the other one pure white.
    rs.fogStartDistance = 5;
    rs.fogEndDistance = 50;
    rs.fogColor = Color(0.2f, 0.6f, 0.2f, 1);
    Camera* cam = AddCamera(world, {0, 0, 0}, {0, 0, 100});
    cam->clearFlags = CameraClearFlags::SolidColor;
    AddBox(world, {-20, 0, 100}, {10, 10, 1}, Material::Unlit(Color::white()));
    MaterialPtr clear = Material::Unlit(Color::white());
    clear->fog = false;
    AddBox(world, {20, 0, 100}, {10, 10, 1}, clear);
    const Picture pic = Render(world);
    ASSERT_EQ(pic.width, 1280);
    // z 99.4 is just in front of the near face, so the projected point falls in the middle of each
    // box.
    const Vector3 left = cam->WorldToScreenPoint({-20, 0, 99.4f});
    const Vector3 right = cam->WorldToScreenPoint({20, 0, 99.4f});
    int fogged[3], kept[3];
    Pixel(pic, static_cast<int>(left.x), static_cast<int>(left.y), fogged);
    Pixel(pic, static_cast<int>(right.x), static_cast<int>(right.y), kept);
    EXPECT_LE(MaxDifference(fogged, rs.fogColor), 1);
    EXPECT_EQ(MaxDifference(kept, Color::white()), 0);
}

TEST(ForwardRendererTest, ShadowsHaveTheirStrengthASoftEdgeAndNoAcne) {
    World world;
    RenderSettings& rs = world.GetSystem<GraphicsSystem>().renderSettings();
    rs.ambientLight = Color(0.3f, 0.3f, 0.3f, 1);
    GameObject* sunObject = world.CreateGameObject("Sun");
    sunObject->transform()->setRotation(Quaternion::Euler(90, 0, 0));  // straight down
    Light* sun = sunObject->AddComponent<Light>();
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 0.5f;
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    AddBox(world, {0, -0.5f, 0}, {40, 1, 40}, Material::Lit(grey));
    // With the sun overhead, the roof's shadow on the floor has the roof's own outline, x and z
    // from -2 to 2.
    AddBox(world, {0, 6, 0}, {4, 0.5f, 4}, Material::Lit(grey));  // a roof over the floor
    AddBox(world, {6, 0.5f, 0}, {1, 1, 1}, Material::Lit(grey));   // a block out in the sun
    // Low, so it sees the floor under the roof.
    Camera* cam = AddCamera(world, {0, 3, -12}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    const Picture pic = Render(world);
    ASSERT_EQ(pic.width, 1280);

    // Facing the sun: grey * (ambient * (0.75 + 0.25) + sun * lit).
    const auto expected = [&](float lit) {
        // Full sun gives 0.5 * 1.3 = 0.65, level 166. Under the roof a shadow strength of 0.5
        // leaves half the sun: 0.5 * 0.8 = 0.4, level 102.
        const float v = 0.5f * (0.3f + lit);
        return Color(v, v, v, 1);
    };
    // Projects a world point and reads the pixel there. Nothing tests whether another box hides
    // the point, so each one passed in must be in the camera's view.
    auto at = [&](const Vector3& point, int out[3]) {
        const Vector3 s = cam->WorldToScreenPoint(point);
        Pixel(pic, static_cast<int>(s.x), static_cast<int>(s.y), out);
    };
    int px[3];
    at({-8, 0, 6}, px);
    EXPECT_LE(MaxDifference(px, expected(1)), 2) << "open floor";
    at({6, 1, 0}, px);
    EXPECT_LE(MaxDifference(px, expected(1)), 2) << "the block's own top";
    at({0.5f, 0, 0.5f}, px);
    EXPECT_LE(MaxDifference(px, expected(0.5f)), 2) << "under the roof";

    // Across the roof's shadow edge on the floor (x = 2): at least one level in between.
    int between = 0;
    for (float x = 1.6f; x <= 2.4f; x += 0.02f) {
        at({x, 0, 0}, px);
        const float v = static_cast<float>(px[0]) / 255.0f;
        // Counts samples clearly between the two levels, red above 0.42 and below 0.63. A hard
        // edge would jump from 0.4 to 0.65 and count none. The surfaces are grey, so one channel
        // is enough.
        if (v > expected(0.5f).r + 0.02f && v < expected(1).r - 0.02f) ++between;
    }
    EXPECT_GE(between, 2);
}

// The still casters' shadow map, kept from frame to frame, gives the very picture a map drawn
// afresh gives: with a box moving every frame over the kept part, just after a still caster
// moved, and with nothing moving at all.
TEST(ForwardRendererTest, KeptShadowMapGivesThePictureOfAFreshOne) {
    struct Scene {
        GameObject* roof;
        GameObject* mover;
    };
    // Both kinds of run build their world here, since the pictures are compared byte for byte and
    // any difference in set-up would count as an error.
    const auto build = [](World& world) {
        world.GetSystem<GraphicsSystem>().renderSettings().ambientLight = Color(0.3f, 0.3f, 0.3f, 1);
        GameObject* sunObject = world.CreateGameObject("Sun");
        sunObject->transform()->setRotation(Quaternion::Euler(55, 30, 0));
        Light* sun = sunObject->AddComponent<Light>();
        sun->shadows = LightShadows::Soft;
        sun->shadowStrength = 0.7f;
        const MaterialPtr grey = Material::Lit(Color(0.6f, 0.6f, 0.6f, 1));
        AddBox(world, {0, -0.5f, 0}, {40, 1, 40}, grey);
        for (float x : {-3.0f, 3.0f}) AddBox(world, {x, 2, 3}, {0.5f, 4, 0.5f}, grey);
        // A braced list is evaluated left to right, so the roof is created before the mover, in
        // the order of the struct's fields.
        Scene s{AddBox(world, {0, 5, 0}, {4, 0.5f, 4}, grey), AddBox(world, {-4, 1, -2}, {1, 2, 1}, grey)};
        AddCamera(world, {0, 4, -14}, {0, 0, 0})->clearFlags = CameraClearFlags::SolidColor;
        return s;
    };
    // The place depends on the frame number alone, so a fresh world can repeat it without playing
    // the frames before: x is -2.4 at frame 16, 0 at frame 40, and 0.5 from frame 45 on.
    const auto moverAt = [](int frame) { return Vector3(-4 + 0.1f * static_cast<float>(std::min(frame, 45)), 1, -2); };
    const Vector3 roofMoved(1.5f, 5, 0.5f);
    constexpr int kMoveRoof = 15;
    // Must stay in ascending order, because the last entry also ends the run.
    const int checks[] = {kMoveRoof + 1, 40, 60};  // roof just moved; mover over the kept map; all still

    std::vector<Picture> kept(3);
    std::vector<int> reused(3, 0);
    {
        World world;
        const Scene s = build(world);
        app::AppArgs args;
        args.windowed = true;
        app::WindowHooks hooks;
        hooks.fixedFrameDt = 1.0 / 30.0;
        hooks.beforeEvents = [&](int frame, World&) {
            s.mover->transform()->setPosition(moverAt(frame));
            if (frame == kMoveRoof) s.roof->transform()->setPosition(roofMoved);
        };
        hooks.afterRender = [&](int frame, World&, Renderer& r) {
            for (size_t i = 0; i < 3; ++i) {
                if (frame != checks[i]) continue;
                EXPECT_TRUE(r.ReadPixels(kept[i].rgba, kept[i].width, kept[i].height));
                reused[i] = r.stats().shadowCastersReused;
            }
            return frame < checks[2];
        };
        EXPECT_EQ(app::RunWindow(args, world, hooks), 0);
    }
    // Without these two checks a renderer that redrew the whole map every frame would pass the
    // comparison below. The first picture's count is left unchecked, as the roof moved only one
    // frame earlier.
    EXPECT_GT(reused[1], 0) << "the still casters come from the kept map";
    EXPECT_GT(reused[2], 0);

    for (size_t i = 0; i < 3; ++i) {
        World world;
        const Scene s = build(world);
        // Roof and mover are put in their final places before the first frame, and the picture is
        // taken at that frame, so there is no earlier map to reuse; the count of 0 below confirms
        // it.
        s.roof->transform()->setPosition(roofMoved);
        s.mover->transform()->setPosition(moverAt(checks[i]));
        Picture fresh;
        app::AppArgs args;
        args.windowed = true;
        app::WindowHooks hooks;
        hooks.afterRender = [&](int, World&, Renderer& r) {
            EXPECT_TRUE(r.ReadPixels(fresh.rgba, fresh.width, fresh.height));
            EXPECT_EQ(r.stats().shadowCastersReused, 0);
            return false;
        };
        EXPECT_EQ(app::RunWindow(args, world, hooks), 0);
        // Equal sizes are asserted first because the loop indexes the kept picture by the fresh
        // one's length.
        ASSERT_EQ(fresh.rgba.size(), kept[i].rgba.size());
        size_t differing = 0;
        // Counts bytes rather than pixels, alpha included, and not one may differ.
        for (size_t k = 0; k < fresh.rgba.size(); ++k) differing += fresh.rgba[k] != kept[i].rgba[k] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "frame " << checks[i];
    }
}

}  // namespace
