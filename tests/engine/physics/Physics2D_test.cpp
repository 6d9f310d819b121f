/*
 * Exercises how 2D bodies and transforms drive each other: simulation writes x and y to the
 * transform, and moves made by code on the transform reach the body. A fixture builds boxes with
 * or without a rigidbody. Tests whose outcome depends on simulated motion are skipped when Box2D
 * is absent; the others run either way.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;

constexpr const char* kNoPhysics = "2D physics is not built in (Box2D was not found)";

class Physics2DTest : public EngineTest {
 protected:
  // With withBody false the object gets only a collider, and the type argument is not used.
  GameObject* Box(const std::string& name, const Vector3& at, const Vector2& size, RigidbodyType2D type,
                  bool withBody = true) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    if (withBody) object->AddComponent<Rigidbody2D>()->SetBodyType(type);
    object->AddComponent<BoxCollider2D>()->size = size;
    // The collider woke after the body: it joins it when enabled again with its size.
    object->GetComponent<BoxCollider2D>()->SetEnabled(false);
    object->GetComponent<BoxCollider2D>()->SetEnabled(true);
    return object;
  }
};

TEST_F(Physics2DTest, ADynamicBoxFallsOntoAStaticFloorAndRestsOnIt) {
  if (!Physics2D::Available()) GTEST_SKIP() << kNoPhysics;
  GameObject* floor = Box("Floor", Vector3(0, 0, 0), Vector2(10, 1), RigidbodyType2D::Static, false);
  GameObject* crate = Box("Crate", Vector3(0.25f, 3, 2), Vector2(1, 1), RigidbodyType2D::Dynamic);
  // The floor has no Rigidbody2D, yet its collider alone still counts as a body in the world.
  ASSERT_EQ(Physics2D::bodyCount(), 2);
  Frames(120);
  const Vector3 p = crate->transform()->position();
  // Half the floor's height plus half the crate's height puts the crate's centre at 1.
  EXPECT_NEAR(p.y, 1.0f, 0.02f);  // resting on the floor's top at 0.5
  EXPECT_NEAR(p.x, 0.25f, 1e-3f);
  EXPECT_EQ(p.z, 2.0f);  // depth is the object's own
  EXPECT_EQ(floor->transform()->position(), Vector3::zero);
}

TEST_F(Physics2DTest, AKinematicBodyIgnoresGravityAndMovesByItsVelocity) {
  if (!Physics2D::Available()) GTEST_SKIP() << kNoPhysics;
  GameObject* lift = Box("Lift", Vector3(0, 0, 0), Vector2(1, 1), RigidbodyType2D::Kinematic);
  auto* body = lift->GetComponent<Rigidbody2D>();
  // The velocity is still zero here, so a change in position could come only from gravity.
  Frames(30);
  EXPECT_EQ(lift->transform()->position(), Vector3::zero);
  body->SetVelocity(Vector2(0, 2));
  // Twenty-five steps of 0.02 make half a second, which at speed 2 is a distance of 1.
  for (int i = 0; i < 25; ++i) Physics2D::Simulate(0.02f);
  EXPECT_NEAR(lift->transform()->position().y, 1.0f, 1e-3f);
}

// There is no availability check here, so the body's pose must follow the transform even without
// Box2D.
TEST_F(Physics2DTest, MovingTheTransformByCodePutsTheBodyThere) {
  GameObject* crate = Box("Crate", Vector3(0, 0, 0), Vector2(1, 1), RigidbodyType2D::Kinematic);
  auto* body = crate->GetComponent<Rigidbody2D>();
  crate->transform()->SetPosition(Vector3(4, -2, 1));
  crate->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  Physics2D::Simulate(0.02f);
  EXPECT_NEAR(body->position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(body->position().y, -2.0f, 1e-5f);
  EXPECT_NEAR(body->rotation(), 30.0f, 1e-3f);
  // MovePosition shows on the transform without another simulation step, and it keeps the depth of
  // 1 set earlier.
  body->MovePosition(Vector2(1, 1));
  EXPECT_EQ(crate->transform()->position(), Vector3(1, 1, 1));
}

TEST_F(Physics2DTest, SwitchingABodyToDynamicMakesItFallFromRest) {
  if (!Physics2D::Available()) GTEST_SKIP() << kNoPhysics;
  GameObject* crate = Box("Crate", Vector3(0, 5, 0), Vector2(1, 1), RigidbodyType2D::Kinematic);
  auto* body = crate->GetComponent<Rigidbody2D>();
  Frames(10);
  EXPECT_EQ(crate->transform()->position().y, 5.0f);
  // Clearing the velocity first makes sure that the fall comes from gravity alone.
  body->SetVelocity(Vector2::zero);
  body->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FALSE(body->isKinematic());
  runtime().Step(0.1f);  // five steps: a little under g t^2 / 2
  EXPECT_LT(crate->transform()->position().y, 5.0f);
  EXPECT_GT(crate->transform()->position().y, 4.9f);
}

TEST_F(Physics2DTest, DestroyedBodiesLeaveTheWorld) {
  GameObject* crate = Box("Crate", Vector3(0, 0, 0), Vector2(1, 1), RigidbodyType2D::Dynamic);
  ASSERT_EQ(Physics2D::bodyCount(), 1);
  // The count must drop at once, before a frame runs.
  DestroyImmediate(crate);
  EXPECT_EQ(Physics2D::bodyCount(), 0);
  Frames(3);  // nothing steps a body that is gone
}

}  // namespace
