/*
 * Plays the handle clip and its sound when the requested state changes, with a frame counter that
 * mutes sounds just after Start.
 */
#include "movers/legacy/HandleController.h"

#include "presentation/audio/AudioEventManager.h"

namespace {
constexpr int kSilentFrames = 1;  // sounds once more frames than this have passed
constexpr int kLastCountedFrame = 4;
}  // namespace

void HandleController::LateUpdate() {
  // Counting stops at 5, well past the silent limit, so the counter cannot overflow.
  if (_frameCount <= kLastCountedFrame) ++_frameCount;
}

void HandleController::UpdateVisuals(bool driverDisabled) {
  if (driverDisabled == !_handlesOpen) return;
  _handlesOpen = !driverDisabled;
  if (Animation* animation = handleAnimation.get())
    if (AnimationState* state = animation->GetState(_animationName)) {
      if (driverDisabled) {
        state->speed = 1.0f;  // forwards from where it stands
      } else {
        // Reversed playback has to start from the clip's end.
        state->time = state->length();
        state->speed = -1.0f;
      }
      animation->Play(_animationName);
    }
  PostAudio(driverDisabled ? retractAudioEvent : expandAudioEvent);
}

void HandleController::PostAudio(const std::string& event) {
  // Counts 0 and 1 are silent; the handles still change state.
  if (_frameCount > kSilentFrames) AudioEventManager::PostEvent(event, gameObject());
}
