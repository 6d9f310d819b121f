/*
 * Keeps the wolf looking in a chosen direction on whatever face it stands on, and carries its
 * blocker object from face to face. Start builds the chase behaviour, which then steers through
 * state kept here: it writes the relative orientation, the blocker target and the chased
 * character. Update and LateUpdate read those back each frame, so a change made by the chase shows
 * without a further call. Start relies on the rotation that Awake stored.
 */
#include "characters/ai/AIWolfCharacter.h"

#include "characters/ai/AIWolfCheckCharacterBehaviour.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/locomotion/CharacterRoles.h"
#include "core/logging/D.h"
#include "world/nav/NavBlocker.h"
#include "world/nav/NavService.h"

namespace {

bool IsWolfLocomotion(const BaseCharacterLocomotion& locomotion) {
  return locomotion.GetComponent<AIWolfCharacter>() != nullptr;
}

}  // namespace

AIWolfCharacter::AIWolfCharacter() = default;
AIWolfCharacter::~AIWolfCharacter() = default;

// The locomotion may start first and turn the wolf to a face's edge: the way it looks is taken as authored.
void AIWolfCharacter::Awake() {
  AIWalkerCharacter::Awake();
  _authoredRotation = transform()->rotation();
}

// The base Start goes first because the inherited behaviours and root are used below. Without the
// simple locomotion the check behaviour is still built, but its StepFrame returns at once.
void AIWolfCharacter::Start() {
  AIWalkerCharacter::Start();
  CharacterRoles::isWolf = &IsWolfLocomotion;
  auto* locomotion = dynamic_cast<CharacterLocomotion*>(baseCharLocomotion.get());
  if (locomotion == nullptr) D::Error("AI", "A wolf needs the simple locomotion; it only sits", this);
  _checkBehaviour = std::make_unique<AIWolfCheckCharacterBehaviour>(this, locomotion, chargeSpeed, waitTimeInAlert);
  _playAnimBehaviour->priority = PLAY_ANIMATION_PRIORITY;
  _walkToBehaviour->priority = WALK_TO_PRIORITY;
  _checkBehaviour->priority = CHECK_PRIORITY;
  _rootBehaviour->AddBehaviour(_checkBehaviour.get());
  if (const NavService* nav = NavService::Instance())
    if (const NavFace* face = nav->GetNavClosestToWorldPoint(transform()->position())) {
      // Taking the face's rotation out leaves a look that can be put on another face: with a face
      // turned 90 degrees about up and an authored turn of 180, 90 remains.
      relativeOrientationToFace = Quaternion::Inverse(face->worldRotation) * _authoredRotation;
      // It watches along its forward from the first frame on.
      transform()->SetRotation(face->worldRotation * relativeOrientationToFace);
    }
  if (const Transform* blocker = characterBlocker.get()) {
    _faceBlockerOffset = blocker->position() - transform()->position();
    for (NavBlocker* each : blocker->gameObject()->GetComponents<NavBlocker>()) _blockers.emplace_back(each);
  }
}

void AIWolfCharacter::Update() {
  AICharacter::Update();
  auto* locomotion = dynamic_cast<CharacterLocomotion*>(baseCharLocomotion.get());
  const NavFace* face = locomotion != nullptr ? locomotion->currentFace() : nullptr;
  if (face != nullptr)
    locomotion->SetFaceDirection(face->worldRotation * relativeOrientationToFace * Vector3(0.0f, 0.0f, 1.0f));
}

void AIWolfCharacter::LateUpdate() {
  Transform* blocker = characterBlocker.get();
  if (blocker == nullptr) return;
  const BaseCharacterLocomotion* locomotion = baseCharLocomotion.get();
  // Without a target from the chase, the blocker rides on the wolf's own face.
  const NavFace* face = currentBlockerTarget();
  if (face == nullptr && locomotion != nullptr) face = locomotion->currentFace();
  if (face == nullptr) return;
  blocker->SetPosition(face->worldPosition + _faceBlockerOffset);
  // A blocker on the face the prey stands on would wall it in for good: it stands aside until the prey has
  // left that face.
  const CharacterLocomotion* prey = characterBeingChased.get();
  // Enabled equal to aside means the blocker is in the wrong state, so SetEnabled is called on a
  // change and not every frame.
  const bool aside = prey != nullptr && prey->currentFace() == face;
  for (const Ref<NavBlocker>& held : _blockers)
    if (NavBlocker* each = held.get(); each != nullptr && each->enabled() == aside) each->SetEnabled(!aside);
}

void AIWolfCharacter::PlayAlertParticles() {
  if (ParticleSystem* particles = alertParticles.get()) particles->Play();
}

void AIWolfCharacter::PlayLostParticles() {
  if (ParticleSystem* particles = lostParticles.get()) particles->Play();
}
