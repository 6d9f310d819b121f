#pragma once

#include <boost/describe/enum.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // pixels from the bottom-left corner
  Vector2 deltaPosition;
  float deltaTime = 0.0f;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None, Escape, Comma, Period, Slash, Space, Return, LeftArrow, RightArrow, UpArrow, DownArrow, Backspace
};
// Described so scene data and labels can name keys.
BOOST_DESCRIBE_ENUM(KeyCode, None, Escape, Comma, Period, Slash, Space, Return, LeftArrow, RightArrow, UpArrow,
                    DownArrow, Backspace)

// What the platform reports this frame: touches, mouse and keys. Frames are fed by the desktop host or a
// scripted source, then read by game code; the runtime moves the state on at the start of every frame.
class Input {
 public:
  static int touchCount() { return static_cast<int>(State().touches.size()); }
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches() { return State().touches; }
  static bool touchSupported() { return State().touchSupported; }
  static void SetTouchSupported(bool supported) { State().touchSupported = supported; }
  // Whether touches are also reported as presses of mouse button 0.
  static bool simulateMouseWithTouches() { return State().simulateMouseWithTouches; }
  static void SetSimulateMouseWithTouches(bool value) { State().simulateMouseWithTouches = value; }

  static Vector2 mousePosition() { return State().mousePosition; }
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static KeyCode KeyFromName(std::string_view name);
  // The text typed in this frame (UTF-8).
  static const std::string& inputString() { return State().inputString; }

  // --- feeding (host, scripted input, tests): describe the next frame, before it steps.
  static void SetTouches(std::vector<Touch> touches) { State().pendingTouches = std::move(touches); }
  static void SetMouse(const Vector2& position, bool button0Held);
  static void SetKey(KeyCode key, bool held);
  static void AddInputString(std::string_view text) { State().pendingInputString.append(text); }

  // Called by the runtime at the start of every frame: the fed state becomes this frame's.
  static void BeginFrame();
  static void Reset();

 private:
  struct FrameState {
    std::vector<Touch> touches;
    std::vector<Touch> pendingTouches;
    Vector2 mousePosition;
    bool mouseHeld = false, mouseWasHeld = false, pendingMouseHeld = false;
    Vector2 pendingMousePosition;
    std::vector<KeyCode> keysHeld, keysWereHeld, pendingKeys;
    std::string inputString, pendingInputString;
    bool touchSupported = true;
    bool simulateMouseWithTouches = false;
  };
  static FrameState& State();
};

// Screen rectangles covered by the user-interface layer, for the pointer-over-interface test.
class PointerOverUI {
 public:
  // Each registrant gives a callback that answers for a screen point; returns an id for removal.
  using Test = bool (*)(const void* owner, const Vector2& screenPoint);
  static int Add(const void* owner, Test test);
  static void Remove(int id);
  static bool IsPointerOverUI(const Vector2& screenPoint);
  // The event system may be absent (scenes without an interface layer).
  static bool eventSystemPresent();
  static void SetEventSystemPresent(bool present);
  static void Reset();
};

}  // namespace engine
