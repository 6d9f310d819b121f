/*
 * Cuts or eases the camera rig to a target, blending background colour, rotation and orthographic
 * size where they apply. A timed move cancels the others, records its start values, advances once
 * per frame, then ends by marking navigation faces dirty. Cancelling works through a static list
 * of enabled targets, and two static names tell where the camera is and where it is heading.
 * Proxies forward to a target and wait for its move.
 */
#include "presentation/camera/CameraTarget.h"

#include <algorithm>
#include <cmath>

#include "core/RunFlags.h"
#include "core/util/ListExtensions.h"
#include "engine/render/CameraRenderSettings.h"
#include "presentation/camera/CameraController.h"
#include "world/nav/NavService.h"

namespace {

// The camera that renders the level: the camera service's, else the engine's current one.
Camera* LevelCamera() {
  // A valid service decides alone: if it has no camera the result is null, without trying the
  // engine's current one.
  return CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : Camera::current();
}

Color BackgroundOf(const Camera* camera) {
  return camera != nullptr ? CameraRenderSettings::Of(*camera).backgroundColor : Color::black;
}

void DirtyAllFaces() {
  if (NavService* nav = NavService::Instance()) nav->DirtyAllNavFaces();
}

// Links rebuilt in this call, as the late pass and the final update would at the end of the frame.
void RefreshNavigationNow() {
  NavService* nav = NavService::Instance();
  if (nav == nullptr) return;
  nav->RefreshDirtyFaces();
  nav->FinalUpdate();
}

}  // namespace

void CameraTarget::OnEnable() { ListExtensions::AddUnique(allCameraTargets, Ref<CameraTarget>(this)); }

void CameraTarget::OnDisable() { Forget(); }

// Only this target leaves the list: cancelling moves must still reach the others that run.
void CameraTarget::OnDestroy() { Forget(); }

void CameraTarget::Forget() {
  std::erase_if(allCameraTargets, [this](const Ref<CameraTarget>& t) { return t.get() == nullptr || t.get() == this; });
}

void CameraTarget::CancelOtherCameraMovements() {
  // Only flags are cleared, this target's included. A move under way leaves its loop on its next
  // resume and still runs EndMove.
  for (const Ref<CameraTarget>& target : allCameraTargets)
    if (CameraTarget* t = target.get()) t->_animationInProgress = false;
}

void CameraTarget::LerpColor(float t) {
  if (!setBackgroundColorOnCamera) return;
  Camera* camera = LevelCamera();
  if (camera == nullptr) return;
  // The blend starts from the colour recorded once when the move began; reading the camera's
  // colour anew on each step would compound the blend.
  CameraRenderSettings::For(*camera)->backgroundColor = Color::Lerp(_originalCameraColor, backgroundColor, t);
}

void CameraTarget::LookAt() {
  CancelOtherCameraMovements();
  _originalCameraColor = BackgroundOf(LevelCamera());
  // The rig moves before faces are marked and navigation is refreshed, so links are rebuilt from
  // the new view.
  if (CameraController* rig = CameraController::Instance()) rig->LookAtWorldPoint(transform()->position(), false);
  DirtyAllFaces();
  LerpColor(1.0f);
  if (RunFlags::FASTFORWARD) RefreshNavigationNow();
  SetCurrentCameraTargetNames(gameObject()->name, std::string());
}

