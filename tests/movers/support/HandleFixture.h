#pragma once

#include "engine/input/Input.h"
#include "support/WorldTest.h"

// Movers with handles under a camera 10 units back along -z (96 pixels per world unit), touched through
// the real input service. Call StartInput() once the handles exist.
class HandleFixture : public WorldTest {
 protected:
  void SetUp() override {
    world.AddCameraRig();
    world.AddNav();
    world.target->SetPosition({0, 0, -10});
    world.AddHandleSettings();
  }
};
