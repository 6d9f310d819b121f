/*
 * Shows one child at onPosition and moves on to a different random child once for each rise of the
 * mover's displacement above the threshold. _swapped holds back further swaps until the
 * displacement has dropped again.
 */
#include "movers/swappers/TransformSwapper.h"

#include "core/logging/D.h"
#include "movers/mover/Mover.h"

void TransformSwapper::Start() { SetCurrentTransform(0); }

bool TransformSwapper::IsMoverActive() const {
  const Mover* source = mover.get();
  return source != nullptr && source->motionInfo.CurrentDisplacement > ACTIVE_DISPLACEMENT;
}

void TransformSwapper::SetCurrentTransform(int index) {
  _lastIndex = index;
  for (std::size_t i = 0; i < transforms.size(); ++i) {
    Transform* child = transforms[i].get();
    if (child == nullptr) continue;
    // The factor i + 1 gives each hidden child its own spot: with (20, 0, 20), child 2 waits at
    // (60, 0, 60).
    child->SetLocalPosition(static_cast<int>(i) == index ? onPosition
                                                         : offPosition * static_cast<float>(i + 1));
  }
}

void TransformSwapper::Update() {
  const bool active = IsMoverActive();
  if (active && !_swapped) {
    _swapped = true;
    const int count = static_cast<int>(transforms.size());
    // With fewer than two children no draw can differ from the one shown.
    if (count < 2) {
      if (!_reportedTooFew) D::Error("Movers", "TransformSwapper needs two transforms or more to swap", this);
      _reportedTooFew = true;
      return;
    }
    // Starting from the shown index forces at least one draw.
    int next = _lastIndex;
    while (next == _lastIndex) next = Random::Range(0, count);
    SetCurrentTransform(next);
  } else if (!active && _swapped) {
    _swapped = false;
  }
}
