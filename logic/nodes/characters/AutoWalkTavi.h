#pragma once

#include <boost/describe.hpp>

#include "characters/ai/AICharacter.h"
#include "logic/nodes/TaskNode.h"
#include "world/nav/NavFace.h"


namespace GameLogic {

// "Walk To": sends a character to the face nearest a target and runs until it gets there; with teleport, or
// while fast-forwarding, puts it there at once. Without a character it takes the scene's default one.
class AutoWalkTavi : public TaskNode {
 public:
  Ref<Transform> target;  // must be set
  bool teleport = false;
  bool checkWithDistance = false;  // also require the character within tolerance of the face's centre
  bool checkIfMoving = true;       // arrive while still walking the last step
  float tolerance = 0.01f;         // world units
  Ref<AICharacter> character;

  void OnExecute() override;
  void Tick() override;
  void FastForwardExecute() override;
  std::string info() const override { return "Walk To"; }

  // Scripts switch the tap ping on for walks that should look like the player's.
  void SetFakeTouchInput(bool value) { _fakeTouchInput = value; }
  // The registered face nearest the target; none without a target or faces.
  NavFace* GetClosestNav() const;
  // None once the face has been destroyed.
  const NavFace* closestNavFace() const { return _closestNavFace.get(); }
  bool fakeTouchInput() const { return _fakeTouchInput; }

 private:
  // Finds the face and the character; false, with the node in Error, when either is missing.
  bool Prepare();
  bool HasArrived(const AICharacter& walker, const NavFace& face) const;

  // A face that leaves navigation may come back (a zoom re-registers its chunk), so the walk only gives up
  // once the face itself is gone.
  NavFaceHandle _closestNavFace;
  bool _fakeTouchInput = false;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(AutoWalkTavi, (), (target, teleport, checkWithDistance, checkIfMoving, tolerance, character))
}  // namespace GameLogic
