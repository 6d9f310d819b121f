/*
 * Checks that a ray keeps a unit direction whether it is set by the constructor or by
 * SetDirection, so that GetPoint takes plain distances and accepts negative ones.
 */
#include "engine/math/Ray.h"
#include "support/Near.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

using test::Near;

TEST(MathRay, DirectionIsNormalisedOnConstruction) {
  const Ray ray({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 10.0f});
  EXPECT_TRUE(Near(ray.direction, Vector3::forward));
  EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1.0f, 2.0f, 5.5f}));
  EXPECT_TRUE(Near(ray.GetPoint(-1.0f), {1.0f, 2.0f, 2.0f}));
  // A zero direction has no length to divide by, so it must stay zero.
  EXPECT_TRUE(Near(Ray(Vector3::zero, Vector3::zero).direction, Vector3::zero));
  Ray changed;
  changed.SetDirection({3.0f, 4.0f, 0.0f});
  EXPECT_TRUE(Near(changed.direction, {0.6f, 0.8f, 0.0f}));
}

TEST(MathRay, TextForm) {
  EXPECT_EQ(ToString(Ray(Vector3::one, Vector3::up)), "Origin: (1.00, 1.00, 1.00), Dir: (0.00, 1.00, 0.00)");
}

}  // namespace
}  // namespace engine
