/*
 * Checks that the four-component vector fills absent components with zero when widened, drops the
 * extra ones when narrowed, and counts w in its lengths, products and interpolation.
 */
#include "engine/math/Vector4.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

TEST(MathVector4, ConversionsFillWithZeroOrDrop) {
  EXPECT_TRUE(Near(Vector4(Vector3(1.0f, 2.0f, 3.0f)), {1.0f, 2.0f, 3.0f, 0.0f}));
  EXPECT_TRUE(Near(Vector4(Vector3(1.0f, 2.0f, 3.0f), 1.0f), {1.0f, 2.0f, 3.0f, 1.0f}));
  EXPECT_TRUE(Near(Vector4(Vector2(1.0f, 2.0f)), {1.0f, 2.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Vector3(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), {1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(Near(Vector2(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), {1.0f, 2.0f}));
}

TEST(MathVector4, OperationsUseAllFourComponents) {
  const Vector4 v(1.0f, 2.0f, 2.0f, 4.0f);
  // The squares 1, 4, 4 and 16 add up to 25; without w the length would be 3.
  EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4::one), 9.0f);
  EXPECT_TRUE(Near(v.normalized(), {0.2f, 0.4f, 0.4f, 0.8f}));
  EXPECT_TRUE(Near(Vector4(1e-6f, 0.0f, 0.0f, 1e-6f).normalized(), Vector4::zero));
  // The dot product 8 times 2, divided by the squared length 4, gives 4.
  EXPECT_TRUE(Near(Vector4::Project(v, {0.0f, 0.0f, 0.0f, 2.0f}), {0.0f, 0.0f, 0.0f, 4.0f}));
  EXPECT_TRUE(Near(Vector4::Lerp(Vector4::zero, v, 0.5f), v * 0.5f));
  // Dividing by the length 5 gives the unit vector, which is a step of exactly 1 from zero.
  EXPECT_TRUE(Near(Vector4::MoveTowards(Vector4::zero, v, 1.0f), v / 5.0f));
  EXPECT_EQ(ToString(v), "(1.00, 2.00, 2.00, 4.00)");
}

}  // namespace
}  // namespace engine
