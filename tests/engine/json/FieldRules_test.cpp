/*
 * Sends one table of JSON members through two readers, the scene loader and FromJsonOverwrite, and
 * demands the same field values and the same number of errors from both. For each row, Expected
 * builds the reference text from a fresh Gauge, and the Gauge filled by each reader is compared
 * with it through ToJson. LoadScene depends on the type name that SetUp registers. The last test
 * puts broken UTF-8 through both readers and then through the writer.
 */
#include <boost/describe.hpp>
#include <boost/json.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/SceneFile.h"
#include "engine/json/JsonText.h"
#include "engine/json/RecordReader.h"
#include "engine/json/RecordWriter.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineTest.h"

using namespace engine;

namespace fieldrules_test {

// The one-byte underlying type matters: it is why 300 must be refused for mode, although it would
// fit an int.
enum class Mode : std::int8_t { Off = 0, On = 1 };

// Read both as a scene component and as a saved record, so one table runs through both readers.
class Gauge : public Component {
 public:
  bool flag = false;
  // Defaults such as 5, 7 and 9 differ from zero, so a refused member that cleared its field would
  // show up.
  int count = 5;
  std::uint8_t small = 7;
  unsigned int positive = 9;
  std::int64_t big = 0;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string name = "gauge";
  Mode mode = Mode::Off;
  std::vector<int> counts{1, 2, 3};
  std::vector<std::string> names{"a"};
  Vector3 axis{0.0f, 1.0f, 0.0f};
};
// Boost.Describe sees just the members listed here, so a field added to Gauge must be added to
// this list as well.
BOOST_DESCRIBE_STRUCT(Gauge, (), (flag, count, small, positive, big, ratio, precise, name, mode, counts, names, axis))

struct Case {
  // Kept without braces, because one reader needs it inside a bare object and the other inside a
  // scene component.
  const char* member;  // one member, as the file holds it
  const char* fits;    // the member as it must read back; empty: the field keeps its default
  int errors;          // errors naming the field
};

// Many rows sit on or beside a limit: 255 fits std::uint8_t and 300 does not, and
// 9223372036854775807 is the largest std::int64_t while one more is refused. An axis is taken part
// by part: with a bad y, x still becomes 2 and y keeps its default 1.
const Case kCases[] = {
    // Integers are range-checked and whole.
    {R"("count": 3000000000)", "", 1},
    {R"("count": 1e20)", "", 1},
    {R"("count": -1e300)", "", 1},
    {R"("count": 2.5)", "", 1},
    {R"("count": "4")", "", 1},
    {R"("count": 3.0)", R"("count": 3)", 0},
    {R"("count": -2147483648)", R"("count": -2147483648)", 0},
    {R"("small": 300)", "", 1},
    {R"("small": 255)", R"("small": 255)", 0},
    {R"("positive": -1)", "", 1},
    {R"("big": 9223372036854775807)", R"("big": 9223372036854775807)", 0},
    {R"("big": 9223372036854775808)", "", 1},
    {R"("mode": 1)", R"("mode": 1)", 0},
    {R"("mode": 300)", "", 1},
    // Floats are finite.
    {R"("ratio": 1e39)", "", 1},
    {R"("ratio": 0.25)", R"("ratio": 0.25)", 0},
    {R"("precise": 1e400)", "", 1},
    {R"("ratio": true)", "", 1},
    {R"("axis": {"x": 1e39})", "", 1},
    {R"("axis": {"x": 2, "y": "up"})", R"("axis": {"x": 2})", 1},
    {R"("axis": {"x": 2})", R"("axis": {"x": 2, "y": 1, "z": 0})", 0},
    // Other kinds.
    {R"("flag": 1)", "", 1},
    {R"("flag": true)", R"("flag": true)", 0},
    {R"("name": 5)", "", 1},
    {R"("name": null)", "", 1},
    // Lists are built aside: what fits is kept, each element left out is named, and the list replaces
    // the old one whole.
    {R"("counts": [4, "five", 6])", R"("counts": [4, 6])", 1},
    {R"("counts": [4, 3000000000, 2.5])", R"("counts": [4])", 2},
    {R"("counts": [])", R"("counts": [])", 0},
    {R"("counts": "none")", "", 1},
    {R"("names": ["Level1", 2])", R"("names": ["Level1"])", 1},
};

class FieldRulesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // This name must equal the "type" that LoadScene writes into its scene text.
    TypeRegistry::Get().Register<Gauge>("Test.Gauge");
  }

  static std::string Expected(const Case& c) {
    Gauge expected;
    if (*c.fits != '\0') {
      // Whole() makes a row fail here if its own fitting text is not taken in full, so a mistake
      // in the table is not blamed on a reader.
      EXPECT_TRUE(FromJsonOverwrite(std::string("{") + c.fits + "}", expected).Whole()) << c.fits;
    }
    return ToJson(expected);
  }
  static std::string FieldName(const Case& c) {
    const std::string member = c.member;
    // The member starts with a quote, so the search for the closing one begins at 1: in "count":
    // 2.5 it is found at 6, and 5 characters from position 1 give count.
    return member.substr(1, member.find('"', 1) - 1);
  }

  // Gives null if the object or its component was not built, so callers must assert before using
  // the result.
  Gauge* LoadScene(const Case& c) {
    const std::string text = std::string(R"({"objects": [{"name": "Probe", "components": [{"type": "Test.Gauge", )") +
                             c.member + "}]}]}";
    boost::json::value data;
    std::string error;
    EXPECT_TRUE(ParseJson(text, data, error)) << error;
    Scene* loaded = runtime().CreateScene("Probe", "Scenes/Probe", 1);
    SceneFile::Build(data, loaded, "Scenes/Probe.scene.json");
    GameObject* probe = loaded->rootCount() > 0 ? loaded->GetRootGameObjects()[0] : nullptr;
    return probe != nullptr ? probe->GetComponent<Gauge>() : nullptr;
  }
};

