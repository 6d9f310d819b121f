/*
 * Turns a JSON list of timed gestures into input for single frames. Load reads a file and hands
 * its text to Parse, which checks the events one by one through an EventReader and stops at the
 * first bad one, so a script is accepted whole or not at all. Feed works out the touches and keys
 * from the frame number alone and leaves them pending in Input, so it has to run before
 * Input::BeginFrame for that frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/json/JsonText.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {

namespace json = boost::json;

// Reads one event's members, refusing numbers outside what the script can hold with the line they stand on.
class EventReader {
 public:
  // The name, line table and error are held by reference and must outlive the reader; Parse makes
  // a new reader for each event.
  EventReader(const std::string& name, const JsonNumberLines& lines, std::string path, std::string& error)
      : _name(name), _lines(lines), _path(std::move(path)), _error(error) {}

  // Keeps the first reason: a range refusal names its line, which the general one after it cannot.
  bool Fail(const std::string& why) {
    if (_error.empty()) _error = _name + ": " + _path + ": " + why;
    return false;
  }
  bool OutOfRange(const std::string& member, const std::string& shown, const std::string& range) {
    if (!_error.empty()) return false;
    // Looked up by full path, such as events[2].drag.frames; when the table has no entry, the
    // message simply leaves the line out.
    const auto line = _lines.find(_path + "." + member);
    // Shows the part after the last dot, so drag.from[1] appears as from[1]. Without a dot, npos +
    // 1 wraps to 0 and the whole name stays.
    _error = _name + (line != _lines.end() ? " line " + std::to_string(line->second) : std::string()) + ": " + _path +
             ": " + member.substr(member.rfind('.') + 1) + " " + shown + " is out of range (" + range + ")";
    return false;
  }

  // A whole number from minimum to maximum.
  bool Integer(const json::object& o, const std::string& member, const char* key, int minimum, int maximum, int& out) {
    const json::value* value = o.if_contains(key);
    if (value == nullptr) return Fail("needs " + std::string(key));
    const std::string range = std::to_string(minimum) + " to " + std::to_string(maximum);
    // The parser keeps a number unsigned just when it is above the int64 range, so it is past any
    // int maximum.
    if (value->is_uint64()) return OutOfRange(member, std::to_string(value->get_uint64()), range);
    // A number held as a double is refused even when whole, so 30.0 does not pass for 30.
    if (!value->is_int64()) return Fail(std::string(key) + " must be a whole number");
    const std::int64_t whole = value->get_int64();
    if (whole < minimum || whole > maximum) return OutOfRange(member, std::to_string(whole), range);
    out = static_cast<int>(whole);
    return true;
  }

  // [x, y] in screen pixels, each finite as a float.
  bool Point(const json::value* value, const std::string& member, Vector2& out) {
    // A wrong shape returns false with no reason set, and the caller words it through Fail. A
    // range refusal has already set its reason, which Fail then keeps.
    if (value == nullptr || !value->is_array() || value->as_array().size() != 2) return false;
    const auto& a = value->as_array();
    float xy[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
      if (!a[i].is_number()) return false;
      const double d = a[i].to_number<double>();
      // Checked before the cast below, because converting a double beyond the float range is
      // undefined.
      if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
        std::string shown;
        if (!AppendJsonDouble(shown, d)) shown = "(beyond a double)";
        return OutOfRange(member + "[" + std::to_string(i) + "]", shown, "a coordinate a float can hold");
      }
      xy[i] = static_cast<float>(d);
    }
    out = Vector2(xy[0], xy[1]);
    return true;
  }

 private:
  const std::string& _name;
  const JsonNumberLines& _lines;
  std::string _path;
  std::string& _error;
};

bool ReadEvent(const json::value& entry, EventReader& read, InputScript::Event& event) {
  using Kind = InputScript::Event::Kind;
  const json::object* o = entry.if_object();
  if (o == nullptr) return read.Fail("is not an object");
  if (!read.Integer(*o, "frame", "frame", 1, InputScript::MAX_FRAME, event.frame)) return false;
  auto span = [&](const json::object& body, const std::string& member) {
    // Without "frames" the event keeps its default span of 1.
    return body.if_contains("frames") == nullptr ||
           read.Integer(body, member + ".frames", "frames", 1, InputScript::MAX_SPAN, event.frames);
  };
  // The first of tap, drag, hold and key that is present decides the kind; the others beside it
  // are ignored.
  if (const auto* tap = o->if_contains("tap")) {
    event.kind = Kind::Tap;
    if (!read.Point(tap, "tap", event.from)) return read.Fail("tap needs [x, y]");
    event.to = event.from;
  } else if (const auto* drag = o->if_contains("drag")) {
    event.kind = Kind::Drag;
    const json::object* d = drag->if_object();
    if (d == nullptr || !read.Point(d->if_contains("from"), "drag.from", event.from) ||
        !read.Point(d->if_contains("to"), "drag.to", event.to) || !span(*d, "drag"))
      return read.Fail("drag needs from, to and frames");
    if (const auto* through = d->if_contains("through")) {
      const json::array* points = through->if_array();
      if (points == nullptr) return read.Fail("drag.through needs a list of [x, y]");
      for (std::size_t i = 0; i < points->size(); ++i) {
        Vector2 point;
        if (!read.Point(&(*points)[i], "drag.through[" + std::to_string(i) + "]", point))
          return read.Fail("drag.through needs a list of [x, y]");
        event.through.push_back(point);
      }
    }
  } else if (const auto* hold = o->if_contains("hold")) {
    event.kind = Kind::Hold;
    const json::object* h = hold->if_object();
    if (h == nullptr || !read.Point(h->if_contains("at"), "hold.at", event.from) || !span(*h, "hold"))
      return read.Fail("hold needs at and frames");
    event.to = event.from;
  } else if (const auto* key = o->if_contains("key")) {
    event.kind = Kind::Key;
    // A value that is not a string maps to None as well, so one check covers both it and an
    // unknown name.
    event.key = key->is_string() ? Input::KeyFromName(std::string(key->get_string())) : KeyCode::None;
    if (event.key == KeyCode::None) return read.Fail("unknown key");
  } else {
    return read.Fail("is none of tap, drag, hold, key");
  }
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error, const std::string& name) {
  // Shared by reference with the readers below; refused() copies it out if the caller asked for a
  // reason.
  std::string why;
  auto refused = [&]() -> std::optional<InputScript> {
    if (error) *error = why;
    return std::nullopt;
  };
  json::value root;
  JsonNumberLines lines;
  std::string parseError;
  // The deepest valid script nests six levels (root, events, event, drag, through, point), well
  // within 16.
  if (!ParseJson(text, root, parseError, JsonParseOptions{.tolerant = true, .maxDepth = 16, .numberLines = &lines})) {
    why = name + ": not valid JSON: " + parseError;
    return refused();
  }
  const auto* events = root.is_object() ? root.as_object().if_contains("events") : nullptr;
  if (events == nullptr || !events->is_array()) {
    why = name + ": expects {\"events\": [...]}";
    return refused();
  }
  InputScript script;
  const auto& list = events->as_array();
  for (std::size_t index = 0; index < list.size(); ++index) {
    EventReader read(name, lines, "events[" + std::to_string(index) + "]", why);
    Event event;
    if (!ReadEvent(list[index], read, event)) return refused();
    script._events.push_back(event);
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string* error) {
  std::string text;
  std::error_code ec;
  // The error_code overload keeps a missing or unreachable path from throwing.
  const auto status = std::filesystem::status(file, ec);
  // Files::ReadAllText opens without blocking and refuses what is not a regular file; the status only
  // words the reason.
  if (!Files::ReadAllText(file, text)) {
    if (error)
      *error = file + (!std::filesystem::exists(status)            ? ": not found"
                       : !std::filesystem::is_regular_file(status) ? ": not a regular file"
                                                                   : ": cannot be read");
    return std::nullopt;
  }
  return Parse(text, error, file);
}

Vector2 InputScript::Event::At(float t) const {
  // Taps and holds stand still, so t matters just for drags.
  if (kind != Kind::Drag) return from;
  if (through.empty()) return Vector2::Lerp(from, to, t);
  std::vector<Vector2> line;
  line.reserve(through.size() + 2);
  line.push_back(from);
  line.insert(line.end(), through.begin(), through.end());
  line.push_back(to);
  float total = 0.0f;
  for (std::size_t i = 1; i < line.size(); ++i) total += Vector2::Distance(line[i - 1], line[i]);
  // Distance still to travel along the line. For (0,0), (30,0), (30,10) the total is 40: t = 0.5
  // leaves 20, which is 20/30 of the first segment, or (20,0); t = 0.875 leaves 35, and after the
  // first segment 5 of 10, or (30,5).
  float left = Mathf::Clamp01(t) * total;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const float step = Vector2::Distance(line[i - 1], line[i]);
    // The check on step skips repeated points, which would otherwise divide by zero.
    if (left <= step && step > 0.0f) return Vector2::Lerp(line[i - 1], line[i], left / step);
    left -= step;
  }
  // Reached when rounding leaves a little distance over, or when all points coincide.
  return to;
}

void InputScript::Feed(int frame) const {
  std::vector<Touch> touches;
  std::vector<KeyCode> down;
  // Keys are gathered first because several events may name the same key. With Escape at frames 90
  // and 200, handling them singly at frame 90 would let the later event release what the first had
  // pressed.
  for (const Event& e : _events)
    if (e.kind == Event::Kind::Key && e.frame == frame) down.push_back(e.key);
  for (const Event& e : _events) {
    if (e.kind == Event::Kind::Key) {
      // Keys named in the script are set on each call, pressed or not, which is what lifts them on
      // the following frame.
      Input::SetKey(e.key, std::find(down.begin(), down.end(), e.key) != down.end());
      continue;
    }
    const int span = e.kind == Event::Kind::Tap ? 1 : e.frames;  // frames between touch-down and lift
    // Wide, so no frame number of the caller or of an added event can overflow the difference.
    const std::int64_t wideOffset = std::int64_t{frame} - e.frame;
    // Both ends count: a drag at frame 20 over 30 frames yields touches from offset 0 at frame 20
    // to offset 30 at frame 50, where it lifts.
    if (wideOffset < 0 || wideOffset > span) continue;
    const int offset = static_cast<int>(wideOffset);
    Touch touch;
    touch.fingerId = 0;
    touch.deltaTime = 1.0f / 60.0f;
    // Parse guarantees a span of at least 1; an event passed to Add must keep to that too, since
    // span is the divisor.
    const float t = static_cast<float>(offset) / static_cast<float>(span);
    touch.position = e.At(t);
    // Held at 0 for the first frame, so a touch begins with no movement.
    const float tPrevious = static_cast<float>(std::max(offset - 1, 0)) / static_cast<float>(span);
    const Vector2 previous = e.At(tPrevious);
    touch.deltaPosition = touch.position - previous;
    if (offset == 0)
      touch.phase = TouchPhase::Began;
    else if (offset == span)
      touch.phase = TouchPhase::Ended;
    else
      touch.phase = touch.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    touches.push_back(touch);
  }
  // Replaces touches already pending, even with an empty list, so a second source cannot add its
  // own before this call.
  Input::SetTouches(std::move(touches));
}

int InputScript::lastFrame() const {
  // Summed in 64 bits and capped at the end, because Add does not check ranges. The extra frame
  // for a key is the one that releases it; an empty script gives 0.
  std::int64_t last = 0;
  for (const Event& e : _events)
    last = std::max(last, std::int64_t{e.frame} + (e.kind == Event::Kind::Key ? 1 : e.frames));
  return static_cast<int>(std::min<std::int64_t>(last, std::numeric_limits<int>::max()));
}

}  // namespace engine
