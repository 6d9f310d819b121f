#pragma once

#include "core/Prelude.h"
#include "engine/render/Camera.h"
#include "presentation/camera/CameraService.h"

// The camera touch rays come from: the camera service's current camera, else the engine's current one.
inline Camera* CurrentTouchCamera() {
  return CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : Camera::current();
}
