/*
 * Caches the actuator's parent frame until FixedUpdate marks it dirty; a missing actuator passes a
 * null parent.
 */
#include "movers/legacy/LegacyDriver.h"

const FrameTransform& DEPRECATED_Driver::ParentFrame() {
  if (_parentFrameIsDirty) {
    const Actuator* a = actuator.get();
    const Transform* parent = a != nullptr ? a->transform()->parent() : nullptr;
    _parentFrame.Set(parent, false);
    _parentFrameIsDirty = false;
  }
  return _parentFrame;
}
