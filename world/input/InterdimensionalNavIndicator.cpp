/*
 * Sorts the level's faces into two lists at start, by whether their owner sits under the sun or
 * the moon transform, and uses the lists to choose the render queue of a ping. The lists are
 * filled once, so a face created later is in neither.
 */
#include "world/input/InterdimensionalNavIndicator.h"

#include <algorithm>

#include "world/blocks/GeoChunk.h"
#include "world/nav/NavFaceHolder.h"

namespace {

// The transform itself or one of its ancestors.
bool IsUnder(const Transform* transform, const Transform* root) {
  return transform != nullptr && root != nullptr && (transform == root || transform->IsChildOf(root));
}

bool Holds(const std::vector<NavFace*>& list, const NavFace* face) {
  return std::find(list.begin(), list.end(), face) != list.end();
}

}  // namespace

void InterdimensionalNavIndicator::Start() {
  NavIndicator::Start();
  if (ParticleSystem* effect = worldSpaceParticle.get(); effect != nullptr && effect->sharedMaterial() != nullptr)
    sharedMaterial = effect->material();  // the particles' own copy, put in place of the shared one
  sunList.clear();
  moonList.clear();
  // Faces come from two sources, the chunks' face pairs and the standalone holders, and both are
  // filed by their owner's transform.
  for (GeoChunk* chunk : FindObjectsOfType<GeoChunk>())
    for (const GeoFaceNavPair& pair : chunk->geoFaceNavPairs) File(pair.navFace, chunk->transform());
  for (NavFaceHolder* holder : FindObjectsOfType<NavFaceHolder>()) File(holder->navFace(), holder->transform());
}

void InterdimensionalNavIndicator::File(NavFace* face, const Transform* owner) {
  if (face == nullptr) return;
  // The sun root is tested first, so an owner under both roots counts as sun. An owner under
  // neither is not filed.
  if (IsUnder(owner, sunTransform.get()))
    sunList.push_back(face);
  else if (IsUnder(owner, moonTransform.get()))
    moonList.push_back(face);
}

void InterdimensionalNavIndicator::PlayNavPing(NavFace* face) {
  // The queue is set before the base class starts the particles. A face in neither list leaves the
  // queue of the previous ping in place.
  if (Material* material = sharedMaterial.get()) {
    if (Holds(sunList, face))
      material->renderQueue = sunQueue;
    else if (Holds(moonList, face))
      material->renderQueue = moonQueue;
  }
  NavIndicator::PlayNavPing(face);
}
