/*
 * Adds a main camera, a rig and a service to a scene in turn and checks which camera and transform
 * the lookup returns after each step, then checks the pixel, world and viewport arithmetic that
 * rests on the camera found. Each test builds the objects it needs, and the last one adds none.
 */
#include "presentation/camera/CameraController.h"
#include "presentation/camera/CameraService.h"
#include "presentation/camera/CameraUtil.h"
#include "support/EngineTest.h"

namespace {

class CameraUtilTest : public EngineTest {};

TEST_F(CameraUtilTest, LookupPrefersTheServiceThenTheRigThenTheMainCamera) {
  GameObject* mainObject = Make("Main");
  mainObject->tag = "MainCamera";
  auto* main = mainObject->AddComponent<Camera>();
  LogCapture capture;
  EXPECT_EQ(CameraUtil::GetCamera(), main);
  EXPECT_EQ(CameraUtil::GetCameraTransform(), mainObject->transform());

  auto* rig = Make("Rig")->AddComponent<CameraController>();
  GameObject* target = Make("Target", rig->gameObject());
  rig->cameraMovementTarget = target->transform();
  auto* rigCamera = Make("RigCamera", target)->AddComponent<Camera>();
  EXPECT_EQ(CameraUtil::GetCamera(), rigCamera);
  EXPECT_EQ(CameraUtil::GetCameraTransform(), target->transform());

  // The camera is the same one as before, so the transform tells the two sources apart: with a
  // service it is the rig's own, not the movement target's.
  auto* service = Make("Service")->AddComponent<CameraService>();
  service->SetCurrentCamera(rigCamera);
  EXPECT_EQ(CameraUtil::GetCamera(), rigCamera);
  EXPECT_EQ(CameraUtil::GetCameraTransform(), rig->transform());
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(CameraUtilTest, PixelToWorldFactorAndViewportConversions) {
  GameObject* mainObject = Make("Main");
  mainObject->tag = "MainCamera";
  auto* camera = mainObject->AddComponent<Camera>();
  camera->orthographicSize = 10;
  camera->SetPixelSize(1000, 2000);
  // The view is 2 * 10 = 20 units high over 2000 pixels, so 0.01 units a pixel. 1000 pixels are
  // then 10 units wide, which puts x = 5 on the right edge.
  EXPECT_FLOAT_EQ(CameraUtil::GetPixelToWorldUnitsConversionFactor(), 0.01f);
  const Vector2 centre = CameraUtil::CameraSpaceToViewportSpace({0, 0});
  EXPECT_FLOAT_EQ(centre.x, 0.5f);
  EXPECT_FLOAT_EQ(CameraUtil::CameraSpaceToViewportSpace({5, 0}).x, 1.0f);
  // Each axis is divided by its own pixel size: 100 / 1000 = 0.1 and -200 / 2000 = -0.1.
  const Vector2 moved = CameraUtil::AddPixelsToNormalizedScreenCoordinate(*camera, {0.5f, 0.5f}, {100, -200});
  EXPECT_FLOAT_EQ(moved.x, 0.6f);
  EXPECT_FLOAT_EQ(moved.y, 0.4f);
  auto* service = Make("Service")->AddComponent<CameraService>();
  Frame();
  EXPECT_FLOAT_EQ(service->pixelsToWorldUnits, 0.01f);
  EXPECT_EQ(service->GetCurrentCamera(), camera);
}

TEST_F(CameraUtilTest, NoCameraAnywhereGivesNoneAndAZeroFactor) {
  EXPECT_EQ(CameraUtil::GetCamera(), nullptr);
  EXPECT_EQ(CameraUtil::GetPixelToWorldUnitsConversionFactor(), 0.0f);
}

}  // namespace
