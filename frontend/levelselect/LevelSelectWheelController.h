#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "core/Prelude.h"
#include "engine/render/Camera.h"

class GearDriver;
class Mover;
class LevelSelectWheelFace;
class LevelSelectMandalaButton;

// The level-select wheel: a prism of numFacesOnWheel sides turned by a gear from the scroll mover the
// player drags, carrying one turn's worth of a longer belt of faces. One notch of scroll is one face. Held
// and saved by the wheel's controller component; not a component itself.
struct LevelSelectWheelController {
  Ref<Mover> scrollMover;
  Ref<GearDriver> rotatorGearDriver;  // its output is the prism's rotating mover
  Ref<Transform> hiddenFacesContainer;
  Ref<Camera> actualSceneCamera;  // the camera whose orthographic size faceHeight refers to
  std::vector<Ref<LevelSelectWheelFace>> beforeSplitFaces;
  std::vector<Ref<LevelSelectWheelFace>> leftSplitFaces;
  std::vector<Ref<LevelSelectWheelFace>> rightSplitFaces;
  std::vector<Ref<LevelSelectWheelFace>> afterSplitFaces;
  std::vector<Ref<LevelSelectWheelFace>> endBlankFaces;
  int numFacesOnWheel = 5;
  float faceHeight = 11.0f;  // world units
  int layoutButton1 = 0;
  int layoutButton2 = 0;
  int layoutButton3 = 0;

  std::vector<Ref<LevelSelectWheelFace>> orderedFaces;  // the current slot order

  // Notch separation from the camera sizes, the faces' set-up, and the angle seen now.
  void InitWheel();
  void InitFaces();
  // After every frame's updates: attaches and detaches faces for the turn since the last call.
  void TrackRotation();

  float GetFaceScroll(const LevelSelectWheelFace& face) const;
  // 0 when the face is centred, +-1 one face away.
  float GetFaceCenterednessParam(const LevelSelectWheelFace& face) const;
  bool IsFaceVisible(const LevelSelectWheelFace& face) const;
  void SetRotation(const LevelSelectWheelFace& face);
  // The wheel turns up to the button's face plus 2 scroll units.
  void SetMaxRotation(const LevelSelectMandalaButton& button);
  // Eases the scroll to the button's face; ends when the ease does.
  Routine ScrollToButton(const LevelSelectMandalaButton& button, float scrollTime);
  float CalculateRadius() const;

  void ArrangeFaces(const std::vector<Ref<LevelSelectWheelFace>>& faces);
  void SetFaceVisibility(int faceSlotIdx, bool visible);
  void UpdateFaceVisibility(float currAngle, float lastAngle);

  void LayOutRotatorBeforeSplit();
  void LayOutRotatorAfterSplit();
  void LayOutRotatorInALine();

  float AnglePerFace() const { return 360.0f / static_cast<float>(numFacesOnWheel); }
  float NotchSeparation() const;
  // The prism's angle in degrees; 0 without a gear or output.
  float RotatorAngle() const;
  int numFacesBeforePrelude() const { return _numFacesBeforePrelude; }

 private:
  // Right face j then left face j, for every j of the right branch.
  std::vector<Ref<LevelSelectWheelFace>> InterleavedSplit() const;

  float _lastRotatorAngle = 0.0f;
  int _numFacesBeforePrelude = 2;
};
BOOST_DESCRIBE_STRUCT(LevelSelectWheelController, (),
                      (scrollMover, rotatorGearDriver, hiddenFacesContainer, actualSceneCamera, beforeSplitFaces,
                       leftSplitFaces, rightSplitFaces, afterSplitFaces, endBlankFaces, numFacesOnWheel, faceHeight,
                       layoutButton1, layoutButton2, layoutButton3))
