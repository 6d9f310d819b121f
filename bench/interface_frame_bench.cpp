// One 1080 x 1920 frame of block scenery, without and with a full screen of interface over it: 200 widgets
// (100 panels and 100 labels of 20 glyphs, Latin and Chinese), with the allocations of each steady frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "support/CountingAllocator.h"

using namespace engine;

namespace {

// The world being measured, together with the mesh and materials its renderers point to by raw
// pointer. It shares its name with the engine's scene type, which is why that one is written
// engine::Scene here. Building it resets the global runtime, so only one can be alive at a time.
struct Scene {
  std::unique_ptr<Mesh> cube;
  std::vector<std::unique_ptr<Material>> materials;
  Camera* camera = nullptr;
  int widgets = 0;
  int glyphs = 0;

  explicit Scene(bool withInterface) {
    Runtime::Reset();
    Screen::SetSize(1080, 1920);
    engine::Scene* scene = Runtime::Current().CreateScene("Bench");
    cube = std::make_unique<Mesh>();
    AddBox(*cube, Vector3::zero, Vector3::one);
    cube->RecalculateBounds();
    const Color palette[] = {{0.93f, 0.82f, 0.67f}, {0.55f, 0.71f, 0.78f}, {0.85f, 0.55f, 0.5f}};
    for (const Color& c : palette) {
      // Held by unique_ptr, so the addresses given to the renderers stay valid while the vector
      // grows.
      materials.push_back(std::make_unique<Material>(Shader::Find("Brisel/Uber")));
      materials.back()->SetColor(c);
    }
    const int side = 16;
    // Columns are 1 to 3 blocks high: x = 5, z = 2 gives 1 + 41 % 3 = 3. Over the 16 x 16 grid
    // that makes 496 blocks, all sharing one cube mesh, and blocks next to each other along any
    // axis differ in material.
    for (int x = 0; x < side; ++x)
      for (int z = 0; z < side; ++z)
        for (int y = 0; y < 1 + (x * 7 + z * 3) % 3; ++y) {
          GameObject* block = GameObject::Create("Block", scene);
          block->transform()->SetPosition(Vector3(static_cast<float>(x - side / 2), static_cast<float>(y),
                                                  static_cast<float>(z - side / 2)));
          block->AddComponent<MeshFilter>()->sharedMesh = cube.get();
          block->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[(x + z + y) % 3].get());
        }
    GameObject* cameraObject = GameObject::Create("Main Camera", scene);
    cameraObject->tag = "MainCamera";
    const Quaternion look = Quaternion::Euler(30.0f, 45.0f, 0.0f);
    // Backs the camera 50 units away from the origin against its own view direction, so the middle
    // of the grid, which spans -8 to 7, stays in the centre of the picture.
    cameraObject->transform()->SetPositionAndRotation(-(look * Vector3::forward) * 50.0f, look);
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = side * 0.9f;
    camera->SetPixelSize(1080, 1920);
    cameraObject->AddComponent<CameraRenderSettings>()->backgroundColor = Color(0.96f, 0.94f, 0.9f);
    if (withInterface) BuildInterface(scene);
  }

  // A grid of 10 x 10 cells over the whole screen, each a translucent panel with a label of 20 glyphs.
  void BuildInterface(engine::Scene* scene) {
    GameObject* root = GameObject::Create("Canvas", scene);
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The same as the screen size set in the constructor, so layout units and pixels agree.
    scaler->referenceResolution = {1080.0f, 1920.0f};
    const char* lines[] = {"Brisel-Level-1-Turns", "第一关转角第一关转角第一关转角第一关转角"};
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 10; ++column) {
        GameObject* cell = GameObject::Create("Cell", scene);
        cell->transform()->SetParent(root->transform(), false);
        auto* rect = cell->AddComponent<RectTransform>();
        // Anchors are fractions of the parent: column 3, row 2 spans 0.3 to 0.4 across and 0.2 to
        // 0.3 up, a cell of 108 x 192 pixels.
        rect->anchorMin = Vector2(column / 10.0f, row / 10.0f);
        rect->anchorMax = Vector2((column + 1) / 10.0f, (row + 1) / 10.0f);
        rect->sizeDelta = Vector2(-8.0f, -8.0f);
        cell->AddComponent<UIImage>()->color = Color(0.23f, 0.29f, 0.36f, 0.6f);
        GameObject* labelObject = GameObject::Create("Label", scene);
        labelObject->transform()->SetParent(cell->transform(), false);
        auto* labelRect = labelObject->AddComponent<RectTransform>();
        labelRect->anchorMin = Vector2::zero;
        labelRect->anchorMax = Vector2::one;
        labelRect->sizeDelta = Vector2::zero;
        auto* label = labelObject->AddComponent<UIText>();
        // Both texts have 20 characters and alternate like a chessboard, 50 labels each, so the
        // two scripts are drawn side by side throughout the frame.
        label->text = lines[(row + column) % 2];
        label->fontSize = 22;
        label->alignment = TextAnchor::MiddleCenter;
        // One panel and one label per cell, 200 in all.
        widgets += 2;
      }
  }
  // Runs before the members are destroyed, so the objects are gone before the mesh and materials
  // they point to.
  ~Scene() { Runtime::Reset(); }
};

// Both benchmarks run this same body, so the difference between their times is what the interface
// costs. The renderers and the target live outside the loop and carry over what they keep from
// frame to frame. The interface is drawn second, into the same target, so that it lies over the
// blocks.
void Frame(benchmark::State& state, bool withInterface) {
  Scene scene(withInterface);
  FrameRenderer world;
  UIRenderer interface;
  RenderTexture target(1080, 1920);
  auto draw = [&] {
    world.Render(*scene.camera, target);
    if (withInterface) interface.Render(target);
  };
  // The first frames build the glyph atlases, the layouts and every kept list.
  for (int i = 0; i < 3; ++i) draw();
  long allocations = 0;
  for (auto _ : state) {
    // The count is read before the harness code that follows, so it covers the drawing alone.
    bench::CountAllocations count;
    draw();
    allocations += count.count();
    benchmark::DoNotOptimize(target.colorBuffer()[0]);
  }
  int glyphs = 0;
  // Read after the loop, once drawing has laid the labels out. Without the interface there are no
  // labels and the sum stays 0.
  for (UIText* label : FindObjectsOfType<UIText>()) glyphs += static_cast<int>(label->layout().glyphs().size());
  state.counters["widgets"] = scene.widgets;
  state.counters["glyphs"] = glyphs;
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  // A rate counter: the library divides the number of iterations by the elapsed time, giving
  // frames per second.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void WorldOnlyFrame(benchmark::State& state) { Frame(state, false); }
void WorldAndFullInterfaceFrame(benchmark::State& state) { Frame(state, true); }
BENCHMARK(WorldOnlyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(WorldAndFullInterfaceFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
