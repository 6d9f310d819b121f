#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorParameterKind { Float, Int, Bool, Trigger };
BOOST_DESCRIBE_ENUM(AnimatorParameterKind, Float, Int, Bool, Trigger)

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
BOOST_DESCRIBE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameter {
  std::string name;
  AnimatorParameterKind kind = AnimatorParameterKind::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};
BOOST_DESCRIBE_STRUCT(AnimatorParameter, (), (name, kind, defaultFloat, defaultInt, defaultBool))

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorCondition, (), (parameter, mode, threshold))

// A state plays one clip; its behaviours are registered type names, made anew for every animator.
struct AnimatorStateData {
  std::string name;
  std::string clip;    // clip name, which an override controller may replace
  float length = 1.0f;  // seconds of the clip
  bool loop = false;
  float speed = 1.0f;
  std::vector<std::string> behaviours;
};
BOOST_DESCRIBE_STRUCT(AnimatorStateData, (), (name, clip, length, loop, speed, behaviours))

// From a state ("Any" for every state) to another, when every condition holds and, with an exit time, once
// the state's normalised time has reached it.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  bool canTransitionToSelf = false;
};
BOOST_DESCRIBE_STRUCT(AnimatorTransition, (), (from, to, conditions, hasExitTime, exitTime, canTransitionToSelf))

// What an animator runs: a controller, or an override of one.
class RuntimeAnimatorController : public Asset {};

class AnimatorController : public RuntimeAnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateData> states;
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;

  const AnimatorStateData* FindState(const std::string& stateName) const;
};
BOOST_DESCRIBE_STRUCT(AnimatorController, (), (parameters, states, defaultState, transitions))

struct ClipOverride {
  std::string original;
  std::string replacement;
  float length = 1.0f;
};
BOOST_DESCRIBE_STRUCT(ClipOverride, (), (original, replacement, length))

// The base controller with some clips replaced by name.
class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  Ref<AnimatorController> runtimeAnimatorController;
  std::vector<ClipOverride> overrides;

  // The replacement for a clip name, or none.
  const ClipOverride* Find(const std::string& clip) const;
  void Set(const std::string& original, const std::string& replacement, float length);
};
BOOST_DESCRIBE_STRUCT(AnimatorOverrideController, (), (runtimeAnimatorController, overrides))

}  // namespace engine
