#pragma once

class BaseCharacterLocomotion;

// What the locomotions must know about a character but that other parts own: whether tap input drives it,
// whether it is the child, and whether it is the wolf (which walks every step by code). Those parts install
// the answers; until then every character answers no.
struct CharacterRoles {
  using Query = bool (*)(const BaseCharacterLocomotion&);

  static inline Query receivesNavInput = nullptr;
  static inline Query isChild = nullptr;
  static inline Query isWolf = nullptr;

  static bool ReceivesNavInput(const BaseCharacterLocomotion& character) {
    return receivesNavInput != nullptr && receivesNavInput(character);
  }
  static bool IsChild(const BaseCharacterLocomotion& character) { return isChild != nullptr && isChild(character); }
  static bool IsWolf(const BaseCharacterLocomotion& character) { return isWolf != nullptr && isWolf(character); }
};
