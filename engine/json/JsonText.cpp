/*
 * Turns JSON text into a value tree and value trees back into text, with number handling of its
 * own in both directions. Parsing feeds the text through a streaming parser whose handler pushes
 * finished pieces onto a value stack, and the tree is handed over once the whole text has been
 * accepted. Writing walks the tree recursively and appends to one caller-owned string, with
 * strings passing through UTF-8 repair first. Doubles go out as shortest round-trip text and come
 * back through std::from_chars, so the two halves have to stay matched.
 */
#include "engine/json/JsonText.h"

#include <algorithm>
#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/serializer.hpp>
#include <boost/json/value_stack.hpp>
#include <boost/nowide/utf/utf.hpp>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace json = boost::json;

// Builds values the way the library's own parser does, except that doubles are converted from their
// text with std::from_chars, which rounds correctly.
struct ExactNumberHandler {
  // The parser reads these four limits from its handler and reports an error when a document
  // exceeds one.
  static constexpr std::size_t max_object_size = json::object::max_size();
  static constexpr std::size_t max_array_size = json::array::max_size();
  static constexpr std::size_t max_key_size = json::string::max_size();
  static constexpr std::size_t max_string_size = json::string::max_size();

  // Works bottom up: children are pushed first, then push_object(n) or push_array(n) folds the
  // last n of them into one value. That is why the begin callbacks push nothing.
  json::value_stack stack;
  // Each callback that ends a number must clear this, or its digits would run into the next
  // number's text.
  std::string number;  // a number's text, in case it arrives in pieces

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }
  bool on_object_begin(json::error_code&) { return true; }
  bool on_object_end(std::size_t n, json::error_code&) {
    stack.push_object(n);
    return true;
  }
  bool on_array_begin(json::error_code&) { return true; }
  bool on_array_end(std::size_t n, json::error_code&) {
    stack.push_array(n);
    return true;
  }
  bool on_key_part(json::string_view s, std::size_t, json::error_code&) {
    stack.push_chars(s);
    return true;
  }
  bool on_key(json::string_view s, std::size_t, json::error_code&) {
    stack.push_key(s);
    return true;
  }
  bool on_string_part(json::string_view s, std::size_t, json::error_code&) {
    stack.push_chars(s);
    return true;
  }
  bool on_string(json::string_view s, std::size_t, json::error_code&) {
    stack.push_string(s);
    return true;
  }
  bool on_number_part(json::string_view s, json::error_code&) {
    number.append(s.data(), s.size());
    return true;
  }
  // Integer zero has no sign, so "-0" is pushed as a double while "0" stays an integer. The test
  // looks at the collected text because i is 0 in both cases.
  bool on_int64(std::int64_t i, json::string_view s, json::error_code&) {
    number.append(s.data(), s.size());
    // "-0" is a float's negative zero written by us; keep its sign.
    if (i == 0 && !number.empty() && number.front() == '-')
      stack.push_double(-0.0);
    else
      stack.push_int64(i);
    number.clear();
    return true;
  }
  bool on_uint64(std::uint64_t u, json::string_view, json::error_code&) {
    number.clear();
    stack.push_uint64(u);
    return true;
  }
  // The parser's own d is the fallback. It is replaced when from_chars succeeds and consumes the
  // whole collected text, so a partly read number is not taken.
  bool on_double(double d, json::string_view s, json::error_code&) {
    number.append(s.data(), s.size());
    double exact = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), exact);
    // Out of range keeps the library's value (an infinity or zero), which readers reject or accept.
    if (result.ec == std::errc() && result.ptr == number.data() + number.size()) d = exact;
    number.clear();
    stack.push_double(d);
    return true;
  }
  bool on_bool(bool b, json::error_code&) {
    stack.push_bool(b);
    return true;
  }
  bool on_null(json::error_code&) {
    stack.push_null();
    return true;
  }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }
};

std::string Where(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void Indent(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// `path` is one buffer shared by the whole recursion and used for the non-finite warning. Each
// level appends its own step, such as "items[2].name", and must cut it back before the next
// sibling. `depth` affects indentation alone.
void AppendValue(std::string& out, const json::value& value, bool pretty, int depth, std::string& path) {
  switch (value.kind()) {
    case json::kind::null:
      out += "null";
      return;
    case json::kind::bool_:
      out += value.get_bool() ? "true" : "false";
      return;
    case json::kind::int64:
      AppendJsonInteger(out, value.get_int64());
      return;
    case json::kind::uint64:
      AppendJsonInteger(out, value.get_uint64());
      return;
    case json::kind::double_:
      if (!AppendJsonDouble(out, value.get_double()))
        Log::Warning("JSON has no NaN or infinity: wrote 0 for '" + (path.empty() ? std::string("(root)") : path) +
                     "'");
      return;
    case json::kind::string:
      AppendJsonString(out, value.get_string());
      return;
    case json::kind::array: {
      const json::array& array = value.get_array();
      out += '[';
      const std::size_t pathLength = path.size();
      for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += ',';
        if (pretty) Indent(out, depth + 1);
        path += '[' + std::to_string(i) + ']';
        AppendValue(out, array[i], pretty, depth + 1, path);
        path.resize(pathLength);
      }
      // An empty array stays "[]" even when pretty, since there is no element line to close after.
      // Objects do the same below.
      if (pretty && !array.empty()) Indent(out, depth);
      out += ']';
      return;
    }
    case json::kind::object: {
      const json::object& object = value.get_object();
      out += '{';
      const std::size_t pathLength = path.size();
      bool first = true;
      for (const auto& member : object) {
        if (!first) out += ',';
        first = false;
        if (pretty) Indent(out, depth + 1);
        AppendJsonString(out, member.key());
        out += pretty ? ": " : ":";
        // The dot goes between steps, not in front of the first: a root member reads "a", its
        // child "a.b", and a member inside a root array "[0].a".
        if (!path.empty()) path += '.';
        path.append(member.key().data(), member.key().size());
        AppendValue(out, member.value(), pretty, depth + 1, path);
        path.resize(pathLength);
      }
      if (pretty && !object.empty()) Indent(out, depth);
      out += '}';
      return;
    }
  }
}

}  // namespace

