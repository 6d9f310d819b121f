#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"

// What one pooled motion animates and how: target, curve over [0, 1], duration and its sound names.
struct TweenParameters {
  Ref<Transform> target;
  AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float duration = 1.0f;  // seconds of scaled game time
  std::string audioStartEvent;         // empty: none
  std::string audioStopEvent;          // empty: none
  std::string audioPositionParameter;  // game parameter fed the progress 0..1; empty: none
};

BOOST_DESCRIBE_STRUCT(TweenParameters, (), (target, curve, duration, audioStartEvent, audioStopEvent,
                                            audioPositionParameter))