TEST_F(FieldRulesTest, ASceneFieldAndASavedMemberFollowTheSameRules) {
  for (const Case& c : kCases) {
    const std::string expected = Expected(c);
    const std::string field = FieldName(c);
    {
      // Each reader has its own block and its own capture, so the errors of one do not enter the
      // counts of the other.
      LogCapture capture;
      Gauge* gauge = LoadScene(c);
      ASSERT_NE(gauge, nullptr) << c.member << "\n" << capture.Dump();
      EXPECT_EQ(ToJson(*gauge), expected) << "scene: " << c.member;
      // The total is checked beside the counts by text below, so an extra error with other wording
      // fails too.
      EXPECT_EQ(capture.Count(LogLevel::Error), static_cast<std::size_t>(c.errors)) << c.member << capture.Dump();
      // Each error names the file, the object and the field.
      EXPECT_EQ(capture.Count(LogLevel::Error, "Scenes/Probe.scene.json: object \"Probe"),
                static_cast<std::size_t>(c.errors))
          << c.member << capture.Dump();
      // The closing quote is left out on purpose: errors inside a list or a vector name a longer
      // path that begins with the field.
      EXPECT_EQ(capture.Count(LogLevel::Error, "field \"" + field), static_cast<std::size_t>(c.errors))
          << c.member << capture.Dump();
    }
    {
      LogCapture capture;
      Gauge* gauge = Make("Saved")->AddComponent<Gauge>();
      const RecordFit fit = FromJsonOverwrite(std::string("{") + c.member + "}", *gauge, "gauge.json");
      // The result is true even when members were refused; refused tells how many.
      EXPECT_TRUE(fit) << c.member;
      EXPECT_EQ(fit.refused, c.errors) << c.member;
      EXPECT_EQ(ToJson(*gauge), expected) << "record: " << c.member;
      EXPECT_EQ(capture.Count(LogLevel::Error), static_cast<std::size_t>(c.errors)) << c.member << capture.Dump();
      EXPECT_EQ(capture.Count(LogLevel::Error, "gauge.json: member '" + field), static_cast<std::size_t>(c.errors))
          << c.member << capture.Dump();
    }
  }
}

// The files are UTF-8 text: a string that is not is kept readable, and what is written back is UTF-8.
TEST_F(FieldRulesTest, InvalidUtf8IsReplacedInBothReadersAndNeverWrittenBack) {
  // The literal is split after \xff because the following e is a hex digit and would be read as
  // part of the escape. The string ends in \xe2\x82, a three-byte sequence that lacks its last
  // byte.
  const Case c{"\"name\": \"Lev\xff" "el\xe2\x82\"", "", 0};
  // Each bad byte becomes one U+FFFD (\xef\xbf\xbd): one for \xff and two for the cut sequence.
  const std::string replaced = "Lev\xef\xbf\xbd" "el\xef\xbf\xbd\xef\xbf\xbd";
  {
    LogCapture capture;
    Gauge* gauge = LoadScene(c);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->name, replaced);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "invalid UTF-8"), 1u) << capture.Dump();
  }
  {
    LogCapture capture;
    Gauge* gauge = Make("Saved")->AddComponent<Gauge>();
    const RecordFit fit = FromJsonOverwrite(std::string("{") + c.member + "}", *gauge, "gauge.json");
    // Counts the string once, although three bytes in it were replaced.
    EXPECT_EQ(fit.replaced, 1);
    EXPECT_FALSE(fit.Whole());
    EXPECT_EQ(gauge->name, replaced);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "gauge.json: member 'name' held invalid UTF-8"), 1u) << capture.Dump();
  }
  // A string set in memory from elsewhere is written as UTF-8 too.
  Gauge raw;
  // \xc0\xaf is an overlong form of a slash: it has the shape of a two-byte sequence but is not
  // valid UTF-8, so both bytes are replaced.
  raw.name = "a\xc0\xafz";
  const std::string written = ToJson(raw);
  EXPECT_TRUE(IsValidUtf8(written));
  EXPECT_NE(written.find("\"name\":\"a\xef\xbf\xbd\xef\xbf\xbdz\""), std::string::npos) << written;
  // Covers sequences of one, two, three and four bytes.
  EXPECT_TRUE(IsValidUtf8("plain, \xc3\xa9t\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // a surrogate
}

}  // namespace fieldrules_test
