// The material properties the frame renderer honours besides colour, texture and culling.
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

const Color32 BLACK(0, 0, 0, 255);

using MaterialLookTest = RenderTest;

std::vector<Color32> Pixels(const RenderTexture& target) {
  std::vector<Color32> out;
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x) out.push_back(target.GetPixel32(x, y));
  return out;
}

TEST_F(MaterialLookTest, ClippingPlanesKeepOnlyWhatLiesOnTheirNormalsSide) {
  Material* material = NewMaterial(Color::red);
  MeshRenderer* quad = AddQuad("Wall", Vector3::zero, 4.0f, material);
  Render();
  const std::vector<Color32> whole = Pixels(target);
  // The plane out of the way cuts nothing: the picture is the same.
  material->SetVector("_Plane0", Vector4(0, 1, 0, -1000));
  Render();
  EXPECT_EQ(Pixels(target), whole);

  struct Case {
    const char* name;
    Vector4 plane0, plane1;
    Vector3 kept, cut;
  };
  const Case cases[] = {
      {"keeps x >= 0.5", {1, 0, 0, 0.5f}, {0, 1, 0, -1000}, {1.2f, 0, 0}, {-0.2f, 0, 0}},
      {"keeps y <= -1", {0, -1, 0, 1}, {0, 1, 0, -1000}, {0, -1.5f, 0}, {0, -0.5f, 0}},
      {"both: the corner x >= 0, y >= 0", {1, 0, 0, 0}, {0, 1, 0, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
      {"a slanted plane", {0.7071068f, 0.7071068f, 0, 0}, {0, 1, 0, -1000}, {1, 0.5f, 0}, {0.5f, -1, 0}},
  };
  for (const Case& c : cases) {
    material->SetVector("_Plane0", c.plane0);
    material->SetVector("_Plane1", c.plane1);
    Render();
    EXPECT_EQ(PixelAtWorld(c.kept), Color32(255, 0, 0, 255)) << c.name;
    EXPECT_EQ(PixelAtWorld(c.cut), BLACK) << c.name;
  }
  // Planes are in the world: a moved quad is cut where the world says.
  material->SetVector("_Plane0", Vector4(1, 0, 0, 0.5f));
  material->SetVector("_Plane1", Vector4(0, 1, 0, -1000));
  quad->transform()->SetPosition({-1, 0, 0});
  Render();
  EXPECT_EQ(PixelAtWorld({0.7f, 0, 0}), Color32(255, 0, 0, 255));
  EXPECT_EQ(PixelAtWorld({0.3f, 0, 0}), BLACK);
  // A plane that keeps nothing of it hides it.
  material->SetVector("_Plane0", Vector4(1, 0, 0, 5));
  Render();
  EXPECT_EQ(PixelAtWorld({-1, 0, 0}), BLACK);
}

TEST_F(MaterialLookTest, ACutEdgeCoversEachPixelOnceWhereTwoCutTrianglesMeet) {
  // The quad's diagonal runs from (-2, -2) to (2, 2); the plane cuts both of its triangles.
  Material* material = NewMaterial(Color(1, 1, 1, 0.5f), true, 3000);
  material->SetVector("_Plane0", Vector4(0, 1, 0, 0.3f));
  AddQuad("Glass", Vector3::zero, 4.0f, material);
  Render();
  int covered = 0, doubled = 0;
  for (const Color32& p : Pixels(target)) {
    covered += p.r == 128;
    doubled += p.r > 130;
  }
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(covered, 40 * 17);  // 40 pixels across; rows whose centres lie from y = 0.35 to 1.95
}

TEST_F(MaterialLookTest, ASecondTextureFadesInByItsLerpValue) {
  Texture2D stone(1, 1), moss(2, 1);
  stone.SetPixel32(0, 0, Color32(200, 0, 0, 255));
  moss.SetPixel32(0, 0, Color32(0, 0, 200, 255));
  moss.SetPixel32(1, 0, Color32(0, 200, 0, 255));
  Material* material = NewMaterial(Color::white);
  material->SetMainTexture(&stone);
  material->SetTexture("_MainTexLerpTex", &moss);
  material->SetTextureOffset("_MainTexLerpTex", {0.5f, 0.0f});  // its own mapping: green on the left
  AddQuad("Piece", Vector3::zero, 4.0f, material);
  struct Case {
    float value;
    Color32 left;
  };
  for (const Case& c : {Case{0.0f, Color32(200, 0, 0, 255)}, Case{0.5f, Color32(100, 100, 0, 255)},
                        Case{1.0f, Color32(0, 200, 0, 255)}}) {
    material->SetFloat("_MainTexLerpValue", c.value);
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({-1, 0, 0}), c.left)) << c.value;
  }
  // Without a second texture the value changes nothing.
  material->SetTexture("_MainTexLerpTex", nullptr);
  material->SetFloat("_MainTexLerpValue", 0.5f);
  Render();
  EXPECT_EQ(PixelAtWorld({-1, 0, 0}), Color32(200, 0, 0, 255));
}

