#include "engine/ui/RectTransform.h"

#include "engine/ui/UITestSupport.h"

using namespace engine;

namespace {

using RectTransformTest = UITest;

void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct ScreenCase {
  int width, height;
  float factor;  // a 1080 x 1920 reference matched halfway between width and height
};

// Powers of two between the width's and the height's ratio: 2^((log2(w/1080) + log2(h/1920)) / 2).
const ScreenCase SCREENS[] = {
    {1080, 1920, 1.0f},
    {540, 960, 0.5f},
    {1440, 2560, 4.0f / 3.0f},
    {1080, 2340, 1.103970f},  // a tall phone
    {2048, 1536, 1.231681f},  // a tablet on its side
};

TEST_F(RectTransformTest, TheScalerFitsTheReferenceResolutionToEachScreen) {
  for (const ScreenCase& s : SCREENS) {
    Screen::SetSize(s.width, s.height);
    EXPECT_NEAR(canvas->scaleFactor(), s.factor, 1e-4f) << s.width << "x" << s.height;
    EXPECT_NEAR(canvas->rect().width, static_cast<float>(s.width) / s.factor, 0.01f);
  }
  scaler->matchWidthOrHeight = 0.0f;
  Screen::SetSize(1080, 2340);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);  // by width
  scaler->matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2340.0f / 1920.0f);
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2340.0f / 1920.0f);
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2.0f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesAtEveryScreenSize) {
  // The pause button's place: 120 units square, 40 in from the top-right corner.
  RectTransform* corner = Rect("Corner", nullptr, {1.0f, 1.0f}, {120.0f, 120.0f}, {-40.0f, -40.0f});
  corner->pivot = {1.0f, 1.0f};
  // A bar along the bottom, 20 in from each side and 200 high.
  RectTransform* bar = Rect("Bar", nullptr, {0.0f, 0.0f}, {-40.0f, 200.0f});
  bar->anchorMax = {1.0f, 0.0f};
  bar->pivot = {0.5f, 0.0f};
  // A centred card with a child pinned to its left edge, pivot at the child's left, raised by 10.
  RectTransform* card = Rect("Card", nullptr, {0.5f, 0.5f}, {600.0f, 300.0f}, {0.0f, 100.0f});
  RectTransform* tab = Rect("Tab", card->gameObject(), {0.0f, 0.5f}, {80.0f, 40.0f}, {0.0f, 10.0f});
  tab->pivot = {0.0f, 0.5f};

  for (const ScreenCase& s : SCREENS) {
    Screen::SetSize(s.width, s.height);
    const float f = s.factor, W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    ExpectRect(corner->ScreenRect(), {W - 160.0f * f, H - 160.0f * f, 120.0f * f, 120.0f * f}, "corner " + at);
    ExpectRect(bar->ScreenRect(), {20.0f * f, 0.0f, W - 40.0f * f, 200.0f * f}, "bar " + at);
    const float cardX = W / 2 - 300.0f * f, cardY = H / 2 + 100.0f * f - 150.0f * f;
    ExpectRect(card->ScreenRect(), {cardX, cardY, 600.0f * f, 300.0f * f}, "card " + at);
    ExpectRect(tab->ScreenRect(), {cardX, cardY + 150.0f * f + 10.0f * f - 20.0f * f, 80.0f * f, 40.0f * f}, "tab " + at);
  }
  // In its parent's units, whatever the screen.
  ExpectRect(bar->rect(), {20.0f, 0.0f, canvas->rect().width - 40.0f, 200.0f}, "bar in canvas units");
}

TEST_F(RectTransformTest, LocalScaleScalesARectangleAndItsChildrenAboutItsPivot) {
  RectTransform* panel = Rect("Panel", nullptr, {0.5f, 0.5f}, {200.0f, 100.0f});
  panel->pivot = {0.0f, 0.0f};
  RectTransform* child = Rect("Child", panel->gameObject(), {1.0f, 1.0f}, {20.0f, 20.0f});
  panel->transform()->SetLocalScale({2.0f, 3.0f, 1.0f});
  // The pivot (the panel's bottom-left) stays at the screen's centre.
  ExpectRect(panel->ScreenRect(), {540.0f, 960.0f, 400.0f, 300.0f}, "panel");
  ExpectRect(child->ScreenRect(), {540.0f + 190.0f * 2, 960.0f + 90.0f * 3, 40.0f, 60.0f}, "child");
  // A move of the transform adds to the anchored position.
  panel->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
  EXPECT_NEAR(panel->ScreenRect().x, 550.0f, 0.01f);
}

TEST_F(RectTransformTest, SettingASizeWithCurrentAnchorsKeepsStretchedAnchors) {
  RectTransform* bar = Rect("Bar", nullptr, {0.0f, 0.0f}, {0.0f, 100.0f});
  bar->anchorMax = {0.5f, 0.0f};
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 700.0f);
  EXPECT_FLOAT_EQ(bar->sizeDelta.x, 700.0f - 540.0f);
  EXPECT_FLOAT_EQ(bar->size().x, 700.0f);
  EXPECT_EQ(bar->anchorMax, Vector2(0.5f, 0.0f));
}

TEST_F(RectTransformTest, ARectangleUnderNoCanvasIsLaidOutOnTheScreen) {
  GameObject* loose = Make("Loose");
  auto* rt = loose->AddComponent<RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->sizeDelta = Vector2::zero;
  ExpectRect(rt->ScreenRect(), {0.0f, 0.0f, 1080.0f, 1920.0f}, "loose");
  EXPECT_EQ(rt->canvas(), nullptr);
}

}  // namespace
