/*
 * Bends a root, mid and tip chain so the tip reaches toward a target. Solve places the mid joint
 * by triangle geometry, turns the root and then the mid to fit, optionally matches the tip to the
 * target's rotation, and lastly blends the three local rotations with their base pose. It works by
 * rotation alone, so the bones keep their lengths.
 */
#include "engine/anim/two_bone_ik_constraint.h"

#include "engine/core/transform.h"

namespace engine {

bool TwoBoneIKConstraint::IsValid() const { return data.root && data.mid && data.tip && data.target; }

int TwoBoneIKConstraint::GetDriven(std::array<Transform*, kMaxDriven>& out) const {
    // Slot order matters: Solve passes the same indices to baseLocalRotation.
    out[0] = data.root.get();
    out[1] = data.mid.get();
    out[2] = data.tip.get();
    return 3;
}

namespace {
// Some direction at right angles to d (unit).
Vector3 AnyPerpendicular(const Vector3& d) {
    Vector3 p = Vector3::Cross(d, Vector3::up());
    // The cross product with up vanishes when d is nearly vertical, so right is used instead.
    if (p.sqrMagnitude() < 1e-6f) p = Vector3::Cross(d, Vector3::right());
    return p.normalized();
}
}  // namespace

void TwoBoneIKConstraint::Solve(float weight) {
    Transform& root = *data.root;
    Transform& mid = *data.mid;
    Transform& tip = *data.tip;
    const Vector3 a = root.position();
    const Vector3 b = mid.position();
    const Vector3 c = tip.position();
    const float lab = Vector3::Distance(a, b);
    const float lbc = Vector3::Distance(b, c);
    if (lab < 1e-5f || lbc < 1e-5f) return;

    const Vector3 goal = Vector3::LerpUnclamped(c, data.target->position(), Mathf::Clamp01(data.targetPositionWeight));
    const Vector3 toGoal = goal - a;
    const float dist = toGoal.magnitude();
    if (dist < 1e-5f) return;
    const Vector3 dir = toGoal / dist;
    // Keep a hair inside full reach so the bend direction stays defined.
    const float reachMin = Mathf::Max(Mathf::Abs(lab - lbc), 1e-4f);
    const float reachMax = (lab + lbc) * 0.9999f;
    // Bones of 3 and 2 can span from 1 to about 5, so a goal 10 away is solved at 4.9995 along the
    // same direction.
    const float d = Mathf::Clamp(dist, reachMin, Mathf::Max(reachMin, reachMax));

    // Bend plane: the present bend of the chain, pulled toward the hint by hintWeight.
    Vector3 bend = Vector3::ProjectOnPlane(b - a, dir).normalized();
    if (const Transform* h = data.hint.get(); h && data.hintWeight > 0) {
        const Vector3 toHint = Vector3::ProjectOnPlane(h->position() - a, dir).normalized();
        if (toHint != Vector3::zero()) {
            const float hw = Mathf::Clamp01(data.hintWeight);
            const Vector3 mixed = (bend * (1 - hw) + toHint * hw).normalized();
            // Bend and hint cancel out when opposite and mixed half and half; the hint then wins.
            bend = mixed != Vector3::zero() ? mixed : toHint;
        }
    }
    if (bend == Vector3::zero()) bend = AnyPerpendicular(dir);

    // Law of cosines: where the mid joint sits along and across the root-goal line.
    const float along = (lab * lab - lbc * lbc + d * d) / (2 * d);
    // Bones of 3 and 4 with d 5 give along 1.8 and across 2.4. The Max stops rounding from putting
    // a negative number under the root.
    const float across = Mathf::Sqrt(Mathf::Max(0.0f, lab * lab - along * along));
    const Vector3 midGoal = a + dir * along + bend * across;

    root.setRotation(Quaternion::FromToRotation(b - a, midGoal - a) * root.rotation());
    // Turning the root has moved the joints below it, so b and c are out of date here.
    const Vector3 b2 = mid.position();
    const Vector3 c2 = tip.position();
    mid.setRotation(Quaternion::FromToRotation(c2 - b2, (a + dir * d) - b2) * mid.rotation());
    const float rw = Mathf::Clamp01(data.targetRotationWeight);
    // Comes after the root and mid turns, which would otherwise carry the tip away from this
    // rotation.
    if (rw > 0) tip.setRotation(Quaternion::Slerp(tip.rotation(), data.target->rotation(), rw));

    // The full solution is already written, so a partial weight pulls each joint back toward its
    // base local rotation.
    if (weight < 1) {
        Transform* chain[3] = {&root, &mid, &tip};
        for (int i = 0; i < 3; ++i)
            chain[i]->setLocalRotation(Quaternion::Slerp(baseLocalRotation(i), chain[i]->localRotation(), weight));
    }
}

void TwoBoneIKConstraint::Inspect(Inspector& in) {
    in.Field("weight", weight());
    in.Field("root", data.root, Required);
    in.Field("mid", data.mid, Required);
    in.Field("tip", data.tip, Required);
    in.Field("target", data.target, Required);
    in.Field("hint", data.hint);
}

}  // namespace engine
