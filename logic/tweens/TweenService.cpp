/*
 * Animates transforms with a pool of Tween records and blends camera projections with a separate
 * routine. Each motion method packs its arguments into a Motion and returns an Animate routine,
 * which plans start and end values, claims a record and waits until it completes.
 * TweenServiceUpdate is what advances the records, so a timed motion stands still unless it is
 * called. Records are reused, and the generation number tells a routine whether the record is
 * still its own.
 */
#include "logic/tweens/TweenService.h"

#include "core/RunFlags.h"
#include "core/util/MathUtil.h"
#include "presentation/camera/CameraService.h"
#include "presentation/audio/AudioEventManager.h"

void TweenService::Awake() {
  Service::Awake();
  // GetNextFreeTween makes the same check, so a motion claimed before this point already has a
  // pool and it is not filled twice.
  if (tweens.empty()) FillPool();
}

void TweenService::FillPool() {
  tweens.reserve(initSize);
  for (int i = 0; i < initSize; ++i) tweens.push_back(std::make_unique<Tween>());
}

void TweenService::TweenServiceUpdate() {
  const float deltaTime = Time::deltaTime();
  for (const auto& tween : tweens)
    if (!tween->Complete()) tween->Advance(deltaTime);
}

// Tests only the record at the cursor and does not search the pool. With three records and the
// cursor at 1, a free record returns 1 and moves the cursor to 2; a busy one adds a fourth,
// returns 3 and leaves the cursor where it is.
int TweenService::GetNextFreeTween() {
  if (tweens.empty()) FillPool();
  if (nextFreeMoveTweenIndex < 0 || nextFreeMoveTweenIndex >= static_cast<int>(tweens.size()))
    nextFreeMoveTweenIndex = 0;
  if (tweens[nextFreeMoveTweenIndex]->Complete()) {
    const int taken = nextFreeMoveTweenIndex;
    // The remainder wraps the cursor, so after index 2 of 3 comes 0.
    nextFreeMoveTweenIndex = (nextFreeMoveTweenIndex + 1) % static_cast<int>(tweens.size());
    return taken;
  }
  tweens.push_back(std::make_unique<Tween>());
  return static_cast<int>(tweens.size()) - 1;
}

// No start is given: MakePlan reads it from the target. Parameters are taken by value, so the
// routine keeps its own copy while it waits.
Routine TweenService::MoveTo(TweenParameters parameters, Vector3 to, bool localSpace) {
  return StartMotion(std::move(parameters), Motion{MotionKind::MoveTo, {}, to, localSpace, 0.0f, {}});
}
Routine TweenService::MoveFromTo(TweenParameters parameters, Vector3 from, Vector3 to, bool localSpace) {
  return StartMotion(std::move(parameters), Motion{MotionKind::MoveFromTo, from, to, localSpace, 0.0f, {}});
}
Routine TweenService::MoveToTransform(TweenParameters parameters, Transform* endTransform) {
  return StartMotion(std::move(parameters), Motion{MotionKind::MoveToTransform, {}, {}, true, 0.0f, endTransform});
}
// The direction travels in the Motion's end-value slot and the distance in its amount.
Routine TweenService::MoveInDirection(TweenParameters parameters, Vector3 direction, float distance) {
  return StartMotion(std::move(parameters), Motion{MotionKind::MoveInDirection, {}, direction, true, distance, {}});
}
Routine TweenService::RotateTo(TweenParameters parameters, Vector3 to) {
  return StartMotion(std::move(parameters), Motion{MotionKind::RotateTo, {}, to, true, 0.0f, {}});
}
Routine TweenService::RotateFromTo(TweenParameters parameters, Vector3 from, Vector3 to) {
  return StartMotion(std::move(parameters), Motion{MotionKind::RotateFromTo, from, to, true, 0.0f, {}});
}
Routine TweenService::RotateAngleAxis(TweenParameters parameters, float angle, Vector3 axis) {
  return StartMotion(std::move(parameters), Motion{MotionKind::RotateAngleAxis, {}, axis, true, angle, {}});
}
// Takes the same arguments as RotateAngleAxis, but scales the angle over time instead of blending
// to an end rotation, so it can make more than one turn.
Routine TweenService::RotateThroughAngleAxis(TweenParameters parameters, float angle, Vector3 axis) {
  return StartMotion(std::move(parameters), Motion{MotionKind::RotateThroughAngleAxis, {}, axis, true, angle, {}});
}
Routine TweenService::ScaleTo(TweenParameters parameters, Vector3 to) {
  return StartMotion(std::move(parameters), Motion{MotionKind::ScaleTo, {}, to, true, 0.0f, {}});
}
Routine TweenService::ScaleFromTo(TweenParameters parameters, Vector3 from, Vector3 to) {
  return StartMotion(std::move(parameters), Motion{MotionKind::ScaleFromTo, from, to, true, 0.0f, {}});
}

