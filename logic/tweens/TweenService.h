#pragma once

#include <memory>
#include <vector>

#include "core/services/Service.h"
#include "logic/tweens/Tween.h"

// Moves, turns and scales scene objects for level scripts. Each routine claims a pooled tween, posts the
// start sound, feeds the progress to a sound parameter every frame and posts the stop sound once the tween
// completes. With no duration, or while fast-forwarding, a motion ends inside the call that starts it,
// without sound.
class TweenService : public Service<TweenService> {
 public:
  static constexpr int initSize = 50;

  // Records keep their place for the life of the service: running routines find theirs by index.
  std::vector<std::unique_ptr<Tween>> tweens;
  int nextFreeMoveTweenIndex = 0;  // round-robin cursor

  void Awake() override;
  void Update() override { TweenServiceUpdate(); }
  void TweenServiceUpdate();

  // The record under the cursor when it is free (the cursor moves on), else a new one appended.
  int GetNextFreeTween();

  Routine MoveTo(TweenParameters parameters, Vector3 to, bool localSpace);
  Routine MoveFromTo(TweenParameters parameters, Vector3 from, Vector3 to, bool localSpace);
  // To the end transform's world position, in the target parent's space.
  Routine MoveToTransform(TweenParameters parameters, Transform* endTransform);
  // Along a world direction (normalised), distance units.
  Routine MoveInDirection(TweenParameters parameters, Vector3 direction, float distance);
  Routine RotateTo(TweenParameters parameters, Vector3 to);
  Routine RotateFromTo(TweenParameters parameters, Vector3 from, Vector3 to);
  // To the given turn applied after the current local rotation, the shorter way round.
  Routine RotateAngleAxis(TweenParameters parameters, float angle, Vector3 axis);
  // Turns through the whole angle about the axis, before the initial local rotation; more than half a
  // revolution is followed in full.
  Routine RotateThroughAngleAxis(TweenParameters parameters, float angle, Vector3 axis);
  Routine ScaleTo(TweenParameters parameters, Vector3 to);
  Routine ScaleFromTo(TweenParameters parameters, Vector3 from, Vector3 to);
  // Blends the current camera's projection to that of the camera on targetCameraGO, without a pooled tween;
  // it does not test fast-forward. Ends at once when either camera is missing.
  Routine TweenCamera(GameObject* targetCameraGO, float duration);

  // Sound hooks: only outside fast-forward, with a positive duration and a name set; on the target's object.
  static void PlayAudioStartEvent(const TweenParameters& parameters);
  static void PlayAudioStopEvent(const TweenParameters& parameters);
  static void UpdateAudioParameter(const TweenParameters& parameters, float progress);

 private:
  enum class MotionKind {
    MoveTo,
    MoveFromTo,
    MoveToTransform,
    MoveInDirection,
    RotateTo,
    RotateFromTo,
    RotateAngleAxis,
    RotateThroughAngleAxis,
    ScaleTo,
    ScaleFromTo,
  };
  // A motion as asked for; start and end values are taken from the target when the routine first steps.
  struct Motion {
    MotionKind kind = MotionKind::MoveTo;
    Vector3 from;
    Vector3 to;
    bool localSpace = false;
    float amount = 0.0f;  // distance or angle
    Ref<Transform> endTransform;
  };
  struct Plan {
    Tween::Type type = Tween::Type::Transform;
    Vector3 from;
    Vector3 to;
    float angle = 0.0f;
    Vector3 axis = Vector3::up;
  };

  Routine StartMotion(TweenParameters parameters, Motion motion);
  static bool MakePlan(const Motion& motion, const Transform& target, Plan& plan);
  static Routine Animate(Ref<TweenService> service, TweenParameters parameters, Motion motion);
  void FillPool();
};
