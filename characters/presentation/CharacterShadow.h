#pragma once

#include <boost/describe/class.hpp>

#include "core/Prelude.h"
#include "engine/render/MeshRenderer.h"

class BaseCharacterLocomotion;

// A blob shadow under the feet, laid on the plane of the face the character stands on and faded out on
// ladders. Placed after the locomotion has placed the character.
class CharacterShadow : public Component {
 public:
  Ref<BaseCharacterLocomotion> characterLocomotion;
  Ref<Transform> leftFoot;
  Ref<Transform> rightFoot;
  Ref<MeshRenderer> shadowMesh;
  float depthOffset = 0.001f;  // toward the camera, so the shadow is drawn just in front of the surface

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  Plane GetShadowPlane() const;
  // 1 off ladders; fades out over the first half of a step onto a ladder and in over the second half off one.
  float GetStrength() const;
  float maxAlpha() const { return _maxAlpha; }

 private:
  void PlaceAfterUpdates();
  Vector3 FootPoint() const;

  float _maxAlpha = 1.0f;
  int _pass = 0;
  bool _reported = false;
};

BOOST_DESCRIBE_STRUCT(CharacterShadow, (), (characterLocomotion, leftFoot, rightFoot, shadowMesh, depthOffset))
