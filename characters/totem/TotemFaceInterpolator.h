#pragma once

#include "core/Prelude.h"

class NavEdge;
class NavFace;
class TotemCharacter;

// The totem's move from one face to the next: the base slides from the origin face's centre to the origin
// edge, then from the destination edge to the destination face's centre, turning with the faces; and the
// camera-depth push that keeps it drawn in front of what it lines up with on screen.
class TotemFaceInterpolator {
 public:
  static constexpr float kDepthStep = 1.7320508f;  // a unit block seen along the view's diagonal

  explicit TotemFaceInterpolator(TotemCharacter* totem) : _totem(totem) {}

  bool needsTransitionToDestination = true;

  // Starts a move; the origin face is walkable again from now on.
  void TravelFromTo(NavFace* originFace, NavEdge* originEdge, NavFace* destinationFace, NavEdge* destinationEdge,
                    float duration, const Quaternion& rotation);
  // Moves on by the time; answers the seconds left over past the end of the move (0 while it lasts).
  float Advance(float timeDelta);
  // The first call past halfway switches the reference to the destination face, which the totem now covers.
  Quaternion GetTotemsOrientation();

  NavFace* originFace() const { return _originFace; }
  NavEdge* originEdge() const { return _originEdge; }
  NavFace* destinationFace() const { return _destinationFace; }
  NavEdge* destinationEdge() const { return _destinationEdge; }
  float progress() const { return _progress; }
  Vector3 position() const { return _position; }
  Vector3 faceUp() const { return _faceUp; }
  Vector3 depthOffset() const { return _depthOffset; }
  float elapsedTime() const { return _elapsedTime; }
  float duration() const { return _duration; }

  bool hasFinished() const { return _elapsedTime >= _duration; }
  bool overHalfWay() const { return _progress > 0.5f; }
  // The origin face up to halfway, the destination face after.
  NavFace* currentFace() const { return overHalfWay() ? _destinationFace : _originFace; }

 private:
  Quaternion ReferenceRotation() const;
  void CacheTotemsOrientationToCurrentFace(const Quaternion& rotation);
  void UpdateDepthOffset();

  TotemCharacter* _totem;
  float _duration = 0.0f;
  float _elapsedTime = 1.0f;
  bool _wasMovingLastFrame = false;
  Quaternion _totemsEntryOrientationRelativeToCurrentFace = Quaternion::identity;
  NavFace* _originFace = nullptr;
  NavEdge* _originEdge = nullptr;
  NavFace* _destinationFace = nullptr;
  NavEdge* _destinationEdge = nullptr;
  float _progress = 1.0f;
  Vector3 _position;
  Vector3 _faceUp;
  Vector3 _depthOffset;
  float _previousMovingDepthOffset = 0.0f;
  NavFace* _orientCurrentFace = nullptr;
  NavEdge* _orientCurrentEdge = nullptr;
  bool _orientOnDestination = false;
};
