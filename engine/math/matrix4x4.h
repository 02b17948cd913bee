#pragma once
// 4x4 transform matrix, column-major (m[col * 4 + row]), acting on column vectors: M * v.
// Same axes as Vector3; projection matrices follow the OpenGL clip convention (camera looking
// down -z, depth -1..1), which is why the renderer mirrors z before applying them.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {0.0f};

  // Out-of-range rows and columns clamp to 0..3.
  float& operator()(int row, int col) { return m[Index(row, col)]; }
  float operator()(int row, int col) const { return m[Index(row, col)]; }

  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int col, const Vector4& v);
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  static Matrix4x4 zero() { return {}; }
  static Matrix4x4 identity();
  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // Vertical field of view in degrees. Degenerate input (aspect or range of 0) gives identity.
  static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Places an object at from with its forward towards to (like TRS with LookRotation); this is
  // a placement, not a view matrix: a camera's view is its inverse().
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up());

  // Full projective transform with the divide by w (no divide when w is 0).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point (ignores the bottom row): the fast path for TRS matrices.
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Rotation and scale only (no translation).
  Vector3 MultiplyVector(const Vector3& v) const;

  float determinant() const;
  // The all-zero matrix when this one has no inverse (a zero scale).
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;

 private:
  static int Index(int row, int col) {
    row = row < 0 ? 0 : (row > 3 ? 3 : row);
    col = col < 0 ? 0 : (col > 3 ? 3 : col);
    return col * 4 + row;
  }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// A Vector3 would silently become a direction (w = 0); say MultiplyPoint or MultiplyVector.
Vector4 operator*(const Matrix4x4& a, const Vector3& v) = delete;
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
