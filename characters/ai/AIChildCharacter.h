#pragma once

#include <boost/describe/class.hpp>
#include <memory>

#include "characters/ai/AIChildFollowParentBehaviour.h"
#include "characters/ai/AIWalkerCharacter.h"

// The child: a walker that follows its parent (the scene's mother unless another walker is set) whenever
// nothing more urgent runs. Both follow behaviours are built; `useNewAnimation` registers the one for the
// step-path locomotion, else the one for the simple locomotion.
class AIChildCharacter : public AIWalkerCharacter {
 public:
  using FollowStatus = AIChildFollowBehaviourBase::FollowStatus;
  using FollowType = AIChildFollowParentBehaviourNew::FollowType;
  static constexpr int FOLLOW_PRIORITY = 50;

  Ref<AIWalkerCharacter> parentCharacter;
  bool useNewAnimation = false;
  FollowType followType = FollowType::Manhattan;  // copied into the new follow every frame

  void Start() override;
  void Update() override;

  void DisableFollowMum();
  void EnableFollowMum();
  void SetFaceMotherActive(bool active);

  // The old follow's status (what the child-state sensor reads) and the new one's (what the mother reads).
  FollowStatus childFollowStatus() const;
  FollowStatus childFollowStatusNew() const;
  AIChildFollowParentBehaviour* followParentBehaviour() const { return _followParentBehaviour.get(); }
  AIChildFollowParentBehaviourNew* followParentBehaviourNew() const { return _followParentBehaviourNew.get(); }

 private:
  std::unique_ptr<AIChildFollowParentBehaviour> _followParentBehaviour;
  std::unique_ptr<AIChildFollowParentBehaviourNew> _followParentBehaviourNew;
};

BOOST_DESCRIBE_STRUCT(AIChildCharacter, (AIWalkerCharacter), (parentCharacter, useNewAnimation, followType))
