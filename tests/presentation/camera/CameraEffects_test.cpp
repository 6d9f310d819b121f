// The small components around the rig: the shake, the audio listener, the projection blend and the oblique
// projection.
#include <cmath>
#include <limits>

#include "CameraRig.h"
#include "presentation/camera/CameraListener.h"
#include "presentation/camera/CameraMatrixTransition.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/camera/FrustumModifier.h"

namespace {

using CameraEffectsTest = CameraRigTest;

// Euler angles read back from 0 to 360, so a lean of -0.5 degrees arrives as 359.5. Mapping it
// back to -0.5 lets the test compare its size with a small bound.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// The shake is noise scaled by its strength, less half that strength, which centres it on zero.
// The bounds are therefore half the full swing: 1 degree and 0.1 units.
TEST_F(CameraEffectsTest, TheShakeWandersWithinHalfItsStrengthAndStopsWhereItStood) {
  auto* shake = rigObject->AddComponent<CameraShake>();
  shake->cameraMovementTransform = camera->transform();
  float widest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Frame();
    const Vector3 euler = camera->transform()->localEulerAngles();
    const Vector3 offset = camera->transform()->localPosition();
    // shake 0.2 x 10 degrees / 2 and 0.2 x 1 unit / 2
    EXPECT_LE(std::fabs(Signed(euler.x)), 1.0f + 1e-4f);
    EXPECT_LE(std::fabs(Signed(euler.z)), 1.0f + 1e-4f);
    EXPECT_LE(std::fabs(offset.x), 0.1f + 1e-6f);
    EXPECT_LE(std::fabs(offset.y), 0.1f + 1e-6f);
    // The shake writes x and y only; the depth of -40 set by the kit has to stay.
    EXPECT_FLOAT_EQ(offset.z, -40.0f);
    widest = std::fmax(widest, std::fabs(offset.x));
  }
  // The bounds above would also hold for a camera that never moved.
  EXPECT_GT(widest, 0.01f);  // it did move
  // value = shake x max x noise((time + offset) x timeScale) - shake x max / 2
  const float expected = 0.2f * 10.0f * Mathf::PerlinNoise((Time::time() + 1.0f) * 5.0f, 0.0f) - 1.0f;
  // The value depends only on the time and the arguments, so asking again within the frame repeats
  // what the formula gives.
  EXPECT_FLOAT_EQ(shake->GetShakeValue(10.0f, 1.0f), expected);

  // At zero strength the formula yields zero, which would pull the camera back to the centre if it
  // were still written. The held pose shows that nothing is written.
  shake->shake = 0.0f;
  const Vector3 held = camera->transform()->localPosition();
  const Quaternion turned = camera->transform()->localRotation();
  Frames(10);
  EXPECT_EQ(camera->transform()->localPosition(), held);
  EXPECT_EQ(camera->transform()->localRotation(), turned);

  shake->shake = 0.2f;
  // Without translation only the turn goes on changing; the position keeps its last offset.
  shake->useTranslation = false;
  Frames(10);
  EXPECT_EQ(camera->transform()->localPosition(), held);
  EXPECT_NE(camera->transform()->localRotation(), turned);
}

TEST_F(CameraEffectsTest, TheListenerFollowsTheServicesCameraFromTheNextSceneLoad) {
  GameObject* listenerObject = Make("AudioListener");
  auto* listener = listenerObject->AddComponent<CameraListener>();
  AddService({});
  movement->transform()->SetPositionAndRotation(Vector3(3, 4, 5), Quaternion::Euler(0, 30, 0));
  Frame();
  EXPECT_EQ(listenerObject->transform()->position(), Vector3::zero);  // nothing loaded since it woke

  // Called by hand in place of a scene load. The listener picks up its camera here and not when it
  // wakes, which is why the frame above left it at the origin although the service already
  // existed.
  listener->OnSceneLoaded();
  Frame();
  EXPECT_LT((listenerObject->transform()->position() - camera->transform()->position()).magnitude(), 1e-5f);
  EXPECT_LT(Quaternion::Angle(listenerObject->transform()->rotation(), camera->transform()->rotation()), 1e-2f);

  DestroyImmediate(camera->gameObject());
  Frame();  // the camera gone: the listener stays where it was
  // The remembered camera has to read as null once its object is destroyed, or the frame above
  // would have followed a dead transform.
  EXPECT_EQ(listener->cameraTransform(), nullptr);
}

TEST_F(CameraEffectsTest, TheProjectionBlendEasesToPerspectiveAndEndsTheStepAfterReachingIt) {
  AddService({});
  auto* transition = rigObject->AddComponent<CameraMatrixTransition>();
  // Lets the component start without time passing, so the blend's first step adds nothing and two
  // frames of 0.25 land exactly half-way.
  Frame(0.0f);
  ASSERT_EQ(transition->cam.get(), camera);
  const Matrix4x4 ortho = camera->projectionMatrix();
  EXPECT_FLOAT_EQ(transition->orthoSize, camera->orthographicSize);
  const Matrix4x4 persp = Matrix4x4::Perspective(25.0f, camera->aspect(), 0.3f, 100.0f);

  RoutineHandle handle = transition->StartRoutine(transition->LerpMatrix(true, 1.0f, AnimationCurve::Linear(0, 0, 1, 1)));
  ASSERT_TRUE(handle.IsValid());
  Frames(2, 0.25f);
  EXPECT_NEAR(camera->projectionMatrix()(0, 0), (ortho(0, 0) + persp(0, 0)) * 0.5f, 1e-5f);
  // Element (3, 2) tells the two projections apart: it is zero in an orthographic matrix and not
  // in a perspective one.
  EXPECT_NEAR(camera->projectionMatrix()(3, 2), (ortho(3, 2) + persp(3, 2)) * 0.5f, 1e-5f);
  Frames(2, 0.25f);
  EXPECT_NEAR(camera->projectionMatrix()(3, 2), persp(3, 2), 1e-5f);
}

