/*
 * Draws small scenes through a FrameRenderer and compares single pixels of the result with colours
 * worked out by hand, covering projection, depth, culling, blending, materials, lines and sprites.
 * A test builds its objects, calls Render, then reads pixels, mostly by projecting a world point
 * through the scene's own camera; a change made after Render shows only once Render runs again.
 * The first fixture works at a fixed 10 pixels per unit, while the second switches the same kind
 * of stage to perspective. The last test compares a target reused from frame to frame with one
 * drawn from nothing.
 */
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshShapes.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/FaceShading.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Compared for exact equality as the untouched background, so the opaque alpha of 255 matters as
// much as the three zeros.
const Color32 BLACK(0, 0, 0, 255);

using FrameRendererTest = RenderTest;

TEST_F(FrameRendererTest, KnownWorldPointsLandOnTheExpectedPixelsWithTheirColours) {
  struct Case {
    Vector3 position;
    Color color;
    Color32 expected;
  };
  // The colours must come through unshaded: 0.2, 0.4 and 0.6 of 255 are exactly 51, 102 and 153.
  // The third quad is also 5 deeper than the others, which must not move it on screen.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, Color::red, Color32(255, 0, 0, 255)},
      {{-2.0f, 3.0f, 0.0f}, Color::green, Color32(0, 255, 0, 255)},
      {{2.5f, -3.5f, 5.0f}, Color(0.2f, 0.4f, 0.6f), Color32(51, 102, 153, 255)},
  };
  for (const Case& c : cases) AddQuad("Quad", c.position, 1.0f, NewMaterial(c.color));
  Render();
  for (const Case& c : cases) {
    // Pixel rows and columns follow the camera's own projection: centre, and one pixel inside each corner.
    const Vector3 screen = camera->WorldToScreenPoint(c.position);
    EXPECT_EQ(PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y)), c.expected) << ToString(c.color);
    EXPECT_EQ(PixelAtWorld(c.position + Vector3(0.45f, 0.45f, 0.0f)), c.expected);
    EXPECT_EQ(PixelAtWorld(c.position + Vector3(-0.45f, -0.45f, 0.0f)), c.expected);
    // Just outside the quad is background.
    EXPECT_EQ(PixelAtWorld(c.position + Vector3(0.55f, 0.0f, 0.0f)), BLACK);
    EXPECT_EQ(PixelAtWorld(c.position + Vector3(0.0f, -0.55f, 0.0f)), BLACK);
  }
  // A unit quad at 10 pixels per unit covers exactly 10 x 10 pixels.
  int covered = 0;
  // Only the first quad is pure red, so the count is its area alone. Edges that took in or lost
  // one pixel row would give 110 or 90.
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) covered += PixelAt(x, y) == Color32(255, 0, 0, 255);
  EXPECT_EQ(covered, 100);
}

TEST_F(FrameRendererTest, TheNearerQuadHidesTheFartherWhateverTheOrderTheyWereMade) {
  // Above: the near quad is made first; below: the far one is.
  AddQuad("NearTop", {0.0f, 2.0f, 1.0f}, 2.0f, NewMaterial(Color::red));
  // The far quads are shifted half a unit right: near ones span x from -1 to 1, far ones from -0.5
  // to 1.5. So 0.2 lies on both and must show red, while 1.3 lies on the far one only.
  AddQuad("FarTop", {0.5f, 2.0f, 3.0f}, 2.0f, NewMaterial(Color::blue));
  AddQuad("FarBottom", {0.5f, -2.0f, 3.0f}, 2.0f, NewMaterial(Color::blue));
  AddQuad("NearBottom", {0.0f, -2.0f, 1.0f}, 2.0f, NewMaterial(Color::red));
  Render();
  for (float y : {2.0f, -2.0f}) {
    EXPECT_EQ(PixelAtWorld({0.2f, y, 0.0f}), Color32(255, 0, 0, 255)) << y;
    EXPECT_EQ(PixelAtWorld({1.3f, y, 0.0f}), Color32(0, 0, 255, 255)) << y;
  }
}

