#pragma once

#include <boost/describe.hpp>

#include "core/Prelude.h"
#include "engine/animation/Animation.h"
#include "movers/mover/MoverLimits.h"

class Mover;

// Plays a clip to a time taken from the input mover's normalised position: a door that opens as a crank
// turns. Polled every frame like the other gears.
class AnimationGearDriver : public Component {
 public:
  Ref<Mover> moverInput;
  Ref<Animation> animationOutput;  // the one on this object when not authored
  bool cycleAnimation = false;     // the time runs on past the range instead of stopping at its ends
  float gearingFactor = 1.0f;
  float lazyFollowFactor = 1.0f;  // 1 follows at once; smaller eases toward the target frame by frame
  float offset = 0.0f;            // seconds
  float rangeStart = -1.0f;       // seconds; negative: the whole clip
  float rangeEnd = -1.0f;
  bool isReverse = false;

  // Editor only: takes this object's animation.
  virtual void Reset();
  void Start() override;
  void OnEnable() override;
  void Update() override;
  // Samples the clip on the animation's object at that time.
  virtual void SetAnimationTime(float time);

  void SwitchMover(Mover* mover);
  void SetLazyFollowFactor(float value) { lazyFollowFactor = value; }

  // The time the input asks for now.
  float GetAnimationTime() const;
  float animationTime() const { return _animationTime; }

 protected:
  // The input's position in its range, 0 at its start (also for a range of zero size).
  float NormalisedInput() const;

  MoverLimits::MotionType _inputMotionType = MoverLimits::MotionType::Translate;
  float _animationTime = 0.0f;
};

BOOST_DESCRIBE_STRUCT(AnimationGearDriver, (),
                      (moverInput, animationOutput, cycleAnimation, gearingFactor, lazyFollowFactor, offset, rangeStart,
                       rangeEnd, isReverse))
