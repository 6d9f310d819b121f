/*
 * Checks how the camera service turns a table of aspect ratios into a camera size, and the pixel
 * and viewport helpers beside it. As the service wakes it compares the screen's aspect with its
 * table, keeps the chosen entry as the current one and sizes the camera from that entry's block
 * count. Because this happens on waking, a test sets the screen aspect, the table and the flags
 * first. The size formulas, zoom factors and area sums are also checked directly.
 */
#include "presentation/camera/CameraService.h"

#include <limits>

#include "CameraRig.h"
#include "presentation/camera/CameraUtil.h"

namespace {

using ZoomLevels = CameraService::ZoomLevels;

using CameraServiceTest = CameraRigTest;

// The size is half the view's height: blocks x 1.4142135 is the width, and dividing by the aspect
// gives the height. The way back is size x 2 x aspect / 1.4142135, as in 22.627417 x 2 x 0.5 /
// 1.4142135 = 16.
TEST_F(CameraServiceTest, SizeShowsTheBlockCountAcrossTheWidthAndBack) {
  struct Case {
    float blocks, aspect, size;
  };
  const Case cases[] = {
      {16.0f, 0.5f, 22.627417f},        // 16 x 1.4142135 / 0.5 x 0.5
      {8.0f, 0.5625f, 10.056629f},      // a 1080 x 1920 phone
      {8.0f, 0.75f, 7.542472f},         // a 1440 x 1920 tablet
      {10.0f, 1.7777778f, 3.9774754f},  // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    const float size = CameraService::CalculateCameraSizeForNumHorizontalBlocks(c.blocks, c.aspect);
    EXPECT_NEAR(size, c.size, 1e-4f);
    EXPECT_NEAR(CameraService::CalculateNumHorizontalBlocksThatFitInCamera(size, c.aspect), c.blocks, 1e-4f);
    CameraService::AspectRatioInfo entry = Entry(c.aspect, c.blocks);
    EXPECT_FLOAT_EQ(entry.GetCameraSize(), size);
  }
}

TEST_F(CameraServiceTest, TheScreenTakesTheFirstEntryWithinAMatchElseTheEarliestNearest) {
  struct Case {
    const char* what;
    float screen;
    std::vector<float> entries;
    int chosen;
  };
  // A difference of 0.04 counts as a match and 0.25 does not. For a screen of 0.75, 0.79 therefore
  // wins over the nearer 0.76 because it comes first, while 0.5 is passed over for 0.77.
  // Reordering a table can change the result.
  const Case cases[] = {
      {"16:9 against 1.75 then 1.8", 1.7777778f, {1.75f, 1.8f}, 0},
      {"a match after a nearer match", 0.75f, {0.79f, 0.76f}, 0},
      {"a match after a far entry", 0.75f, {0.5f, 0.77f}, 1},
      {"equally near, neither a match", 1.0f, {0.8f, 1.2f}, 0},
      {"no match: the nearest", 0.75f, {0.5f, 0.6f, 1.2f}, 1},
      {"only one entry, far off", 2.0f, {0.5f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before AddService, which chooses the entry and sizes the camera while the
    // service wakes.
    camera->SetAspect(c.screen);
    std::vector<CameraService::AspectRatioInfo> table;
    // Block counts 6, 7, 8 and so on mark the entries, so the current entry also shows its index.
    for (std::size_t i = 0; i < c.entries.size(); ++i) table.push_back(Entry(c.entries[i], 6.0f + static_cast<float>(i)));
    CameraService* service = AddService(table);
    const float blocks = 6.0f + static_cast<float>(c.chosen);
    EXPECT_FLOAT_EQ(service->currentAspectRatio().aspectRatio, c.entries[static_cast<std::size_t>(c.chosen)]);
    EXPECT_FLOAT_EQ(service->currentAspectRatio().numHorizontalBlocks, blocks);
    // The size comes from the entry's own aspect, not the screen's: a 0.75 screen that matched
    // 0.77 is sized for 0.77.
    EXPECT_FLOAT_EQ(camera->orthographicSize,
                    CameraService::CalculateCameraSizeForNumHorizontalBlocks(blocks, c.entries[static_cast<std::size_t>(c.chosen)]));
    DestroyImmediate(service->gameObject());
  }
}

TEST_F(CameraServiceTest, WithoutATableOrWhenTheSceneSizesItselfTheAuthoredSizeStays) {
  camera->orthographicSize = 6.5f;
  CameraService* service = AddService({});
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.5f);
  EXPECT_EQ(service->currentAspectRatio().aspectRatio, 0.0f);
  EXPECT_EQ(service->currentAspectRatio().numHorizontalBlocks, 0.0f);
  DestroyImmediate(service->gameObject());

  GameObject* object = GameObject::Create("Custom", scene);
  // Built by hand because AddService activates the object before the flag could be set, and by
  // then the camera would be sized.
  object->SetActive(false);
  service = object->AddComponent<CameraService>();
  service->supportedAspectRatios = {Entry(0.5625f, 8.0f)};
  service->usingCustomCameraSize = true;
  object->SetActive(true);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.5f);
  // The table has an entry, yet none is taken as current: the flag skips the choice as well as the
  // sizing.
  EXPECT_EQ(service->currentAspectRatio().numHorizontalBlocks, 0.0f);
}

TEST_F(CameraServiceTest, ZoomLevelsPickTheirFactorAndDefaultIsOne) {
  // Every factor is different, so a level wired to the wrong field fails; the cast value 42
  // matches no level and falls back to 1.
  CameraService::AspectRatioInfo entry;
  entry.plinthZoom = 1.5f;
  entry.closeZoom = 0.5f;
  entry.mediumCloseZoom = 0.75f;
  entry.wideZoom = 2.0f;
  entry.levelSelectWideZoom = 3.0f;
  entry.titleScreenZoom = 4.0f;
  entry.rotatorsTutWelcomeChildZoom = 5.0f;
  const std::pair<ZoomLevels, float> cases[] = {
      {ZoomLevels::Default, 1.0f},         {ZoomLevels::Plinth, 1.5f},          {ZoomLevels::Close, 0.5f},
      {ZoomLevels::MediumClose, 0.75f},    {ZoomLevels::Wide, 2.0f},            {ZoomLevels::LevelSelectWide, 3.0f},
      {ZoomLevels::TitleScreenZoom, 4.0f}, {ZoomLevels::RotatorsTutWelcomeChild, 5.0f}, {static_cast<ZoomLevels>(42), 1.0f},
  };
  for (const auto& [level, factor] : cases) EXPECT_FLOAT_EQ(entry.GetZoomLevel(level), factor) << static_cast<int>(level);
}

TEST_F(CameraServiceTest, SafeAreaIsWhatEveryEntryShowsAndUnsafeWhatAnyShows) {
  CameraService* service = AddService({Entry(0.5f, 8.0f), Entry(0.75f, 8.0f)});
  // Entry 0.5: h = 2 x 11.313708 = 22.627417, w = 11.313708; entry 0.75: h = 15.084944, w = 11.313708.
  float height = 0.0f, width = 0.0f;
  service->CalculateSafeArea(height, width);
  // The smaller height, less a margin of 1 in total. Both widths are equal because both entries
  // show 8 blocks.
  EXPECT_NEAR(height, 15.084944f - 1.0f, 1e-4f);
  EXPECT_NEAR(width, 11.313708f - 1.0f, 1e-4f);
  service->CalculateUnsafeArea(height, width);
  EXPECT_NEAR(height, 22.627417f + 1.0f, 1e-4f);
  EXPECT_NEAR(width, 11.313708f + 1.0f, 1e-4f);

  // With no entries the running minimum and maximum keep their starting values. The margin of 1
  // vanishes in rounding at that magnitude, so the exact comparisons hold.
  service->supportedAspectRatios.clear();
  service->CalculateSafeArea(height, width);
  EXPECT_EQ(height, std::numeric_limits<float>::max());
  service->CalculateUnsafeArea(height, width);
  EXPECT_EQ(width, -std::numeric_limits<float>::max());
}

TEST_F(CameraServiceTest, PixelsTurnIntoCameraSpaceFromTheScreenCentreWithYUp) {
  camera->orthographicSize = 10.0f;
  camera->SetPixelSize(1000, 2000);  // 0.01 world units a pixel
  const Vector2 topLeft = CameraUtil::PixelSpaceToCameraSpace({0, 0});
  EXPECT_FLOAT_EQ(topLeft.x, -5.0f);
  EXPECT_FLOAT_EQ(topLeft.y, 10.0f);
  const Vector2 centre = CameraUtil::PixelSpaceToCameraSpace({500, 1000});
  EXPECT_FLOAT_EQ(centre.x, 0.0f);
  EXPECT_FLOAT_EQ(centre.y, 0.0f);
  // 250 pixels right of the centre and 500 below it, at 0.01 units each; y changes sign because
  // pixel rows count downwards.
  const Vector2 low = CameraUtil::PixelSpaceToCameraSpace({750, 1500});
  EXPECT_FLOAT_EQ(low.x, 2.5f);
  EXPECT_FLOAT_EQ(low.y, -5.0f);
  // One world unit right is 100 pixels, a tenth of the width.
  const Vector2 moved = CameraUtil::AddWorldUnitsToViewportPosition({0.5f, 0.5f}, *camera, {1.0f, 2.0f});
  EXPECT_FLOAT_EQ(moved.x, 0.6f);
  // Two units up are 200 of the 2000 pixels, also a tenth. Viewport y grows upwards, so it is
  // added without a change of sign.
  EXPECT_FLOAT_EQ(moved.y, 0.6f);
}

}  // namespace
