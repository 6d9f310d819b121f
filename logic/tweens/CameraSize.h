#pragma once

#include <boost/describe.hpp>

#include "engine/render/Camera.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Changes the orthographic size of the current camera to a target size over a duration along a curve.
class CameraSize : public TaskNode {
 public:
  float targetSize = 10.0f;
  float duration = 1.0f;  // seconds of scaled time
  AnimationCurve animationCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  void OnExecute() override;
  void Tick() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string icon() const override { return "\uF03D"; }

 private:
  Ref<Camera> _camera;
  float _runTime = 0.0f;
  float _fromSize = 0.0f;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CameraSize, (), (targetSize, duration, animationCurve))
}  // namespace GameLogic
