/*
 * Turns growth into a group index, shows that group alone, then re-places a character left without
 * a face.
 */
#include "world/teleport/NavLevelActivator.h"

#include <algorithm>
#include <cmath>

#include "characters/locomotion/CharacterLocomotion.h"
#include "core/logging/D.h"
#include "world/nav/NavService.h"

void NavLevelActivator::SetLevel(float growth) {
  if (navGroups.empty()) {
    D::Error("Nav", "NavLevelActivator has no nav groups", this);
    return;
  }
  const int last = static_cast<int>(navGroups.size()) - 1;
  const float floored = std::isnan(growth) ? 0.0f : std::floor(growth);
  // With three groups, 1.7 gives 1, -0.5 floors to -1 and gives 0, and 5 gives 2. Comparing as
  // floats first keeps large positive growth out of the int cast.
  const int bucket = floored >= static_cast<float>(last) ? last : std::max(0, static_cast<int>(floored));
  if (bucket == lastBucket) return;

  for (const Ref<Transform>& group : navGroups)
    if (Transform* held = group.get()) held->gameObject()->SetActive(false);
  if (Transform* shown = navGroups[static_cast<std::size_t>(bucket)].get())
    shown->gameObject()->SetActive(true);
  else
    D::Error("Nav", "NavLevelActivator: nav group " + std::to_string(bucket) + " is missing", this);
  // Stored even when the group is missing, so the error is logged once per switch, not on every
  // call.
  lastBucket = bucket;

  if (Time::timeSinceLevelLoad() < REPLACE_CHARACTER_AFTER) return;
  CharacterLocomotion* character = FindObjectOfType<CharacterLocomotion>();
  if (character == nullptr || character->currentFace() != nullptr) return;
  if (NavService* nav = NavService::Instance())
    character->Teleport(nav->GetNavClosestToWorldPoint(character->transform()->position()),
                        static_cast<Transform*>(nullptr));
}