TEST_F(CameraEffectsTest, AGearedMoverBlendsTowardsTheOrthographicMatrixByItsAngle) {
  AddService({});
  auto* transition = rigObject->AddComponent<CameraMatrixTransition>();
  GameObject* lever = Make("Lever");
  auto* mover = lever->AddComponent<Mover>();
  transition->gearedMover = mover;
  Frame();
  const Matrix4x4 start = transition->startMatrix;
  mover->motionInfo.CurrentAngle = 900.0f;  // 900 / 360 x 0.2 = a half
  // Called directly, so no frame passes between setting the angle and reading the blend.
  transition->Update();
  EXPECT_FLOAT_EQ(transition->testValue, 0.5f);
  EXPECT_NEAR(camera->projectionMatrix()(2, 2), (start(2, 2) + transition->orthoMatrix(2, 2)) * 0.5f, 1e-6f);
  mover->motionInfo.CurrentAngle = 7200.0f;
  transition->Update();
  // 7200 / 360 x 0.2 = 4, held to 1 so that the blend stops at the orthographic matrix.
  EXPECT_FLOAT_EQ(transition->testValue, 1.0f);
}

TEST_F(CameraEffectsTest, ABlendWithNoTimeAppliesOnceAndEndsOnItsSecondStep) {
  AddService({});
  auto* transition = rigObject->AddComponent<CameraMatrixTransition>();
  Frame();
  struct Case {
    const char* what;
    float time;
    float frameTime;
  };
  // Lengths that dividing elapsed time by them cannot handle: a negative one, 0 / 0 in a frame of
  // no time, and NaN, which makes every ordered comparison false and could keep a loop waiting
  // forever.
  const Case cases[] = {{"no time", 0.0f, 1.0f / 60.0f},
                        {"a negative time", -1.0f, 1.0f / 60.0f},
                        {"no time in a frame of no time", 0.0f, 0.0f},
                        {"no number", std::numeric_limits<float>::quiet_NaN(), 1.0f / 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the perspective matrix the previous case left, which would otherwise satisfy the check
    // without a blend.
    camera->ResetProjectionMatrix();
    Frame(c.frameTime);
    // Stepped with MoveNext instead of StartRoutine, so the test sees each step: true means the
    // routine paused, false that it ended.
    Routine routine = transition->LerpMatrix(true, c.time, AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_TRUE(routine.MoveNext());  // one blend, to the end
    EXPECT_NEAR(camera->projectionMatrix()(3, 2), transition->perspMatrix(3, 2), 1e-5f);
    EXPECT_FALSE(routine.MoveNext());  // and the routine is over
  }
}

TEST_F(CameraEffectsTest, TheObliqueProjectionLeansByItsAngleAndGoesWhenDisabled) {
  camera->orthographicSize = 5.0f;
  camera->SetAspect(0.5f);
  // The modifier applies itself when enabled, so the object stays inactive until zOffset is set.
  camera->gameObject()->SetActive(false);
  auto* frustum = camera->gameObject()->AddComponent<FrustumModifier>();
  frustum->zOffset = 2.0f;
  camera->gameObject()->SetActive(true);
  const Matrix4x4 m = camera->projectionMatrix();
  const Matrix4x4 plain = Matrix4x4::Ortho(-2.5f, 2.5f, -5, 5, camera->nearClipPlane, camera->farClipPlane);
  // zScale / s = 0.1; r = -45 degrees
  EXPECT_NEAR(m(0, 2), -0.07071068f, 1e-6f);
  EXPECT_NEAR(m(1, 2), -0.07071068f, 1e-6f);
  EXPECT_NEAR(m(0, 3), 0.14142136f, 1e-6f);
  EXPECT_NEAR(m(1, 3), 0.14142136f, 1e-6f);
  // Scale and depth stay those of the plain orthographic matrix; only the shear and its shift are
  // added.
  EXPECT_FLOAT_EQ(m(0, 0), plain(0, 0));
  EXPECT_FLOAT_EQ(m(2, 3), plain(2, 3));

  frustum->SetEnabled(false);
  EXPECT_FALSE(camera->hasCustomProjection());

  // A negative size leans the other way, as the formula gives it.
  camera->orthographicSize = -5.0f;
  // Enabling applies the formula again with the new size: the quotient turns from 0.1 to -0.1 and
  // the shear changes sign with it.
  frustum->SetEnabled(true);
  EXPECT_NEAR(camera->projectionMatrix()(0, 2), 0.07071068f, 1e-6f);
}

TEST_F(CameraEffectsTest, AnObliqueProjectionOfNoSizeLeavesTheProjectionAndLogsOnce) {
  for (const float size : {0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(size);
    camera->ResetProjectionMatrix();
    camera->orthographicSize = size;
    LogCapture capture;
    // The camera object is active, so adding the component already applies it and logs. The
    // explicit Apply below is a second failure and must not log again.
    auto* frustum = camera->gameObject()->AddComponent<FrustumModifier>();
    frustum->Apply();
    EXPECT_FALSE(camera->hasCustomProjection());
    EXPECT_EQ(capture.Count(LogLevel::Error, "FrustumModifier"), 1u) << capture.Dump();
    // A fresh component for each size, since the one error is counted per component.
    DestroyImmediate(frustum);
  }
}

}  // namespace
