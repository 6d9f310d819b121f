#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"

// The older, simpler totem: a locomotion that its touch driver drags from face to linked neighbouring face
// toward the finger. It carries no faces and does not turn between faces.
class TotemPole : public BaseCharacterLocomotion {
 public:
  float speed = 10.0f;  // step progress per second

  void SetDrag(bool isDragged) { _dragged = isDragged; }
  void SetTargetPosition(const Vector3& position) { _targetScreenPos = position; }
  bool dragged() const { return _dragged; }

  using BaseCharacterLocomotion::Teleport;
  // Stands on the face: nothing for none.
  void Teleport(NavFace* destination);
  // Settles on the face the step counts as standing on and ends the drag.
  void Stop();
  bool IsAnyCharacterOnNavFace(const NavFace* face) const;
  static Vector3 GetDepthOffsetFromFace(const NavFace* face);

 protected:
  void AfterUpdates() override;

 private:
  void Setup();
  void ChooseStep();

  Vector3 _targetScreenPos;
  bool _dragged = false;
  std::vector<Ref<BaseCharacterLocomotion>> _allCharacters;
  bool _firstUpdate = false;
};

BOOST_DESCRIBE_STRUCT(TotemPole, (BaseCharacterLocomotion), (speed))
