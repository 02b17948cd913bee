#pragma once
// The two order areas on the street: the restaurant's (SquareRegionCreator) holds the equipped
// vehicle for 5 s and points the on-foot route line at the pickup; the customer's
// (SquareRegionCreatorDeliver) holds it until the hand-over and moves the order to its hand-over
// step. Both react to colliders tagged "Vehicle" only and always act on the equipped vehicle,
// and each makes its own trigger box when it starts: a fixed box in the object's own units, so
// the object's scale sizes the area.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class BoxCollider;
}  // namespace engine

class SquareRegionCreator : public engine::Component {
public:
    static constexpr engine::Vector3 kTriggerSize{0.5550665f, 0.738844f, 0.798291f};
    static constexpr float kHoldSeconds = 5;
    static constexpr const char* kSwitchHandImageKey = "SwitchHandImage";

    engine::Vector3 regionSize{10, 1, 10};  // the scene editor's wire box only
    engine::Color gizmoColor{0, 1, 0, 1};

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    engine::Routine HoldForAWhile();

    engine::Ref<engine::BoxCollider> boxCollider;
};

class SquareRegionCreatorDeliver : public engine::Component {
public:
    engine::Vector3 regionSize{10, 1, 10};
    engine::Color gizmoColor{0, 1, 0, 1};

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::BoxCollider> boxCollider;
};
