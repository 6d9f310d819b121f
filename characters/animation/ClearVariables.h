#pragma once

#include <boost/describe/class.hpp>

#include "engine/animation/StateMachineBehaviour.h"

// Entering its state sets the eight step booleans false.
class ClearVariables : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

BOOST_DESCRIBE_STRUCT(ClearVariables, (), ())
