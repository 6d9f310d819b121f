/*
 * Keeps an object's local pose and derives its world pose from the chain of parents, on demand.
 * Setters write local values and mark the whole subtree stale; the first world read afterwards
 * recomputes the cached matrix, rotation and scale, pulling stale parents up to date on the way.
 * World-space setters convert through the parent and end in the local setters. The hierarchy half
 * edits the ordered child lists, or the scene's root list for objects without a parent, and
 * SetParent also carries scene and active state across.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

void Transform::MarkChanged() {
  // Descendants' world poses depend on ours, so they go stale and report a change too. Recursion, not a
  // work list: this runs on every pose change and must not allocate.
  _dirty = true;
  hasChanged = true;
  for (Transform* child : _children) child->MarkChanged();
}

// Lazy: cost is paid on the first read after a change. The parent's accessors refresh it in turn,
// so a read recomputes only the stale part of the chain above.
void Transform::Refresh() const {
  if (!_dirty) return;
  const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  if (_parent != nullptr) {
    _localToWorld = _parent->localToWorldMatrix() * local;
    _worldRotation = _parent->rotation() * _localRotation;
    const Vector3 parentScale = _parent->lossyScale();
    // Multiplied per axis, ignoring rotation, so it is only approximate when a rotated child sits
    // under an unevenly scaled parent.
    _lossyScale = Vector3(parentScale.x * _localScale.x, parentScale.y * _localScale.y, parentScale.z * _localScale.z);
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
    _lossyScale = _localScale;
  }
  _dirty = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  Refresh();
  return _localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::position() const {
  Refresh();
  // Elements 12 to 14 hold the translation, as the matrix is stored column by column.
  return Vector3(_localToWorld[12], _localToWorld[13], _localToWorld[14]);
}

Quaternion Transform::rotation() const {
  Refresh();
  return _worldRotation;
}

Vector3 Transform::lossyScale() const {
  Refresh();
  return _lossyScale;
}

void Transform::SetLocalPosition(const Vector3& value) {
  _localPosition = value;
  MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& value) {
  _localRotation = value.normalized();
  MarkChanged();
}

void Transform::SetLocalScale(const Vector3& value) {
  _localScale = value;
  MarkChanged();
}

void Transform::SetPosition(const Vector3& value) {
  // World values are turned into the parent's space first; a root's local and world positions are
  // the same.
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  // Each call marks the subtree, so this walks the descendants twice; SetLocalPositionAndRotation
  // does it once.
  SetPosition(position);
  SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  _localPosition = position;
  _localRotation = rotation.normalized();
  MarkChanged();
}

Vector3 Transform::TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return worldToLocalMatrix().MultiplyPoint3x4(point);
}

// Uses rotation alone, so length is kept whatever the scale; TransformVector goes through the
// matrix and picks up scale as well.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // Self turns the offset by our rotation but does not scale it, so the distance moved is in world
  // units either way.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion delta = Quaternion::Euler(eulers);
  // Multiplying on the right turns about our own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  const Quaternion delta = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(_localRotation * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion delta = Quaternion::AngleAxis(angle, axis);
  // Swings the offset from the pivot, then turns the object by the same amount. With pivot
  // (1,0,0), position (2,0,0) and 180 degrees about Y, the offset (1,0,0) becomes (-1,0,0) and the
  // object lands at the origin.
  SetPosition(point + delta * (position() - point));
  SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::root() {
  Transform* at = this;
  while (at->_parent != nullptr) at = at->_parent;
  return at;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

// Counts a transform as its own child, which lets SetParent refuse self-parenting with the same
// test.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* at = this; at != nullptr; at = at->_parent)
    if (at == ancestor) return true;
  return false;
}

// Walks one name per level: "a/b" takes the first child named "a", then its first child named "b".
// There is no backtracking to a second "a". An empty path returns this transform, and a missing
// name returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->_children)
      if (child->gameObject()->name == part) {
        next = child;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  if (_parent != nullptr) {
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  }
  const auto& roots = gameObject()->scene()->GetRootGameObjects();
  return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index is the final position: moving A to 2 in [A, B, C]
    // gives [B, C, A]. Oversized values, such as the one SetAsLastSibling passes, land at the end.
    const std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  };
  if (_parent != nullptr)
    move(_parent->_children, this);
  else
    move(gameObject()->scene()->_roots, gameObject());
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

namespace {
// From the back: the one detached is most often the newest (a loader creates each object as a root, then
// parents it), so a whole load stays linear. Each appears once.
template <class T>
void EraseLast(std::vector<T*>& list, const T* item) {
  const auto it = std::find(list.rbegin(), list.rend(), item);
  // A reverse iterator's base is one past its element, so stepping once more before taking base
  // gives the element itself.
  if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

// Leaves the object in neither list; SetParent must add it to one straight after.
void Transform::DetachFromParent() {
  if (_parent != nullptr) {
    EraseLast(_parent->_children, this);
    _parent = nullptr;
  } else if (Scene* scene = gameObject()->scene()) {
    EraseLast(scene->_roots, gameObject());
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent != nullptr && parent->IsChildOf(this)) {
    Log::Error("Cannot parent " + gameObject()->name + " under its own descendant " + parent->gameObject()->name,
               gameObject());
    return;
  }
  // World pose and active state are read before detaching, since both can depend on the old
  // parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = gameObject()->activeInHierarchy();

  // Must precede the scene move, because a root is removed from the list of the scene it currently
  // belongs to.
  DetachFromParent();
  Scene* targetScene = parent ? parent->gameObject()->scene() : gameObject()->scene();
  if (targetScene != gameObject()->scene()) Runtime::Current().MoveToScene(gameObject(), targetScene);
  _parent = parent;
  if (parent != nullptr)
    parent->_children.push_back(this);
  else
    targetScene->_roots.push_back(gameObject());

  // When false, the local values stay as they are and the object takes up that same offset under
  // the new parent.
  if (worldPositionStays) {
    _localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    _localRotation = parent ? (Quaternion::Inverse(parent->rotation()) * worldRotation).normalized() : worldRotation;
    if (parent != nullptr) {
      const Vector3 ps = parent->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be
      // divided out, so the world value is kept as local.
      auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
      _localScale = Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
    } else {
      _localScale = worldScale;
    }
  }
  // Needed even if the local values did not change, as the new parent alters the world pose. It
  // comes before the activation calls so that code run from them reads the new pose.
  MarkChanged();

  const bool nowActive = gameObject()->activeInHierarchy();
  if (wasActive != nowActive) {
    if (nowActive)
      Runtime::Current().OnHierarchyActivated(gameObject());
    else
      Runtime::Current().OnHierarchyDeactivated(gameObject());
  }
}

}  // namespace engine
