/*
 * Checks which graphic a screen point hits once draw order, canvases, groups, masks and active
 * state are taken into account. The tests mostly go through HitAt, which rebuilds the frame's item
 * list before casting, so a property changed on one line counts on the next. Some also read the
 * item list itself, which runs in draw order from the bottom up. The last test asks the same
 * question through PointerOverUI, whose answer also depends on an enabled event system.
 */
#include "engine/ui/UIFrame.h"

#include "engine/render/Camera.h"
#include "engine/ui/UITestSupport.h"

using namespace engine;

namespace {

using UIFrameTest = UITest;

const Vector2 CENTRE(540.0f, 960.0f);

TEST_F(UIFrameTest, TheLastDrawnGraphicUnderThePointIsHit) {
  UIImage* back = Image("Back", nullptr, {0.5f, 0.5f}, {400.0f, 400.0f});
  UIImage* front = Image("Front", nullptr, {0.5f, 0.5f}, {100.0f, 100.0f});
  EXPECT_EQ(HitAt(CENTRE), front);
  // Back reaches 200 units from the centre and Front only 50, so 150 to the right is on Back alone
  // and 250 is past both.
  EXPECT_EQ(HitAt(CENTRE + Vector2(150.0f, 0.0f)), back);
  EXPECT_EQ(HitAt(CENTRE + Vector2(250.0f, 0.0f)), nullptr);
  // Sibling order is draw order.
  front->transform()->SetAsFirstSibling();
  EXPECT_EQ(HitAt(CENTRE), back);
  // A child draws over its parent.
  UIImage* child = Image("Child", back->gameObject(), {0.5f, 0.5f}, {10.0f, 10.0f});
  EXPECT_EQ(HitAt(CENTRE), child);
}

TEST_F(UIFrameTest, CanvasesDrawBySortingOrderAndCameraCanvasesUnderOverlays) {
  UIImage* low = Image("Low", nullptr, {0.5f, 0.5f}, {100.0f, 100.0f});
  GameObject* second = Make("Second");
  auto* secondCanvas = second->AddComponent<Canvas>();
  // This canvas has no scaler and its image gets no size of its own; it still covers the centre of
  // the screen.
  auto* high = second->AddComponent<RectTransform>()->gameObject()->AddComponent<UIImage>();
  EXPECT_EQ(HitAt(CENTRE), high);  // enabled later, same order
  canvas->sortingOrder = 5;
  EXPECT_EQ(HitAt(CENTRE), low);
  // A camera canvas stays under every overlay, whatever its order.
  auto* camera = Make("Camera")->AddComponent<Camera>();
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  canvas->sortingOrder = 100;
  EXPECT_EQ(HitAt(CENTRE), high);
  // One item from each canvas; the first in the list is drawn first and so lies underneath.
  ASSERT_EQ(UIFrame::Get().items().size(), 2u);
  EXPECT_EQ(UIFrame::Get().items().front().graphic, low);
  (void)secondCanvas;
}

TEST_F(UIFrameTest, CanvasGroupsLetHitsThroughFadeAndNest) {
  UIImage* back = Image("Back", nullptr, {0.5f, 0.5f}, {400.0f, 400.0f});
  RectTransform* panel = Rect("Panel", nullptr, {0.5f, 0.5f}, {200.0f, 200.0f});
  auto* group = panel->gameObject()->AddComponent<UICanvasGroup>();
  UIImage* front = Image("Front", panel->gameObject(), {0.5f, 0.5f}, {100.0f, 100.0f});
  EXPECT_EQ(HitAt(CENTRE), front);

  // Set on the panel, yet it lets hits through Front, because a group governs the graphics below
  // it as well.
  group->blocksRaycasts = false;
  EXPECT_EQ(HitAt(CENTRE), back);
  // A group below that starts its own chain blocks again.
  auto* inner = front->gameObject()->AddComponent<UICanvasGroup>();
  inner->ignoreParentGroups = true;
  EXPECT_EQ(HitAt(CENTRE), front);

  // Alpha multiplies down the chain; a frozen group still blocks, it only stops reacting.
  group->blocksRaycasts = true;
  group->alpha = 0.5f;
  group->interactable = false;
  inner->ignoreParentGroups = false;
  inner->alpha = 0.5f;
  // Called only for the rebuild it does, so that the items read next reflect the new group
  // settings.
  HitAt(CENTRE);
  const auto& items = UIFrame::Get().items();
  ASSERT_EQ(items.size(), 2u);
  // Item 0 is Back and item 1 is Front; the panel has no graphic and adds none. Front's alpha is
  // 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(items[1].state.alpha, 0.25f);
  EXPECT_FALSE(items[1].interactable);
  EXPECT_TRUE(items[0].interactable);
  EXPECT_EQ(HitAt(CENTRE), front);
}

TEST_F(UIFrameTest, GraphicsThatTakeNoHitsInactiveObjectsAndMaskedPartsAreNotHit) {
  UIImage* back = Image("Back", nullptr, {0.5f, 0.5f}, {400.0f, 400.0f});
  UIImage* front = Image("Front", nullptr, {0.5f, 0.5f}, {100.0f, 100.0f});
  front->raycastTarget = false;
  EXPECT_EQ(HitAt(CENTRE), back);
  front->raycastTarget = true;
  front->gameObject()->SetActive(false);
  EXPECT_EQ(HitAt(CENTRE), back);

  // A mask clips what lies outside it.
  back->gameObject()->AddComponent<UIRectMask>();
  // Centred on Back's right edge at x 740, so it spans 690 to 790 and the mask cuts it in half:
  // 730 hits it and 750 hits nothing.
  UIImage* spill = Image("Spill", back->gameObject(), {1.0f, 0.5f}, {100.0f, 100.0f});
  EXPECT_EQ(HitAt(CENTRE + Vector2(190.0f, 0.0f)), spill);
  EXPECT_EQ(HitAt(CENTRE + Vector2(210.0f, 0.0f)), nullptr);
  // Labels take no hits unless asked.
  auto* label = Rect("Label", nullptr, {0.5f, 0.5f}, {50.0f, 50.0f})->gameObject()->AddComponent<UIText>();
  EXPECT_EQ(HitAt(CENTRE), back);
  label->raycastTarget = true;
  EXPECT_EQ(HitAt(CENTRE), label);
}

TEST_F(UIFrameTest, ThePointerOverInterfaceTestAnswersFromTheHitTestWhileAnEventSystemLives) {
  Image("Button", nullptr, {0.5f, 0.5f}, {100.0f, 100.0f});
  // The fixture's canvas comes without an event system, so the button is under the point but the
  // answer is still no.
  EXPECT_FALSE(PointerOverUI::IsPointerOverUI(CENTRE));  // no event system yet
  EventSystem* system = Events();
  EXPECT_TRUE(PointerOverUI::IsPointerOverUI(CENTRE));
  EXPECT_FALSE(PointerOverUI::IsPointerOverUI(CENTRE + Vector2(0.0f, 300.0f)));
  // Disabling is enough to turn the answer off; the object stays in place.
  system->SetEnabled(false);
  EXPECT_FALSE(PointerOverUI::IsPointerOverUI(CENTRE));
}

}  // namespace
