#pragma once

#include "core/Prelude.h"

// Keeps the process-wide audio listener object on the level's camera: after all per-frame updates it copies
// the camera's world pose. The camera is looked up again on every scene load.
class CameraListener : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnSceneLoaded();
  void FollowCamera();
  Transform* cameraTransform() const { return _cameraTransform.get(); }

 private:
  Ref<Transform> _transform;
  Ref<Transform> _cameraTransform;
  int _sceneLoadedListener = 0;
  int _passId = 0;
};
