#pragma once
// 2D affine map used by the canvas layout: x' = a x + c y + tx, y' = b x + d y + ty.
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float determinant() const { return a * d - b * c; }
    // A map that squashes the plane to a line or a point (a zero scale somewhere above) has no
    // inverse: false, and out untouched.
    bool Invert(Affine2& out) const {
        const float det = determinant();
        if (!(std::fabs(det) > 1e-12f)) return false;
        const float inv = 1.0f / det;
        Affine2 r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        out = r;
        return true;
    }
    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2 TRS(Vector2 t, float angleDegrees, Vector2 s) {
        const float rad = angleDegrees * Mathf::Deg2Rad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        Affine2 m;
        m.a = cs * s.x;
        m.b = sn * s.x;
        m.c = -sn * s.y;
        m.d = cs * s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }
};

// m * n: apply n first, then m.
constexpr Affine2 operator*(const Affine2& m, const Affine2& n) {
    Affine2 r;
    r.a = m.a * n.a + m.c * n.b;
    r.b = m.b * n.a + m.d * n.b;
    r.c = m.a * n.c + m.c * n.d;
    r.d = m.b * n.c + m.d * n.d;
    r.tx = m.a * n.tx + m.c * n.ty + m.tx;
    r.ty = m.b * n.tx + m.d * n.ty + m.ty;
    return r;
}

}  // namespace engine
