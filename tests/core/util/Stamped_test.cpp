/*
 * Checks that a wrapped field gives the results of its plain type and that a change of its bits
 * moves a count, which tells a reader that its copies are stale. The counts are shared between
 * fields, so each test builds its fields first, takes the count, writes, and compares the two
 * readings instead of expecting a fixed number. A field may also name a group with a count of its
 * own, and a group may lie within another; a change then moves the group's count, those it lies
 * within and the common one.
 */
#include "core/util/Stamped.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using engine::Vector3;

struct Fields {
  Stamped<int> kind{6};
  Stamped<bool> enable{true};
  // Left to its default, which the tests need to be positive zero: writing 0.0f must not count as
  // a change, while writing -0.0f must.
  Stamped<float> depth;
  Stamped<Vector3> position{Vector3(1.0f, 2.0f, 3.0f)};
};

struct Write {
  const char* what;
  // Takes the fields by reference, so that the write lands on the object the loop built and not on
  // a copy.
  std::function<void(Fields&)> apply;
};

// Every way a writer changes a field; a reader's copies are stale after each unless the count moved.
TEST(StampedTest, EveryWriteOfANewValueMovesTheCount) {
  // The operands are chosen to alter the starting 6, binary 110: |= 1 gives 7, &= 2 gives 2, ^= 2
  // gives 4. An operand such as |= 2 would leave 6, and the count would rightly stand still.
  const Write writes[] = {
      {"int =", [](Fields& f) { f.kind = 4; }},
      {"int |=", [](Fields& f) { f.kind |= 1; }},
      {"int &=", [](Fields& f) { f.kind &= 2; }},
      {"int ^=", [](Fields& f) { f.kind ^= 2; }},
      {"int +=", [](Fields& f) { f.kind += 1; }},
      {"bool =", [](Fields& f) { f.enable = false; }},
      {"float =", [](Fields& f) { f.depth = 2.5f; }},
      {"float -=", [](Fields& f) { f.depth -= 1.0f; }},
      {"float = -0", [](Fields& f) { f.depth = -0.0f; }},
      {"Stamped = Stamped", [](Fields& f) { Stamped<int> other(9); f.kind = other; }},
      {"vector =", [](Fields& f) { f.position = Vector3(0.0f, 2.0f, 3.0f); }},
      {"vector +=", [](Fields& f) { f.position += Vector3(1.0f, 0.0f, 0.0f); }},
      {"vector -=", [](Fields& f) { f.position -= Vector3(0.0f, 0.0f, 1.0f); }},
      {"vector *=", [](Fields& f) { f.position *= 2.0f; }},
      {"vector /=", [](Fields& f) { f.position /= 2.0f; }},
      {"vector .x =", [](Fields& f) { f.position.x = 7.0f; }},
      {"vector .z +=", [](Fields& f) { f.position.z += 3.0f; }},
      {"vector = vector field", [](Fields& f) { Stamped<Vector3> other(Vector3(5.0f, 5.0f, 5.0f)); f.position = other; }},
  };
  for (const Write& write : writes) {
    // New fields for each write, so that every row starts from the values above and no row depends
    // on the ones before it.
    Fields fields;
    const std::uint64_t before = StampedChanges::count();
    write.apply(fields);
    // Asks that the count moved, not by how much, so a vector write may count once or once per
    // component.
    EXPECT_NE(StampedChanges::count(), before) << write.what;
  }
}

TEST(StampedTest, WritingTheSameBitsOrReadingLeavesTheCountAlone) {
  Fields fields;
  // Taken after the fields are built, so whatever their construction does to the count is left
  // out.
  const std::uint64_t before = StampedChanges::count();
  fields.kind = 6;
  fields.enable = true;
  fields.depth = 0.0f;
  fields.position = Vector3(1.0f, 2.0f, 3.0f);
  fields.position.y = 2.0f;
  // A compound write that runs but yields the old value: 6 | 0 is 6.
  fields.kind |= 0;
  const Fields copy = fields;  // a new object is not a change of an old one
  const int kind = copy.kind;
  const Vector3 position = fields.position;
  EXPECT_EQ(StampedChanges::count(), before);
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(position, Vector3(1.0f, 2.0f, 3.0f));
}

