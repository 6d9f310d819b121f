#pragma once

#include <cassert>
#include <iosfwd>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix for column vectors (p' = M * p), stored column-major: element (row, col) is at
// index row + 4 * col, so the translation of a TRS matrix is at 12, 13, 14.
struct Matrix4x4 {
  float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  // Default is the identity.
  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3)
      : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
          column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  constexpr float& operator[](int index) {
    assert(index >= 0 && index < 16);
    return m[index];
  }
  constexpr float operator[](int index) const {
    assert(index >= 0 && index < 16);
    return m[index];
  }
  constexpr float& operator()(int row, int column) {
    assert(row >= 0 && row < 4 && column >= 0 && column < 4);
    return m[row + 4 * column];
  }
  constexpr float operator()(int row, int column) const {
    assert(row >= 0 && row < 4 && column >= 0 && column < 4);
    return m[row + 4 * column];
  }

  constexpr Vector4 GetColumn(int index) const {
    assert(index >= 0 && index < 4);
    return {m[4 * index], m[4 * index + 1], m[4 * index + 2], m[4 * index + 3]};
  }
  constexpr Vector4 GetRow(int index) const {
    assert(index >= 0 && index < 4);
    return {m[index], m[index + 4], m[index + 8], m[index + 12]};
  }
  constexpr void SetColumn(int index, const Vector4& column) {
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
  }
  constexpr void SetRow(int index, const Vector4& row) {
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
  }

  // The zero matrix when this one is singular (determinant exactly 0).
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const { return *this == identity; }
  // Best effort for matrices built from TRS: the rotation looks along column 2 with column 1 as up, and
  // lossyScale holds the column lengths, with x negative when the matrix mirrors. Together they rebuild
  // any TRS matrix: TRS(t, m.rotation(), m.lossyScale()) == m.
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  // True when the matrix is a translation, rotation and non-zero axis scale, with no shear or projection.
  bool ValidTRS() const;

  // Full projective transform: divides by w (skipped when w is 0).
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform, ignoring the bottom row: cheaper for TRS matrices.
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Rotation and scale only, no translation.
  Vector3 MultiplyVector(const Vector3& vector) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  // Column by column with Vector4's approximate equality.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int column = 0; column < 4; ++column) {
      if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    }
    return true;
  }

  static Matrix4x4 Inverse(const Matrix4x4& matrix) { return matrix.inverse(); }
  static Matrix4x4 Transpose(const Matrix4x4& matrix) { return matrix.transpose(); }
  static float Determinant(const Matrix4x4& matrix) { return matrix.determinant(); }
  // Scales, then rotates, then translates.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& vector);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& vector);
  // Projections in the GL clip convention: eye space looks down -z, and near..far map to clip z -1..1.
  // A camera that looks along its +z negates z in its view matrix before applying these.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // fieldOfView is vertical, in degrees; aspect is width / height.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

// Four lines of tab-separated rows, five decimals.
std::string ToString(const Matrix4x4& matrix, int decimals = 5);
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
