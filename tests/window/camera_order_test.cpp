// Several cameras on one screen: drawn in depth order, each inside its viewport, each showing
// only the layers of its culling mask.
#include <gtest/gtest.h>

#include "app/window_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/render/renderer.h"
#include "tests/window/window_test_support.h"

using namespace engine;
using namespace windowtest;

namespace {

// A layer index from 0 up, not a mask: it has to be shifted into a bit before it goes into a
// culling mask.
constexpr int kBoxLayer = 3;

Camera* AddCamera(World& world, const char* name, Color background, float depth) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->setPosition({0, 0, -10});
    Camera* cam = go->AddComponent<Camera>();
    // A flat clear colour per camera lets a patch without the box tell which camera painted it
    // last.
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    cam->depth = depth;
    return cam;
}

// Average RGB of four patches in one row: the outer two miss the box, the inner two lie on it,
// either side of the viewport split.
struct Colours {
    float left[3], nearLeft[3], nearRight[3], right[3];
};

// Skips frames 0 and 1, samples frame 2 and ends the run by returning false. If the hook never
// samples, the colours stay zero and every colour test below fails.
Colours RunAndSample(World& world) {
    Colours c{};
    app::AppArgs args;
    args.windowed = true;
    app::WindowHooks hooks;
    hooks.fixedFrameDt = 1.0 / 30.0;
    hooks.afterRender = [&](int frame, World&, Renderer& r) {
        if (frame < 2) return true;
        Picture p;
        EXPECT_TRUE(r.ReadPixels(p.rgba, p.width, p.height));
        p.Average(200, 350, 20, 20, c.left);
        p.Average(610, 350, 20, 20, c.nearLeft);
        p.Average(650, 350, 20, 20, c.nearRight);
        p.Average(1000, 350, 20, 20, c.right);
        return false;
    };
    EXPECT_EQ(app::RunWindow(args, world, hooks), 0);
    return c;
}

// The limits reject blends: a patch half red and half green averages about 0.5 in both channels
// and passes none of the three.
bool IsRed(const float c[3]) { return c[0] > 0.8f && c[1] < 0.2f && c[2] < 0.2f; }
bool IsPureGreen(const float c[3]) { return c[1] > 0.8f && c[0] < 0.2f && c[2] < 0.2f; }
bool IsPureBlue(const float c[3]) { return c[2] > 0.8f && c[0] < 0.2f && c[1] < 0.2f; }

TEST(CameraOrderTest, DepthViewportAndCullingMaskDecideWhatShows) {
    World world;
    GameObject* box = world.CreateGameObject("Box");
    box->setLayer(kBoxLayer);
    box->AddComponent<MeshFilter>(MakeBoxMesh({3, 3, 3}));
    box->AddComponent<MeshRenderer>(Material::Unlit(Color::red()));
    AddCamera(world, "Wide", Color::green(), 0);
    Camera* half = AddCamera(world, "Right Half", Color::blue(), 1);
    half->rect = Rect(0.5f, 0, 0.5f, 1);
    // Clears bit 3 alone, so this camera draws every layer except the box's.
    half->cullingMask = ~(1 << kBoxLayer);

    Colours c = RunAndSample(world);
    EXPECT_TRUE(IsPureGreen(c.left));
    EXPECT_TRUE(IsRed(c.nearLeft));
    EXPECT_TRUE(IsPureBlue(c.nearRight)) << "the later camera covers its half without the masked box";
    EXPECT_TRUE(IsPureBlue(c.right));

    // Drawn first, the half camera is painted over by the wide one.
    half->depth = -1;
    // The same world runs again; depth -1 now sorts before the wide camera's 0, whose full-screen
    // clear and box cover the right half.
    c = RunAndSample(world);
    EXPECT_TRUE(IsRed(c.nearRight));
    EXPECT_TRUE(IsPureGreen(c.right));
}

}  // namespace
