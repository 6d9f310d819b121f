/*
 * Gives forgiving access to a JSON tree. A node pairs shared ownership of a whole document with a
 * pointer to one value in it, so a child stays valid after its parent node is gone. A failed
 * lookup gives an empty node, on which further lookups and conversions yield neutral values
 * instead of errors. Set and Add go through Writable, which copies the value first if the tree is
 * shared, so other nodes keep what they had.
 */
#include "engine/json/JsonNode.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

namespace engine {

namespace {

namespace json = boost::json;

// Static, so value() can return a reference even for an empty node.
const json::value& NullValue() {
  static const json::value null;
  return null;
}

// The whole text must be a number: "12x", " 12" and "" are refused. For "12x" out has already been
// set to 12, so callers must check the result before using it.
bool WholeInteger(std::string_view text, std::int64_t& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool WholeDouble(std::string_view text, double& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also accepts "inf" and "nan", which the last test turns away.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(out);
}

// Lowers ASCII letters of a alone, so b must be given in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char lower = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (lower != b[i]) return false;
  }
  return true;
}

bool DoubleToLong(double d, std::int64_t& out) {
  constexpr double kTwo63 = 9223372036854775808.0;
  // The upper bound is exclusive: -2^63 fits an int64 but 2^63 does not, and casting a value
  // outside the range is undefined.
  if (!std::isfinite(d) || d < -kTwo63 || d >= kTwo63) return false;
  out = static_cast<std::int64_t>(d);  // truncates toward zero
  return true;
}

}  // namespace

JsonNode::JsonNode(bool value) : JsonNode(json::value(value)) {}
// Plain widening would turn 0.1f into 0.10000000149011612 and write those digits out.
JsonNode::JsonNode(float value) : JsonNode(json::value(FloatAsShortestDouble(value))) {}
JsonNode::JsonNode(double value) : JsonNode(json::value(value)) {}
// A null pointer becomes JSON null, as building a string_view from it would be undefined.
JsonNode::JsonNode(const char* value)
    : JsonNode(value == nullptr ? json::value() : json::value(json::string_view(value))) {}
JsonNode::JsonNode(std::string_view value) : JsonNode(json::value(json::string_view(value.data(), value.size()))) {}
JsonNode::JsonNode(const std::string& value) : JsonNode(std::string_view(value)) {}
JsonNode::JsonNode(json::value value) : _document(std::make_shared<json::value>(std::move(value))) {
  // Points into the shared heap value, not into this node, so it remains right when the node is
  // copied.
  _at = _document.get();
}

JsonNode JsonNode::Object() { return JsonNode(json::value(json::object())); }
JsonNode JsonNode::Array() { return JsonNode(json::value(json::array())); }

JsonNode JsonNode::Parse(std::string_view text, std::string* error, int maxDepth) {
  json::value value;
  std::string message;
  JsonParseOptions options;
  options.tolerant = true;
  options.maxDepth = maxDepth;
  if (ParseJson(text, value, message, options)) {
    // With an error pointer the outcome is reported there, cleared on success, and nothing is
    // logged here; without one a failure goes to the log.
    if (error != nullptr) error->clear();
    return JsonNode(std::move(value));
  }
  if (error != nullptr)
    *error = message;
  else
    Log::Error("JSON document not read (" + message + ")");
  return JsonNode();
}

JsonNode JsonNode::operator[](std::string_view key) const {
  if (_at == nullptr || !_at->is_object()) return JsonNode();
  const json::value* member = _at->get_object().if_contains(json::string_view(key.data(), key.size()));
  // Passing _document along keeps the tree alive for as long as the child points into it.
  return member == nullptr ? JsonNode() : JsonNode(_document, member);
}

JsonNode JsonNode::operator[](std::size_t index) const {
  if (_at == nullptr || !_at->is_array()) return JsonNode();
  const json::array& array = _at->get_array();
  return index < array.size() ? JsonNode(_document, &array[index]) : JsonNode();
}

bool JsonNode::IsNull() const { return _at == nullptr || _at->is_null(); }
bool JsonNode::IsObject() const { return _at != nullptr && _at->is_object(); }
bool JsonNode::IsArray() const { return _at != nullptr && _at->is_array(); }
bool JsonNode::IsString() const { return _at != nullptr && _at->is_string(); }
bool JsonNode::IsNumber() const { return _at != nullptr && _at->is_number(); }
bool JsonNode::IsBool() const { return _at != nullptr && _at->is_bool(); }

std::size_t JsonNode::Count() const {
  if (IsObject()) return _at->get_object().size();
  if (IsArray()) return _at->get_array().size();
  return 0;
}

std::vector<std::string> JsonNode::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  keys.reserve(_at->get_object().size());
  for (const auto& member : _at->get_object()) keys.emplace_back(member.key().data(), member.key().size());
  return keys;
}

bool JsonNode::Has(std::string_view key) const {
  return IsObject() && _at->get_object().contains(json::string_view(key.data(), key.size()));
}

