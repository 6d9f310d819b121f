#pragma once

#include <boost/describe/class.hpp>

#include "world/nav/WorldBase.h"

// One hand-placed flat walkable face at its transform. Always flat, on the default walking surface and
// without a manual depth offset, whatever the inherited settings say.
class WorldFace : public WorldBase {
 public:
  // Authored corner markers of the unit square; nothing reads them.
  Vector3 edgeAPosition{0.5f, 0.0f, 0.0f};
  Vector3 edgeBPosition{0.0f, 0.0f, 0.5f};
  Vector3 edgeCPosition{-0.5f, 0.0f, 0.0f};
  Vector3 edgeDPosition{0.0f, 0.0f, -0.5f};

  void Start() override;
  void Update() override;

  void Init();
};

BOOST_DESCRIBE_STRUCT(WorldFace, (WorldBase), (edgeAPosition, edgeBPosition, edgeCPosition, edgeDPosition))
