/*
 * Steps particle systems through frames of chosen length and checks how many particles live, when
 * they are born and die, what stopping does and what reaches the screen. The fixture builds a
 * render stage and hands out systems with a fixed seed and no steady rate, idle until a test plays
 * them or calls Emit. Systems made in one test share a world, so stepping it for one also ages the
 * others.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    stage.Build();
  }
  void Render() { stage.Render(); }
  Color32 PixelAt(int x, int y) const { return stage.PixelAt(x, y); }
  Color32 PixelAtWorld(const Vector3& at) const { return stage.PixelAtWorld(at); }

  // A system made stopped, so each test says how it plays.
  ParticleSystem* NewSystem(const std::string& name = "Sparks", GameObject* parent = nullptr) {
    GameObject* object = Make(name, parent);
    // Held inactive while the fields are set, so playOnAwake is already false when the object is
    // activated.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->useAutoRandomSeed = false;
    system->randomSeed = 7;
    system->rateOverTime = 0.0f;
    object->SetActive(true);
    return system;
  }

  RenderStage stage{world};
  Camera*& camera = stage.camera;
};

TEST_F(ParticleSystemTest, ThePoolBoundsEveryWayOfEmitting) {
  ParticleSystem* system = NewSystem();
  EXPECT_EQ(system->poolSize(), 1000);
  system->Emit(2000);
  EXPECT_EQ(system->particleCount(), 1000);
  system->bursts = {{0.0f, 50}};
  system->rateOverTime = 5000.0f;
  system->Play();
  Frame();
  EXPECT_EQ(system->particleCount(), 1000);

  GameObject* object = Make("Small");
  object->SetActive(false);
  auto* small = object->AddComponent<ParticleSystem>();
  small->maxParticles = 3;
  object->SetActive(true);
  small->Emit(10);
  EXPECT_EQ(small->particleCount(), 3);
}

TEST_F(ParticleSystemTest, BurstsAndRateEmitOnScheduleAndParticlesDieAtTheirLifetime) {
  ParticleSystem* system = NewSystem();
  system->duration = 2.0f;
  system->startLifetime = {0.5f, 0.5f};
  system->bursts = {{0.0f, 20}, {1.0f, 5}};
  system->Play();
  // Steps of 0.125 s add up exactly in binary, so the checks can sit right on a boundary: the
  // burst has age 0 after this frame, 0.375 s after three more and 0.5 s, its whole life, after
  // the fifth.
  Frame(0.125f);  // the start burst
  EXPECT_EQ(system->particleCount(), 20);
  Frames(3, 0.125f);
  EXPECT_EQ(system->particleCount(), 20);
  Frame(0.125f);  // half a second old
  EXPECT_EQ(system->particleCount(), 0);
  Frames(3, 0.125f);  // the cycle reaches 1 s
  EXPECT_EQ(system->particleCount(), 5);

  ParticleSystem* steady = NewSystem("Steady");
  steady->rateOverTime = 30.0f;
  steady->Play();
  // One second at 30 a second, in steps worth 3.75 particles each: the fraction has to carry over,
  // as dropping it would give 8 * 3 = 24.
  Frames(8, 0.125f);
  EXPECT_EQ(steady->particleCount(), 30);
}

TEST_F(ParticleSystemTest, ACycleThatDoesNotLoopEndsOnceItsLastParticleHasDied) {
  ParticleSystem* system = NewSystem();
  system->looping = false;
  system->duration = 0.5f;
  system->startLifetime = {1.0f, 1.0f};
  system->bursts = {{0.0f, 10}};
  system->Play();
  // 40 frames are 0.67 s, past the 0.5 s cycle but short of the 1 s lifetime; 80 frames are 1.33
  // s, past both.
  Frames(40, 1.0f / 60.0f);  // past the cycle, particles still alive
  EXPECT_FALSE(system->isEmitting());
  EXPECT_TRUE(system->isPlaying());
  Frames(40, 1.0f / 60.0f);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, StopClearsAtOnceWhileStopEmittingLetsTheLivingDieOut) {
  ParticleSystem* parent = NewSystem("Parent");
  ParticleSystem* child = NewSystem("Child", parent->gameObject());
  for (ParticleSystem* s : {parent, child}) {
    s->startLifetime = {0.2f, 0.2f};
    s->bursts = {{0.0f, 4}};
  }
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Frame();
  parent->StopEmitting();
  EXPECT_FALSE(child->isEmitting());
  EXPECT_EQ(child->particleCount(), 4);
  Frames(15);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->IsAlive());

  // With false the call stays on this system; the plain Play above reached the child as well.
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  Frame();
  parent->Stop();
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto run = [this](const std::string& name) {
    ParticleSystem* system = NewSystem(name);
    system->startSpeed = {1.0f, 4.0f};
    system->shape = ParticleShape::Sphere;
    system->bursts = {{0.0f, 5}};
    system->Play();
    Frames(3);
    // Returned by value, so A's bounds are fixed here although A stays in the world while B runs.
    return system->bounds();
  };
  const Bounds a = run("A");
  const Bounds b = run("B");
  EXPECT_TRUE(a.center == b.center);
  EXPECT_TRUE(a.extents == b.extents);
  EXPECT_GT(a.extents.magnitude(), 0.0f);
}

TEST_F(ParticleSystemTest, GravityPullsWorldParticlesDownAndSubEmittersBurstWhereTheyDie) {
  ParticleSystem* rocket = NewSystem("Rocket");
  ParticleSystem* sparks = NewSystem("Sparks");
  rocket->simulationSpace = ParticleSimulationSpace::World;
  rocket->startSpeed = {0.0f, 0.0f};
  rocket->gravityModifier = 1.0f;
  rocket->startLifetime = {0.5f, 0.5f};
  rocket->shapeRadius = 0.0f;
  rocket->subEmitters = {sparks};
  rocket->subEmitterCount = 6;
  sparks->simulationSpace = ParticleSimulationSpace::World;
  sparks->startSpeed = {0.0f, 0.0f};
  sparks->shapeRadius = 0.0f;
  // Sparks is never played and has no rate, so its six particles can only come from the rocket's
  // one particle dying. 10 frames of 0.02 s are 0.2 s, within its 0.5 s life; 30 frames are 0.6 s,
  // past it.
  rocket->Emit(1);
  Frames(10, 0.02f);
  EXPECT_LT(rocket->bounds().center.y, -0.1f);
  Frames(20, 0.02f);
  EXPECT_EQ(rocket->particleCount(), 0);
  EXPECT_EQ(sparks->particleCount(), 6);
  EXPECT_LT(sparks->bounds().center.y, -1.0f);  // where the rocket's particle fell to
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsQuadsFacingTheCamera) {
  ParticleSystem* system = NewSystem();
  system->transform()->SetPosition({1.0f, 2.0f, 0.0f});
  system->startSpeed = {0.0f, 0.0f};
  system->startSize = {1.0f, 1.0f};
  system->shapeRadius = 0.0f;
  system->startColor = Color::red;
  system->Emit(1);
  Render();
  EXPECT_TRUE(Near(PixelAtWorld({1.0f, 2.0f, 0.0f}), Color32(255, 0, 0, 255)));
  // Size 1 centred on (1, 2) spans x from 0.5 to 1.5, so 1.4 hits and 1.6 misses.
  EXPECT_TRUE(Near(PixelAtWorld({1.4f, 2.4f, 0.0f}), Color32(255, 0, 0, 255)));
  EXPECT_EQ(PixelAtWorld({1.6f, 2.0f, 0.0f}), Color32(0, 0, 0, 255));
  // Turned away, a quad still faces the camera.
  system->transform()->SetRotation(Quaternion::Euler(0.0f, 80.0f, 0.0f));
  Render();
  // A quad turned 80 degrees with its object would reach only 0.5 * cos 80 = 0.09 to each side,
  // and this point, 0.4 from the centre, would miss it.
  EXPECT_TRUE(Near(PixelAtWorld({1.4f, 2.0f, 0.0f}), Color32(255, 0, 0, 255)));
}

}  // namespace
