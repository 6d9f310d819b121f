/*
 * Fades a canvas group from whatever alpha it has when the node starts. Initialise records that
 * alpha, Tick raises _progress from 0 to 1, and SetAlpha writes the value for the current
 * _progress; fast-forward goes straight to 1.
 */
#include "logic/tweens/CanvasGroupAlphaTween.h"

#include "core/logging/D.h"

namespace GameLogic {

std::string CanvasGroupAlphaTween::info() const {
  const UICanvasGroup* group = canvasGroup.get();
  return group != nullptr ? "CanvasAlphaTween\n" + group->gameObject()->name : std::string("CanvasAlphaTween");
}

bool CanvasGroupAlphaTween::Initialise() {
  const UICanvasGroup* group = canvasGroup.get();
  if (group == nullptr) {
    D::Error("Sequencer", "CanvasGroupAlphaTween has no canvas group", gameObject());
    status = Status::Error;
    return false;
  }
  _progress = 0.0f;
  _startAlpha = group->alpha;
  if (animationCurve.keys.empty()) animationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  return true;
}

void CanvasGroupAlphaTween::SetAlpha() {
  if (UICanvasGroup* group = canvasGroup.get())
    group->alpha = Mathf::Lerp(_startAlpha, destinationAlpha, animationCurve.Evaluate(_progress));
}

void CanvasGroupAlphaTween::OnExecute() {
  if (!Initialise()) return;
  // Tick divides by the duration, so a duration of zero or less is completed here.
  if (duration <= 0.0f) {
    _progress = 1.0f;
    SetAlpha();
    Finish();
    return;
  }
  SetAlpha();
}

void CanvasGroupAlphaTween::Tick() {
  // With a duration of 2, a frame of 0.5 seconds adds 0.25. The clamp makes the last write read
  // the curve at exactly 1.
  _progress = Mathf::Clamp01(_progress + Time::unscaledDeltaTime() / duration);
  SetAlpha();
  if (_progress >= 1.0f) Finish();
}

void CanvasGroupAlphaTween::FastForwardExecute() {
  if (!Initialise()) return;
  _progress = 1.0f;
  SetAlpha();
  Finish();
}

}  // namespace GameLogic
