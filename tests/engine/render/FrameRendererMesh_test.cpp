// A frame looks up each mesh renderer's mesh once, when it collects the renderer: what it draws must still be
// the mesh the filter holds in that frame, across frames in which the filter's mesh is swapped, emptied and
// given back, and when the filter itself goes.
#include "engine/render/FrameRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

const Color32 BLACK(0, 0, 0, 255);
const Color32 RED(255, 0, 0, 255);

using FrameRendererMeshTest = RenderTest;

TEST_F(FrameRendererMeshTest, EachFrameDrawsTheMeshTheFilterHoldsThen) {
  MeshRenderer* quad = AddQuad("Quad", {0.0f, 0.0f, 1.0f}, 1.0f, NewMaterial(Color::red));
  MeshFilter* filter = quad->gameObject()->GetComponent<MeshFilter>();
  // The same square moved a unit and a half to the right in its own space.
  std::unique_ptr<Mesh> moved = QuadMesh();
  for (Vector3& p : moved->vertices) p.x += 1.5f;
  moved->RecalculateBounds();

  struct Frame {
    const char* what;
    Mesh* mesh;
    Color32 atCentre, atRight;
  };
  Mesh* own = filter->sharedMesh.get();
  const Frame frames[] = {
      {"own mesh", own, RED, BLACK},
      {"swapped", moved.get(), BLACK, RED},
      {"emptied", nullptr, BLACK, BLACK},
      {"given back", own, RED, BLACK},
  };
  for (const Frame& f : frames) {
    filter->SetSharedMesh(f.mesh);
    Render();
    EXPECT_EQ(PixelAtWorld({0.0f, 0.0f, 0.0f}), f.atCentre) << f.what;
    EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), f.atRight) << f.what;
  }
  DestroyImmediate(filter);
  Render();
  EXPECT_EQ(PixelAtWorld({0.0f, 0.0f, 0.0f}), BLACK) << "filter gone";
}

}  // namespace
