/*
 * Places a rectangle once, from where the current camera sees the source; later movement is not
 * followed. A missing target or scaler is passed over silently, a missing source or camera is
 * logged.
 */
#include "frontend/ui/SetUIPositionFromSceneObject.h"

#include "core/logging/D.h"

#include "presentation/camera/CameraService.h"

void SetUIPositionFromSceneObject::Start() {
  RectTransform* placed = target.get();
  const CanvasScaler* scaler = canvasScaler.get();
  if (placed == nullptr || scaler == nullptr) return;
  const Transform* from = source.get();
  Camera* camera = CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : Camera::current();
  if (from == nullptr || camera == nullptr) {
    D::Error("UI", "SetUIPositionFromSceneObject has no source or no camera to place it by", this);
    return;
  }
  // A fraction of the view's height: 0.25 with a reference of 1920 gives 480.
  const float height = camera->WorldToViewportPoint(from->position()).y;
  placed->anchoredPosition.y = height * scaler->referenceResolution.y;
}
