/*
 * Keeps the list of enabled cameras and the current one, and converts points between world,
 * viewport and screen space. OnEnable and OnDisable maintain the list, which main and allCameras
 * search in order. World and screen conversions meet in viewport space: the plain orthographic
 * view is worked out directly, while other projections go through cameraToClipMatrix or its
 * inverse.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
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

// Handles whose camera has died go too, so the list is swept whenever a camera is enabled,
// disabled or destroyed.
void Forget(Camera* camera) {
  auto& cameras = Enabled();
  cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                               [camera](const Ref<Camera>& c) { return c.get() == nullptr || c.get() == camera; }),
                cameras.end());
}

bool Usable(const Camera* camera) { return camera != nullptr && camera->isActiveAndEnabled(); }

}  // namespace

Camera::Camera() { SetPixelSize(Screen::width(), Screen::height()); }

Camera* Camera::main() {
  for (const Ref<Camera>& c : Enabled())
    if (Camera* camera = c.get(); Usable(camera) && camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

Camera* Camera::current() {
  // A current camera that gets disabled stays in the slot: main stands in for it until it is
  // enabled again.
  if (Camera* camera = CurrentSlot().get(); Usable(camera)) return camera;
  return main();
}

void Camera::SetCurrent(Camera* camera) { CurrentSlot() = camera; }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  allCameras(out);
  return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
  out.clear();
  for (const Ref<Camera>& c : Enabled())
    if (Camera* camera = c.get(); Usable(camera)) out.push_back(camera);
}

void Camera::SetPixelSize(int width, int height) {
  _pixelWidth = std::max(1, width);
  _pixelHeight = std::max(1, height);
}

void Camera::SetAspect(float value) {
  // Written as a negation so that NaN is turned away too; value <= 0 would let it through.
  if (!(value > 0.0f)) return;
  _aspect = value;
  _hasCustomAspect = true;
}

Vector3 Camera::forward() const { return transform()->rotation() * Vector3::forward; }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
  // A matrix set by hand wins outright, so changes to the aspect, clip planes or field of view do
  // not reach it.
  if (_hasCustomProjection) return _projection;
  if (orthographic) {
    const float s = orthographicSize, a = aspect();
    // Size 5 with aspect 0.5 gives x from -2.5 to 2.5 and y from -5 to 5.
    return Matrix4x4::Ortho(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& matrix) {
  _projection = matrix;
  _hasCustomProjection = true;
}

Matrix4x4 Camera::cameraToClipMatrix() const {
  // The flip stands on the right so it acts on the point first: 10 units ahead becomes z = -10
  // before the projection sees it.
  return projectionMatrix() * Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

void Camera::UnprojectViewport(float x, float y, Vector3& nearLocal, Vector3& farLocal) const {
  const Matrix4x4 toLocal = cameraToClipMatrix().inverse();
  // Viewport 0..1 becomes clip -1..1, so 0.75 gives 0.5; clip z -1 and 1 below are the near and
  // far planes.
  const float nx = 2.0f * x - 1.0f, ny = 2.0f * y - 1.0f;
  nearLocal = toLocal.MultiplyPoint(Vector3(nx, ny, -1.0f));
  farLocal = toLocal.MultiplyPoint(Vector3(nx, ny, 1.0f));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  if (isDefaultOrthographic()) {
    const float height = 2.0f * orthographicSize;
    const float width = height * aspect();
    if (height == 0.0f) return {0.5f, 0.5f, local.z};
    // Size 5 and aspect 0.5 show 5 by 10 units, so local (1.25, 2.5) lands at (0.75, 0.75).
    return {local.x / width + 0.5f, local.y / height + 0.5f, local.z};
  }
  const Vector4 clip = cameraToClipMatrix() * Vector4(local.x, local.y, local.z, 1.0f);
  // A point in the camera's own plane has no place on screen: the centre stands in, so nothing divides by 0.
  if (clip.w == 0.0f || !std::isfinite(clip.w)) return {0.5f, 0.5f, local.z};
  // z stays the local distance, not clip depth, as ViewportToWorldPoint expects. Behind a
  // perspective camera w is negative and x and y come out mirrored; the negative z tells such
  // points apart.
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  if (isDefaultOrthographic()) {
    const float height = 2.0f * orthographicSize;
    const float width = height * aspect();
    const Vector3 local((viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, viewport.z);
    return transform()->position() + transform()->rotation() * local;
  }
  Vector3 nearLocal, farLocal;
  UnprojectViewport(viewport.x, viewport.y, nearLocal, farLocal);
  const float span = farLocal.z - nearLocal.z;
  // The fraction of the near-to-far line at which local z equals the wanted distance: with planes
  // 0.3 and 1000, z = 500.15 gives 0.5. Distances outside the planes extrapolate along the same
  // line.
  const float t = span != 0.0f ? (viewport.z - nearLocal.z) / span : 0.0f;
  const Vector3 local = nearLocal + (farLocal - nearLocal) * t;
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
  if (isDefaultOrthographic())
    return Ray(ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane)), forward());
  Vector3 nearLocal, farLocal;
  UnprojectViewport(viewport.x, viewport.y, nearLocal, farLocal);
  const Quaternion rotation = transform()->rotation();
  // Taken between the two unprojected points rather than from the camera's position, so it also
  // holds for custom matrices whose rays do not meet there.
  const Vector3 direction = rotation * (farLocal - nearLocal);
  return Ray(transform()->position() + rotation * nearLocal,
             direction.sqrMagnitude() > 0.0f ? direction : forward());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() {
  // Removed first, so a camera already listed moves to the end instead of appearing twice.
  Forget(this);
  Enabled().emplace_back(this);
}

void Camera::OnDisable() { Forget(this); }

void Camera::OnDestroy() {
  Forget(this);
  // Disabling leaves the slot as it is; here it is emptied, but only when it holds this camera.
  if (CurrentSlot().get() == this) CurrentSlot() = nullptr;
}

}  // namespace engine