bool ParseJson(std::string_view text, json::value& out, std::string& error, const JsonParseOptions& options) {
  json::parse_options parseOptions;
  // A negative maxDepth would wrap to a huge unsigned limit, so it is raised to 0 first.
  parseOptions.max_depth = static_cast<std::size_t>(std::max(options.maxDepth, 0));
  parseOptions.allow_comments = options.tolerant;
  parseOptions.allow_trailing_commas = options.tolerant;
  parseOptions.allow_invalid_utf8 = !options.requireValidUtf8;
  try {
    json::basic_parser<ExactNumberHandler> parser(parseOptions);
    // The value stack has to be reset before it can build a new top-level value.
    parser.handler().stack.reset();
    json::error_code ec;
    // Passing false says no more text follows, so a document cut off in the middle is an error
    // instead of a pause. The returned count of consumed bytes serves both as the error position
    // and for finding leftovers.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    if (ec) {
      error = Where(text, used) + ": " + ec.message();
      return false;
    }
    // The parser stops after one complete value without complaint, so anything left over, like the
    // second object in "{}{}", has to be caught here.
    if (used < text.size()) {
      error = Where(text, used) + ": unexpected text after the document";
      return false;
    }
    // `out` is assigned only after both checks have passed, which is what leaves it untouched on
    // failure.
    out = parser.handler().stack.release();
    return true;
  } catch (const std::exception& e) {
    // Only allocation failures reach here; a huge file must not take the program down.
    error = std::string("could not hold the document: ") + e.what();
    return false;
  }
}

namespace {

// Where the next bad sequence starts, or `end`.
const char* FirstInvalidUtf8(const char* at, const char* end) {
  namespace utf = boost::nowide::utf;
  while (at != end) {
    // Plain ASCII needs no decoding.
    if (static_cast<unsigned char>(*at) < 0x80) {
      ++at;
      continue;
    }
    // decode moves `at` past what it reads, so the start is saved to report where the bad sequence
    // began.
    const char* start = at;
    const utf::code_point c = utf::utf_traits<char>::decode(at, end);
    if (c == utf::illegal || c == utf::incomplete) return start;
  }
  return end;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  return FirstInvalidUtf8(text.data(), text.data() + text.size()) == text.data() + text.size();
}

// Copies each good stretch whole and steps over bad bytes singly. A cut-off three-byte sequence
// "\xE2\x82" therefore gives two replacement characters, one per byte. Each replacement is two
// bytes longer than what it replaces, which the small extra reserve allows for.
std::string WithInvalidUtf8Replaced(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end) {
    const char* bad = FirstInvalidUtf8(at, end);
    out.append(at, bad);
    if (bad == end) break;
    // One replacement per bad byte, decoding again from the next one: the decoder would swallow the
    // character after a cut-off sequence, and that character may be good.
    out += "\xEF\xBF\xBD";
    at = bad + 1;
  }
  return out;
}

void AppendJsonString(std::string& out, std::string_view text) {
  // Declared outside the branch because `text` may point into it until the serializer has finished
  // reading.
  std::string replaced;
  if (!IsValidUtf8(text)) {
    replaced = WithInvalidUtf8Replaced(text);
    text = replaced;
  }
  json::serializer serializer;
  serializer.reset(json::string_view(text.data(), text.size()));
  char buffer[256];
  // The serializer supplies the quotes and escapes, and hands out long strings in pieces of at
  // most 256 bytes.
  while (!serializer.done()) {
    const json::string_view part = serializer.read(buffer, sizeof buffer);
    out.append(part.data(), part.size());
  }
}

bool AppendJsonFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += '0';
    return false;
  }
  // The shortest text of a finite float or double takes at most 24 characters, so 32 is enough and
  // the conversion result needs no error check.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  return true;
}

bool AppendJsonDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += '0';
    return false;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  return true;
}

// Goes through decimal text because a plain cast keeps the float's binary rounding error, which
// would then show up as extra digits when printed as a double. Non-finite values have no such text
// and are cast directly.
double FloatAsShortestDouble(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = 0.0;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

void AppendJsonValue(std::string& out, const json::value& value, bool pretty) {
  std::string path;
  AppendValue(out, value, pretty, 0, path);
}

// Both integer kinds share one name, as signedness is a storage detail: values above the int64
// range are held as uint64.
std::string_view JsonKindName(const json::value& value) {
  switch (value.kind()) {
    case json::kind::null:
      return "null";
    case json::kind::bool_:
      return "bool";
    case json::kind::int64:
    case json::kind::uint64:
      return "integer";
    case json::kind::double_:
      return "number";
    case json::kind::string:
      return "string";
    case json::kind::array:
      return "array";
    case json::kind::object:
      return "object";
  }
  return "value";
}

}  // namespace engine
