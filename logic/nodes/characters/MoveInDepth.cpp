/*
 * Shifts the target in a single step by the same amount on all three axes, with y reversed.
 */
#include "logic/nodes/characters/MoveInDepth.h"

#include "core/logging/D.h"

namespace GameLogic {

void MoveInDepth::OnExecute() {
  Transform* moved = target.get();
  if (moved == nullptr) {
    D::Error("Sequencer", "Move In Depth has no target", gameObject());
    status = Status::Error;
    return;
  }
  // The mode only picks the sign: depth 2 towards the camera gives d = -2 and an offset of (-2, 2,
  // -2).
  const float d = static_cast<float>(mode == Mode::TowardsCamera ? -depth : depth);
  moved->SetPosition(moved->position() + Vector3(d, -d, d));
  Finish();
}

}  // namespace GameLogic
