#include "engine/render/Camera.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ProjectionsRoundTripThroughViewportAndScreen) {
  GameObject* object = Make("Camera");
  object->transform()->SetPosition({1, 2, -10});
  object->transform()->SetRotation(Quaternion::Euler(30, 45, 0));
  auto* camera = object->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->SetPixelSize(1000, 500);
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  const Vector3 world(3, -1, 4);
  const Vector3 viewport = camera->WorldToViewportPoint(world);
  EXPECT_TRUE(camera->ViewportToWorldPoint(viewport) == world);
  const Vector3 screen = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(screen.x, viewport.x * 1000, 1e-3f);
  EXPECT_TRUE(camera->ScreenToWorldPoint(screen) == world);
  // The centre of the view lies on the camera's axis.
  const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
  EXPECT_TRUE(centre == object->transform()->position());
  const Ray ray = camera->ScreenPointToRay({500, 250, 0});
  EXPECT_TRUE(ray.direction == camera->forward());
  EXPECT_TRUE(ray.origin == object->transform()->position() + camera->forward() * camera->nearClipPlane);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
  auto* plain = Make("Plain")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* tagged = Make("Main");
  tagged->tag = "MainCamera";
  auto* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  EXPECT_EQ(Camera::current(), main);
  Camera::SetCurrent(plain);
  EXPECT_EQ(Camera::current(), plain);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{plain});
  DestroyImmediate(plain->gameObject());
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(CameraTest, PixelSizesStayPositive) {
  auto* camera = Make("Camera")->AddComponent<Camera>();
  camera->SetPixelSize(0, -3);
  EXPECT_EQ(camera->pixelWidth(), 1);
  EXPECT_EQ(camera->pixelHeight(), 1);
  camera->SetAspect(-1);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

}  // namespace
