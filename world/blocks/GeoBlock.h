#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "world/blocks/GeoFace.h"

// A unit block of a geometry chunk and its six faces.
struct GeoBlock {
  int blockId = 0;  // a multiple of 10
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::identity;
  std::vector<GeoFace> faces;  // six, by index: top, bottom, left, right, front, back

  // Six faces as authoring creates them: ids blockId + 1 .. + 6, each with its normal and up, none walkable.
  static GeoBlock Make(int blockId, const Vector3& localPosition);
};

BOOST_DESCRIBE_STRUCT(GeoBlock, (), (blockId, localPosition, localRotation, faces))
