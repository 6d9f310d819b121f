/*
 * Finds the camera that shows the level and the transform that moves it, and converts between
 * pixels, camera space and viewport fractions. The lookup tries the camera service, then the rig,
 * then the main camera, and the two getters are thin wrappers that keep one half of its result.
 * The conversions rest on one scale, world units per pixel, taken from the camera found that way,
 * while the two that take no camera argument read the pixel size from the main camera. Nothing is
 * cached, so a change of camera shows at the next call.
 */
#include "presentation/camera/CameraUtil.h"

#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraService.h"

void CameraUtil::GetCameraAndCameraTransform(Camera*& camera, Transform*& cameraTransform) {
  // Scenes without a camera service fall through quietly: nothing in play needs the missing-service line here.
  if (CameraService::IsValid()) {
    // A valid service with no current camera falls through to the rig below.
    if (Camera* current = CameraService::Instance()->GetCurrentCamera()) {
      camera = current;
      CameraController* rig = current->GetComponentInParent<CameraController>(true);
      cameraTransform = rig != nullptr ? rig->transform() : current->transform();
      return;
    }
  }
  // A rig ends the search even when it holds no camera, so the camera can come back null here
  // without the main camera being tried.
  if (CameraController* rig = CameraController::Instance()) {
    camera = rig->GetComponentInChildren<Camera>(true);
    cameraTransform = rig->cameraMovementTarget.get();
    if (cameraTransform == nullptr && camera != nullptr) cameraTransform = camera->transform();
    return;
  }
  camera = Camera::main();
  cameraTransform = camera != nullptr ? camera->transform() : nullptr;
}

Camera* CameraUtil::GetCamera() {
  Camera* camera = nullptr;
  Transform* cameraTransform = nullptr;
  GetCameraAndCameraTransform(camera, cameraTransform);
  return camera;
}

Transform* CameraUtil::GetCameraTransform() {
  Camera* camera = nullptr;
  Transform* cameraTransform = nullptr;
  GetCameraAndCameraTransform(camera, cameraTransform);
  return cameraTransform;
}

// The orthographic size is half the visible height, hence the doubling: size 5.4 on 1080 pixels
// gives 10.8 / 1080 = 0.01 units per pixel.
float CameraUtil::GetPixelToWorldUnitsConversionFactor() {
  Camera* camera = GetCamera();
  if (camera == nullptr) return 0.0f;
  return (camera->orthographicSize + camera->orthographicSize) / static_cast<float>(camera->pixelHeight());
}

// At 1920 x 1080 and 0.01 units per pixel, pixel (1440, 270) becomes (4.8, 2.7): 480 pixels right
// of the centre and, once y is flipped, 270 above it.
Vector2 CameraUtil::PixelSpaceToCameraSpace(const Vector2& pixelSpace) {
  Camera* main = Camera::main();
  if (main == nullptr) return Vector2(0.0f, 0.0f);
  const float factor = GetPixelToWorldUnitsConversionFactor();
  const float w = static_cast<float>(main->pixelWidth());
  const float h = static_cast<float>(main->pixelHeight());
  return {factor * (pixelSpace.x - w * 0.5f), factor * ((h - pixelSpace.y) - h * 0.5f)};
}

Vector2 CameraUtil::CameraSpaceToViewportSpace(const Vector2& camSpace) {
  Camera* main = Camera::main();
  const float factor = GetPixelToWorldUnitsConversionFactor();
  // A zero factor is the no-camera answer and would be divided by below; the screen centre stands
  // in for both cases.
  if (main == nullptr || factor == 0.0f) return Vector2(0.5f, 0.5f);
  const float w = static_cast<float>(main->pixelWidth());
  const float h = static_cast<float>(main->pixelHeight());
  return {(camSpace.x / factor + w * 0.5f) / w, (camSpace.y / factor + h * 0.5f) / h};
}

// Viewport x 0.5 plus 96 pixels on a width of 1920 is (96 + 960) / 1920 = 0.55.
Vector2 CameraUtil::AddPixelsToNormalizedScreenCoordinate(const Camera& camera, const Vector2& viewport,
                                                         const Vector2& pixels) {
  const float w = static_cast<float>(camera.pixelWidth());
  const float h = static_cast<float>(camera.pixelHeight());
  return {(pixels.x + viewport.x * w) / w, (pixels.y + viewport.y * h) / h};
}

Vector2 CameraUtil::AddWorldUnitsToViewportPosition(const Vector2& viewport, const Camera& camera,
                                                    const Vector2& additionalUnits) {
  const float factor = GetPixelToWorldUnitsConversionFactor();
  if (factor == 0.0f) return viewport;
  return AddPixelsToNormalizedScreenCoordinate(camera, viewport, additionalUnits / factor);
}
