// The ending played by the program's headless run with the scripted touch that ships with the content: one
// hex dragged once round the centre turns the ring with it and fills the bar; the lift solves the puzzle, the
// hexes gather to the centre, their trails fade, and the ending is recorded complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "core/progress/PlayerProgressService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Texture2D.h"
#include "movers/hex/EndingHex.h"
#include "movers/hex/TouchHex.h"
#include "support/TempDataRoot.h"

namespace {

using engine::Vector3;

constexpr const char* kLevel = "Scenes/Ending_1";

struct Record {
  int levelFrame = 0;
  int readyFrame = 0;
  int firstDragFrame = 0;  // a hex became the dragged one
  int solvedFrame = 0;
  float drawnAtSolve = 0.0f;
  float worstRingError = 0.0f;  // how far, while dragging, hex 1 stood from a sixth of a turn past hex 0
  float widestMarker = 0.0f;
  int gatheredFrame = 0;  // every hex at the centre
  float lastMaxAlpha = 1.0f;
  int frontEndFrame = 0;
};

class EndingHexRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 480;
  static constexpr int kEvery = 30;

  void SetUp() override {
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.inputFile = std::string(BRISEL_CONTENT_DIR) + "/Input/Ending.input.json";
    options.outDir = (data.path() / "frames").string();
    options.every = kEvery;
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
  Record record;
};

TEST_F(EndingHexRun, OneStrokeRoundTheCentreSolvesTheRingWhichGathersFadesAndEndsTheGame) {
  GameSession session;
  std::string error;
  ASSERT_TRUE(session.Open(options, error)) << error;
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLevel));
  session.SetFrameObserver([this](int frame) { Observe(frame); });
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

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

  EXPECT_GT(record.frontEndFrame, record.gatheredFrame);
  std::ifstream progressFile(data.path() / "persistent" / "PLAYER_PROGRESS.json");
  const std::string progress((std::istreambuf_iterator<char>(progressFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(progress.find(R"("completedLevels":["Ending"])"), std::string::npos) << progress;

  // The kept frames show the bar filled by the drag, then the ring gathered: a hex's resting place empties.
  auto load = [&](int frame, engine::Texture2D& image) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", frame);
    std::ifstream in(std::filesystem::path(options.outDir) / name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(image.LoadImage(bytes)) << name;
  };
  auto crop = [](const engine::Texture2D& image, int cx, int cy) {
    std::vector<engine::Color32> pixels;
    for (int y = cy - 30; y < cy + 30; ++y)
      for (int x = cx - 30; x < cx + 30; ++x) pixels.push_back(image.GetPixel32(x, y));
    return pixels;
  };
  engine::Texture2D before, dragging, gathered;
  load(30, before);
  load(90, dragging);
  load(240, gathered);
  EXPECT_NE(crop(before, 740, 480), crop(dragging, 740, 480)) << "the bar's right half";
  EXPECT_NE(crop(before, 380, 843), crop(gathered, 380, 843)) << "the lower-left hex";
}

}  // namespace
