#pragma once

#include <boost/describe.hpp>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Plays a clip on the clip player (legacy path) or a state of the animator below the target, from startTime to
// endTime, and waits for it.
class PlayAnimation : public TaskNode {
 public:
  enum class Timings { Speed = 0, Duration = 1 };

  Ref<GameObject> targetObject;  // must be set
  bool useLegacyAnimation = false;
  Ref<AnimationClip> clip;    // must be set
  int selectedClipIndex = 0;  // editor only
  bool reverse = false;
  float startTime = 0.0f;  // seconds
  float endTime = 1.0f;
  Timings timing = Timings::Speed;
  float speed = 1.0f;
  float duration = 1.0f;      // seconds, with the Duration timing
  std::string animationName;  // the animator state
  bool canAnimate = true;     // cleared when the sequencer starts and nothing is found to animate
  bool moveToIdleOnCompletion = true;

  // Finds what to animate, once the sequencer starts.
  void OnInit() override;
  void OnExecute() override;
  void Tick() override;
  void FastForwardExecute() override;
  std::string info() const override;

 private:
  enum class Path { None, Legacy, Animator };

  Ref<Animation> _animation;
  Ref<Animator> _animator;
  std::string _clipName;
  Path _path = Path::None;
};

// Makes a clip the clip player's default clip.
class SetDefaultAnimationClip : public TaskNode {
 public:
  Ref<Animation> animationComponent;  // must be set
  Ref<AnimationClip> animationClip;   // must be set

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return "SetDefaultClip"; }
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_ENUM(PlayAnimation::Timings, Speed, Duration)
BOOST_DESCRIBE_STRUCT(PlayAnimation, (),
                      (targetObject, useLegacyAnimation, clip, selectedClipIndex, reverse, startTime, endTime, timing,
                       speed, duration, animationName, canAnimate, moveToIdleOnCompletion))
BOOST_DESCRIBE_STRUCT(SetDefaultAnimationClip, (), (animationComponent, animationClip))
}  // namespace GameLogic
