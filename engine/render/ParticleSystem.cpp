/*
 * Simulates a fixed pool of particles and turns the live ones into camera-facing quads. Live
 * particles fill the front of the pool, up to _alive: emission appends there, and a death moves
 * the last live one into the gap. While the system is enabled, a frame pass calls Simulate, which
 * ages and moves particles before emitting new ones. GetGeometry then writes the quads for the
 * asking view into buffers that Allocate sized with the pool. Positions are stored in the
 * simulation space, so WorldPositionOf has to be applied before they are used as world positions.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/FallbackMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kParticlePassOrder = 10;  // after the clips of the same pass

}  // namespace

// Starts the search at each child, not at this object, so this system is not visited a second
// time.
template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  fn(*this);
  if (!withChildren) return;
  for (Transform* child : transform()->children()) {
    std::vector<ParticleSystem*> below;
    child->gameObject()->GetComponentsInChildren(below, true);
    for (ParticleSystem* system : below) fn(*system);
  }
}

// Sizes the pool and its draw buffers together; a call with the size unchanged does nothing.
void ParticleSystem::Allocate() {
  const int size = std::clamp(maxParticles, 0, MAX_POOL);
  if (static_cast<int>(_particles.size()) == size) return;
  _particles.assign(static_cast<std::size_t>(size), Particle{});
  _alive = std::min(_alive, size);
  _vertices.assign(static_cast<std::size_t>(size) * 4, Vector3::zero);
  _colors.assign(static_cast<std::size_t>(size) * 4, Color::white);
  _uvs.assign(static_cast<std::size_t>(size) * 4, Vector2(0.0f, 0.0f));
  _indices.assign(static_cast<std::size_t>(size) * 6, 0);
  for (int i = 0; i < size; ++i) {
    const int v = i * 4;
    const std::size_t at = static_cast<std::size_t>(i) * 6;
    // Particle i always uses vertices 4i to 4i+3, so indices and texture coordinates are written
    // once here and GetGeometry only refills positions and colours. Particle 2 gets 8, 10, 9 and
    // 9, 10, 11.
    const int quad[6] = {v, v + 2, v + 1, v + 1, v + 2, v + 3};
    std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(at));
    const std::size_t uv = static_cast<std::size_t>(v);
    _uvs[uv] = Vector2(0.0f, 0.0f);
    _uvs[uv + 1] = Vector2(1.0f, 0.0f);
    _uvs[uv + 2] = Vector2(0.0f, 1.0f);
    _uvs[uv + 3] = Vector2(1.0f, 1.0f);
  }
}

void ParticleSystem::Awake() {
  Allocate();
  if (useAutoRandomSeed)
    _random.InitState(static_cast<int>(Random::Generator().NextUInt()));
  else
    _random.InitState(randomSeed);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  _passId = Runtime::Current().AddFramePass(FramePass::Animation, kParticlePassOrder,
                                            [this] { Simulate(Time::deltaTime()); });
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // The pass holds this pointer, so it must go before the system does; left in place, it would
  // also keep simulating a disabled system.
  Runtime::Current().RemoveFramePass(_passId);
  _passId = 0;
  Stop(false);
  Renderer::OnDisable();
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    // This leaves only the lambda: a system already playing is skipped, but those below it are
    // still started.
    if (s._playing) return;
    if (s._particles.empty() && s.maxParticles > 0) s.Allocate();
    if (!s.useAutoRandomSeed) s._random.InitState(s.randomSeed);
    s._playing = true;
    s._emitting = true;
    s._startOfCycle = true;
    s._time = 0.0f;
    s._emitCarry = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    s._playing = false;
    s._emitting = false;
    s._alive = 0;
  });
}

void ParticleSystem::StopEmitting(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    s._emitting = false;
    // With nothing alive, playing ends at once; otherwise Simulate ends it when the last particle
    // dies.
    if (s._alive == 0) s._playing = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s._alive = 0; });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && _alive < poolSize(); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Vector3 position;
  Vector3 direction;
  if (shape == ParticleShape::Sphere) {
    direction = _random.onUnitSphere();
    position = direction * (shapeRadius * _random.value());
  } else {
    // The square root spreads particles evenly over the disc's area; a plain uniform radius would
    // crowd them at the centre.
    const float r = std::sqrt(_random.value());
    const float theta = _random.Range(0.0f, 2.0f * Mathf::PI);
    const Vector3 across(std::cos(theta) * r, std::sin(theta) * r, 0.0f);
    position = across * shapeRadius;
    const float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    // The tilt grows with distance from the axis: a particle at the centre goes straight along +z
    // and one at the rim leans by the full angle. At 45 degrees the rim direction is one part
    // outward to one part forward. The clamp to 89 keeps the tangent finite.
    direction = (across * spread + Vector3::forward).normalized();
  }
  // World-space particles are placed once, at birth, and do not follow the object afterwards;
  // local ones keep moving with it.
  if (simulationSpace == ParticleSimulationSpace::World) {
    position = transform()->TransformPoint(position);
    direction = transform()->TransformDirection(direction);
  }
  // Needs a free slot in the pool, which Emit checks before each call.
  Particle& p = _particles[static_cast<std::size_t>(_alive++)];
  p.position = position;
  p.velocity = direction * startSpeed.Draw(_random);
  p.color = startColor;
  p.size = startSize.Draw(_random);
  p.lifetime = startLifetime.Draw(_random);
  p.age = 0.0f;
}

void ParticleSystem::EmitAt(const Vector3& worldPosition, int count) {
  // Emit appends, so the new particles are those from the old count onwards; if the pool is full
  // there are none to shift.
  const int before = _alive;
  Emit(count);
  // From the dying particle's place: the shape's offsets are moved from this system's origin to there.
  const bool world = simulationSpace == ParticleSimulationSpace::World;
  const Vector3 shift =
      world ? worldPosition - transform()->position() : transform()->InverseTransformPoint(worldPosition);
  for (int i = before; i < _alive; ++i) _particles[static_cast<std::size_t>(i)].position += shift;
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return simulationSpace == ParticleSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::Simulate(float deltaTime) {
  // Gravity points down in the world, so for local simulation it is turned into the object's axes
  // to match the stored velocities.
  const Vector3 gravityWorld = Vector3::down * (kGravity * gravityModifier);
  const Vector3 gravity = simulationSpace == ParticleSimulationSpace::World
                              ? gravityWorld
                              : transform()->InverseTransformDirection(gravityWorld);
  for (int i = 0; i < _alive;) {
    Particle& p = _particles[static_cast<std::size_t>(i)];
    p.age += deltaTime;
    // A lifetime of zero ends on the first step, and the negated test also removes a particle
    // whose age or lifetime is not a number.
    if (!(p.age < p.lifetime)) {
      // Read before the slot is overwritten, since p refers to the slot and not to a copy.
      const Vector3 died = WorldPositionOf(p);
      // Order does not matter: the last live particle fills the hole.
      p = _particles[static_cast<std::size_t>(--_alive)];
      for (const Ref<ParticleSystem>& sub : subEmitters)
        if (ParticleSystem* system = sub.get(); system != nullptr && system != this)
          system->EmitAt(died, subEmitterCount);
      // The index stays put, because the particle just moved into this slot has not been stepped
      // yet.
      continue;
    }
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    ++i;
  }

  if (_emitting) {
    const float from = _time;
    const float to = _time + deltaTime;
    for (const ParticleBurst& burst : bursts) {
      // The interval leaves out its start and includes its end, so neighbouring steps do not both
      // fire a burst: one at 1.0 falls in the step from 0.98 to 1.02 and not in the next. A burst
      // at time 0 can never be later than the start, hence the flag.
      const bool due = (_startOfCycle && burst.time <= 0.0f) || (burst.time > from && burst.time <= to);
      if (due) Emit(burst.count);
    }
    _startOfCycle = false;
    // Fractions of a particle carry over between steps. At 10 a second and steps of 0.016 each
    // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    _emitCarry += rateOverTime * deltaTime;
    if (_emitCarry >= 1.0f) {
      const int count = static_cast<int>(_emitCarry);
      _emitCarry -= static_cast<float>(count);
      Emit(count);
    }
    _time = to;
    if (_time >= duration) {
      if (looping && duration > 0.0f) {
        // The overshoot is kept, so cycles do not drift: 5.1 with a duration of 5 continues at
        // 0.1. The test for a positive duration keeps fmod from dividing by zero.
        _time = std::fmod(_time, duration);
        _startOfCycle = true;
      } else {
        _time = std::max(0.0f, duration);
        _emitting = false;
      }
    }
  }
  if (!_emitting && _alive == 0) _playing = false;
}

Bounds ParticleSystem::bounds() const {
  if (_alive == 0) return Bounds(transform()->position(), Vector3::zero);
  Vector3 lo = WorldPositionOf(_particles[0]);
  Vector3 hi = lo;
  float largest = 0.0f;
  for (int i = 0; i < _alive; ++i) {
    const Particle& p = _particles[static_cast<std::size_t>(i)];
    const Vector3 w = WorldPositionOf(p);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
    largest = std::max(largest, std::fabs(p.size));
  }
  Bounds out;
  out.SetMinMax(lo, hi);
  // The box so far holds only the centres, while a quad drawn at size 1 has corners about 0.71
  // away from its centre.
  out.Expand(largest * 2.0f);
  return out;
}

const Material& ParticleSystem::fallbackMaterial() const {
  // Built on the first call and shared by every particle system.
  static const Material material = TransparentFallbackMaterial("Particles/Transparent", "Default Particle");
  return material;
}

bool ParticleSystem::GetGeometry(int /*slot*/, const RenderView& view, RenderGeometry& out) {
  if (_alive == 0) return false;
  // The camera's right and up in the world are the first two rows of its rotation.
  const Matrix4x4& w = view.worldToCamera;
  const Vector3 right = Vector3(w(0, 0), w(0, 1), w(0, 2)).normalized();
  const Vector3 up = Vector3(w(1, 0), w(1, 1), w(1, 2)).normalized();
  const bool fadeColor = !colorOverLifetime.colorKeys.empty() || !colorOverLifetime.alphaKeys.empty();
  const bool scaleSize = !sizeOverLifetime.keys.empty();
  for (int i = 0; i < _alive; ++i) {
    const Particle& p = _particles[static_cast<std::size_t>(i)];
    // Guards the division: a particle without a positive lifetime counts as at the end of its
    // life.
    const float life = p.lifetime > 0.0f ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    const float half = 0.5f * p.size * (scaleSize ? sizeOverLifetime.Evaluate(life) : 1.0f);
    const Color color = fadeColor ? p.color * colorOverLifetime.Evaluate(life) : p.color;
    const Vector3 centre = WorldPositionOf(p);
    const Vector3 x = right * half, y = up * half;
    const std::size_t v = static_cast<std::size_t>(i) * 4;
    _vertices[v] = centre - x - y;
    _vertices[v + 1] = centre + x - y;
    _vertices[v + 2] = centre - x + y;
    _vertices[v + 3] = centre + x + y;
    _colors[v] = _colors[v + 1] = _colors[v + 2] = _colors[v + 3] = color;
  }
  const std::size_t vertexCount = static_cast<std::size_t>(_alive) * 4;
  out = RenderGeometry();
  // The spans cover just the live part of this system's own buffers, and the next call, for
  // another view say, overwrites what they show.
  out.positions = std::span<const Vector3>(_vertices.data(), vertexCount);
  out.colors = std::span<const Color>(_colors.data(), vertexCount);
  out.uvs = std::span<const Vector2>(_uvs.data(), vertexCount);
  out.indices = std::span<const int>(_indices.data(), static_cast<std::size_t>(_alive) * 6);
  // The vertices were already put in world space above, so a further transform would move them
  // twice.
  out.localToWorld = Matrix4x4::identity;
  out.lit = false;
  out.twoSided = true;
  return true;
}

}  // namespace engine
