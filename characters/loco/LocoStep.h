#pragma once

#include "characters/loco/LocoHalfStep.h"
#include "core/Prelude.h"

// A step from one face to a neighbouring one, in two halves: from the origin face's centre to the origin
// edge, then from the linked destination edge to the destination face's centre. The jump between the two
// edges at halfway runs along the line of sight, so however far apart the faces lie in the world it cannot
// be seen. Door faces use the two kinds that cross the whole door face instead of stopping at its centre.
class LocoStep {
 public:
  enum class LocoStepType { Normal = 0, StartAtEdge = 1, EndAtEdge = 2 };

  LocoHalfStep start;
  LocoHalfStep end;
  float progress = 0.0f;      // 0 to 1
  float halfwayParam = 0.5f;  // the progress at which the first half ends
  LocoStepType locoStepType = LocoStepType::Normal;

  // Exactly halfway still counts as the first half.
  bool inFirstHalf() const { return progress <= halfwayParam; }
  const LocoHalfStep& currentHalfStep() const { return inFirstHalf() ? start : end; }
  // The face the character counts as standing on.
  NavFace* currentFace() const { return currentHalfStep().face; }

  void SetStep(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace, NavEdge* toFaceEdge, float newProgress,
               float newHalfwayParam);
  // A door step: StartAtEdge leaves a door face from its far edge, EndAtEdge crosses one to its far edge.
  void SetStepToNavEdge(NavFace* fromFace, NavEdge* fromFaceEdge, NavFace* toFace, NavEdge* toFaceEdge,
                        float newProgress, float newHalfwayParam, LocoStepType atEdge);
  // Callers clamp.
  void SetProgress(float value) { progress = value; }

  Vector3 GetCurrentWorldPosition() const;

  // Both faces present and exactly one of them stairs (ladder).
  bool StairTransition() const;
  bool LadderTransition() const;
  bool StairMovement() const;
  bool LadderMovement() const;
  // The two steps share a face.
  bool Overlaps(const LocoStep& other) const;
};
