#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/Prelude.h"

// An object that jumps between two authored poses, each under its own parent.
class ObjectTeleporter : public Component {
 public:
  enum class Position { None = 0, A = 1, B = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(Position, None, A, B)

  Ref<Transform> parentA;  // none puts the object at the scene root
  Vector3 localPositionA;
  Quaternion localRotationA;
  Ref<Transform> parentB;
  Vector3 localPositionB;
  Quaternion localRotationB;
  bool isAtA = true;
  Position startPosition = Position::None;  // None keeps the authored pose

  void Start() override;

  void MoveToA();
  void MoveToB();
  void SwapPositions();

 private:
  void MoveTo(Transform* parent, const Vector3& localPosition, const Quaternion& localRotation);
};

BOOST_DESCRIBE_STRUCT(ObjectTeleporter, (),
                      (parentA, localPositionA, localRotationA, parentB, localPositionB, localRotationB, isAtA,
                       startPosition))
