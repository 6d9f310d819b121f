#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneManager.h"

// Every test starts on an empty runtime with a fresh clock and one active scene.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::SceneManager::Reset();
    engine::Assets::Clear();
    scene = runtime().CreateScene("TestScene", "Assets/Scenes/TestScene.scene", 0);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::SceneManager::Reset();
    engine::Assets::Clear();
  }

  static engine::Runtime& runtime() { return engine::Runtime::Current(); }
  void Frame(float dt = 1.0f / 60.0f) { runtime().Step(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) { runtime().StepFrames(n, dt); }
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, scene);
    if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    return go;
  }

  engine::Scene* scene = nullptr;
};
