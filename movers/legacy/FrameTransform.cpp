/*
 * Builds rigid frames from transforms, inverts them and carries points from one frame to another.
 */
#include "movers/legacy/FrameTransform.h"

const FrameTransform FrameTransform::identity{};

void FrameTransform::Set(const Transform* transform, bool relativeToParent) {
  if (transform == nullptr)
    *this = identity;
  else if (relativeToParent)
    Set(transform->localRotation(), transform->localPosition());
  else
    Set(transform->rotation(), transform->position());
}

FrameTransform FrameTransform::Inverse(const FrameTransform& t) {
  const Quaternion inverse = Quaternion::Inverse(t.Orientation);
  // Undoing p = R * x + T gives x = R⁻¹ * p - R⁻¹ * T, hence the turned and negated shift.
  return {inverse, -(inverse * t.Translation)};
}

Vector3 FrameTransform::ConvertPointBetweenFrames(const Vector3& point, const FrameTransform& originFrame,
                                                  const FrameTransform& destinationFrame) {
  // Goes out of the origin frame into the space both share, then into the destination.
  return (Inverse(destinationFrame) * originFrame) * point;
}
