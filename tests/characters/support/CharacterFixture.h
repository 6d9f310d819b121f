#pragma once

#include "characters/animation/RootMotionNotifier.h"
#include "characters/locomotion/CharacterRoles.h"
#include "support/HandLinks.h"
#include "support/WorldTest.h"

// A world with a camera rig and a pathfinder for walkers (AddWalker); a test adds navigation with AddNav(),
// after its characters.
class CharacterFixture : public WorldTest {
 protected:
  void SetUp() override {
    world.AddCameraRig();
    world.AddPathfinder();
  }
};
