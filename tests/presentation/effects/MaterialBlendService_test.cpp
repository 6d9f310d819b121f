/*
 * Follows a service that blends a renderer towards an end material over time, one slot per
 * renderer, and its static form that blends two materials at once into a third. Progress is read
 * from the renderer's own material between frames of 1/60 s, so 30 frames are half of a one second
 * blend. A slot is in use until its blend ends; another call for the same renderer before then
 * changes the running blend and returns the same slot.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "presentation/effects/MaterialBlendService.h"
#include "support/EngineTest.h"

namespace {

class MaterialBlendServiceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    blends = Make("Blends")->AddComponent<MaterialBlendService>();
    renderer = Make("Block")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Colored("Black", Color(0, 0, 0, 1)));
  }
  // The base takes the scene down while the materials still exist; renderers are given plain
  // pointers to them, so clearing first would leave those dangling.
  void TearDown() override {
    EngineTest::TearDown();
    materials.clear();
  }
  // The fixture keeps ownership. SetUp makes the black one first, so materials[0] is the look the
  // fixture's renderer starts with.
  Material* Colored(const std::string& name, const Color& color) {
    materials.push_back(std::make_unique<Material>());
    materials.back()->name = name;
    materials.back()->SetColor(color);
    return materials.back().get();
  }
  float Red() const { return renderer->material()->color().r; }

  MaterialBlendService* blends = nullptr;
  MeshRenderer* renderer = nullptr;
  std::vector<std::unique_ptr<Material>> materials;
};

TEST_F(MaterialBlendServiceTest, ATimedBlendMovesTheRenderersOwnMaterialToTheEndOverItsDuration) {
  Material* red = Colored("Red", Color(1, 0, 0, 1));
  const int slot = blends->BlendMaterial(renderer, red, 1.0f);
  EXPECT_EQ(slot, 0);
  EXPECT_FLOAT_EQ(Red(), 0.0f);
  Frames(30);
  EXPECT_NEAR(Red(), 0.5f, 1e-3f);
  EXPECT_FALSE(blends->HasBlendOperationFinished(slot));
  EXPECT_TRUE(renderer->IsOwnMaterial(renderer->sharedMaterial()));  // the shared material is untouched
  EXPECT_FLOAT_EQ(materials[0]->color().r, 0.0f);
  // That makes 61 frames, one past the second, so that rounding in the summed frame times cannot
  // leave the blend just short.
  Frames(31);
  EXPECT_FLOAT_EQ(Red(), 1.0f);
  EXPECT_TRUE(blends->HasBlendOperationFinished(slot));
}

TEST_F(MaterialBlendServiceTest, ABlendSentBackPartWayReturnsInTheTimeItHadRunWithoutAJump) {
  Material* red = Colored("Red", Color(1, 0, 0, 1));
  Material* black = Colored("Black again", Color(0, 0, 0, 1));
  const int slot = blends->BlendMaterial(renderer, red, 1.0f);
  Frames(18);  // 0.3 s
  const float reached = Red();
  EXPECT_NEAR(reached, 0.3f, 1e-3f);
  // The way back is 0.3 of the whole, so it takes 0.3 s and not the full 1 s asked for. Nine
  // frames later half of that has gone and red is 0.15.
  EXPECT_EQ(blends->BlendMaterial(renderer, black, 1.0f), slot);  // the renderer keeps its slot
  EXPECT_NEAR(Red(), reached, 1e-3f);                              // no jump
  Frames(9);
  EXPECT_NEAR(Red(), 0.15f, 1e-3f);
  EXPECT_FALSE(blends->HasBlendOperationFinished(slot));
  Frames(9);  // 0.3 s after it was sent back
  EXPECT_FLOAT_EQ(Red(), 0.0f);
  EXPECT_TRUE(blends->HasBlendOperationFinished(slot));
}

TEST_F(MaterialBlendServiceTest, ARetargetToTheSameEndKeepsItsProgressAndAThirdMaterialStartsFromTheOldEnd) {
  struct Case {
    const char* name;
    float newDuration;
    bool sameEnd;
    float greenNextFrame;  // sent at 0.5 s into a 1 s blend from black to red
    float redHalfSecondOn;
  };
  // At 0.5 s the progress is 0.5. Over 2 s the next half second adds 0.25, hence 0.75. The third
  // material keeps the progress too but now runs from red to green, so green is at 0.5 plus one
  // frame.
  const Case cases[] = {
      {"the same end, the same pace", 1.0f, true, 0.0f, 1.0f},
      {"the same end, twice as long", 2.0f, true, 0.0f, 0.75f},
      // A third material jumps: the shader fades two looks only, so the old end is the new start.
      {"a third material", 1.0f, false, 0.5f + 1.0f / 60.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* block = Make(c.name)->AddComponent<MeshRenderer>();
    block->SetSharedMaterial(materials[0].get());
    Material* red = Colored("Red", Color(1, 0, 0, 1));
    Material* green = Colored("Green", Color(0, 1, 0, 1));
    const int slot = blends->BlendMaterial(block, red, 1.0f);
    Frames(30);
    EXPECT_EQ(blends->BlendMaterial(block, c.sameEnd ? red : green, c.newDuration), slot);
    Frame();
    EXPECT_NEAR(block->material()->color().g, c.greenNextFrame, 1e-3f);
    Frames(29);
    EXPECT_NEAR(block->material()->color().r, c.redHalfSecondOn, 1e-3f);
  }
}

TEST_F(MaterialBlendServiceTest, ADurationOfZeroEndsInTheCallAndLeavesTheSlotFreeForAnyone) {
  Material* red = Colored("Red", Color(1, 0, 0, 1));
  // No frame is run before the checks, so the end look must be in place when the call returns.
  EXPECT_EQ(blends->BlendMaterial(renderer, red, 0.0f), 0);
  EXPECT_FLOAT_EQ(Red(), 1.0f);
  EXPECT_TRUE(blends->HasBlendOperationFinished(0));
  // The renderer left the table: another renderer takes slot 0, and the first one's next blend a free slot.
  auto* other = Make("Other")->AddComponent<MeshRenderer>();
  EXPECT_EQ(blends->BlendMaterial(other, red, 1.0f), 0);
  EXPECT_EQ(blends->BlendMaterial(renderer, materials[0].get(), 1.0f), 1);
  for (int outside : {-1, 64, 1000}) EXPECT_TRUE(blends->HasBlendOperationFinished(outside)) << outside;
}

TEST_F(MaterialBlendServiceTest, AFreshBlendFromAMaterialShowingItsSecondTextureStartsFromThatTexture) {
  Texture2D stone(2, 2), moss(2, 2), sand(2, 2);
  Material* shown = Colored("Shown", Color(1, 1, 1, 1));
  shown->EnableKeyword("TEXTURE_ON");
  shown->SetMainTexture(&stone);
  shown->SetTexture("_MainTexLerpTex", &moss);
  // At 0.995 the second texture is practically what is seen, so the new blend has to take moss as
  // its start; going back to stone would show as a jump.
  shown->SetFloat("_MainTexLerpValue", 0.995f);
  renderer->SetSharedMaterial(shown);
  Material* end = Colored("Sand", Color(1, 1, 1, 1));
  end->EnableKeyword("TEXTURE_ON");
  end->SetMainTexture(&sand);
  blends->BlendMaterial(renderer, end, 1.0f);
  Frame();
  EXPECT_EQ(renderer->material()->mainTexture(), &moss);
  EXPECT_EQ(renderer->material()->GetTexture("_MainTexLerpTex"), &sand);
}

TEST_F(MaterialBlendServiceTest, TheImmediateBlendFadesTexturesOnlyWhereBothMaterialsUseThem) {
  Texture2D stone(2, 2), moss(2, 2), glowA(2, 2), glowB(2, 2);
  Material start, end, into;
  start.SetColor(Color(0, 0, 0, 1));
  end.SetColor(Color(1, 1, 1, 1));
  start.SetFloat("_Glow", 0.0f);
  end.SetFloat("_Glow", 2.0f);
  start.SetMainTexture(&stone);
  start.SetTextureOffset("_MainTex", Vector2(0.5f, 0));
  end.SetMainTexture(&moss);
  start.SetTexture("_GlowMask", &glowA);
  end.SetTexture("_GlowMask", &glowB);
  start.EnableKeyword("TEXTURE_ON");
  end.EnableKeyword("TEXTURE_ON");
  // Both materials have a glow mask set, but this keyword is on in just one of them, so the
  // keywords decide and not the textures.
  start.EnableKeyword("GLOW_ON");

  MaterialBlendService::BlendMaterial(into, start, end, 0.25f);
  EXPECT_FLOAT_EQ(into.color().g, 0.25f);
  EXPECT_FLOAT_EQ(into.GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(into.GetTexture("_MainTex"), &stone);
  EXPECT_TRUE(into.GetTextureOffset("_MainTex") == Vector2(0.5f, 0));
  EXPECT_EQ(into.GetTexture("_MainTexLerpTex"), &moss);
  EXPECT_FLOAT_EQ(into.GetFloat("_MainTexLerpValue"), 0.25f);
  EXPECT_EQ(into.GetTexture("_GlowMaskLerp"), nullptr);  // only the start has a glow mask in use
  EXPECT_FALSE(into.HasProperty("_GlowMaskLerpValue"));

  end.EnableKeyword("GLOW_ON");
  // At the full fraction the textures keep their places and the lerp value of 1 shows the end one.
  // Writing into the same material again also shows that an earlier result does not stand in the
  // way.
  MaterialBlendService::BlendMaterial(into, start, end, 1.0f);
  EXPECT_EQ(into.GetTexture("_GlowMask"), &glowA);
  EXPECT_EQ(into.GetTexture("_GlowMaskLerp"), &glowB);
  EXPECT_FLOAT_EQ(into.GetFloat("_GlowMaskLerpValue"), 1.0f);
}

}  // namespace
