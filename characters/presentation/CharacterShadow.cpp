/*
 * While enabled, runs a frame pass that drops a ray from above the feet onto the plane of the
 * current face, puts the shadow mesh where it hits, turns it to lie on that plane and sets its
 * alpha. Start records the alpha the material begins with, and the pass writes a fraction of that
 * value instead of scaling the current one, so fading does not build up from frame to frame.
 */
#include "characters/presentation/CharacterShadow.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/locomotion/CharacterLocomotionUtil.h"
#include "core/logging/D.h"
#include "core/services/FramePassOrder.h"

namespace {

// Off the slanted plane through a stair face, out to where the treads are.
constexpr float kStairsLift = 0.088388346f;
// After the locomotions have placed their characters, before the final-update pass.
constexpr int kShadowPassOrder = FramePassOrder::LocomotionPlacement + 1;

bool IsLadder(const NavFace* face) { return face != nullptr && face->navFaceType == NavFace::NavFaceType::Ladder; }

}  // namespace

void CharacterShadow::Start() {
  if (MeshRenderer* mesh = shadowMesh.get()) _maxAlpha = mesh->material()->color().a;
}

void CharacterShadow::OnEnable() {
  // The callback captures this, so OnDisable has to remove the pass, or it would go on running for
  // a disabled or destroyed component.
  _pass = Runtime::Current().AddFramePass(FramePass::AfterLateUpdate, kShadowPassOrder, [this] { PlaceAfterUpdates(); });
}

void CharacterShadow::OnDisable() {
  Runtime::Current().RemoveFramePass(_pass);
  _pass = 0;
}

Plane CharacterShadow::GetShadowPlane() const {
  const BaseCharacterLocomotion* locomotion = characterLocomotion.get();
  if (locomotion == nullptr) return Plane(Vector3::up, transform()->position());
  const LocoStep& step = locomotion->currentStep();
  const NavFace* face = step.currentFace();
  if (face == nullptr) return Plane(locomotion->transform()->up(), locomotion->transform()->position());
  Vector3 point = face->worldPosition + CharacterLocomotionUtil::GetDepthOffsetForStep(step);
  Vector3 normal = locomotion->transform()->up();
  if (face->navFaceType == NavFace::NavFaceType::Stairs) {
    // The normal leans halfway between the face's own up and forward axes. Lifting by 0.0884 along
    // it moves the point 0.0625 on each of the two, as 0.0884 times 0.7071 is 0.0625.
    normal = (face->worldRotation * Vector3(0, 1, 1)).normalized();
    point += kStairsLift * normal;
  }
  return Plane(normal, point);
}

float CharacterShadow::GetStrength() const {
  const BaseCharacterLocomotion* locomotion = characterLocomotion.get();
  if (locomotion == nullptr) return 1.0f;
  const LocoStep& step = locomotion->currentStep();
  const bool from = IsLadder(step.start.face);
  const bool to = IsLadder(step.end.face);
  const float p = step.progress;
  if (from && to) return 0.0f;
  // Onto a ladder, progress 0.25 gives 0.5 and anything from 0.5 on gives 0. Off a ladder it
  // mirrors: 0.5 gives 0 and 0.75 gives 0.5.
  if (to) return Mathf::Clamp01(1.0f - 2.0f * p);
  if (from) return Mathf::Clamp01(2.0f * p - 1.0f);
  return 1.0f;
}

Vector3 CharacterShadow::FootPoint() const {
  const Transform* left = leftFoot.get();
  const Transform* right = rightFoot.get();
  if (left != nullptr && right != nullptr) return (left->position() + right->position()) * 0.5f;
  if (left != nullptr || right != nullptr) return (left != nullptr ? left : right)->position();
  // Reads characterLocomotion without a check, so callers must have made sure it is set, as
  // PlaceAfterUpdates does.
  return characterLocomotion->transform()->position();
}

void CharacterShadow::PlaceAfterUpdates() {
  BaseCharacterLocomotion* locomotion = characterLocomotion.get();
  MeshRenderer* mesh = shadowMesh.get();
  if (locomotion == nullptr || mesh == nullptr) {
    if (!_reported) D::Error("Character", "A character shadow needs its locomotion and shadow mesh", gameObject());
    _reported = true;
    return;
  }
  const Plane plane = GetShadowPlane();
  const Vector3 up = locomotion->transform()->up();
  Vector3 foot = FootPoint();
  // Starting one up vector above the feet lets feet that dip slightly below the plane still hit
  // it. On a miss the shadow stays at the foot point.
  const Ray down(foot + up, -up);
  if (float enter = 0.0f; plane.Raycast(down, enter)) foot = down.GetPoint(enter);

  Transform* shadow = mesh->transform();
  shadow->SetPosition(foot - depthOffset * CharacterLocomotionUtil::CameraForward());
  const Vector3 along = Vector3::ProjectOnPlane(locomotion->transform()->forward(), plane.normal);
  // A forward that is parallel to the normal projects to almost nothing and gives no direction, so
  // the last rotation is kept.
  if (along.sqrMagnitude() > 1e-8f)
    shadow->SetRotation(Quaternion::LookRotation(along, plane.normal) * Quaternion::AngleAxis(90.0f, Vector3::left));

  Material* material = mesh->material();
  Color color = material->color();
  color.a = _maxAlpha * GetStrength();
  material->SetColor(color);
}
