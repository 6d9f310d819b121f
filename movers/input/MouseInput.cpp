/*
 * Feeds the primary mouse button into the touch input as a finger, and lets three keys change the
 * time scale.
 */
#include "movers/input/MouseInput.h"

#include "movers/input/TouchInput.h"

void MouseInput::Update() {
  if (!_fakeGameTouch || _touchInput == nullptr || Input::touchCount() > 0) return;
  // Tested apart from the held state so that the frame of the release still gets through and ends
  // the touch.
  const bool released = Input::GetMouseButtonUp(0);
  if (!released && !Input::GetMouseButton(0)) return;
  GameTouch* record = _touchInput->GetTouchForFingerId(0);
  if (record == nullptr) return;
  // A press wins over a release in the same frame. A held button is passed as Moved, and the
  // record makes it Stationary if the position is unchanged.
  const TouchPhase phase = Input::GetMouseButtonDown(0) ? TouchPhase::Began
                           : released                   ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
  record->InstantiateWithPosition(Input::mousePosition(), phase);
  _touchInput->AddGameTouchToCurrentIfNotOverGUI(*record);
}

void KeyboardInput::Update() {
  // Presses compound: two commas from 1 give 0.25.
  if (Input::GetKeyDown(KeyCode::Comma)) Time::SetTimeScale(Time::timeScale() * 0.5f);
  if (Input::GetKeyDown(KeyCode::Period)) Time::SetTimeScale(Time::timeScale() * 2.0f);
  if (Input::GetKeyDown(KeyCode::Slash)) Time::SetTimeScale(1.0f);
}