TEST_F(MaterialLookTest, GlowAddsItsAmountThroughItsMasks) {
  Material* material = NewMaterial(Color(0.2f, 0, 0, 1));
  material->SetFloat("_GlowAmount", 0.5f);
  AddQuad("Lamp", Vector3::zero, 4.0f, material);
  Render();
  EXPECT_EQ(PixelAtWorld({0, 0, 0}), Color32(51, 0, 0, 255));  // without the keyword, no glow
  material->EnableKeyword("GLOW_ON");
  material->SetColor("_GlowColor", Color(0, 1, 1, 1));
  Render();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0, 0}), Color32(51, 128, 128, 255)));
  // A mask lit on its right half only; a second mask lit on the left, faded in half way.
  Texture2D right(2, 1), left(2, 1);
  right.SetPixel32(0, 0, Color32(0, 0, 0, 255));
  right.SetPixel32(1, 0, Color32(255, 255, 255, 255));
  left.SetPixel32(0, 0, Color32(255, 255, 255, 255));
  left.SetPixel32(1, 0, Color32(0, 0, 0, 255));
  material->SetTexture("_GlowMask", &right);
  Render();
  EXPECT_EQ(PixelAtWorld({-1, 0, 0}), Color32(51, 0, 0, 255));
  EXPECT_TRUE(Near(PixelAtWorld({1, 0, 0}), Color32(51, 128, 128, 255)));
  material->SetTexture("_GlowMaskLerp", &left);
  material->SetFloat("_GlowMaskLerpValue", 0.5f);
  Render();
  EXPECT_TRUE(Near(PixelAtWorld({-1, 0, 0}), Color32(51, 64, 64, 255)));
  EXPECT_TRUE(Near(PixelAtWorld({1, 0, 0}), Color32(51, 64, 64, 255)));
}

TEST_F(MaterialLookTest, HeightFogThickensFromItsTopToItsBottom) {
  Material* material = NewMaterial(Color::black);
  material->SetFloat("_YFogMin", 1.0f);
  material->SetFloat("_YFogMax", -1.0f);
  material->SetColor("_FogColor", Color::white);
  AddQuad("Cliff", Vector3::zero, 4.0f, material);
  Render();
  EXPECT_EQ(PixelAtWorld({0, 1.55f, 0}), BLACK);
  EXPECT_TRUE(Near(PixelAtWorld({0, 0.05f, 0}), Color32(121, 121, 121, 255), 2));  // 0.475 of the way
  EXPECT_EQ(PixelAtWorld({0, -1.55f, 0}), Color32(255, 255, 255, 255));
  // Without a fog colour it fades into the camera's background.
  settings->backgroundColor = Color(0, 0, 1, 1);
  material->properties.colors.clear();
  material->SetColor(Color::black);
  Render();
  EXPECT_EQ(PixelAtWorld({0, -1.55f, 0}), Color32(0, 0, 255, 255));
}

