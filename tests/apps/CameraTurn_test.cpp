// The camera-turn showcase played headless: the script turns the camera from the overview to the bridge view
// with a zoom and a sky blend, after which the walkway's end and the landing meet on screen and a scripted
// tap on the landing walks the heroine across.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "GameSession.h"
#include "Hosts.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/save/SaveService.h"
#include "engine/Engine.h"
#include "engine/content/SceneManager.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Texture2D.h"
#include "support/TempDataRoot.h"
#include "presentation/camera/CameraService.h"
#include "presentation/camera/CameraTarget.h"
#include "support/ScopedFastForward.h"
#include "world/nav/NavFace.h"
#include "world/nav/NavService.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr const char* kScene = "Scenes/CameraTurn";

const engine::Color kOverviewSky = static_cast<engine::Color>(engine::Color32(0xF4, 0xE9, 0xD8, 0xFF));
const engine::Color kBridgeSky = static_cast<engine::Color>(engine::Color32(0xDC, 0xE6, 0xF0, 0xFF));

bool InScene() {
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active != nullptr && active->path() == kScene;
}

engine::Transform* Movement() { return engine::GameObject::Find("MovementTarget")->transform(); }
engine::Camera* LevelCamera() { return engine::GameObject::Find("Camera")->GetComponent<engine::Camera>(); }
CameraTarget* Target(const char* name) { return engine::GameObject::Find(name)->GetComponent<CameraTarget>(); }

float ColourDistance(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class CameraTurnRun : public ::testing::Test {
 protected:
  Options OptionsFor(int width, int height, const std::string& input) const {
    Options options;
    options.contentDir = BRISEL_CONTENT_DIR;
    options.dataDir = data.path().string();
    options.inputFile = input;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
  }
  // Opens the program on the showcase, which nothing in play leads to.
  void Open(GameSession& session, const Options& options) {
    std::string error;
    ASSERT_TRUE(session.Open(options, error)) << error;
    ASSERT_TRUE(engine::SceneManager::LoadScene(kScene));
  }

  TempDataRoot data;
};

// How the run looked at its milestones.
struct Record {
  Quaternion overviewTurn;
  engine::Color overviewSky;
  float overviewSize = 0.0f;
  std::size_t overviewLinks = 0;
  std::string during;
  bool turned = false;
  Quaternion bridgeTurn;
  engine::Color bridgeSky;
  float bridgeSize = 0.0f;
  std::size_t bridgeLinks = 0;
  std::string after;
  Vector3 heroineFace{-100, -100, -100};
};

TEST_F(CameraTurnRun, TheScriptTurnsTheCameraToTheBridgeViewWhereATapWalksAcrossToTheLanding) {
  GameSession session;
  Options options = OptionsFor(1080, 1920, std::string(BRISEL_CONTENT_DIR) + "/Input/CameraTurn.input.json");
  options.frames = 420;
  Open(session, options);
  Record record;
  int loaded = 0;
  session.SetFrameObserver([&](int frame) {
    if (!InScene()) return;
    if (loaded == 0) loaded = frame;
    NavService* nav = NavService::Peek();
    ASSERT_NE(nav, nullptr);
    if (frame == loaded + 10) {
      record.overviewTurn = Movement()->localRotation();
      record.overviewSky = engine::CameraRenderSettings::Of(*LevelCamera()).backgroundColor;
      record.overviewSize = LevelCamera()->orthographicSize;
      record.overviewLinks = nav->navLinks.size();
    }
    if (frame == loaded + 80) record.during = CameraTarget::GetFormattedCurrentCameraTargetName().value_or("none");
    if (frame == loaded + 140) {
      record.bridgeTurn = Movement()->localRotation();
      record.bridgeSky = engine::CameraRenderSettings::Of(*LevelCamera()).backgroundColor;
      record.bridgeSize = LevelCamera()->orthographicSize;
      record.bridgeLinks = nav->navLinks.size();
      record.after = CameraTarget::GetFormattedCurrentCameraTargetName().value_or("none");
    }
    const auto* heroine = engine::FindObjectOfType<SubtractedCharacterLocomotion>();
    if (heroine != nullptr && heroine->currentFace() != nullptr) record.heroineFace = heroine->currentFace()->worldPosition;
  });
  engine::LogCapture log;
  ASSERT_EQ(RunHeadless(session, options), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Dump();

  // The overview, as the rig started: the starting target's turn, the default size of nine blocks at 9:16.
  EXPECT_LT(Quaternion::Angle(record.overviewTurn, Quaternion::Euler(35.26439f, -45, 0)), 0.01f);
  EXPECT_LT(ColourDistance(record.overviewSky, kOverviewSky), 1e-3f);
  EXPECT_NEAR(record.overviewSize, 9.0f * 1.4142135f / 0.5625f * 0.5f, 1e-3f);
  EXPECT_EQ(record.during, "Overview -> BridgeView");
  // The bridge view: turned, zoomed to the medium-close factor, the sky blended, and one more join.
  EXPECT_LT(Quaternion::Angle(record.bridgeTurn, Quaternion::Euler(35.26439f, 45, 0)), 0.01f);
  EXPECT_LT(ColourDistance(record.bridgeSky, kBridgeSky), 1e-3f);
  EXPECT_NEAR(record.bridgeSize, 9.0f * 0.85f * 1.4142135f / 0.5625f * 0.5f, 1e-3f);
  EXPECT_GT(record.bridgeLinks, record.overviewLinks);
  EXPECT_EQ(record.after, "BridgeView");
  // The tap on the landing's far end walked her over the join.
  EXPECT_LT((record.heroineFace - Vector3(6, -2.5f, 5)).magnitude(), 1e-3f) << engine::ToString(record.heroineFace, 3);
}

TEST_F(CameraTurnRun, UnderFastForwardTheTurnLandsAtOnceAndTheJoinIsMadeInTheSameCall) {
  GameSession session;
  Open(session, OptionsFor(1080, 1920, ""));
  session.pipeline().SetPassEnabled(false);
  for (int i = 0; i < 5; ++i) session.Step(1.0f / 60.0f);  // before the script's own turn
  ASSERT_TRUE(InScene());
  NavService* nav = NavService::Peek();
  ASSERT_NE(nav, nullptr);
  const std::size_t links = nav->navLinks.size();
  const float size = LevelCamera()->orthographicSize;
  {
    ScopedFastForward fastForward;
    CameraTarget* bridge = Target("BridgeView");
    EXPECT_FALSE(bridge->StartRoutine(bridge->MoveToWithZoom(1.5f, engine::AnimationCurve::Linear(0, 0, 1, 1),
                                                             CameraTarget::ZoomLevels::MediumClose))
                     .IsValid());
    // The rig's turn is not applied when jumping; the position and the sky are, and navigation caught up.
    EXPECT_LT((Movement()->position() - Vector3(4, -1.5f, 2.5f)).magnitude(), 1e-4f);
    EXPECT_LT(ColourDistance(engine::CameraRenderSettings::Of(*LevelCamera()).backgroundColor, kBridgeSky), 1e-3f);
    EXPECT_FLOAT_EQ(LevelCamera()->orthographicSize, size);
    EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), std::optional<std::string>("BridgeView"));
    // The instant jump with the rig already turned rebuilds the links in the call too.
    Movement()->SetLocalRotation(Quaternion::Euler(35.26439f, 45, 0));
    bridge->LookAt();
    EXPECT_GT(nav->navLinks.size(), links);
  }
}

