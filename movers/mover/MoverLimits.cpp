/*
 * Works out, in the piece's own frame, directions at right angles to a mover's authored axis.
 */
#include "movers/mover/MoverLimits.h"

namespace {

bool ExactlyEqual(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Vector3 WithoutComponentAlong(const Vector3& v, const Vector3& axis) {
  const Vector3 unit = axis.normalized();
  return v - unit * Vector3::Dot(v, unit);
}

}  // namespace

Vector3 MoverLimits::GetTranslationPlaneNormalLS() const {
  if (ExactlyEqual(translateAxis, Vector3::right) || ExactlyEqual(translateAxis, Vector3::up)) return Vector3::forward;
  if (ExactlyEqual(translateAxis, Vector3::forward)) return Vector3::up;
  // An axis of (0, 0, -1) matches none of the exact cases above and is parallel to forward, so
  // nothing remains here and right takes over.
  const Vector3 fromForward = WithoutComponentAlong(Vector3::forward, translateAxis).normalized();
  if (fromForward != Vector3::zero) return fromForward;
  return WithoutComponentAlong(Vector3::right, translateAxis).normalized();
}

Vector3 MoverLimits::GetPlaneFirstAxisLS() const {
  const Vector3 fromForward = Vector3::ProjectOnPlane(Vector3::forward, rotationAxis);
  // A projection this short has no dependable direction to normalise.
  if (fromForward.magnitude() >= 1e-5f) return fromForward.normalized();
  return Vector3::ProjectOnPlane(Vector3::right, rotationAxis).normalized();
}