TEST_F(MaterialLookTest, AFillAmountLowersTheMeshTowardsItsLowestPoint) {
  Material* material = NewMaterial(Color::blue);
  AddQuad("Pond", Vector3::zero, 4.0f, material);  // y from -2 to 2
  struct Case {
    float fill;
    float top;  // world height of the water's top
  };
  for (const Case& c : {Case{1.0f, 2.0f}, Case{0.5f, 0.0f}, Case{0.25f, -1.0f}, Case{1.5f, 2.0f}}) {
    material->SetFloat("_FillAmount", c.fill);
    Render();
    EXPECT_EQ(PixelAtWorld({0, c.top - 0.25f, 0}), Color32(0, 0, 255, 255)) << c.fill;
    if (c.top < 2.0f) {
      EXPECT_EQ(PixelAtWorld({0, c.top + 0.25f, 0}), BLACK) << c.fill;
    }
  }
  material->SetFloat("_FillAmount", 0.0f);
  Render();
  EXPECT_EQ(frameRenderer.stats().fragments, 0u);
}

TEST_F(MaterialLookTest, TintAndAlphaMultiplyTheColour) {
  AddQuad("Wall", {0, 0, 2}, 4.0f, NewMaterial(Color::white));
  Material* glass = NewMaterial(Color::white, true, 3000);
  glass->SetColor("_TintColor", Color(1, 0, 0, 1));
  AddQuad("Glass", {0, 0, 1}, 2.0f, glass);
  Render();
  EXPECT_EQ(PixelAtWorld({0, 0, 0}), Color32(255, 0, 0, 255));
  glass->SetFloat("_Alpha", 0.5f);
  Render();
  EXPECT_TRUE(Near(PixelAtWorld({0, 0, 0}), Color32(255, 128, 128, 255)));
  glass->SetFloat("_Alpha", 0.0f);
  Render();
  EXPECT_EQ(PixelAtWorld({0, 0, 0}), Color32(255, 255, 255, 255));
}

TEST_F(MaterialLookTest, PropertyBlocksOverrideTheLookForOneRenderer) {
  Material* shared = NewMaterial(Color::green);
  MeshRenderer* left = AddQuad("Left", {-1.5f, 0, 0}, 2.0f, shared);
  AddQuad("Right", {1.5f, 0, 0}, 2.0f, shared);
  MaterialPropertyBlock block;
  block.SetVector("_Plane0", Vector4(0, 1, 0, 0));
  block.SetFloat("_YFogMin", 10.0f);
  block.SetFloat("_YFogMax", 9.0f);
  block.SetColor("_FogColor", Color::red);
  left->SetPropertyBlock(block);
  Render();
  EXPECT_EQ(PixelAtWorld({-1.5f, -0.5f, 0}), BLACK);
  EXPECT_EQ(PixelAtWorld({-1.5f, 0.5f, 0}), Color32(255, 0, 0, 255));  // all of it below the fog's bottom
  EXPECT_EQ(PixelAtWorld({1.5f, -0.5f, 0}), Color32(0, 255, 0, 255));
}

TEST_F(MaterialLookTest, SeenThroughAPerspectiveAPlaneAndTheNearPlaneCutTogether) {
  camera->orthographic = false;
  camera->fieldOfView = 60.0f;
  Material* material = NewMaterial(Color::green);
  material->SetFloat("_Cull", 0.0f);
  MeshRenderer* floor = AddQuad("Floor", {0.0f, -1.0f, -5.0f}, 20.0f, material);  // z from -15 to 5
  floor->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  Render();
  ASSERT_EQ(PixelAt(WIDTH / 2, 0), Color32(0, 255, 0, 255));  // just in front of the camera
  // Keep only z >= 0: the part before the camera up to z = 0 goes; the far part stays.
  material->SetVector("_Plane0", Vector4(0, 0, 1, 0));
  Render();
  EXPECT_EQ(PixelAt(WIDTH / 2, 0), BLACK);
  EXPECT_EQ(PixelAtWorld({0.0f, -1.0f, 2.0f}), Color32(0, 255, 0, 255));
  EXPECT_EQ(PixelAtWorld({0.0f, -1.0f, -2.0f}), BLACK);
}

}  // namespace
