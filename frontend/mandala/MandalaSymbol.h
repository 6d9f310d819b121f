#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/Prelude.h"
#include "engine/render/LineRenderer.h"
#include "frontend/mandala/MandalaFollower.h"

// A decorative circle drawn between two followers, redrawn every frame.
class MandalaSymbol : public Component {
 public:
  enum class SymbolType { Circle = 0 };
  SymbolType symbolType = SymbolType::Circle;
  Ref<LineRenderer> lineRenderer;
  Ref<MandalaFollower> centreLocator;
  Ref<MandalaFollower> radiusLocator;
  float centreToRadiusRatio = 1.0f;
  float segmentDiameterRatio = 10.0f;
  bool spawnSymmetries = true;
  int angularSymmetry = 6;
  bool mirror = true;

  void SpawnSymmetries();
  void LateUpdate() override;
  // The circle's line positions from the two locator positions in the symbol's parent frame.
  static std::vector<Vector3> CirclePositions(const Vector3& centre, const Vector3& radius, float centreToRadiusRatio,
                                              float segmentDiameterRatio);
};
BOOST_DESCRIBE_ENUM(MandalaSymbol::SymbolType, Circle)
BOOST_DESCRIBE_STRUCT(MandalaSymbol, (),
                      (symbolType, lineRenderer, centreLocator, radiusLocator, centreToRadiusRatio,
                       segmentDiameterRatio, spawnSymmetries, angularSymmetry, mirror))
