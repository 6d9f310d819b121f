/*
 * Resizes an interface rectangle from the sequencer's ticks, without a service routine. Initialise
 * finds the rectangle and fixes both sizes, Tick moves _progress, and SetSize writes the size that
 * belongs to it.
 */
#include "logic/tweens/RectTransformTween.h"

#include "core/logging/D.h"

namespace GameLogic {

bool RectTransformTween::Initialise() {
  _progress = 0.0f;
  const Transform* target = tweenParameters.target.get();
  _targetRectTransform = target != nullptr ? target->GetComponent<RectTransform>() : nullptr;
  RectTransform* rect = _targetRectTransform.get();
  if (rect == nullptr) {
    D::Error("Sequencer", "RectTransformTween has no interface rectangle to resize", gameObject());
    status = Status::Error;
    Finish();
    return false;
  }
  _fromSize = rect->size();
  _toSize = toSize;
  // Giving the unused axis its starting value holds it still: with Width, a rectangle of (200, 50)
  // and a toSize of (300, 80) end at (300, 50).
  if (type == Type::Width) _toSize.y = _fromSize.y;
  if (type == Type::Height) _toSize.x = _fromSize.x;
  return true;
}

void RectTransformTween::SetSize() {
  RectTransform* rect = _targetRectTransform.get();
  if (rect == nullptr) return;
  // The clamp keeps the size between start and end even where the curve overshoots.
  const float t = Mathf::Clamp01(tweenParameters.curve.Evaluate(_progress));
  const Vector2 size = _fromSize + (_toSize - _fromSize) * t;
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void RectTransformTween::OnExecute() {
  if (!Initialise()) return;
  SetSize();
}

void RectTransformTween::Tick() {
  // The tick that takes _progress to 1 or beyond does not finish the node; the next one sets it to
  // exactly 1, writes once more and finishes.
  if (_progress < 1.0f) {
    _progress += tweenParameters.duration > 0.0f ? Time::deltaTime() / tweenParameters.duration : 1.0f;
    SetSize();
    return;
  }
  _progress = 1.0f;
  SetSize();
  Finish();
}

void RectTransformTween::FastForwardExecute() {
  BaseMoverTween::FastForwardExecute();
  if (!Initialise()) return;
  _progress = 1.0f;
  SetSize();
  Finish();
}

}  // namespace GameLogic
