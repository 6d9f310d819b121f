/*
 * Both moves record the side in isAtA, which SwapPositions reads to pick the other.
 */
#include "world/teleport/ObjectTeleporter.h"

void ObjectTeleporter::Start() {
  // With None, isAtA keeps its authored value, and the first swap goes by that.
  if (startPosition == Position::A)
    MoveToA();
  else if (startPosition == Position::B)
    MoveToB();
}

void ObjectTeleporter::MoveToA() {
  isAtA = true;
  MoveTo(parentA.get(), localPositionA, localRotationA);
}

void ObjectTeleporter::MoveToB() {
  isAtA = false;
  MoveTo(parentB.get(), localPositionB, localRotationB);
}

void ObjectTeleporter::SwapPositions() {
  if (isAtA)
    MoveToB();
  else
    MoveToA();
}

void ObjectTeleporter::MoveTo(Transform* parent, const Vector3& localPosition, const Quaternion& localRotation) {
  // Parent first: the local pose is then applied relative to the new parent.
  transform()->SetParent(parent, false);
  transform()->SetLocalPositionAndRotation(localPosition, localRotation);
}