TEST_F(CameraTurnRun, AResumedRunOpensOnTheTurnsPlaceAndSky) {
  const std::filesystem::path resume = data.path() / "persistent" / "SaveResume_Scenes_CameraTurn.json";
  // The first run: the turn, the walk to the landing, the checkpoint there; then the window closes.
  {
    GameSession session;
    Open(session, OptionsFor(1080, 1920, std::string(BRISEL_CONTENT_DIR) + "/Input/CameraTurn.input.json"));
    session.pipeline().SetPassEnabled(false);
    bool safe = false;
    for (int frame = 1; frame <= 420 && !safe; ++frame) {
      session.Step(1.0f / 60.0f);
      safe = InScene() && SaveService::IsValid() && !SaveService::Instance()->logicRecorder().safeLastCheckpoint().empty();
    }
    ASSERT_TRUE(safe) << "the landing's checkpoint was not reached";
    session.Quit();
  }
  ASSERT_TRUE(std::filesystem::exists(resume));

  // The second run: the level's first frame already stands where the turn ended, in its sky.
  GameSession session;
  Open(session, OptionsFor(1080, 1920, ""));
  session.pipeline().SetPassEnabled(false);
  Vector3 opening{-100, -100, -100};
  engine::Color sky;
  int loaded = 0;
  for (int frame = 1; frame <= 10 && opening.x < -50; ++frame) {
    session.Step(1.0f / 60.0f);
    if (!InScene()) continue;
    if (loaded == 0) {
      loaded = frame;
      continue;
    }
    opening = Movement()->position();
    sky = engine::CameraRenderSettings::Of(*LevelCamera()).backgroundColor;
  }
  EXPECT_LT((opening - Vector3(4, -1.5f, 2.5f)).magnitude(), 1e-4f) << engine::ToString(opening, 3);
  EXPECT_LT(ColourDistance(sky, kBridgeSky), 1e-3f);
  EXPECT_EQ(CameraTarget::GetFormattedCurrentCameraTargetName(), std::optional<std::string>("BridgeView"));
  session.Quit();
}

// The share of the frame's width the scene's blocks cover.
float CoveredWidth(const engine::Texture2D& frame, const engine::Color32& sky) {
  int left = frame.width(), right = -1;
  const std::vector<engine::Color32> pixels = frame.GetPixels32();
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const engine::Color32& p = pixels[static_cast<std::size_t>(y * frame.width() + x)];
      if (std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) < 6) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  return right < left ? 0.0f : static_cast<float>(right - left + 1) / static_cast<float>(frame.width());
}

TEST_F(CameraTurnRun, APhoneAndATabletShowTheSameNumberOfBlocksAcrossTheWidth) {
  float covered[2] = {0, 0};
  const int widths[2] = {1080, 1440};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(widths[i]);
    GameSession session;
    Open(session, OptionsFor(widths[i], 1920, ""));
    for (int f = 0; f < 3; ++f) session.Step(1.0f / 60.0f);
    ASSERT_TRUE(InScene());
    engine::Camera* camera = LevelCamera();
    EXPECT_NEAR(CameraService::CalculateNumHorizontalBlocksThatFitInCamera(camera->orthographicSize, camera->aspect()),
                9.0f, 1e-4f);
    const std::unique_ptr<engine::Texture2D> frame = session.pipeline().CaptureFrame();
    ASSERT_EQ(frame->width(), widths[i]);
    covered[i] = CoveredWidth(*frame, engine::Color32(0xF4, 0xE9, 0xD8, 0xFF));
    EXPECT_GT(covered[i], 0.3f);
  }
  // The same world width fills both screens, so the scene spans the same share of each.
  EXPECT_NEAR(covered[0], covered[1], 0.01f);
}

}  // namespace
