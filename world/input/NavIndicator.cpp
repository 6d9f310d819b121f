/*
 * Plays a ping on a face and keeps it placed there while its particles run. PlayNavPing stores the
 * face and starts both systems, and LateUpdate then calls Place each frame until Place finds
 * nothing playing and drops the face. A null _navFace therefore means there is no ping to follow.
 */
#include "world/input/NavIndicator.h"

#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/camera/CameraUtil.h"
#include "world/input/NavInput.h"
#include "world/nav/NavFace.h"

namespace {

bool Plays(const ParticleSystem* system) { return system != nullptr && system->isPlaying(); }

}  // namespace

void NavIndicator::Awake() { _instance = this; }

void NavIndicator::OnDestroy() {
  // Clears the instance only if it is still this one, so a newer indicator that has already woken
  // stays registered.
  if (_instance.get() == this) _instance = nullptr;
}

void NavIndicator::Start() {
  // The camera direction is read once here; Place goes on using it even if the camera turns later.
  if (Camera* camera = CameraUtil::GetCamera()) _cameraDirection = camera->forward();
  AudioEventManager::RegisterObject(gameObject());
}

bool NavIndicator::isPlaying() const { return Plays(worldSpaceParticle.get()) || Plays(panSpaceParticles.get()); }

void NavIndicator::PlayNavPing(NavFace* face) {
  if (face == nullptr) return;
  _navFace = face;
  if (ParticleSystem* system = worldSpaceParticle.get()) system->Play();
  if (ParticleSystem* system = panSpaceParticles.get()) system->Play();
  // Must come after the Play calls: Place forgets the face when neither system is playing.
  Place();
  AudioEventManager::PostEvent(positiveAudioEvent, gameObject());
}

void NavIndicator::Clear() {
  if (ParticleSystem* system = worldSpaceParticle.get()) system->Clear();
  if (ParticleSystem* system = panSpaceParticles.get()) system->Clear();
}

void NavIndicator::LateUpdate() {
  if (_navFace == nullptr) return;
  // The pinged face may have gone with its geometry.
  if (!NavInput::IsLiveFace(_navFace)) {
    Clear();
    _navFace = nullptr;
    return;
  }
  Place();
}

void NavIndicator::Place() {
  const NavFace* face = _navFace;
  const Vector3 offset = CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
      CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr));
  const Vector3 onFace = face->worldPosition + offset;
  if (ParticleSystem* effect = worldSpaceParticle.get())
    effect->transform()->SetPositionAndRotation(onFace - _cameraDirection * 0.15f,
                                                Quaternion::LookRotation(face->worldNormal, Vector3::up));
  Camera* main = Camera::main();
  if (Transform* root = panSpaceRoot.get(); root != nullptr && main != nullptr) {
    // Keeps the point's x and y in camera space and replaces its depth, so a near plane of 0.3
    // puts the effect 1.3 in front of the camera.
    Vector3 local = main->transform()->InverseTransformPoint(onFace);
    local.z = main->nearClipPlane + 1.0f;
    root->SetPosition(main->transform()->TransformPoint(local));
  }
  if (!isPlaying()) _navFace = nullptr;
}
