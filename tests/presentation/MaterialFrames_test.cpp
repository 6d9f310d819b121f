// Rendered frames of the material and water components at work in a small stage.
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/services/FinalUpdateService.h"
#include "engine/render/RenderTestSupport.h"
#include "movers/mover/Mover.h"
#include "presentation/effects/MaterialBlendByMover.h"
#include "presentation/effects/MaterialBlendService.h"
#include "presentation/materials/MaterialInstantiator.h"
#include "presentation/materials/ShaderClippingPlane.h"
#include "presentation/water/WaterBlocker.h"
#include "presentation/water/WaterFall.h"
#include "presentation/water/WaterSource.h"

namespace {

using MaterialFramesTest = RenderTest;

// Sums the absolute differences of red, green and blue; alpha is left out. Teal (0, 128, 128)
// against rose (230, 102, 128) gives 230 + 26 + 0 = 256.
int Distance(const Color32& a, const Color32& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(MaterialFramesTest, APieceBlendsBetweenTwoMaterialsAsItsMoverMoves) {
  Make("Services")->AddComponent<FinalUpdateService>();
  Material* teal = NewMaterial(Color(0.0f, 0.5f, 0.5f));
  Material* rose = NewMaterial(Color(0.9f, 0.4f, 0.5f));
  MeshRenderer* piece = AddQuad("Piece", Vector3::zero, 3.0f, teal);
  Mover* mover = piece->gameObject()->AddComponent<Mover>();
  mover->limits.minDisplacement = 0.0f;
  mover->limits.maxDisplacement = 4.0f;
  auto* blend = piece->gameObject()->AddComponent<MaterialBlendByMover>();
  blend->inputMover = mover;
  blend->materialMin = teal;
  blend->materialMax = rose;
  blend->targetRenderers = {Ref<Renderer>(piece)};
  Frame();
  std::vector<Color32> seen;
  for (float displacement : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}) {
    mover->motionInfo.CurrentDisplacement = displacement;
    Frame();
    Render();
    seen.push_back(PixelAtWorld(Vector3::zero));
  }
  // The bytes are the float channels times 255, rounded: 0.5 gives 127.5 and so 128, 0.9 gives
  // 229.5 and so 230, 0.4 gives 102.
  EXPECT_EQ(seen.front(), Color32(0, 128, 128, 255));
  EXPECT_EQ(seen.back(), Color32(230, 102, 128, 255));
  // Each step of the mover moves the look the same way, a quarter of the way each time.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GT(seen[i].r, seen[i - 1].r) << i;
    // The whole way measures 256, so one unit of displacement out of four should measure 64. The
    // tolerance of 2 absorbs the rounding of each channel to a whole byte.
    EXPECT_NEAR(Distance(seen[i], seen[i - 1]), Distance(seen.back(), seen.front()) / 4, 2) << i;
  }
}

TEST_F(MaterialFramesTest, ABlendSentBackHalfWayTurnsWithoutAJump) {
  auto* blends = Make("Blends")->AddComponent<MaterialBlendService>();
  Material* dark = NewMaterial(Color(0.1f, 0.1f, 0.1f));
  Material* light = NewMaterial(Color(0.9f, 0.9f, 0.9f));
  MeshRenderer* lamp = AddQuad("Lamp", Vector3::zero, 3.0f, dark);
  Frame();
  blends->BlendMaterial(lamp, light, 1.0f);
  std::vector<int> red;
  for (int frame = 0; frame < 60; ++frame) {
    // Frames 0 to 29 climb towards light and frames 30 to 59 return. The second call also asks for
    // 1 s, yet the lamp must be dark again after the remaining 30 frames, so a blend turned half
    // way takes only half of its duration to get back.
    if (frame == 30) blends->BlendMaterial(lamp, dark, 1.0f);
    Frame();
    Render();
    red.push_back(PixelAtWorld(Vector3::zero).r);
  }
  // 0.1 and 0.9 show as 26 and 230, so a steady blend over 60 frames moves 3.4 a frame. Integer
  // division gives 3, and the added 1 makes the limit 4; a restart from either end colour would
  // jump by about 100 and break it.
  const int step = (230 - 26) / 60 + 1;  // one frame's share of the way, rounded up
  int highest = 0;
  for (std::size_t i = 1; i < red.size(); ++i) {
    EXPECT_LE(std::abs(red[i] - red[i - 1]), step) << "frame " << i;
    highest = std::max(highest, red[i]);
  }
  // Half way between 26 and 230 is 128, and the tolerance is about one frame's step.
  EXPECT_NEAR(highest, 128, 4);  // it turned half way up
  EXPECT_EQ(red.back(), 26);     // and is back at the start 0.5 s later
}

