/*
 * Builds, combines, inverts and takes apart 4x4 matrices that act on column vectors. TRS starts
 * from Rotate, scales its columns and writes the position into the last one; rotation and
 * lossyScale read those columns back. Both inverse and determinant work from one set of 2x2 minors
 * held in double and narrow to float at the end. No function changes the matrix it is given.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include "engine/math/MathText.h"

namespace engine {

// The product applies b first, then a. Sums go into a separate result, so a = a * b reads no
// half-written element.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result = Matrix4x4::zero;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      result(row, column) = sum;
    }
  }
  return result;
}

// Keeps w undivided, unlike MultiplyPoint, so a projected result is still in clip space.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  Vector4 result;
  for (int row = 0; row < 4; ++row) {
    result[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
  }
  return result;
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c), shared by the determinant and the
// inverse. In double, so that a product of well-scaled matrices inverts back to within float precision.
struct Minors {
  double s[6];
  double c[6];
  // Laplace expansion over the top two rows: each minor multiplies the one on the other two
  // columns, with a minus for column pairs 02 and 13.
  double determinant() const {
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
  }
};

// Widens before multiplying; a product taken in float would already have lost the digits the
// minors are meant to keep.
double At(const Matrix4x4& matrix, int row, int column) { return static_cast<double>(matrix(row, column)); }

Minors ComputeMinors(const Matrix4x4& m) {
  auto minor = [&m](int top, int bottom, int left, int right) {
    return At(m, top, left) * At(m, bottom, right) - At(m, bottom, left) * At(m, top, right);
  };
  // Column pairs run 01, 02, 03, 12, 13, 23 in both arrays, so s[i] and c[5 - i] cover
  // complementary columns. The determinant and the inverse index by this order.
  return {{minor(0, 1, 0, 1), minor(0, 1, 0, 2), minor(0, 1, 0, 3), minor(0, 1, 1, 2), minor(0, 1, 1, 3),
           minor(0, 1, 2, 3)},
          {minor(2, 3, 0, 1), minor(2, 3, 0, 2), minor(2, 3, 0, 3), minor(2, 3, 1, 2), minor(2, 3, 1, 3),
           minor(2, 3, 2, 3)}};
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
  const Minors minors = ComputeMinors(*this);
  const double det = minors.determinant();
  // Exact test: a tiny determinant still goes on and gives very large entries.
  if (det == 0.0) return zero;
  const double k = 1.0 / det;
  const double* s = minors.s;
  const double* c = minors.c;
  auto a = [this](int row, int column) { return At(*this, row, column); };
  // The adjugate times 1 / det. The left two columns pair top-row elements with c, the right two
  // pair bottom-row elements with s. With a scale of 2 on x alone, det is 2 and the first entry is
  // 1 * 1 * 0.5 = 0.5.
  const double inv[4][4] = {
      {(a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k, (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k,
       (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k, (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k},
      {(-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k, (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k,
       (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k, (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k},
      {(a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k, (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k,
       (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k, (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k},
      {(-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k, (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k,
       (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k,
       (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k}};
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) result(row, column) = static_cast<float>(inv[row][column]);
  }
  return result;
}

// Narrowing can underflow: a uniform scale of 1e-16 has determinant 1e-48, which is 0 as a float,
// yet inverse() still succeeds because it tests the double.
float Matrix4x4::determinant() const { return static_cast<float>(ComputeMinors(*this).determinant()); }

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
  }
  return result;
}

Quaternion Matrix4x4::rotation() const {
  // Column 0 is not read, so a mirror cannot show here; lossyScale puts it in x. A scale of (1,
  // -1, 1) comes back as a half turn about z with scale (-1, 1, 1).
  return Quaternion::LookRotation(static_cast<Vector3>(GetColumn(2)), static_cast<Vector3>(GetColumn(1)));
}

Vector3 Matrix4x4::lossyScale() const {
  const Vector3 x(m[0], m[1], m[2]);
  const Vector3 y(m[4], m[5], m[6]);
  const Vector3 z(m[8], m[9], m[10]);
  // The triple product has the sign of the 3x3 determinant, negative when one or three axes are
  // flipped.
  const float mirror = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f ? -1.0f : 1.0f;
  return {x.magnitude() * mirror, y.magnitude(), z.magnitude()};
}

bool Matrix4x4::ValidTRS() const {
  if (!(GetRow(3) == Vector4(0.0f, 0.0f, 0.0f, 1.0f))) return false;
  const Vector3 axes[3] = {static_cast<Vector3>(GetColumn(0)), static_cast<Vector3>(GetColumn(1)),
                           static_cast<Vector3>(GetColumn(2))};
  for (const Vector3& axis : axes) {
    // The negated comparison rejects NaN as well as zero length.
    if (!(axis.sqrMagnitude() > 0.0f) || !std::isfinite(axis.sqrMagnitude())) return false;
  }
  // Shear shows as columns that are not perpendicular; compare the cosine so scale does not matter.
  for (int i = 0; i < 3; ++i) {
    const Vector3& a = axes[i];
    const Vector3& b = axes[(i + 1) % 3];
    if (std::fabs(Vector3::Dot(a, b)) > 1e-4f * a.magnitude() * b.magnitude()) return false;
  }
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector3 result = MultiplyPoint3x4(p);
  // The bottom row gives w: 1 for an affine matrix, so the division changes nothing, and -p.z for
  // one from Perspective.
  const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  if (w != 0.0f) result /= w;
  return result;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 result = Rotate(rotation);
  // Scaling the columns equals Rotate(rotation) * Scale(scale) without the full product. Row 3 is
  // already 0 in these columns.
  for (int row = 0; row < 3; ++row) {
    result(row, 0) *= scale.x;
    result(row, 1) *= scale.y;
    result(row, 2) *= scale.z;
  }
  result.SetColumn(3, Vector4(position, 1.0f));
  return result;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
  Matrix4x4 result;
  result.SetColumn(3, Vector4(vector, 1.0f));
  return result;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // s = 2 / |q|^2 keeps the result a pure rotation even for a slightly drifted quaternion.
  const float n = Quaternion::Dot(q, q);
  // An all-zero quaternion gives s = 0 and so the identity, not a division by zero.
  const float s = n > 0.0f ? 2.0f / n : 0.0f;
  const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
  const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
  const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
  return {Vector4(1.0f - yy - zz, xy + wz, xz - wy, 0.0f), Vector4(xy - wz, 1.0f - xx - zz, yz + wx, 0.0f),
          Vector4(xz + wy, yz - wx, 1.0f - xx - yy, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  return {Vector4(v.x, 0.0f, 0.0f, 0.0f), Vector4(0.0f, v.y, 0.0f, 0.0f), Vector4(0.0f, 0.0f, v.z, 0.0f),
          Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Starting from the identity leaves w at 1. With near 1 and far 3, eye z -1 maps to 1 - 2 = -1
  // and -3 to 3 - 2 = 1. Each pair of bounds must differ.
  Matrix4x4 result;
  result(0, 0) = 2.0f / (right - left);
  result(1, 1) = 2.0f / (top - bottom);
  result(2, 2) = -2.0f / (zFar - zNear);
  result(0, 3) = -(right + left) / (right - left);
  result(1, 3) = -(top + bottom) / (top - bottom);
  result(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return result;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  const float focal = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // Starts from zero because element (3, 3) must be 0: with -1 at (3, 2), clip w is then exactly
  // -z. With near 1 and far 3, z = -3 gives (6 - 3) / 3 = 1.
  Matrix4x4 result = zero;
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  result(2, 2) = (zFar + zNear) / (zNear - zFar);
  result(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  result(3, 2) = -1.0f;
  return result;
}

std::string ToString(const Matrix4x4& matrix, int decimals) {
  std::string text;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      text += math_text::Fixed(matrix(row, column), decimals);
      text += column < 3 ? '\t' : '\n';
    }
  }
  return text;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) { return out << ToString(matrix); }

}  // namespace engine
