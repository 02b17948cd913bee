#pragma once
// A world with one object to tween, stepped in frames of a fixed length.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"

namespace engine::test {

struct TweenTest : ::testing::Test {
    World world;
    GameObject* go = world.CreateGameObject("mover");
    Transform* tr = go->transform();
    TweenSystem& tweens = world.GetSystem<TweenSystem>();
    bool echo = Log::Echo();

    TweenTest() { Log::SetEcho(false); }
    ~TweenTest() override { Log::SetEcho(echo); }

    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

// A float that a tween drives, through a getter and a setter.
struct Driven {
    float value = 0;
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDeg = 0.05f) {
    const float angle = Quaternion::Angle(a, b);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace engine::test
