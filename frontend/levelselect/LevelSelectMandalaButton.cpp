/*
 * Drives one level button each frame: scales it by its place on screen, turns its icon with the
 * scroll, shows or hides its coin, and fits the miniature's camera to the face as seen. The
 * controller's Init must run first, since it supplies the owner, the miniature and the camera size
 * that Update reads; until then Update does no more than the scaling. A tap passes Enabled,
 * selects the button on the controller and plays a bookmark, whose stored calls can lead back to
 * LoadLevel or ScrollToAndUnlockNextLevel here.
 */
#include "frontend/levelselect/LevelSelectMandalaButton.h"

#include <algorithm>
#include <cmath>

#include "core/RunFlags.h"
#include "core/levels/LevelMap.h"
#include "core/progress/PlayerProgressService.h"
#include "core/services/InterfaceCollectorService.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Material.h"
#include "frontend/levelselect/LevelSelectDiaroma.h"
#include "frontend/levelselect/LevelSelectMandalaController.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "frontend/mandala/MandalaController.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/camera/CameraService.h"

namespace {

Camera* SceneCamera() {
  if (CameraService::IsValid())
    if (Camera* camera = CameraService::Instance()->GetCurrentCamera()) return camera;
  return Camera::current();
}

// Matches by the scene list's address, not its name, and only among active, enabled miniatures;
// the first match wins.
LevelSelectDiaroma* FindDiaroma(const SceneList* level) {
  if (level == nullptr) return nullptr;
  for (LevelSelectDiaroma* diaroma : Runtime::Current().FindObjectsOfType<LevelSelectDiaroma>())
    if (diaroma->isActiveAndEnabled() && diaroma->level.get() == level) return diaroma;
  return nullptr;
}

}  // namespace

std::string LevelSelectMandalaButton::levelName() const {
  const SceneList* list = level.get();
  return list != nullptr ? list->levelName() : std::string();
}

void LevelSelectMandalaButton::OnEnable() {
  if (InterfaceCollectorService::IsValid())
    InterfaceCollectorService::Instance()->RegisterInterface<ITouchDriver>(static_cast<ITouchDriver*>(this));
}

void LevelSelectMandalaButton::Init(LevelSelectMandalaController* controller) {
  D::Log("[china-quarn] LevelSelectMandalaButton Init");
  if (_controller.get() != nullptr) return;
  _controller = controller;
  _mandalaController = gameObject()->GetComponentInChildren<MandalaController>();
  // Looked up before the Prelude swap below, because the miniature still refers to the original
  // list; a search with the swapped one could miss it.
  _diaroma = FindDiaroma(level.get());
  if (const SceneList* list = level.get(); list != nullptr && list->levelName() == "Prelude") {
    const LevelMap* map = LevelSelectMandalaController::CurrentLevelMap();
    if (map != nullptr && !map->sceneLists.empty() && map->sceneLists.front().get() != nullptr) {
      level = map->sceneLists.front().get();
      if (LevelSelectDiaroma* diaroma = _diaroma.get()) diaroma->level = level.get();
    }
  }
  if (LevelSelectDiaroma* diaroma = _diaroma.get()) {
    if (Camera* camera = diaroma->diaromaCamera.get()) {
      camera->SetAspect(1.0f);
      // Kept as the base for Update's sizing: Update overwrites orthographicSize, so scaling from
      // the camera's own value would compound frame after frame.
      _initialCameraSize = camera->orthographicSize;
      Renderer* icon = iconRenderer.get();
      RenderTexture* picture = CameraRenderSettings::Of(*camera).targetTexture.get();
      if (icon != nullptr)
        if (Material* own = icon->material()) own->SetMainTexture(picture);
    }
  }
  // Forced, so that objects and camera are set even where the cached flags already agree.
  // _cameraForward is still zero here, so FacesRecordedCamera compares 0 >= 0, which is true, and
  // the coin depends on the wheel face alone.
  UpdateVisibility(true);
  if (const Camera* camera = SceneCamera()) _cameraForward = camera->forward();
}

bool LevelSelectMandalaButton::FacesRecordedCamera() const {
  return Vector3::Dot(transform()->forward(), _cameraForward) >= 0.0f;
}

void LevelSelectMandalaButton::UpdateVisibility(bool forceUpdate) {
  const LevelSelectWheelFace* onFace = face.get();
  const bool coin = onFace != nullptr && onFace->isVisible && FacesRecordedCamera();
  if (forceUpdate || coin != _coinVisible) {
    _coinVisible = coin;
    for (const Ref<Transform>& stuff : visibleStuff)
      if (Transform* t = stuff.get()) t->gameObject()->SetActive(coin);
  }
  // Without a mandala the button's own front stands for it.
  bool facing = false;
  if (const MandalaController* mandala = _mandalaController.get()) {
    facing = mandala->FacingCamera();
  } else if (const Camera* camera = SceneCamera()) {
    facing = Vector3::Dot(transform()->forward(), camera->forward()) > 0.0f;
  }
  if (forceUpdate || facing != _renderFaceVisible) {
    _renderFaceVisible = facing;
    if (LevelSelectDiaroma* diaroma = _diaroma.get())
      if (Camera* camera = diaroma->diaromaCamera.get()) camera->SetEnabled(facing);
  }
}

