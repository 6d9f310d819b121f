#pragma once

#include <vector>

#include "core/Prelude.h"

class BaseCharacterLocomotion;

// Every live character locomotion of the loaded scenes, in the order they woke: navigation answers from it
// which character stands on a face, and a mover which stand on it. The locomotions stand on a higher floor
// and register themselves when they wake.
class NavCharacters {
 public:
  static void Register(Ref<BaseCharacterLocomotion> character);
  static void Unregister(const BaseCharacterLocomotion* character);
  // Destroyed ones are dropped first.
  static const std::vector<Ref<BaseCharacterLocomotion>>& All();
};
