#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
struct Body2D;

// Dynamic bodies fall and are pushed; kinematic ones move only as they are told and push the dynamic;
// static ones never move.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// A body of the 2D physics world, in the plane of its object's world x and y, turning about z. Its pose
// comes from the transform when it is made and whenever code moves the transform; after every fixed step
// a body that moves writes its pose back to the transform (its z and its x and y turns are kept).
class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  // the authored type; SetBodyType changes it later
  float mass = 1.0f;
  float gravityScale = 1.0f;

  Rigidbody2D();
  ~Rigidbody2D() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RigidbodyType2D GetBodyType() const { return bodyType; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(const Vector2& value);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  Vector2 position() const;
  float rotation() const;  // degrees about z
  // Puts the body there at once (the transform follows at once too).
  void MovePosition(const Vector2& value);
  void MoveRotation(float degrees);

 private:
  friend class Physics2D;
  friend class Collider2D;
  void Attach(Collider2D* collider);
  void Detach(Collider2D* collider);
  std::unique_ptr<Body2D> _body;
};

// A shape of a body: of the Rigidbody2D on its object or above it, else of a static body of its own.
class Collider2D : public Component {
 public:
  Vector2 offset = Vector2::zero;
  float friction = 0.4f;
  float density = 1.0f;

  Collider2D();
  ~Collider2D() override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class Rigidbody2D;
  friend class Physics2D;
  // The shape in the body's frame, given the collider's offset from the body and the object's scale.
  virtual void AddShapeTo(Body2D& body, const Vector2& offsetInBody, float turnInBody, const Vector2& scale) = 0;
  void Rebuild();

  Rigidbody2D* _attachedTo = nullptr;
  std::unique_ptr<Body2D> _ownStatic;  // when no body is above it
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size = Vector2::one;

 protected:
  void AddShapeTo(Body2D& body, const Vector2& offsetInBody, float turnInBody, const Vector2& scale) override;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void AddShapeTo(Body2D& body, const Vector2& offsetInBody, float turnInBody, const Vector2& scale) override;
};

// The world the bodies live in: one per runtime, stepped on every fixed step after the components' fixed
// updates. Built over a real 2D physics library when the build has it; without it bodies keep what they
// are told and nothing is simulated.
class Physics2D {
 public:
  static bool Available();
  static Vector2 gravity();  // (0, -9.81) unless set
  static void SetGravity(const Vector2& value);
  // One step of the world by dt seconds; the fixed pass calls it, tests may too.
  static void Simulate(float dt);
  static int bodyCount();
  // Forgets the world and puts the gravity back, as a fresh process.
  static void Reset();
};

}  // namespace engine
