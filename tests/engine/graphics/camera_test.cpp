// Camera conversions: the direct formulas and the matrices the renderer uploads must agree, and
// screen points must round-trip (pixels from the bottom-left, y up, like pointer positions).
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"

using namespace engine;

namespace {

// Compares each component with an absolute tolerance, so callers scale eps themselves when the
// values grow with distance.
void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraTest : ::testing::Test {
    // The camera is moved off the origin and turned about two axes, so a swapped axis or a missing
    // translation changes the results.
    CameraTest() {
        world.GetSystem<GraphicsSystem>().setScreenSize(1280, 720);
        GameObject* go = world.CreateGameObject("Cam");
        go->transform()->setPosition({1, 2, -10});
        go->transform()->setRotation(Quaternion::Euler(10, 20, 0));
        cam = go->AddComponent<Camera>();
    }
    World world;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenPointsRoundTripAndMatchTheMatrices) {
    const Vector3 points[] = {{0, 0, 0}, {3, 1, 5}, {-4, 6, 20}, {2, -1, -3}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // The orthographic pass also uses a partial viewport. On 1280 by 720 it starts at pixel
        // (320, 72) and measures 640 by 576, so a forgotten offset shows up.
        cam->rect = ortho ? Rect(0.25f, 0.1f, 0.5f, 0.8f) : Rect(0, 0, 1, 1);
        const Matrix4x4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
        const Rect px = cam->pixelRect();
        for (const Vector3& p : points) {
            SCOPED_TRACE(ortho ? "ortho" : "perspective");
            const Vector3 s = cam->WorldToScreenPoint(p);
            // Screen z is the distance along the camera's forward axis, not the straight-line
            // distance to the point.
            const float ahead = Vector3::Dot(p - cam->transform()->position(), cam->transform()->forward());
            EXPECT_NEAR(s.z, ahead, 1e-3f);
            // Points not beyond the near plane are left out, because only visible depths are
            // expected to convert back.
            if (ahead > cam->nearClipPlane) {
                ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
                // What the GPU does with the uploaded matrices lands on the same pixel.
                const Vector3 ndc = viewProj.MultiplyPoint(p);
                // Maps clip coordinates from -1..1 to 0..1 and then into the pixel rectangle. In
                // the partial viewport, x = 0 gives 320 + 0.5 * 640 = 640.
                EXPECT_NEAR(px.x + (ndc.x * 0.5f + 0.5f) * px.width, s.x, 0.05f);
                EXPECT_NEAR(px.y + (ndc.y * 0.5f + 0.5f) * px.height, s.y, 0.05f);
                EXPECT_LT(ndc.z, 1.0f);
                // The ray through that pixel passes through the point.
                const Ray ray = cam->ScreenPointToRay(s);
                const Vector3 toPoint = p - ray.origin;
                // The cross product of parallel vectors is zero. Its length grows with the
                // distance to the point, so the tolerance grows with it.
                ExpectNear(Vector3::Cross(ray.direction, toPoint), Vector3::zero(), 2e-3f * toPoint.magnitude());
                // The cross product is also zero for a ray pointing the opposite way; the sign of
                // the dot product rules that out.
                EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0);
            }
        }
    }
}

TEST_F(CameraTest, ForwardIsTheViewportCentreAndRightIsRight) {
    const Transform* t = cam->transform();
    const Vector3 centre = cam->WorldToViewportPoint(t->position() + t->forward() * 7);
    ExpectNear(centre, {0.5f, 0.5f, 7}, 1e-4f);
    const Vector3 right = cam->WorldToViewportPoint(t->position() + t->forward() * 7 + t->right());
    const Vector3 up = cam->WorldToViewportPoint(t->position() + t->forward() * 7 + t->up());
    EXPECT_GT(right.x, 0.5f);
    EXPECT_GT(up.y, 0.5f);
    // A vertical field of view: half the screen height covers tan(fov/2) at unit distance.
    cam->transform()->setRotation(Quaternion::identity());
    // With the rotation cleared, this point is one unit ahead and tan(30°) up. That is the top
    // edge, y = 1, for a vertical view angle of 60 degrees.
    const Vector3 top = cam->WorldToViewportPoint(cam->transform()->position() + Vector3(0, std::tan(30 * Mathf::Deg2Rad), 1));
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, SizesComeFromTheScreenOrTheTargetTexture) {
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);
    cam->rect = Rect(0.5f, 0, 0.5f, 0.5f);
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_EQ(cam->pixelHeight(), 360);
    cam->rect = Rect(-1, -1, 5, 5);  // clamped to the target
    EXPECT_EQ(cam->pixelWidth(), 1280);
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
    // The texture replaces the screen as the base size, and the oversized rect from before is now
    // clamped to 256 by 128, an aspect of 2.
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_NEAR(cam->aspect(), 2.0f, 1e-5f);
    cam->rect = Rect(0.3f, 0.3f, 0, 0);  // an empty viewport never divides by zero
    EXPECT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    // The fixture's camera is enabled but has no tag, so it does not count as the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = world.CreateGameObject("A");
    a->setTag("MainCamera");
    Camera* first = a->AddComponent<Camera>();
    GameObject* b = world.CreateGameObject("B");
    b->setTag("MainCamera");
    Camera* second = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_TRUE(cam->Sees(0));
    // Leaves only bit 5 set. Layer 40 lies beyond a 32-bit mask, where shifting an int is
    // undefined, so the expected answer is plainly false.
    cam->cullingMask = 1 << 5;
    EXPECT_FALSE(cam->Sees(0));
    EXPECT_TRUE(cam->Sees(5));
    EXPECT_FALSE(cam->Sees(40));
}

}  // namespace
