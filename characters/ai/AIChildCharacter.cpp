/*
 * Sets up a walker that follows a parent and passes outside switches on to its follow behaviour.
 * Start settles the parent, builds both follows over the same locomotion and registers one of them
 * with the root selector. The switches and status getters can be called before Start, when they do
 * nothing or report Following.
 */
#include "characters/ai/AIChildCharacter.h"

#include "characters/ai/AIMotherCharacter.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/locomotion/CharacterRoles.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/logging/D.h"

namespace {

// Having a child component on the object is not enough: the locomotion must also be the one that
// child refers to.
bool IsChildLocomotion(const BaseCharacterLocomotion& locomotion) {
  const AIChildCharacter* child = locomotion.GetComponent<AIChildCharacter>();
  return child != nullptr && child->baseCharLocomotion.get() == &locomotion;
}

}  // namespace

void AIChildCharacter::Start() {
  // Must come first: the selector and the two walker behaviours dereferenced below are not created
  // in this method.
  AIWalkerCharacter::Start();
  CharacterRoles::isChild = &IsChildLocomotion;
  if (parentCharacter.get() == nullptr) parentCharacter = FindObjectOfType<AIMotherCharacter>();
  // Read once: both follows receive this pointer, so a parentCharacter assigned after Start does
  // not reach them.
  AIWalkerCharacter* parent = parentCharacter.get();
  BaseCharacterLocomotion* locomotion = baseCharLocomotion.get();
  // A cast to the wrong kind gives null. The follow built on it then returns early from every
  // step, which is the standstill reported at the end.
  auto* simple = dynamic_cast<CharacterLocomotion*>(locomotion);
  auto* stepPath = dynamic_cast<SubtractedCharacterLocomotion*>(locomotion);
  _followParentBehaviour = std::make_unique<AIChildFollowParentBehaviour>(this, simple, parent);
  _followParentBehaviourNew = std::make_unique<AIChildFollowParentBehaviourNew>(this, stepPath, parent, followType);
  _playAnimBehaviour->priority = PLAY_ANIMATION_PRIORITY;
  _walkToBehaviour->priority = WALK_TO_PRIORITY;
  _followParentBehaviour->priority = FOLLOW_PRIORITY;
  _followParentBehaviourNew->priority = FOLLOW_PRIORITY;
  // The flag is read for registration here only, so changing it later does not swap the follows.
  // The one left out is never stepped by the selector.
  if (useNewAnimation)
    _rootBehaviour->AddBehaviour(_followParentBehaviourNew.get());
  else
    _rootBehaviour->AddBehaviour(_followParentBehaviour.get());

  if (parent == nullptr)
    D::Error("AI", "A child without a parent, in a scene without a mother, stands still", this);
  else if (useNewAnimation ? stepPath == nullptr : simple == nullptr)
    D::Error("AI",
             useNewAnimation ? "A child on the new follow needs the step-path locomotion; it stands still"
                             : "A child on the old follow needs the simple locomotion; it stands still",
             this);
}

void AIChildCharacter::Update() {
  AIWalkerCharacter::Update();
  if (_followParentBehaviourNew != nullptr) _followParentBehaviourNew->followType = followType;
}

void AIChildCharacter::DisableFollowMum() {
  // The stop, resume and head switches act on the new follow alone; a child registered with the
  // old one does not react to them.
  if (_followParentBehaviourNew != nullptr) _followParentBehaviourNew->StopFollowingMum();
}

void AIChildCharacter::EnableFollowMum() {
  if (_followParentBehaviourNew != nullptr) _followParentBehaviourNew->EnableFollowMum();
}

void AIChildCharacter::SetFaceMotherActive(bool active) {
  if (_followParentBehaviourNew != nullptr) _followParentBehaviourNew->SetUpdateHeadLookActive(active);
}

AIChildCharacter::FollowStatus AIChildCharacter::childFollowStatus() const {
  return _followParentBehaviour != nullptr ? _followParentBehaviour->followStatus : FollowStatus::Following;
}

AIChildCharacter::FollowStatus AIChildCharacter::childFollowStatusNew() const {
  return _followParentBehaviourNew != nullptr ? _followParentBehaviourNew->followStatus : FollowStatus::Following;
}