TEST_F(FrameRendererTest, DepthIsResolvedPerPixelForIntersectingFaces) {
  // A quad turned about y crosses a flat one at x = 0: one half is in front of it, the other behind.
  AddQuad("Flat", {0.0f, 0.0f, 2.0f}, 3.0f, NewMaterial(Color::blue));
  MeshRenderer* tilted = AddQuad("Tilted", {0.0f, 0.0f, 2.0f}, 3.0f, NewMaterial(Color::red));
  tilted->transform()->SetRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
  Render();
  const Vector3 right = tilted->transform()->right();
  for (float x : {-0.6f, 0.6f}) {
    // The quad turns about its centre at z = 2, so going s along its right axis reaches x = s *
    // right.x and z = 2 + s * right.z, with s = x / right.x. At 40 degrees, x = 0.6 gives z of
    // about 1.5, in front of the flat quad, and x = -0.6 gives about 2.5, behind it.
    const float tiltedZ = 2.0f + right.z * (x / right.x);
    const Color32 expected = tiltedZ < 2.0f ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
    EXPECT_EQ(PixelAtWorld({x, 0.0f, 0.0f}), expected) << x;
  }
}

TEST_F(FrameRendererTest, BackFacesAreCulledUnlessTheMaterialTurnsCullingOff) {
  struct Case {
    float cull;  // negative: not set
    bool facingCamera;
    bool drawn;
  };
  // The values behave as 0 for no culling, 1 for hiding faces turned to the camera and 2 for
  // hiding those turned away. A material without the value must act like 2.
  const Case cases[] = {{-1.0f, true, true}, {-1.0f, false, false}, {2.0f, false, false},
                        {0.0f, false, true}, {1.0f, true, false},   {1.0f, false, true}};
  // Six quads 0.8 wide stand one unit apart from -2.5 to 2.5, so a sample at one centre can't hit
  // a neighbour. The loop that reads pixels has to start and step the same way to match each case
  // with its quad.
  float x = -2.5f;
  for (const Case& c : cases) {
    Material* material = NewMaterial(Color::white);
    if (c.cull >= 0.0f) material->SetFloat("_Cull", c.cull);
    MeshRenderer* quad = AddQuad("Quad", {x, 0.0f, 0.0f}, 0.8f, material);
    // Half a turn about y leaves the square in the same place on screen with its back to the
    // camera.
    if (!c.facingCamera) quad->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    x += 1.0f;
  }
  Render();
  x = -2.5f;
  for (const Case& c : cases) {
    EXPECT_EQ(PixelAtWorld({x, 0.0f, 0.0f}) == Color32(255, 255, 255, 255), c.drawn)
        << "cull " << c.cull << " facing " << c.facingCamera;
    x += 1.0f;
  }
}

