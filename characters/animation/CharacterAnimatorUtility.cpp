/*
 * Gives animator parameters their ids, writes parameters on behalf of locomotion code, and swaps
 * clips in an override controller. Each id made here also stores its name in one shared table, so
 * an id can be turned back into text. The boolean setters write to the animator and to the
 * caller's cached copy in one go, which keeps the two in step. A clip swap reads the parameters
 * first, reattaches the controller, then writes them back.
 */
#include "characters/animation/CharacterAnimatorUtility.h"

#include <unordered_map>

#include "characters/animation/AnimatorParameters.h"
#include "characters/loco/LocoStepAnimParams.h"
#include "core/logging/D.h"
#include "engine/animation/Animator.h"

namespace {

// The table is a function-local static because the header's ids call StringToHash during static
// initialisation; building it on first use means it exists whichever of them runs first.
std::unordered_map<int, std::string>& HashToStringTable() {
  static std::unordered_map<int, std::string> table;
  return table;
}

}  // namespace

int CharacterAnimatorUtility::StringToHash(std::string_view name) {
  const int id = Animator::StringToHash(name);
  auto& table = HashToStringTable();
  // Looked up first: watching a parameter asks for its id every frame.
  if (table.find(id) == table.end()) table.emplace(id, std::string(name));
  return id;
}

// Uses find rather than operator[], so asking about an unknown id does not add an empty name to
// the table.
std::string CharacterAnimatorUtility::HashToString(int id) {
  const auto& table = HashToStringTable();
  auto it = table.find(id);
  return it != table.end() ? it->second : std::string();
}

// The cached value changes even when there is no animator, so it holds the last value requested
// rather than proof of what an animator received.
void CharacterAnimatorUtility::SetAnimParam(Animator* animator, bool& currValue, bool newValue, int paramId) {
  if (animator != nullptr) animator->SetBool(paramId, newValue);
  currValue = newValue;
}

void CharacterAnimatorUtility::SetStepAnimParams(Animator* animator, LocoStepAnimParams& currentParams,
                                                 const LocoStepAnimParams& stepParams) {
  SetAnimParam(animator, currentParams.destFlat, stepParams.destFlat, destFlat);
  SetAnimParam(animator, currentParams.destStairs, stepParams.destStairs, destStairs);
  SetAnimParam(animator, currentParams.destLadder, stepParams.destLadder, destLadder);
  SetAnimParam(animator, currentParams.currentFlat, stepParams.currentFlat, currentFlat);
  SetAnimParam(animator, currentParams.currentStairs, stepParams.currentStairs, currentStairs);
  SetAnimParam(animator, currentParams.currentLadder, stepParams.currentLadder, currentLadder);
  SetAnimParam(animator, currentParams.idle, stepParams.idle, idle);
  SetAnimParam(animator, currentParams.upwards, stepParams.upwards, upwards);
}

void CharacterAnimatorUtility::SetWalkAnimParams(Animator* animator, LocoWalkAnimParams& currentParams,
                                                 const LocoWalkAnimParams& walkParams) {
  SetAnimParam(animator, currentParams.walk, walkParams.walk, walk);
}

void CharacterAnimatorUtility::Watch(Animator* animator, const std::string& parameterName) {
  if (parameterName.empty()) return;
  watchAnimator = animator;
  watchFlag = StringToHash(parameterName);
}

void CharacterAnimatorUtility::SetAnimTrigger(Animator* animator, int triggerId) {
  if (animator != nullptr) animator->SetTrigger(triggerId);
}

void CharacterAnimatorUtility::ResetAnimTrigger(Animator* animator, int triggerId) {
  if (animator != nullptr) animator->ResetTrigger(triggerId);
}

void CharacterAnimatorUtility::JumpToEndOfState(Animator* animator) {
  // Before its first step an animator plays no state yet: nothing to finish.
  if (animator == nullptr || animator->currentStateName().empty()) return;
  // Layer 0 at normalised time 1.0, which is the end of the clip whatever its length in seconds.
  animator->Play(animator->currentStateName(), 0, 1.0f);
}

void CharacterAnimatorUtility::SwapClip(Animator& animator, const std::string& oldClip, const std::string& newClip,
                                        float newClipLength) {
  // The snapshot has to be taken before the controller is detached below, since the rebind resets
  // the values it reads.
  const AnimatorParameters kept(animator);
  auto* over = dynamic_cast<AnimatorOverrideController*>(animator.runtimeAnimatorController.get());
  if (over == nullptr) {
    D::Error("AnimatorController is not an override, must be an override to set new animations", &animator);
    return;
  }
  // A clip can be replaced if it already has an override or if some state of the base controller
  // plays it. For example, a base state playing "a" lets "a" be swapped even before its first
  // override.
  bool known = over->Find(oldClip) != nullptr;
  if (const AnimatorController* base = over->runtimeAnimatorController.get(); base != nullptr && !known)
    for (const AnimatorStateData& state : base->states) known = known || state.clip == oldClip;
  if (known) {
    over->Set(oldClip, newClip, newClipLength);
    animator.SetController(nullptr);
    animator.SetController(over);
  }
  // With an unknown clip nothing was reattached and nothing is logged; this then writes back the
  // values just read.
  kept.RestoreToAnimator(animator);
}
