#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "frontend/mandala/MandalaInputHistory.h"
#include "frontend/mandala/MandalaLayout.h"

class MandalaController;

// A point of the figure: maps every stroke sample to its own position, and clones itself into its
// symmetric copies.
class MandalaFollower : public Component {
 public:
  Ref<MandalaFollower> followCentre;  // read by nothing
  float followCentreRatio = 1.0f;     // read by nothing
  MandalaFollowerLayout layout;
  bool debugMe = false;
  Ref<MandalaController> controller;

  // Numbers handed out to followers as they initialise; unique over the run.
  static inline int _followerFreeId = 0;

  void InitWithController(MandalaController* owner);
  void SpawnSymmetries();
  static Vector3 GetPosition(const MandalaFollowerLayout& layout, const MandalaController& controller,
                             const MandalaInputPoint& point, float angleAddition, float angleMultiplier,
                             float distanceMultiplier);
  Vector3 GetPosition(const MandalaInputPoint& point) const;
  Vector3 GetFollowPosition(const MandalaInputPoint& point) const { return GetPosition(point); }
  void UpdatePosition(const MandalaInputPoint& currentInputPoint, const MandalaInputPoint& prevInputPoint, float param);
  // Degrees from the nearest corner of a hexagon with a corner on +y: 0..30.
  static float GetAngleFromHexCorner(float angle);

 private:
  void SpawnFollowerAtAngle(float angle, float direction, int number);
};
BOOST_DESCRIBE_STRUCT(MandalaFollower, (), (followCentre, followCentreRatio, layout, debugMe))
