#pragma once

#include "core/Prelude.h"

class BaseCharacterLocomotion;
class Locator;
class LocoStep;
class NavFace;

// Camera-depth offsets, which pull a character toward the camera so that, standing on a face joined on
// screen to geometry lying nearer the camera, it is drawn in front of that geometry; and the test that
// breaks off a walked step.
class CharacterLocomotionUtil {
 public:
  // 0 for no face; the face's manual offset when it has one; else its largest edge offset when asked.
  static float CalculateDepthOffsetOfFace(const NavFace* face, bool calculateMaxEdgeDepthOffset,
                                          const NavFace* ignoreFacesBlockingThisFace);
  // At most 0: the largest step toward the camera from the face to a neighbour joined by a flat link (or a
  // ladder link between two ladders). Neighbours lying on screen where the ignored face lies do not count.
  static float GetMaxEdgeDepthOffsetForFace(const NavFace* face, const NavFace* ignoreFacesBlockingThisFace);
  // The current camera's forward times the offset.
  static Vector3 CalculatePositionOffsetFromDepthOffset(float depthOffset);
  // The start face's offset at progress 0, the end face's at 1, the more camera-ward of the two between.
  static Vector3 GetDepthOffsetForStep(const LocoStep& step);
  // The character's up along a step: turned from the start face's up to the end face's as it goes.
  static Vector3 StepUp(const LocoStep& step);
  // The direction to face along a step between two flat faces: turned from the start half's direction to the
  // end half's as it goes, a door half pointing across its door face. Zero when a face is missing.
  static Vector3 FlatStepDirection(const LocoStep& step);
  // Along the camera forward, from the first pair of edges of A and B that meet on screen; 0 when none do.
  static float CalculateDepthOffsetFromFaceAToB(const NavFace* faceA, const NavFace* faceB);
  static void CalculateDepthOfLocator(const Locator& locator, float& faceY, float& faceDepth);

  // The step the character walks has lost its link before halfway, or another character blocks its
  // destination face.
  static bool IsCharacterLinkBroken(const BaseCharacterLocomotion& character);

  static Vector3 CameraForward();
};
