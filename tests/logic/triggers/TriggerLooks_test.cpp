// The floor plate's looks and the lamps that follow triggers.
#include <memory>

#include "engine/animation/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "logic/triggers/FloorTriggerVisuals.h"
#include "logic/triggers/LampFace.h"
#include "logic/triggers/LampObject.h"
#include "logic/triggers/Trigger.h"
#include "presentation/effects/MaterialBlendService.h"
#include "support/EngineTest.h"

namespace {

using GameLogic::Trigger;

// Names the shared material a renderer shows, or "none" when it has none, so that looks can be
// compared as plain text.
std::string Shown(const Renderer* renderer) {
  const Material* material = renderer->sharedMaterial();
  return material != nullptr ? material->name : "none";
}

// Named materials the test owns, and mesh renderers on the test's scene to show them; each fixture owns one.
struct LooksKit {
  explicit LooksKit(TestScene& world) : world(world) {}

  // The kit keeps ownership and hands out a raw pointer. Each material is allocated on its own, so
  // earlier pointers stay valid when the vector grows, and all of them end with the kit.
  Material* NewMaterial(const std::string& name) {
    auto material = std::make_unique<Material>();
    material->name = name;
    materials.push_back(std::move(material));
    return materials.back().get();
  }
  MeshRenderer* NewRenderer(const std::string& name, GameObject* parent = nullptr) {
    return world.Make(name, parent)->AddComponent<MeshRenderer>();
  }

  TestScene& world;
  std::vector<std::unique_ptr<Material>> materials;
};

class TriggerLooksTest : public EngineTest {
 protected:
  Material* NewMaterial(const std::string& name) { return looks.NewMaterial(name); }
  MeshRenderer* NewRenderer(const std::string& name, GameObject* parent = nullptr) {
    return looks.NewRenderer(name, parent);
  }

  // Built from the inherited world, which is ready before the members of this class are
  // constructed.
  LooksKit looks{world};
};

// The plate has no field set to its trigger; both sit on one object. It is down when the trigger
// is on or disabled, so the test returns it to up before disabling, which shows that disabling
// alone brings it down.
TEST_F(TriggerLooksTest, APlateIsDownWhileItsTriggerIsOnOrSwitchedOff) {
  GameObject* object = Make("Plate");
  auto* trigger = object->AddComponent<Trigger>();
  auto* plate = object->AddComponent<FloorTriggerVisuals>();
  plate->indicatorRenderer = NewRenderer("Indicator", object);
  plate->upMaterial = NewMaterial("up");
  plate->downMaterial = NewMaterial("down");
  Frame();
  EXPECT_TRUE(plate->isUp());
  EXPECT_EQ(Shown(plate->indicatorRenderer.get()), "up");

  trigger->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  Frame();
  EXPECT_FALSE(plate->isUp());
  EXPECT_EQ(Shown(plate->indicatorRenderer.get()), "down");
  trigger->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::Off);
  Frame();
  EXPECT_TRUE(plate->isUp());
  trigger->DisableTrigger();
  Frame();
  EXPECT_FALSE(plate->isUp());
  EXPECT_EQ(Shown(plate->indicatorRenderer.get()), "down");
}

// A plate whose button sinks a fifth of a unit over a quarter of a second, and rises back the same way.
class MovingPlateTest : public EngineTest {
 protected:
  void SetUp() override {
    down.name = "PlateDown";
    // The curve's arguments are start time, start value, end time and end value: from 0 at 0 s to
    // -0.2 at 0.25 s. The empty path means the object that holds the player, here the button and
    // not the plate.
    down.SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 0.25f, -0.2f));
    up.name = "PlateUp";
    up.SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, -0.2f, 0.25f, 0.0f));
    GameObject* object = Make("Plate");
    trigger = object->AddComponent<Trigger>();
    plate = object->AddComponent<FloorTriggerVisuals>();
    plate->indicatorRenderer = looks.NewRenderer("Indicator", object);
    plate->upMaterial = looks.NewMaterial("up");
    plate->downMaterial = looks.NewMaterial("down");
    plate->movingDownAnimation = &down;
    plate->movingUpAnimation = &up;
    button = Make("Button", object);
    auto* player = button->AddComponent<Animation>();
    // Keeps the button at rest until the plate asks for a clip; otherwise the first frames could
    // already move it.
    player->playAutomatically = false;
    player->clips = {&down, &up};
  }
  // The height is local to the plate, the same value the clips animate.
  float Height() const { return button->transform()->localPosition().y; }
  LooksKit looks{world};

  // The clips are members because the plate and the player keep their addresses for the whole
  // test.
  AnimationClip down;
  AnimationClip up;
  Trigger* trigger = nullptr;
  FloorTriggerVisuals* plate = nullptr;
  GameObject* button = nullptr;
};

// Eight frames are about 0.13 s, roughly half of the clip, so the button should be near -0.1; the
// wide bounds leave room for a frame of lag. After 28 frames, about 0.47 s, the clip is over and
// the end pose holds. The 30 frames for the way up are half a second, again twice the clip's
// length.
TEST_F(MovingPlateTest, ThePlateSinksAndRisesByItsClipsAsItsTriggerGoesOnAndOff) {
  Frame();
  EXPECT_NEAR(Height(), 0.0f, 1e-5f);
  trigger->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  Frames(8);
  EXPECT_LT(Height(), -0.01f);
  EXPECT_GT(Height(), -0.19f);  // on its way down
  Frames(20);
  EXPECT_NEAR(Height(), -0.2f, 1e-4f);
  trigger->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::Off);
  Frames(30);
  EXPECT_NEAR(Height(), 0.0f, 1e-4f);
  EXPECT_TRUE(plate->isUp());
}

