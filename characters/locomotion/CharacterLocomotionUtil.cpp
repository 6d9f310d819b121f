/*
 * Works out how far to shift a character along the camera's view, which way it faces and leans
 * during a step, and whether the step must be broken off. A step's depth offset comes from its two
 * faces, each giving its manual value or the result of a scan over its connected edges, and is
 * then scaled by the camera's forward. The break-off test combines the nav links, the other
 * characters near the destination face and their roles. Nothing is kept between calls: the camera
 * and the nav service are looked up afresh, with a fallback when either is absent.
 */
#include "characters/locomotion/CharacterLocomotionUtil.h"

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "characters/locomotion/CharacterRoles.h"
#include "core/util/MathUtil.h"
#include "presentation/camera/CameraUtil.h"
#include "world/nav/NavService.h"

namespace {

// Compared with squared distances, so two points share a place when they are less than about
// 0.0032 apart.
constexpr float kSameScreenPlace = 0.00001f;

float FaceOffset(const NavFace* face) {
  return CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr);
}

}  // namespace

Vector3 CharacterLocomotionUtil::CameraForward() {
  Camera* camera = nullptr;
  Transform* cameraTransform = nullptr;
  CameraUtil::GetCameraAndCameraTransform(camera, cameraTransform);
  // Without a camera, look along world +z as a camera at rest would.
  return camera != nullptr ? camera->forward() : Vector3::forward;
}

float CharacterLocomotionUtil::CalculateDepthOffsetOfFace(const NavFace* face, bool calculateMaxEdgeDepthOffset,
                                                          const NavFace* ignoreFacesBlockingThisFace) {
  if (face == nullptr) return 0.0f;
  // A manual offset wins even when the caller did not ask for the edge scan.
  if (face->hasManualDepthOffset) return face->manualDepthOffset;
  return calculateMaxEdgeDepthOffset ? GetMaxEdgeDepthOffsetForFace(face, ignoreFacesBlockingThisFace) : 0.0f;
}

float CharacterLocomotionUtil::GetMaxEdgeDepthOffsetForFace(const NavFace* face,
                                                            const NavFace* ignoreFacesBlockingThisFace) {
  if (face == nullptr) return 0.0f;
  const Vector3 forward = CameraForward();
  const NavService* nav = NavService::Instance();
  const NavFace* ignore = ignoreFacesBlockingThisFace;
  // Starting from 0 means neighbours farther from the camera change nothing. With the camera
  // looking along +z, an edge at z 5 joined to one at z 3 gives -2, while one joined to z 6 gives
  // +1 and is dropped by the Min.
  float result = 0.0f;
  for (const NavEdge* a : face->edges)
    for (const NavEdge* b : a->connectedEdges) {
      // Only other faces at the ignored face's screen place are skipped; the ignored face itself
      // still goes on to the link test.
      const NavFace* other = b->navFace;
      if (ignore != nullptr && other != ignore &&
          MathUtil::DistanceSquaredCameraFlattened(other->cameraSpacePosition, ignore->cameraSpacePosition) <
              kSameScreenPlace)
        continue;
      const NavEdgeLink* link = nav != nullptr ? nav->GetLink(a, b) : nullptr;
      // Connected edges without a link count too, as do all of them when there is no nav service.
      const bool counts =
          link == nullptr || link->navLinkType == static_cast<int>(NavEdgeLink::NavLinkType::Flat) ||
          (link->navLinkType == static_cast<int>(NavEdgeLink::NavLinkType::Ladder) &&
           face->navFaceType == NavFace::NavFaceType::Ladder && other->navFaceType == NavFace::NavFaceType::Ladder);
      if (counts) result = Mathf::Min(result, Vector3::Dot(forward, b->worldPosition - a->worldPosition));
    }
  return result;
}

Vector3 CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(float depthOffset) {
  return CameraForward() * depthOffset;
}

Vector3 CharacterLocomotionUtil::GetDepthOffsetForStep(const LocoStep& step) {
  // Between the ends the smaller value holds for the whole step: with offsets -2 and 0 the
  // character stays at -2 until progress reaches 1, then takes 0.
  const float a = FaceOffset(step.start.face);
  const float b = FaceOffset(step.end.face);
  float offset;
  if (step.progress <= 0.0f)
    offset = a;
  else if (step.progress >= 1.0f)
    offset = b;
  else
    offset = Mathf::Min(a, b);
  return CalculatePositionOffsetFromDepthOffset(offset);
}

float CharacterLocomotionUtil::CalculateDepthOffsetFromFaceAToB(const NavFace* faceA, const NavFace* faceB) {
  if (faceA == nullptr || faceB == nullptr) return 0.0f;
  // The first matching pair decides, in the edge order of A and then B. The result keeps its sign,
  // so it is positive when B's edge lies farther from the camera.
  for (const NavEdge* a : faceA->edges)
    for (const NavEdge* b : faceB->edges)
      if (MathUtil::DistanceSquaredCameraFlattened(a->cameraSpacePosition, b->cameraSpacePosition) < kSameScreenPlace)
        return Vector3::Dot(CameraForward(), b->worldPosition - a->worldPosition);
  return 0.0f;
}

