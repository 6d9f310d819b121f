// The ending played by the program's headless run with the scripted touch that ships with the content: one
// hex dragged once round the centre turns the ring with it and fills the bar; the lift solves the puzzle, the
// hexes gather to the centre, their trails fade, and the ending is recorded complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "movers/hex/EndingHex.h"
#include "movers/hex/TouchHex.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Ending_1";

struct Record {
  int readyFrame = 0;
  int firstDragFrame = 0;  // a hex became the dragged one
  int solvedFrame = 0;
  float drawnAtSolve = 0.0f;
  float worstRingError = 0.0f;  // how far, while dragging, hex 1 stood from a sixth of a turn past hex 0
  float widestMarker = 0.0f;
  int gatheredFrame = 0;  // every hex at the centre
  float lastMaxAlpha = 1.0f;
};

class EndingHexRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 480;
  static constexpr int kEvery = 30;

  void SetUp() override { options = HeadlessLevelOptions(data, "Ending", kFrames, kEvery); }

  void Observe(int frame) {
    if (!watch.Observe(kLevel, frame)) return;
    auto* ring = engine::FindObjectOfType<EndingHex>();
    ASSERT_TRUE(ring != nullptr);
    ASSERT_EQ(ring->hexes.size(), 6u);
    if (record.readyFrame == 0 && EndingHex::readyForTouch) record.readyFrame = frame;
    const Vector3 centre = ring->transform()->position();
    if (TouchHex::activeTouchHex != nullptr) {
      if (record.firstDragFrame == 0) record.firstDragFrame = frame;
      // The ring keeps its shape round the dragged hex: hex 1 a sixth of a turn on, at the same distance.
      const Vector3 main = ring->hexes[0].hexTransform->position() - centre;
      const Vector3 next = ring->hexes[1].hexTransform->position() - centre;
      const Vector3 expected = engine::Quaternion::AngleAxis(60.0f, Vector3::forward) * main;
      record.worstRingError = std::max(record.worstRingError, (next - expected).magnitude());
    }
    if (record.solvedFrame == 0 && ring->AreConditionsMet()) {
      record.solvedFrame = frame;
      record.drawnAtSolve = TouchHex::normalizedDrawnLength;
    }
    if (const engine::GameObject* bar = engine::GameObject::Find("Bar"))
      record.widestMarker = std::max(record.widestMarker, bar->transform()->localScale().x);
    bool gathered = true;
    for (const HexObject& hex : ring->hexes)
      gathered = gathered && (hex.hexTransform->position() - centre).magnitude() < 1e-3f;
    if (record.gatheredFrame == 0 && gathered) record.gatheredFrame = frame;
    if (auto* trail = ring->hexes[3].hexRenderer.get();
        trail != nullptr && trail->IsOwnMaterial(trail->sharedMaterial()))
      record.lastMaxAlpha = trail->sharedMaterial()->GetFloat("_MaxAlpha");
  }

  TempDataRoot data;
  Options options;
  LevelWatch watch;
  Record record;
};

TEST_F(EndingHexRun, OneStrokeRoundTheCentreSolvesTheRingWhichGathersFadesAndEndsTheGame) {
  GameSession session;
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, kLevel, [this](int frame) { Observe(frame); }));

  // Ready from the script's first frames, then dragged from frame 60.
  ASSERT_GT(record.readyFrame, 0);
  EXPECT_LT(record.readyFrame, 10);
  EXPECT_GE(record.firstDragFrame, 60);
  EXPECT_LT(record.worstRingError, 1e-3f);
  // Solved only when the finger lifted, with the stroke's length drawn and the bar full.
  EXPECT_GE(record.solvedFrame, 140);
  EXPECT_GE(record.drawnAtSolve, 1.0f);
  EXPECT_NEAR(record.widestMarker, 6.0f, 1e-3f);
  // Gathered a second after, then faded over the next second.
  EXPECT_GT(record.gatheredFrame, record.solvedFrame + 50);
  EXPECT_LT(record.gatheredFrame, record.solvedFrame + 70);
  EXPECT_EQ(record.lastMaxAlpha, 0.0f);

  EXPECT_GT(watch.frontEndFrame, record.gatheredFrame);
  const std::string progress = ReadProgress(data);
  EXPECT_NE(progress.find(R"("completedLevels":["Ending"])"), std::string::npos) << progress;

  // The kept frames show the bar filled by the drag, then the ring gathered: a hex's resting place empties.
  engine::Texture2D before, dragging, gathered;
  LoadKeptFrame(options.outDir, 30, before);
  LoadKeptFrame(options.outDir, 90, dragging);
  LoadKeptFrame(options.outDir, 240, gathered);
  EXPECT_NE(Crop(before, 740, 480, 30), Crop(dragging, 740, 480, 30)) << "the bar's right half";
  EXPECT_NE(Crop(before, 380, 843, 30), Crop(gathered, 380, 843, 30)) << "the lower-left hex";
}

}  // namespace
