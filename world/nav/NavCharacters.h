#pragma once

#include <vector>

#include "core/Prelude.h"

class BaseCharacterLocomotion;

// Every live character locomotion of the loaded scenes, in the order they woke: a mover answers from it which
// characters stand on it. (Navigation's own character queries read the characters it collected when it
// initialised.) The locomotions stand on a higher floor and register themselves when they wake.
class NavCharacters {
 public:
  static void Register(Ref<BaseCharacterLocomotion> character);
  static void Unregister(const BaseCharacterLocomotion* character);
  // Destroyed ones are dropped first.
  static const std::vector<Ref<BaseCharacterLocomotion>>& All();
};