TEST_F(FrameRendererTest, AFaceSquareToTheCameraTakesTheShadeOfItsOrientation) {
  AddQuad("Front", Vector3::zero, 1.0f, NewMaterial(Color(1.0f, 0.5f, 0.25f), false));
  Render();
  // The camera looks along +z, so the face turned to it has the normal (0, 0, -1). The two bounds
  // below make sure that this shade differs from both full brightness and the ambient floor;
  // otherwise the colour comparison could pass without any directional shading.
  const float shade = FaceShading::Shade(Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_LT(shade, 1.0f);
  EXPECT_GT(shade, FaceShading::AMBIENT);
  EXPECT_TRUE(Near(PixelAtWorld(Vector3::zero), Color32(Color(shade, 0.5f * shade, 0.25f * shade))));
}

TEST_F(FrameRendererTest, ACubeSeenFromAboveShowsTopLeftAndRightFacesInThreeTones) {
  GameObject* cube = Make("Cube");
  auto mesh = std::make_unique<Mesh>();
  AddBox(*mesh, Vector3::zero, Vector3::one);  // each face wound clockwise seen from outside
  mesh->RecalculateBounds();
  // The filter takes ownership of the mesh here, so the box and its bounds have to be finished
  // first.
  cube->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  cube->AddComponent<MeshRenderer>()->SetSharedMaterial(NewMaterial(Color::white, false));
  cube->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
  // Looking down 30 degrees, turned 45: the top, the -x face (on the left) and the -z face (on the right) show.
  const Quaternion look = Quaternion::Euler(30.0f, 45.0f, 0.0f);
  // Stepping back 10 along the look direction keeps the origin, and so the cube, in the middle of
  // the view.
  camera->transform()->SetPositionAndRotation(-(look * Vector3::forward) * 10.0f, look);
  Render();

  // Scaled to 3, the cube reaches 1.5 from its centre, so the three points are the middles of the
  // visible faces.
  const Color32 top = PixelAtWorld({0.0f, 1.5f, 0.0f});
  const Color32 left = PixelAtWorld({-1.5f, 0.0f, 0.0f});
  const Color32 right = PixelAtWorld({0.0f, 0.0f, -1.5f});
  // Confirms that the -x face really is the left one on screen before the tones are compared by
  // those names.
  EXPECT_LT(camera->WorldToScreenPoint({-1.5f, 0.0f, 0.0f}).x, camera->WorldToScreenPoint({0.0f, 0.0f, -1.5f}).x);
  EXPECT_GT(top.r, left.r);
  EXPECT_GT(left.r, right.r);
  // The one step of slack allows for rounding when the ambient floor is turned into a byte.
  EXPECT_GE(right.r, static_cast<int>(255 * FaceShading::AMBIENT) - 1);
  EXPECT_EQ(top.r, top.b) << "white stays grey";
  EXPECT_EQ(top.a, 255);
}

TEST_F(FrameRendererTest, TransparentQueuesBlendOverOpaqueOnesAfterThem) {
  // Made first and nearest, but its queue puts it after the opaque quad: it blends over it.
  AddQuad("Glass", {0.0f, 0.0f, 1.0f}, 2.0f, NewMaterial(Color(1.0f, 1.0f, 1.0f, 0.5f), true, 3000));
  AddQuad("Wall", {0.0f, 0.0f, 2.0f}, 4.0f, NewMaterial(Color::blue));
  // Behind the wall, a transparent quad is hidden by depth.
  AddQuad("Hidden", {1.5f, 0.0f, 3.0f}, 1.0f, NewMaterial(Color(1.0f, 0.0f, 0.0f, 0.5f), true, 3000));
  Render();
  // Half white over blue: red and green become 0.5 * 255, about 128, while blue stays at 255.
  EXPECT_TRUE(Near(PixelAtWorld({0.0f, 0.0f, 0.0f}), Color32(128, 128, 255, 255)));
  // The glass ends at x = 1, so this point sees only the wall at z = 2 and the hidden quad at z =
  // 3. Being drawn later doesn't excuse a transparent quad from the depth test.
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), Color32(0, 0, 255, 255));
}

TEST_F(FrameRendererTest, TransparentRenderersBlendFromBackToFront) {
  // Created near-first: sorting by depth must still draw the far one first.
  AddQuad("NearRed", {0.0f, 0.0f, 1.0f}, 2.0f, NewMaterial(Color(1.0f, 0.0f, 0.0f, 0.5f), true, 3000));
  // Drawn in the order they were made, red first, the overlap would come out as (64, 128, 0), with
  // the two channels swapped.
  AddQuad("FarGreen", {0.0f, 0.0f, 2.0f}, 2.0f, NewMaterial(Color(0.0f, 1.0f, 0.0f, 0.5f), true, 3000));
  Render();
  // Green over black gives (0, 128, 0); red over that gives (128, 64, 0).
  EXPECT_TRUE(Near(PixelAtWorld(Vector3::zero), Color32(128, 64, 0, 255)));
}

