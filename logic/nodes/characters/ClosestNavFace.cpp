/*
 * Linear search over every face registered with the navigation service, measuring from the face's
 * world position, not from its edges.
 */
#include "logic/nodes/characters/ClosestNavFace.h"

#include "world/nav/NavFace.h"
#include "world/nav/NavService.h"

namespace GameLogic {

NavFace* ClosestRegisteredNavFace(const Vector3& point) {
  const NavService* nav = NavService::Instance();
  if (nav == nullptr) return nullptr;
  NavFace* best = nullptr;
  float bestDistance = 0.0f;
  for (NavFace* face : nav->navFaces) {
    if (face == nullptr) continue;
    const float distance = Vector3::Distance(face->worldPosition, point);
    // The null test takes the first face whatever its distance. With distances 3, 2, 2 the third
    // face is returned, because <= lets an equal one replace the best so far.
    if (best == nullptr || distance <= bestDistance) {
      best = face;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace GameLogic
