#pragma once

#include "support/WorldTest.h"

// A world with a camera rig (movement target and a main camera under it) and the final-update pass; a test
// adds navigation with AddNav().
class NavFixture : public WorldTest {
 protected:
  void SetUp() override { world.AddCameraRig(); }
};
