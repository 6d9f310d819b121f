#pragma once

class BaseCharacterLocomotion;

// What the link-break test must know about another character but that other parts own: whether tap input
// drives it, and whether it is the child. Those parts install the answers; until then every character
// answers no.
struct CharacterRoles {
  using Query = bool (*)(const BaseCharacterLocomotion&);

  static inline Query receivesNavInput = nullptr;
  static inline Query isChild = nullptr;

  static bool ReceivesNavInput(const BaseCharacterLocomotion& character) {
    return receivesNavInput != nullptr && receivesNavInput(character);
  }
  static bool IsChild(const BaseCharacterLocomotion& character) { return isChild != nullptr && isChild(character); }
};
