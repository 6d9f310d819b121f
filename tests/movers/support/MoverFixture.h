#pragma once

#include <functional>
#include <string>
#include <vector>

#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "movers/gears/GearDriver.h"
#include "movers/mover/Mover.h"
#include "world/blocks/GeoChunk.h"
#include "world/support/NavFixture.h"

// A character whose standing face and step the test sets by hand.
class StubCharacter : public BaseCharacterLocomotion {
 public:
  bool retracts = true;
  bool shouldRetractHandles() const override { return retracts; }
  void StandOn(NavFace* face) {
    _currentStep.SetStep(face, nullptr, face, nullptr, 0.0f, 0.5f);
    _moving = false;
  }
  // Walking from one face onto another, at a given progress.
  void StepOnto(NavFace* from, NavFace* to, float progress) {
    _currentStep.SetStep(from, nullptr, to, nullptr, progress, 0.5f);
    _moving = true;
  }
};

// Navigation and the final-update pass (NavFixture), plus helpers for movers, their gears and geometry.
class MoverFixture : public NavFixture {
 protected:
  enum BlockFace { kTop = 0 };

  // Built inside one wake batch, as a scene file is, so the mover finds gears made in the same call.
  Mover* MakeMover(const std::string& name, const Vector3& at = Vector3::zero,
                   const std::function<void(Mover&)>& configure = nullptr, GameObject* parent = nullptr) {
    runtime().BeginWakeBatch();
    GameObject* object = Make(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* mover = object->AddComponent<Mover>();
    if (configure) configure(*mover);
    runtime().EndWakeBatch();
    return mover;
  }

  // Gears from each input to its output, then the movers' wakes, so every input collects its gears.
  std::vector<Mover*> GearedMovers(int count, const std::vector<std::pair<int, int>>& gears) {
    runtime().BeginWakeBatch();
    std::vector<Mover*> movers;
    for (int i = 0; i < count; ++i) movers.push_back(Make("M" + std::to_string(i))->AddComponent<Mover>());
    for (const auto& [input, output] : gears) {
      auto* gear = movers[static_cast<std::size_t>(output)]->gameObject()->AddComponent<GearDriver>();
      gear->moverInput = movers[static_cast<std::size_t>(input)];
    }
    runtime().EndWakeBatch();
    return movers;
  }

  // One walkable top face per block position, under the parent.
  GeoChunk* Chunk(GameObject* parent, const std::vector<Vector3>& blocks, const std::string& name = "Chunk") {
    GameObject* object = Make(name, parent);
    object->SetActive(false);
    auto* chunk = object->AddComponent<GeoChunk>();
    int id = 10;
    for (const Vector3& at : blocks) {
      GeoBlock block = GeoBlock::Make(id, at);
      block.faces[kTop].hasNav = true;
      chunk->blocks.push_back(block);
      id += 10;
    }
    object->SetActive(true);
    return chunk;
  }

  StubCharacter* Character(const std::string& name = "Character") { return Make(name)->AddComponent<StubCharacter>(); }
};
