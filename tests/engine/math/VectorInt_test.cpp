/*
 * Covers the integer vectors, which compare exactly and can therefore serve as keys in hashed
 * containers. Conversion from floats goes through a named rounding mode, while conversions to
 * floats and between sizes are plain constructions. The arithmetic test changes one vector as it
 * goes, so its later checks rely on the earlier steps.
 */
#include "engine/math/VectorInt.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <unordered_set>


namespace engine {
namespace {

TEST(MathVectorInt, EqualityIsExact) {
  EXPECT_EQ(Vector2Int(1, 2), Vector2Int(1, 2));
  EXPECT_NE(Vector2Int(1, 2), Vector2Int(2, 1));
  EXPECT_EQ(Vector3Int(1, 2, 3), Vector3Int(1, 2, 3));
  EXPECT_NE(Vector3Int(1, 2, 3), Vector3Int(1, 2, 4));
}

TEST(MathVectorInt, Arithmetic) {
  Vector3Int v(1, -2, 3);
  EXPECT_EQ(v + Vector3Int::one, Vector3Int(2, -1, 4));
  EXPECT_EQ(v - Vector3Int::up, Vector3Int(1, -3, 3));
  EXPECT_EQ(v * 3, Vector3Int(3, -6, 9));
  EXPECT_EQ(2 * v, Vector3Int(2, -4, 6));
  EXPECT_EQ(-v, Vector3Int(-1, 2, -3));
  EXPECT_EQ(Vector3Int::Scale(v, {2, 3, 4}), Vector3Int(2, -6, 12));
  v += Vector3Int::forward;
  EXPECT_EQ(v[2], 4);
  // Clamping works per component: (1, -2, 4) becomes (1, 0, 1).
  v.Clamp(Vector3Int::zero, Vector3Int(1, 1, 1));
  EXPECT_EQ(v, Vector3Int(1, 0, 1));
  // The squared length stays an integer and is compared exactly; the length itself is a float.
  EXPECT_EQ(Vector2Int(3, 4).sqrMagnitude(), 25);
  EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector3Int::Distance({0, 0, 0}, {2, 3, 6}), 7.0f);
  EXPECT_EQ(Vector2Int::Min({1, 5}, {3, 2}), Vector2Int(1, 2));
  EXPECT_EQ(Vector2Int::Max({1, 5}, {3, 2}), Vector2Int(3, 5));
}

TEST(MathVectorInt, FromFloatsTheRoundingIsExplicit) {
  const Vector2 v(2.5f, -1.5f);
  // Halves round to the nearest even number, so 2.5 gives 2 and -1.5 gives -2. The same rule sends
  // 0.5 and -0.5 to 0 and 3.5 to 4 below.
  EXPECT_EQ(Vector2Int::RoundToInt(v), Vector2Int(2, -2));
  // Floor goes towards minus infinity, not towards zero, so -1.5 gives -2.
  EXPECT_EQ(Vector2Int::FloorToInt(v), Vector2Int(2, -2));
  EXPECT_EQ(Vector2Int::CeilToInt(v), Vector2Int(3, -1));
  const Vector3 w(0.5f, -0.5f, 3.5f);
  EXPECT_EQ(Vector3Int::RoundToInt(w), Vector3Int(0, 0, 4));
  EXPECT_EQ(Vector3Int::FloorToInt(w), Vector3Int(0, -1, 3));
  EXPECT_EQ(Vector3Int::CeilToInt(w), Vector3Int(1, 0, 4));
}

TEST(MathVectorInt, ToFloatsAndBetweenSizes) {
  EXPECT_TRUE(test::Near(Vector2(Vector2Int(3, -4)), {3.0f, -4.0f}));
  EXPECT_TRUE(test::Near(Vector3(Vector3Int(3, -4, 5)), {3.0f, -4.0f, 5.0f}));
  EXPECT_EQ(Vector3Int(Vector2Int(1, 2)), Vector3Int(1, 2, 0));
  EXPECT_EQ(Vector2Int(Vector3Int(1, 2, 3)), Vector2Int(1, 2));
}

TEST(MathVectorInt, WorksAsAHashKey) {
  std::unordered_set<Vector3Int> cells;
  for (int x = -10; x < 10; ++x) {
    for (int y = -10; y < 10; ++y) {
      for (int z = -2; z < 2; ++z) cells.insert({x, y, z});
    }
  }
  // The loops insert 1600 distinct cells, so a smaller set would mean that different cells had
  // compared equal.
  EXPECT_EQ(cells.size(), 20u * 20u * 4u);
  EXPECT_TRUE(cells.count({-10, 9, 1}));
  // The x loop stops at 9, so 10 was not inserted.
  EXPECT_FALSE(cells.count({10, 0, 0}));
  // Swapped components are different cells and should not hash alike.
  EXPECT_NE(std::hash<Vector2Int>{}({1, 2}), std::hash<Vector2Int>{}({2, 1}));
}

TEST(MathVectorInt, TextForm) {
  EXPECT_EQ(ToString(Vector2Int(1, -2)), "(1, -2)");
  EXPECT_EQ(ToString(Vector3Int(1, 2, 3)), "(1, 2, 3)");
}

}  // namespace
}  // namespace engine
