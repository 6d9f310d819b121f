#pragma once

#include <boost/json/value.hpp>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A JSON document read tolerantly and walked without checks: a missing member or index reads as an
// empty node, and reading an empty node gives "", 0 or false. Nodes are values: a node taken with []
// is a copy that shares the tree until either side writes, so writing to it never changes its parent.
class JsonNode {
 public:
  // Scalars convert implicitly so that Set("speed", 2.5f) and Add("name") read naturally.
  JsonNode() = default;
  JsonNode(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  JsonNode(bool value);        // NOLINT(google-explicit-constructor)
  template <std::integral I>
  requires(!std::same_as<I, bool>) JsonNode(I value)  // NOLINT(google-explicit-constructor)
      : JsonNode(std::is_signed_v<I> || static_cast<std::uint64_t>(value) <= std::numeric_limits<std::int64_t>::max()
                     ? boost::json::value(static_cast<std::int64_t>(value))
                     : boost::json::value(static_cast<std::uint64_t>(value))) {}
  // Kept as the double nearest the float's shortest text, so it prints as the float does.
  JsonNode(float value);               // NOLINT(google-explicit-constructor)
  JsonNode(double value);              // NOLINT(google-explicit-constructor)
  JsonNode(const char* value);         // NOLINT(google-explicit-constructor)
  JsonNode(std::string_view value);    // NOLINT(google-explicit-constructor)
  JsonNode(const std::string& value);  // NOLINT(google-explicit-constructor)
  explicit JsonNode(boost::json::value value);

  static JsonNode Object();
  static JsonNode Array();

  // Accepts comments and trailing commas. Deeper nesting than maxDepth is refused rather than followed.
  // On failure returns an empty node and puts the reason in `error`, or in the log when none is given.
  static JsonNode Parse(std::string_view text, std::string* error = nullptr, int maxDepth = 64);

  JsonNode operator[](std::string_view key) const;
  JsonNode operator[](std::size_t index) const;

  // True for null and for a node that is not there.
  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;
  // Members of an object or elements of an array; 0 otherwise.
  std::size_t Count() const;
  // An object's member names in document order.
  std::vector<std::string> Keys() const;
  bool Has(std::string_view key) const;

  // Strings as they are; numbers and bools as their JSON text; anything else "".
  std::string AsString() const;
  // Numbers, bools and numeric strings convert (fractions truncate toward zero); anything else, or a
  // number outside the type's range, gives 0.
  int AsInt() const;
  std::int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  // Bools as they are, numbers and numeric strings by being non-zero, "true"/"false" in any case.
  bool AsBool() const;

  // Turns a null or missing node into an object first. On any other kind it logs and changes nothing.
  JsonNode& Set(std::string_view key, const JsonNode& value);
  // Turns a null or missing node into an array first. On any other kind it logs and changes nothing.
  JsonNode& Add(const JsonNode& value);

  // Compact, or indented by two spaces. Numbers take their shortest round-trip text.
  std::string ToString(bool pretty = false) const;

  // The underlying value (null for a missing node), e.g. for FromJsonOverwrite.
  const boost::json::value& value() const;

 private:
  JsonNode(std::shared_ptr<boost::json::value> document, const boost::json::value* at)
      : _document(std::move(document)), _at(at) {}
  // The value this node alone owns, copied out of a shared tree first.
  boost::json::value& Writable();
  bool ToLong(std::int64_t& out) const;
  bool ToDouble(double& out) const;

  std::shared_ptr<boost::json::value> _document;  // keeps the tree alive for every node taken from it
  const boost::json::value* _at = nullptr;        // inside *_document; null when the node is missing
};

}  // namespace engine
