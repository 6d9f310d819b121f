#pragma once

#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/Prelude.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavFaceHolder.h"

// The geometry under a transform and the characters of the scene, gathered once, on the first ask.
struct CharacterNavSearch {
  bool gathered = false;
  std::vector<Ref<GeoChunk>> geoChunks;
  std::vector<Ref<NavFaceHolder>> navFaceHolders;
  std::vector<Ref<BaseCharacterLocomotion>> characters;

  void GatherOnce(Transform* root);

  // Whether the test holds for any gathered face; inactive or disabled geometry counts only when asked to.
  template <class FaceTest>
  bool AnyFace(bool includeInactive, const FaceTest& test) const {
    for (const Ref<GeoChunk>& handle : geoChunks) {
      const GeoChunk* chunk = handle.get();
      if (chunk == nullptr || (!includeInactive && !chunk->isActiveAndEnabled())) continue;
      for (const GeoFaceNavPair& pair : chunk->geoFaceNavPairs)
        if (pair.navFace != nullptr && test(pair.navFace)) return true;
    }
    for (const Ref<NavFaceHolder>& handle : navFaceHolders) {
      const NavFaceHolder* holder = handle.get();
      if (holder == nullptr || (!includeInactive && !holder->isActiveAndEnabled())) continue;
      if (holder->navFace() != nullptr && test(holder->navFace())) return true;
    }
    return false;
  }
};
