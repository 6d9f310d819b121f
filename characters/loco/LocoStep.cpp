/*
 * Sets up a step between two faces and turns its progress into a world position. The setters fill
 * both halves, the progress, the halfway point and the step type together, so nothing is left over
 * from the previous step. The position is then interpolated within whichever half the progress
 * falls in. The remaining queries compare the faces and accept missing ones.
 */
#include "characters/loco/LocoStep.h"

#include "world/nav/NavFace.h"

const Locator* LocoHalfStep::fromLocator() const {
  if (direction == Direction::ToEdge) return face;
  return edge;
}

const Locator* LocoHalfStep::toLocator() const {
  if (direction == Direction::ToEdge) return edge;
  return face;
}

void LocoStep::SetStep(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace, NavEdge* toFaceEdge,
                       float newProgress, float newHalfwayParam) {
  start.Setup(LocoHalfStep::Direction::ToEdge, fromFace, fromFaceEdge);
  end.Setup(LocoHalfStep::Direction::ToFace, toFace, toFaceEdge);
  progress = newProgress;
  halfwayParam = newHalfwayParam;
  locoStepType = LocoStepType::Normal;
}

// The directions are the reverse of SetStep's, which changes what fromLocator and toLocator return
// for each half.
void LocoStep::SetStepToNavEdge(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace, NavEdge* toFaceEdge,
                                float newProgress, float newHalfwayParam, LocoStepType atEdge) {
  start.Setup(LocoHalfStep::Direction::ToFace, fromFace, fromFaceEdge);
  end.Setup(LocoHalfStep::Direction::ToEdge, toFace, toFaceEdge);
  progress = newProgress;
  halfwayParam = newHalfwayParam;
  locoStepType = atEdge;
}

// Missing data falls back to a face centre, or to the zero vector when both faces are absent. Past
// the two guards both faces and at least one edge exist, so each branch can use one edge when the
// other is null.
Vector3 LocoStep::GetCurrentWorldPosition() const {
  const NavFace* s = start.face;
  const NavFace* e = end.face;
  const NavEdge* se = start.edge;
  const NavEdge* ee = end.edge;
  if (s == nullptr) return e != nullptr ? e->worldPosition : Vector3::zero;
  if (e == nullptr || (se == nullptr && ee == nullptr)) return s->worldPosition;
  Vector3 from;
  Vector3 to;
  float t;
  if (inFirstHalf()) {
    // A halfway point of 0 leaves no first half to divide by.
    t = halfwayParam > 0.0f ? progress / halfwayParam : 1.0f;
    // Leaving from an edge, the first half runs from the origin edge to the destination edge and
    // never visits the origin face's centre.
    if (locoStepType == LocoStepType::StartAtEdge) {
      from = se != nullptr ? se->worldPosition : s->worldPosition;
      to = ee != nullptr ? ee->worldPosition : se->worldPosition;
    } else {
      from = s->worldPosition;
      to = se != nullptr ? se->worldPosition : ee->worldPosition;
    }
  } else {
    // With a halfway point of 0.5, a progress of 0.75 gives t = 0.25 / 0.5 = 0.5, the middle of
    // the second half. A halfway point of 1 would divide by zero, so t is then 1.
    t = halfwayParam < 1.0f ? (progress - halfwayParam) / (1.0f - halfwayParam) : 1.0f;
    const NavEdge* entry = nullptr;
    // The direction from the end edge through the face's centre picks the edge on the opposite
    // side, so the half crosses the whole face. If no such edge is found, the step ends at the
    // centre like a normal one.
    if (locoStepType == LocoStepType::EndAtEdge && ee != nullptr)
      entry = e->GetEdgeClosestToDirection((e->worldPosition - ee->worldPosition).normalized());
    if (entry != nullptr) {
      from = entry->worldPosition;
      to = ee->worldPosition;
    } else {
      from = ee != nullptr ? ee->worldPosition : se->worldPosition;
      to = e->worldPosition;
    }
  }
  return Vector3::Lerp(from, to, Mathf::Clamp01(t));
}

namespace {

bool ExactlyOneIs(const NavFace* a, const NavFace* b, NavFace::NavFaceType type) {
  if (a == nullptr || b == nullptr) return false;
  return (a->navFaceType == type) != (b->navFaceType == type);
}

bool BothAre(const NavFace* a, const NavFace* b, NavFace::NavFaceType type) {
  return a != nullptr && b != nullptr && a->navFaceType == type && b->navFaceType == type;
}

}  // namespace

bool LocoStep::StairTransition() const { return ExactlyOneIs(start.face, end.face, NavFace::NavFaceType::Stairs); }
bool LocoStep::LadderTransition() const { return ExactlyOneIs(start.face, end.face, NavFace::NavFaceType::Ladder); }
bool LocoStep::StairMovement() const { return BothAre(start.face, end.face, NavFace::NavFaceType::Stairs); }
bool LocoStep::LadderMovement() const { return BothAre(start.face, end.face, NavFace::NavFaceType::Ladder); }

// Null faces are not counted as shared, so two empty steps do not overlap.
bool LocoStep::Overlaps(const LocoStep& other) const {
  auto shared = [&](const NavFace* face) {
    return face != nullptr && (face == other.start.face || face == other.end.face);
  };
  return shared(start.face) || shared(end.face);
}
