/*
 * Moves its own object between parents, either keeping its world pose or taking a local pose
 * measured beforehand by briefly attaching it to the target parent. Measuring has to come before
 * the move that uses it, and the two meet through the name of the parent's object.
 */
#include "core/util/TransformTools.h"

#include "core/logging/D.h"

void TransformTools::Reparent(Transform* newParent) { transform()->SetParent(newParent, true); }

void TransformTools::CacheLocalTransformForReparent(Transform* newParent) {
  if (newParent == nullptr) {
    D::Error("TransformTools", "CacheLocalTransformForReparent needs a parent", this);
    return;
  }
  Transform* self = transform();
  Transform* oldParent = self->parent();
  self->SetParent(newParent, true);
  // Read while attached to newParent with the world pose kept, so these values are relative to it;
  // scale is not recorded.
  _cachedLocalTransforms[newParent->gameObject()->name] = LocalPose{self->localPosition(), self->localRotation()};
  self->SetParent(oldParent, true);
}

void TransformTools::ReparentUsingCachedLocalTransform(Transform* newParent) {
  const auto cached =
      newParent != nullptr ? _cachedLocalTransforms.find(newParent->gameObject()->name) : _cachedLocalTransforms.end();
  if (cached == _cachedLocalTransforms.end()) {
    D::Error("TransformTools", "no pose recorded for parent",
             newParent != nullptr ? newParent->gameObject()->name : "none", this);
    return;
  }
  // The world pose need not survive here, as the recorded position and rotation replace the local
  // ones next.
  transform()->SetParent(newParent, false);
  transform()->SetLocalPositionAndRotation(cached->second.position, cached->second.rotation);
}

void TransformTools::ResetLocalTransform(bool position, bool rotation, bool scale) {
  Transform* self = transform();
  if (position) self->SetLocalPosition(Vector3::zero);
  if (rotation) self->SetLocalRotation(Quaternion::identity);
  if (scale) self->SetLocalScale(Vector3::one);
}
