/*
 * Checks rounding, distances, camera-space steps, projections and matrix blending against values
 * worked out by hand. The camera tests only turn a transform, since the functions under test
 * depend on how world axes appear from it. Tolerances are used where a rotation brings rounding
 * into the result.
 */
#include "core/util/MathUtil.h"

#include <cmath>

#include "support/EngineTest.h"

namespace {

class MathUtilTest : public EngineTest {
 protected:
  // A camera looking down at the world from the usual isometric-style angle.
  Transform* MakeCamera(const Vector3& euler) {
    GameObject* go = Make("Camera");
    go->transform()->SetRotation(Quaternion::Euler(euler));
    return go->transform();
  }
};

TEST_F(MathUtilTest, QuantizeTiesGoToEven) {
  struct Case {
    float value, precision, expected;
  };
  // Values are multiplied by the precision, rounded and divided again. 0.0625 * 1000 is 62.5, a
  // tie that goes down to the even 62, while 0.1875 * 1000 is 187.5 and goes up to 188. These
  // fractions are exact in binary, so the ties are real ones.
  const Case cases[] = {{2.5f, 1, 2},        {3.5f, 1, 4},         {-2.5f, 1, -2},     {-3.5f, 1, -4},
                        {2.4f, 1, 2},        {-2.6f, 1, -3},       {0.0625f, 1000, 0.062f},
                        {0.1875f, 1000, 0.188f}, {1.23456f, 1000, 1.235f}, {-0.0005f, 1000, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MathUtil::QuantizeFloat(c.value, c.precision), c.expected) << c.value << " @ " << c.precision;
  const Quaternion q = MathUtil::QuantizeQuaternion(Quaternion(0.70710678f, 0.0f, 0.0f, 0.70710678f));
  EXPECT_FLOAT_EQ(q.x, 0.707f);
  EXPECT_FLOAT_EQ(q.w, 0.707f);
  EXPECT_FLOAT_EQ(MathUtil::QuantizeVector3({0.0625f, 1.0f, -0.1875f}).z, -0.188f);
}

TEST_F(MathUtilTest, FlattenedDistancesIgnoreDepthAndWeighHorizontalTenfold) {
  EXPECT_FLOAT_EQ(MathUtil::DistanceSquared({0, 0, 0}, {1, 2, 2}), 9.0f);
  // 3 * 3 + 4 * 4 = 25; the gap of 10 in z adds nothing.
  EXPECT_FLOAT_EQ(MathUtil::DistanceSquaredCameraFlattened({0, 0, 5}, {3, 4, -5}), 25.0f);
  // The horizontal gap is multiplied by ten before squaring: 10 * 10 + 2 * 2 = 104, again without
  // z.
  EXPECT_FLOAT_EQ(MathUtil::VerticalDistanceSquaredCameraFlattened({0, 0, 0}, {1, 2, 9}), 104.0f);
  EXPECT_FLOAT_EQ(MathUtil::ManhattanDistance({1, 1}, {-2, 3}), 5.0f);
  EXPECT_FLOAT_EQ(MathUtil::AbsFast(-0.0f), 0.0f);
}

TEST_F(MathUtilTest, ManhattanInCameraSpaceCountsStepsAlongTheProjectedAxes) {
  // Looking straight ahead, world right and forward... forward projects to a point: angle 0, plain steps.
  Transform* camera = MakeCamera({0, 0, 0});
  EXPECT_FLOAT_EQ(MathUtil::ManhattanDistanceInCameraSpace(*camera, {0, 0}, {3, 4}), 7.0f);
  // From above (looking down), world right and forward are the screen's x and y.
  camera = MakeCamera({90, 0, 0});
  EXPECT_NEAR(MathUtil::ManhattanDistanceInCameraSpace(*camera, {0, 0}, {3, 4}), 7.0f, 1e-4f);
}

TEST_F(MathUtilTest, ImpossibleStepsAddUpOnScreenAndStayInTheAxisPlane) {
  Transform* camera = MakeCamera({30, 45, 0});
  const Vector3 world(2.0f, 0.0f, 1.0f);
  Vector3 x, z;
  MathUtil::GetImpossibleManhattanVectors(*camera, world, {1, 0, 0}, {0, 0, 1}, x, z);
  // Both axes lie in the ground plane, so a step with any height would have left the plane they
  // span.
  EXPECT_NEAR(x.y, 0.0f, 1e-4f);
  EXPECT_NEAR(z.y, 0.0f, 1e-4f);
  // In camera space x and y are what the screen shows. Depth is not compared, as the two steps
  // need to match the offset only as seen on screen.
  const Vector3 onScreen = camera->InverseTransformDirection(x + z);
  const Vector3 expected = camera->InverseTransformDirection(world);
  EXPECT_NEAR(onScreen.x, expected.x, 1e-4f);
  EXPECT_NEAR(onScreen.y, expected.y, 1e-4f);
}

TEST_F(MathUtilTest, AxisSeenEdgeOnStaysFinite) {
  Transform* camera = MakeCamera({0, 0, 0});  // looks along world forward
  Vector3 x, z;
  // The second axis points straight along the view and shrinks to a point on screen. Dividing by
  // its projected length would give infinity or NaN.
  MathUtil::GetImpossibleManhattanVectors(*camera, {1, 1, 0}, {1, 0, 0}, {0, 0, 1}, x, z);
  EXPECT_TRUE(std::isfinite(x.x) && std::isfinite(z.x) && std::isfinite(z.z));
}

TEST_F(MathUtilTest, ProjectionsAndMatrixBlend) {
  // The line's second argument has length 2 and the result lies at 3, so the projection is neither
  // held to that length nor scaled by it.
  const Vector3 onLine = MathUtil::ProjectPointOntoLine({0, 0, 0}, {2, 0, 0}, {3, 4, 5});
  EXPECT_FLOAT_EQ(onLine.x, 3.0f);
  EXPECT_FLOAT_EQ(onLine.y, 0.0f);
  // The point slides along (0, 1, 1) until its height is 0: (1, 2, 0) less 2 * (0, 1, 1) is (1, 0,
  // -2). A projection along the normal would have left z at 0.
  const Vector3 onPlane = MathUtil::ProjectOnToObliquePlane({1, 2, 0}, {0, 1, 0}, {0, 1, 1});
  EXPECT_NEAR(onPlane.y, 0.0f, 1e-6f);
  EXPECT_NEAR(onPlane.z, -2.0f, 1e-6f);
  // A factor of 2 is held to 1 and gives the second matrix. Without that limit the first element
  // would be 1 + 2 * (0 - 1) = -1.
  const Matrix4x4 blend = MathUtil::MatrixLerp(Matrix4x4::identity, Matrix4x4::zero, 2.0f);
  EXPECT_FLOAT_EQ(blend[0], 0.0f);
  EXPECT_FLOAT_EQ(MathUtil::MatrixLerp(Matrix4x4::zero, Matrix4x4::identity, 0.25f)[15], 0.25f);
}

}  // namespace
