#pragma once

#include <boost/describe.hpp>

#include "characters/ai/AICharacter.h"
#include "logic/nodes/TaskNode.h"

class NavFace;

namespace GameLogic {

// Teleports a character onto the face nearest its position moved by Direction. Without a character it takes
// the scene's default one.
class TeleportIndirection : public TaskNode {
 public:
  Vector3 Direction;  // world units
  Ref<AICharacter> character;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }

  // The registered face nearest the character's position plus Direction; none without a character or faces.
  NavFace* GetClosestNav() const;
  // For comparison only: the face may have gone since.
  const NavFace* closestNavFace() const { return _closestNavFace; }

 private:
  NavFace* _closestNavFace = nullptr;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(TeleportIndirection, (), (Direction, character))
}  // namespace GameLogic
