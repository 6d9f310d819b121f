/*
 * Parses comma-separated text into rows in a single pass. LoadFromText calls ParseRow until the
 * text is used up, and ParseRow calls ParseField for each field; all three share one position,
 * passed by reference. Rows keep their own lengths, so a column valid in one row may be missing in
 * another.
 */
#include "core/util/CSVReader.h"

#include <algorithm>

#include "core/logging/D.h"

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Returned by reference from GetRowElement, so it has to outlive the call.
const std::string kEmpty;

}  // namespace

void CSVReader::LoadFromText(std::string_view rawText) {
  _rows.clear();
  _columnCount = 0;
  std::string text(rawText);
  // Empty text becomes one line end and so gives one row with one empty field, as a blank line
  // does.
  if (text.empty() || text.back() != '\n') text += '\n';
  for (std::size_t at = 0; at < text.size();) ParseRow(text, at);
  for (const auto& row : _rows) _columnCount = std::max(_columnCount, static_cast<int>(row.size()));
}

void CSVReader::ParseRow(std::string_view text, std::size_t& at) {
  std::vector<std::string>& row = _rows.emplace_back();
  while (true) {
    row.push_back(ParseField(text, at));
    // Whatever follows a field up to the next separator or line end (text after a closing quote) is skipped.
    while (at < text.size() && text[at] != SEPARATOR && !IsLineEnd(text[at])) ++at;
    if (at >= text.size()) return;
    const char c = text[at++];
    // A separator always leads to another field, so \"a,\" gives two, the second empty.
    if (c == SEPARATOR) continue;
    // Takes a carriage return and line feed together; otherwise the line feed would add a blank
    // row.
    if (c == '\r' && at < text.size() && text[at] == '\n') ++at;
    return;
  }
}

// Stops at the separator or line end without consuming it, leaving that to ParseRow.
std::string CSVReader::ParseField(std::string_view text, std::size_t& at) {
  std::string field;
  if (at < text.size() && text[at] == QUOTE) {
    ++at;
    while (at < text.size()) {
      const char c = text[at++];
      if (c != QUOTE) {
        field += c;
        continue;
      }
      // A doubled quote stands for one: \"a\"\"b\" in quotes reads as a\"b. A single quote ends
      // the field.
      if (at < text.size() && text[at] == QUOTE) {
        field += QUOTE;
        ++at;
        continue;
      }
      break;  // the closing quote
    }
    return field;
  }
  const std::size_t begin = at;
  while (at < text.size() && text[at] != SEPARATOR && !IsLineEnd(text[at])) ++at;
  field.assign(text.substr(begin, at - begin));
  return field;
}

int CSVReader::GetRowElementCount(int row) const {
  if (row < 0 || row >= RowCount()) {
    D::Error("CSVReader", "no row", row, "of", RowCount());
    return 0;
  }
  return static_cast<int>(_rows[static_cast<std::size_t>(row)].size());
}

// The reference points into _rows and is good only until the next LoadFromText.
const std::string& CSVReader::GetRowElement(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 ||
      column >= static_cast<int>(_rows[static_cast<std::size_t>(row)].size())) {
    D::Error("CSVReader", "no element at row", row, "column", column);
    return kEmpty;
  }
  return _rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}
