// One frame (the frame loop's step and a 1080 x 1920 picture) of a small block scene, without particles and
// with a system keeping 1,000 particles alive, blended over the scene as soft dots. The difference is what
// 1,000 live particles cost; both report their heap allocations per frame, which must stay at 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "support/CountingAllocator.h"

using namespace engine;

namespace {

// Sets up a scene of 81 blocks seen by one camera and measures how long a frame takes and how
// often it allocates. Stage owns the assets and builds the scene, with the emitter as an option;
// Frame steps the runtime and then draws through the stage's camera, while the last benchmark only
// steps. Each of them warms up for 120 frames before counting, because filling the pool and
// growing buffers would otherwise show up in the results.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLiveParticles = 1000;

// The mesh, texture and materials are owned here, while the scene's components are given raw
// pointers to them, so a stage must outlive every step and every picture made from it.
struct Stage {
  std::unique_ptr<Mesh> cube = std::make_unique<Mesh>();
  std::unique_ptr<Texture2D> dot = std::make_unique<Texture2D>(32, 32);
  std::vector<std::unique_ptr<Material>> materials;
  Camera* camera = nullptr;
  ParticleSystem* particles = nullptr;

  explicit Stage(bool withParticles) {
    Runtime::Reset();
    Scene* scene = Runtime::Current().CreateScene("Bench");
    AddBox(*cube, Vector3::zero, Vector3::one);
    cube->RecalculateBounds();
    materials.push_back(std::make_unique<Material>(Shader::Find("Brisel/Uber")));
    materials.back()->SetColor(Color(0.93f, 0.82f, 0.67f));
    for (int x = -4; x <= 4; ++x)
      for (int z = -4; z <= 4; ++z) {
        GameObject* block = GameObject::Create("Block", scene);
        block->transform()->SetPosition(Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
        block->AddComponent<MeshFilter>()->sharedMesh = cube.get();
        block->AddComponent<MeshRenderer>()->SetSharedMaterial(materials.back().get());
      }

    GameObject* cameraObject = GameObject::Create("Main Camera", scene);
    cameraObject->tag = "MainCamera";
    const Quaternion look = Quaternion::Euler(35.26439f, 45.0f, 0.0f);
    // Moving back 40 units against the view direction keeps the origin, the middle of the block
    // grid, in the centre of the picture. The tilt of 35.26439 degrees is arctan(1/√2), the
    // isometric angle.
    cameraObject->transform()->SetPositionAndRotation(-(look * Vector3::forward) * 40.0f, look);
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 7.0f;
    camera->SetPixelSize(1080, 1920);
    cameraObject->AddComponent<CameraRenderSettings>()->backgroundColor = Color(0.96f, 0.91f, 0.85f);
    // Without particles the pointer stays null, which is why Frame tests its flag before it reads
    // the system.
    if (!withParticles) return;

    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The centre of a 32-pixel row lies at 15.5, between two pixels. Alpha falls linearly with
        // distance: the four middle pixels get 243, and a corner has r of about 1.37, which the
        // clamp below turns into 0. A negative value must not reach the conversion to an unsigned
        // byte.
        const float r = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.0f;
        const float a = std::fmax(0.0f, 1.0f - r);
        dot->SetPixel32(x, y, Color32(255, 255, 255, static_cast<std::uint8_t>(a * 255.0f)));
      }
    dot->wrapMode = TextureWrapMode::Clamp;
    dot->Apply();
    materials.push_back(std::make_unique<Material>(Shader::Find("Particles/Transparent")));
    materials.back()->SetMainTexture(dot.get());
    materials.back()->EnableKeyword("UNLIT");
    GameObject* emitter = GameObject::Create("Fountain", scene);
    emitter->transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    // The object stays inactive while the system is configured and is switched on as the last
    // step, so the system never runs with half of its settings.
    emitter->SetActive(false);
    particles = emitter->AddComponent<ParticleSystem>();
    particles->maxParticles = kLiveParticles;
    // At 2,000 a second the pool needs about half a second, or 30 frames, to fill. Lifetimes
    // average two seconds, so some 500 particles expire each second and the rate replaces them
    // easily.
    particles->rateOverTime = 2.0f * kLiveParticles;  // more than the pool takes: it stays full
    particles->startLifetime = {1.5f, 2.5f};
    particles->startSpeed = {1.0f, 4.0f};
    particles->startSize = {0.15f, 0.4f};
    particles->gravityModifier = 0.3f;
    particles->shape = ParticleShape::Sphere;
    particles->shapeRadius = 1.5f;
    particles->simulationSpace = ParticleSimulationSpace::World;
    // Colour keys come first and alpha keys second, each a value with its time: alpha goes from 1
    // at birth to 0 at the end, so particles fade out instead of vanishing at once.
    particles->colorOverLifetime.SetKeys({{Color(1.0f, 0.9f, 0.7f), 0.0f}, {Color(0.86f, 0.42f, 0.44f), 1.0f}},
                                         {{1.0f, 0.0f}, {0.0f, 1.0f}});
    particles->SetSharedMaterial(materials.back().get());
    particles->useAutoRandomSeed = false;
    emitter->SetActive(true);
  }
  // The destructor body runs before the members are destroyed, so the scene's objects are reset
  // while the assets they point to still exist.
  ~Stage() { Runtime::Reset(); }
};

void Frame(benchmark::State& state, bool withParticles) {
  Stage stage(withParticles);
  FrameRenderer renderer;
  RenderTexture target(1080, 1920);
  // Warm up: the pool fills and every buffer reaches its size.
  for (int i = 0; i < 120; ++i) {
    Runtime::Current().Step(kFrame);
    renderer.Render(*stage.camera, target);
  }
  // A pool that isn't full would make the particles look cheaper than they are, so the run is
  // skipped.
  if (withParticles && stage.particles->particleCount() != kLiveParticles) {
    state.SkipWithError("the pool did not fill");
    return;
  }
  long allocations = 0;
  for (auto _ : state) {
    // A new counter for each iteration, read before it goes out of scope, covers the step and the
    // drawing together.
    bench::CountAllocations counting;
    Runtime::Current().Step(kFrame);
    renderer.Render(*stage.camera, target);
    // Reading a pixel of the result keeps the compiler from treating the drawing as unused work.
    benchmark::DoNotOptimize(target.colorBuffer()[0]);
    allocations += counting.count();
  }
  state.counters["live_particles"] = withParticles ? stage.particles->particleCount() : 0;
  // The lower bound of 1 keeps the division defined even when no iteration ran.
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) /
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["Mpixels_written"] = static_cast<double>(renderer.stats().fragments) / 1e6;
}

void FrameWithoutParticles(benchmark::State& state) { Frame(state, false); }
void FrameWith1000Particles(benchmark::State& state) { Frame(state, true); }
BENCHMARK(FrameWithoutParticles)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameWith1000Particles)->Unit(benchmark::kMillisecond);

// The simulation alone, without drawing: the frame loop's step with and without the system.
void StepWith1000Particles(benchmark::State& state) {
  Stage stage(true);
  // Nothing is drawn here, even during the warm-up, so the renderer has no part in the time or the
  // allocations.
  for (int i = 0; i < 120; ++i) Runtime::Current().Step(kFrame);
  long allocations = 0;
  for (auto _ : state) {
    bench::CountAllocations counting;
    Runtime::Current().Step(kFrame);
    allocations += counting.count();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) /
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(StepWith1000Particles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
