#include "characters/presentation/HeadInterpolation.h"

namespace {

// The head may look this far off the body's forward (about 62 degrees) before the correction lets go.
constexpr float kLookCone = 0.4722222f;
constexpr float kHeadCone = 0.5f;  // 60 degrees between head and body
constexpr float kMaxLookSqr = 400.0f;

}  // namespace

void HeadInterpolation::Awake() {
  Transform* head = headBone.get();
  if (head == nullptr) return;
  if (Transform* hat = hatBone.get()) hatOffset = head->worldToLocalMatrix() * hat->localToWorldMatrix();
  headUp = transform()->InverseTransformDirection(-head->right());
}

void HeadInterpolation::LateUpdate() {
  Transform* head = headBone.get();
  if (head == nullptr) return;
  const Vector3 look = head->TransformPoint(Vector3(0, 0, 10)) - head->position();
  Quaternion target = head->rotation();
  const Vector3 forward = transform()->forward();
  if (look.sqrMagnitude() < kMaxLookSqr && Vector3::Dot(forward, look.normalized()) > kLookCone &&
      Vector3::Dot(head->forward(), forward) > kHeadCone)
    target = Quaternion::LookRotation(look.normalized(), transform()->TransformDirection(headUp)) *
             Quaternion::AngleAxis(-90.0f, Vector3::forward);
  // Nothing written yet (or a paused first frame): start from the target rather than from a zero rotation.
  const bool first = Quaternion::Dot(prevLookDir, prevLookDir) == 0.0f;
  const Quaternion from = first ? target : prevLookDir;
  head->SetRotation(Quaternion::Lerp(from, target, Mathf::Clamp01(headTurnSpeed * Time::deltaTime())));
  prevLookDir = head->rotation();
}
