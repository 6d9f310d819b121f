/*
 * Searches states and clip overrides by name, the first match winning, and compares a state info
 * with a name by hash.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

namespace engine {

const AnimatorStateData* AnimatorController::FindState(const std::string& stateName) const {
  for (const AnimatorStateData& state : states)
    if (state.name == stateName) return &state;
  return nullptr;
}

const ClipOverride* AnimatorOverrideController::Find(const std::string& clip) const {
  for (const ClipOverride& entry : overrides)
    if (entry.original == clip) return &entry;
  return nullptr;
}

// Updates an existing entry in place, because Find stops at the first match and would miss a later
// duplicate.
void AnimatorOverrideController::Set(const std::string& original, const std::string& replacement, float length) {
  for (ClipOverride& entry : overrides)
    if (entry.original == original) {
      entry.replacement = replacement;
      entry.length = length;
      return;
    }
  overrides.push_back(ClipOverride{original, replacement, length});
}

bool AnimatorStateInfo::IsName(const std::string& name) const {
  // The prefix must stay the same as the one Animator::InfoOf hashes.
  return Animator::StringToHash(name) == shortNameHash || Animator::StringToHash("Base Layer." + name) == fullPathHash;
}

}  // namespace engine
