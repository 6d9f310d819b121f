#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Enabled cameras in enabling order; handles so a camera that dies without disabling reads as none.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

Ref<Camera>& CurrentSlot() {
  static Ref<Camera> current;
  return current;
}

void Forget(Camera* camera) {
  auto& cameras = Enabled();
  cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                               [camera](const Ref<Camera>& c) { return c.get() == nullptr || c.get() == camera; }),
                cameras.end());
}

bool Usable(const Camera* camera) { return camera != nullptr && camera->isActiveAndEnabled(); }

}  // namespace

Camera* Camera::main() {
  for (const Ref<Camera>& c : Enabled())
    if (Camera* camera = c.get(); Usable(camera) && camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

Camera* Camera::current() {
  if (Camera* camera = CurrentSlot().get(); Usable(camera)) return camera;
  return main();
}

void Camera::SetCurrent(Camera* camera) { CurrentSlot() = camera; }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const Ref<Camera>& c : Enabled())
    if (Camera* camera = c.get(); Usable(camera)) out.push_back(camera);
  return out;
}

void Camera::SetPixelSize(int width, int height) {
  _pixelWidth = std::max(1, width);
  _pixelHeight = std::max(1, height);
}

void Camera::SetAspect(float value) {
  if (!(value > 0.0f)) return;
  _aspect = value;
  _hasCustomAspect = true;
}

Vector3 Camera::forward() const { return transform()->rotation() * Vector3::forward; }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  const float height = 2.0f * orthographicSize;
  const float width = height * aspect();
  if (height == 0.0f) return {0.5f, 0.5f, local.z};
  return {local.x / width + 0.5f, local.y / height + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float height = 2.0f * orthographicSize;
  const float width = height * aspect();
  const Vector3 local((viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, viewport.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(_pixelWidth), viewport.y * static_cast<float>(_pixelHeight), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  return Ray(ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane)), forward());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() {
  Forget(this);
  Enabled().emplace_back(this);
}

void Camera::OnDisable() { Forget(this); }

void Camera::OnDestroy() {
  Forget(this);
  if (CurrentSlot().get() == this) CurrentSlot() = nullptr;
}

}  // namespace engine
