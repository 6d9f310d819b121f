/*
 * Each frame turns the object's viewport position into a footstep mute and a pan value. Start
 * looks up the footsteps and camera once; without footsteps the panning still works, and without a
 * camera nothing is changed.
 */
#include "presentation/audio/PanningObjectAudio.h"

#include "characters/presentation/CharacterLocomotionAudio.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/camera/CameraUtil.h"

void PanningObjectAudio::Start() {
  _footsteps = GetComponent<CharacterLocomotionAudio>();
  _camera = CameraUtil::GetCamera();
}

void PanningObjectAudio::LateUpdate() {
  const Camera* camera = _camera.get();
  if (camera == nullptr) return;
  const Vector3 viewport = camera->WorldToViewportPoint(transform()->position());
  // The screen is the viewport rectangle (0, 0, 1, 1), its far edges outside it.
  const bool onScreen = viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f;
  CharacterLocomotionAudio* footsteps = _footsteps.get();
  if (footsteps != nullptr) footsteps->SetMute(!onScreen);
  // Maps 0..1 to -1..1: a viewport x of 0.25 gives -0.5, and 0.5 gives 0.
  if (onScreen)
    AudioEventManager::PostRTPC(SCREEN_X_PARAMETER, 2.0f * Mathf::Clamp01(viewport.x) - 1.0f, gameObject());
}
