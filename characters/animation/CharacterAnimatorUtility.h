#pragma once

#include <string>
#include <string_view>

#include "core/Prelude.h"

namespace engine {
class Animator;
}
struct LocoStepAnimParams;
struct LocoWalkAnimParams;

// The ids of the character animator parameters and the setters that write them: the code's side of the
// contract with the character animator controllers.
class CharacterAnimatorUtility {
 public:
  // The engine's id of the name, remembered for HashToString.
  static int StringToHash(std::string_view name);
  // The remembered name of an id; empty when none was made here.
  static std::string HashToString(int id);

  static inline const int destFlat = StringToHash("destFlat");
  static inline const int destStairs = StringToHash("destStairs");
  static inline const int destLadder = StringToHash("destLadder");
  static inline const int originFlat = StringToHash("originFlat");  // never written
  static inline const int originStairs = StringToHash("originStairs");
  static inline const int originLadder = StringToHash("originLadder");
  static inline const int currentFlat = StringToHash("_cFlat");
  static inline const int currentStairs = StringToHash("_cStairs");
  static inline const int currentLadder = StringToHash("_cLadder");
  static inline const int walk = StringToHash("walk");
  static inline const int idle = StringToHash("idle");
  static inline const int upwards = StringToHash("upwards");
  static inline const int reset = StringToHash("reset");
  static inline const int custom = StringToHash("custom");
  static inline const int plinthKneel = StringToHash("plinthKneel");
  static inline const int scrubanim = StringToHash("scrubanim");
  static inline const int endscrub = StringToHash("endscrub");
  static inline const int animSpeed = StringToHash("animSpeed");
  static inline const int customToIdle = StringToHash("customToIdle");

  // Developer aid: the locomotion that watches a parameter publishes its animator and the id here.
  static inline Ref<Animator> watchAnimator;
  static inline int watchFlag = 0;
  // Publishes the animator and the id of the parameter named; an empty name publishes nothing.
  static void Watch(Animator* animator, const std::string& parameterName);

  // Writes the boolean (always, so the animator hears every step), then remembers the value. A missing
  // animator writes nothing.
  static void SetAnimParam(Animator* animator, bool& currValue, bool newValue, int paramId);
  static void SetStepAnimParams(Animator* animator, LocoStepAnimParams& currentParams,
                                const LocoStepAnimParams& stepParams);
  static void SetWalkAnimParams(Animator* animator, LocoWalkAnimParams& currentParams,
                                const LocoWalkAnimParams& walkParams);
  static void SetAnimTrigger(Animator* animator, int triggerId);
  static void ResetAnimTrigger(Animator* animator, int triggerId);
  // The current state jumps to the end of its clip, so the next step's state starts afresh.
  static void JumpToEndOfState(Animator* animator);

  // Replaces a clip of the animator's override controller, keeping the parameters across the rebind. Logs
  // and changes nothing when the controller is not an override.
  static void SwapClip(Animator& animator, const std::string& oldClip, const std::string& newClip, float newClipLength);
};
