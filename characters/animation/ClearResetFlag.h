#pragma once

#include <boost/describe/class.hpp>

#include "engine/animation/StateMachineBehaviour.h"

// Marks, once its state runs outside a transition, that the reset has been played out. Nothing reads it.
class ClearResetFlag : public engine::StateMachineBehaviour {
 public:
  bool cleared = false;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
  // The stand-in has no separate root-motion pass; the state's update is that pass.
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};

BOOST_DESCRIBE_STRUCT(ClearResetFlag, (), ())
