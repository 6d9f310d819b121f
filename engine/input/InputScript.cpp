#include "engine/input/InputScript.h"

#include <algorithm>
#include <boost/json.hpp>
#include <fstream>
#include <sstream>

#include "engine/json/JsonText.h"

namespace engine {

namespace {

bool ReadPoint(const boost::json::value* value, Vector2& out) {
  if (value == nullptr || !value->is_array() || value->as_array().size() != 2) return false;
  const auto& a = value->as_array();
  if (!a[0].is_number() || !a[1].is_number()) return false;
  out = Vector2(static_cast<float>(a[0].to_number<double>()), static_cast<float>(a[1].to_number<double>()));
  return true;
}

bool ReadFrames(const boost::json::object& o, int& out) {
  const auto* frames = o.if_contains("frames");
  if (frames == nullptr) return true;
  if (!frames->is_int64() || frames->get_int64() < 1 || frames->get_int64() > 1000000) return false;
  out = static_cast<int>(frames->get_int64());
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<InputScript> {
    if (error) *error = why;
    return std::nullopt;
  };
  boost::json::value root;
  std::string parseError;
  if (!ParseJson(text, root, parseError, JsonParseOptions{true, 16})) return fail("not valid JSON: " + parseError);
  const auto* events = root.is_object() ? root.as_object().if_contains("events") : nullptr;
  if (events == nullptr || !events->is_array()) return fail("expects {\"events\": [...]}");
  InputScript script;
  int index = 0;
  for (const auto& entry : events->as_array()) {
    const std::string where = "event " + std::to_string(index++);
    if (!entry.is_object()) return fail(where + " is not an object");
    const auto& o = entry.as_object();
    const auto* frame = o.if_contains("frame");
    if (frame == nullptr || !frame->is_int64() || frame->get_int64() < 1) return fail(where + " needs a frame >= 1");
    Event event;
    event.frame = static_cast<int>(frame->get_int64());
    if (const auto* tap = o.if_contains("tap")) {
      event.kind = Event::Kind::Tap;
      if (!ReadPoint(tap, event.from)) return fail(where + ": tap needs [x, y]");
      event.to = event.from;
    } else if (const auto* drag = o.if_contains("drag")) {
      event.kind = Event::Kind::Drag;
      if (!drag->is_object()) return fail(where + ": drag needs from, to and frames");
      const auto& d = drag->as_object();
      if (!ReadPoint(d.if_contains("from"), event.from) || !ReadPoint(d.if_contains("to"), event.to) ||
          !ReadFrames(d, event.frames))
        return fail(where + ": drag needs from, to and frames");
    } else if (const auto* hold = o.if_contains("hold")) {
      event.kind = Event::Kind::Hold;
      if (!hold->is_object() || !ReadPoint(hold->as_object().if_contains("at"), event.from) ||
          !ReadFrames(hold->as_object(), event.frames))
        return fail(where + ": hold needs at and frames");
      event.to = event.from;
    } else if (const auto* key = o.if_contains("key")) {
      event.kind = Event::Kind::Key;
      event.key = key->is_string() ? Input::KeyFromName(std::string(key->get_string())) : KeyCode::None;
      if (event.key == KeyCode::None) return fail(where + ": unknown key");
    } else {
      return fail(where + " is none of tap, drag, hold, key");
    }
    script._events.push_back(event);
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

void InputScript::Feed(int frame) const {
  std::vector<Touch> touches;
  std::vector<KeyCode> down;
  for (const Event& e : _events)
    if (e.kind == Event::Kind::Key && e.frame == frame) down.push_back(e.key);
  for (const Event& e : _events) {
    if (e.kind == Event::Kind::Key) {
      Input::SetKey(e.key, std::find(down.begin(), down.end(), e.key) != down.end());
      continue;
    }
    const int span = e.kind == Event::Kind::Tap ? 1 : e.frames;  // frames between touch-down and lift
    const int offset = frame - e.frame;
    if (offset < 0 || offset > span) continue;
    Touch touch;
    touch.fingerId = 0;
    touch.deltaTime = 1.0f / 60.0f;
    const float t = static_cast<float>(offset) / static_cast<float>(span);
    touch.position = e.kind == Event::Kind::Drag ? Vector2::Lerp(e.from, e.to, t) : e.from;
    const float tPrevious = static_cast<float>(std::max(offset - 1, 0)) / static_cast<float>(span);
    const Vector2 previous = e.kind == Event::Kind::Drag ? Vector2::Lerp(e.from, e.to, tPrevious) : e.from;
    touch.deltaPosition = touch.position - previous;
    if (offset == 0)
      touch.phase = TouchPhase::Began;
    else if (offset == span)
      touch.phase = TouchPhase::Ended;
    else
      touch.phase = touch.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    touches.push_back(touch);
  }
  Input::SetTouches(std::move(touches));
}

int InputScript::lastFrame() const {
  int last = 0;
  for (const Event& e : _events) last = std::max(last, e.frame + (e.kind == Event::Kind::Key ? 1 : e.frames));
  return last;
}

}  // namespace engine