void CameraTarget::SetMoveStartValues(float time, const AnimationCurve& curve, ZoomLevels zoomLevel,
                                      bool animateRotation) {
  _animationCurve = curve;
  _animationProgress = 0.0f;
  _animationInProgress = true;
  _animationLength = time;
  _animateRotation = animateRotation;
  const CameraController* rig = CameraController::Instance();
  const Transform* moving = rig != nullptr ? rig->cameraMovementTarget.get() : nullptr;
  // The position is kept in world space because AdvanceMove hands world points to the rig; the
  // rotation is local, as the rig writes it.
  _animationStartPosition = moving != nullptr ? moving->position() : Vector3::zero;
  _animationStartOrientation = moving != nullptr ? moving->localRotation() : Quaternion::identity;
  _camera = LevelCamera();
  const Camera* camera = _camera.get();
  _animationStartOrthographicSize = camera != nullptr ? camera->orthographicSize : 0.0f;
  _originalCameraColor = BackgroundOf(camera);
  // With no entry chosen (all zero) this is not a number, and the size is left alone.
  const CameraService::AspectRatioInfo none{};
  const CameraService::AspectRatioInfo& entry =
      CameraService::IsValid() ? CameraService::Instance()->currentAspectRatio() : none;
  // With 16 blocks, a zoom of 0.5 and aspect 1.6, 8 blocks fit across and the size is 3.54.
  // Default has factor 1, so a plain move also eases back to the entry's normal size.
  _animationDestOrthographicSize =
      entry.numHorizontalBlocks * entry.GetZoomLevel(zoomLevel) * CameraService::BLOCK_WIDTH / entry.aspectRatio * 0.5f;
}

void CameraTarget::AdvanceMove(bool moveOnZAxis) {
  _animationProgress += Time::deltaTime();
  // Strictly greater: with length 2 and frames of 0.5 s, the fourth step reaches 2 and the curve's
  // end, and the fifth ends the move.
  if (_animationProgress > _animationLength) {
    _animationProgress = _animationLength;
    _animationInProgress = false;
  }
  // A length of zero or less counts as finished. The colour takes the raw curve value, while
  // position, rotation and size use it clamped to 0..1.
  const float f = _animationCurve.Evaluate(_animationLength > 0.0f ? _animationProgress / _animationLength : 1.0f);
  const float k = Mathf::Clamp01(f);
  LerpColor(f);
  CameraController* rig = CameraController::Instance();
  if (rig != nullptr) {
    // The target's position is read anew on each step, so a target that moves is still reached;
    // the start stays fixed.
    rig->LookAtWorldPoint(Vector3::Lerp(_animationStartPosition, transform()->position(), k), moveOnZAxis);
    if (_animateRotation)
      rig->RotateTowardsOrientation(Quaternion::Slerp(_animationStartOrientation, transform()->rotation(), k));
  }
  const float size = Mathf::Lerp(_animationStartOrthographicSize, _animationDestOrthographicSize, k);
  if (Camera* camera = _camera.get(); camera != nullptr && !std::isnan(size)) camera->orthographicSize = size;
}

Routine CameraTarget::MoveTo(float time, AnimationCurve animationCurve) {
  return RunMove(this, MoveKind::Plane, time, std::move(animationCurve), ZoomLevels::Default);
}

Routine CameraTarget::MoveToWithZAxis(float time, AnimationCurve animationCurve) {
  return RunMove(this, MoveKind::WithZAxis, time, std::move(animationCurve), ZoomLevels::Default);
}

Routine CameraTarget::MoveToWithZoom(float time, AnimationCurve animationCurve, ZoomLevels zoomLevel) {
  return RunMove(this, MoveKind::WithZoom, time, std::move(animationCurve), zoomLevel);
}

Routine CameraTarget::MoveToWithZoomNoRotation(float time, AnimationCurve animationCurve, ZoomLevels zoomLevel) {
  return RunMove(this, MoveKind::WithZoomNoRotation, time, std::move(animationCurve), zoomLevel);
}

