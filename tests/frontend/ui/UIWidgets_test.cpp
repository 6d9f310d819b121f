/*
 * Checks widgets that place, draw or press things on a canvas, mostly by comparing anchors and
 * positions with numbers worked out from the screen size. The fixture makes a canvas whose scaler
 * works from a 1080 by 1920 reference, and the tests hang their rectangles under it. Screen size,
 * safe area and keys are shared engine state, so each test sets them before the frame or direct
 * call that reads them.
 */
#include "core/ContentTypes.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UIRenderer.h"
#include "frontend/ui/BackButtonHandler.h"
#include "frontend/ui/CanvasMesh.h"
#include "frontend/ui/SafeAreaFitters.h"
#include "frontend/ui/SetUIPositionFromSceneObject.h"
#include "frontend/ui/UILinePointContainer.h"
#include "frontend/ui/UIService.h"
#include "support/EngineTest.h"

namespace {

class UIWidgetsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvasObject = Make("Canvas");
    canvasObject->AddComponent<Canvas>();
    scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
  }
  // Parents to the canvas unless told otherwise. Inside the fixture this name hides the engine's
  // rectangle type, so the tests have to write engine::Rect in full.
  RectTransform* Rect(const std::string& name, GameObject* parent = nullptr) {
    return Make(name, parent != nullptr ? parent : canvasObject)->AddComponent<RectTransform>();
  }
  GameObject* canvasObject = nullptr;
  CanvasScaler* scaler = nullptr;
};

TEST_F(UIWidgetsTest, TheBackKeyPressesTheButtonUnlessInputIsBlocked) {
  auto* button = Make("Back")->AddComponent<UIButton>();
  int presses = 0;
  button->onClick.AddListener([&] { ++presses; });
  Make("Handler")->AddComponent<BackButtonHandler>()->buttonToInvoke = button;
  auto* ui = Make("UI")->AddComponent<UIService>();
  GameObject* blocker = Make("Blocker");
  blocker->AddComponent<Canvas>();
  ui->inputBlockerCanvas = blocker;
  // Blocks input before the key goes down, so the first press has to be ignored.
  ui->DisableInput();
  Input::SetKey(KeyCode::Escape, true);
  Frame();
  EXPECT_EQ(presses, 0);
  // The key is released for a frame, so that the next one counts as a new press and not as the
  // blocked one still held.
  Input::SetKey(KeyCode::Escape, false);
  Frame();
  ui->EnableInput();
  Input::SetKey(KeyCode::Escape, true);
  Frame();
  Frame();  // held, not pressed again
  EXPECT_EQ(presses, 1);
}

TEST_F(UIWidgetsTest, CanvasBoundsFollowTheSafeArea) {
  RectTransform* rect = Rect("Safe");
  auto* bounds = rect->gameObject()->AddComponent<SetCanvasBounds>();
  Frame();
  EXPECT_EQ(rect->anchorMin, Vector2(0.0f, 0.0f));
  EXPECT_EQ(rect->anchorMax, Vector2(1.0f, 1.0f));
  // On a screen 1920 pixels high the area runs from 96 to 96 + 1728 = 1824, which gives anchors of
  // 96 / 1920 = 0.05 and 1824 / 1920 = 0.95.
  Screen::SetSafeArea(engine::Rect(0.0f, 96.0f, 1080.0f, 1728.0f));
  bounds->UpdateSafeArea();
  EXPECT_EQ(rect->anchorMin, Vector2(0.0f, 0.05f));
  EXPECT_EQ(rect->anchorMax, Vector2(1.0f, 0.95f));
  EXPECT_EQ(bounds->lastSafeArea, engine::Rect(0.0f, 96.0f, 1080.0f, 1728.0f));
}

struct InsetCase {
  float inset;      // the safe area's bottom, pixels
  float y;          // anchored vertical position before
  float expectedY;  // after
};

// The scale is 2048 / 1024 = 2 pixels a unit. A rectangle 100 high with a centred pivot at -80 has
// a margin of 80 - 50 = 30 units. An inset of 100 pixels is 50 units, 20 more than the margin, so
// y goes from -80 to -100. Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4.
TEST_F(UIWidgetsTest, AYOffsetClearsABottomInsetThatReachesPastTheRectanglesMargin) {
  // Powers of two keep the arithmetic exact: a 2048-pixel screen, a 1024-unit reference.
  Screen::SetSize(1152, 2048);
  scaler->referenceResolution = {576.0f, 1024.0f};
  const InsetCase cases[] = {
      {0.0f, -80.0f, -80.0f},     // no inset: nothing
      {60.0f, -80.0f, -80.0f},    // the inset (30 units) is the margin (80 - 50): nothing
      {100.0f, -80.0f, -100.0f},  // 50 - 30 = 20 units lower than the rectangle's own distance
      {65.0f, -80.0f, -82.0f},    // 2.5 goes to 2
      {67.0f, -80.0f, -84.0f},    // 3.5 goes to 4
      {100.0f, -300.0f, -300.0f}, // far enough up already
  };
  for (const InsetCase& c : cases) {
    // A new rectangle for each case, as the offset is applied to the position it already has.
    RectTransform* rect = Rect("Bottom");
    rect->sizeDelta = {200.0f, 100.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {7.0f, c.y};
    Screen::SetSafeArea(engine::Rect(0.0f, c.inset, 1152.0f, 2048.0f - c.inset));
    rect->gameObject()->AddComponent<SetYOffsetFromSafeArea>()->UpdateSafeArea();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, c.expectedY) << "inset " << c.inset << " at " << c.y;
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 7.0f);
  }
}