TEST(StampedTest, ReadsAndCompoundWritesGiveThePlainTypesResults) {
  Fields fields;
  fields.kind = 5;
  fields.kind |= 8;
  // 5 | 8 is 13, binary 1101, and clearing the lowest bit leaves 12, binary 1100, whose bit 4 is
  // still set.
  fields.kind &= ~1;
  EXPECT_EQ(fields.kind, 12);
  EXPECT_EQ(fields.kind & 4, 4);
  EXPECT_TRUE(fields.enable);
  fields.enable = !fields.enable;
  EXPECT_FALSE(fields.enable);
  fields.depth = 0.1f;
  fields.depth += 0.2;  // in double, then back to float, as a plain float does
  // The reference goes through the same mixed float and double steps, so the exact comparison
  // holds only if the wrapper rounds at the same place.
  float plain = 0.1f;
  plain += 0.2;
  EXPECT_EQ(static_cast<float>(fields.depth), plain);
  fields.position += Vector3(0.1f, 0.2f, 0.3f);
  // Compared as bits, which is stricter than the few units in the last place that EXPECT_FLOAT_EQ
  // lets pass.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(fields.position.x)), std::bit_cast<std::uint32_t>(1.0f + 0.1f));
  EXPECT_FLOAT_EQ(Vector3::Distance(fields.position, Vector3::zero), Vector3(1.1f, 2.2f, 3.3f).magnitude());
  // The wrapper adds no storage: a per-field counter or a back pointer would break this.
  EXPECT_EQ(sizeof(Stamped<Vector3>), sizeof(Vector3));
}

TEST(StampedTest, AFieldOfAGroupMovesItsGroupsCountAndThoseItIsWithinButNoOtherGroups) {
  using Places = StampedCount<struct PlacesForTest>;
  using Kinds = StampedCount<struct KindsForTest>;
  using Depths = StampedCount<struct DepthsForTest, Places>;  // a group within the places
  // Kinds stands apart from the other two, while position and depth have the same type but
  // different groups, one within the other.
  struct Grouped {
    Stamped<int, Kinds> kind{6};
    Stamped<bool, Places> enable{true};
    Stamped<Vector3, Places> position{Vector3(1.0f, 2.0f, 3.0f)};
    Stamped<Vector3, Depths> depth{Vector3(0.0f, 0.0f, 4.0f)};
  };
  struct GroupWrite {
    const char* what;
    std::function<void(Grouped&)> apply;
    bool kinds, places, depths;  // which groups' counts move
  };
  const GroupWrite writes[] = {
      {"kind =", [](Grouped& g) { g.kind = 4; }, true, false, false},
      {"kind |=", [](Grouped& g) { g.kind |= 1; }, true, false, false},
      {"flag =", [](Grouped& g) { g.enable = false; }, false, true, false},
      {"vector =", [](Grouped& g) { g.position = Vector3(0.0f, 2.0f, 3.0f); }, false, true, false},
      {"vector .z +=", [](Grouped& g) { g.position.z += 1.0f; }, false, true, false},
      {"vector = a field of no group", [](Grouped& g) { g.position = Stamped<Vector3>(Vector3(5.0f, 5.0f, 5.0f)); }, false, true, false},
      {"inner group .z =", [](Grouped& g) { g.depth.z = 5.0f; }, false, true, true},
      {"the same bits", [](Grouped& g) { g.kind = 6, g.position.x = 1.0f, g.depth.z = 4.0f; }, false, false, false},
  };
  for (const GroupWrite& write : writes) {
    Grouped fields;
    // All four counts are read before the write, so a row shows both what must move and what must
    // stay.
    const std::uint64_t common = StampedChanges::count(), kinds = Kinds::count(), places = Places::count(),
                        depths = Depths::count();
    write.apply(fields);
    EXPECT_EQ(Kinds::count() != kinds, write.kinds) << write.what;
    EXPECT_EQ(Places::count() != places, write.places) << write.what;
    EXPECT_EQ(Depths::count() != depths, write.depths) << write.what;
    // Depths needs no term here: it lies within Places, so a row that moves depths has places set
    // too.
    EXPECT_EQ(StampedChanges::count() != common, write.kinds || write.places) << write.what;
  }
  // A field of no group moves the common count alone.
  const std::uint64_t kinds = Kinds::count(), places = Places::count(), depths = Depths::count();
  // Declared after the counts are read, so neither its construction nor the write may touch a
  // group.
  Stamped<int> plain;
  plain = 3;
  EXPECT_EQ(Kinds::count(), kinds);
  EXPECT_EQ(Places::count(), places);
  EXPECT_EQ(Depths::count(), depths);
}

TEST(StampedTest, SameBitsTellsZeroSignsAndNaNsApart) {
  Stamped<Vector3> field(Vector3(0.0f, 1.0f, 2.0f));
  EXPECT_TRUE(SameBits(Vector3(0.0f, 1.0f, 2.0f), field));
  EXPECT_FALSE(SameBits(Vector3(-0.0f, 1.0f, 2.0f), field));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  field.z = nan;
  EXPECT_TRUE(SameBits(Vector3(0.0f, 1.0f, nan), field));
  // Taken after the first NaN is stored, since replacing 2.0f by NaN is a real change.
  const std::uint64_t before = StampedChanges::count();
  field.z = nan;  // the same bits: no change, though NaN != NaN
  EXPECT_EQ(StampedChanges::count(), before);
}

}  // namespace