TEST_F(FrameRendererTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  // Half-transparent quads at odd positions and sizes: any pixel drawn twice along the diagonal would be brighter.
  const Vector3 positions[] = {{0.13f, 0.07f, 0.0f}, {-1.91f, 2.33f, 0.0f}, {1.5f, -2.5f, 0.0f}};
  for (const Vector3& p : positions) {
    // A side of 13.7 pixels turned by 17 degrees puts the edges and the diagonal across the pixel
    // grid at uneven places. The three quads stand too far apart to overlap, so a pixel can be
    // blended twice only within one quad.
    MeshRenderer* quad = AddQuad("Glass", p, 1.37f, NewMaterial(Color(1.0f, 1.0f, 1.0f, 0.5f), true, 3000));
    quad->transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, 17.0f));
  }
  Render();
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      // One layer of half white over black gives 128; a second layer on the same pixel would give
      // about 192 and fail.
      const Color32 p = PixelAt(x, y);
      ASSERT_TRUE(p == BLACK || Near(p, Color32(128, 128, 128, 255))) << x << ", " << y << ": " << ToString(p);
    }
}

TEST_F(FrameRendererTest, OwnMaterialsChangeOneRendererAndSharedOnesChangeAll) {
  Material* shared = NewMaterial(Color::red);
  shared->name = "Brick";
  MeshRenderer* a = AddQuad("A", {-1.5f, 0.0f, 0.0f}, 1.0f, shared);
  MeshRenderer* b = AddQuad("B", {1.5f, 0.0f, 0.0f}, 1.0f, shared);

  // The first call makes a copy with the keywords of the shared material and puts it in the
  // renderer's slot, which is why sharedMaterial() returns the copy from then on. B keeps the
  // original.
  Material* own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Brick (Instance)");
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_TRUE(own->IsKeywordEnabled("UNLIT"));
  own->SetColor(Color::green);
  Render();
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), Color32(0, 255, 0, 255));
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), Color32(255, 0, 0, 255));

  // Independence has to hold the other way too: recolouring the original reaches B but no longer
  // A.
  shared->SetColor(Color::blue);
  Render();
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), Color32(0, 255, 0, 255));
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), Color32(0, 0, 255, 255));
  EXPECT_EQ(b->sharedMaterial(), shared);

  // The copy dies with its renderer; handles to it read as none.
  Ref<Material> handle = own;
  // The raw pointer own must not be used beyond this point; only the Ref can tell that its object
  // is gone.
  DestroyImmediate(a->gameObject());
  Frame();
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(FrameRendererTest, PropertyBlocksOverrideTheSharedMaterialForOneRenderer) {
  Material* shared = NewMaterial(Color::red);
  MeshRenderer* a = AddQuad("A", {-1.5f, 0.0f, 0.0f}, 1.0f, shared);
  AddQuad("B", {1.5f, 0.0f, 0.0f}, 1.0f, shared);
  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  // A renderer that was never given a block hands back an empty one.
  EXPECT_TRUE(block.isEmpty());
  block.SetColor("_Color", Color::yellow);
  a->SetPropertyBlock(block);
  Render();
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), Color32(255, 255, 0, 255));
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), Color32(255, 0, 0, 255));
  EXPECT_EQ(shared->color(), Color::red);

  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  // The value was set by name and is read by id, so both must lead to the same entry.
  EXPECT_EQ(read.GetColor(Shader::PropertyToID("_Color")), Color::yellow);
  // Setting an empty block is how an override is removed; the shared red then shows again.
  a->SetPropertyBlock(MaterialPropertyBlock());
  Render();
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), Color32(255, 0, 0, 255));
}

TEST_F(FrameRendererTest, VertexColoursMultiplyUnlessTheMaterialIgnoresThem) {
  Material* material = NewMaterial(Color(1.0f, 1.0f, 1.0f));
  MeshRenderer* quad = AddQuad("Quad", Vector3::zero, 2.0f, material);
  Mesh* mesh = quad->GetComponent<MeshFilter>()->mesh();
  // One colour for each of the quad's four vertices. White times (0, 0.5, 1) gives (0, 128, 255).
  mesh->colors.assign(4, Color(0.0f, 0.5f, 1.0f));
  Render();
  EXPECT_TRUE(Near(PixelAtWorld(Vector3::zero), Color32(0, 128, 255, 255)));

  material->EnableKeyword("VERTEXCOLOR_OFF");
  Render();
  EXPECT_EQ(PixelAtWorld(Vector3::zero), Color32(255, 255, 255, 255));

  // A colour list that does not match the vertices is ignored.
  material->DisableKeyword("VERTEXCOLOR_OFF");
  // Three colours for four vertices. The keyword was turned off again just above, so a white
  // result here comes from the mismatch and not from the keyword.
  mesh->colors.resize(3);
  Render();
  EXPECT_EQ(PixelAtWorld(Vector3::zero), Color32(255, 255, 255, 255));
}

