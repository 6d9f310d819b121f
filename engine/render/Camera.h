#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// A camera looking along its transform's +z. Viewport coordinates run 0..1 from the bottom-left corner; screen
// coordinates are pixels from the bottom-left; z of both is the distance along the forward from the camera in
// world units.
//
// Its projection is orthographic (from orthographicSize) by default, perspective (from fieldOfView) when
// orthographic is off, or any matrix set with SetProjectionMatrix (an oblique form, a blend between two) until
// ResetProjectionMatrix. Matrices are in the GL clip convention (Matrix4x4::Ortho, Perspective): they apply to
// eye space, the camera's local space with z negated. The renderer, the world/viewport/screen conversions and
// the screen rays all follow the projection.
class Camera final : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees, when not orthographic
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // Starts at the screen's size, so what a scene sizes from the aspect on waking matches the frames drawn.
  Camera();

  // The first enabled camera tagged "MainCamera" on an active object, or none.
  static Camera* main();
  // The camera the renderer is drawing through, else the main camera.
  static Camera* current();
  static void SetCurrent(Camera* camera);
  // Every enabled camera on an active object, in the order they were enabled.
  static std::vector<Camera*> allCameras();
  // The same into `out`, whose storage a per-frame caller keeps.
  static void allCameras(std::vector<Camera*>& out);

  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  // Sizes below one pixel are raised to one, so the projections never divide by zero.
  void SetPixelSize(int width, int height);
  // Width / height of the pixel rectangle unless set explicitly.
  float aspect() const { return _hasCustomAspect ? _aspect : static_cast<float>(_pixelWidth) / _pixelHeight; }
  void SetAspect(float value);
  void ResetAspect() { _hasCustomAspect = false; }

  Vector3 forward() const;
  // World to camera-local space (the camera's pose without scale), +z forward.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  // The matrix set by hand, else the one the settings give.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& matrix);
  // Back to the projection the settings give.
  void ResetProjectionMatrix() { _hasCustomProjection = false; }
  bool hasCustomProjection() const { return _hasCustomProjection; }
  // The plain orthographic view: conversions take their exact direct form.
  bool isDefaultOrthographic() const { return orthographic && !_hasCustomProjection; }
  // Camera-local to clip space: the projection after the flip of z.
  Matrix4x4 cameraToClipMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane along the forward, through the given pixel (z ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int _pixelWidth = 1080;
  int _pixelHeight = 1920;
  float _aspect = 1.0f;
  bool _hasCustomAspect = false;
  Matrix4x4 _projection;
  bool _hasCustomProjection = false;

  // Camera-local points on the near and far planes through a viewport point.
  void UnprojectViewport(float x, float y, Vector3& nearLocal, Vector3& farLocal) const;
};

}  // namespace engine
