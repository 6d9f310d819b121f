#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Pose of a scene object in its hierarchy. World values are cached and recomputed when the object or one of
// its ancestors changes.
class Transform final : public Component {
 public:
  // Set by every change of this transform or of an ancestor; only code clears it.
  bool hasChanged = true;

  Transform* parent() const { return _parent; }
  // Keeps the world pose when worldPositionStays, else the local one. Refuses to parent under itself.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // A descendant by "a/b/c" path of child names.
  Transform* Find(std::string_view path) const;

  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localScale() const { return _localScale; }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalPosition(const Vector3& value);
  void SetLocalRotation(const Quaternion& value);
  void SetLocalScale(const Vector3& value);
  void SetLocalEulerAngles(const Vector3& value) { SetLocalRotation(Quaternion::Euler(value)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& value);
  void SetRotation(const Quaternion& value);
  void SetEulerAngles(const Vector3& value) { SetRotation(Quaternion::Euler(value)); }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  void SetForward(const Vector3& value) { SetRotation(Quaternion::LookRotation(value)); }
  void SetUp(const Vector3& value) { SetRotation(Quaternion::FromToRotation(Vector3::up, value)); }
  void SetRight(const Vector3& value) { SetRotation(Quaternion::FromToRotation(Vector3::right, value)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  // Points go through the whole pose (scale included); directions through the rotation only; vectors through
  // rotation and scale but not position.
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  enum class Space { World, Self };
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

  const std::vector<Transform*>& children() const { return _children; }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkChanged();
  void Refresh() const;
  void DetachFromParent();

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition = Vector3::zero;
  Quaternion _localRotation = Quaternion::identity;
  Vector3 _localScale = Vector3::one;

  mutable bool _dirty = true;
  mutable Matrix4x4 _localToWorld = Matrix4x4::identity;
  mutable Quaternion _worldRotation = Quaternion::identity;
  mutable Vector3 _lossyScale = Vector3::one;
};

}  // namespace engine
