#include "engine/render/draw_pose.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Matrix4x4 DrawMatrix(const MeshRenderer& r, float alpha) {
    const Transform* t = r.transform();
    const Matrix4x4 world = t->localToWorldMatrix();
    const Rigidbody* body = r.GetComponentInParent<Rigidbody>();
    if (!body || body->interpolation() != RigidbodyInterpolation::Interpolate || !body->isActiveAndEnabled()) return world;
    Vector3 p;
    Quaternion q;
    body->InterpolatedPose(alpha, p, q);
    // The body's transform holds the latest step; move the whole subtree rigidly from there to
    // the interpolated pose.
    const Transform* bt = body->transform();
    const Matrix4x4 delta = Matrix4x4::Translate(p) * Matrix4x4::Rotate(q * Quaternion::Inverse(bt->rotation())) *
                            Matrix4x4::Translate(-bt->position());
    return delta * world;
}

}  // namespace engine
