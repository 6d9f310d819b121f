/*
 * Ties game objects to a 2D physics world: each Rigidbody2D owns a Body2D, each active collider
 * either adds its shape to the body above it or owns a static one, and all bodies share the
 * World2D held in State. A step runs in three passes in Simulate: transforms moved by code are
 * read into the bodies, the library steps, and the moving bodies are written back. The synced pose
 * in Body2D tells a move by code from a move by physics. A body keeps its world alive through a
 * shared pointer, and a world belongs to one runtime generation. Without Box2D the same calls work
 * on stored values and nothing moves.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#if BRISEL_HAS_BOX2D
#include <box2d/box2d.h>
#endif

namespace engine {

namespace {

struct World2D;

// The pose a transform showed when the body last read or wrote it: a change means code moved the object.
struct Pose2D {
  Vector2 position;
  float angle = 0.0f;  // degrees
  bool operator==(const Pose2D&) const = default;
};

// Takes world x, world y and the turn about z in degrees; depth and the other two turns take no
// part in the comparison with the synced pose.
Pose2D ReadPose(const Transform* t) {
  const Vector3 p = t->position();
  return {{p.x, p.y}, t->eulerAngles().z};
}

}  // namespace

// One body of the world: the library's body (when the build has the library) and what the game asked of it.
struct Body2D {
  // Shared, so a body that outlives State's hold on the world, as after Reset or a new runtime,
  // can still remove itself from it.
  std::shared_ptr<World2D> world;
  Component* owner = nullptr;  // the rigid body, or the collider of a body of its own
  RigidbodyType2D type = RigidbodyType2D::Static;
  Pose2D synced;
#if BRISEL_HAS_BOX2D
  b2Body* body = nullptr;
#else
  Vector2 velocity;
  float angularVelocity = 0.0f;
#endif
  ~Body2D();
};

namespace {

struct World2D {
#if BRISEL_HAS_BOX2D
  b2World world{b2Vec2(0.0f, -9.81f)};
#endif
  // Not owned: MakeBody adds each pointer and the Body2D destructor erases it, so entries live
  // exactly as long as their bodies.
  std::vector<Body2D*> bodies;
};

struct State2D {
  std::uint64_t generation = 0;
  std::shared_ptr<World2D> world;
  int passId = -1;
  Vector2 gravity{0.0f, -9.81f};
  bool warned = false;
};

State2D& State() {
  static State2D state;
  return state;
}

// The world of the current runtime, made (with its fixed-step pass) the first time a body asks for it.
std::shared_ptr<World2D> CurrentWorld() {
  State2D& s = State();
  Runtime& runtime = Runtime::Current();
  // A changed generation means another runtime is current, so a new world is made and the pass is
  // added to that runtime. Bodies of the earlier world keep it until they are destroyed, but
  // Simulate no longer steps it.
  if (s.world == nullptr || s.generation != runtime.generation()) {
    s.generation = runtime.generation();
    s.world = std::make_shared<World2D>();
#if BRISEL_HAS_BOX2D
    // Gravity may have been set before any world existed, so the stored value is applied here.
    s.world->world.SetGravity(b2Vec2(s.gravity.x, s.gravity.y));
#endif
    s.passId = runtime.AddFramePass(FramePass::FixedStep, 0, [] { Physics2D::Simulate(Time::fixedDeltaTime()); });
  }
  return s.world;
}

#if BRISEL_HAS_BOX2D
b2BodyType ToLibrary(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}
#endif

// Makes a body at its owner's current pose and lists it in the current world. The pose is stored
// as synced as well, so the first step does not take it for a move by code.
std::unique_ptr<Body2D> MakeBody(Component* owner, RigidbodyType2D type, float gravityScale) {
  auto made = std::make_unique<Body2D>();
  made->world = CurrentWorld();
  made->owner = owner;
  made->type = type;
  made->synced = ReadPose(owner->transform());
#if BRISEL_HAS_BOX2D
  b2BodyDef def;
  def.type = ToLibrary(type);
  def.position.Set(made->synced.position.x, made->synced.position.y);
  // Box2D works in radians while poses here are in degrees: 90 becomes about 1.571.
  def.angle = made->synced.angle * Mathf::Deg2Rad;
  def.gravityScale = gravityScale;
  made->body = made->world->world.CreateBody(&def);
#else
  (void)gravityScale;
  if (!State().warned) {
    State().warned = true;
    Log::Warning("2D physics is not built in (the 2D physics library was not found): bodies do not move",
                 owner->gameObject());
  }
#endif
  // The Body2D is on the heap, so this pointer stays valid when the unique pointer is handed to
  // the component.
  made->world->bodies.push_back(made.get());
  return made;
}

// Writes a moving body's pose to its transform, keeping the object's depth and its turns about x and y.
void WriteBack(Body2D& b) {
#if BRISEL_HAS_BOX2D
  // A sleeping body has not moved, so its transform is left alone.
  if (b.type == RigidbodyType2D::Static || !b.body->IsAwake()) return;
  const b2Vec2 p = b.body->GetPosition();
  const float angle = b.body->GetAngle() * Mathf::Rad2Deg;
  Transform* t = b.owner->transform();
  const Vector3 was = t->position();
  const Vector3 euler = t->eulerAngles();
  t->SetPositionAndRotation(Vector3(p.x, p.y, was.z), Quaternion::Euler(euler.x, euler.y, angle));
  // Read back from the transform instead of copied from the body: the comparison is exact, and an
  // angle altered by the trip through the quaternion would otherwise look like a move by code on
  // the next step.
  b.synced = ReadPose(t);
#else
  (void)b;  // nothing moves without the library
#endif
}

// A body whose transform code has moved since the last step is put where the transform is.
void ReadTransform(Body2D& b) {
  const Pose2D now = ReadPose(b.owner->transform());
  if (now == b.synced) return;
  b.synced = now;
#if BRISEL_HAS_BOX2D
  b.body->SetTransform(b2Vec2(now.position.x, now.position.y), now.angle * Mathf::Deg2Rad);
  // A sleeping body would stay where it was put, even in mid-air, until something touched it.
  b.body->SetAwake(true);
#endif
}

}  // namespace

// Runs before the members are released, so the world still exists while the body is taken out of
// it.
Body2D::~Body2D() {
  std::erase(world->bodies, this);
#if BRISEL_HAS_BOX2D
  if (body != nullptr) world->world.DestroyBody(body);
#endif
}

// --- Rigidbody2D

Rigidbody2D::Rigidbody2D() = default;
// Defined here because the unique pointer needs the full Body2D type, which the header only
// declares.
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() {
  // Must come before the loop: Rebuild attaches a collider only to a body that already exists.
  // Rebuilding also drops the static body a collider made for itself earlier.
  _body = MakeBody(this, bodyType, gravityScale);
  // Colliders that woke before the body, on its object or below, move onto it.
  for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>(true))
    if (collider->isActiveAndEnabled()) collider->Rebuild();
#if BRISEL_HAS_BOX2D
  _body->body->SetEnabled(isActiveAndEnabled());
#endif
}

void Rigidbody2D::OnEnable() {
#if BRISEL_HAS_BOX2D
  if (_body) {
    // Brings in any move made while the body was disabled, so it rejoins the world at its present
    // place.
    ReadTransform(*_body);
    _body->body->SetEnabled(true);
  }
#endif
}

void Rigidbody2D::OnDisable() {
#if BRISEL_HAS_BOX2D
  if (_body) _body->body->SetEnabled(false);
#endif
}

// Colliders are cut loose before the body goes, since their OnDisable would otherwise call Detach
// through a pointer to a destroyed component. The fixtures go with the body.
void Rigidbody2D::OnDestroy() {
  for (Collider2D* collider : gameObject()->GetComponentsInChildren<Collider2D>(true))
    if (collider->_attachedTo == this) collider->_attachedTo = nullptr;
  _body.reset();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  if (!_body) return;
  _body->type = type;
#if BRISEL_HAS_BOX2D
  // Comes before the mass is set, because changing the type makes Box2D work the mass out again
  // from the fixtures' densities.
  _body->body->SetType(ToLibrary(type));
  if (type == RigidbodyType2D::Dynamic && mass > 0.0f) {
    b2MassData data;
    _body->body->GetMassData(&data);
    if (data.mass > 0.0f) {
      // Inertia grows in proportion to mass, so it is scaled by the same ratio: shapes weighing 4
      // with an authored mass of 2 halve it. The ratio must be taken before data.mass is
      // overwritten.
      data.I *= mass / data.mass;
      data.mass = mass;
      _body->body->SetMassData(&data);
    }
  }
  _body->body->SetAwake(true);
#endif
}

Vector2 Rigidbody2D::velocity() const {
  if (!_body) return Vector2::zero;
#if BRISEL_HAS_BOX2D
  const b2Vec2 v = _body->body->GetLinearVelocity();
  return {v.x, v.y};
#else
  return _body->velocity;
#endif
}

void Rigidbody2D::SetVelocity(const Vector2& value) {
  if (!_body) return;
#if BRISEL_HAS_BOX2D
  _body->body->SetLinearVelocity(b2Vec2(value.x, value.y));
#else
  _body->velocity = value;
#endif
}

float Rigidbody2D::angularVelocity() const {
  if (!_body) return 0.0f;
#if BRISEL_HAS_BOX2D
  return _body->body->GetAngularVelocity() * Mathf::Rad2Deg;
#else
  return _body->angularVelocity;
#endif
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!_body) return;
#if BRISEL_HAS_BOX2D
  _body->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
#else
  _body->angularVelocity = degreesPerSecond;
#endif
}

Vector2 Rigidbody2D::position() const {
  if (!_body) return Vector2::zero;
#if BRISEL_HAS_BOX2D
  const b2Vec2 p = _body->body->GetPosition();
  return {p.x, p.y};
#else
  return _body->synced.position;
#endif
}

float Rigidbody2D::rotation() const {
  if (!_body) return 0.0f;
#if BRISEL_HAS_BOX2D
  return _body->body->GetAngle() * Mathf::Rad2Deg;
#else
  return _body->synced.angle;
#endif
}

// Moves the transform first and then lets ReadTransform carry the pose to the body, so both agree
// at once. Before Awake there is no body, and the transform alone is moved.
void Rigidbody2D::MovePosition(const Vector2& value) {
  Transform* t = transform();
  const Vector3 was = t->position();
  t->SetPosition(Vector3(value.x, value.y, was.z));
  if (_body) ReadTransform(*_body);
}

void Rigidbody2D::MoveRotation(float degrees) {
  Transform* t = transform();
  const Vector3 euler = t->eulerAngles();
  t->SetRotation(Quaternion::Euler(euler.x, euler.y, degrees));
  if (_body) ReadTransform(*_body);
}

// Places a collider's shape in the body's frame and then lets SetBodyType apply the authored mass
// again. Does nothing before Awake, which gathers the colliders itself.
void Rigidbody2D::Attach(Collider2D* collider) {
  if (!_body) return;
#if BRISEL_HAS_BOX2D
  const Transform* bodyT = transform();
  const Transform* shapeT = collider->transform();
  const Vector3 bodyScale = bodyT->lossyScale();
  const Vector3 local =
      bodyT->InverseTransformPoint(shapeT->TransformPoint(Vector3(collider->offset.x, collider->offset.y, 0.0f)));
  // Box2D bodies have no scale, so the body's scale, divided out by InverseTransformPoint, is
  // multiplied back. With scale 2 and offset 1 on the same object, the world distance is 2, the
  // local one 1, and the result 2 again.
  const Vector2 inBody(local.x * bodyScale.x, local.y * bodyScale.y);
  const float turn = shapeT->eulerAngles().z - bodyT->eulerAngles().z;
  const Vector3 scale = shapeT->lossyScale();
  collider->AddShapeTo(*_body, inBody, turn, Vector2(std::fabs(scale.x), std::fabs(scale.y)));
  SetBodyType(bodyType);  // the mass follows the shapes
#else
  (void)collider;
#endif
}

void Rigidbody2D::Detach(Collider2D* collider) {
#if BRISEL_HAS_BOX2D
  if (!_body) return;
  for (b2Fixture* f = _body->body->GetFixtureList(); f != nullptr;) {
    // Fetched first, because destroying the fixture frees the link to the next one.
    b2Fixture* next = f->GetNext();
    if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(collider)) _body->body->DestroyFixture(f);
    f = next;
  }
#else
  (void)collider;
#endif
}

// --- Collider2D

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { Rebuild(); }

void Collider2D::OnDisable() {
  if (_attachedTo != nullptr) _attachedTo->Detach(this);
  _attachedTo = nullptr;
  _ownStatic.reset();
}

// Starts from nothing by way of OnDisable, so calling it again never leaves a second shape. It
// then picks a woken body above, waits for one not yet awake, or makes a static body.
void Collider2D::Rebuild() {
  OnDisable();
  Rigidbody2D* body = GetComponentInParent<Rigidbody2D>();
  if (body != nullptr && body->_body) {
    _attachedTo = body;
    body->Attach(this);
    return;
  }
  if (body != nullptr) return;  // it takes its colliders when it wakes
  _ownStatic = MakeBody(this, RigidbodyType2D::Static, 0.0f);
  const Vector3 scale = transform()->lossyScale();
  // The static body already stands at the collider's own pose, so the shape needs no further turn.
  AddShapeTo(*_ownStatic, offset, 0.0f, Vector2(std::fabs(scale.x), std::fabs(scale.y)));
}

#if BRISEL_HAS_BOX2D
namespace {
void AddFixture(Body2D& body, const b2Shape& shape, const Collider2D* collider) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = collider->density;
  def.friction = collider->friction;
  // Detach finds a collider's fixtures by this pointer.
  def.userData.pointer = reinterpret_cast<uintptr_t>(collider);
  body.body->CreateFixture(&def);
}
}  // namespace
#endif

void BoxCollider2D::AddShapeTo(Body2D& body, const Vector2& offsetInBody, float turnInBody, const Vector2& scale) {
#if BRISEL_HAS_BOX2D
  b2PolygonShape box;
  // SetAsBox takes half sizes: size 1 at scale 3 gives 1.5. The floor keeps a flat or zero-sized
  // box from becoming a degenerate polygon.
  box.SetAsBox(std::max(size.x * scale.x * 0.5f, 0.005f), std::max(size.y * scale.y * 0.5f, 0.005f),
               b2Vec2(offsetInBody.x, offsetInBody.y), turnInBody * Mathf::Deg2Rad);
  AddFixture(body, box, this);
#else
  (void)body, (void)offsetInBody, (void)turnInBody, (void)scale;
#endif
}

void CircleCollider2D::AddShapeTo(Body2D& body, const Vector2& offsetInBody, float, const Vector2& scale) {
#if BRISEL_HAS_BOX2D
  b2CircleShape circle;
  // A circle cannot be stretched into an ellipse, so the larger scale wins: radius 0.5 at scale
  // (2, 3) gives 1.5. The turn is ignored, as it changes nothing about a circle.
  circle.m_radius = std::max(radius * std::max(scale.x, scale.y), 0.005f);
  circle.m_p.Set(offsetInBody.x, offsetInBody.y);
  AddFixture(body, circle, this);
#else
  (void)body, (void)offsetInBody, (void)scale;
#endif
}

// --- Physics2D

bool Physics2D::Available() {
#if BRISEL_HAS_BOX2D
  return true;
#else
  return false;
#endif
}

Vector2 Physics2D::gravity() { return State().gravity; }

void Physics2D::SetGravity(const Vector2& value) {
  State().gravity = value;
#if BRISEL_HAS_BOX2D
  if (State().world) State().world->world.SetGravity(b2Vec2(value.x, value.y));
#endif
}

void Physics2D::Simulate(float dt) {
  // A copy of the pointer, so the world lasts through the step even if State lets go of it.
  const std::shared_ptr<World2D> world = State().world;
  if (world == nullptr || State().generation != Runtime::Current().generation() || dt <= 0.0f) return;
  for (Body2D* b : world->bodies) ReadTransform(*b);
#if BRISEL_HAS_BOX2D
  // Eight velocity and three position iterations for the solver.
  world->world.Step(dt, 8, 3);
#endif
  for (Body2D* b : world->bodies) WriteBack(*b);
}

void Physics2D::Reset() { State() = State2D(); }

// Counts the static bodies of lone colliders as well as rigid bodies; a world left from another
// runtime counts as none.
int Physics2D::bodyCount() {
  const State2D& s = State();
  return s.world == nullptr || s.generation != Runtime::Current().generation()
             ? 0
             : static_cast<int>(s.world->bodies.size());
}

}  // namespace engine