TEST_F(UIWidgetsTest, ARectangleIsRaisedToTheScreenHeightOfASceneObject) {
  GameObject* cameraObject = Make("Camera");
  // The placer is given no camera, so the tag is what marks this one as the scene's main camera.
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
  GameObject* tree = Make("Tree");
  // The camera sees from -5 to 5, so a height of 2.5 is (2.5 + 5) / 10 = 0.75 of the way up, or
  // 1440 of the 1920 reference units. The sideways position must not move the label.
  tree->transform()->SetPosition({1.0f, 2.5f, 10.0f});
  RectTransform* label = Rect("Label");
  label->anchoredPosition = {33.0f, 0.0f};
  auto* placer = Make("Placer")->AddComponent<SetUIPositionFromSceneObject>();
  placer->canvasScaler = scaler;
  placer->source = tree->transform();
  placer->target = label;
  Frame();
  EXPECT_FLOAT_EQ(label->anchoredPosition.y, 0.75f * 1920.0f);
  EXPECT_FLOAT_EQ(label->anchoredPosition.x, 33.0f);
}

TEST_F(UIWidgetsTest, LinePointsSpreadFromBottomToTop) {
  RectTransform* container = Rect("Points");
  std::vector<RectTransform*> points;
  for (int i = 0; i < 5; ++i) {
    points.push_back(Rect("P" + std::to_string(i), container->gameObject()));
    // The height of 0.9 has to be overwritten for each point, while the 0.25 across has to
    // survive.
    points.back()->anchorMin = {0.25f, 0.9f};
  }
  auto* line = Make("Line")->AddComponent<UILinePointContainer>();
  line->pointsContaner = container->transform();
  line->DistributeButtonsVertically();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(points[static_cast<std::size_t>(i)]->anchorMin, Vector2(0.25f, static_cast<float>(i) / 4.0f));
    EXPECT_EQ(points[static_cast<std::size_t>(i)]->anchorMax, points[static_cast<std::size_t>(i)]->anchorMin);
    EXPECT_EQ(points[static_cast<std::size_t>(i)]->sizeDelta, Vector2::zero);
  }
  // A single point goes to the bottom.
  DestroyImmediate(points[1]->gameObject());
  Frame();
  for (int i = 2; i < 5; ++i) DestroyImmediate(points[static_cast<std::size_t>(i)]->gameObject());
  Frame();
  line->DistributeButtonsVertically();
  // With one point left, the count less one is zero, so the even spacing used above cannot be
  // worked out by division. The anchor has to be a plain 0.
  EXPECT_EQ(points[0]->anchorMin.y, 0.0f);
}

TEST_F(UIWidgetsTest, ACanvasMeshDrawsItsTrianglesInItsColourAboutThePivot) {
  // A tenth of the reference in both directions, so one canvas unit covers a tenth of a pixel.
  Screen::SetSize(108, 192);
  Mesh mesh;
  mesh.vertices = {{-100.0f, -100.0f, 0.0f}, {-100.0f, 100.0f, 0.0f}, {100.0f, 100.0f, 0.0f}, {100.0f, -100.0f, 0.0f}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  RectTransform* rect = Rect("Mesh");
  auto* graphic = rect->gameObject()->AddComponent<CanvasMesh>();
  graphic->mesh = &mesh;
  graphic->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
  RenderTexture target(108, 192, 0);
  // Black everywhere first, so a pixel the mesh does not reach can be told from a red one.
  target.Fill(Color32(0, 0, 0, 255));
  UIRenderer renderer;
  renderer.Render(target);
  // 200 units at a tenth of the reference: 20 pixels square about the screen's centre.
  EXPECT_EQ(target.GetPixel32(54, 96), Color32(255, 0, 0, 255));
  // The square covers 44 to 64 across and 86 to 106 up, so this pixel lies just inside a corner
  // and the next one checked, at 40, lies outside.
  EXPECT_EQ(target.GetPixel32(45, 87), Color32(255, 0, 0, 255));
  EXPECT_EQ(target.GetPixel32(40, 96), Color32(0, 0, 0, 255));
}

}  // namespace