TEST_F(FrameRendererTest, MainTexturesAreSampledWithOffsetAndScale) {
  Texture2D texture(2, 2);
  texture.SetPixel32(0, 0, Color32(255, 0, 0, 255));
  texture.SetPixel32(1, 0, Color32(0, 255, 0, 255));
  texture.SetPixel32(0, 1, Color32(0, 0, 255, 255));
  texture.SetPixel32(1, 1, Color32(255, 255, 255, 255));
  Material* material = NewMaterial(Color::white);
  material->SetMainTexture(&texture);
  // Each texel covers 2 x 2 units of the quad, with its middle at x and y of -1 or 1. Texture row
  // 0 is the bottom row on screen.
  AddQuad("Tiles", Vector3::zero, 4.0f, material);
  Render();
  EXPECT_EQ(PixelAtWorld({-1.0f, -1.0f, 0.0f}), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAtWorld({1.0f, -1.0f, 0.0f}), Color32(0, 255, 0, 255));
  EXPECT_EQ(PixelAtWorld({-1.0f, 1.0f, 0.0f}), Color32(0, 0, 255, 255));
  // Half the texture's width is one texel: the lower left sample moves from u of about 0.25 to
  // about 0.75, from red to green.
  material->SetTextureOffset("_MainTex", {0.5f, 0.0f});
  Render();
  EXPECT_EQ(PixelAtWorld({-1.0f, -1.0f, 0.0f}), Color32(0, 255, 0, 255));
}

TEST_F(FrameRendererTest, MissingMaterialsAndBadIndicesAreLoggedOnceAndDrawnSafely) {
  LogCapture log;
  MeshRenderer* bare = AddQuad("Bare", {-1.5f, 0.0f, 0.0f}, 1.0f, nullptr);
  // Leaves the renderer without any material slot, and it must still draw, in magenta.
  bare->sharedMaterials.clear();
  MeshRenderer* broken = AddQuad("Broken", {1.5f, 0.0f, 0.0f}, 1.0f, NewMaterial(Color::green));
  Mesh* mesh = broken->GetComponent<MeshFilter>()->mesh();
  // Appends a triangle with an index past the four vertices, one with a negative index, and a lone
  // index that completes no triangle.
  mesh->triangles.insert(mesh->triangles.end(), {0, 1, 99, -4, 0, 1, 2});
  Render();
  // Only a second frame with the same defects can show that each message is logged once rather
  // than once a frame.
  Render();
  EXPECT_EQ(log.Count(LogLevel::Error, "no material"), 1u) << log.Dump();
  EXPECT_EQ(log.Count(LogLevel::Error, "bad triangles"), 1u) << log.Dump();
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), Color32(255, 0, 255, 255));
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), Color32(0, 255, 0, 255)) << "the good triangles still draw";
}

TEST_F(FrameRendererTest, BackgroundCullingMaskAndDisabledRenderersDecideWhatIsDrawn) {
  settings->backgroundColor = Color(0.2f, 0.4f, 0.6f);
  MeshRenderer* onLayer = AddQuad("Layer5", {-1.5f, 0.0f, 0.0f}, 1.0f, NewMaterial(Color::red));
  onLayer->gameObject()->layer = 5;
  MeshRenderer* off = AddQuad("Off", {1.5f, 0.0f, 0.0f}, 1.0f, NewMaterial(Color::red));
  off->SetEnabled(false);
  MeshRenderer* inactive = AddQuad("Inactive", {0.0f, 2.0f, 0.0f}, 1.0f, NewMaterial(Color::red));
  inactive->gameObject()->SetActive(false);
  // Clears bit 5 alone, so the quad on layer 5 drops out while other layers stay visible. The -1
  // further down has every bit set and brings it back.
  settings->cullingMask = ~(1 << 5);
  Render();
  const Color32 background(51, 102, 153, 255);
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), background);
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), background);
  EXPECT_EQ(PixelAtWorld({0.0f, 2.0f, 0.0f}), background);
  settings->cullingMask = -1;
  off->SetEnabled(true);
  Render();
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), Color32(255, 0, 0, 255));
}

