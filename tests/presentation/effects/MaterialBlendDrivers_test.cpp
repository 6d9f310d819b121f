/*
 * Runs three drivers that blend materials: one by a mover's place within its limits, one by a
 * mover's angle around a ring of materials, one by a time along a list. Apart from the ring
 * arithmetic, which is called directly, the tests set the input by hand, let the driver run and
 * look at the renderers' materials, where red measures the blend. A mover's value is set after a
 * first frame, because the mover's start would put it back to 0.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/services/FinalUpdateService.h"
#include "engine/render/MeshRenderer.h"
#include "movers/mover/Mover.h"
#include "presentation/effects/MaterialBlendByMover.h"
#include "presentation/effects/MaterialBlendByRotator.h"
#include "presentation/effects/NightAndDayMaterialBlender.h"
#include "support/EngineTest.h"

namespace {

// Materials whose red channel names them: material i is red i / 10.
struct Palette {
  Material* operator[](int i) {
    // Entries are made in order up to the one asked for, so palette[10] on an empty palette makes
    // 0 to 10. Pointers handed out stay valid as the vector grows, because it moves the
    // unique_ptrs and not the materials.
    while (static_cast<int>(made.size()) <= i) {
      made.push_back(std::make_unique<Material>());
      made.back()->name = "Red" + std::to_string(made.size() - 1);
      made.back()->SetColor(Color(static_cast<float>(made.size() - 1) / 10.0f, 0, 0, 1));
    }
    return made[static_cast<std::size_t>(i)].get();
  }
  std::vector<std::unique_ptr<Material>> made;
};

class MaterialBlendDriversTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Make("Services")->AddComponent<FinalUpdateService>();
  }
  // Sets just the pair of limits that belongs to the motion type; the other pair keeps its
  // defaults.
  Mover* MakeMover(MoverLimits::MotionType type, float min, float max) {
    Mover* mover = Make("Mover")->AddComponent<Mover>();
    mover->limits.motionType = type;
    if (type == MoverLimits::MotionType::Translate) {
      mover->limits.minDisplacement = min;
      mover->limits.maxDisplacement = max;
    } else {
      mover->limits.minAngle = min;
      mover->limits.maxAngle = max;
    }
    return mover;
  }
  MeshRenderer* Block(const std::string& name, Material* material) {
    auto* renderer = Make(name)->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
  Palette palette;
};

TEST_F(MaterialBlendDriversTest, AMoverBlendsItsRenderersByWhereItStandsWithinItsLimits) {
  struct Case {
    const char* name;
    MoverLimits::MotionType type;
    float min, max, value;
    float red;
  };
  // With red running from 0 to 1 the expected red is the fraction itself: (3 - 2) / (6 - 2) =
  // 0.25. The last row has a range of 0 to divide by, and the far end is the defined answer.
  const Case cases[] = {
      {"a slider a quarter of the way", MoverLimits::MotionType::Translate, 2, 6, 3, 0.25f},
      {"a turner half way", MoverLimits::MotionType::Rotate, 0, 90, 45, 0.5f},
      {"a range of zero shows the far end", MoverLimits::MotionType::Translate, 1, 1, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mover* mover = MakeMover(c.type, c.min, c.max);
    MeshRenderer* a = Block("A", palette[0]);
    MeshRenderer* b = Block("B", palette[0]);
    auto* blend = Make("Blend")->AddComponent<MaterialBlendByMover>();
    blend->inputMover = mover;
    blend->materialMin = palette[0];
    blend->materialMax = palette[10];
    blend->targetRenderers = {Ref<Renderer>(a), Ref<Renderer>(b)};
    Frame();
    (c.type == MoverLimits::MotionType::Translate ? mover->motionInfo.CurrentDisplacement
                                                   : mover->motionInfo.CurrentAngle) = c.value;
    Frame();
    EXPECT_NEAR(a->material()->color().r, c.red, 1e-4f);
    EXPECT_NEAR(b->material()->color().r, c.red, 1e-4f);
    EXPECT_FLOAT_EQ(palette[0]->color().r, 0.0f);  // the shared material is left alone
  }
}

TEST_F(MaterialBlendDriversTest, AMoverThatMovesLessThanAHundredthIsNotReapplied) {
  Mover* mover = MakeMover(MoverLimits::MotionType::Translate, 0, 1);
  MeshRenderer* a = Block("A", palette[0]);
  auto* blend = Make("Blend")->AddComponent<MaterialBlendByMover>();
  blend->inputMover = mover;
  blend->materialMin = palette[0];
  blend->materialMax = palette[10];
  blend->targetRenderers = {Ref<Renderer>(a)};
  Frame();
  // 0.005 is under the step of a hundredth, so red stays at 0 instead of following to 0.005.
  mover->motionInfo.CurrentDisplacement = 0.005f;
  Frame();
  EXPECT_FLOAT_EQ(a->material()->color().r, 0.0f);
  mover->motionInfo.CurrentDisplacement = 0.5f;
  Frame();
  EXPECT_NEAR(a->material()->color().r, 0.5f, 1e-4f);
}

TEST_F(MaterialBlendDriversTest, ATurnerBlendsOneCommonMaterialAroundTheRing) {
  Mover* mover = MakeMover(MoverLimits::MotionType::Rotate, -360, 360);
  MeshRenderer* a = Block("A", palette[0]);
  MeshRenderer* b = Block("B", palette[0]);
  auto* blend = Make("Ring")->AddComponent<MaterialBlendByRotator>();
  blend->inputMover = mover;
  blend->materials = {Ref<Material>(palette[1]), Ref<Material>(palette[2]), Ref<Material>(palette[3]),
                      Ref<Material>(palette[4])};
  blend->targetRenderers = {Ref<Renderer>(a), Ref<Renderer>(b)};
  Frame();
  ASSERT_NE(blend->commonMaterial(), nullptr);
  EXPECT_EQ(blend->commonMaterial()->name, "BlendByRotatorMaterial_Ring");
  EXPECT_EQ(a->sharedMaterial(), blend->commonMaterial());
  EXPECT_EQ(b->sharedMaterial(), blend->commonMaterial());
  EXPECT_NEAR(blend->commonMaterial()->color().r, 0.1f, 1e-5f);  // angle 0: the first material

  // Four materials give 90 degrees each: 315 / 90 = 3.5, so index 3 is blended half way to index
  // 0, (0.4 + 0.1) / 2 = 0.25.
  mover->motionInfo.CurrentAngle = 315.0f;  // half way from the last back to the first
  Frame();
  EXPECT_NEAR(blend->commonMaterial()->color().r, 0.25f, 1e-5f);
  // Later angles are taken by their size: -90 shows as 90 (the second material).
  mover->motionInfo.CurrentAngle = -90.0f;
  Frame();
  EXPECT_NEAR(blend->commonMaterial()->color().r, 0.2f, 1e-5f);
}

TEST_F(MaterialBlendDriversTest, ATurnerStartingAtMinusNinetyShowsTwoSeventy) {
  Mover* mover = MakeMover(MoverLimits::MotionType::Rotate, -360, 360);
  auto* blend = Make("Ring")->AddComponent<MaterialBlendByRotator>();
  blend->inputMover = mover;
  blend->materials = {Ref<Material>(palette[1]), Ref<Material>(palette[2]), Ref<Material>(palette[3]),
                      Ref<Material>(palette[4])};
  Frame();  // the mover's start puts it at 0; the blend starts with it
  // At the start the sign counts: -90 is 270 on the ring, and 270 / 90 = 3 is the fourth material
  // with red 0.4. A later frame at this angle would show 0.2, as in the test before.
  mover->motionInfo.CurrentAngle = -90.0f;
  blend->Start();  // as if the blend started with the mover standing there
  EXPECT_NEAR(blend->commonMaterial()->color().r, 0.4f, 1e-5f);
}

TEST_F(MaterialBlendDriversTest, TheRingIndexStaysOnTheRingAtEveryAngle) {
  struct Case {
    float angle;
    int index;
    float fraction;
  };
  // 765 is two turns and 45 degrees, so half way through the first quarter. 359.99999f rounds to
  // 360 as a float, a full turn, so it is held to index 0 and fraction 0 as listed.
  const Case cases[] = {
      {0.0f, 0, 0.0f},          {90.0f, 1, 0.0f},  {135.0f, 1, 0.5f}, {-90.0f, 3, 0.0f},
      {720.0f + 45.0f, 0, 0.5f}, {-1e-6f, 0, 0.0f}, {359.99999f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    // Both start outside their valid range, so a call that leaves one unwritten fails.
    int index = -1;
    float fraction = -1.0f;
    MaterialBlendByRotator::RingPosition(c.angle, 4, index, fraction);
    EXPECT_GE(index, 0) << c.angle;
    EXPECT_LT(index, 4) << c.angle;
    // A tiny negative angle plus 360 rounds to 360 in a float, which would give index 4 if taken
    // as it is. The range checks above therefore run before this tolerant branch.
    if ((c.angle > 359.0f && c.angle < 360.0f) || (c.angle < 0.0f && c.angle > -1.0f)) {
      // A hair below a full turn is the last material almost fully blended, or the first: both are the same look.
      EXPECT_TRUE((index == 0 && fraction < 1e-3f) || (index == 3 && fraction > 0.999f)) << c.angle;
      continue;
    }
    EXPECT_EQ(index, c.index) << c.angle;
    EXPECT_NEAR(fraction, c.fraction, 1e-4f) << c.angle;
  }
}

TEST_F(MaterialBlendDriversTest, ATurnerBlendWithADraggerOrNoMaterialsLogsOnceAndStaysIdle) {
  struct Case {
    const char* text;
    bool dragger;
    bool materials;
  };
  const Case cases[] = {
      {"Blending materials using MaterialBlendByRotator using a mover that is a dragger: ", true, true},
      {"Blending materials using MaterialBlendByRotator with no materials: ", false, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The dragger row has a material, so the motion type alone is what stops the blend; the other
    // row is a proper turner with an empty list.
    Mover* mover = MakeMover(c.dragger ? MoverLimits::MotionType::Translate : MoverLimits::MotionType::Rotate, 0, 90);
    MeshRenderer* a = Block("A", palette[0]);
    auto* blend = Make("Bad")->AddComponent<MaterialBlendByRotator>();
    blend->inputMover = mover;
    if (c.materials) blend->materials = {Ref<Material>(palette[1])};
    blend->targetRenderers = {Ref<Renderer>(a)};
    // Several frames give a message logged per frame the chance to show up twice.
    Frames(3);
    mover->motionInfo.CurrentAngle = 45.0f;
    Frame();
    const std::string dump = log.Dump();
    const std::string line = std::string(c.text) + "Bad";
    const std::size_t first = dump.find(line);
    EXPECT_NE(first, std::string::npos) << dump;
    EXPECT_EQ(dump.find(line, first + 1), std::string::npos) << "logged once: " << dump;
    // With no blend set up, the renderer must still hold the material it came with and not an
    // empty common one.
    EXPECT_EQ(a->sharedMaterial(), palette[0]);
    EXPECT_EQ(blend->commonMaterial(), nullptr);
  }
}

TEST_F(MaterialBlendDriversTest, NightAndDayBlendsAlongItsMaterialsAndIgnoresTimesItCannotShow) {
  struct Case {
    const char* name;
    int materials;
    float time;
    float red;  // -1: the material is left as it was
  };
  // Materials 0 to 2 have red 0, 0.1 and 0.2. Time 1.5 is half way from 0.1 to 0.2, so 0.15; time
  // 2.5 has no pair of its own and uses the last one with fraction 0.5, again 0.15.
  const Case cases[] = {
      {"between the first two", 3, 0.25f, 0.025f},
      {"between the second and third", 3, 1.5f, 0.15f},
      {"past the end: the last pair, by the fraction", 3, 2.5f, 0.15f},
      {"one material: nothing to blend", 1, 0.5f, -1.0f},
      {"a negative time", 3, -0.5f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Red 0.9 cannot come out of a blend between 0 and 0.2, so finding it afterwards means the sky
    // was left alone.
    MeshRenderer* sky = Block("Sky", palette[9]);
    auto* blender = Make("Clock")->AddComponent<NightAndDayMaterialBlender>();
    blender->meshRenderer = sky;
    for (int i = 0; i < c.materials; ++i) blender->materials.emplace_back(palette[i]);
    blender->SetTime(c.time);
    Frame();
    const float expected = c.red < 0.0f ? 0.9f : c.red;
    EXPECT_NEAR(sky->material()->color().r, expected, 1e-4f);
  }
}

}  // namespace
