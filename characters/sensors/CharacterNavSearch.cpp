/*
 * Fills the lists on the first call and leaves them alone afterwards, so objects created later are
 * not found.
 */
#include "characters/sensors/CharacterNavSearch.h"


void CharacterNavSearch::GatherOnce(Transform* root) {
  if (gathered) return;
  gathered = true;
  if (root != nullptr) {
    // Inactive components are gathered too, since AnyFace decides at each ask whether they count.
    for (GeoChunk* chunk : root->gameObject()->GetComponentsInChildren<GeoChunk>(true)) geoChunks.emplace_back(chunk);
    for (NavFaceHolder* holder : root->gameObject()->GetComponentsInChildren<NavFaceHolder>(true))
      navFaceHolders.emplace_back(holder);
  }
  for (BaseCharacterLocomotion* character : Runtime::Current().FindObjectsOfType<BaseCharacterLocomotion>())
    characters.emplace_back(character);
}
