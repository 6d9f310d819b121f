/*
 * Moves the magnet's parent, the piece, so that the magnet meets a powered attach point within
 * range. Magnetise refreshes the list of points, keeps or picks the active one and snaps to it.
 * The search tests the path a point has covered since its stored position, so a fast point is not
 * missed between two frames; this needs UpdatePreviousFrameAttachPointPositions to run after
 * Magnetise in a frame. The fusing variant then joins the two swappers and destroys itself.
 */
#include "movers/magnets/Magnet.h"

#include <limits>

namespace {
// How much better a later quarter turn must be to win. At 45.0002 and 45 degrees the gain is below
// 0.001, so the first stays and rounding cannot flip the choice from call to call.
constexpr float ROLL_TIE_DEGREES = 1e-3f;
}  // namespace

#include "core/logging/D.h"
#include "core/util/MathUtil.h"
#include "movers/swappers/SwapperController.h"

void Magnet::Start() {
  Reset();
  TakeAttachPoints();
  UpdatePreviousFrameDictionary();
}

void Magnet::Reset() {
  const Transform* parent = transform()->parent();
  if (parent == nullptr) {
    D::Error(NO_PARENT_ERROR);
    return;
  }
  // The piece's rotation as seen from the magnet; multiplying the magnet's rotation by it gives
  // the parent's rotation back. It has to be taken again if the magnet is turned within its piece.
  _magnetPieceOrientationRelativeToMe = Quaternion::Inverse(transform()->rotation()) * parent->rotation();
}

void Magnet::TakeAttachPoints() {
  if (ComponentRegisterService* service = ComponentRegisterService::Instance())
    _attachPoints = service->GetComponentsForType<MagnetAttachPoint>();
  else
    _attachPoints.reset();
}

// Adds only points that are not known yet, at their present position. Known points keep their
// stored position, which the search still needs as the start of their path.
void Magnet::UpdatePreviousFrameDictionary() {
  if (!_attachPoints) return;
  for (MagnetAttachPoint* point : *_attachPoints)
    _attachPointsPreviousFramePosition.try_emplace(point->GetInstanceID(),
                                                   Previous{point, point->transform()->position()});
}

void Magnet::UpdatePreviousFrameAttachPointPositions() {
  // Entries of destroyed points are dropped first, so the map does not grow as points come and go.
  std::erase_if(_attachPointsPreviousFramePosition,
                [](const auto& entry) { return entry.second.point.get() == nullptr; });
  if (!_attachPoints) return;
  for (MagnetAttachPoint* point : *_attachPoints)
    _attachPointsPreviousFramePosition.insert_or_assign(point->GetInstanceID(),
                                                        Previous{point, point->transform()->position()});
}

std::optional<Vector3> Magnet::PreviousFramePosition(const MagnetAttachPoint* point) const {
  if (point == nullptr) return std::nullopt;
  auto it = _attachPointsPreviousFramePosition.find(point->GetInstanceID());
  // The stored reference is compared as well as the id, so an entry left by another object is not
  // taken for this point's.
  if (it == _attachPointsPreviousFramePosition.end() || it->second.point.get() != point) return std::nullopt;
  return it->second.position;
}

void Magnet::Magnetise() {
  TakeAttachPoints();
  UpdatePreviousFrameDictionary();
  const MagnetAttachPoint* active = _activeAttachPoint.get();
  // A powered active point is kept without a new range test; only a missing or unpowered one
  // starts a search, which may find nothing and leave the magnet free.
  if (active == nullptr || !active->powered) _activeAttachPoint = GetClosestPoweredAttachPoint();
  if (const MagnetAttachPoint* point = _activeAttachPoint.get()) Snap(*point);
}

void Magnet::Snap(const MagnetAttachPoint& point) {
  Transform* parent = transform()->parent();
  if (parent == nullptr) return;  // no piece to move; Reset has said so
  const Vector3 attachAt = point.transform()->position();
  const Vector3 magnetAt = transform()->position();
  const Quaternion facing = Quaternion::FromToRotation(transform()->forward(), -point.transform()->forward());
  const Quaternion turn = facing * GetRollRotation(facing);
  // The arm from the magnet to the piece's origin is turned and laid off from the attach point, so
  // the magnet and not the piece's origin lands there.
  parent->SetPosition(attachAt + turn * (parent->position() - magnetAt));
  UpdateAttachedOrientation(turn);
}

