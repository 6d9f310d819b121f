#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "core/Prelude.h"

// Builds the noisy water plane: a grid of quads centred on the object, each vertex carrying its triangle's
// three corner heights in its colour and, in its alpha, which corner it is.
class WaterPlaneGenerator : public Component {
 public:
  int numQuadsX = 25;
  int numQuadsZ = 25;
  float sizeQuadX = 1.0f;
  float sizeQuadZ = 1.0f;
  std::vector<float> noiseHeightField;

  // An authoring action: fills the noise field and gives the object's mesh filter the new mesh.
  void Generate();
};

BOOST_DESCRIBE_STRUCT(WaterPlaneGenerator, (), (numQuadsX, numQuadsZ, sizeQuadX, sizeQuadZ, noiseHeightField))
