#pragma once

#include "support/WorldTest.h"

// A world with a camera rig and the final-update pass, for movers, their gears and geometry; a test adds
// navigation with AddNav().
class MoverFixture : public WorldTest {
 protected:
  using BlockFace = TestWorld::BlockFace;
  static constexpr BlockFace kTop = TestWorld::kTop;

  void SetUp() override { world.AddCameraRig(); }
};
