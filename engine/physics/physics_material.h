#pragma once
// Surface properties of a collider. Two touching colliders combine their values by the rule of
// either side (the stronger rule wins: Maximum > Multiply > Minimum > Average).
namespace engine {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;  // friction while sliding (the solver uses this one)
    float staticFriction = 0.6f;   // kept for authoring; the solver has a single coefficient
    float bounciness = 0.0f;       // 0 = no bounce, 1 = elastic
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// Combined value of two sides by the stronger of their two rules.
float CombinePhysicMaterial(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);

}  // namespace engine
