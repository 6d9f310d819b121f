/*
 * Pins the exact text ToJson produces for described structs, so that a change in field order,
 * number formatting or escaping shows up as a string mismatch. The BOOST_DESCRIBE macros supply
 * the member lists that the writer walks. Most cases compare a small record with a literal. The
 * non-finite case also captures the log while writing, then feeds the text to FromJsonOverwrite to
 * show that it can be read back. The initialisers of Everything and the long expected literal
 * depend on each other and must change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"

using namespace engine;

namespace {

// Cross is negative and the underlying type is signed, so the expected output shows the number -2
// rather than a name or an unsigned 254.
enum class Mood : std::int8_t { Calm = 0, Cross = -2, Glad = 7 };

struct Inner {
  int id = 0;
  std::string label;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (id, label))

struct Everything {
  bool flag = true;
  std::int8_t tiny = -8;
  std::uint8_t byte = 255;
  std::int16_t shortValue = -300;
  std::uint32_t unsignedValue = 4000000000u;
  // The minimum has no positive counterpart in 64 bits, so a writer that negated it before
  // producing digits would overflow.
  std::int64_t big = std::numeric_limits<std::int64_t>::min();
  // This is above both the signed 64-bit maximum and 2^53, so a detour through int64_t or double
  // would change the digits.
  std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
  float ratio = 0.1f;
  double precise = 0.1;
  std::string name = "door";
  Mood mood = Mood::Cross;
  std::vector<int> counts{1, 2, 3};
  // std::vector<bool> hands out proxy objects instead of bool references, so it can fail where the
  // other vectors work.
  std::vector<bool> switches{true, false};
  std::vector<std::string> empty;
  Inner inner{4, "hinge"};
  std::vector<Inner> inners{{1, "a"}, {2, "b"}};
  // The empty middle row checks that commas are right around a nested empty array: [[1],[],[2,3]].
  std::vector<std::vector<int>> grid{{1}, {}, {2, 3}};
  Vector2 at{1.5f, -2.0f};
  Vector3 position{1.0f, 2.0f, 3.0f};
  Vector4 plane{0.0f, 1.0f, 0.0f, -4.0f};
  Quaternion turn{0.0f, 0.0f, 0.0f, 1.0f};
  Color tint{1.0f, 0.5f, 0.25f, 1.0f};
};
// A new field is invisible to the writer until it is listed here as well as declared above.
BOOST_DESCRIBE_STRUCT(Everything, (),
                      (flag, tiny, byte, shortValue, unsignedValue, big, huge, ratio, precise, name, mood, counts,
                       switches, empty, inner, inners, grid, at, position, plane, turn, tint))

TEST(RecordWriter, WritesEveryKindCompactlyInDeclarationOrder) {
  // Whole floats lose their fraction, so -2.0f appears as -2, while 0.1f and 0.1 both appear as
  // 0.1.
  EXPECT_EQ(ToJson(Everything{}),
            R"({"flag":true,"tiny":-8,"byte":255,"shortValue":-300,"unsignedValue":4000000000,)"
            R"("big":-9223372036854775808,"huge":18446744073709551615,"ratio":0.1,"precise":0.1,)"
            R"("name":"door","mood":-2,"counts":[1,2,3],"switches":[true,false],"empty":[],)"
            R"("inner":{"id":4,"label":"hinge"},"inners":[{"id":1,"label":"a"},{"id":2,"label":"b"}],)"
            R"("grid":[[1],[],[2,3]],"at":{"x":1.5,"y":-2},"position":{"x":1,"y":2,"z":3},)"
            R"("plane":{"x":0,"y":1,"z":0,"w":-4},"turn":{"x":0,"y":0,"z":0,"w":1},)"
            R"("tint":{"r":1,"g":0.5,"b":0.25,"a":1}})");
}

struct Base {
  int first = 1;
};
BOOST_DESCRIBE_STRUCT(Base, (), (first))

struct Derived : Base {
  int second = 2;
};
BOOST_DESCRIBE_STRUCT(Derived, (Base), (second))

class WithPrivate {
 public:
  int shown = 3;

 private:
  int _hidden = 4;
  // The lists are bases, public, protected and private members. _hidden is described on purpose:
  // its absence from the output then proves that the writer filters by access, not that the member
  // was unknown to it.
  BOOST_DESCRIBE_CLASS(WithPrivate, (), (shown), (), (_hidden))
};

TEST(RecordWriter, WritesBaseFieldsFirstAndOnlyPublicFields) {
  EXPECT_EQ(ToJson(Derived{}), R"({"first":1,"second":2})");
  EXPECT_EQ(ToJson(WithPrivate{}), R"({"shown":3})");
}

struct OneFloat {
  float value = 0.0f;
};
BOOST_DESCRIBE_STRUCT(OneFloat, (), (value))

struct OneDouble {
  double value = 0.0;
};
BOOST_DESCRIBE_STRUCT(OneDouble, (), (value))

TEST(RecordWriter, FloatsTakeTheShortestTextOfTheFloatItself) {
  // The rows include limits: 16777216 is 2^24, 3.4028235e38 is the largest float and 1e-45 reads
  // as the smallest denormal. Negative zero keeps its sign.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},     {1.0f, "1"},
      {-0.5f, "-0.5"},   {1e20f, "1e+20"},
      {0.3f, "0.3"},     {16777216.0f, "16777216"},
      {-0.0f, "-0"},     {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"}, {0.008333334f, "0.008333334"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToJson(OneFloat{c.value}), std::string(R"({"value":)") + c.text + "}") << c.text;
  }
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal itself already becomes
// ...992. Widening 0.1f exposes the float's error, which is the text the float test above must not
// produce.
TEST(RecordWriter, DoublesTakeTheShortestTextOfTheDouble) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},      {1.0 / 3.0, "0.3333333333333333"},        {static_cast<double>(0.1f), "0.10000000149011612"},
      {1e300, "1e+300"}, {9007199254740993.0, "9007199254740992"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToJson(OneDouble{c.value}), std::string(R"({"value":)") + c.text + "}") << c.text;
  }
}

TEST(RecordWriter, NonFiniteNumbersAreWrittenAsZeroWithAWarningNamingTheMember) {
  Everything record;
  record.ratio = std::numeric_limits<float>::quiet_NaN();
  record.position.y = std::numeric_limits<float>::infinity();
  // The capture has to exist before ToJson runs, because the warnings are raised during writing.
  LogCapture capture;
  const std::string text = ToJson(record);
  EXPECT_NE(text.find(R"("ratio":0,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("position":{"x":1,"y":0,"z":3})"), std::string::npos) << text;
  // One warning for each of the two bad values. A nested value is named by its dotted path, as in
  // 'position.y'.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u) << capture.Dump();
  EXPECT_TRUE(capture.Contains("'ratio'")) << capture.Dump();
  EXPECT_TRUE(capture.Contains("'position.y'")) << capture.Dump();

  // What was written is still a readable record.
  Everything back;
  EXPECT_TRUE(FromJsonOverwrite(text, back));
  // A fresh record starts with ratio 0.1, so reading 0 here proves that the value came from the
  // text.
  EXPECT_EQ(back.ratio, 0.0f);
}

struct OneString {
  std::string value;
};
BOOST_DESCRIBE_STRUCT(OneString, (), (value))

TEST(RecordWriter, EscapesStrings) {
  EXPECT_EQ(ToJson(OneString{"say \"hi\"\\\n\t\x01/"}), R"({"value":"say \"hi\"\\\n\t\u0001/"})");
  // UTF-8 text passes through as it is.
  EXPECT_EQ(ToJson(OneString{"caf\xc3\xa9 \xe2\x9c\x93"}), "{\"value\":\"caf\xc3\xa9 \xe2\x9c\x93\"}");
}

TEST(RecordWriter, WritingTwiceGivesTheSameBytes) {
  Everything record;
  record.inners.push_back({9, "z"});
  EXPECT_EQ(ToJson(record), ToJson(record));
}

}  // namespace
