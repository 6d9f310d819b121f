/*
 * Shows a swapper's state through material, particles, animation and sound. Update derives the
 * state afresh each frame from the two magnets and isDead, and acts only when it differs from
 * _previousState. SetInactive just sets the flag in normal play and leaves the visible change to
 * the next Update.
 */
#include "movers/swappers/SwapperMaterialChanger.h"

#include "core/RunFlags.h"
#include "movers/magnets/Magnet.h"
#include "presentation/audio/AudioEventManager.h"
#include "presentation/effects/MaterialBlendService.h"

void SwapperMaterialChanger::SetInactive(bool isInactive) {
  isDead = isInactive;
  // While fast-forwarding, the look is applied here with no blend time.
  if (RunFlags::FASTFORWARD) SetMaterial(isInactive ? materialDead.get() : materialIdle.get(), 0.0f);
}

// Only a magnet attached to a powered point counts, and a fuse magnet never does. The null test
// comes first because the later checks use the magnet.
bool SwapperMaterialChanger::CheckIfMagnetShouldBeOn(const Magnet* magnet) {
  if (magnet == nullptr || !magnet->HasActiveAttachPoint()) return false;
  if (dynamic_cast<const FuseMagnet*>(magnet) != nullptr) return false;
  return magnet->CurrentAttachPoint()->powered;
}

void SwapperMaterialChanger::ActivateSwapper() {
  if (ParticleSystem* particles = activeParticle.get()) particles->Play();
  if (Animation* clip = activeAnimation.get()) clip->Play(CLIP_ON);
}

void SwapperMaterialChanger::DeactivateSwapper() {
  if (ParticleSystem* particles = activeParticle.get()) particles->Stop();
  if (Animation* clip = activeAnimation.get()) clip->Play(CLIP_OFF);
}

void SwapperMaterialChanger::SetMaterial(Material* material, float duration) {
  MaterialBlendService* blends = MaterialBlendService::Instance();
  Renderer* renderer = targetRenderer.get();
  // With no renderer or material the look stays as it is, though particles, clips and sound still
  // run.
  if (renderer == nullptr || material == nullptr) return;
  if (blends != nullptr)
    blends->BlendMaterial(renderer, material, duration);
  else
    renderer->SetSharedMaterial(material);  // no blend service in the scene: the look switches at once
}

void SwapperMaterialChanger::UpdateAudio(SwapperState newState) {
  // Stays silent during the first counted frames, so taking up the initial state makes no sound.
  // Dead posts no event either.
  if (RunFlags::FASTFORWARD || _frameCount <= 1 || newState == _previousState) return;
  if (newState == SwapperState::ActiveTop || newState == SwapperState::ActiveBottom)
    AudioEventManager::PostEvent(EVENT_ACTIVE, gameObject());
  else if (newState == SwapperState::Idle)
    AudioEventManager::PostEvent(EVENT_INACTIVE, gameObject());
}

void SwapperMaterialChanger::Update() {
  SwapperState newState = SwapperState::Idle;
  // Order sets priority: top wins over bottom, and a powered magnet shows as active even when
  // isDead is set.
  if (CheckIfMagnetShouldBeOn(magnetTop.get()))
    newState = SwapperState::ActiveTop;
  else if (CheckIfMagnetShouldBeOn(magnetBottom.get()))
    newState = SwapperState::ActiveBottom;
  else if (isDead)
    newState = SwapperState::Dead;
  // Has to run before _previousState is updated, or it would see no change.
  UpdateAudio(newState);
  if (newState != _previousState) {
    switch (newState) {
      case SwapperState::ActiveTop:
        // Also runs when switching directly between top and bottom, so the effects start again.
        ActivateSwapper();
        SetMaterial(materialActiveTop.get(), durationToActive);
        break;
      case SwapperState::ActiveBottom:
        ActivateSwapper();
        SetMaterial(materialActiveBottom.get(), durationToActive);
        break;
      case SwapperState::Idle:
        // Given that the state has changed, this leaves only the two active states, the ones with
        // effects to stop.
        if (_previousState != SwapperState::Dead && _previousState != SwapperState::Invalid) DeactivateSwapper();
        SetMaterial(materialIdle.get(), durationToIdle);
        break;
      case SwapperState::Dead:
        if (_previousState != SwapperState::Idle && _previousState != SwapperState::Invalid) DeactivateSwapper();
        SetMaterial(materialDead.get(), durationToDead);
        break;
      case SwapperState::Invalid:
        break;
    }
    _previousState = newState;
  }
  // Counts every update, changed or not, as UpdateAudio's opening silence depends on it.
  ++_frameCount;
}
