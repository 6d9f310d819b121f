#pragma once

#include <boost/describe/enum.hpp>
#include <vector>

#include "characters/ai/AIBehaviour.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/Prelude.h"
#include "world/nav/NavFace.h"

class AIWalkerCharacter;
class CharacterLocomotion;
class ChildMarkerRegion;
class SubtractedCharacterLocomotion;

// What the two follow behaviours share: the child walks after its parent over the pathfinder's paths,
// stopping one face short of her; when no path joins them it is separated and walks to the door she went
// through, to a marker region's face, or to the connected face nearest her. Running from construction and
// never finished, so it is the child's idle fallback. A child whose locomotion is not of the behaviour's kind
// has nothing to drive: the step does nothing.
class AIChildFollowBehaviourBase : public AIBehaviour {
 public:
  enum class FollowStatus { Following = 0, Separated = 1, Reuniting = 2 };
  BOOST_DESCRIBE_NESTED_ENUM(FollowStatus, Following, Separated, Reuniting)

  Ref<AIWalkerCharacter> parentCharacter;
  FollowStatus followStatus = FollowStatus::Following;

  void StepFrame() override;
  void OnTeleported() override { ClearDoorReference(); }

  // A change to Following or Reuniting forgets the door.
  void SetFollowStatus(FollowStatus status);
  void ClearDoorReference() { _doorTraversedByMother = NavFaceHandle(); }
  NavFace* doorTraversedByMother() const { return _doorTraversedByMother.get(); }
  BaseCharacterLocomotion* childLocomotion() const { return _charLoco.get(); }

  // None when the child already stands nearer the parent than every face it can reach; separated is false
  // when the parent's own face is among them.
  NavFace* GetTargetFace(bool& separated);
  virtual float CalculateDistanceBetweenParentAndFace(const NavFace* face) const;

 protected:
  struct Rules {
    bool waitWhileBothOnDoors = false;
    bool useMarkerRegions = false;
    bool turnHeadOnLadders = true;
  };
  AIChildFollowBehaviourBase(AICharacter* character, BaseCharacterLocomotion* locomotion, AIWalkerCharacter* parent,
                             Rules rules);

  virtual bool stopFollowing() const { return false; }
  virtual bool updateHeadLook() const { return true; }

 private:
  BaseCharacterLocomotion* ParentLocomotion() const;
  // Copies the pathfinder's answer: it is shared and overwritten by the next query.
  bool QueryPath(NavFace* from, NavFace* to);
  void UpdateHead(const BaseCharacterLocomotion& parent);

  Ref<BaseCharacterLocomotion> _charLoco;
  Rules _rules;
  NavFaceHandle _doorTraversedByMother;
  std::vector<NavFace*> _connectedFaces;
  std::vector<NavFace*> _visitedFaces;
  std::vector<ChildMarkerRegion*> _childMarkerRegions;
  std::vector<BaseCharacterLocomotion::PathStep> _path;
};

// The follow of a child on the simple locomotion: distances always on screen, Manhattan form; no pause on
// doors, no marker regions, no stop switch; the head turns every frame.
class AIChildFollowParentBehaviour : public AIChildFollowBehaviourBase {
 public:
  AIChildFollowParentBehaviour(AICharacter* character, CharacterLocomotion* locomotion, AIWalkerCharacter* parent);
};

// The follow of a child on the step-path locomotion, with a choice of distance and the switches that level
// scripts turn.
class AIChildFollowParentBehaviourNew : public AIChildFollowBehaviourBase {
 public:
  enum class FollowType { Manhattan = 0, World = 1, CameraSpace = 2, VerticalCameraSpace = 3 };
  BOOST_DESCRIBE_NESTED_ENUM(FollowType, Manhattan, World, CameraSpace, VerticalCameraSpace)

  FollowType followType = FollowType::Manhattan;

  AIChildFollowParentBehaviourNew(AICharacter* character, SubtractedCharacterLocomotion* locomotion,
                                  AIWalkerCharacter* parent, FollowType type);

  void StopFollowingMum() { _stopFollowing = true; }
  void EnableFollowMum() { _stopFollowing = false; }
  void SetUpdateHeadLookActive(bool active) { _isUpdateHeadLookActive = active; }
  bool isStoppedFollowing() const { return _stopFollowing; }
  float CalculateDistanceBetweenParentAndFace(const NavFace* face) const override;

 protected:
  bool stopFollowing() const override { return _stopFollowing; }
  bool updateHeadLook() const override { return _isUpdateHeadLookActive; }

 private:
  bool _stopFollowing = false;
  bool _isUpdateHeadLookActive = true;
};
