/*
 * Checks the matrix type against hand-worked values and against the same result reached through
 * vectors and quaternions. Storage and composition order come first, since the later cases read
 * elements and build matrices on those terms. Inverses are checked by multiplying back to
 * identity, projections by mapping known eye-space points to clip space, and decomposition by
 * rebuilding or comparing the parts. The tests share no state, and the random one uses a fixed
 * seed, so a failure repeats.
 */
#include "engine/math/Matrix4x4.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

// Filling m[i] with i makes each element report its own index, which is row + 4 * column. So (2,
// 3) reads 2 + 12 = 14, column 1 is the run 4 to 7, and row 1 steps by four from 1.
TEST(MathMatrix4x4, StorageIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::zero;
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
  EXPECT_EQ(m(1, 0), 1.0f);
  EXPECT_EQ(m(0, 1), 4.0f);
  EXPECT_EQ(m(2, 3), 14.0f);
  EXPECT_TRUE(Near(m.GetColumn(1), {4.0f, 5.0f, 6.0f, 7.0f}));
  EXPECT_TRUE(Near(m.GetRow(1), {1.0f, 5.0f, 9.0f, 13.0f}));
  m.SetColumn(2, {-1.0f, -2.0f, -3.0f, -4.0f});
  // Column 2 occupies indices 8 to 11. These checks must come before SetRow(0), which writes
  // indices 0, 4, 8 and 12 and so overwrites m[8].
  EXPECT_EQ(m[8], -1.0f);
  EXPECT_EQ(m[11], -4.0f);
  m.SetRow(0, {9.0f, 9.0f, 9.0f, 9.0f});
  EXPECT_EQ(m[12], 9.0f);
  // Translation belongs in the last column, indices 12 to 14, which is what column vectors
  // multiplied on the right need.
  const Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(t[12], 1.0f);
  EXPECT_EQ(t[13], 2.0f);
  EXPECT_EQ(t[14], 3.0f);
  // A default-constructed matrix is identity, not zero. The transpose and shear tests below rely
  // on this when they set only one or two elements.
  EXPECT_TRUE(Matrix4x4().isIdentity());
}

TEST(MathMatrix4x4, TRSScalesThenRotatesThenTranslates) {
  struct Case {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // The third case alone shows the order: (1, 0, 0) scales to (2, 0, 0), then the 90 degree yaw
  // takes it to (0, 0, -2). Rotating first would leave the doubled axis without effect on it. The
  // last case mirrors x, so a negative scale must survive both building and inverting.
  const Case cases[] = {
      {Vector3::zero, Quaternion::identity, Vector3::one},
      {{1.0f, 2.0f, 3.0f}, Quaternion::identity, Vector3::one},
      {{0.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {2.0f, 1.0f, 1.0f}},
      {{-4.0f, 0.5f, 10.0f}, Quaternion::Euler(30.0f, -60.0f, 115.0f), {0.5f, 3.0f, 2.0f}},
      {{1.0f, 1.0f, 1.0f}, Quaternion::Euler(-10.0f, 200.0f, 5.0f), {-1.0f, 1.0f, 1.0f}},
  };
  const Vector3 points[] = {Vector3::zero, {1.0f, 0.0f, 0.0f}, {-2.0f, 3.0f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.position) + " " + ToString(c.rotation) + " " + ToString(c.scale));
    const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
    EXPECT_TRUE(Near(m, Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(c.rotation) * Matrix4x4::Scale(c.scale)));
    const Matrix4x4 inverse = m.inverse();
    EXPECT_TRUE(Near(m * inverse, Matrix4x4::identity, 1e-5f));
    EXPECT_TRUE(Near(inverse * m, Matrix4x4::identity, 1e-5f));
    for (const Vector3& p : points) {
      // The expected point is built from the quaternion and vector operations alone, so an error
      // shared by TRS and the matrix product cannot hide here.
      const Vector3 expected = c.rotation * Vector3::Scale(p, c.scale) + c.position;
      EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-5f));
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-5f));
      EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-5f));
      // Vectors skip the translation.
      EXPECT_TRUE(Near(m.MultiplyVector(p), c.rotation * Vector3::Scale(p, c.scale), 1e-5f));
    }
  }
}

