#pragma once

#include <boost/describe.hpp>

#include "logic/nodes/TaskNode.h"
#include "presentation/camera/CameraShake.h"

namespace GameLogic {

// Shakes the camera for a duration, its strength along a severity curve over the normalised time, then puts
// the shaken transform back where it was.
class CameraShakeNode : public TaskNode {
 public:
  Ref<CameraShake> shake;
  float duration = 4.0f;  // seconds of scaled time
  AnimationCurve severityCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  bool shakeRot = true;
  bool shakeTrans = true;
  float maxRotationDeg = 10.0f;
  float maxOffsetTrans = 1.0f;
  float timeScale = 5.0f;

  void OnExecute() override;
  void Tick() override;
  void FastForwardExecute() override { Finish(); }
  std::string info() const override;

 private:
  float _startTime = 0.0f;
  Vector3 _startLocalPosition;
  Quaternion _startLocalRotation;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CameraShakeNode, (),
                      (shake, duration, severityCurve, shakeRot, shakeTrans, maxRotationDeg, maxOffsetTrans, timeScale))
}  // namespace GameLogic
