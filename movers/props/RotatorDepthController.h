#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "engine/render/Material.h"
#include "movers/props/PropInputs.h"

// Arms that step in front of or behind a turning piece: each jumps between ±multiplier × offsetVector in its
// parent's space by which way its forward faces, and takes the material of the side it is on.
class RotatorDepthController : public Component {
 public:
  Ref<Transform> armAForward;
  Ref<Transform> armBForward;
  Ref<Transform> armCForward;  // C and D are optional, together
  Ref<Transform> armDForward;
  Ref<Transform> armA;
  Ref<Transform> armB;
  Ref<Transform> armC;
  Ref<Transform> armD;
  float multiplier = 5.0f;
  Ref<Material> leftMaterial;
  Ref<Material> rightMaterial;
  Vector3 offsetVector = Vector3(1.0f, -1.0f, 1.0f);

  void Update() override;

 private:
  void PlaceArm(const Transform* forward, Transform* arm, bool leftArm);
  MissingInput _missing;
};

BOOST_DESCRIBE_STRUCT(RotatorDepthController, (),
                      (armAForward, armBForward, armCForward, armDForward, armA, armB, armC, armD, multiplier,
                       leftMaterial, rightMaterial, offsetVector))