TEST_F(FrameRendererTest, ObjectsOutsideTheClipRangeAreNotDrawn) {
  // Both quads stand at x and y positions that are in view in the other tests, so only their depth
  // can keep them off the picture.
  AddQuad("BehindCamera", {-1.5f, 0.0f, -10.2f}, 1.0f, NewMaterial(Color::red));
  AddQuad("PastFar", {1.5f, 0.0f, 1000.0f}, 1.0f, NewMaterial(Color::red));
  Render();
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.0f, 0.0f}), BLACK);
  EXPECT_EQ(PixelAtWorld({1.5f, 0.0f, 0.0f}), BLACK);
}

TEST_F(FrameRendererTest, LinesDrawAsQuadsAcrossTheirPositions) {
  GameObject* object = Make("Line");
  auto* line = object->AddComponent<LineRenderer>();
  // Runs right along y = -1, then up along x = 2, with two legs of 4 units each.
  line->positions = {{-2.0f, -1.0f, 0.0f}, {2.0f, -1.0f, 0.0f}, {2.0f, 3.0f, 0.0f}};
  line->startWidth = line->endWidth = 0.4f;
  line->colorGradient = Gradient(Color::red, Color::blue);
  Render();
  // The sample lies 0.05 in from the end, where the gradient has already moved a little towards
  // blue, hence the tolerance of 8.
  EXPECT_TRUE(Near(PixelAtWorld({-1.95f, -1.0f, 0.0f}), Color32(255, 0, 0, 255), 8));
  EXPECT_TRUE(Near(PixelAtWorld({2.0f, 2.95f, 0.0f}), Color32(0, 0, 255, 255), 8));
  EXPECT_EQ(PixelAtWorld({0.0f, -1.15f, 0.0f}).a, 255);
  // A width of 0.4 reaches 0.2 to either side of y = -1, so -1.15 is on the line and -1.35 is off
  // it.
  EXPECT_EQ(PixelAtWorld({0.0f, -1.35f, 0.0f}), BLACK);
  // This is the midpoint between the first and last positions, so it would light up if the line
  // were closed or its corner skipped.
  EXPECT_EQ(PixelAtWorld({0.0f, 1.0f, 0.0f}), BLACK);

  // Thinner than a pixel still shows.
  line->startWidth = line->endWidth = 0.001f;
  Render();
  // The one-pixel band sits on a row boundary: it lands in one of the two rows.
  const int row = static_cast<int>(camera->WorldToScreenPoint({0.0f, -1.0f, 0.0f}).y);
  // The lower leg is 40 pixels long and more than 30 of them must show. Counting red works because
  // that leg fades only halfway to blue, so red stays above zero along it.
  int lit = 0;
  for (int x = 0; x < WIDTH; ++x) lit += PixelAt(x, row).r > 0 || PixelAt(x, row - 1).r > 0;
  EXPECT_GT(lit, 30);
}

