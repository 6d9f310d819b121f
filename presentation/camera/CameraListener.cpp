/*
 * Copies the level camera's pose to this object in a late frame pass, using a camera transform
 * cached at each scene load.
 */
#include "presentation/camera/CameraListener.h"

#include "core/services/FramePassOrder.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Camera.h"
#include "presentation/camera/CameraService.h"

void CameraListener::Awake() {
  _transform = transform();
  // The callback holds a Ref, not a bare pointer, so a call after this object is gone does
  // nothing.
  _sceneLoadedListener = SceneManager::AddSceneLoadedListener([self = Ref<CameraListener>(this)](Scene*) {
    if (CameraListener* listener = self.get()) listener->OnSceneLoaded();
  });
}

void CameraListener::OnEnable() {
  // The pass captures a bare this, so OnDisable must remove it before the object goes away.
  _passId = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, FramePassOrder::CameraListener,
                                            [this] { FollowCamera(); });
}

void CameraListener::OnDisable() {
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
}

void CameraListener::OnDestroy() { SceneManager::RemoveSceneLoadedListener(_sceneLoadedListener); }

void CameraListener::OnSceneLoaded() {
  Camera* camera = CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : nullptr;
  // With no camera the old transform is dropped, and the listener stays at its last pose.
  _cameraTransform = camera != nullptr ? camera->transform() : nullptr;
}

void CameraListener::FollowCamera() {
  const Transform* camera = _cameraTransform.get();
  Transform* own = _transform.get();
  if (camera == nullptr || own == nullptr) return;
  own->SetPositionAndRotation(camera->position(), camera->rotation());
}
