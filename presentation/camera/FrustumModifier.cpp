/*
 * Shears an orthographic projection so that view depth shifts the picture sideways and vertically.
 * The matrix is built from the camera's size, aspect and clip planes as they stand when Apply
 * runs, so a later change to them or to the three settings needs another Apply. Disabling hands
 * the projection back to the camera.
 */
#include "presentation/camera/FrustumModifier.h"

#include <cmath>

#include "core/logging/D.h"
#include "engine/render/Camera.h"

void FrustumModifier::Apply() {
  Camera* camera = GetComponent<Camera>();
  if (camera == nullptr) return;
  camera->orthographic = true;
  const float s = camera->orthographicSize;
  // The lean divides by the size: with none (or no number) the projection is left as it is.
  if (s == 0.0f || !std::isfinite(s)) {
    // The flag is not cleared again, so repeated calls log this once per component.
    if (!_reportedBadSize) D::Error("Camera", "FrustumModifier needs a finite, non-zero orthographic size", this);
    _reportedBadSize = true;
    return;
  }
  const float a = camera->aspect();
  Matrix4x4 m = Matrix4x4::Ortho(-s * a, s * a, -s, s, camera->nearClipPlane, camera->farClipPlane);
  const float r = angle * -0.017453292f;
  m(0, 2) = zScale / s * std::sin(r);
  m(1, 2) = -(zScale / s * std::cos(r));
  // Cancels the shear at view-space z equal to zOffset, since the x row then adds m(0, 2) * (z -
  // zOffset); points at that depth keep their place.
  m(0, 3) = -zOffset * m(0, 2);
  m(1, 3) = -zOffset * m(1, 2);
  camera->SetProjectionMatrix(m);
}

void FrustumModifier::OnDisable() {
  if (Camera* camera = GetComponent<Camera>()) camera->ResetProjectionMatrix();
}
