#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/SceneManager.h"
#include "engine/Engine.h"

// One active scene on a fresh runtime, driven frame by frame with an explicit delta. Its objects go when it
// does, while whatever the test declared before it (a data root the kept services save into) still lives.
class TestScene {
 public:
  TestScene() { Renew(); }
  ~TestScene() { Clear(); }
  TestScene(const TestScene&) = delete;
  TestScene& operator=(const TestScene&) = delete;

  // Destroys every object now, while the test's own members still live; the scene is gone afterwards.
  void Clear() {
    engine::Runtime::Reset();
    engine::SceneManager::Reset();
    engine::Assets::Clear();
    scene = nullptr;
  }

  // A fresh scene on a fresh runtime, as a restarted game has.
  void Renew() {
    Clear();
    scene = runtime().CreateScene("TestScene", "Assets/Scenes/TestScene.scene", 0);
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
