#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/TestScene.h"

// A test on one scene: the fixture owns it and reads its frame and object helpers unqualified. The process
// state is reset around every test by the test program itself (support/ProcessState.h).
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {}
  // Objects go before the fixture's own members (a data root they save into).
  void TearDown() override { world.Clear(); }

  static engine::Runtime& runtime() { return engine::Runtime::Current(); }
  void Frame(float dt = 1.0f / 60.0f) { world.Frame(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) { world.Frames(n, dt); }
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    return world.Make(name, parent);
  }

  TestScene world;
  engine::Scene*& scene = world.scene;
};
