#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reads comma-separated text into rows of text fields. Quoted fields may hold separators, line ends and
// doubled quotes; text after a closing quote is skipped; no row is ever rejected.
class CSVReader {
 public:
  static constexpr char QUOTE = '"';
  static constexpr char SEPARATOR = ',';

  // Resets the reader and parses the text (a missing final line feed is supplied).
  void LoadFromText(std::string_view rawText);

  // The largest number of fields in any row.
  int ColumnCount() const { return _columnCount; }
  int RowCount() const { return static_cast<int>(_rows.size()); }
  // 0, logged, for a row out of range.
  int GetRowElementCount(int row) const;
  // The empty text, logged with the row and column, when either is out of range.
  const std::string& GetRowElement(int row, int column) const;

 private:
  void ParseRow(std::string_view text, std::size_t& at);
  static std::string ParseField(std::string_view text, std::size_t& at);

  std::vector<std::vector<std::string>> _rows;
  int _columnCount = 0;
};
