#pragma once

#include <boost/describe/class.hpp>

class NavFace;

// A walkable face made at play and the block face it came from.
struct GeoFaceNavPair {
  int geoFaceId = 0;
  NavFace* navFace = nullptr;  // owned by the chunk
};
