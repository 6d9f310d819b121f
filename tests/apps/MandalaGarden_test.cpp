// The mandala garden played by the program's headless run with the scripted touches that ship with the
// content: a first half turn is lifted early and rewinds, three turns complete the drawing, which is saved
// under the level's name and lights the halo; the drawing then goes to the file, comes back and replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture2D.h"
#include "frontend/mandala/MandalaController.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"

namespace {

struct Record {
  int longestFirstStroke = 0;  // samples, during the first drag
  int rewoundFrame = 0;        // back to one sample after it
  int completeFrame = 0;
  int haloFrame = 0;
  int mostLinePositions = 0;
};

class MandalaGardenRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 560;
  static constexpr int kEvery = 40;

  void SetUp() override { options = HeadlessLevelOptions(data, "MandalaGarden", kFrames, kEvery); }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active == nullptr || active->path() != "Scenes/MandalaGarden") return;
    const auto* mandala = engine::FindObjectOfType<MandalaController>();
    ASSERT_NE(mandala, nullptr);
    const int samples = static_cast<int>(mandala->lineHistory->points.size());
    if (frame < 100) record.longestFirstStroke = std::max(record.longestFirstStroke, samples);
    if (frame > 80 && frame < 200 && samples == 1 && record.rewoundFrame == 0) record.rewoundFrame = frame;
    if (mandala->isComplete() && record.completeFrame == 0) record.completeFrame = frame;
    const engine::GameObject* halo = engine::GameObject::Find("Halo");
    if (halo != nullptr && record.haloFrame == 0) record.haloFrame = frame;
    for (const MandalaPen* pen : mandala->pens())
      record.mostLinePositions = std::max(record.mostLinePositions, pen->lineRenderer->positionCount());
  }

  TempDataRoot data;
  Options options;
  Record record;
};

TEST_F(MandalaGardenRun, AOneFingerDragRewindsThenCompletesSavesAndReplays) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  ASSERT_TRUE(engine::SceneManager::LoadScene("Scenes/MandalaGarden"));
  session.SetFrameObserver([this](int frame) { Observe(frame); });
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

  EXPECT_GT(record.longestFirstStroke, 40);
  EXPECT_GT(record.rewoundFrame, 80);  // after the lift at frame 80
  EXPECT_GT(record.completeFrame, 300);
  EXPECT_LT(record.completeFrame, 500);
  EXPECT_EQ(record.haloFrame, record.completeFrame);  // the completion script, in the same frame
  EXPECT_GT(record.mostLinePositions, 50);

  MandalaDictionary& saved = MandalaController::GetSavedMandalas();
  ASSERT_TRUE(saved.ContainsKey("MandalaGarden"));
  const MandalaInputHistory drawn = *saved.GetValue(std::string("MandalaGarden"));
  EXPECT_GE(drawn.lastPoint().lineLength, 80.0f);
  EXPECT_GT(drawn.creationTimestamp, 0.0);

  // The frames show the figure growing, and the completed one with its halo.
  engine::Texture2D early, drawing, complete;
  LoadKeptFrame(options.outDir, "frame_00040.png", early);
  LoadKeptFrame(options.outDir, "frame_00320.png", drawing);
  LoadKeptFrame(options.outDir, "frame_00520.png", complete);
  // More of the figure lit as it grows, none of it gold until complete (the completion tint and the halo).
  const auto count = [](const engine::Texture2D& image, auto test) {
    const auto pixels = image.GetPixels32();
    return std::count_if(pixels.begin(), pixels.end(), test);
  };
  const auto lit = [](const engine::Color32& c) { return c.g > 120 && c.b > 120; };
  const auto gold = [](const engine::Color32& c) { return c.r > 200 && c.g > 150 && c.b < 140; };
  EXPECT_GT(count(drawing, lit), 2 * count(early, lit));
  EXPECT_EQ(count(drawing, gold), 0);
  EXPECT_GT(count(complete, gold), 5000);

  // To the file and back, then replayed by a display controller from the dictionary.
  ASSERT_TRUE(MandalaController::SaveMandalasToDisk());
  saved.Clear();
  MandalaController::LoadMandalasFromDisk();
  ASSERT_TRUE(saved.ContainsKey("MandalaGarden"));
  EXPECT_EQ(*saved.GetValue(std::string("MandalaGarden")), drawn);

  engine::GameObject* shown = engine::GameObject::Create("Shown");
  auto* display = shown->AddComponent<MandalaController>();
  display->usage = MandalaController::Usage::Display;
  display->mandalaName = "MandalaGarden";
  engine::GameObject* point = engine::GameObject::Create("ShownPoint");
  point->transform()->SetParent(shown->transform(), false);
  auto* follower = point->AddComponent<MandalaFollower>();
  auto* pen = point->AddComponent<MandalaPen>();
  pen->mandalaFollower = follower;
  engine::GameObject* lineObject = engine::GameObject::Create("ShownLine");
  lineObject->transform()->SetParent(point->transform(), false);
  auto* line = lineObject->AddComponent<engine::LineRenderer>();
  pen->lineRenderer = line;
  session.Step(1.0f / 60.0f);
  ASSERT_EQ(display->lineHistory->points.size(), drawn.points.size());
  display->StartRoutine(display->PlayMandala(0.0f, 60.0f, MandalaController::LoopMode::NoLoop, true));
  int frames = 0;
  int most = 0;
  while (!display->isComplete() && frames < 300) {
    session.Step(1.0f / 60.0f);
    most = std::max(most, line->positionCount());
    ++frames;
  }
  EXPECT_TRUE(display->isComplete());
  EXPECT_GT(most, 50);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();
}

}  // namespace
