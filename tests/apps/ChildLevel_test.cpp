// The sixth level played by the program's headless run with the scripted touches that ship with the
// content: the heroine crosses the link that exists only on screen and goes through the door, the child
// follows her all the way, and the level ends with both at the goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/ai/AIChildCharacter.h"
#include "characters/ai/AIMotherCharacter.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "support/LevelRun.h"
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
  void SetUp() override { options = HeadlessLevelOptions(data, "Level6", 720); }

  void Observe(int frame) {
    if (!watch.Observe(kLevel, frame)) return;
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
  LevelWatch watch;
  std::vector<Vector3> heroineFaces;
  std::vector<Vector3> childFaces;
  bool waved = false;
  bool separated = false;
  AIChildCharacter::FollowStatus lastChildStatus = AIChildCharacter::FollowStatus::Following;
};

TEST_F(ChildLevelRun, TheChildFollowsTheHeroineAcrossTheLinkAndThroughTheDoorToTheGoal) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, kLevel, [this](int frame) { Observe(frame); }));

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

  EXPECT_GT(watch.frontEndFrame, 0);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Level6"])"), std::string::npos) << progress;
}

}  // namespace
