#pragma once

#include <string>
#include <vector>

#include "characters/animation/RootMotionNotifier.h"
#include "characters/locomotion/CharacterRoles.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/reflect/EngineTypes.h"
#include "world/path/AStarPathfinder.h"
#include "world/path/HandLinks.h"
#include "world/support/NavFixture.h"

// Navigation, a pathfinder and walkers. Walkers with an animator run the fixture controller "Anim/Walker":
// its "Walk" state lasts 0.5 s and carries the step notifier.
class CharacterFixture : public NavFixture {
 protected:
  using PathStep = AStarPathfinder::PathStep;

  void SetUp() override {
    NavFixture::SetUp();
    engine::RegisterEngineTypes();
    RegisterCharacterTypes();
    engine::ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/characters");
    CharacterRoles::receivesNavInput = nullptr;
    CharacterRoles::isChild = nullptr;
    CharacterRoles::isWolf = nullptr;
    pathfinder = Make("Pathfinder")->AddComponent<AStarPathfinder>();
  }
  void TearDown() override {
    CharacterRoles::receivesNavInput = nullptr;
    CharacterRoles::isChild = nullptr;
    CharacterRoles::isWolf = nullptr;
    NavFixture::TearDown();
  }

  SubtractedCharacterLocomotion* AddWalker(const std::string& name, const Vector3& at, bool withAnimator = false) {
    GameObject* body = Make(name);
    body->transform()->SetPosition(at);
    auto* walker = body->AddComponent<SubtractedCharacterLocomotion>();
    if (withAnimator) {
      animator = body->AddComponent<Animator>();
      animator->runtimeAnimatorController = Assets::Load<RuntimeAnimatorController>("Anim/Walker");
      walker->characterAnimator = animator;
    }
    return walker;
  }

  // The steps across hand-made or built links from one face to the next, in order.
  std::vector<PathStep> Steps(std::initializer_list<std::pair<NavEdge*, NavEdge*>> crossings) {
    std::vector<PathStep> steps;
    for (const auto& [origin, destination] : crossings) steps.push_back(PathStep{origin, destination});
    return steps;
  }

  std::vector<PathStep> PathOf(NavFace* from, NavFace* to, int permissions = 15) {
    pathfinder->PathFromTo(from, to, permissions, 7);
    return pathfinder->lastPath();
  }

  int Writes(int id, engine::AnimatorParameterKind kind) const {
    int count = 0;
    for (const auto& write : animator->writes())
      if (write.id == id && write.kind == kind) ++count;
    return count;
  }

  AStarPathfinder* pathfinder = nullptr;
  Animator* animator = nullptr;  // of the last walker made with one
};
