#pragma once

#include <boost/describe/class.hpp>

#include "characters/sensors/CharacterNavSearch.h"

// What props ask: does a character stand on the geometry under a transform. Only the face a character
// counts as standing on matters, and geometry counts whether active or not.
class CharacterNavDetector : public Component {
 public:
  Ref<Transform> transformToSearch;

  bool IsCharacterOnNav(const BaseCharacterLocomotion* character);
  // Any character of the scene.
  bool IsCharacterOnNav();

 private:
  CharacterNavSearch _search;
};

BOOST_DESCRIBE_STRUCT(CharacterNavDetector, (), (transformToSearch))
