// The magnet level played by the program's headless run with the scripted touches that ship with the
// content: the slider carries the loose block over to the arm, the arm swings it into the gap, and the
// heroine crosses it to the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "movers/magnets/Magnet.h"
#include "movers/mover/Mover.h"
#include "movers/swappers/SwapperMaterialChanger.h"
#include "support/LevelRun.h"
#include "support/TempDataRoot.h"
#include "world/blocks/GeoChunk.h"
#include "world/nav/NavFace.h"

namespace {

using engine::Vector3;
using State = SwapperMaterialChanger::SwapperState;

// What the run looked like, read after every frame.
struct Record {
  int levelFrame = 0;
  std::vector<Vector3> blockStops;  // where the block stood whenever it had been still for a while
  std::vector<State> states;        // the block's look, each time it changed
  int mostSparks = 0;
  float lowestSlider = 0.0f;
  float lowestTurner = 0.0f;
  bool carriedBySlider = false;  // the slider's magnet held while the slider moved
  bool carriedByTurner = false;
  std::vector<Vector3> faces;  // the heroine's faces, in the order she stood on them
  bool endedOnGoal = false;
  int goalFrame = 0;
  engine::Color litColor;  // the block's colour in the last frame the arm carried it
};

class MagnetCrossingRun : public ::testing::Test {
 protected:
  static constexpr int kFrames = 600;
  static constexpr int kEvery = 30;

  void SetUp() override { options = HeadlessLevelOptions(data, "MagnetCrossing", kFrames, kEvery); }

  static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }

  void Observe(int frame) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active == nullptr || active->path() != "Scenes/MagnetCrossing") return;
    if (record.levelFrame == 0) record.levelFrame = frame;
    engine::GameObject* block = Find("Block");
    const Mover* slider = Find("Slider")->GetComponent<Mover>();
    const Mover* turner = Find("Turner")->GetComponent<Mover>();
    const auto* look = block->GetComponent<SwapperMaterialChanger>();
    const Magnet* sliderMagnet = Find("SliderMagnet")->GetComponent<Magnet>();
    const Magnet* turnerMagnet = Find("TurnerMagnet")->GetComponent<Magnet>();
    ASSERT_TRUE(slider && turner && look && sliderMagnet && turnerMagnet);

    const Vector3 at = block->transform()->position();
    if ((at - _lastBlock).magnitude() < 1e-5f) {
      if (++_stillFrames == 20 && (record.blockStops.empty() || (record.blockStops.back() - at).magnitude() > 1e-3f))
        record.blockStops.push_back(at);
    } else {
      _stillFrames = 0;
    }
    _lastBlock = at;
    const State state = look->previousState();
    if (state != State::Invalid && (record.states.empty() || record.states.back() != state))
      record.states.push_back(state);
    if (state == State::ActiveTop) record.litColor = block->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
    record.mostSparks = std::max(record.mostSparks, Find("Glow")->GetComponent<engine::ParticleSystem>()->particleCount());
    record.lowestSlider = std::min(record.lowestSlider, slider->motionInfo.CurrentDisplacement);
    record.lowestTurner = std::min(record.lowestTurner, turner->motionInfo.CurrentAngle);
    if (slider->IsMoving() && sliderMagnet->HasActiveAttachPoint()) record.carriedBySlider = true;
    if (turner->IsMoving() && turnerMagnet->HasActiveAttachPoint()) record.carriedByTurner = true;

    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    const NavFace* face = heroine != nullptr ? heroine->currentFace() : nullptr;
    if (face != nullptr && (record.faces.empty() || (record.faces.back() - face->worldPosition).magnitude() > 1e-3f))
      record.faces.push_back(face->worldPosition);
    const GeoChunk* goal = Find("Goal")->GetComponent<GeoChunk>();
    const NavFace* goalFace = goal->geoFaceNavPairs.size() == 1 ? goal->geoFaceNavPairs.front().navFace : nullptr;
    record.endedOnGoal = face != nullptr && face == goalFace && !heroine->isMoving();
    if (record.endedOnGoal && record.goalFrame == 0) record.goalFrame = frame;
  }

  TempDataRoot data;
  Options options;
  Record record;

 private:
  Vector3 _lastBlock;
  int _stillFrames = 0;
};

TEST_F(MagnetCrossingRun, TheSliderCarriesTheBlockToTheArmWhichSwingsItIntoTheGapForTheHeroine) {
  GameSession session;
  // Nothing in play leads to the level yet: it is opened straight away.
  ASSERT_NO_FATAL_FAILURE(PlayLevel(session, options, "Scenes/MagnetCrossing", [this](int frame) { Observe(frame); }));

  ASSERT_GT(record.levelFrame, 0);
  // At rest on the slider, at the end of the slider's run, then swung round into the gap.
  const std::vector<Vector3> stops = {{4, 0, -2}, {1, 0, -2}, {-1, 0, 0}};
  ASSERT_EQ(record.blockStops.size(), stops.size());
  for (std::size_t i = 0; i < stops.size(); ++i)
    EXPECT_LT((record.blockStops[i] - stops[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(record.blockStops[i], 4);
  EXPECT_FLOAT_EQ(record.lowestSlider, -3.0f);
  EXPECT_FLOAT_EQ(record.lowestTurner, -90.0f);
  EXPECT_TRUE(record.carriedBySlider);
  EXPECT_TRUE(record.carriedByTurner);

  // The look: carried by the slider's magnet, idle, carried by the arm's, idle again; sparks while carried.
  EXPECT_EQ(record.states, (std::vector<State>{State::ActiveBottom, State::Idle, State::ActiveBottom, State::Idle,
                                               State::ActiveTop, State::Idle}));
  EXPECT_GT(record.mostSparks, 5);
  EXPECT_NEAR(record.litColor.r, 0.98f, 0.02f);
  EXPECT_NEAR(record.litColor.b, 0.30f, 0.02f);

  // Along the walkway, over the block and onto the goal.
  const std::vector<Vector3> faces = {{1, 0.5f, 0}, {0, 0.5f, 0}, {-1, 0.5f, 0}, {-2, 0.5f, 0}, {-3, 0.5f, 0}};
  ASSERT_EQ(record.faces.size(), faces.size());
  for (std::size_t i = 0; i < faces.size(); ++i)
    EXPECT_LT((record.faces[i] - faces[i]).magnitude(), 1e-3f) << i << ": " << engine::ToString(record.faces[i], 3);
  EXPECT_TRUE(record.endedOnGoal);

  // The frames show the block carried and its look changing: green on the slider (whose handle glows gold
  // while its magnet is powered), gold on the arm, and neither once it rests in the gap.
  auto count = [&](const std::string& name, auto matches) {
    engine::Texture2D image;
    LoadKeptFrame(options.outDir, name, image);
    int n = 0;
    for (const engine::Color32& pixel : image.GetPixels32()) n += matches(pixel) ? 1 : 0;
    return n;
  };
  auto carried = [](const engine::Color32& p) { return p.g > p.r + 30 && p.g > p.b + 40; };
  auto lit = [](const engine::Color32& p) { return p.r > 200 && p.g > 150 && p.b < 120; };
  EXPECT_GT(count("frame_00060.png", carried), 2000);
  EXPECT_GT(count("frame_00060.png", lit), 2000);
  EXPECT_EQ(count("frame_00120.png", lit), 0);
  EXPECT_GT(count("frame_00210.png", lit), 2000);
  EXPECT_EQ(count("frame_00600.png", carried), 0);
  EXPECT_EQ(count("frame_00600.png", lit), 0);
}

}  // namespace
