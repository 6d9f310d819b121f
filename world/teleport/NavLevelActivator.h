#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "core/Prelude.h"

// Shows one of several navigation groups by a growth amount, and puts the simple-locomotion character back
// on a face when the switch took its face away.
class NavLevelActivator : public Component {
 public:
  // Seconds after the scene loads before a switch re-places the character: the start-up switches come
  // before the character has settled on its face.
  static constexpr float REPLACE_CHARACTER_AFTER = 1.0f;

  std::vector<Ref<Transform>> navGroups;
  int lastBucket = -1;  // the group shown; -1 before the first switch

  // Called every frame by the growing props. Amounts past the last group show the last; amounts below zero
  // show the first.
  void SetLevel(float growth);
};

BOOST_DESCRIBE_STRUCT(NavLevelActivator, (), (navGroups))
