#include "world/cubes/WorldCube.h"

#include "core/logging/D.h"
#include "world/nav/NavService.h"

bool WorldCubeFaces::operator[](int index) const {
  switch (index) {
    case WorldCube::Top:
      return top;
    case WorldCube::Bottom:
      return bottom;
    case WorldCube::Left:
      return left;
    case WorldCube::Right:
      return right;
    case WorldCube::Front:
      return front;
    case WorldCube::Back:
      return back;
    default:
      return false;
  }
}

void WorldCube::Start() {
  if (_navFaces[0] != nullptr) return;
  NavService* service = NavService::Instance();
  if (service == nullptr) D::Error("Nav", "WorldCube without a navigation service: its faces are not registered", this);
  const Vector3 position = transform()->position();
  const Quaternion rotation = transform()->rotation();
  for (int i = 0; i < FACE_COUNT; ++i) {
    _navFaces[static_cast<std::size_t>(i)] = std::make_unique<NavFace>(position, rotation, true, false);
    if (service != nullptr && enabledFaces[i]) service->RegisterNavFace(_navFaces[static_cast<std::size_t>(i)].get());
  }
  UpdateNavFacePositionsAndRotations();
  transform()->hasChanged = false;
}

void WorldCube::Update() {
  if (!transform()->hasChanged) return;
  UpdateNavFacePositionsAndRotations();
  transform()->hasChanged = false;
}

void WorldCube::UpdateNavFacePositionsAndRotations() {
  if (_navFaces[0] == nullptr) return;
  // Positions ignore the cube's scale: the faces stay one unit across.
  const Vector3 p = transform()->position();
  const Quaternion q = transform()->rotation();
  const Vector3 u = transform()->up();
  const Vector3 r = transform()->right();
  const Vector3 f = transform()->forward();
  // Each side turns up onto its outward direction in the cube's own frame, then turns with the cube: a
  // world-space turn from the cube's up alone would leave a rotated cube's side faces twisted about their
  // normals, their edges off the cube's edges.
  auto side = [&q](const Vector3& localOut) { return q * Quaternion::FromToRotation(Vector3::up, localOut); };
  _navFaces[Top]->UpdatePositionAndRotation(p + u * 0.5f, q);
  _navFaces[Bottom]->UpdatePositionAndRotation(p - u * 0.5f, side(Vector3::down));
  _navFaces[Left]->UpdatePositionAndRotation(p - r * 0.5f, side(Vector3::left));
  _navFaces[Right]->UpdatePositionAndRotation(p + r * 0.5f, side(Vector3::right));
  _navFaces[Front]->UpdatePositionAndRotation(p + f * 0.5f, side(Vector3::forward));
  _navFaces[Back]->UpdatePositionAndRotation(p - f * 0.5f, side(Vector3::back));
}

NavFace* WorldCube::navFace(int index) const {
  if (index < 0 || index >= FACE_COUNT) return nullptr;
  return _navFaces[static_cast<std::size_t>(index)].get();
}
