#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

// A value drawn uniformly between two ends each time it is read.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  float Draw(RandomGenerator& random) const { return random.Range(min, max); }
};
BOOST_DESCRIBE_STRUCT(ParticleRange, (), (min, max))

// So many particles at that time of each cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};
BOOST_DESCRIBE_STRUCT(ParticleBurst, (), (time, count))

enum class ParticleSimulationSpace { Local = 0, World = 1 };
BOOST_DESCRIBE_ENUM(ParticleSimulationSpace, Local, World)

// Sphere: outward from inside a ball of shapeRadius. Cone: from a disc of shapeRadius across the object's
// z, spreading up to shapeAngle degrees from +z.
enum class ParticleShape { Sphere = 0, Cone = 1 };
BOOST_DESCRIBE_ENUM(ParticleShape, Sphere, Cone)

// Particles simulated in the frame's animation pass (after the clips, so they follow animated emitters) and
// drawn as camera-facing quads, unlit and blended. The pool holds maxParticles, fixed when the system wakes;
// emission beyond it is dropped. Nothing is allocated per frame. Each system has its own generator: with
// useAutoRandomSeed off, every play from a stop starts from randomSeed, so a replay looks the same.
class ParticleSystem final : public Renderer {
 public:
  // How it plays.
  float duration = 5.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever it is enabled
  // What each particle starts with.
  ParticleRange startLifetime{5.0f, 5.0f};
  ParticleRange startSpeed{5.0f, 5.0f};
  ParticleRange startSize{1.0f, 1.0f};
  Color startColor = Color::white;
  float gravityModifier = 0.0f;  // times the world's 9.81 downwards
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  // Emission.
  float rateOverTime = 10.0f;  // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeAngle = 25.0f;
  float shapeRadius = 1.0f;
  // Over each particle's life (0 at birth, 1 at death): empty ones change nothing.
  Gradient colorOverLifetime;       // multiplies the start colour
  AnimationCurve sizeOverLifetime;  // multiplies the start size
  // Systems that emit subEmitterCount particles where each particle of this one dies.
  std::vector<Ref<ParticleSystem>> subEmitters;
  int subEmitterCount = 1;
  bool useAutoRandomSeed = true;
  int randomSeed = 0;

  static constexpr int MAX_POOL = 100000;

  // Starts (or restarts, after a stop) the cycle; a playing system carries on. With children, every system
  // below this object too.
  void Play(bool withChildren = true);
  // Stops emitting and removes every particle.
  void Stop(bool withChildren = true);
  // Stops emitting; living particles die out, and the system stops playing when the last has.
  void StopEmitting(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not, as far as the pool allows.
  void Emit(int count);

  // From Play until it is stopped, or a cycle that does not loop has ended and its last particle died.
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return _alive; }
  int poolSize() const { return static_cast<int>(_particles.size()); }
  // Seconds into the current cycle.
  float time() const { return _time; }
  // Playing, or particles still alive.
  bool IsAlive() const { return _playing || _alive > 0; }

  // One step of the simulation; the animation pass calls it with the frame's delta.
  void Simulate(float deltaTime);

  Bounds bounds() const override;
  bool GetGeometry(int slot, const RenderView& view, RenderGeometry& out) override;
  const Material& fallbackMaterial() const override;
  bool needsMaterial() const override { return false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;
    float size;
    float lifetime;
    float age;
  };
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);
  void EmitOne();
  void EmitAt(const Vector3& worldPosition, int count);
  void Allocate();
  Vector3 WorldPositionOf(const Particle& p) const;

  std::vector<Particle> _particles;  // the pool; the first _alive are live
  int _alive = 0;
  bool _playing = false;
  bool _emitting = false;
  bool _startOfCycle = false;  // bursts at time 0 are due on the next step
  float _time = 0.0f;
  float _emitCarry = 0.0f;
  RandomGenerator _random;
  int _passId = 0;

  std::vector<Vector3> _vertices;
  std::vector<Color> _colors;
  std::vector<Vector2> _uvs;
  std::vector<int> _indices;
};
// Described with the other renderers (engine/reflect/EngineTypes.cpp), beside their base.

}  // namespace engine
