/*
 * Compares the mover's lock with _handlesOpen on each Update and, when they disagree, flips the
 * flag and plays the matching clip and sound. Start finds the mover and shows the closed pose at
 * once if it is already locked. LateUpdate counts the frames by which PlayAudio keeps early
 * changes silent.
 */
#include "movers/feedback/MoverHandleController.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

constexpr int kSilentFrames = 1;  // sounds only once more frames than this have passed
constexpr int kLastCountedFrame = 4;

}  // namespace

void MoverHandleController::Start() {
  if (mover.get() == nullptr)
    if (Transform* parent = transform()->parent()) mover = parent->gameObject()->GetComponent<Mover>();
  if (mover.get() == nullptr) D::Error("Couldn't find mover", this);
  _frameCount = 0;
  // A free mover needs no call here, because _handlesOpen starts true.
  if (const Mover* m = mover.get(); m != nullptr && m->Locked()) UpdateHandles(true);
}

void MoverHandleController::Update() { UpdateHandles(false); }

void MoverHandleController::LateUpdate() {
  // Counting stops at 5, which is past the silent frames and keeps the counter from growing
  // without end.
  if (_frameCount <= kLastCountedFrame) ++_frameCount;
}

void MoverHandleController::UpdateHandles(bool instant) {
  const Mover* m = mover.get();
  if (m == nullptr) return;
  const bool locked = m->Locked();
  // Without an animation the handles are not marked closed, so no retract sound is posted either.
  if (locked && _handlesOpen && handleAnimation.get() != nullptr) {
    // Set before playing, so each change of lock is handled once even when the clip is missing.
    _handlesOpen = false;
    if (instant) {
      SampleAnimation(closeAnimationClip.get());
    } else {
      PlayAnimation(closeAnimationClip.get());
      PlayAudio(retractAudioEvent);
    }
  } else if (!locked && !_handlesOpen) {
    _handlesOpen = true;
    if (instant) {
      SampleAnimation(openAnimationClip.get());
    } else {
      PlayAnimation(openAnimationClip.get());
      PlayAudio(expandAudioEvent);
    }
  }
}

AnimationState* MoverHandleController::StateOf(AnimationClip* clip) {
  Animation* animation = handleAnimation.get();
  if (animation == nullptr || clip == nullptr) return nullptr;
  AnimationState* state = animation->GetState(clip->name);
  if (state == nullptr) D::Error("DraggersRotators", "Handle animation has no clip named " + clip->name, animation);
  return state;
}

void MoverHandleController::SampleAnimation(AnimationClip* clip) {
  AnimationState* state = StateOf(clip);
  if (state == nullptr) return;
  Animation* animation = handleAnimation.get();
  // The order matters: Play makes this the active state, the time is then moved to its end, and
  // Sample applies that pose now instead of at the next animation update.
  animation->Play(state->name(), PlayMode::StopAll);
  state->time = state->length();
  animation->Sample();
}

void MoverHandleController::PlayAnimation(AnimationClip* clip) {
  AnimationState* state = StateOf(clip);
  if (state == nullptr) return;
  state->speed = 1.0f;
  handleAnimation->Play(state->name());
}

void MoverHandleController::PlayAudio(const std::string& event) {
  // The count is 0 in the first Update, 1 in the second and 2 in the third, which is the first
  // that can sound.
  if (_frameCount > kSilentFrames) AudioEventManager::PostEvent(event, gameObject());
}
