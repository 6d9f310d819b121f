#pragma once

#include <boost/describe.hpp>

#include "engine/ui/Canvas.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Fades a canvas group to an alpha over a duration of unscaled time, so that it runs in the pause menu.
class CanvasGroupAlphaTween : public TaskNode {
 public:
  Ref<UICanvasGroup> canvasGroup;  // must be set
  AnimationCurve animationCurve;   // no keys: linear
  float destinationAlpha = 1.0f;
  float duration = 1.0f;  // seconds of unscaled time

  void OnExecute() override;
  void Tick() override;
  void FastForwardExecute() override;
  std::string info() const override;

 private:
  // False, with the node in Error, without a group.
  bool Initialise();
  void SetAlpha();

  float _startAlpha = 0.0f;
  float _progress = 0.0f;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CanvasGroupAlphaTween, (), (canvasGroup, animationCurve, destinationAlpha, duration))
}  // namespace GameLogic
