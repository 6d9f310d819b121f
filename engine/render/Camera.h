#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking along its transform's +z. Viewport coordinates run 0..1 from the bottom-left
// corner; screen coordinates are pixels from the bottom-left; z of both is the distance along the forward from
// the camera in world units.
class Camera final : public Component {
 public:
  bool orthographic = true;      // only orthographic projection is supported
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The first enabled camera tagged "MainCamera" on an active object, or none.
  static Camera* main();
  // The camera the renderer is drawing through, else the main camera.
  static Camera* current();
  static void SetCurrent(Camera* camera);
  // Every enabled camera on an active object, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  // Sizes below one pixel are raised to one, so the projections never divide by zero.
  void SetPixelSize(int width, int height);
  // Width / height of the pixel rectangle unless set explicitly.
  float aspect() const { return _hasCustomAspect ? _aspect : static_cast<float>(_pixelWidth) / _pixelHeight; }
  void SetAspect(float value);
  void ResetAspect() { _hasCustomAspect = false; }

  Vector3 forward() const;
  // World to camera-local space (the camera's pose without scale).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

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
};

}  // namespace engine
