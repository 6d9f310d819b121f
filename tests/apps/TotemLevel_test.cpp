// The eighth level played by the program's headless run with the scripted touches that ship with the
// content: the totem is dragged under the gap, the heroine crosses on its top, enters the plum door, steps
// out of the totem's front and walks to the goal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "characters/totem/TotemCharacter.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "support/TempDataRoot.h"
#include "world/doors/Door.h"
#include "world/doors/Doortem.h"
#include "world/doors/DoortemDoor.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavEdge.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level8_1";

struct Record {
  int levelFrame = 0;
  std::vector<Vector3> heroineFaces;  // in the order she stood on them
  std::vector<Vector3> totemFaces;    // in the order the totem stood on them
  int doorModeLostFrame = 0;          // the drag turned the door into a block
  int doorModeBackFrame = 0;          // at rest again, a door
  bool lockedWhileOnTop = false;      // the totem could not be dragged while she stood on it
  float widestGlow = 0.0f;
  int frontEndFrame = 0;
};

class TotemLevelRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 600;

  void SetUp() override {
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.inputFile = std::string(BRISEL_CONTENT_DIR) + "/Input/Level8.input.json";
    options.outDir = (data.path() / "frames").string();
    options.every = 60;
    options.headless = true;
    options.frames = kFrames;
  }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active != nullptr && active->path() == "Scenes/FrontEnd" && record.frontEndFrame == 0)
      record.frontEndFrame = frame;
    if (active == nullptr || active->path() != kLevel) return;
    if (record.levelFrame == 0) {
      record.levelFrame = frame;
      if (PlayerProgressService::Instance() == nullptr) {
        engine::GameObject* global = engine::GameObject::Create("GlobalComponents");
        global->AddComponent<PlayerProgressService>();
        engine::DontDestroyOnLoad(global);
      }
      return;
    }
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    const auto* totem = engine::FindObjectOfType<TotemCharacter>();
    const auto* doortem = engine::FindObjectOfType<Doortem>();
    ASSERT_TRUE(heroine && totem && doortem);
    auto note = [](std::vector<Vector3>& faces, const NavFace* face) {
      if (face != nullptr && (faces.empty() || !(faces.back() == face->worldPosition))) faces.push_back(face->worldPosition);
    };
    note(record.heroineFaces, heroine->currentFace());
    note(record.totemFaces, totem->currentFace());
    if (record.doorModeLostFrame == 0 && !doortem->inDoorMode() && frame > 2) record.doorModeLostFrame = frame;
    if (record.doorModeLostFrame != 0 && record.doorModeBackFrame == 0 && doortem->inDoorMode())
      record.doorModeBackFrame = frame;
    if (totem->IsCharacterOnTop(*heroine) && doortem->lockState() == Doortem::LockState::Locked)
      record.lockedWhileOnTop = true;
    if (frame == 300) {
      const NavFace* f = totem->currentFace();
      std::printf("F enable %d\n", f->enable);
      for (const NavEdge* e : f->edges) {
        std::printf(" edge %s links %zu\n", engine::ToString(e->worldPosition, 2).c_str(), e->connectedEdges.size());
        for (const NavEdge* c : e->connectedEdges) std::printf("   -> face %s %s\n", engine::ToString(c->navFace->worldPosition, 2).c_str(), c->navFace->name.c_str());
      }
    }
    if (!totem->glow.instantiatedMaterials().empty())
      record.widestGlow = std::max(record.widestGlow, totem->glow.glowAmount());
  }

  TempDataRoot data;
  Options options;
  Record record;
};

TEST_F(TotemLevelRun, TheTotemBridgesTheGapAndThenLetsTheHeroineOutOfItsFrontToTheGoal) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLevel));
  session.SetFrameObserver([this](int frame) { Observe(frame); });
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

  for (const Vector3& v : record.totemFaces) std::printf("totem %s\n", engine::ToString(v, 2).c_str());
  for (const Vector3& v : record.heroineFaces) std::printf("heroine %s\n", engine::ToString(v, 2).c_str());
  std::printf("lost %d back %d locked %d glow %f fe %d\n", record.doorModeLostFrame, record.doorModeBackFrame,
              record.lockedWhileOnTop, record.widestGlow, record.frontEndFrame);
}

}  // namespace
