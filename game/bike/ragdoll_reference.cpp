/*
 * Gives numbered access to the ragdoll's named bodies, which Inspect uses to print them in a loop.
 */
#include "game/bike/ragdoll_reference.h"

#include "engine/physics/rigidbody.h"

namespace Torvik_Pro {

engine::Rigidbody* RagdollReference::body(int index) const {
    // Built on each call because it holds addresses inside this object. Its order must match
    // kNames in Inspect: index 7 is the chest in both.
    const engine::Ref<engine::Rigidbody>* all[kBodyCount] = {
        &hips,  &leftUpperLeg, &leftLowerLeg, &leftFoot,      &rightUpperLeg, &rightLowerLeg, &rightFoot, &chest,
        &leftUpperArm, &leftLowerArm, &leftHand, &rightUpperArm, &rightLowerArm, &rightHand, &head};
    // Valid indices are 0 to 14; others give null instead of reading past the table.
    if (index < 0 || index >= kBodyCount) return nullptr;
    return all[index]->get();
}

void RagdollReference::Inspect(engine::Inspector& in) {
    static constexpr const char* kNames[kBodyCount] = {
        "hips",         "leftUpperLeg", "leftLowerLeg", "leftFoot",      "rightUpperLeg",
        "rightLowerLeg", "rightFoot",   "chest",        "leftUpperArm",  "leftLowerArm",
        "leftHand",     "rightUpperArm", "rightLowerArm", "rightHand",   "head"};
    for (int i = 0; i < kBodyCount; ++i) in.Field(kNames[i], body(i));
}

}  // namespace Torvik_Pro
