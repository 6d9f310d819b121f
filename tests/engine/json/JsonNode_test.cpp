/*
 * Pins down how JsonNode parses, converts, builds and prints JSON. Reading is forgiving: a path
 * that leads nowhere, or a value that does not convert, gives an empty or zero result. A failed
 * Parse returns a null node and puts its reason in the caller's string, or in the log if none was
 * passed. Nodes behave as values, so changing one taken from a document leaves that document as it
 * was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonNode.h"

using namespace engine;

namespace {

TEST(JsonNode, AcceptsCommentsAndTrailingCommas) {
  std::string error;
  const JsonNode doc = JsonNode::Parse(R"(
    // a level
    {
      "name": "Chapel", /* shown in the title */
      "chunks": [1, 2, 3,],
    }
  )",
                                       &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(doc["name"].AsString(), "Chapel");
  EXPECT_EQ(doc["chunks"].Count(), 3u);
  EXPECT_EQ(doc["chunks"][2].AsInt(), 3);
}

TEST(JsonNode, MissingMembersReadAsEmptyWithoutComplaint) {
  LogCapture capture;
  const JsonNode doc = JsonNode::Parse(R"({"a":{"b":[1]},"s":"x"})");
  // Covers an absent member, a chain of absent ones, an index past the end, and an index or key
  // used on the wrong kind. The string holds one character, so doc["s"][0] also shows that
  // indexing does not reach into text.
  for (const JsonNode& missing : {doc["nope"], doc["a"]["nope"]["deeper"], doc["a"]["b"][5], doc["s"][0],
                                  doc["s"]["key"], doc["a"]["b"]["key"], JsonNode()}) {
    EXPECT_TRUE(missing.IsNull());
    EXPECT_FALSE(missing.IsObject());
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_EQ(missing.AsLong(), 0);
    EXPECT_EQ(missing.AsFloat(), 0.0f);
    EXPECT_EQ(missing.AsDouble(), 0.0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_TRUE(missing.Keys().empty());
    EXPECT_FALSE(missing.Has("a"));
    EXPECT_EQ(missing.ToString(), "null");
  }
  // Probing for optional data is ordinary use, so even a warning would fail here.
  EXPECT_EQ(capture.entries().size(), 0u) << capture.Dump();
}

TEST(JsonNode, ValuesConvertBetweenKinds) {
  // Fractions are cut towards zero (-2.75 gives -2), and a number too large for the integer type
  // gives 0, not the nearest limit. Text converts only if all of it is a number, so "12abc" and "
  // 12" give 0. 9007199254740993 is 2^53 + 1, which a double cannot hold: AsLong is exact while
  // AsDouble gives ...992.
  const struct {
    const char* json;
    const char* asString;
    int asInt;
    std::int64_t asLong;
    double asDouble;
    bool asBool;
  } cases[] = {
      {"42", "42", 42, 42, 42.0, true},
      {"-2.75", "-2.75", -2, -2, -2.75, true},
      {"0.1", "0.1", 0, 0, 0.1, true},
      {"0", "0", 0, 0, 0.0, false},
      {"true", "true", 1, 1, 1.0, true},
      {"false", "false", 0, 0, 0.0, false},
      {"null", "", 0, 0, 0.0, false},
      {R"("17")", "17", 17, 17, 17.0, true},
      {R"("-3.5")", "-3.5", -3, -3, -3.5, true},
      {R"("1e3")", "1e3", 1000, 1000, 1000.0, true},
      {R"("True")", "True", 0, 0, 0.0, true},
      {R"("FALSE")", "FALSE", 0, 0, 0.0, false},
      {R"("12abc")", "12abc", 0, 0, 0.0, false},
      {R"(" 12")", " 12", 0, 0, 0.0, false},
      {R"("")", "", 0, 0, 0.0, false},
      {"3000000000", "3000000000", 0, 3000000000, 3000000000.0, true},
      {"9007199254740993", "9007199254740993", 0, 9007199254740993, 9007199254740992.0, true},
      {"18446744073709551615", "18446744073709551615", 0, 0, 18446744073709551615.0, true},
      {"1e300", "1e+300", 0, 0, 1e300, true},
      {"[1]", "", 0, 0, 0.0, false},
      {R"({"a":1})", "", 0, 0, 0.0, false},
  };
  for (const auto& c : cases) {
    std::string error;
    const JsonNode node = JsonNode::Parse(c.json, &error);
    ASSERT_TRUE(error.empty()) << c.json << ": " << error;
    EXPECT_EQ(node.AsString(), c.asString) << c.json;
    EXPECT_EQ(node.AsInt(), c.asInt) << c.json;
    EXPECT_EQ(node.AsLong(), c.asLong) << c.json;
    // Exact comparison is intended: the node must yield the same double as the literal in the
    // table.
    EXPECT_EQ(node.AsDouble(), c.asDouble) << c.json;
    EXPECT_EQ(node.AsBool(), c.asBool) << c.json;
  }
}

TEST(JsonNode, FloatsOutsideTheFloatRangeReadAsZero) {
  // 1e300 is a finite double but beyond a float, and reads as 0 instead of infinity.
  EXPECT_EQ(JsonNode::Parse("1e300").AsFloat(), 0.0f);
  EXPECT_EQ(JsonNode::Parse("1e400").AsDouble(), 0.0);  // the literal itself overflows a double
  EXPECT_EQ(JsonNode::Parse("0.1").AsFloat(), 0.1f);
}

TEST(JsonNode, RefusesNestingDeeperThanTheLimit) {
  std::string error;
  // The limit counts the nested arrays, not the number inside them: three levels pass with a limit
  // of 3, and a fourth is refused.
  EXPECT_TRUE(JsonNode::Parse("[[[1]]]", &error, 3).IsArray()) << error;
  EXPECT_TRUE(JsonNode::Parse("[[[[1]]]]", &error, 3).IsNull());
  EXPECT_NE(error.find("deep"), std::string::npos) << error;

  // Far past the limit: refused without following it down.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  EXPECT_TRUE(JsonNode::Parse(deep, &error).IsNull());
  EXPECT_FALSE(error.empty());
  // With no limit given, 64 levels must still be accepted.
  EXPECT_TRUE(JsonNode::Parse(std::string(64, '[') + std::string(64, ']'), &error).IsArray()) << error;
}

TEST(JsonNode, ParseErrorsSayWhereAndGoToTheLogWhenNotCollected) {
  std::string error;
  // The column is where the bad word starts, counted from 1: two spaces, "b", a colon and a space
  // fill columns 1 to 7, so tru begins at 8.
  EXPECT_TRUE(JsonNode::Parse("{\"a\": 1,\n  \"b\": tru}", &error).IsNull());
  EXPECT_NE(error.find("line 2, column 8"), std::string::npos) << error;
  EXPECT_TRUE(JsonNode::Parse("{\"a\": 1} trailing", &error).IsNull());
  EXPECT_NE(error.find("line 1, column 10"), std::string::npos) << error;

  LogCapture capture;
  // No error string is passed here, which is what sends the message to the log.
  EXPECT_TRUE(JsonNode::Parse("{\"a\":").IsNull());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << capture.Dump();
}

TEST(JsonNode, ObjectsKeepTheirMemberOrder) {
  const JsonNode doc = JsonNode::Parse(R"({"z":1,"a":2,"m":3})");
  EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_TRUE(doc.Has("a"));
  EXPECT_FALSE(doc.Has("b"));
  EXPECT_EQ(doc.Count(), 3u);
}

TEST(JsonNode, BuildsDocumentsAndPrintsThemCompactOrIndented) {
  // A default node is null and becomes an object on its first Set; list below becomes an array on
  // its first Add in the same way.
  JsonNode doc;
  // speed is a float and scale a double, yet both must print as 0.1. Widening the float to a
  // double first would print digits such as 0.10000000149.
  doc.Set("name", "Chapel").Set("speed", 0.1f).Set("scale", 0.1).Set("count", 3).Set("done", false);
  doc.Set("big", std::numeric_limits<std::uint64_t>::max()).Set("nothing", nullptr);
  JsonNode list;
  list.Add(1).Add("two").Add(JsonNode::Object()).Add(JsonNode::Array());
  doc.Set("list", list);
  doc.Set("name", "Crypt");  // replaces in place

  EXPECT_EQ(doc.ToString(), R"({"name":"Crypt","speed":0.1,"scale":0.1,"count":3,"done":false,)"
                            R"("big":18446744073709551615,"nothing":null,"list":[1,"two",{},[]]})");
  EXPECT_EQ(doc.ToString(true),
            "{\n"
            "  \"name\": \"Crypt\",\n"
            "  \"speed\": 0.1,\n"
            "  \"scale\": 0.1,\n"
            "  \"count\": 3,\n"
            "  \"done\": false,\n"
            "  \"big\": 18446744073709551615,\n"
            "  \"nothing\": null,\n"
            "  \"list\": [\n"
            "    1,\n"
            "    \"two\",\n"
            "    {},\n"
            "    []\n"
            "  ]\n"
            "}");
  EXPECT_EQ(doc["speed"].AsFloat(), 0.1f);
  // The indented form differs only in white space, so parsing it and printing it compact must give
  // the same text.
  EXPECT_EQ(JsonNode::Parse(doc.ToString(true)).ToString(), doc.ToString());
}

TEST(JsonNode, DoublesPrintTheirOwnShortestText) {
  const double values[] = {0.1, 1.0 / 3.0, 1e-7, 123456789.125, -0.0};
  for (double value : values) {
    // The text may be as short as it likes, provided it reads back as the same double.
    const std::string text = JsonNode(value).ToString();
    EXPECT_EQ(JsonNode::Parse(text).AsDouble(), value) << text;
  }
  EXPECT_EQ(JsonNode(1.0).ToString(), "1");
  EXPECT_EQ(JsonNode(1e21).ToString(), "1e+21");
}

TEST(JsonNode, NonFiniteNumbersPrintAsZeroWithAWarning) {
  JsonNode doc;
  doc.Set("a", JsonNode().Set("b", std::numeric_limits<double>::infinity()));
  // Opened after the value was set, since the warning is expected from printing. The infinity sits
  // one level down so that the warning has to give the full path, a.b.
  LogCapture capture;
  // JSON has no spelling for infinity; the 0 keeps the output parseable.
  EXPECT_EQ(doc.ToString(), R"({"a":{"b":0}})");
  EXPECT_EQ(capture.Count(LogLevel::Warning, "'a.b'"), 1u) << capture.Dump();
}

TEST(JsonNode, ANodeTakenFromADocumentIsACopy) {
  JsonNode doc = JsonNode::Parse(R"({"player":{"hp":3},"items":[1,2]})");
  JsonNode player = doc["player"];
  JsonNode items = doc["items"];
  player.Set("hp", 9);
  EXPECT_EQ(doc["player"]["hp"].AsInt(), 3);
  EXPECT_EQ(player["hp"].AsInt(), 9);

  // Growing the document must not disturb nodes read from it earlier.
  for (int i = 0; i < 100; ++i) doc.Set("k" + std::to_string(i), i);
  // Taken before items grows by 100 elements: a node that pointed into the array's storage would
  // be left dangling when that storage moves.
  JsonNode first = items[0];
  for (int i = 0; i < 100; ++i) items.Add(i);
  EXPECT_EQ(first.AsInt(), 1);
  // items is a copy, so the document still has its 2 elements while the copy has 2 + 100.
  EXPECT_EQ(doc["items"].Count(), 2u);
  EXPECT_EQ(items.Count(), 102u);

  JsonNode copy = doc;
  copy.Set("player", 0);
  EXPECT_TRUE(doc["player"].IsObject());

  // The argument is the very object being changed, so its value has to be copied before the member
  // goes in.
  doc.Set("self", doc);
  EXPECT_EQ(doc["self"]["player"]["hp"].AsInt(), 3);
}

TEST(JsonNode, SettingOnTheWrongKindChangesNothingAndWarns) {
  JsonNode list = JsonNode::Parse("[1]");
  JsonNode number = JsonNode(5);
  LogCapture capture;
  // Only an empty node takes on a kind when written to; an array refuses Set and a number refuses
  // Add, with one warning each.
  list.Set("a", 1);
  number.Add(2);
  EXPECT_EQ(list.ToString(), "[1]");
  EXPECT_EQ(number.ToString(), "5");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u) << capture.Dump();
}

}  // namespace
