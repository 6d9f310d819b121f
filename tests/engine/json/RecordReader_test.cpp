/*
 * Fixes the contract of FromJsonOverwrite, which lays JSON over an existing record, and of its
 * counterpart ToJson. A field that the JSON does not mention keeps its value, and a member that
 * does not fit is refused by itself and named in the log. Text that is not valid JSON, or not an
 * object, is turned down as a whole and changes nothing. Several tests compare whole records by
 * their ToJson text, so they see only what the writer prints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"

using namespace engine;

namespace {

// The values have a gap, so 3 must be read as the enumerator's value and not as its position.
enum class Kind : int { None = 0, Door = 3 };

// The defaults are recognisable, which lets the list test tell a fresh element from a reused one.
struct Hinge {
  int id = 1;
  std::string label = "hinge";
  Vector3 axis{0.0f, 1.0f, 0.0f};
};
BOOST_DESCRIBE_STRUCT(Hinge, (), (id, label, axis))

struct Door {
  bool open = false;
  int count = 5;
  std::uint8_t small = 7;
  unsigned int positive = 9;
  std::int64_t big = 0;
  std::uint64_t huge = 0;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string name = "door";
  Kind kind = Kind::None;
  std::vector<int> counts{1, 2, 3};
  // One element by default, which is why the rows about counts below expect 1 hinge.
  std::vector<Hinge> hinges{Hinge{}};
  Hinge main;
  Quaternion turn;
  Color tint;
};
BOOST_DESCRIBE_STRUCT(Door, (),
                      (open, count, small, positive, big, huge, ratio, precise, name, kind, counts, hinges, main, turn,
                       tint))

struct Frame : Door {
  int layer = 0;
};
// Naming Door as a base is what makes its members reachable through Frame's description.
BOOST_DESCRIBE_STRUCT(Frame, (Door), (layer))

TEST(RecordReader, MembersPresentReplaceFieldsAndAbsentOnesKeepThem) {
  Door door;
  // Set to something other than the default, so that a nested record rebuilt from scratch would be
  // noticed.
  door.main.label = "kept";
  LogCapture capture;
  ASSERT_TRUE(FromJsonOverwrite(R"({"open":true,"name":"gate","counts":[4],"unknown":{"x":1},)"
                                R"("main":{"id":8},"kind":3,"turn":{"w":0.5}})",
                                door));
  EXPECT_TRUE(door.open);
  EXPECT_EQ(door.name, "gate");
  EXPECT_EQ(door.counts, std::vector<int>{4});  // a list is replaced whole
  EXPECT_EQ(door.count, 5);
  EXPECT_EQ(door.kind, Kind::Door);
  EXPECT_EQ(door.main.id, 8);  // a nested record is applied member by member
  EXPECT_EQ(door.main.label, "kept");
  EXPECT_EQ(door.turn.w, 0.5f);
  EXPECT_EQ(door.turn.x, 0.0f);
  // The member called unknown matches no field and is passed over without a log entry.
  EXPECT_EQ(capture.entries().size(), 0u) << capture.Dump();
}

TEST(RecordReader, ListElementsStartFromTheirDefaults) {
  Door door;
  // The old labels must not leak through: the first new element gives only an id, so its label is
  // "hinge" again and not "old".
  door.hinges = {Hinge{5, "old", {}}, Hinge{6, "old", {}}};
  ASSERT_TRUE(FromJsonOverwrite(R"({"hinges":[{"id":2},{"label":"b"},{}]})", door));
  ASSERT_EQ(door.hinges.size(), 3u);
  EXPECT_EQ(door.hinges[0].id, 2);
  EXPECT_EQ(door.hinges[0].label, "hinge");
  EXPECT_EQ(door.hinges[1].id, 1);
  EXPECT_EQ(door.hinges[1].label, "b");
  EXPECT_EQ(door.hinges[2].axis.y, 1.0f);
}

TEST(RecordReader, BaseMembersAreReadToo) {
  Frame frame;
  ASSERT_TRUE(FromJsonOverwrite(R"({"count":2,"layer":4})", frame));
  EXPECT_EQ(frame.count, 2);
  EXPECT_EQ(frame.layer, 4);
}

TEST(RecordReader, AMemberThatDoesNotFitKeepsItsFieldAndIsNamedInAnError) {
  // null does not count as absent: it is refused like any other wrong kind. 256 and
  // 9223372036854775808 are each one above the largest value of their field. For a nested member
  // the error gives the whole path, as in main.axis.x.
  const struct {
    const char* json;
    const char* member;
  } cases[] = {
      {R"({"count":"5"})", "'count'"},
      {R"({"count":1.5})", "'count'"},
      {R"({"count":3000000000})", "'count'"},
      {R"({"count":null})", "'count'"},
      {R"({"small":256})", "'small'"},
      {R"({"positive":-1})", "'positive'"},
      {R"({"huge":-1})", "'huge'"},
      {R"({"big":9223372036854775808})", "'big'"},
      {R"({"open":1})", "'open'"},
      {R"({"name":5})", "'name'"},
      {R"({"ratio":1e39})", "'ratio'"},
      {R"({"precise":1e400})", "'precise'"},
      {R"({"ratio":"0.5"})", "'ratio'"},
      {R"({"counts":{"0":1}})", "'counts'"},
      {R"({"main":[]})", "'main'"},
      {R"({"main":{"axis":{"x":"left"}}})", "'main.axis.x'"},
      {R"({"kind":"Door"})", "'kind'"},
  };
  const std::string before = ToJson(Door{});
  for (const auto& c : cases) {
    Door door;
    LogCapture capture;
    const RecordFit fit = FromJsonOverwrite(c.json, door, "door.json");
    EXPECT_TRUE(fit) << c.json;
    EXPECT_EQ(fit.refused, 1) << c.json;
    // Comparing the whole record also catches a refused member that disturbs some other field.
    EXPECT_EQ(ToJson(door), before) << c.json;
    EXPECT_EQ(capture.Count(LogLevel::Error, std::string("door.json: member ") + c.member), 1u)
        << c.json << "\n" << capture.Dump();
  }
}

// One element that does not fit must not cost the others: they are kept in order, and the list still
// replaces the old one whole.
TEST(RecordReader, AListKeepsTheElementsThatFitAndNamesEachOneLeftOut) {
  // The names use positions in the JSON, not in the result: [1,2.5,null,4] reports elements 1 and
  // 2, while 4 ends up at position 1. In the last row counts is not mentioned and so keeps 1, 2,
  // 3.
  const struct {
    const char* json;
    std::vector<int> counts;
    std::size_t hinges;
    std::vector<const char*> leftOut;
  } cases[] = {
      {R"({"counts":[1,"two",3]})", {1, 3}, 1, {"'counts[1]'"}},
      {R"({"counts":[1,2.5,null,4]})", {1, 4}, 1, {"'counts[1]'", "'counts[2]'"}},
      {R"({"counts":["x"]})", {}, 1, {"'counts[0]'"}},
      {R"({"hinges":[{"id":1},7,{"id":3}]})", {1, 2, 3}, 2, {"'hinges[1]'"}},
  };
  for (const auto& c : cases) {
    Door door;
    LogCapture capture;
    const RecordFit fit = FromJsonOverwrite(c.json, door);
    EXPECT_EQ(door.counts, c.counts) << c.json;
    EXPECT_EQ(door.hinges.size(), c.hinges) << c.json;
    EXPECT_EQ(fit.refused, static_cast<int>(c.leftOut.size())) << c.json;
    for (const char* member : c.leftOut)
      EXPECT_EQ(capture.Count(LogLevel::Error, member), 1u) << c.json << "\n" << capture.Dump();
  }
}

TEST(RecordReader, OtherMembersStillApplyBesideOneThatDoesNotFit) {
  Door door;
  LogCapture capture;
  // The bad member comes first, so reading has to carry on past it.
  ASSERT_TRUE(FromJsonOverwrite(R"({"count":"x","name":"gate"})", door));
  EXPECT_EQ(door.count, 5);
  EXPECT_EQ(door.name, "gate");
}

TEST(RecordReader, WholeNumbersSpelledAsDecimalsReadIntoIntegers) {
  Door door;
  // What counts is the value, not the spelling: 3.0 and 1e3 are whole. The last member goes the
  // other way, from an integer into a float.
  ASSERT_TRUE(FromJsonOverwrite(R"({"count":3.0,"huge":1e3,"ratio":2})", door));
  EXPECT_EQ(door.count, 3);
  EXPECT_EQ(door.huge, 1000u);
  EXPECT_EQ(door.ratio, 2.0f);
}

TEST(RecordReader, SixtyFourBitIntegersAreExact) {
  Door door;
  ASSERT_TRUE(FromJsonOverwrite(R"({"big":-9223372036854775808,"huge":18446744073709551615})", door));
  EXPECT_EQ(door.big, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(door.huge, std::numeric_limits<std::uint64_t>::max());
  // 2^53 + 1 would come back as 9007199254740992 if it passed through a double on the way.
  ASSERT_TRUE(FromJsonOverwrite(R"({"big":9007199254740993})", door));
  EXPECT_EQ(door.big, 9007199254740993);
}

TEST(RecordReader, InvalidJsonChangesNothingAndIsLogged) {
  // This reader is strict: a trailing comma or a second document after the first makes the whole
  // text invalid.
  const char* texts[] = {
      R"({"count":2,"name":"gate")",  // truncated
      R"({"count":2,})",              // trailing comma is not JSON
      R"({"count":2} {"count":3})",
      "",
      "\xff",
  };
  for (const char* text : texts) {
    Door door;
    LogCapture capture;
    EXPECT_FALSE(FromJsonOverwrite(text, door)) << text;
    // The first three texts begin with a good count of 2, so the field staying at 5 shows that
    // nothing is applied until the whole text has parsed.
    EXPECT_EQ(door.count, 5) << text;
    EXPECT_EQ(capture.Count(LogLevel::Error, "Invalid JSON"), 1u) << text << "\n" << capture.Dump();
  }
}

TEST(RecordReader, ADocumentThatIsNotAnObjectIsRefused) {
  Door door;
  LogCapture capture;
  EXPECT_FALSE(FromJsonOverwrite("[1,2]", door));
  // The overload for a value that is already parsed must refuse in the same way as the one for
  // text.
  EXPECT_FALSE(FromJsonOverwrite(boost::json::value(3), door));
  EXPECT_EQ(capture.Count(LogLevel::Error, "not an object"), 2u) << capture.Dump();
}

struct Numbers {
  std::vector<double> doubles;
  std::vector<float> floats;
};
BOOST_DESCRIBE_STRUCT(Numbers, (), (doubles, floats))

// The library's own fast conversion is one unit off for many of these.
TEST(RecordReader, NumbersReadBackExactlyAsWritten) {
  Numbers numbers;
  // Besides ordinary fractions, the list holds the largest double, the smallest one above zero and
  // negative zero.
  numbers.doubles = {0.1,
                     1.0 / 3.0,
                     1.3927926388013963e-143,
                     5.409760742964738e+124,
                     1.917377330098547e+208,
                     -1.6141610237995963e-68,
                     std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min(),
                     -0.0};
  numbers.floats = {0.1f, 0.008333334f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                    -0.0f};
  // A fixed seed gives the same numbers on every run, so a failure can be repeated.
  std::mt19937_64 random(12345);
  for (int i = 0; i < 5000; ++i) {
    // Random bits spread the values over the whole range of exponents, very small and very large
    // alike.
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Bit patterns for infinity and NaN are dropped, because JSON cannot express them.
    if (std::isfinite(d)) numbers.doubles.push_back(d);
    const auto fbits = static_cast<std::uint32_t>(random());
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (std::isfinite(f)) numbers.floats.push_back(f);
  }
  Numbers back;
  ASSERT_TRUE(FromJsonOverwrite(ToJson(numbers), back));
  // A refused element would shorten the list, so the sizes must agree before the loops index both.
  ASSERT_EQ(back.doubles.size(), numbers.doubles.size());
  ASSERT_EQ(back.floats.size(), numbers.floats.size());
  for (std::size_t i = 0; i < numbers.doubles.size(); ++i) {
    // Compares bytes because == holds for 0.0 and -0.0 and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back.doubles[i], &numbers.doubles[i], sizeof(double)), 0) << numbers.doubles[i];
  }
  for (std::size_t i = 0; i < numbers.floats.size(); ++i) {
    EXPECT_EQ(std::memcmp(&back.floats[i], &numbers.floats[i], sizeof(float)), 0) << numbers.floats[i];
  }
}

TEST(RecordReader, ARecordSurvivesARoundTrip) {
  Door door;
  door.open = true;
  door.big = -42;
  // 2^63 is one more than a signed 64-bit integer can hold, so it must stay unsigned both ways.
  door.huge = 1ull << 63;
  // The quote, the backslash and the line break each have to be escaped on writing and restored on
  // reading.
  door.name = "quote \" and \\ and \n";
  door.counts = {};
  door.hinges = {Hinge{3, "x", {1.0f, 2.0f, 3.0f}}};
  door.turn = {0.1f, 0.2f, 0.3f, 0.9f};
  door.tint = {0.2f, 0.4f, 0.6f, 0.8f};
  Door back;
  // door.counts is empty, so this 9 remains unless the empty list is written out and replaces it.
  back.counts = {9};
  ASSERT_TRUE(FromJsonOverwrite(ToJson(door), back));
  EXPECT_EQ(ToJson(back), ToJson(door));
}

}  // namespace
