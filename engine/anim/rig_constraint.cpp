/*
 * Runs a constraint so that its result does not build on its own last output. Evaluate restores
 * the base pose of the driven transforms, lets the subclass solve, then records the outcome for
 * comparison on the next run. Enabling ties a constraint to a rig above it or, without one, to the
 * AnimSystem's loose list.
 */
#include "engine/anim/rig_constraint.h"

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/anim/rig.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

RigConstraint::RigConstraint(const RigConstraint& other) : Component(other), weight_(other.weight_) {}

void RigConstraint::setWeight(float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Rig constraint weight must be finite; kept " + Log::Str(weight_));
        return;
    }
    weight_ = Mathf::Clamp01(value);
}

void RigConstraint::OnEnable() {
    rig_ = GetComponentInParent<Rig>();
    if (Rig* rig = rig_.get()) {
        rig->MarkDirty();
    } else {
        loose_ = true;
        world().GetSystem<AnimSystem>().AddLoose(this);
    }
}

void RigConstraint::OnDisable() {
    // A rig may have taken over a constraint that began as loose, so the two registrations are
    // undone independently.
    if (Rig* rig = rig_.get()) rig->MarkDirty();
    if (loose_) {
        loose_ = false;
        if (auto* s = world().FindSystem<AnimSystem>()) s->RemoveLoose(this);
    }
}

namespace {
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

void RigConstraint::Evaluate(float rigWeight) {
    if (!IsValid()) return;
    std::array<Transform*, kMaxDriven> driven{};
    const int count = GetDriven(driven);
    for (int i = 0; i < count; ++i) {
        Transform* t = driven[static_cast<size_t>(i)];
        Memo& m = memo_[static_cast<size_t>(i)];
        // A slot that now holds another transform drops its memo, or the old transform's pose
        // would be put onto the new one.
        if (m.transform != t) {
            m = Memo();
            m.transform = t;
        }
        // Exact equality is taken to mean that nobody wrote the transform since. With base 0, goal
        // 90 and weight 0.5 the output is 45; without the restore the next frame would start at 45
        // and reach 67.5.
        if (m.written && t->localPosition() == m.writtenPos && SameRotation(t->localRotation(), m.writtenRot)) {
            if (t->localPosition() != m.basePos || !SameRotation(t->localRotation(), m.baseRot))
                t->SetLocalPositionAndRotation(m.basePos, m.baseRot);
        }
        m.basePos = t->localPosition();
        m.baseRot = t->localRotation();
    }
    const float w = weight_ * Mathf::Clamp01(rigWeight);
    // At zero weight the restore above has still run, so the transforms rest on their base pose.
    if (w > 0) Solve(w);
    for (int i = 0; i < count; ++i) {
        Transform* t = driven[static_cast<size_t>(i)];
        Memo& m = memo_[static_cast<size_t>(i)];
        m.writtenPos = t->localPosition();
        m.writtenRot = t->localRotation();
        m.written = true;
    }
}

bool WeightedMeanPosition(const std::vector<WeightedTransform>& sources, Vector3& out, float& totalWeight) {
    Vector3 sum;
    float total = 0;
    for (const WeightedTransform& s : sources) {
        const Transform* t = s.transform.get();
        if (!t || !(s.weight > 0)) continue;
        sum += t->position() * s.weight;
        total += s.weight;
    }
    // The total is reported on failure too, while out keeps its old value.
    totalWeight = total;
    if (!(total > 0)) return false;
    out = sum / total;
    return true;
}

Quaternion WeightedMeanRotation(const Quaternion* rotations, const float* weights, int count) {
    Quaternion sum(0, 0, 0, 0);
    bool first = true;
    Quaternion reference;
    for (int i = 0; i < count; ++i) {
        if (!(weights[i] > 0)) continue;
        Quaternion q = rotations[i];
        if (first) {
            reference = q;
            first = false;
        } else if (Quaternion::Dot(reference, q) < 0) {
            // q and -q are the same rotation, but summed with equal weights they would cancel to
            // zero.
            q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        }
        sum.x += q.x * weights[i];
        sum.y += q.y * weights[i];
        sum.z += q.z * weights[i];
        sum.w += q.w * weights[i];
    }
    return first ? Quaternion::identity() : sum.normalized();
}

}  // namespace engine
