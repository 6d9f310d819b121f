/*
 * Checks that a character gets a visible figure: first the child object and its mesh, then pixels
 * of a rendered frame.
 */
#include "characters/presentation/CharacterBody.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderPipeline.h"
#include "support/EngineTest.h"

namespace {

class CharacterBodyTest : public EngineTest {};

TEST_F(CharacterBodyTest, FigureIsAChildWithABodyAndAHeadInTheirColours) {
  GameObject* hero = Make("Heroine");
  auto* body = hero->AddComponent<CharacterBody>();
  ASSERT_NE(body->body(), nullptr);
  EXPECT_EQ(body->body()->transform()->parent(), hero->transform());
  const Mesh* mesh = body->body()->GetComponent<MeshFilter>()->sharedMesh.get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 48);
  EXPECT_EQ(mesh->subMeshCount(), 2);
  EXPECT_NEAR(mesh->bounds.max().y, body->height, 1e-5f);
}

TEST_F(CharacterBodyTest, FigureIsDrawnWhereTheCharacterStands) {
  GameObject* cameraObject = Make("Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->SetPosition({0, 0.4f, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 1.0f;
  CameraRenderSettings::For(*camera)->backgroundColor = Color(0, 0, 0, 1);
  RenderPipeline pipeline;
  // At this aspect the view reaches 64 / 96 = 0.67 units to each side of the camera, with 1 unit
  // up and down.
  pipeline.SetScreenSize(64, 96);

  GameObject* hero = Make("Heroine");
  hero->AddComponent<CharacterBody>();
  Frame();
  const RenderTexture& frame = pipeline.frame();
  const Color32 centre = frame.GetPixel32(32, 48);
  EXPECT_GT(centre.r, 100);  // the figure, not the black background
  // At x = 0.8 the middle of the figure is past the right edge of the view at 0.67, so the centre
  // pixel has to fall back to the background.
  hero->transform()->SetPosition({0.8f, 0, 0});
  Frame();
  EXPECT_EQ(pipeline.frame().GetPixel32(32, 48).r, 0);
}

}  // namespace
