#pragma once

#include <boost/json/value.hpp>
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct JsonParseOptions {
  // Comments and trailing commas, for files people edit by hand.
  bool tolerant = false;
  // Deeper documents are refused with an error; nothing we store nests this far.
  int maxDepth = 64;
  // Refuse strings that are not valid UTF-8, for text that came from outside rather than from our writers.
  bool requireValidUtf8 = false;
};

// Parses one whole document into `out` (untouched on failure). On failure `error` says where
// ("line 2, column 7: syntax error"). Doubles are converted from their own text, because the
// library's fast conversion can land one unit off in the last place and our files must read back
// exactly what was written. Strings may hold any bytes, so a damaged file still parses (readers and
// writers replace what is not UTF-8, see below), unless the options ask for valid UTF-8.
bool ParseJson(std::string_view text, boost::json::value& out, std::string& error,
               const JsonParseOptions& options = {});

// Appends `text` as a quoted, escaped JSON string. Invalid UTF-8 sequences are written as U+FFFD, so
// what we write is always UTF-8 text.
void AppendJsonString(std::string& out, std::string_view text);

bool IsValidUtf8(std::string_view text);
// The text with each invalid or cut-off UTF-8 sequence replaced by U+FFFD.
std::string WithInvalidUtf8Replaced(std::string_view text);

// Shortest text that reads back as the same float ("0.1" for 0.1f, "1" for 1.0f). JSON has no NaN or
// infinity: a non-finite value is written as 0 and false is returned so the caller can warn.
bool AppendJsonFloat(std::string& out, float value);
// The same for a double, with the double's own shortest text.
bool AppendJsonDouble(std::string& out, double value);

template <std::integral I>
void AppendJsonInteger(std::string& out, I value) {
  if constexpr (std::is_same_v<I, bool>) {
    out += value ? "true" : "false";
  } else {
    // Character types print as numbers; to_chars wants a plain integer type.
    using Plain = std::conditional_t<std::is_signed_v<I>, std::make_signed_t<I>, std::make_unsigned_t<I>>;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<Plain>(value));
    out.append(buffer, result.ptr);
  }
}

// The double nearest the float's shortest text, so that a float kept in a document prints as the
// float does (0.1f becomes 0.1, not 0.10000000149011612).
double FloatAsShortestDouble(float value);

// Whole value as text: compact, or indented by two spaces. Numbers follow the rules above;
// a non-finite double is written as 0 with a warning naming where it sits.
void AppendJsonValue(std::string& out, const boost::json::value& value, bool pretty = false);

// "null", "bool", "integer", "number", "string", "array", "object": for messages.
std::string_view JsonKindName(const boost::json::value& value);

}  // namespace engine
