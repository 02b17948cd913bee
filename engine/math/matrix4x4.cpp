/*
 * Builds, combines, applies and inverts 4x4 transforms held as sixteen column-major floats, so
 * stepping by 1 walks down a column and stepping by 4 walks along a row. Translate, Rotate, Scale
 * and LookAt all go through TRS, which writes the affine layout with a bottom row of 0, 0, 0, 1.
 * The projection builders fill a zeroed matrix directly and fall back to the identity on input
 * they cannot divide by. Adjugate does the work for both determinant and inverse.
 */
#include "engine/math/matrix4x4.h"

namespace engine {

Vector4 Matrix4x4::GetColumn(int col) const {
  const int c = Index(0, col);
  return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
  const int r = Index(row, 0);
  // Column 0 starts the row, and each further column lies 4 floats on; row 2 reads m[2], m[6],
  // m[10], m[14].
  return {m[r], m[r + 4], m[r + 8], m[r + 12]};
}

void Matrix4x4::SetColumn(int col, const Vector4& v) {
  const int c = Index(0, col);
  m[c] = v.x;
  m[c + 1] = v.y;
  m[c + 2] = v.z;
  m[c + 3] = v.w;
}

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
  // The products below form a pure rotation only for a unit quaternion; normalising also turns a
  // near-zero one into the identity.
  const Quaternion q = rot.normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  // Each scale factor multiplies a whole column, so a point is scaled along its own axes first,
  // then rotated, then moved. A 90 degree turn about y has yy = wy = 0.5, giving m[0] = 0 and m[2]
  // = -scale.x, so local x ends up along -z.
  r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
  r.m[1] = 2.0f * (xy + wz) * scale.x;
  r.m[2] = 2.0f * (xz - wy) * scale.x;
  r.m[4] = 2.0f * (xy - wz) * scale.y;
  r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
  r.m[6] = 2.0f * (yz + wx) * scale.y;
  r.m[8] = 2.0f * (xz + wy) * scale.z;
  r.m[9] = 2.0f * (yz - wx) * scale.z;
  r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
  r.m[12] = pos.x;
  r.m[13] = pos.y;
  r.m[14] = pos.z;
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
  const float tanHalf = std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
  // Guards the divisors used below: the aspect, the half-angle tangent and the depth range.
  if (aspect == 0.0f || tanHalf == 0.0f || zNear == zFar || !std::isfinite(tanHalf)) return identity();
  const float f = 1.0f / tanHalf;
  Matrix4x4 r;
  r.m[0] = f / aspect;
  r.m[5] = f;
  // With m[14] this maps z = -zNear to -1 and z = -zFar to 1 after the divide. For near 1 and far
  // 3, m[10] = -2 and m[14] = -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
  r.m[10] = (zFar + zNear) / (zNear - zFar);
  // Makes the output w equal to -z, which is what shrinks distant points; m[15] must stay 0 for
  // that.
  r.m[11] = -1.0f;
  r.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (left == right || bottom == top || zNear == zFar) return identity();
  Matrix4x4 r;
  // Scale here and offset in m[12] carry left to -1 and right to 1: for 0 to 10 they are 0.2 and
  // -1.
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = -2.0f / (zFar - zNear);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(zFar + zNear) / (zFar - zNear);
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  // When from equals to, LookRotation receives a zero forward and returns the identity, leaving a
  // plain translation.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
  if (r.w == 0.0f) return r.xyz();
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  // Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1; a Perspective matrix needs the
  // divide done there.
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
          m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {
// Cofactor expansion shared by determinant() and inverse(); fills inv with the adjugate.
float Adjugate(const float* a, float* inv) {
  // Entries are stored already transposed, so inv times a equals the determinant times the
  // identity. The array a is read until the last line, so inv must not overlap it.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Column 0 of a against row 0 of the adjugate gives the determinant. For a diagonal of 2, 3, 4,
  // 1, inv[0] is 12 and the result 24, so the inverse starts with 12 / 24 = 0.5.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

float Matrix4x4::determinant() const {
  float adj[16];
  return Adjugate(m, adj);
}

Matrix4x4 Matrix4x4::inverse() const {
  Matrix4x4 r;
  const float det = Adjugate(m, r.m);
  // Only an exact 0 counts as singular, so small scales still invert: a uniform 0.001 has a
  // determinant near 1e-9. The finite test also catches NaN, which compares unequal to 0.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  const float invDet = 1.0f / det;
  for (float& v : r.m) v *= invDet;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
  return r;
}

// The product applies b first, then a: Translate by 1 times Scale by 2 takes x = 1 to 3, while the
// reverse order gives 4. The sum goes into a separate r, so assigning the result back to an
// operand is fine.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  }
  return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  const float* m = a.m;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Exact comparison with no tolerance, unlike the quaternion one: rounding differences make
// matrices unequal, and one holding NaN is unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

}  // namespace engine
