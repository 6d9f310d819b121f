#pragma once

#include <boost/describe.hpp>
#include <map>
#include <optional>

#include "core/Prelude.h"
#include "core/services/ComponentRegisterService.h"
#include "movers/magnets/MagnetAttachPoint.h"

// Sits on a child of the piece it carries. Once a powered attach point sweeps past within range, each
// Magnetise sets the whole piece (the magnet's parent) so that the magnet sits on the point, facing it, the
// piece's roll turned to the nearest quarter turn. Its swapper controller drives it; it has no update.
class Magnet : public Component {
 public:
  float range = 0.4f;
  Ref<MagnetAttachPoint> ignorePoint;  // never caught: as a rule the point on the magnet's own piece

  static constexpr const char* NO_PARENT_ERROR =
      "No parent for magnet to magnetise with, magnets must have a parent in their direct hierarchy";

  void Start() override;
  // Records the piece's rotation relative to the magnet; a magnet without a parent logs and records nothing.
  void Reset();
  virtual void Magnetise();

  bool HasActiveAttachPoint() const { return _activeAttachPoint.get() != nullptr; }
  MagnetAttachPoint* CurrentAttachPoint() const { return _activeAttachPoint.get(); }
  // Adds the points that have no previous position yet; existing ones are left alone.
  void UpdatePreviousFrameDictionary();
  // Every point's previous position becomes its current one; destroyed points drop out.
  void UpdatePreviousFrameAttachPointPositions();
  // Where the point stood at the end of the previous frame, when it has an entry.
  std::optional<Vector3> PreviousFramePosition(const MagnetAttachPoint* point) const;
  std::size_t previousPositionCount() const { return _attachPointsPreviousFramePosition.size(); }

  MagnetAttachPoint* GetClosestPoweredAttachPoint() const;
  // The quarter turn about the caught direction that best lines the magnet's up with the point's.
  Quaternion GetRollRotation(const Quaternion& rotation) const;
  void UpdateAttachedOrientation(const Quaternion& rotation);
  // The point's distance from the segment lengthened by range at both ends; the largest float when its
  // projection falls outside.
  float DistanceOfPointFromLineSegment(const Vector3& lineBegin, const Vector3& lineEnd,
                                       const Vector3& testPoint) const;

  const Quaternion& pieceOrientationRelativeToMagnet() const { return _magnetPieceOrientationRelativeToMe; }

 private:
  void TakeAttachPoints();
  void Snap(const MagnetAttachPoint& point);

  struct Previous {
    Ref<MagnetAttachPoint> point;  // reads as none once the point is destroyed
    Vector3 position;
  };

  Ref<MagnetAttachPoint> _activeAttachPoint;
  std::optional<ComponentRegisterService::View<MagnetAttachPoint>> _attachPoints;
  // Keyed by instance id, which no later point reuses, so a point re-created at a freed address starts fresh.
  std::map<int, Previous> _attachPointsPreviousFramePosition;
  Quaternion _magnetPieceOrientationRelativeToMe = Quaternion::identity;
};

// Once it catches, merges its own swapper into the swapper that owns the caught point, and goes.
class FuseMagnet : public Magnet {
 public:
  void Magnetise() override;
};

BOOST_DESCRIBE_STRUCT(Magnet, (), (range, ignorePoint))
BOOST_DESCRIBE_STRUCT(FuseMagnet, (Magnet), ())
