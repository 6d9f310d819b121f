// One 1080 x 1920 frame of generated block scenery through the software rasteriser.
#include <benchmark/benchmark.h>

#include "engine/render/MeshShapes.h"

#include <png.h>

#include <cstdint>
#include <cstring>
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
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "support/ThreadClock.h"

using namespace engine;

namespace {

// A unit cube as six quads, each wound clockwise seen from outside.
std::unique_ptr<Mesh> CubeMesh() {
  // Scenery creates this mesh once and gives every block and pane a pointer to it, so a cube's
  // size on screen comes from its transform and not from its mesh.
  auto mesh = std::make_unique<Mesh>();
  mesh->name = "Cube";
  AddBox(*mesh, Vector3::zero, Vector3::one);
  // Bounds come from the vertices, so this has to follow AddBox.
  mesh->RecalculateBounds();
  return mesh;
}

// Owns the cube mesh and the materials, while the scene's components only receive raw pointers to
// them. A Scenery must therefore outlive every frame rendered from its camera.
struct Scenery {
  std::unique_ptr<Mesh> cube = CubeMesh();
  std::vector<std::unique_ptr<Material>> materials;
  Camera* camera = nullptr;
  // Quads placed in the scene, six per cube, whether or not the view shows them.
  int quads = 0;

  // side x side columns of stacked blocks filling the view, a few colours, plus transparent panes.
  explicit Scenery(int side, int panes) {
    Runtime::Reset();
    Scene* scene = Runtime::Current().CreateScene("Bench");
    // These become materials 0 to 3; the pane material is added after them and so stays
    // materials.back().
    const Color palette[] = {{0.93f, 0.82f, 0.67f}, {0.55f, 0.71f, 0.78f}, {0.85f, 0.55f, 0.5f}, {0.6f, 0.75f, 0.55f}};
    for (const Color& c : palette) {
      materials.push_back(std::make_unique<Material>(Shader::Find("Brisel/Uber")));
      materials.back()->SetColor(c);
    }
    materials.push_back(std::make_unique<Material>(Shader::Find("Brisel/Uber")));
    materials.back()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.35f));
    materials.back()->renderQueue = RenderQueue::TRANSPARENT;

    for (int x = 0; x < side; ++x)
      for (int z = 0; z < side; ++z) {
        // Columns are 1 to 3 blocks high: x = 4, z = 2 gives 34 % 3 = 1, so two blocks. Side 16
        // comes to 496 blocks, or 2,976 quads.
        const int height = 1 + (x * 7 + z * 3) % 3;
        for (int y = 0; y < height; ++y) {
          GameObject* block = GameObject::Create("Block", scene);
          // Integer halving centres the field on the origin: side 27 runs from -13 to 13, side 16
          // from -8 to 7.
          block->transform()->SetPosition(Vector3(static_cast<float>(x - side / 2), static_cast<float>(y),
                                                  static_cast<float>(z - side / 2)));
          block->AddComponent<MeshFilter>()->sharedMesh = cube.get();
          // The remainder by 4 reaches the opaque colours only, so no block takes the pane
          // material at index 4.
          block->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[(x + z + y) % 4].get());
          quads += 6;
        }
      }
    for (int i = 0; i < panes; ++i) {
      GameObject* pane = GameObject::Create("Pane", scene);
      // Panes fill rows of five, 3 units apart, which matches their scale of 3 so neighbours meet
      // edge to edge. Pane 7 lands at x = 0, z = -3, and 25 panes cover x and z from -6 to 6.
      pane->transform()->SetPosition(Vector3(static_cast<float>(i % 5 - 2) * 3.0f, 4.0f, static_cast<float>(i / 5 - 2) * 3.0f));
      pane->transform()->SetLocalScale(Vector3(3.0f, 3.0f, 3.0f));
      pane->AddComponent<MeshFilter>()->sharedMesh = cube.get();
      pane->AddComponent<MeshRenderer>()->SetSharedMaterial(materials.back().get());
      quads += 6;
    }

    GameObject* cameraObject = GameObject::Create("Main Camera", scene);
    cameraObject->tag = "MainCamera";
    const Quaternion look = Quaternion::Euler(30.0f, 45.0f, 0.0f);
    // Backing off 50 units against its own view direction keeps the origin, the middle of the
    // field, in the centre of the view.
    cameraObject->transform()->SetPositionAndRotation(-(look * Vector3::forward) * 50.0f, look);
    camera = cameraObject->AddComponent<Camera>();
    // Grows with the field so that larger scenes stay framed alike: side 16 gives 14.4, side 27
    // gives 24.3.
    camera->orthographicSize = static_cast<float>(side) * 0.9f;
    // Matches the size of the render targets the benchmarks below create.
    camera->SetPixelSize(1080, 1920);
    cameraObject->AddComponent<CameraRenderSettings>()->backgroundColor = Color(0.96f, 0.94f, 0.9f);
  }
  // The body runs before the members are destroyed, so the runtime is reset while the mesh and
  // materials its components point to still exist.
  ~Scenery() { Runtime::Reset(); }
};

