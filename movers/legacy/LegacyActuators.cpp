/*
 * Turns the length of a target vector into something other than plain movement: a visible group, a
 * scale, or a place along a row of targets. Each SetTargetPosition stores the target first, then
 * works from its magnitude, so direction has no effect here. The two remaining components run in
 * FixedUpdate instead, one carrying a 2D body along with a transform and one switching a body
 * between kinematic and dynamic.
 */
#include "movers/legacy/LegacyActuators.h"

#include <cmath>

#include "characters/locomotion/CharacterLocomotion.h"
#include "engine/render/LineRenderer.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"

void DEPRECATED_GearedNavActivator::SetTargetPosition(const Vector3& target) {
  _targetPosition = target;
  // Without groups there is nothing to show (the bucket would be -1).
  if (navGroups.empty()) return;
  const int last = static_cast<int>(navGroups.size()) - 1;
  // With three groups a length of 1.7 gives bucket 1, and 7.2 is held at the last, 2.
  const int bucket = std::min(static_cast<int>(std::floor(target.magnitude())), last);
  // Groups are touched only when the bucket changes; lastBucket starts at -1, so the first call
  // shows one.
  if (bucket != lastBucket) {
    for (const Ref<Transform>& group : navGroups)
      if (Transform* g = group.get()) g->gameObject()->SetActive(false);
    if (Transform* shown = navGroups[static_cast<std::size_t>(bucket)].get()) shown->gameObject()->SetActive(true);
    lastBucket = bucket;
  }
  // Group switching above already works during the first second of a level; only the rescue of the
  // character waits.
  if (Time::timeSinceLevelLoad() < 1.0f) return;
  CharacterLocomotion* locomotion = FindObjectOfType<CharacterLocomotion>();
  NavService* nav = NavService::Instance();
  if (locomotion == nullptr || nav == nullptr || locomotion->currentFace() != nullptr) return;
  if (NavFace* nearest = nav->GetNavClosestToWorldPoint(locomotion->transform()->position()))
    locomotion->Teleport(nearest, static_cast<Transform*>(nullptr));
}

void ScaleActuator::SetTargetPosition(const Vector3& target) {
  _targetPosition = target;
  const float length = target.magnitude();
  // With initScale 1 and scaleFactor 0.5, a length of 2 gives a uniform scale of 2.
  const float scale = initScale + length * scaleFactor;
  transform()->SetLocalScale(Vector3(scale, scale, scale));
  // Set on every call in world space, so a turning parent does not carry the piece's rotation
  // along.
  if (!rotate) transform()->SetRotation(Quaternion::Euler(baseRotation));
  CharacterLocomotion* c = character.get();
  if (!scaleTaviIfOn || c == nullptr) return;
  const NavFace* standing = c->currentFace();
  for (const NavFaceHolder* holder : gameObject()->GetComponentsInChildren<NavFaceHolder>(true))
    if (standing != nullptr && holder->navFace() == standing) {
      // Leaves out initScale and stays within 1 to 3: a length of 4 at factor 0.5 gives 2, and a
      // length of 1 still gives 1.
      const float grown = Mathf::Clamp(length * scaleFactor, 1.0f, 3.0f);
      c->transform()->SetLocalScale(Vector3(grown, grown, grown));
      return;
    }
}

void PosMoveActuator::SetTargetPosition(const Vector3& target) {
  _targetPosition = target;
  if (targetPositions.empty()) return;
  const float s = target.magnitude();
  // The whole part of the length picks the segment and the rest the place in it: 1.25 lies a
  // quarter of the way from target 1 to target 2.
  const int i = std::min(static_cast<int>(std::floor(s)), static_cast<int>(targetPositions.size()) - 1);
  if (i + 1 >= static_cast<int>(targetPositions.size())) return;
  const GameObject* from = targetPositions[static_cast<std::size_t>(i)].get();
  const GameObject* to = targetPositions[static_cast<std::size_t>(i) + 1].get();
  if (from == nullptr || to == nullptr) return;
  const float t = Mathf::Clamp01(s - static_cast<float>(i));
  Transform* self = transform();
  self->SetPosition(Vector3::Lerp(from->transform()->position(), to->transform()->position(), t));
  if (!rotate) self->SetRotation(Quaternion::identity);
  self->SetLocalScale(Vector3::Lerp(from->transform()->localScale(), to->transform()->localScale(), t));
  if (!doLineRenderer) return;
  LineRenderer* line = gameObject()->GetComponent<LineRenderer>();
  if (line == nullptr) return;
  std::vector<Vector3> points;
  // The line runs from initPos, or from the piece itself without one, through targets 0 to i and
  // ends at the piece's new position, so this must follow the move above.
  points.push_back(initPos.get() != nullptr ? initPos->position() : self->position());
  for (int k = 0; k <= i; ++k)
    if (const GameObject* p = targetPositions[static_cast<std::size_t>(k)].get())
      points.push_back(p->transform()->position());
  points.push_back(self->position());
  line->positions = std::move(points);
}

void DEPRECATED_DraggerPhysics2DFollower::FixedUpdate() {
  const Transform* follow = followTransform.get();
  Rigidbody2D* body = rigidBody.get();
  if (follow == nullptr || body == nullptr) return;
  const Vector3 p = follow->position();
  body->MovePosition(Vector2(p.x, p.y));
  body->MoveRotation(follow->localEulerAngles().z);
}

void GravityBlock::FixedUpdate() {
  Rigidbody2D* body = blockRigidBody.get();
  const DEPRECATED_RotatorPhysicsActuator* rotator = parentRotator.get();
  if (body == nullptr || rotator == nullptr) return;
  if (rotator->isMoving()) {
    // The body type is set only on a change, not on each step of a turn.
    if (!body->isKinematic()) body->SetBodyType(RigidbodyType2D::Kinematic);
  } else if (body->isKinematic()) {
    // Velocity is cleared before the body turns dynamic, so the block starts its fall from rest.
    body->SetVelocity(Vector2::zero);
    body->SetBodyType(RigidbodyType2D::Dynamic);
  }
}
