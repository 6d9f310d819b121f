/*
 * Feeds short texts to the CSV reader and compares the rows it answers with the expected ones. The
 * cases fix the rules for quotes and line ends, and the later tests cover column counts, loading a
 * second text and indexes outside the table.
 */
#include "core/util/CSVReader.h"

#include "support/EngineTest.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

using Rows = std::vector<std::vector<std::string>>;

// Rebuilds the table through the public accessors. Each row is asked for its own length, so rows
// of unequal width are read without an out-of-range access.
Rows Read(const CSVReader& reader) {
  Rows rows;
  for (int r = 0; r < reader.RowCount(); ++r) {
    auto& row = rows.emplace_back();
    for (int c = 0; c < reader.GetRowElementCount(r); ++c) row.push_back(reader.GetRowElement(r, c));
  }
  return rows;
}

TEST(CSVReaderTest, FieldsQuotesAndLineEnds) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
  };
  // A line end closes a row but does not open another, so "b\n" at the end adds no empty row.
  // Empty text still gives one row with one empty field.
  const Case cases[] = {
      {"two fields", "a,b", {{"a", "b"}}},
      {"a quoted separator", "a,\"b,c\"\n", {{"a", "b,c"}}},
      {"a doubled quote", "\"x\"\"y\"", {{"x\"y"}}},
      {"carriage return and line feed end one row", "a\r\nb", {{"a"}, {"b"}}},
      {"a lone carriage return ends a row", "a\rb\n", {{"a"}, {"b"}}},
      {"a quoted line end", "\"one\ntwo\",3\n", {{"one\ntwo", "3"}}},
      {"text after a closing quote is skipped", "\"ab\"cd,e\n", {{"ab", "e"}}},
      {"an empty line is one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"empty fields", ",,\n", {{"", "", ""}}},
      {"an unclosed quote runs to the end", "a,\"bc\n", {{"a", "bc\n"}}},
      {"empty text", "", {{""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSVReader reader;
    reader.LoadFromText(c.text);
    EXPECT_EQ(Read(reader), c.rows);
  }
}

TEST(CSVReaderTest, ColumnCountIsTheWidestRowAndLoadingAgainStartsOver) {
  CSVReader reader;
  reader.LoadFromText("a\nb,c,d\ne,f\n");
  EXPECT_EQ(reader.RowCount(), 3);
  // The rows are 1, 3 and 2 fields wide, so the widest gives 3.
  EXPECT_EQ(reader.ColumnCount(), 3);
  EXPECT_EQ(reader.GetRowElementCount(1), 3);
  reader.LoadFromText("x");
  EXPECT_EQ(reader.RowCount(), 1);
  EXPECT_EQ(reader.ColumnCount(), 1);
}

TEST(CSVReaderTest, AnIndexOutOfRangeAnswersTheEmptyTextAndLogsWhere) {
  CSVReader reader;
  reader.LoadFromText("a,b\nc\n");
  LogCapture capture;
  // Row 0 has two fields but row 1 has only one, so column 1 is refused here: the limit is the
  // row's own length, not ColumnCount.
  EXPECT_EQ(reader.GetRowElement(1, 1), "");
  EXPECT_TRUE(capture.Contains("no element at row 1 column 1")) << capture.Dump();
  EXPECT_EQ(reader.GetRowElement(-1, 0), "");
  EXPECT_EQ(reader.GetRowElement(5, 0), "");
  EXPECT_EQ(reader.GetRowElementCount(7), 0);
  // Three refused elements and one refused row length make four errors.
  EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
  // An earlier refusal leaves the loaded table usable.
  EXPECT_EQ(reader.GetRowElement(0, 1), "b");
}

}  // namespace