void RenderFrame(benchmark::State& state) {
  // Scene building, like the renderer and target, stays outside the timed loop.
  Scenery scenery(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  FrameRenderer renderer;
  RenderTexture target(1080, 1920);
  // The camera moves by a fraction of a pixel between frames, so every frame is drawn whole: a target keeps
  // the bands its last frame drew the same.
  Transform* eye = scenery.camera->transform();
  const Vector3 at = eye->position(), aside = eye->right() * 0.001f;
  int frame = 0;
  std::uint64_t keptBands = 0;
  for (auto _ : state) {
    // The low bit alternates between 0 and 1, so consecutive frames never share a position. Each
    // offset starts from the fixed point, so the camera does not drift over a long run.
    eye->SetPosition(at + aside * static_cast<float>(frame++ & 1));
    renderer.Render(*scenery.camera, target);
    keptBands += renderer.stats().keptBands;
    benchmark::DoNotOptimize(target.colorBuffer()[0]);
  }
  // A mean over all frames, whereas the stats counters below describe the last frame alone.
  state.counters["kept_bands"] = static_cast<double>(keptBands) / static_cast<double>(state.iterations());
  state.counters["quads"] = scenery.quads;
  state.counters["triangles_drawn"] = renderer.stats().triangles - renderer.stats().culled;
  state.counters["Mpixels_written"] = static_cast<double>(renderer.stats().fragments) / 1e6;
  // Covered count per target pixel: 4,147,200 over the 2,073,600 pixels reads as 2.
  state.counters["overdraw"] = static_cast<double>(renderer.stats().covered) / (1080.0 * 1920.0);
  // kIsRate divides the count by the measured time, so 30 frames in half a second report 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// (columns per side, transparent panes): ~3,000 quads; ~8,700 quads; ~8,900 quads with 25 blended panes;
// ~14,500 quads. The quads counter gives the exact figure.
BENCHMARK(RenderFrame)->Args({16, 0})->Args({27, 0})->Args({27, 25})->Args({35, 0})->Unit(benchmark::kMillisecond);

// A rendered frame written as PNG bytes, beside one bare libpng compression of the same pixels: the writer
// should cost one compression, not two.
void PngOfFrame(benchmark::State& state) {
  Scenery scenery(27, 25);
  FrameRenderer renderer;
  RenderTexture target(1080, 1920);
  // Rendered once before timing, so both encoders work on the same pixels in every iteration.
  renderer.Render(*scenery.camera, target);
  double encodeSeconds = 0, compressSeconds = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = bench::ThreadSeconds();
    const std::vector<std::uint8_t> png = EncodePng(target.colorBuffer(), 1080, 1920);
    const auto t1 = bench::ThreadSeconds();
    png_image image;
    // libpng's simplified API expects a zeroed struct with its version set before any call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = 1080;
    image.height = 1920;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no output buffer libpng still does the whole compression, and returns just the size.
    // The negative stride says that the first row in memory is the bottom row of the picture.
    png_image_write_get_memory_size(image, size, 0, target.colorBuffer(), -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image)),
                                    nullptr);
    // Releases whatever libpng still holds for this image, inside the second measured span.
    png_image_free(&image);
    const auto t2 = bench::ThreadSeconds();
    bytes = png.size();
    benchmark::DoNotOptimize(size);
    encodeSeconds += (t1 - t0);
    compressSeconds += (t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["encode_ms"] = encodeSeconds * 1e3 / n;
  state.counters["one_compress_ms"] = compressSeconds * 1e3 / n;
  // A ratio of the summed times: 0.5 s of encoding over 0.4 s of compressing gives 1.25. The test
  // avoids dividing by zero.
  state.counters["compressions/encode"] = compressSeconds > 0 ? encodeSeconds / compressSeconds : 0;
}
// A fixed ten iterations, so the library does not search for a count itself.
BENCHMARK(PngOfFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Clearing colour and depth, with nothing to draw.
void EmptyFrame(benchmark::State& state) {
  // Side 0 and no panes leave both loops empty, so the scene holds only its camera.
  Scenery scenery(0, 0);
  FrameRenderer renderer;
  RenderTexture target(1080, 1920);
  for (auto _ : state) {
    renderer.Render(*scenery.camera, target);
    benchmark::DoNotOptimize(target.colorBuffer()[0]);
  }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
