// The sixth level played by the program's headless run with the scripted touches that ship with the
// content: the heroine crosses the link that exists only on screen and goes through the door, the child
// follows her all the way, and the level ends with both at the goal.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/ai/AIChildCharacter.h"
#include "characters/ai/AIMotherCharacter.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "support/TempDataRoot.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level6_1";

// The faces a character stood on, in order, each once.
void Note(std::vector<Vector3>& faces, const BaseCharacterLocomotion* loco) {
  const NavFace* face = loco != nullptr ? loco->currentFace() : nullptr;
  if (face != nullptr && (faces.empty() || !(faces.back() == face->worldPosition)))
    faces.push_back(face->worldPosition);
}

class ChildLevelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.inputFile = std::string(BRISEL_CONTENT_DIR) + "/Input/Level6.input.json";
    options.headless = true;
    options.frames = 720;
  }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active != nullptr && active->path() == "Scenes/FrontEnd" && frontEndFrame == 0) frontEndFrame = frame;
    if (active == nullptr || active->path() != kLevel) return;
    if (levelFrame == 0) {
      levelFrame = frame;
      if (PlayerProgressService::Instance() == nullptr) {
        engine::GameObject* global = engine::GameObject::Create("GlobalComponents");
        global->AddComponent<PlayerProgressService>();
        engine::DontDestroyOnLoad(global);
      }
      return;
    }
    const auto* mother = engine::FindObjectOfType<AIMotherCharacter>();
    const auto* child = engine::FindObjectOfType<AIChildCharacter>();
    ASSERT_TRUE(mother && child);
    Note(heroineFaces, mother->baseCharLocomotion.get());
    Note(childFaces, child->baseCharLocomotion.get());
    if (mother->playingWave) waved = true;
    lastChildStatus = child->childFollowStatusNew();
    if (lastChildStatus == AIChildCharacter::FollowStatus::Separated) separated = true;
  }

  TempDataRoot data;
  Options options;
  int levelFrame = 0;
  int frontEndFrame = 0;
  std::vector<Vector3> heroineFaces;
  std::vector<Vector3> childFaces;
  bool waved = false;
  bool separated = false;
  AIChildCharacter::FollowStatus lastChildStatus = AIChildCharacter::FollowStatus::Following;
};

TEST_F(ChildLevelRun, TheChildFollowsTheHeroineAcrossTheLinkAndThroughTheDoorToTheGoal) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLevel));
  session.SetFrameObserver([this](int frame) { Observe(frame); });
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

  // She never had to wave: the child was following whenever she stepped into the door.
  EXPECT_FALSE(waved);
  const std::vector<Vector3> hers = {{-1, 0.5f, 0}, {0, 0.5f, 0},  {4, -2.5f, 3}, {5, -2.5f, 3}, {6, -2.5f, 3},
                                     {-2, 3.5f, 1}, {-1, 3.5f, 1}, {0, 3.5f, 1},  {1, 3.5f, 1}};
  ASSERT_EQ(heroineFaces.size(), hers.size());
  for (std::size_t i = 0; i < hers.size(); ++i)
    EXPECT_LT((heroineFaces[i] - hers[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(heroineFaces[i], 3);
  // The child took the same road a face behind: across the link, into the far door, out of its twin.
  const std::vector<Vector3> its = {{-2, 0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0},  {4, -2.5f, 3}, {5, -2.5f, 3},
                                    {6, -2.5f, 3}, {-2, 3.5f, 1}, {-1, 3.5f, 1}, {0, 3.5f, 1}};
  ASSERT_EQ(childFaces.size(), its.size());
  for (std::size_t i = 0; i < its.size(); ++i)
    EXPECT_LT((childFaces[i] - its[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(childFaces[i], 3);
  // Left behind while she was through the door, following again at the end.
  EXPECT_TRUE(separated);
  EXPECT_EQ(lastChildStatus, AIChildCharacter::FollowStatus::Following);

  EXPECT_GT(frontEndFrame, 0);
  std::ifstream progressFile(data.path() / "persistent" / "PLAYER_PROGRESS.json");
  const std::string progress((std::istreambuf_iterator<char>(progressFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(progress.find(R"("completedLevels":["Level6"])"), std::string::npos) << progress;
}

}  // namespace