void CharacterLocomotionUtil::CalculateDepthOfLocator(const Locator& locator, float& faceY, float& faceDepth) {
  faceY = locator.worldPosition.y;
  // Without a camera the world z serves as depth, in line with the +z fallback of CameraForward.
  Transform* cameraTransform = CameraUtil::GetCameraTransform();
  faceDepth = cameraTransform != nullptr ? cameraTransform->InverseTransformPoint(locator.worldPosition).z
                                         : locator.worldPosition.z;
}

bool CharacterLocomotionUtil::IsCharacterLinkBroken(const BaseCharacterLocomotion& character) {
  const NavService* nav = NavService::Instance();
  if (nav == nullptr) return false;
  const LocoStep& step = character.currentStep();
  const NavFace* end = step.end.face;
  const float progress = step.progress;
  // Past halfway a vanished link no longer matters: the character already stands on the destination.
  if (step.inFirstHalf() && nav->GetLink(step.start.face, end) == nullptr) return true;
  // A standing character driven by nav input blocks the face at any progress, so this comes before
  // the finer tests on moving ones.
  if (const BaseCharacterLocomotion* still = nav->IsAnyCharacterStandingStillOnNavFace(end, &character))
    if (CharacterRoles::ReceivesNavInput(*still)) return true;
  const BaseCharacterLocomotion* other = nav->IsAnyCharacterOnOrMovingAroundNavFace(end, &character);
  if (other == nullptr) return false;
  if (CharacterRoles::ReceivesNavInput(*other)) {
    // Up to halfway a moving character driven by nav input does not break the step; after that it
    // matters only if it is level or ahead.
    if (progress <= 0.5f) return false;
    const LocoStep& otherStep = other->currentStep();
    // The margin lets near ties count as ahead: at progress 0.7 another at 0.696 does, one at 0.69
    // does not. Two walkers that are level therefore each see the other as ahead.
    const bool otherAhead = otherStep.progress >= progress - 0.005f;
    if (!otherAhead) return false;
    const NavFace* destination = character.GetDestination();
    const NavFace* otherDestination = other->GetDestination();
    // Both characters are on the final step of their walks and those walks end on the same face.
    const bool sameLastStep =
        otherDestination == destination && otherStep.end.face == otherDestination && step.end.face == destination;
    auto transition = [](const LocoStep& s) { return s.LadderTransition() || s.StairTransition(); };
    const bool bothClimbing = transition(otherStep) && transition(step) && otherStep.progress <= 0.8f;
    return sameLastStep || bothClimbing;
  }
  // A character without nav input blocks only when it is not the child and its own destination is
  // this face; one merely passing over does not.
  return !CharacterRoles::IsChild(*other) && other->GetDestination() == end;
}

Vector3 CharacterLocomotionUtil::StepUp(const LocoStep& step) {
  const NavFace* s = step.start.face;
  const NavFace* e = step.end.face;
  // Blends over the whole step, so the lean changes gradually even where the facing direction
  // switches at the halfway point.
  if (s != nullptr && e != nullptr)
    return Vector3::Slerp(s->worldRotation * Vector3::up, e->worldRotation * Vector3::up, step.progress);
  if (s != nullptr) return s->worldRotation * Vector3::up;
  if (e != nullptr) return e->worldRotation * Vector3::up;
  return Vector3::up;
}

Vector3 CharacterLocomotionUtil::FlatStepDirection(const LocoStep& step) {
  const NavFace* s = step.start.face;
  const NavFace* e = step.end.face;
  if (s == nullptr || e == nullptr) return Vector3::zero;
  const Vector3 sc = s->worldPosition;
  const Vector3 ec = e->worldPosition;
  // A half without an edge runs to or from its face's centre.
  const Vector3 se = step.start.edge != nullptr ? step.start.edge->worldPosition : sc;
  const Vector3 ee = step.end.edge != nullptr ? step.end.edge->worldPosition : ec;
  auto dir = [](const Vector3& from, const Vector3& to) { return (to - from).normalized(); };
  switch (step.locoStepType) {
    case LocoStep::LocoStepType::Normal:
      // If the first half runs east and the second north, progress 0.5 gives north-east. The edge
      // cases below reverse the half that lies on the door face, since it runs between edge and
      // centre the other way round.
      return Vector3::Slerp(dir(sc, se), dir(ee, ec), step.progress);
    case LocoStep::LocoStepType::StartAtEdge:
      return Vector3::Slerp(dir(se, sc), dir(ee, ec), step.progress);
    case LocoStep::LocoStepType::EndAtEdge:
      return Vector3::Slerp(dir(sc, se), dir(ec, ee), step.progress);
  }
  return Vector3::zero;
}
