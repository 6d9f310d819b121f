/*
 * Checks that ParseJson can record, for each number in a text, its path and the line it stands on.
 */
#include "engine/json/JsonText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(JsonText, NumberLinesNameEachNumberByItsPathAndLine) {
  const std::string text =
      "// a comment\n"
      "{\"events\": [\n"
      "  {\"frame\": 1, \"tap\": [2, 3]},  /* two\n lines */\n"
      "  {\"k\\u0065y\": \"x\", \"drag\": {\"frames\": 40}, \"more\": [null, true, [7]]},\n"
      "], \"top\": -0.5}";
  boost::json::value value;
  std::string error;
  JsonNumberLines lines;
  ASSERT_TRUE(ParseJson(text, value, error, JsonParseOptions{.tolerant = true, .maxDepth = 16, .numberLines = &lines}))
      << error;
  EXPECT_EQ(lines, (JsonNumberLines{{"events[0].frame", 3},
                                    {"events[0].tap[0]", 3},
                                    {"events[0].tap[1]", 3},
                                    {"events[1].drag.frames", 5},
                                    {"events[1].more[2][0]", 5},
                                    {"top", 6}}));
  // Reusing lines shows that a parse replaces earlier entries.
  ASSERT_TRUE(ParseJson("12", value, error, JsonParseOptions{.maxDepth = 16, .numberLines = &lines}));
  EXPECT_EQ(lines, (JsonNumberLines{{"", 1}}));
}

}  // namespace