TEST_F(FrameRendererTest, SpritesDrawTheirTextureRectBlendedWithTheirColour) {
  Texture2D texture(4, 2);
  for (int x = 0; x < 4; ++x) {
    texture.SetPixel32(x, 0, Color32(255, 255, 255, 255));
    texture.SetPixel32(x, 1, Color32(255, 0, 0, 0));  // fully transparent row
  }
  // Four by two texels at 2 texels per unit make a sprite of 2 x 1 units. The pivot in the middle
  // puts the opaque row below y = 0 and the transparent one above.
  std::unique_ptr<Sprite> sprite = Sprite::Create(&texture, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 2.0f);
  EXPECT_EQ(sprite->size(), Vector2(2.0f, 1.0f));
  AddQuad("Wall", {0.0f, 0.0f, 5.0f}, 6.0f, NewMaterial(Color::blue));
  GameObject* object = Make("Sprite");
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite.get();
  renderer->color = Color(1.0f, 1.0f, 0.0f, 1.0f);
  Render();
  EXPECT_EQ(PixelAtWorld({0.0f, -0.25f, 0.0f}), Color32(255, 255, 0, 255));
  EXPECT_EQ(PixelAtWorld({0.0f, 0.25f, 0.0f}), Color32(0, 0, 255, 255)) << "transparent texels show the wall";
  // Past the sprite's half width of 1, only the wall shows.
  EXPECT_EQ(PixelAtWorld({1.2f, -0.25f, 0.0f}), Color32(0, 0, 255, 255));
}

}  // namespace

namespace {

// The stage's camera with a 60 degree perspective.
class PerspectiveRenderTest : public EngineTest {
 protected:
  static constexpr int WIDTH = RenderStage::WIDTH;
  static constexpr int HEIGHT = RenderStage::HEIGHT;

  // The camera is changed after Build, once the stage has one to change.
  void SetUp() override {
    EngineTest::SetUp();
    stage.Build();
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
  }
  Material* NewMaterial(const Color& color) { return stage.NewMaterial(color); }
  MeshRenderer* AddQuad(const std::string& name, const Vector3& position, float size, Material* material) {
    return stage.AddQuad(name, position, size, material);
  }
  void Render() { stage.Render(); }
  Color32 PixelAt(int x, int y) const { return stage.PixelAt(x, y); }
  Color32 PixelAtWorld(const Vector3& at) const { return stage.PixelAtWorld(at); }