// Tries the point's up direction at four quarter turns about the facing axis and keeps the one
// nearest to the magnet's own up. If that up lies at 100 degrees about the axis, the differences
// are 100, 10, 80 and 170, so the 90 degree turn wins and a roll of 10 degrees is returned.
Quaternion Magnet::GetRollRotation(const Quaternion& rotation) const {
  const Vector3 axis = rotation * transform()->forward();
  const Vector3 from = rotation * transform()->up();
  const MagnetAttachPoint* point = _activeAttachPoint.get();
  const Vector3 pointUp = point != nullptr ? point->transform()->up() : from;
  float best = std::numeric_limits<float>::max();
  Vector3 kept = from;
  for (const float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
    const Vector3 to = Quaternion::AngleAxis(angle, axis) * pointUp;
    const float between = Vector3::Angle(from, to);
    // Two equally good turns differ by rounding only: the earlier angle keeps its place.
    if (between < best - ROLL_TIE_DEGREES) {
      best = between;
      kept = to;
    }
  }
  return Quaternion::FromToRotation(from, kept);
}

void Magnet::UpdateAttachedOrientation(const Quaternion& rotation) {
  Transform* parent = transform()->parent();
  if (parent == nullptr) return;
  parent->SetRotation(rotation * transform()->rotation() * _magnetPieceOrientationRelativeToMe);
}

MagnetAttachPoint* Magnet::GetClosestPoweredAttachPoint() const {
  if (!_attachPoints) return nullptr;
  float best = std::numeric_limits<float>::max();
  MagnetAttachPoint* closest = nullptr;
  const Vector3 magnetAt = transform()->position();
  for (MagnetAttachPoint* point : *_attachPoints) {
    if (point == ignorePoint.get() || !point->powered) continue;
    const Vector3 now = point->transform()->position();
    // A point with no stored position uses its present one for both ends, so its path has no
    // length.
    const float distance = DistanceOfPointFromLineSegment(PreviousFramePosition(point).value_or(now), now, magnetAt);
    // Both tests are strict: a point exactly at range is left out, and of two equally near points
    // the earlier in the list stays.
    if (distance < range && distance < best) {
      best = distance;
      closest = point;
    }
  }
  return closest;
}

// The distance to the line of the path, with the path made longer by range at both ends; past
// those ends the result is the largest float, which fails the range test. With range 1 and a path
// from x = 0 to 4, a magnet at x = 4.8 and 0.5 to the side gives 0.5, while one at x = 5.5 is past
// the end at 5.
float Magnet::DistanceOfPointFromLineSegment(const Vector3& lineBegin, const Vector3& lineEnd,
                                             const Vector3& testPoint) const {
  const Vector3 direction = (lineEnd - lineBegin).normalized();
  const Vector3 begin = lineBegin - direction * range;
  const Vector3 end = lineEnd + direction * range;
  const Vector3 projected = MathUtil::ProjectPointOntoLine(begin, direction, testPoint);
  if (Vector3::Dot(end - begin, projected - begin) < 0.0f || (projected - begin).magnitude() > (end - begin).magnitude())
    return std::numeric_limits<float>::max();
  return (testPoint - projected).magnitude();
}

void FuseMagnet::Magnetise() {
  // The base call comes first: it picks the point and places the piece, so the piece is already in
  // position when the swappers fuse.
  Magnet::Magnetise();
  const MagnetAttachPoint* point = CurrentAttachPoint();
  if (point == nullptr) return;
  SwapperController* receiving = point->GetComponentInParent<SwapperController>();
  SwapperController* own = GetComponentInParent<SwapperController>();
  // Without both swappers, or caught on its own swapper's point, there is nothing to fuse.
  if (receiving == nullptr || own == nullptr || receiving == own) return;
  receiving->Fuse(own);
  // Reached only after a fusion. The early returns above leave the magnet in place, so a later
  // call can try again.
  Destroy(this);
}