TEST(MathMatrix4x4, ProductsComposeRightToLeft) {
  // Traced for p = (0, 0, 1): b doubles it to (0, 0, 2), the yaw in a turns that to (2, 0, 0), and
  // the translation adds 1 to give (3, 0, 0). The opposite order, b * a, would give (4, 0, 0).
  const Matrix4x4 a = Matrix4x4::TRS({1.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one);
  const Matrix4x4 b = Matrix4x4::Scale({2.0f, 2.0f, 2.0f});
  const Vector3 p(0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
  EXPECT_TRUE(Near((a * b).MultiplyPoint(p), {3.0f, 0.0f, 0.0f}));
  // With w = 1 the last column is added, so the product acts on a point; with w = 0 it drops out
  // and the product acts on a direction.
  EXPECT_TRUE(Near(a * Vector4(p, 1.0f), Vector4(a.MultiplyPoint(p), 1.0f)));
  EXPECT_TRUE(Near(a * Vector4(p, 0.0f), Vector4(a.MultiplyVector(p), 0.0f)));
}

TEST(MathMatrix4x4, InverseOfGeneralMatrices) {
  RandomGenerator random(11);
  for (int i = 0; i < 100; ++i) {
    Matrix4x4 m;
    // All sixteen elements are random, so the bottom row is not 0, 0, 0, 1 and a shortcut that
    // inverts only affine matrices would fail.
    for (int k = 0; k < 16; ++k) m[k] = random.Range(-2.0f, 2.0f);
    // Elements of the inverse grow with 1 / determinant, and rounding error grows with them.
    // Nearly singular draws are skipped because the fixed tolerances below would not hold for
    // them.
    if (std::fabs(m.determinant()) < 0.1f) continue;
    ASSERT_TRUE(Near(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << ToString(m);
    ASSERT_TRUE(Near(Matrix4x4::Inverse(m).inverse(), m, 1e-3f));
    // The tolerance is relative: 1 / determinant can be as large as 10 or quite small, so a fixed
    // margin would be too tight or too loose.
    ASSERT_TRUE(Near(m.inverse().determinant(), 1.0f / m.determinant(), 1e-3f * std::fabs(1.0f / m.determinant())));
  }
}

// A matrix with determinant 0 has no inverse. The agreed result is the zero matrix, with a
// tolerance of 0, rather than the infinities or NaNs that dividing by the determinant would give.
TEST(MathMatrix4x4, SingularMatrixInvertsToZero) {
  EXPECT_TRUE(Near(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).inverse(), Matrix4x4::zero, 0.0f));
  EXPECT_TRUE(Near(Matrix4x4::zero.inverse(), Matrix4x4::zero, 0.0f));
}

TEST(MathMatrix4x4, DeterminantAndTranspose) {
  EXPECT_FLOAT_EQ(Matrix4x4::identity.determinant(), 1.0f);
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2.0f, 3.0f, 4.0f}).determinant(), 24.0f);
  // Rotation contributes a factor of 1 and translation nothing, so the determinant is the product
  // of the scales: 2 * 3 * -4 = -24. The negative sign marks a mirror.
  EXPECT_TRUE(Near(
      Matrix4x4::TRS({5.0f, 6.0f, 7.0f}, Quaternion::Euler(20.0f, 30.0f, 40.0f), {2.0f, 3.0f, -4.0f}).determinant(),
      -24.0f, 1e-4f));
  Matrix4x4 m;
  m(0, 3) = 5.0f;
  m(2, 1) = -3.0f;
  const Matrix4x4 t = m.transpose();
  EXPECT_EQ(t(3, 0), 5.0f);
  EXPECT_EQ(t(1, 2), -3.0f);
  // The source has 0 at (3, 0), so this shows that the elements are swapped and not merely copied
  // across.
  EXPECT_EQ(t(0, 3), 0.0f);
  const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(10.0f, 50.0f, -30.0f));
  // The axes of a pure rotation are perpendicular and of unit length, so its transpose is its
  // inverse. Scale would break this.
  EXPECT_TRUE(Near(r.transpose(), r.inverse()));
}

TEST(MathMatrix4x4, OrthoMapsTheBoxOntoClipSpace) {
  // Eye space looks down -z, while near and far are given as positive distances. So z = -0.1 maps
  // to -1 and z = -100 to 1, with the midpoint at -(0.1 + 100) / 2 = -50.05.
  const Matrix4x4 ortho = Matrix4x4::Ortho(-10.0f, 10.0f, -5.0f, 5.0f, 0.1f, 100.0f);
  struct Case {
    Vector3 eye, clip;
  };
  const Case cases[] = {
      {{10.0f, 5.0f, -0.1f}, {1.0f, 1.0f, -1.0f}},
      {{-10.0f, -5.0f, -100.0f}, {-1.0f, -1.0f, 1.0f}},
      {{0.0f, 0.0f, -50.05f}, {0.0f, 0.0f, 0.0f}},
      {{5.0f, -2.5f, -0.1f}, {0.5f, -0.5f, -1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.eye));
    EXPECT_TRUE(Near(ortho.MultiplyPoint(c.eye), c.clip, 1e-5f));
  }
  // A box that does not straddle the origin also needs an offset: its centre (160, 90) must land
  // on 0, and its lower right corner (320, 0) on (1, -1).
  const Matrix4x4 offCentre = Matrix4x4::Ortho(0.0f, 320.0f, 0.0f, 180.0f, -1.0f, 1.0f);
  EXPECT_TRUE(Near(offCentre.MultiplyPoint({160.0f, 90.0f, 0.0f}), Vector3::zero, 1e-5f));
  EXPECT_TRUE(Near(offCentre.MultiplyPoint({320.0f, 0.0f, 0.0f}), {1.0f, -1.0f, 0.0f}, 1e-5f));
}

