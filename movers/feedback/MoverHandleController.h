#pragma once

#include <boost/describe.hpp>
#include <string>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"

class Mover;

// Retracts a mover's handles with a clip and a sound while the mover is locked, and opens them again when it
// is free. Sits on a child of the mover. The first two frames are silent, so a lock made as the level opens
// makes no sound.
class MoverHandleController : public Component {
 public:
  Ref<Animation> handleAnimation;
  Ref<AnimationClip> openAnimationClip;
  Ref<AnimationClip> closeAnimationClip;
  std::string expandAudioEvent = "handle_default_expand";
  std::string retractAudioEvent = "handle_default_retract";
  Ref<Mover> mover;  // the parent object's mover when not authored

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Closes the handles of a locked mover and opens those of a free one; instant shows the end pose at once,
  // without sound.
  void UpdateHandles(bool instant);
  // The clip's state shown at its end at once, every other clip stopped.
  void SampleAnimation(AnimationClip* clip);
  void PlayAnimation(AnimationClip* clip);
  void PlayAudio(const std::string& event);

  bool handlesOpen() const { return _handlesOpen; }

 private:
  AnimationState* StateOf(AnimationClip* clip);

  bool _handlesOpen = true;
  int _frameCount = 0;
};

BOOST_DESCRIBE_STRUCT(MoverHandleController, (),
                      (handleAnimation, openAnimationClip, closeAnimationClip, expandAudioEvent, retractAudioEvent,
                       mover))