namespace {

// The cameras are held as references that are tested again after a wait, since either may be gone
// by then.
Routine BlendProjection(Ref<Camera> current, Ref<Camera> target, float duration) {
  if (current.get() == nullptr || target.get() == nullptr) co_return;
  // Both matrices are read once, so later changes to the target camera do not alter the blend.
  const Matrix4x4 from = current->projectionMatrix();
  const Matrix4x4 to = target->projectionMatrix();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // Time is added before the write, so the last pass reaches the end: with a duration of 1 and
    // frames of 0.4, the factors are 0.4, 0.8 and 1.
    elapsed += Time::deltaTime();
    Camera* camera = current.get();
    if (camera == nullptr) co_return;
    camera->SetProjectionMatrix(MathUtil::MatrixLerp(from, to, Mathf::Clamp01(elapsed / duration)));
    camera->orthographic = false;
    co_await NextFrame{};
  }
}

}  // namespace

Routine TweenService::TweenCamera(GameObject* targetCameraGO, float duration) {
  Camera* current = CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : Camera::current();
  // A missing object or camera gives a null target, and the blend then ends at once without
  // changing anything.
  Camera* target = targetCameraGO != nullptr ? targetCameraGO->GetComponent<Camera>() : nullptr;
  return BlendProjection(current, target, duration);
}

Routine TweenService::StartMotion(TweenParameters parameters, Motion motion) {
  return Animate(this, std::move(parameters), std::move(motion));
}

// Works out the tween type and its end points from the target's present pose. False means there is
// nothing to play, and the caller then claims no record.
bool TweenService::MakePlan(const Motion& motion, const Transform& target, Plan& plan) {
  const Transform* parent = target.parent();
  const Tween::Type translation = motion.localSpace ? Tween::Type::LocalTransform : Tween::Type::Transform;
  switch (motion.kind) {
    case MotionKind::MoveTo:
      plan = {translation, motion.localSpace ? target.localPosition() : target.position(), motion.to};
      return true;
    case MotionKind::MoveFromTo:
      plan = {translation, motion.from, motion.to};
      return true;
    case MotionKind::MoveToTransform: {
      const Transform* end = motion.endTransform.get();
      if (end == nullptr) {
        D::Error("Tween", "MoveToTransform has no end transform for", target.gameObject()->name);
        return false;
      }
      // The end position is converted once and not followed afterwards. With an unrotated,
      // unscaled parent at (10, 0, 0), an end at (12, 0, 0) becomes (2, 0, 0).
      const Vector3 to = parent != nullptr ? parent->InverseTransformPoint(end->position()) : end->position();
      plan = {Tween::Type::LocalTransform, target.localPosition(), to};
      return true;
    }
    case MotionKind::MoveInDirection: {
      // Normalising leaves the amount alone to set the length: (0, 0, 5) with an amount of 3 and
      // no parent moves the target 3 along z.
      const Vector3 world = motion.to.normalized();
      const Vector3 local = parent != nullptr ? parent->InverseTransformDirection(world) : world;
      plan = {Tween::Type::LocalTransform, target.localPosition(), target.localPosition() + local * motion.amount};
      return true;
    }
    case MotionKind::RotateTo:
      plan = {Tween::Type::RotateFromTo, target.localEulerAngles(), motion.to};
      return true;
    case MotionKind::RotateFromTo:
      plan = {Tween::Type::RotateFromTo, motion.from, motion.to};
      return true;
    case MotionKind::RotateAngleAxis: {
      // Multiplying on the left turns about an axis given in the parent's space.
      const Quaternion end = Quaternion::AngleAxis(motion.amount, motion.to) * target.localRotation();
      plan = {Tween::Type::RotateFromTo, target.localEulerAngles(), end.eulerAngles()};
      return true;
    }
    case MotionKind::RotateThroughAngleAxis:
      // The two zero vectors are unused by this type, which works from the angle, the axis and the
      // rotation recorded by Initalise.
      plan = {Tween::Type::RotateThroughAngleAxis, Vector3::zero, Vector3::zero, motion.amount, motion.to};
      return true;
    case MotionKind::ScaleTo:
      plan = {Tween::Type::Scale, target.localScale(), motion.to};
      return true;
    case MotionKind::ScaleFromTo:
      plan = {Tween::Type::Scale, motion.from, motion.to};
      return true;
  }
  return false;
}