// Strings come back without quotes, numbers and bools as their JSON text; null, objects and arrays
// give an empty string.
std::string JsonNode::AsString() const {
  if (_at == nullptr) return {};
  if (_at->is_string()) return std::string(_at->get_string().data(), _at->get_string().size());
  if (_at->is_number() || _at->is_bool()) {
    std::string text;
    AppendJsonValue(text, *_at);
    return text;
  }
  return {};
}

bool JsonNode::ToLong(std::int64_t& out) const {
  if (_at == nullptr) return false;
  switch (_at->kind()) {
    case json::kind::int64:
      out = _at->get_int64();
      return true;
    case json::kind::uint64:
      return false;  // only values above the signed range are kept unsigned
    case json::kind::double_:
      return DoubleToLong(_at->get_double(), out);
    case json::kind::bool_:
      out = _at->get_bool() ? 1 : 0;
      return true;
    case json::kind::string: {
      const std::string_view text(_at->get_string().data(), _at->get_string().size());
      // Tried as an integer first, since a double would lose digits above 2^53. "1e3" stops at the
      // e, fails here and is then read as the double 1000; "2.7" ends up as 2.
      if (WholeInteger(text, out)) return true;
      double d = 0.0;
      return WholeDouble(text, d) && DoubleToLong(d, out);
    }
    default:
      return false;
  }
}

bool JsonNode::ToDouble(double& out) const {
  if (_at == nullptr) return false;
  switch (_at->kind()) {
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_:
      out = _at->to_number<double>();
      // An infinite result is left in out but reported as a failure.
      return std::isfinite(out);
    case json::kind::bool_:
      out = _at->get_bool() ? 1.0 : 0.0;
      return true;
    case json::kind::string:
      return WholeDouble(std::string_view(_at->get_string().data(), _at->get_string().size()), out);
    default:
      return false;
  }
}

int JsonNode::AsInt() const {
  std::int64_t value = 0;
  // Out of range gives 0, not the nearest limit: 3000000000 reads as 0 here but whole through
  // AsLong.
  if (!ToLong(value) || !std::in_range<int>(value)) return 0;
  return static_cast<int>(value);
}

std::int64_t JsonNode::AsLong() const {
  std::int64_t value = 0;
  return ToLong(value) ? value : 0;
}

float JsonNode::AsFloat() const {
  double value = 0.0;
  if (!ToDouble(value)) return 0.0f;
  const auto narrowed = static_cast<float>(value);
  // 1e39 is finite as a double but not as a float, and reads as 0.
  return std::isfinite(narrowed) ? narrowed : 0.0f;
}

double JsonNode::AsDouble() const {
  double value = 0.0;
  return ToDouble(value) ? value : 0.0;
}

bool JsonNode::AsBool() const {
  if (_at == nullptr) return false;
  if (_at->is_bool()) return _at->get_bool();
  if (_at->is_string()) {
    const std::string_view text(_at->get_string().data(), _at->get_string().size());
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
  }
  // Other text counts as a number: "1" is true, "0" and "yes" are false.
  double value = 0.0;
  return ToDouble(value) && value != 0.0;
}

json::value& JsonNode::Writable() {
  // Sole owner of a whole tree: safe to change in place, no other node points into it.
  if (_document == nullptr || _document.use_count() > 1 || _at != _document.get()) {
    // Copies just the value this node points at and lets go of the old tree. A child taken from a
    // document is thereby detached: after doc["a"].Set(...) doc is unchanged, and the edited child
    // has to be Set back on it.
    _document = std::make_shared<json::value>(_at != nullptr ? *_at : json::value());
    _at = _document.get();
  }
  return *_document;
}

JsonNode& JsonNode::Set(std::string_view key, const JsonNode& value) {
  // An empty or null node may become an object; another kind is kept as it is, with a warning, so
  // no data is overwritten.
  if (_at != nullptr && !_at->is_null() && !_at->is_object()) {
    Log::Warning("JsonNode: cannot set '" + std::string(key) + "' on " + std::string(JsonKindName(*_at)));
    return *this;
  }
  json::value copy = value.value();  // first: `value` may share this node's tree
  json::value& target = Writable();
  if (!target.is_object()) target.emplace_object();
  target.get_object()[json::string_view(key.data(), key.size())] = std::move(copy);
  return *this;
}

JsonNode& JsonNode::Add(const JsonNode& value) {
  if (_at != nullptr && !_at->is_null() && !_at->is_array()) {
    Log::Warning("JsonNode: cannot add an element to " + std::string(JsonKindName(*_at)));
    return *this;
  }
  // Copied before Writable changes anything, so a node can be added to itself: [1] becomes
  // [1,[1]].
  json::value copy = value.value();
  json::value& target = Writable();
  if (!target.is_array()) target.emplace_array();
  target.get_array().push_back(std::move(copy));
  return *this;
}

std::string JsonNode::ToString(bool pretty) const {
  std::string text;
  // value() stands in JSON null for an empty node, so there is something to write in that case
  // too.
  AppendJsonValue(text, value(), pretty);
  return text;
}

const json::value& JsonNode::value() const { return _at != nullptr ? *_at : NullValue(); }

}  // namespace engine