  RenderStage stage{world};
  // A reference to the stage's pointer, not a copy, so it follows whatever camera the stage holds
  // after Build. It is declared after stage because members are constructed in that order.
  Camera*& camera = stage.camera;
  FrameRenderer& frameRenderer = stage.frameRenderer;
};

TEST_F(PerspectiveRenderTest, ObjectsLandWhereTheCameraProjectsThemAndShrinkWithDistance) {
  // Twice as far away means half the size: brought to the near quad's depth, the far one would
  // span x from 0.5 to 1.5. The near one ends at x = 0, so neither covers the other.
  AddQuad("Near", {-1.0f, 0.0f, 0.0f}, 2.0f, NewMaterial(Color::red));   // 10 in front
  AddQuad("Far", {2.0f, 0.0f, 10.0f}, 2.0f, NewMaterial(Color::blue));  // 20 in front
  Render();
  auto span = [&](const Vector3& centre, float half) {
    return camera->WorldToScreenPoint(centre + Vector3(half, 0, 0)).x -
           camera->WorldToScreenPoint(centre - Vector3(half, 0, 0)).x;
  };
  EXPECT_NEAR(span({-1, 0, 0}, 1.0f), 2.0f * span({2, 0, 10}, 1.0f), 1e-3f);
  EXPECT_EQ(PixelAtWorld({-1.0f, 0.0f, 0.0f}), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAtWorld({-1.0f, 0.9f, 0.0f}), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAtWorld({2.0f, 0.0f, 10.0f}), Color32(0, 0, 255, 255));
  // At this distance the point is still 0.2 above the blue quad's upper edge.
  EXPECT_EQ(PixelAtWorld({2.0f, 1.2f, 10.0f}), BLACK);
}

TEST_F(PerspectiveRenderTest, AFloorReachingBehindTheCameraIsCutAtTheNearPlane) {
  Material* material = NewMaterial(Color::green);
  // With culling off, the floor shows whichever of its sides is turned up.
  material->SetFloat("_Cull", 0.0f);
  // Part of the floor lies behind the camera, where dividing by depth would flip its corners to
  // the wrong side of the picture. It has to be cut before that division.
  MeshRenderer* floor = AddQuad("Floor", {0.0f, -1.0f, -5.0f}, 20.0f, material);  // z from -15 to 5
  floor->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  Render();
  EXPECT_GT(frameRenderer.stats().fragments, 0u);
  // With 30 degrees of view below the axis, the bottom row meets a floor one unit down about 1.7
  // units ahead.
  EXPECT_EQ(PixelAt(WIDTH / 2, 0), Color32(0, 255, 0, 255));           // just in front of the camera
  EXPECT_EQ(PixelAt(WIDTH / 2, HEIGHT / 2 + 4), BLACK);                  // above the horizon
  EXPECT_EQ(PixelAtWorld({0.0f, -1.0f, 0.0f}), Color32(0, 255, 0, 255));  // towards the far end
}

// A target keeps the bands its last frame drew the same: a still frame draws none of them, and whatever moves
// or changes has its bands drawn again, so each frame is the picture a new target gets.
TEST_F(FrameRendererTest, EachFrameMatchesANewTargetWhileUnchangedBandsAreKept) {
  MeshRenderer* low = AddQuad("Low", {-1.0f, -3.0f, 1.0f}, 1.5f, NewMaterial(Color::red));
  // Nearly as tall as the view and behind the other two, this quad runs through both kept and
  // redrawn bands, so a mismatch where they meet would show.
  AddQuad("Tall", {1.0f, 0.0f, 2.0f}, 9.0f, NewMaterial(Color(0.2f, 0.5f, 0.7f)));
  MeshRenderer* high = AddQuad("High", {0.0f, 3.5f, 0.5f}, 1.0f, NewMaterial(Color::green));
  // Bands are 32 rows high and a cut last one still counts: 80 rows, for example, would make 3.
  const std::uint64_t bands = (HEIGHT + 31) / 32;
  auto expectFresh = [&](const char* what) {
    // A new renderer and a new target have no earlier frame to keep anything from, so this picture
    // is drawn in full.
    FrameRenderer fresh;
    RenderTexture picture(WIDTH, HEIGHT);
    fresh.Render(*camera, picture);
    // The const reference selects the read-only buffer. Asking for the writable one would count as
    // a possible write, and the target could then no longer rely on what it remembers of its last
    // frame.
    const RenderTexture& kept = target;
    EXPECT_EQ(std::vector<std::uint32_t>(kept.colorBuffer(), kept.colorBuffer() + WIDTH * HEIGHT),
              std::vector<std::uint32_t>(picture.colorBuffer(), picture.colorBuffer() + WIDTH * HEIGHT))
        << what;
    // Fragments of kept bands must be counted too, or the totals would differ from a full draw.
    EXPECT_EQ(frameRenderer.stats().fragments, fresh.stats().fragments) << what;
  };
  Render();
  // The first frame fills the target and the second repeats it unchanged, so all bands can be
  // kept.
  Render();
  EXPECT_EQ(frameRenderer.stats().keptBands, bands);
  expectFresh("still");
  // Both the bands the quad leaves and those it enters must be drawn again, while bands near the
  // top, out of its reach, stay kept.
  low->transform()->SetPosition({-0.75f, -2.5f, 1.0f});
  Render();
  EXPECT_LT(frameRenderer.stats().keptBands, bands);
  EXPECT_GT(frameRenderer.stats().keptBands, 0u);
  expectFresh("moved");
  // Nothing moves here, so a comparison of positions alone would wrongly keep the old green.
  high->sharedMaterial()->SetColor(Color::blue);
  Render();
  EXPECT_LT(frameRenderer.stats().keptBands, bands);
  expectFresh("recoloured");
  // Now a quad is missing rather than changed, and its bands must go back to what lies behind it.
  high->SetEnabled(false);
  Render();
  EXPECT_LT(frameRenderer.stats().keptBands, bands);
  expectFresh("turned off");
  // A new clear colour touches all bands, even those whose triangles are the same, so none may be
  // kept.
  settings->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
  Render();
  EXPECT_EQ(frameRenderer.stats().keptBands, 0u);
  expectFresh("new background");
}

}  // namespace
