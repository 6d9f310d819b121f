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
  void TearDown() override {
    EngineTest::TearDown();
    materials.clear();
  }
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
  Frames(31);
  EXPECT_FLOAT_EQ(Red(), 1.0f);
  EXPECT_TRUE(blends->HasBlendOperationFinished(slot));
}

TEST_F(MaterialBlendServiceTest, ARestartKeepsTheSlotAndGoesOnFromTheLookReachedSoFar) {
  Material* red = Colored("Red", Color(1, 0, 0, 1));
  Material* black = Colored("Black again", Color(0, 0, 0, 1));
  const int slot = blends->BlendMaterial(renderer, red, 1.0f);
  Frames(18);
  const float reached = Red();
  EXPECT_NEAR(reached, 0.3f, 1e-3f);
  EXPECT_EQ(blends->BlendMaterial(renderer, black, 1.0f), slot);
  EXPECT_FLOAT_EQ(Red(), reached);  // no jump
  Frames(30);
  EXPECT_NEAR(Red(), reached * 0.5f, 1e-3f);

  // Another renderer takes the next free slot; a finished slot is free again for anyone.
  auto* other = Make("Other")->AddComponent<MeshRenderer>();
  EXPECT_EQ(blends->BlendMaterial(other, red, 0.0f), 1);
  EXPECT_FLOAT_EQ(other->material()->color().r, 1.0f);  // a duration of 0 ends inside the call
  EXPECT_TRUE(blends->HasBlendOperationFinished(1));
  EXPECT_TRUE(blends->HasBlendOperationFinished(-1));
  EXPECT_TRUE(blends->HasBlendOperationFinished(64));
}

TEST_F(MaterialBlendServiceTest, MissingPiecesAndAFullServiceAreRefusedWithAnError) {
  LogCapture log;
  EXPECT_EQ(blends->BlendMaterial(nullptr, Colored("Red", Color(1, 0, 0, 1)), 1.0f), -1);
  EXPECT_EQ(blends->BlendMaterial(renderer, nullptr, 1.0f), -1);
  for (int i = 0; i < MaterialBlendService::SLOT_COUNT; ++i) {
    auto* busy = Make("R" + std::to_string(i))->AddComponent<MeshRenderer>();
    busy->SetSharedMaterial(materials[0].get());
    ASSERT_EQ(blends->BlendMaterial(busy, materials[0].get(), 5.0f), i);
  }
  EXPECT_EQ(blends->BlendMaterial(renderer, materials[0].get(), 5.0f), -1);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u) << log.Dump();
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
  MaterialBlendService::BlendMaterial(into, start, end, 1.0f);
  EXPECT_EQ(into.GetTexture("_GlowMask"), &glowA);
  EXPECT_EQ(into.GetTexture("_GlowMaskLerp"), &glowB);
  EXPECT_FLOAT_EQ(into.GetFloat("_GlowMaskLerpValue"), 1.0f);
}

}  // namespace
