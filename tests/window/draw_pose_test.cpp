// Interpolated drawing of rigid bodies: between two fixed steps a body (and what hangs below
// it) is drawn part of the way from the previous step's pose to the latest one.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/draw_pose.h"

using namespace engine;

namespace {

TEST(DrawPoseTest, InterpolatingBodiesAreDrawnBetweenTheirLastTwoSteps) {
    World world;
    GameObject* body = world.CreateGameObject("Body");
    auto* rb = body->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    GameObject* child = world.CreateGameObject("Wheel", body->transform());
    child->transform()->setLocalPosition({0, 1, 0});
    MeshRenderer* wheel = child->AddComponent<MeshRenderer>();
    MeshRenderer* hull = body->AddComponent<MeshRenderer>();

    rb->setVelocity({10, 0, 0});
    world.Step(Time::fixedDeltaTime());  // one step: from x 0 to x 0.2
    const float latest = body->transform()->position().x;
    ASSERT_NEAR(latest, 0.2f, 1e-3f);

    // Without interpolation: the transform.
    EXPECT_NEAR(DrawMatrix(*hull, 0.5f).GetPosition().x, latest, 1e-4f);
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    world.Step(Time::fixedDeltaTime());  // now previous 0.2, latest 0.4
    const float x = body->transform()->position().x;
    EXPECT_NEAR(DrawMatrix(*hull, 1.0f).GetPosition().x, x, 1e-4f);
    EXPECT_NEAR(DrawMatrix(*hull, 0.5f).GetPosition().x, x - 0.1f, 1e-3f);
    EXPECT_NEAR(DrawMatrix(*hull, 0.0f).GetPosition().x, x - 0.2f, 1e-3f);
    // The child moves with its body, keeping its offset.
    const Vector3 w = DrawMatrix(*wheel, 0.5f).GetPosition();
    EXPECT_NEAR(w.x, x - 0.1f, 1e-3f);
    EXPECT_NEAR(w.y, 1.0f, 1e-4f);
    // A disabled body no longer leads its renderers.
    rb->setEnabled(false);
    EXPECT_NEAR(DrawMatrix(*hull, 0.0f).GetPosition().x, body->transform()->position().x, 1e-4f);
}

}  // namespace