void LevelSelectMandalaButton::Update() {
  Camera* camera = SceneCamera();
  if (scaleWithScroll && camera != nullptr) {
    const float height = static_cast<float>(camera->pixelHeight());
    const float y = camera->WorldToScreenPoint(transform()->position()).y;
    // Full size at mid-screen, shrinking linearly to both sides: with height 1000, y 750 gives 1 -
    // 1.6 * 0.25 = 0.6, a screen edge gives 0.2, and 0.625 of the height or more from the centre
    // gives 0.
    const float s = std::clamp(1.0f - 1.6f * std::fabs(y / height - 0.5f), 0.0f, 1.0f);
    if (Transform* parent = transform()->parent()) parent->SetLocalScale(Vector3(s, s, s));
  }
  LevelSelectMandalaController* owner = _controller.get();
  if (rotateWithScroll && owner != nullptr && iconContainer.get() != nullptr && face.get() != nullptr) {
    const float c = std::clamp(owner->wheelController.GetFaceCenterednessParam(*face), -1.0f, 1.0f);
    // A centred face gives no turn and half a notch gives 90 degrees; a button facing away from
    // the recorded direction keeps its icon unturned.
    const float turn = FacesRecordedCamera() ? c * 180.0f : 0.0f;
    iconContainer->SetLocalRotation(Quaternion::AngleAxis(turn, Vector3::up));
  }
  if (owner != nullptr) UpdateVisibility(false);
  LevelSelectDiaroma* diaroma = _diaroma.get();
  Camera* miniature = diaroma != nullptr ? diaroma->diaromaCamera.get() : nullptr;
  if (miniature != nullptr && camera != nullptr) {
    const auto screen = [&](const Vector3& local) {
      const Vector3 p = camera->WorldToScreenPoint(transform()->TransformPoint(local));
      return Vector2(p.x, p.y);
    };
    const float h = Vector2::Distance(screen(Vector3::up), screen(Vector3::down));
    const float w = Vector2::Distance(screen(Vector3::right), screen(Vector3::left));
    // A face seen edge-on has no width on screen; its last sizing stands.
    if (h > 0.0f && w > 0.0f) {
      // With h 200 and w 100, r is 2: aspect 0.5 and twice the initial size. Size times aspect
      // stays at _initialCameraSize, so the picture gains height as the face narrows and keeps its
      // width.
      const float r = h / w;
      miniature->SetAspect(1.0f / r);
      miniature->orthographicSize = r * _initialCameraSize;
    }
  }
}

void LevelSelectMandalaButton::LoadLevel() {
  if (LevelSelectMandalaController* owner = _controller.get()) owner->LoadLevel(this);
}

void LevelSelectMandalaButton::ScrollToAndUnlockNextLevel(float scrollTime) {
  if (LevelSelectMandalaController* owner = _controller.get()) owner->ScrollToAndUnlockNextLevel(this, scrollTime);
}

void LevelSelectMandalaButton::PlayCompletionAudio() {
  // Silent during fast-forward, so the finished levels' sequences that the controller's Start
  // plays make no completion sound.
  if (!RunFlags::FASTFORWARD) AudioEventManager::PostEvent(completeAudioEvent, gameObject());
}

// Strictly less than: a face exactly 0.2 notches off centre, to either side, cannot be tapped.
bool LevelSelectMandalaButton::Enabled() {
  const LevelSelectMandalaController* owner = _controller.get();
  const LevelSelectWheelFace* onFace = face.get();
  if (owner == nullptr || onFace == nullptr) return false;
  return std::fabs(owner->wheelController.GetFaceCenterednessParam(*onFace)) < TAPPABLE_CENTEREDNESS;
}

void LevelSelectMandalaButton::OnTap(GameTouch&) {
  LevelSelectMandalaController* owner = _controller.get();
  if (owner == nullptr || !Enabled()) return;
  // Selected before either sequence plays, because the controller's resume and restart calls work
  // on its selected button.
  owner->SetSelectedButton(this);
  using Behaviour = LevelSelectMandalaController::DebugBehaviour;
  const PlayerProgressService* progress = PlayerProgressService::Instance();
  const SceneList* list = level.get();
  const bool hasProgress = progress != nullptr && list != nullptr && progress->HasLevelProgress(*list);
  if (owner->shouldResumeLevels != Behaviour::Disable &&
      (hasProgress || owner->shouldResumeLevels == Behaviour::Force)) {
    LevelSelectMandalaController::Play(showResumeMenuSequence.get());
    LevelSelectMandalaController::Play(owner->showResumeMenu.get());
    return;
  }
  LevelSelectMandalaController::Play(loadLevelSequence.get());
}
