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

namespace {

// A camera at the origin looking along +z over 200 x 100 pixels, with a vertical field of 90 degrees: one unit
// up at distance d is 1/d of the half height.
class PerspectiveCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = Make("Camera")->AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    camera->SetPixelSize(200, 100);
  }
  Camera* camera = nullptr;
};

TEST_F(PerspectiveCameraTest, WorldToScreenMatchesHandComputedValues) {
  struct Case {
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 screen;
  };
  const Case cases[] = {
      // x: 2 / 2 (aspect) / 2 (distance) = 0.5 of the half width right of centre; y: 0.5 / 2 = 0.25 up.
      {{0, 0, 0}, {0, 0, 0}, {2, 0.5f, 2}, {150, 62.5f, 2}},
      {{0, 0, 0}, {0, 0, 0}, {-1, -1, 4}, {87.5f, 37.5f, 4}},
      // Turned to look along +x from (1, 2, 3): the point lies 4 ahead, 2 right and 1 up.
      {{1, 2, 3}, {0, 90, 0}, {5, 3, 1}, {125, 62.5f, 4}},
  };
  for (const Case& c : cases) {
    camera->transform()->SetPosition(c.cameraPosition);
    camera->transform()->SetRotation(Quaternion::Euler(c.cameraEuler));
    const Vector3 screen = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << ToString(c.world);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << ToString(c.world);
    EXPECT_NEAR(screen.z, c.screen.z, 1e-4f) << ToString(c.world);
    EXPECT_TRUE(camera->ScreenToWorldPoint(screen) == c.world);
    // The ray through that pixel passes through the point.
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 toPoint = c.world - ray.origin;
    EXPECT_LT((toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction)).magnitude(), 1e-3f);
    EXPECT_NEAR(Vector3::Distance(ray.origin, c.cameraPosition),
                camera->nearClipPlane / Vector3::Dot(ray.direction, camera->forward()), 1e-3f);
  }
}

TEST_F(PerspectiveCameraTest, APointInTheCameraPlaneHasADefinedPlace) {
  const Vector3 viewport = camera->WorldToViewportPoint({3, 1, 0});
  EXPECT_TRUE(viewport == Vector3(0.5f, 0.5f, 0.0f));
}

TEST_F(PerspectiveCameraTest, ASetMatrixReplacesTheProjectionUntilItIsReset) {
  camera->orthographic = true;
  camera->orthographicSize = 5.0f;  // 10 wide at aspect 2
  const Vector3 point(5, 0, 10);
  EXPECT_NEAR(camera->WorldToViewportPoint(point).x, 0.75f, 1e-5f);
  // An oblique form: x shifts with depth, a tenth of the half width per unit (eye z is negative ahead).
  Matrix4x4 oblique = camera->projectionMatrix();
  oblique(0, 2) = 0.1f;
  camera->SetProjectionMatrix(oblique);
  EXPECT_TRUE(camera->hasCustomProjection());
  EXPECT_NEAR(camera->WorldToViewportPoint(point).x, 0.25f, 1e-5f);
  EXPECT_TRUE(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(point)) == point);
  const Ray ray = camera->ViewportPointToRay({0.25f, 0.5f, 0});
  const Vector3 toPoint = point - ray.origin;
  EXPECT_LT((toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction)).magnitude(), 1e-3f);
  camera->ResetProjectionMatrix();
  EXPECT_NEAR(camera->WorldToViewportPoint(point).x, 0.75f, 1e-5f);
  EXPECT_TRUE(camera->projectionMatrix() == Matrix4x4::Ortho(-10, 10, -5, 5, 0.3f, 1000));
}

}  // namespace
