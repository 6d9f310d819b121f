/*
 * Calls one shared function whenever a state carrying this behaviour is left; assigning another
 * function replaces the previous one, and an empty one is skipped.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <functional>

#include "engine/animation/StateMachineBehaviour.h"

// Tells one process-wide listener when its state is left.
class NotifyEndOfAnim : public engine::StateMachineBehaviour {
 public:
  static inline std::function<void()> endDelegate;

  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override {
    (void)animator, (void)state, (void)layerIndex;
    if (endDelegate) endDelegate();
  }
};

BOOST_DESCRIBE_STRUCT(NotifyEndOfAnim, (), ())
