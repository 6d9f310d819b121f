#include "world/input/NavIndicator.h"

#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/camera/CameraUtil.h"
#include "world/input/NavInput.h"
#include "world/nav/NavFace.h"

namespace {

void Show(GameObject* effect, bool show) {
  if (effect != nullptr) effect->SetActive(show);
}

}  // namespace

void NavIndicator::Awake() { _instance = this; }

void NavIndicator::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void NavIndicator::Start() {
  if (Camera* camera = CameraUtil::GetCamera()) _cameraDirection = camera->forward();
  AudioEventManager::RegisterObject(gameObject());
}

bool NavIndicator::isPlaying() const {
  const bool anyEffect = worldSpaceParticle.get() != nullptr || panSpaceParticles.get() != nullptr;
  return _navFace != nullptr && anyEffect && _playedFor < pingDuration;
}

void NavIndicator::PlayNavPing(NavFace* face) {
  if (face == nullptr) return;
  _navFace = face;
  _playedFor = 0.0f;
  Show(worldSpaceParticle.get(), true);
  Show(panSpaceParticles.get(), true);
  Place();
  AudioEventManager::PostEvent(positiveAudioEvent, gameObject());
}

void NavIndicator::Clear() {
  Show(worldSpaceParticle.get(), false);
  Show(panSpaceParticles.get(), false);
  _navFace = nullptr;
}

void NavIndicator::LateUpdate() {
  if (_navFace == nullptr) return;
  _playedFor += Time::deltaTime();
  // The pinged face may have gone with its geometry.
  if (!NavInput::IsLiveFace(_navFace)) {
    Clear();
    return;
  }
  Place();
}

void NavIndicator::Place() {
  const NavFace* face = _navFace;
  const Vector3 offset = CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
      CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr));
  const Vector3 onFace = face->worldPosition + offset;
  if (GameObject* effect = worldSpaceParticle.get())
    effect->transform()->SetPositionAndRotation(onFace - _cameraDirection * 0.15f,
                                                Quaternion::LookRotation(face->worldNormal, Vector3::up));
  Camera* main = Camera::main();
  if (Transform* root = panSpaceRoot.get(); root != nullptr && main != nullptr) {
    Vector3 local = main->transform()->InverseTransformPoint(onFace);
    local.z = main->nearClipPlane + 1.0f;
    root->SetPosition(main->transform()->TransformPoint(local));
  }
  if (!isPlaying()) Clear();
}
