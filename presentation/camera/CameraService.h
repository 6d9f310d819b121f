#pragma once

#include "core/services/Service.h"
#include "engine/render/Camera.h"

// The scene's camera service: which camera renders the level now, and its pixel size.
class CameraService : public Service<CameraService> {
 public:
  // The camera rendering the level; when the scene set none, the main camera.
  Camera* GetCurrentCamera();
  void SetCurrentCamera(Camera* camera) { _currentCamera = camera; }
  void FindCurrentCamera();

  float pixelWidth = 0.0f;
  float pixelHeight = 0.0f;
  float pixelsToWorldUnits = 0.0f;

  void Awake() override;
  void Update() override;

 private:
  void RefreshPixelValues();
  Ref<Camera> _currentCamera;
};
