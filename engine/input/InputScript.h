#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// A scripted sequence of taps, drags, holds and key presses by frame, fed to Input before each frame:
// {"events": [{"frame": 10, "tap": [x, y]},
//             {"frame": 20, "drag": {"from": [x, y], "to": [x, y], "frames": 30}},
//             {"frame": 40, "drag": {"from": [x, y], "through": [[x, y], ...], "to": [x, y], "frames": 60}},
//             {"frame": 60, "hold": {"at": [x, y], "frames": 30}},
//             {"frame": 90, "key": "Escape"}]}
// Positions are screen pixels from the bottom-left. A tap touches down on its frame and lifts on the next;
// a drag moves evenly over its frames (along the line through its "through" points, by distance) and
// lifts on the frame after; a key is down for one frame.
class InputScript {
 public:
  // Frame numbers run from 1 to MAX_FRAME and spans from 1 to MAX_SPAN, so every sum of the two fits an int.
  static constexpr int MAX_FRAME = 1000000000;
  static constexpr int MAX_SPAN = 1000000;

  struct Event {
    enum class Kind { Tap, Drag, Hold, Key } kind = Kind::Tap;
    int frame = 0;
    Vector2 from, to;
    int frames = 1;
    // Where a drag is at t in 0..1 of its frames.
    Vector2 At(float t) const;
    KeyCode key = KeyCode::None;
    std::vector<Vector2> through;  // a drag's points between from and to
  };

  // None (with the reason in error, naming the script and the line of a refused number) when the text is
  // not a valid script.
  static std::optional<InputScript> Parse(const std::string& text, std::string* error,
                                          const std::string& name = "input script");
  // Refuses what is not a regular file (a FIFO would block the start for good).
  static std::optional<InputScript> Load(const std::string& file, std::string* error);

  // Feeds Input with what the script holds for the given frame number (the frame about to run).
  void Feed(int frame) const;
  // The last frame any event touches.
  int lastFrame() const;
  const std::vector<Event>& events() const { return _events; }
  void Add(const Event& event) { _events.push_back(event); }

 private:
  std::vector<Event> _events;
};

}  // namespace engine
