// The seventh level played by the program's headless run with the scripted touches that ship with the
// content: the heroine waits short of the face the wolf watches, the slider cuts the wolf's den off, and
// she walks past unseen to the goal while the crow walks its round below.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/ai/AICrowCharacter.h"
#include "characters/ai/AIWolfCharacter.h"
#include "characters/ai/AIWolfCheckCharacterBehaviour.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "movers/mover/Mover.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;
using State = AIWolfCheckCharacterBehaviour::State;

constexpr const char* kLevel = "Scenes/Level7_1";
const Vector3 kGuarded{1, 0.5f, 0};

class WolfLevelRun : public ::testing::Test {
 protected:
  void SetUp() override { options = HeadlessLevelOptions(data, "Level7", 480); }

  static bool Watches(const AIWolfCharacter& wolf, const Vector3& at) {
    const auto& faces = wolf.checkBehaviour()->facesInFront();
    return std::any_of(faces.begin(), faces.end(),
                       [&](const NavFace* face) { return (face->worldPosition - at).magnitude() < 1e-3f; });
  }

  void Observe(int frame) {
    if (!watch.Observe(kLevel, frame)) return;
    const auto* wolf = engine::FindObjectOfType<AIWolfCharacter>();
    const auto* crow = engine::FindObjectOfType<AICrowCharacter>();
    const auto* slider = engine::FindObjectOfType<Mover>();
    ASSERT_TRUE(wolf && crow && slider && wolf->checkBehaviour());
    const BaseCharacterLocomotion* heroine = nullptr;
    for (const Ref<AICharacter>& held : AICharacter::allCharacters())
      if (held.get() != nullptr && held->gameObject()->name == "Heroine") heroine = held->baseCharLocomotion.get();
    ASSERT_NE(heroine, nullptr);
    if (frame == 60) guardedAtFirst = Watches(*wolf, kGuarded);
    states.push_back(wolf->checkBehaviour()->state());
    if (const NavFace* face = heroine->currentFace()) {
      if (heroineFaces.empty() || !(heroineFaces.back() == face->worldPosition))
        heroineFaces.push_back(face->worldPosition);
      if ((face->worldPosition - kGuarded).magnitude() < 1e-3f && Watches(*wolf, kGuarded)) seenOnGuarded = true;
    }
    if (const NavFace* face = crow->baseCharLocomotion->currentFace())
      if (crowFaces.empty() || !(crowFaces.back() == face->worldPosition)) crowFaces.push_back(face->worldPosition);
    sliderDisplacement = slider->transform()->position().x - 1.0f;
  }

  TempDataRoot data;
  Options options;
  LevelWatch watch;
  bool guardedAtFirst = false;
  bool seenOnGuarded = false;
  float sliderDisplacement = 0.0f;
  std::vector<State> states;
  std::vector<Vector3> heroineFaces;
  std::vector<Vector3> crowFaces;
};

TEST_F(WolfLevelRun, TheSliderCutsTheWolfsWatchAndTheHeroineWalksPastUnseen) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, kLevel, [this](int frame) { Observe(frame); }));

  // The wolf watched the face at first; once the slider moved off it saw nothing there, and never stirred.
  EXPECT_TRUE(guardedAtFirst);
  EXPECT_NEAR(sliderDisplacement, 2.0f, 1e-3f);
  EXPECT_FALSE(seenOnGuarded);
  ASSERT_FALSE(states.empty());
  EXPECT_TRUE(std::all_of(states.begin(), states.end(), [](State s) { return s == State::LOOKING; }));

  const std::vector<Vector3> expected = {{-2, 0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0},
                                         {1, 0.5f, 0},  {2, 0.5f, 0},  {3, 0.5f, 0}};
  ASSERT_EQ(heroineFaces.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_LT((heroineFaces[i] - expected[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(heroineFaces[i], 3);

  // The crow kept to its ring, one neighbour after another, and got round at least a corner.
  ASSERT_GE(crowFaces.size(), 5u);
  for (std::size_t i = 0; i + 1 < crowFaces.size(); ++i) {
    EXPECT_NEAR(crowFaces[i].y, -2.5f, 1e-3f);
    EXPECT_NEAR((crowFaces[i + 1] - crowFaces[i]).magnitude(), 1.0f, 1e-3f) << i;
  }

  EXPECT_GT(watch.frontEndFrame, 0);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Level7"])"), std::string::npos) << progress;
}

TEST_F(WolfLevelRun, WithoutTheSliderMovedTheWolfSpotsHerOnTheGuardedFaceAndTheLevelGoesOn) {
  const auto input = data.path() / "no-slide.input.json";
  std::ofstream(input)
      << R"({"events": [{"frame": 30, "tap": [540.0, 1103.7]}, {"frame": 240, "tap": [879.4, 1299.7]}]})";
  options.inputFile = input.string();
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(
      session, options, kLevel, [this](int frame) { Observe(frame); }, /*quiet=*/false));

  EXPECT_TRUE(seenOnGuarded);
  EXPECT_NE(std::find(states.begin(), states.end(), State::ALERTED), states.end());
  EXPECT_NE(std::find(states.begin(), states.end(), State::CHARGING), states.end());
  // Stopped where it saw her, she never reached the goal.
  ASSERT_FALSE(heroineFaces.empty());
  EXPECT_GT((heroineFaces.back() - Vector3(3, 0.5f, 0)).magnitude(), 1e-3f);
  EXPECT_EQ(watch.frontEndFrame, 0);
}

}  // namespace
