/*
 * Draws interface graphics into a small texture and compares the pixels, covering blending, fills
 * and text, and then checks layout groups and the quads of a text mesh. Most drawing tests render
 * straight into the fixture's target, while one goes through the render pipeline and reads its
 * frame instead. The canvas works in pixels here, so sizes in the tests can be read directly as
 * pixel counts. The target is not cleared between renders, which is why a test that draws twice
 * may refill it first.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// Keeps the screen, the canvas and the target at the same 200 x 100 pixels; changing one size
// without the others would break the coordinates and counts below.
class UIRendererTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui.Build();
    Screen::SetSize(200, 100);
    // Replaces the scaling to a 1080 x 1920 reference that Build sets up, under which these sizes
    // would shrink on so small a screen.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // An opaque blue that stands for an already drawn frame, so blending over it and leaving it
    // untouched can both be seen.
    target.Fill(Color32(0, 0, 200, 255));
  }
  // Counts exact matches only; a blended or antialiased pixel that is off by one in any channel is
  // not included.
  int CountPixels(Color32 colour) const {
    int n = 0;
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) n += target.GetPixel32(x, y) == colour;
    return n;
  }
  RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                      Vector2 position = {}) {
    return ui.Rect(name, parent, anchor, size, position);
  }
  UIImage* Image(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position = {}) {
    return ui.Image(name, parent, anchor, size, position);
  }

  UICanvas ui{world};
  CanvasScaler*& scaler = ui.scaler;
  RenderTexture target{200, 100, 0};
  UIRenderer renderer;
};

TEST_F(UIRendererTest, ImagesBlendOverTheFrameInDrawOrderWithTheirGroupsAlpha) {
  UIImage* back = Image("Back", nullptr, {0.0f, 0.0f}, {100.0f, 50.0f});
  // Anchor and pivot are both at the bottom left, so the image starts at pixel (0, 0) instead of
  // being centred on that corner.
  back->transform()->GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
  back->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
  UIImage* veil = Image("Veil", nullptr, {0.0f, 0.0f}, {50.0f, 100.0f});
  veil->transform()->GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
  veil->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
  veil->gameObject()->AddComponent<UICanvasGroup>()->alpha = 0.5f;

  renderer.Render(target);
  EXPECT_EQ(renderer.stats().graphics, 2);
  EXPECT_EQ(target.GetPixel32(75, 25), Color32(255, 0, 0, 255));      // red only
  // Half of white plus half of red gives 127.5 in green and blue, rounded to 128. Over the blue
  // frame below, blue becomes 100 + 127.5, rounded to 228.
  EXPECT_EQ(target.GetPixel32(25, 25), Color32(255, 128, 128, 255));  // half white over red
  EXPECT_EQ(target.GetPixel32(25, 75), Color32(128, 128, 228, 255));  // half white over the blue frame
  EXPECT_EQ(target.GetPixel32(150, 75), Color32(0, 0, 200, 255));     // untouched
  // Back covers 100 x 50 pixels, and the veil tints its left 50 columns, leaving 50 x 50 of pure
  // red.
  EXPECT_EQ(CountPixels(Color32(255, 0, 0, 255)), 50 * 50);           // pixel centres decide coverage
}

TEST_F(UIRendererTest, AFilledImageShowsOnlyItsFilledPart) {
  UIImage* bar = Image("Bar", nullptr, {0.0f, 0.0f}, {100.0f, 100.0f});
  bar->transform()->GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
  bar->color = Color(0.0f, 1.0f, 0.0f, 1.0f);
  bar->type = UIImage::Type::Filled;
  bar->fillMethod = UIImage::FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  renderer.Render(target);
  EXPECT_EQ(CountPixels(Color32(0, 255, 0, 255)), 25 * 100);
  // Wipes the first bar, whose green pixels would otherwise be counted with the radial fill.
  target.Fill(Color32(0, 0, 200, 255));
  bar->fillMethod = UIImage::FillMethod::Radial360;
  bar->fillAmount = 0.5f;
  renderer.Render(target);
  // Half of 100 x 100 pixels, with some slack for those along the edge of the fill.
  EXPECT_NEAR(CountPixels(Color32(0, 255, 0, 255)), 5000, 120);
  EXPECT_EQ(target.GetPixel32(25, 50), Color32(0, 255, 0, 255));  // clockwise from the bottom: the left half
  EXPECT_EQ(target.GetPixel32(75, 50), Color32(0, 0, 200, 255));
}

TEST_F(UIRendererTest, ALabelDrawsRealGlyphsInItsColourAndReusesItsLayout) {
  auto* label = Rect("Label", nullptr, {0.5f, 0.5f}, {200.0f, 100.0f})->gameObject()->AddComponent<UIText>();
  label->text = "第一关 Hi";
  label->fontSize = 40;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = Color::white;
  renderer.Render(target);
  const int white = CountPixels(Color32(255, 255, 255, 255));
  EXPECT_GT(white, 400);  // solid glyph interiors
  const std::size_t glyphs = label->layout().glyphs().size();
  // Six characters give five glyphs, as the space places none.
  EXPECT_EQ(glyphs, 5u);
  // The address of the glyph storage serves as the sign of reuse: it has to be unchanged after a
  // second render.
  const PlacedGlyph* first = label->layout().glyphs().data();
  renderer.Render(target);
  EXPECT_EQ(label->layout().glyphs().data(), first);  // not laid out again
  // Fully transparent text must leave every one of the 200 x 100 pixels as it was.
  label->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
  target.Fill(Color32(0, 0, 200, 255));
  renderer.Render(target);
  EXPECT_EQ(CountPixels(Color32(0, 0, 200, 255)), 200 * 100);
}

TEST_F(UIRendererTest, ThePipelineDrawsTheInterfaceOverEveryFrameEvenWithoutACamera) {
  // No camera is made in this test, so whatever reaches the frame besides the background comes
  // from the interface.
  RenderPipeline pipeline;
  pipeline.SetScreenSize(200, 100);
  UIImage* image = Image("Card", nullptr, {0.5f, 0.5f}, {20.0f, 20.0f});
  image->color = Color(0.0f, 1.0f, 0.0f, 1.0f);
  Frame();
  // The card covers x 90 to 110 and y 40 to 60, so this is its middle and (10, 10) below is
  // background.
  EXPECT_EQ(pipeline.frame().GetPixel32(100, 50), Color32(0, 255, 0, 255));
  EXPECT_EQ(pipeline.frame().GetPixel32(10, 10), Color32(0, 0, 0, 255));
  EXPECT_EQ(pipeline.interfaceStats().graphics, 1);
}

TEST_F(UIRendererTest, ALayoutGroupLinesUpItsChildrenFromTheirPreferredSizes) {
  RectTransform* row = Rect("Row", nullptr, {0.5f, 0.5f}, {200.0f, 40.0f});
  auto* group = row->gameObject()->AddComponent<UIHorizontalLayoutGroup>();
  group->padding = {10.0f, 10.0f, 5.0f, 5.0f};
  group->spacing = 4.0f;
  group->childControlWidth = true;
  group->childControlHeight = true;
  // With forced expansion off, spare width goes only to children that ask for it through
  // flexibleWidth, here the last cell.
  group->childForceExpandWidth = false;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i) {
    RectTransform* cell = Rect("Cell" + std::to_string(i), row->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f});
    auto* element = cell->gameObject()->AddComponent<UILayoutElement>();
    element->preferredWidth = 20.0f * static_cast<float>(i + 1);
    cells.push_back(cell);
  }
  cells[2]->GetComponent<UILayoutElement>()->flexibleWidth = 1.0f;
  // Runs the layout without advancing a frame, so the cells can be measured at once.
  UIFrame::Get().Rebuild();
  // 10 padding, then 20, 4, 40, 4 and the rest (60 + the 58 left over) up to 10 from the right.
  EXPECT_NEAR(cells[0]->ScreenRect().x, 10.0f, 0.01f);
  EXPECT_NEAR(cells[1]->ScreenRect().x, 34.0f, 0.01f);
  EXPECT_NEAR(cells[2]->ScreenRect().x, 78.0f, 0.01f);
  // The preferred widths 20 + 40 + 60, two gaps of 4 and 20 of padding use 148 of the 200 units;
  // the other 52 go to this cell, making 60 + 52 = 112.
  EXPECT_NEAR(cells[2]->ScreenRect().width, 112.0f, 0.01f);
  // The row's 40 less 5 of padding above and below.
  EXPECT_NEAR(cells[0]->ScreenRect().height, 30.0f, 0.01f);
  EXPECT_NEAR(group->PreferredSize(0), 20.0f + 10.0f + 4.0f + 40.0f + 4.0f + 60.0f + 10.0f, 0.01f);

  // A child switched off makes room for the others in the same pass.
  cells[1]->gameObject()->SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // With the middle cell gone, only one gap remains before this one: 10 + 20 + 4 = 34.
  EXPECT_NEAR(cells[2]->ScreenRect().x, 34.0f, 0.01f);
}

TEST_F(UIRendererTest, ATextMeshBuildsOneQuadPerVisibleGlyph) {
  auto* mesh = Make("Hint")->AddComponent<TextMesh>();
  mesh->text = "Tap 点";
  mesh->characterSize = 1.0f;
  // Three letters and one ideograph; the space has no quad.
  EXPECT_EQ(mesh->quadCount(), 4);
  const Bounds b = mesh->bounds();
  EXPECT_GT(b.size().x, 2.0f);
  EXPECT_LT(b.size().y, 1.5f);
  // Anchored at its upper left: the text hangs below and to the right of the origin.
  EXPECT_GE(b.min().x, -0.1f);  // a glyph may reach a little left of its pen
  EXPECT_LE(b.max().y, 0.01f);
}

}  // namespace