TEST(MathMatrix4x4, PerspectiveDividesByDepth) {
  const Matrix4x4 projection = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
  struct Case {
    Vector3 eye, clip;
  };
  // At 90 degrees the half height of the view equals the distance, and the aspect of 2 doubles the
  // half width. At distance 10, x = -20 gives -20 / 20 = -1 and y = 5 gives 5 / 10 = 0.5.
  const Case cases[] = {
      {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},
      {{0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 1.0f}},
      {{2.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}},  // a 90 degree vertical field, twice as wide
      {{-20.0f, 5.0f, -10.0f}, {-1.0f, 0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.eye));
    const Vector3 clip = projection.MultiplyPoint(c.eye);
    EXPECT_TRUE(Near(clip.x, c.clip.x, 1e-5f));
    EXPECT_TRUE(Near(clip.y, c.clip.y, 1e-5f));
    // A clip z of 0 in the table means the depth is not compared. Depth is not linear in distance:
    // the last case, at distance 10, really lands near 0.82.
    if (c.clip.z != 0.0f) {
      EXPECT_TRUE(Near(clip.z, c.clip.z, 1e-5f));
    }
  }
  // Depth grows monotonically from near to far.
  EXPECT_LT(projection.MultiplyPoint({0.0f, 0.0f, -2.0f}).z, projection.MultiplyPoint({0.0f, 0.0f, -3.0f}).z);
  // MultiplyPoint3x4 ignores the projective row.
  EXPECT_TRUE(Near(projection.MultiplyPoint3x4({2.0f, 1.0f, -1.0f}),
                   {1.0f, 1.0f, projection(2, 2) * -1.0f + projection(2, 3)}));
}

TEST(MathMatrix4x4, RotationAndScaleComeBackOut) {
  struct Case {
    Quaternion rotation;
    Vector3 scale;
  };
  // The only negative scale here is on x, because a matrix cannot tell which axis was mirrored and
  // the sign is read back on x. A mirror on another axis could not be compared part by part.
  const Case cases[] = {
      {Quaternion::identity, Vector3::one},
      {Quaternion::Euler(30.0f, 45.0f, 60.0f), {2.0f, 3.0f, 4.0f}},
      {Quaternion::Euler(-80.0f, 190.0f, 10.0f), {0.1f, 1.0f, 10.0f}},
      {Quaternion::Euler(0.0f, 90.0f, 0.0f), {-2.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.rotation) + " " + ToString(c.scale));
    const Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, c.rotation, c.scale);
    EXPECT_TRUE(SameRotation(m.rotation(), c.rotation, 1e-2f));
    EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-4f));
    EXPECT_TRUE(m.ValidTRS());
  }
  // A mirror on another axis reads back as a mirror on x with a turned rotation; it still rebuilds.
  const Matrix4x4 mirroredZ = Matrix4x4::TRS(Vector3::zero, Quaternion::Euler(0.0f, 30.0f, 0.0f), {1.0f, 1.0f, -1.0f});
  // Mirroring z equals mirroring x and then making a half turn about y: diag(-1, 1, -1) * diag(-1,
  // 1, 1) = diag(1, 1, -1). Only the rebuilt matrix can be compared, not its parts.
  EXPECT_TRUE(Near(Matrix4x4::TRS(Vector3::zero, mirroredZ.rotation(), mirroredZ.lossyScale()), mirroredZ, 1e-5f));
}

// None of these splits into a position, a rotation and a usable scale. A projection alters the
// bottom row, a zero scale flattens an axis so its direction is lost, and the shear tilts column 1
// to (0.5, 1, 0), no longer perpendicular to column 0.
TEST(MathMatrix4x4, ValidTRSRejectsShearAndProjection) {
  EXPECT_FALSE(Matrix4x4::Perspective(60.0f, 1.0f, 0.1f, 10.0f).ValidTRS());
  EXPECT_FALSE(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).ValidTRS());
  Matrix4x4 shear;
  shear(0, 1) = 0.5f;
  EXPECT_FALSE(shear.ValidTRS());
}

TEST(MathMatrix4x4, TextForm) {
  // Text goes row by row, so the translation ends the first three lines although it is stored
  // contiguously. The last row ends in a newline too.
  EXPECT_EQ(ToString(Matrix4x4::Translate({1.0f, 2.0f, 3.0f})),
            "1.00000\t0.00000\t0.00000\t1.00000\n"
            "0.00000\t1.00000\t0.00000\t2.00000\n"
            "0.00000\t0.00000\t1.00000\t3.00000\n"
            "0.00000\t0.00000\t0.00000\t1.00000\n");
}

}  // namespace
}  // namespace engine
