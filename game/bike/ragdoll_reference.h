#pragma once
// Names the rigid bodies of a rider ragdoll template, for whoever authors or inspects it. The
// crash code does not read it: it finds the bodies by walking the copy.
#include "engine/core/component.h"

namespace engine {
class Rigidbody;
}

namespace Torvik_Pro {

class RagdollReference final : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> hips;
    engine::Ref<engine::Rigidbody> leftUpperLeg;
    engine::Ref<engine::Rigidbody> leftLowerLeg;
    engine::Ref<engine::Rigidbody> leftFoot;
    engine::Ref<engine::Rigidbody> rightUpperLeg;
    engine::Ref<engine::Rigidbody> rightLowerLeg;
    engine::Ref<engine::Rigidbody> rightFoot;
    engine::Ref<engine::Rigidbody> chest;
    engine::Ref<engine::Rigidbody> leftUpperArm;
    engine::Ref<engine::Rigidbody> leftLowerArm;
    engine::Ref<engine::Rigidbody> leftHand;
    engine::Ref<engine::Rigidbody> rightUpperArm;
    engine::Ref<engine::Rigidbody> rightLowerArm;
    engine::Ref<engine::Rigidbody> rightHand;
    engine::Ref<engine::Rigidbody> head;

    static constexpr int kBodyCount = 15;
    // The bodies in declaration order (null where one is not set).
    engine::Rigidbody* body(int index) const;

    void Inspect(engine::Inspector& in) override;
};

}  // namespace Torvik_Pro
