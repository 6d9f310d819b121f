#pragma once

#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "world/nav/NavFace.h"

class BaseCharacterLocomotion;
class Locator;

// The composable movements of the earlier mother and child design. Nothing in play creates them; they are
// kept as they were. Advance moves the pose on by a frame time and gives back the time left over once the
// movement has finished.
class CharacterMovement {
 public:
  Vector3 position;
  Quaternion rotation;
  bool hasFinished = false;
  NavFace::NavFaceType currentNavFaceType = NavFace::NavFaceType::Flat;

  virtual ~CharacterMovement() = default;
  virtual void Begin() = 0;
  virtual float Advance(float deltaTime) = 0;
  virtual void Stop() = 0;
};

// Its movements one after another, each given the time the last one left over.
class SequentialMovement : public CharacterMovement {
 public:
  void Begin() override;
  float Advance(float deltaTime) override;
  void Stop() override {}

  // The first added to an empty sequence begins at once; the sequence is unfinished again.
  void AddMovement(std::shared_ptr<CharacterMovement> movement);
  // Empty, and finished.
  void ClearMovement();
  int Count() const { return static_cast<int>(_childMovements.size()); }

 private:
  std::vector<std::shared_ptr<CharacterMovement>> _childMovements;
};

// Stands on a face, turned as the character was against the face when it was set, and follows the face.
// Never finishes.
class CharacterStayOnFaceMovement : public CharacterMovement {
 public:
  CharacterStayOnFaceMovement(BaseCharacterLocomotion* locomotion, NavFace* face);

  void Begin() override {}
  float Advance(float deltaTime) override;
  void Stop() override {}

  NavFace* face() const { return _face; }
  // Records the character's rotation against the new face.
  void SetFace(NavFace* face);

 private:
  void Place();

  BaseCharacterLocomotion* _characterLocomotion;
  NavFace* _face = nullptr;
  Quaternion _characterOrientationRelativeToFace;
  Vector3 _positionOffset;
};

// A straight move between two places (with offsets) while turning between two rotations, over a duration.
class LinearWorldSpaceMovement : public CharacterMovement {
 public:
  LinearWorldSpaceMovement(const Locator* from, const Locator* to, const Vector3& fromOffset, const Vector3& toOffset,
                           const Quaternion& originRotation, const Quaternion& destinationRotation, float duration);

  void Begin() override {}
  float Advance(float deltaTime) override;
  void Stop() override {}

 private:
  const Locator* _fromLocation;
  const Locator* _toLocation;
  Vector3 _fromOffset;
  Vector3 _toOffset;
  Quaternion _originRotation;
  Quaternion _destinationRotation;
  float _duration;
  float _time = 0.0f;
};