TEST_F(MaterialFramesTest, AClippingPlaneCutsThePieceWhereItsObjectStands) {
  Material* stone = NewMaterial(Color(0.8f, 0.7f, 0.5f));
  AddQuad("Arch", Vector3::zero, 6.0f, stone);
  GameObject* cutter = Make("Cutter");
  auto* plane = cutter->AddComponent<ShaderClippingPlane>();
  plane->materials = {Ref<Material>(stone)};
  // Two heights with the same plane show that the cut follows the cutter's transform. The samples
  // lie 0.25 below and above it: at height 1.5, y = 1.25 must be the black background and y = 1.75
  // must still be stone.
  for (float height : {-1.0f, 1.5f}) {
    cutter->transform()->SetPosition({0, height, 0});
    Frame();
    Render();
    EXPECT_EQ(PixelAtWorld({0, height - 0.25f, 0}), Color32(0, 0, 0, 255)) << height;
    EXPECT_EQ(PixelAtWorld({0, height + 0.25f, 0}), Color32(204, 178, 128, 255)) << height;
  }
}

TEST_F(MaterialFramesTest, WaterCascadesFromASourceThroughBlockersIntoAPondThatFills) {
  // A spout pours onto a ledge; the ledge's lip pours into the pond, which fills while the lip flows.
  Material* ledgeLook = NewMaterial(Color(0.8f, 0.7f, 0.5f));
  Material* waterLook = NewMaterial(Color(0.2f, 0.5f, 0.9f));
  waterLook->name = "Water";
  GameObject* spoutObject = Make("Spout");
  // The spout shares x = -1 with the ledge below it, and the lip shares x = 0.5 with the pond
  // below it. Moving one of a pair sideways would make the water miss its blocker.
  spoutObject->transform()->SetPosition({-1, 4.5f, 0});
  auto* spout = spoutObject->AddComponent<WaterSource>();
  MeshRenderer* ledge = AddQuad("Ledge", {-1, 1.5f, 0}, 1.0f, ledgeLook);
  ledge->gameObject()->AddComponent<BoxCollider>();
  ledge->gameObject()->AddComponent<WaterBlocker>();
  GameObject* lip = Make("Lip", ledge->gameObject());
  lip->transform()->SetPosition({0.5f, 1.4f, 0});
  lip->AddComponent<WaterSource>();
  MeshRenderer* pond = AddQuad("Pond", {0.5f, -2.5f, 0}, 2.0f, waterLook);
  // The pond hangs under the lip but keeps its world position, which the two sample points further
  // down depend on.
  pond->transform()->SetParent(lip->transform(), true);
  pond->gameObject()->AddComponent<BoxCollider>();
  auto* basin = pond->gameObject()->AddComponent<WaterBlocker>();
  auto* copies = pond->gameObject()->AddComponent<MaterialInstantiator>();
  copies->materialToSearchFor = waterLook;
  // Awake is called by hand because the material to look for is set only after the component was
  // added.
  copies->Awake();
  auto* fill = pond->gameObject()->AddComponent<WaterFall>();
  fill->beginEmpty = true;
  fill->doNotScale = true;
  fill->fillSpeed = 1.0f;
  fill->depletionSpeed = 1.0f;
  Frame();
  Render();
  // One point near the lower edge of the pond and one near the upper edge, so a half-filled pond
  // colours the first and leaves the second black.
  const Vector3 pondBottom(0.5f, -3.3f, 0), pondTop(0.5f, -1.7f, 0);
  EXPECT_EQ(PixelAtWorld(pondBottom), Color32(0, 0, 0, 255));  // empty: nothing drawn

  spout->StartWaterfall();
  Frames(3);  // down the cascade
  // Only the spout is started by hand, so conditions met at the pond show that the water got past
  // the ledge and started the lip.
  EXPECT_TRUE(basin->AreConditionsMet());
  // At 60 frames a second and a fill speed of 1, the 33 frames since the start fill at most 0.55
  // of the pond. The 40 frames after that take it past the full second it needs.
  Frames(30);
  Render();
  EXPECT_EQ(PixelAtWorld(pondBottom), Color32(51, 128, 230, 255));  // half full
  EXPECT_EQ(PixelAtWorld(pondTop), Color32(0, 0, 0, 255));
  Frames(40);
  Render();
  EXPECT_EQ(PixelAtWorld(pondTop), Color32(51, 128, 230, 255));  // full
  EXPECT_FALSE(waterLook->HasProperty("_FillAmount"));         // the pond's own copy fills

  spout->StopWaterfall();  // the cascade dries and the pond drains
  // Draining a full pond at speed 1 takes 60 frames; the other 20 leave time for the stop to
  // travel down the cascade. The low sample is checked because it is the last to dry.
  Frames(80);
  Render();
  EXPECT_EQ(PixelAtWorld(pondBottom), Color32(0, 0, 0, 255));
}

}  // namespace