Routine CameraTarget::RunMove(Ref<CameraTarget> self, MoveKind kind, float time, AnimationCurve curve,
                              ZoomLevels zoom) {
  CameraTarget* target = self.get();
  if (target == nullptr) co_return;
  const bool onZ = kind == MoveKind::WithZAxis;
  // Must come before SetMoveStartValues: it clears this target's flag too, and the start values
  // set it again.
  target->CancelOtherCameraMovements();
  target->SetMoveStartValues(time, curve, zoom, kind != MoveKind::WithZoomNoRotation);
  // The old current name stays until EndMove, so the formatted name reads as a transition
  // meanwhile.
  SetCurrentCameraTargetNames(currentCameraTargetName, target->gameObject()->name);
  if (RunFlags::FASTFORWARD) {
    if (CameraController* rig = CameraController::Instance())
      rig->LookAtWorldPoint(target->transform()->position(), onZ);
    target->LerpColor(1.0f);
    target->EndMove(kind);
    co_return;
  }
  target->AdvanceMove(onZ);
  co_await NextFrame{};
  // The target may be destroyed during the wait, so the Ref is read again before use. A cancelled
  // move and a finished one leave the loop the same way.
  while ((target = self.get()) != nullptr && target->_animationInProgress) {
    target->AdvanceMove(onZ);
    co_await NextFrame{};
  }
  if (target != nullptr) target->EndMove(kind);
}

// Steps do not mark faces, so navigation learns of the new view here, once per move.
void CameraTarget::EndMove(MoveKind kind) {
  DirtyAllFaces();
  const bool zooms = kind == MoveKind::WithZoom || kind == MoveKind::WithZoomNoRotation;
  if (zooms && RunFlags::FASTFORWARD) RefreshNavigationNow();
  SetCurrentCameraTargetNames(gameObject()->name, std::string());
}

void CameraTarget::ResetCurrentCameraTargetNames() {
  SetCurrentCameraTargetNames(DEFAULT_CAMERA_TARGET_NAME, DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME);
}

void CameraTarget::SetCurrentCameraTargetNames(std::optional<std::string> current,
                                               std::optional<std::string> transitioning) {
  currentCameraTargetName = std::move(current);
  transitioningToCameraTargetName = std::move(transitioning);
}

std::optional<std::string> CameraTarget::GetFormattedCurrentCameraTargetName() {
  // Current "A" and transitioning "B" give "A -> B"; an unset current gives " -> B".
  if (!transitioningToCameraTargetName || transitioningToCameraTargetName->empty()) return currentCameraTargetName;
  return currentCameraTargetName.value_or(std::string()) + " -> " + *transitioningToCameraTargetName;
}

// Names become unset here, unlike the defaults that ResetCurrentCameraTargetNames puts in. Enabled
// targets drop off the list until they are enabled again.
void CameraTarget::ResetProcessState() {
  allCameraTargets.clear();
  currentCameraTargetName.reset();
  transitioningToCameraTargetName.reset();
}

Routine CameraTargetProxy::MoveTo(float time, AnimationCurve animationCurve) {
  CameraTarget* target = targetCamera.get();
  // Without a target the routine ends at once; otherwise it finishes when the target's move does.
  if (target == nullptr) co_return;
  co_await target->MoveTo(time, std::move(animationCurve));
}

Routine CameraTargetProxy::MoveToWithZ(float time, AnimationCurve animationCurve) {
  CameraTarget* target = targetCamera.get();
  if (target == nullptr) co_return;
  co_await target->MoveToWithZAxis(time, std::move(animationCurve));
}

Routine CameraTargetProxy::MoveToWithZoomNoRotation(float time, AnimationCurve animationCurve,
                                                    CameraTarget::ZoomLevels zoomLevel) {
  CameraTarget* target = targetCamera.get();
  if (target == nullptr) co_return;
  co_await target->MoveToWithZoomNoRotation(time, std::move(animationCurve), zoomLevel);
}

Routine CameraTargetProxy::MoveToWithZoom(float time, AnimationCurve animationCurve,
                                          CameraTarget::ZoomLevels zoomLevel) {
  CameraTarget* target = targetCamera.get();
  if (target == nullptr) co_return;
  // The zoom level is resolved when the move starts, against the entry the camera service holds
  // then.
  co_await target->MoveToWithZoom(time, std::move(animationCurve), zoomLevel);
}