Routine TweenService::Animate(Ref<TweenService> service, TweenParameters parameters, Motion motion) {
  TweenService* self = service.get();
  Transform* target = parameters.target.get();
  if (self == nullptr) co_return;
  if (target == nullptr) {
    D::Error("Tween", "A tween has no target; nothing moves");
    co_return;
  }
  Plan plan;
  // Planning comes before claiming, so a failed plan leaves the pool untouched.
  if (!MakePlan(motion, *target, plan)) co_return;
  const int index = self->GetNextFreeTween();
  Tween& claimed = *self->tweens[static_cast<std::size_t>(index)];
  // With no duration, or in fast-forward, the record is complete on return. The loop below then
  // ends on its first pass without a wait, and the target is already at its end.
  claimed.Initalise(plan.type, target, parameters.curve, plan.from, plan.to, parameters.duration, plan.angle,
                    plan.axis);
  // Read after Initalise, which raises the number; an earlier reading would never match this
  // claim.
  const int generation = claimed.generation();
  PlayAudioStartEvent(parameters);
  while (true) {
    // The service and the record are fetched anew after each wait, because the service may have
    // gone in the meantime.
    self = service.get();
    if (self == nullptr) co_return;
    const Tween& tween = *self->tweens[static_cast<std::size_t>(index)];
    // A record claimed again by a later motion means this one has completed.
    if (tween.Complete() || tween.generation() != generation) {
      PlayAudioStopEvent(parameters);
      co_return;
    }
    // The value sent is the clamped curve output, not the share of time passed: a curve that gives
    // 0.8 at half time sends 0.8.
    UpdateAudioParameter(parameters, tween.progress());
    co_await NextFrame{};
  }
}

namespace {

GameObject* SoundObjectOf(const TweenParameters& parameters) {
  // Motions that jump to their end make no sound. The negated test also rejects a duration that is
  // not a number.
  if (RunFlags::FASTFORWARD || !(parameters.duration > 0.0f)) return nullptr;
  const Transform* target = parameters.target.get();
  return target != nullptr ? target->gameObject() : nullptr;
}

}  // namespace

void TweenService::PlayAudioStartEvent(const TweenParameters& parameters) {
  if (parameters.audioStartEvent.empty()) return;
  if (GameObject* object = SoundObjectOf(parameters)) AudioEventManager::PostEvent(parameters.audioStartEvent, object);
}

// Also called when the record has passed to a later motion, so losing the record does not skip the
// stop sound.
void TweenService::PlayAudioStopEvent(const TweenParameters& parameters) {
  if (parameters.audioStopEvent.empty()) return;
  if (GameObject* object = SoundObjectOf(parameters)) AudioEventManager::PostEvent(parameters.audioStopEvent, object);
}

void TweenService::UpdateAudioParameter(const TweenParameters& parameters, float progress) {
  if (parameters.audioPositionParameter.empty()) return;
  if (GameObject* object = SoundObjectOf(parameters))
    AudioEventManager::PostRTPC(parameters.audioPositionParameter, progress, object);
}
