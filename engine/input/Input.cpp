/*
 * Double-buffers input: the mouse, touch, key and text setters write pending values, and
 * BeginFrame turns them into the values game code reads, which therefore stay steady during a
 * frame. Down and up edges come from comparing the held state of this frame with the one before. A
 * separate registry of callbacks tells whether the interface covers a screen point. Both states
 * are plain statics without locking.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

Input::FrameState& Input::State() {
  static FrameState state;
  return state;
}

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  // The fallback Touch has phase Began, so callers need touchCount() to tell it from a real one.
  if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
  return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) { return button == 0 && State().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().mouseHeld && !State().mouseWasHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && !State().mouseHeld && State().mouseWasHeld; }

namespace {
bool Has(const std::vector<KeyCode>& keys, KeyCode key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
}  // namespace

bool Input::GetKey(KeyCode key) { return Has(State().keysHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return Has(State().keysHeld, key) && !Has(State().keysWereHeld, key); }
bool Input::GetKeyUp(KeyCode key) { return !Has(State().keysHeld, key) && Has(State().keysWereHeld, key); }

KeyCode Input::KeyFromName(std::string_view name) {
  static const std::pair<std::string_view, KeyCode> names[] = {
      {"Escape", KeyCode::Escape}, {"Comma", KeyCode::Comma},       {"Period", KeyCode::Period},
      {"Slash", KeyCode::Slash},   {"Space", KeyCode::Space},       {"Return", KeyCode::Return},
      {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
      {"Down", KeyCode::DownArrow}, {"Backspace", KeyCode::Backspace}};
  for (const auto& [text, key] : names)
    if (text == name) return key;
  return KeyCode::None;
}

void Input::SetMouse(const Vector2& position, bool button0Held) {
  // The last call before BeginFrame wins: a press and release both set within one frame leave no
  // edge.
  State().pendingMousePosition = position;
  State().pendingMouseHeld = button0Held;
}

void Input::SetKey(KeyCode key, bool held) {
  auto& keys = State().pendingKeys;
  const bool present = Has(keys, key);
  if (held && !present) keys.push_back(key);
  if (!held && present) std::erase(keys, key);
}

void Input::BeginFrame() {
  FrameState& s = State();
  // Touches last one frame and must be fed again, while the mouse and keys keep their pending
  // state until changed.
  s.touches = std::move(s.pendingTouches);
  s.pendingTouches.clear();
  // The old state has to be saved before it is overwritten, or no edge would show.
  s.mouseWasHeld = s.mouseHeld;
  s.mouseHeld = s.pendingMouseHeld;
  s.mousePosition = s.pendingMousePosition;
  s.keysWereHeld = s.keysHeld;
  s.keysHeld = s.pendingKeys;
  s.inputString.swap(s.pendingInputString);
  s.pendingInputString.clear();
}

void Input::Reset() { State() = FrameState{}; }

namespace {
struct UiEntry {
  int id;
  // Borrowed and handed back to test on each query, so the entry must be removed before its owner
  // goes away.
  const void* owner;
  PointerOverUI::Test test;
};
struct UiState {
  std::vector<UiEntry> entries;
  int nextId = 1;
  bool eventSystem = true;
};
UiState& Ui() {
  static UiState state;
  return state;
}
}  // namespace

int PointerOverUI::Add(const void* owner, Test test) {
  const int id = Ui().nextId++;
  Ui().entries.push_back(UiEntry{id, owner, test});
  return id;
}

void PointerOverUI::Remove(int id) {
  std::erase_if(Ui().entries, [id](const UiEntry& e) { return e.id == id; });
}

bool PointerOverUI::IsPointerOverUI(const Vector2& screenPoint) {
  // A test must not call Add or Remove, which would change the vector during this loop.
  for (const UiEntry& e : Ui().entries)
    if (e.test(e.owner, screenPoint)) return true;
  return false;
}

bool PointerOverUI::eventSystemPresent() { return Ui().eventSystem; }
void PointerOverUI::SetEventSystemPresent(bool present) { Ui().eventSystem = present; }
void PointerOverUI::Reset() { Ui() = UiState{}; }

}  // namespace engine
