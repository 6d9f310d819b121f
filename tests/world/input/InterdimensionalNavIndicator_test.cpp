/*
 * Checks that a navigation ping is drawn in a render queue chosen by which of two object trees,
 * sun or moon, holds the pinged face. The indicator sorts the faces into two lists and gives the
 * particles their own copy of the material during the first frame; each ping then changes the
 * queue on that copy.
 */
#include "world/input/InterdimensionalNavIndicator.h"

#include <memory>

#include "engine/render/ParticleSystem.h"
#include "world/nav/NavFaceHolder.h"
#include "world/support/NavFixture.h"

namespace {

class InterdimensionalNavIndicatorTest : public NavFixture {};

TEST_F(InterdimensionalNavIndicatorTest, ThePingIsDrawnInTheQueueOfTheHalfItsFaceBelongsTo) {
  AddNav();
  GameObject* sun = Make("Sun");
  GameObject* moon = Make("Moon");
  // The face sits two levels below the sun root, so the search has to reach deeper than direct
  // children.
  NavFaceHolder* sunFace = Make("SunFace", Make("SunBlock", sun))->AddComponent<NavFaceHolder>();
  NavFaceHolder* moonFace = Make("MoonFace", moon)->AddComponent<NavFaceHolder>();
  NavFaceHolder* neither = Make("Neither")->AddComponent<NavFaceHolder>();
  neither->transform()->SetPosition({3, 0, 0});

  auto shared = std::make_unique<Material>();
  shared->name = "Ping";
  shared->renderQueue = 3000;
  auto* indicator = Make("Indicator")->AddComponent<InterdimensionalNavIndicator>();
  GameObject* effect = Make("Effect", indicator->gameObject());
  auto* particles = effect->AddComponent<ParticleSystem>();
  particles->SetSharedMaterial(shared.get());
  indicator->worldSpaceParticle = particles;
  indicator->sunTransform = sun->transform();
  indicator->moonTransform = moon->transform();
  Frame();

  ASSERT_NE(indicator->sharedMaterial.get(), nullptr);
  EXPECT_NE(indicator->sharedMaterial.get(), shared.get());  // a copy, in the renderer's slot
  EXPECT_EQ(particles->sharedMaterial(), indicator->sharedMaterial.get());
  EXPECT_EQ(indicator->sunList, std::vector<NavFace*>{sunFace->navFace()});
  EXPECT_EQ(indicator->moonList, std::vector<NavFace*>{moonFace->navFace()});

  struct Case {
    NavFaceHolder* face;
    int queue;
  };
  // A face of neither half leaves the last queue alone.
  for (const Case& c : {Case{sunFace, 1005}, Case{moonFace, 2005}, Case{neither, 2005}, Case{sunFace, 1005}}) {
    indicator->PlayNavPing(c.face->navFace());
    EXPECT_EQ(indicator->sharedMaterial->renderQueue, c.queue) << c.face->gameObject()->name;
  }
  EXPECT_EQ(shared->renderQueue, 3000);
  // Destroyed here because the local material is freed when the test body ends, before the fixture
  // tears the scene down.
  DestroyImmediate(indicator->gameObject());
}

}  // namespace
