/*
 * Checks rounding to the nearest multiple of a step, with and without a range.
 */
#include "core/util/SteppedFloat.h"

#include <gtest/gtest.h>

namespace {

TEST(SteppedFloatTest, ValuesSnapToWholeStepsWithinTheRange) {
  const SteppedFloat quarter(0.25f);
  EXPECT_FLOAT_EQ(quarter.Snap(0.3f), 0.25f);
  // -0.4 / 0.25 is -1.6, which rounds to -2 steps.
  EXPECT_FLOAT_EQ(quarter.Snap(-0.4f), -0.5f);
  EXPECT_FLOAT_EQ(quarter.Snap(0.125f), 0.0f);  // ties to even
  const SteppedFloat ranged(0.0f, 1.0f, 0.1f);
  EXPECT_FLOAT_EQ(ranged.Snap(0.44f), 0.4f);
  EXPECT_FLOAT_EQ(ranged.Snap(3.0f), 1.0f);
  EXPECT_FLOAT_EQ(ranged.Snap(-3.0f), 0.0f);
  // A step of zero leaves the value as it is.
  EXPECT_FLOAT_EQ(SteppedFloat(0.0f).Snap(0.37f), 0.37f);
}

}  // namespace
