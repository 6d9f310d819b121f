#pragma once

#include "engine/content/Asset.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  float length = 0.0f;          // seconds
  float normalizedTime = 0.0f;  // 0 at entry, 1 at the end of one play of the clip
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& name) const;
};

// Attached to a state of a controller; told when the state is entered, each frame it runs, and when it is
// left.
class StateMachineBehaviour : public Asset {
 public:
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator, (void)state, (void)layerIndex;
  }
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator, (void)state, (void)layerIndex;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    (void)animator, (void)state, (void)layerIndex;
  }
};

}  // namespace engine
