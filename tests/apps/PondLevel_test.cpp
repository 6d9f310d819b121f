// The thirteenth level played by the program's headless run with the scripted touches that ship with the
// content: the turner's channel takes the spout's water into the pond, the pond fills, the raft floats up
// and the heroine crosses it to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "movers/mover/Mover.h"
#include "presentation/water/WaterBlocker.h"
#include "presentation/water/WaterLevel.h"
#include "presentation/water/WaterSection.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Level13_1";

// What the run looked like, read after every frame.
struct Record {
  float turnerAngle = 0.0f;
  int channelWetFrame = 0;  // the spout's water reached the turned channel
  int pondWetFrame = 0;     // the channel's lip reached the pond
  float fillAtWet = -1.0f;
  float fillMidway = -1.0f;  // a second after the pond got wet
  float fillMost = 0.0f;
  float raftMost = 0.0f;
  bool pondMarkedFilled = false;
  bool filledBeforeTurn = false;
  std::vector<Vector3> faces;  // the heroine's face positions, in the order she stood on them
};

class PondLevelRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 600;
  static constexpr int kEvery = 60;

  void SetUp() override { options = HeadlessLevelOptions(data, "Level13", kFrames, kEvery); }

  template <class T>
  static T* Find(const char* object) {
    const engine::GameObject* found = engine::GameObject::Find(object);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
  }

  void Observe(int frame) {
    if (!watch.Observe(kLevel, frame)) return;
    const auto* turner = Find<Mover>("Turner");
    const auto* raft = Find<Mover>("Raft");
    auto* channel = Find<WaterBlocker>("Channel");
    auto* pond = Find<WaterBlocker>("Pond");
    const auto* section = Find<WaterSection>("Pond");
    const auto* level = Find<WaterLevel>("Pond");
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    ASSERT_TRUE(turner && raft && channel && pond && section && level && heroine);
    record.turnerAngle = std::min(record.turnerAngle, turner->motionInfo.CurrentAngle);
    if (record.channelWetFrame == 0 && channel->AreConditionsMet()) record.channelWetFrame = frame;
    if (record.pondWetFrame == 0 && pond->AreConditionsMet()) {
      record.pondWetFrame = frame;
      record.fillAtWet = section->fillAmount;
    }
    if (record.pondWetFrame != 0 && frame == record.pondWetFrame + 60) record.fillMidway = section->fillAmount;
    if (record.pondWetFrame == 0 && section->fillAmount > 0.0f) record.filledBeforeTurn = true;
    record.fillMost = std::max(record.fillMost, section->fillAmount);
    record.raftMost = std::max(record.raftMost, raft->motionInfo.CurrentDisplacement);
    record.pondMarkedFilled = record.pondMarkedFilled || level->IsPondFilled();
    const NavFace* face = heroine->currentFace();
    if (face != nullptr && (record.faces.empty() || !(record.faces.back() == face->worldPosition)))
      record.faces.push_back(face->worldPosition);
  }

  TempDataRoot data;
  Options options;
  LevelWatch watch;
  Record record;
};

TEST_F(PondLevelRun, TheTurnedChannelFillsThePondTheRaftFloatsUpAndTheHeroineCrossesToTheGoal) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, kLevel, [this](int frame) { Observe(frame); }));

  // Nothing fills until the quarter turn puts the channel under the spout; the water then runs down it
  // into the pond within a few frames.
  EXPECT_NEAR(record.turnerAngle, -90.0f, 0.05f);
  EXPECT_FALSE(record.filledBeforeTurn);
  EXPECT_GT(record.channelWetFrame, 30);
  EXPECT_GT(record.pondWetFrame, 0);
  EXPECT_LE(record.pondWetFrame, record.channelWetFrame + 10);
  EXPECT_NEAR(record.fillAtWet, 0.0f, 0.05f);
  EXPECT_NEAR(record.fillMidway, 0.4f, 0.05f);  // 0.4 a second
  EXPECT_FLOAT_EQ(record.fillMost, 1.0f);
  EXPECT_NEAR(record.raftMost, 3.0f, 1e-3f);
  EXPECT_TRUE(record.pondMarkedFilled);

  // Over the raft to the goal.
  const std::vector<Vector3> expected = {{-2, 0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0},
                                         {1, 0.5f, 0},  {2, 0.5f, 0},  {3, 0.5f, 0}};
  ASSERT_EQ(record.faces.size(), expected.size()) << [&] {
    std::string all;
    for (const Vector3& f : record.faces) all += engine::ToString(f, 2) + " ";
    return all;
  }();
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_LT((record.faces[i] - expected[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(record.faces[i], 3);
  EXPECT_GT(watch.frontEndFrame, 0);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Level13"])"), std::string::npos) << progress;

  // The kept frames: the pond empty before the turn and full of water after; the channel darkens as it turns.
  engine::Texture2D before, after;
  LoadKeptFrame(options.outDir, 60, before);
  LoadKeptFrame(options.outDir, 300, after);
  // Water is the one blue of the level: bluer than it is red or green, however it is lit.
  auto waterPixels = [&](const engine::Texture2D& image) {
    int count = 0;
    for (int y = 300; y < 900; y += 4)
      for (int x = 450; x < 750; x += 4) {
        const engine::Color32 p = image.GetPixel32(x, y);
        count += p.b > p.r + 40 && p.b > p.g + 25;
      }
    return count;
  };
  EXPECT_LT(waterPixels(before), 40) << "the pond starts empty (only the spout's thin fall)";
  EXPECT_GT(waterPixels(after), 400) << "the pond is full";
}

}  // namespace
