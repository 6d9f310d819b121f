#include "presentation/camera/CameraService.h"

Camera* CameraService::GetCurrentCamera() {
  FindCurrentCamera();
  return _currentCamera.get();
}

void CameraService::FindCurrentCamera() {
  if (_currentCamera.get() == nullptr) _currentCamera = Camera::main();
}

void CameraService::Awake() {
  Service::Awake();
  RefreshPixelValues();
}

void CameraService::Update() { RefreshPixelValues(); }

void CameraService::RefreshPixelValues() {
  Camera* camera = GetCurrentCamera();
  if (camera == nullptr) return;
  pixelWidth = static_cast<float>(camera->pixelWidth());
  pixelHeight = static_cast<float>(camera->pixelHeight());
  pixelsToWorldUnits = 2.0f * camera->orthographicSize / pixelHeight;
}
