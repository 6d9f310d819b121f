/*
 * Records the parent a face starts under, so that a face moved to the hidden container can return
 * to it.
 */
#include "frontend/levelselect/LevelSelectWheelFace.h"

void LevelSelectWheelFace::Start() {
  _initialParent = transform()->parent();
  _recordedParent = true;
  Vector3 local = transform()->localPosition();
  local.x = 0.0f;
  transform()->SetLocalPosition(local);
}

Transform* LevelSelectWheelFace::initialParent() const {
  return _recordedParent ? _initialParent.get() : transform()->parent();
}