// No frame runs between the trigger's change and the checks, so the forced update itself must set
// both the material and the final height.
TEST_F(MovingPlateTest, AForcedUpdateShowsTheEndPoseAndMaterialWithinTheCall) {
  Frame();
  trigger->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  plate->ForceUpdateVisualStatus();
  EXPECT_FALSE(plate->isUp());
  EXPECT_EQ(Shown(plate->indicatorRenderer.get()), "down");
  EXPECT_NEAR(Height(), -0.2f, 1e-4f);
  // Three frames are 0.05 s. Had the clip been started afresh, the button would now be only about
  // 0.04 down instead of 0.2.
  Frames(3);
  EXPECT_NEAR(Height(), -0.2f, 1e-4f);  // and stays there
}

// A lamp with one face as its child, plus two triggers that each test puts in the lamp's list as
// it needs. No field links lamp and face, so the face has to be reached through the hierarchy.
class LampTest : public EngineTest {
 protected:
  void SetUp() override {
    first = Make("First")->AddComponent<Trigger>();
    second = Make("Second")->AddComponent<Trigger>();
    GameObject* object = Make("Lamp");
    // The object stays inactive while it is put together, so lamp and face come alive only when
    // their renderers, materials and particles are all assigned.
    object->SetActive(false);
    lamp = object->AddComponent<LampObject>();
    lamp->box = looks.NewRenderer("Box", object);
    lamp->boxOffMaterial = looks.NewMaterial("box off");
    lamp->boxOnMaterial = looks.NewMaterial("box on");
    lamp->sphereLight = looks.NewRenderer("Light", object);
    lamp->lightOffMaterial = looks.NewMaterial("light off");
    lamp->lightOnMaterial = looks.NewMaterial("light on");
    lamp->glowParticles = Make("Glow", object)->AddComponent<ParticleSystem>();
    face = Make("Face", object)->AddComponent<LampFace>();
    face->frame = looks.NewRenderer("Frame", face->gameObject());
    face->frameOffMaterial = looks.NewMaterial("frame off");
    face->frameOnMaterial = looks.NewMaterial("frame on");
    face->glow = looks.NewRenderer("Glow", face->gameObject());
    face->glowOffMaterial = looks.NewMaterial("glow off");
    face->glowOnMaterial = looks.NewMaterial("glow on");
    face->moteParticles = Make("Motes", face->gameObject())->AddComponent<ParticleSystem>();
    object->SetActive(true);
  }
  // Joins the four looks in a fixed order: box, light, frame, glow. One comparison then covers the
  // lamp and its face.
  std::string Looks() const {
    return Shown(lamp->box.get()) + ", " + Shown(lamp->sphereLight.get()) + ", " + Shown(face->frame.get()) + ", " +
           Shown(face->glow.get());
  }
  LooksKit looks{world};
  Trigger* first = nullptr;
  Trigger* second = nullptr;
  LampObject* lamp = nullptr;
  LampFace* face = nullptr;
};

// Off materials are put on only when a lit lamp goes out: before the first lighting the renderers
// still show "none", after it the four off materials. Particles of lamp and face start and stop
// along with them.
TEST_F(LampTest, ALampLightsWithItsTriggerAndEveryFaceLightsWithIt) {
  lamp->triggers = {first};
  Frame();
  EXPECT_FALSE(lamp->isOn());
  EXPECT_EQ(Looks(), "none, none, none, none");  // an unlit lamp keeps what it was authored with
  first->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  Frame();
  EXPECT_TRUE(lamp->isOn());
  EXPECT_EQ(Looks(), "box on, light on, frame on, glow on");
  EXPECT_TRUE(lamp->glowParticles->isPlaying());
  EXPECT_TRUE(face->moteParticles->isPlaying());
  first->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::Off);
  Frame();
  EXPECT_EQ(Looks(), "box off, light off, frame off, glow off");
  EXPECT_FALSE(lamp->glowParticles->isPlaying());
  EXPECT_FALSE(face->moteParticles->isPlaying());
  first->DisableTrigger();  // a switched-off trigger counts as lit
  Frame();
  EXPECT_TRUE(lamp->isOn());
}

// An empty list does not count as all lit. The null entry between the two triggers is passed over:
// it neither keeps the lamp dark for good nor stands in for the second trigger.
TEST_F(LampTest, ALampOfSeveralTriggersLightsWhenAllAreLitAndOneWithoutAnyStaysOff) {
  Frame();
  EXPECT_FALSE(lamp->isOn());
  lamp->triggers = {first, nullptr, second};
  first->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  Frames(2);
  EXPECT_FALSE(lamp->isOn());
  second->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  Frame();
  EXPECT_TRUE(lamp->isOn());
}

// The lamp reports on at once while its materials are still blending. Lighting it starts four
// operations, numbered 0 to 3 in the order they were made; number 4 was never started and counts
// as finished. Fifteen frames are 0.25 s, just past the blend's 0.2 s.
TEST_F(LampTest, WithABlendServiceTheLampBlendsOverAFifthOfASecond) {
  auto* blends = Make("Blends")->AddComponent<MaterialBlendService>();
  lamp->triggers = {first};
  Frame();
  first->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  Frame();
  EXPECT_TRUE(lamp->isOn());
  EXPECT_FALSE(blends->HasBlendOperationFinished(0));
  EXPECT_FALSE(blends->HasBlendOperationFinished(3));  // box, light, frame and glow
  EXPECT_TRUE(blends->HasBlendOperationFinished(4));
  Frames(15);
  EXPECT_TRUE(blends->HasBlendOperationFinished(0));
}

}  // namespace
