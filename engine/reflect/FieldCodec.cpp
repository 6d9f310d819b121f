/*
 * Turns JSON values into floats, integers, colors and animation curves, and writes floats and
 * curves back. The readers share ReadComponents, which takes a value as a list or as an object
 * with named components and applies each part that fits. Problems go through the FieldReadContext,
 * which logs them with the file, location and field and counts the errors, so reading carries on
 * after a bad value.
 */
#include "engine/reflect/FieldCodec.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// With file a.json, location Box and field size.x this gives: a.json: Box: field "size.x". The
// field part is dropped when no field is set.
std::string Where(const FieldReadContext& context) {
  return context.file + ": " + context.location + (context.field.empty() ? "" : ": field \"" + context.field + "\"");
}
}  // namespace

// Only errors are counted; a warning is logged and leaves the count alone.
void FieldReadContext::Error(const std::string& message) {
  ++errors;
  Log::Error(Where(*this) + " " + message);
}

void FieldReadContext::Warning(const std::string& message) { Log::Warning(Where(*this) + " " + message); }

// Returns whether the value may stand: a replaced one is accepted with a warning, while any other
// refusal is an error and returns false.
bool FieldReadContext::Refused(field_rules::ReadStatus status, const boost::json::value& got,
                               std::string_view expected) {
  const std::string why = field_rules::RefusalText(status, got, expected);
  if (status == field_rules::ReadStatus::Replaced) {
    Warning(why);
    return true;
  }
  Error(why + "; it keeps its value");
  return false;
}

namespace detail {

// Words a value's kind for messages. The three number kinds are one to a reader of JSON, so they
// share a wording.
std::string KindOf(const boost::json::value& data) {
  switch (data.kind()) {
    case boost::json::kind::null: return "null";
    case boost::json::kind::bool_: return "a boolean";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_: return "a number";
    case boost::json::kind::string: return "a string";
    case boost::json::kind::array: return "a list";
    case boost::json::kind::object: return "an object";
  }
  return "something else";
}

namespace {

// Arrays give the first components in order (the rest keep their values); objects give them by name.
// Like a record's members, each component that fits is applied and each that does not keeps its value.
template <class E>
bool ReadComponents(const boost::json::value& data, E* out, const char* const* names, int count, int required,
                    FieldReadContext& context) {
  bool all = true;
  const auto readOne = [&](const boost::json::value& value, int index) {
    const field_rules::ReadStatus status = field_rules::ReadScalar(value, out[index]);
    if (status == field_rules::ReadStatus::Ok) return;
    const std::string outer = context.field;
    // Adds the component to the path for the length of the message, so a bad y in center is
    // reported as center.y; the outer name is put back afterwards for the next component.
    context.field += std::string(context.field.empty() ? "" : ".") + names[index];
    context.Refused(status, value, field_rules::ExpectedKind<E>());
    context.field = outer;
    all = false;
  };
  if (data.is_array()) {
    const auto& items = data.as_array();
    // Checked before anything is applied, so a list of the wrong length changes no component.
    if (static_cast<int>(items.size()) < required || static_cast<int>(items.size()) > count) {
      context.Error("expects " + std::to_string(required) + " to " + std::to_string(count) + " numbers");
      return false;
    }
    for (std::size_t i = 0; i < items.size(); ++i) readOne(items[i], static_cast<int>(i));
    return all;
  }
  if (data.is_object()) {
    for (const auto& [key, value] : data.as_object()) {
      int index = -1;
      for (int i = 0; i < count; ++i)
        if (key == names[i]) index = i;
      if (index < 0) {
        context.Error("has no component \"" + std::string(key) + "\"");
        continue;
      }
      readOne(value, index);
    }
    return all;
  }
  context.Error("expects a list of numbers or an object, found " + KindOf(data));
  return false;
}

}  // namespace

// The template is local to this source file, so this and ReadInts are its entry points, with the
// element type taken from the out pointer.
bool ReadFloats(const boost::json::value& data, float* out, const char* const* names, int count, int required,
                FieldReadContext& context) {
  return ReadComponents(data, out, names, count, required, context);
}

bool ReadInts(const boost::json::value& data, int* out, const char* const* names, int count, int required,
              FieldReadContext& context) {
  return ReadComponents(data, out, names, count, required, context);
}

bool ReadColor(const boost::json::value& data, Color& out, FieldReadContext& context) {
  static constexpr const char* kRgba[] = {"r", "g", "b", "a"};
  if (data.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    const std::string text(data.get_string());
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return context.Error("expects #RRGGBB[AA]"), false;
    // Alpha starts at 1 for the six-digit form: #FF8000 gives 1, about 0.502, 0 and alpha 1.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
      char* end = nullptr;
      const std::string pair = text.substr(i, 2);
      const long v = std::strtol(pair.c_str(), &end, 16);
      // Both characters must be used up, so a pair such as 1G is refused. The color is assigned
      // only after the loop, so a refusal leaves it untouched.
      if (end != pair.c_str() + 2) return context.Error("expects #RRGGBB[AA]"), false;
      channels[c] = static_cast<float>(v) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  // Starts from the present color, so components an object leaves out keep their values.
  float channels[4] = {out.r, out.g, out.b, out.a};
  const bool all = ReadFloats(data, channels, kRgba, 4, 3, context);
  // A list of three means an opaque color, whatever the alpha was before; an object without "a"
  // keeps the old alpha instead.
  if (data.is_array() && data.as_array().size() == 3) channels[3] = 1.0f;
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return all;
}

// {"keys": [[time, value, inTangent, outTangent], ...]}, or the list alone; tangents default to 0.
bool ReadCurve(const boost::json::value& data, AnimationCurve& out, FieldReadContext& context) {
  const boost::json::value* keys = &data;
  if (data.is_object()) {
    keys = data.as_object().if_contains("keys");
    if (keys == nullptr) return context.Error("expects {\"keys\": [...]}"), false;
  }
  if (!keys->is_array()) return context.Error("expects a list of keys"), false;
  static constexpr const char* kKey[] = {"time", "value", "inTangent", "outTangent"};
  // Built aside, so a value that is no list of keys leaves the old curve in place. Once there is a
  // list, the curve is replaced even if some keys were skipped with an error.
  AnimationCurve curve;
  for (const auto& key : keys->as_array()) {
    float v[4] = {0, 0, 0, 0};
    // Two numbers are enough: [0.5, 1] is a key at time 0.5 with value 1 and flat tangents.
    if (!ReadFloats(key, v, kKey, 4, 2, context)) continue;
    if (curve.AddKey(Keyframe(v[0], v[1], v[2], v[3])) < 0) context.Error("has two keys at one time");
  }
  out = std::move(curve);
  return true;
}

// Writes an object with named components, a form ReadComponents takes back when given the same
// names.
boost::json::value WriteFloats(const float* values, const char* const* names, int count) {
  boost::json::object out;
  for (int i = 0; i < count; ++i) out[names[i]] = FloatAsShortestDouble(values[i]);
  return out;
}

// Each key is a list in the order ReadCurve expects: time, value, in tangent, out tangent.
boost::json::value WriteCurve(const AnimationCurve& curve) {
  boost::json::array keys;
  for (const Keyframe& k : curve.keys)
    keys.push_back(boost::json::array{FloatAsShortestDouble(k.time), FloatAsShortestDouble(k.value),
                                      FloatAsShortestDouble(k.inTangent), FloatAsShortestDouble(k.outTangent)});
  return boost::json::object{{"keys", std::move(keys)}};
}

}  // namespace detail
}  // namespace engine
