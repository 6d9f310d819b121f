/*
 * Finds the camera that renders the level, sizes it from the table entry that matches the screen's
 * aspect ratio, and keeps the pixel-to-world ratio current. Waking sizes first and measures
 * second, since the ratio depends on the size. The chosen entry is copied and stays until the next
 * sizing; camera moves read it for their zoom.
 */
#include "presentation/camera/CameraService.h"

#include <cmath>
#include <limits>

float CameraService::AspectRatioInfo::GetCameraSize() const {
  return CalculateCameraSizeForNumHorizontalBlocks(numHorizontalBlocks, aspectRatio);
}

float CameraService::AspectRatioInfo::GetZoomLevel(ZoomLevels zoomLevel) const {
  switch (zoomLevel) {
    case ZoomLevels::Plinth: return plinthZoom;
    case ZoomLevels::Close: return closeZoom;
    case ZoomLevels::MediumClose: return mediumCloseZoom;
    case ZoomLevels::Wide: return wideZoom;
    case ZoomLevels::LevelSelectWide: return levelSelectWideZoom;
    case ZoomLevels::TitleScreenZoom: return titleScreenZoom;
    case ZoomLevels::RotatorsTutWelcomeChild: return rotatorsTutWelcomeChildZoom;
    case ZoomLevels::Default: break;
  }
  return 1.0f;
}

float CameraService::CalculateCameraSizeForNumHorizontalBlocks(float blocks, float aspectRatio) {
  // Orthographic size is half the view height: 16 blocks are 22.63 units wide, which at aspect 1.6
  // is 14.14 high, so the size is 7.07.
  return blocks * BLOCK_WIDTH / aspectRatio * 0.5f;
}

float CameraService::CalculateNumHorizontalBlocksThatFitInCamera(float cameraSize, float aspectRatio) {
  return (cameraSize + cameraSize) * aspectRatio / BLOCK_WIDTH;
}

void CameraService::OnAfterDeserialize() { SetSlot(this); }

void CameraService::Awake() {
  Service::Awake();
  UpdateCameraSize();
  RefreshPixelValues();
}

void CameraService::Update() { RefreshPixelValues(); }

Camera* CameraService::GetCurrentCamera() {
  FindCurrentCamera();
  return _currentCamera.get();
}

void CameraService::FindCurrentCamera() {
  if (_currentCamera.get() == nullptr) _currentCamera = Camera::main();
}

void CameraService::UpdateCameraSize() {
  if (usingCustomCameraSize) return;
  FindCurrentCamera();
  Camera* camera = _currentCamera.get();
  if (camera == nullptr || supportedAspectRatios.empty()) return;
  const float screen = camera->aspect();
  const AspectRatioInfo* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const AspectRatioInfo& entry : supportedAspectRatios) {
    const float distance = std::fabs(entry.aspectRatio - screen);
    // The first entry within the margin wins even if a later one is nearer: a screen of 1.78 takes
    // 1.75 listed before 1.78.
    if (distance < ASPECT_MATCH) {
      nearest = &entry;
      break;
    }
    // Strictly nearer only: of equally near entries the earliest stays.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = &entry;
      nearestDistance = distance;
    }
  }
  // The table is not empty here and the first entry is taken whatever its distance, so nearest is
  // set.
  _currentAspectRatio = *nearest;
  camera->orthographicSize = nearest->GetCameraSize();
}

void CameraService::CalculateSafeArea(float& height, float& width) const {
  height = std::numeric_limits<float>::max();
  width = std::numeric_limits<float>::max();
  for (const AspectRatioInfo& entry : supportedAspectRatios) {
    const float h = 2.0f * entry.GetCameraSize();
    // Each axis takes its own minimum: views of 10 x 20 and 16 x 16 (height x width) give 10 and
    // 16, then 9 and 15. An empty table leaves the float maximum.
    height = std::fmin(height, h);
    width = std::fmin(width, entry.aspectRatio * h);
  }
  if (supportedAspectRatios.empty()) return;
  height -= 1.0f;
  width -= 1.0f;
}

void CameraService::CalculateUnsafeArea(float& height, float& width) const {
  height = -std::numeric_limits<float>::max();
  width = -std::numeric_limits<float>::max();
  for (const AspectRatioInfo& entry : supportedAspectRatios) {
    const float h = 2.0f * entry.GetCameraSize();
    // The same two views give 16 and 20, then 17 and 21.
    height = std::fmax(height, h);
    width = std::fmax(width, entry.aspectRatio * h);
  }
  if (supportedAspectRatios.empty()) return;
  height += 1.0f;
  width += 1.0f;
}

void CameraService::RefreshPixelValues() {
  Camera* camera = GetCurrentCamera();
  if (camera == nullptr) return;
  pixelWidth = static_cast<float>(camera->pixelWidth());
  pixelHeight = static_cast<float>(camera->pixelHeight());
  // A size of 5.4 on 1080 pixels gives 0.01 units per pixel.
  pixelsToWorldUnits = 2.0f * camera->orthographicSize / pixelHeight;
}
