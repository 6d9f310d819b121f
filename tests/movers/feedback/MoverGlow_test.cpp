/*
 * Checks how a mover lights up the materials of its renderers while it is held. On the first frame
 * the glow swaps each suitable material under the mover for a copy of its own, and from then on it
 * writes the glow amount to that copy alone, full during an interaction and fading after it. Tests
 * therefore attach renderers and set options before that frame. A sound slave follows the same
 * glow amount.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/render/MeshRenderer.h"
#include "movers/feedback/MoverGlowAudioSlave.h"
#include "movers/support/MoverFixture.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

class MoverGlowTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
    AudioEngine::Reset();
    AudioEventManager::ResetState();
  }
  // The renderers hold plain pointers to these materials, so the scene is taken down before the
  // materials are freed.
  void TearDown() override {
    MoverFixture::TearDown();
    materials.clear();
    AudioEngine::Reset();
    AudioEventManager::ResetState();
  }

  // The fixture owns the material. The returned pointer stays valid as the vector grows, because
  // only the unique_ptr moves and not the material.
  Material* NewMaterial(const std::string& name, bool interactive, bool keyword) {
    materials.push_back(std::make_unique<Material>());
    Material* material = materials.back().get();
    material->name = name;
    if (interactive) material->SetFloat("_GlowInteractive", 1.0f);
    if (keyword) material->EnableKeyword("GLOW_ON");
    return material;
  }
  MeshRenderer* RendererUnder(GameObject* parent, const std::vector<Material*>& slots, const std::string& name) {
    auto* renderer = Make(name, parent)->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials(slots);
    return renderer;
  }
  static std::vector<std::string> EventsOn(const GameObject* object) {
    std::vector<std::string> out;
    for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::PostEvent))
      if (call.emitter.get() == object) out.push_back(call.name);
    return out;
  }
  static float GlowOf(const MeshRenderer* renderer) { return renderer->sharedMaterial()->GetFloat("_GlowAmount"); }

  std::vector<std::unique_ptr<Material>> materials;
};

TEST_F(MoverGlowTest, OnlyGlowingMaterialsAreCopiedOnceAndShared) {
  Material* glowing = NewMaterial("Stone", true, true);
  Material* noKeyword = NewMaterial("NoKeyword", true, false);
  Material* notInteractive = NewMaterial("NotInteractive", false, true);
  Mover* mover = MakeMover("Crate");
  MeshRenderer* a = RendererUnder(mover->gameObject(), {glowing, noKeyword}, "A");
  MeshRenderer* b = RendererUnder(mover->gameObject(), {notInteractive, glowing}, "B");
  // Outside the searched hierarchy: left alone.
  MeshRenderer* outside = RendererUnder(nullptr, {glowing}, "Outside");
  Frame();

  // Of the four slots under the mover two hold the glowing material, and they share one copy. A
  // material lacking either the property or the keyword stays as it was.
  ASSERT_EQ(mover->glow.instantiatedMaterials().size(), 1u);
  Material* copy = mover->glow.instantiatedMaterials().front().get();
  EXPECT_EQ(copy->name, "Stone_MaterialInstantiator");
  EXPECT_EQ(a->sharedMaterials[0].get(), copy);
  EXPECT_EQ(a->sharedMaterials[1].get(), noKeyword);
  EXPECT_EQ(b->sharedMaterials[0].get(), notInteractive);
  EXPECT_EQ(b->sharedMaterials[1].get(), copy);
  EXPECT_EQ(outside->sharedMaterials[0].get(), glowing);
}

TEST_F(MoverGlowTest, OverlappingSearchesDoNotCopyTheCopy) {
  Material* glowing = NewMaterial("Stone", true, true);
  Mover* mover = MakeMover("Crate");
  MeshRenderer* renderer = RendererUnder(mover->gameObject(), {glowing}, "Body");
  // The body is already under the mover, so it is found twice. The second search meets the copy
  // and must not copy it again.
  mover->glow.additionalSearchTransforms = {renderer->transform()};
  Frame();
  ASSERT_EQ(mover->glow.instantiatedMaterials().size(), 1u);
  EXPECT_EQ(renderer->sharedMaterial(), mover->glow.instantiatedMaterials().front().get());
}

TEST_F(MoverGlowTest, FullWhileHeldThenFadesAtItsSpeed) {
  Material* glowing = NewMaterial("Stone", true, true);
  Mover* mover = MakeMover("Crate");
  MeshRenderer* renderer = RendererUnder(mover->gameObject(), {glowing}, "Body");
  Frame();
  EXPECT_FLOAT_EQ(GlowOf(renderer), 0.0f);

  mover->StartInteraction();
  Frame(0.1f);
  EXPECT_FLOAT_EQ(mover->glow.glowAmount(), 1.0f);
  EXPECT_FLOAT_EQ(GlowOf(renderer), 1.0f);
  EXPECT_FALSE(glowing->HasProperty("_GlowAmount"));  // the shared material is untouched

  mover->EndInteraction();
  // The fade runs at 2 per second: 1 - 0.1 * 2 = 0.8 after this frame and 0.2 after three more.
  // Two further frames would give -0.2, but the amount stops at 0.
  Frame(0.1f);
  EXPECT_NEAR(GlowOf(renderer), 0.8f, 1e-5f);
  Frames(3, 0.1f);
  EXPECT_NEAR(GlowOf(renderer), 0.2f, 1e-5f);
  EXPECT_TRUE(mover->glow.glowing());
  Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(GlowOf(renderer), 0.0f);
  EXPECT_FALSE(mover->glow.glowing());
}

TEST_F(MoverGlowTest, AForcedGlowStaysFullAndADisabledGlowCopiesNothing) {
  Material* glowing = NewMaterial("Stone", true, true);
  Mover* forced = MakeMover("Forced");
  MeshRenderer* renderer = RendererUnder(forced->gameObject(), {glowing}, "Body");
  Mover* off = MakeMover("Off", Vector3::zero, [](Mover& m) { m.glow.enabled = false; });
  MeshRenderer* plain = RendererUnder(off->gameObject(), {glowing}, "Body");
  Frame();
  forced->glow.SetForceGlow(true);
  Frames(3);
  EXPECT_FLOAT_EQ(GlowOf(renderer), 1.0f);
  forced->glow.SetForceGlow(false);
  // At the same fade speed a quarter of a second takes off half: 1 - 0.25 * 2 = 0.5.
  Frame(0.25f);
  EXPECT_NEAR(GlowOf(renderer), 0.5f, 1e-5f);

  EXPECT_TRUE(off->glow.instantiatedMaterials().empty());
  EXPECT_EQ(plain->sharedMaterial(), glowing);
}

TEST_F(MoverGlowTest, AGlowSoundSlavePlaysWhileTheGlowIsFull) {
  Material* glowing = NewMaterial("Stone", true, true);
  Mover* mover = MakeMover("Crate");
  RendererUnder(mover->gameObject(), {glowing}, "Body");
  auto* slave = Make("Hum")->AddComponent<MoverGlowAudioSlave>();
  slave->mover = mover;
  slave->startEvent = "hum_start";
  slave->stopEvent = "hum_stop";
  Frame();
  mover->StartInteraction();
  Frames(3);
  mover->EndInteraction();
  // Three default frames fade the glow only to 1 - 3 / 60 * 2 = 0.9, so the stop sound comes as
  // soon as the glow is no longer full, not when it is out.
  Frames(3);
  EXPECT_EQ(EventsOn(slave->gameObject()), (std::vector<std::string>{"hum_start", "hum_stop"}));

  // Destroyed while humming, it stops its sound.
  mover->StartInteraction();
  Frame();
  ASSERT_TRUE(slave->eventActive());
  // Fetched before the slave is destroyed. Only the component goes, and its object is still needed
  // to look up the events.
  GameObject* hum = slave->gameObject();
  DestroyImmediate(slave);
  EXPECT_EQ(EventsOn(hum), (std::vector<std::string>{"hum_start", "hum_stop", "hum_start", "hum_stop"}));
}

}  // namespace
