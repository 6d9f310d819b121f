// The floor plate's looks and the lamps that follow triggers.
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "logic/triggers/FloorTriggerVisuals.h"
#include "logic/triggers/LampFace.h"
#include "logic/triggers/LampObject.h"
#include "logic/triggers/Trigger.h"
#include "presentation/effects/MaterialBlendService.h"
#include "support/EngineTest.h"

namespace {

using GameLogic::Trigger;

class TriggerLooksTest : public EngineTest {
 protected:
  Material* NewMaterial(const std::string& name) {
    auto material = std::make_unique<Material>();
    material->name = name;
    materials.push_back(std::move(material));
    return materials.back().get();
  }
  MeshRenderer* NewRenderer(const std::string& name, GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<MeshRenderer>();
  }
  static std::string Shown(const Renderer* renderer) {
    const Material* material = renderer->sharedMaterial();
    return material != nullptr ? material->name : "none";
  }

  std::vector<std::unique_ptr<Material>> materials;
};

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

TEST_F(TriggerLooksTest, AForcedUpdateShowsTheTriggersStateWithinTheCall) {
  GameObject* object = Make("Plate");
  auto* trigger = object->AddComponent<Trigger>();
  auto* plate = object->AddComponent<FloorTriggerVisuals>();
  plate->indicatorRenderer = NewRenderer("Indicator", object);
  plate->upMaterial = NewMaterial("up");
  plate->downMaterial = NewMaterial("down");
  Frame();
  trigger->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  plate->ForceUpdateVisualStatus();
  EXPECT_FALSE(plate->isUp());
  EXPECT_EQ(Shown(plate->indicatorRenderer.get()), "down");
}

class LampTest : public TriggerLooksTest {
 protected:
  void SetUp() override {
    TriggerLooksTest::SetUp();
    first = Make("First")->AddComponent<Trigger>();
    second = Make("Second")->AddComponent<Trigger>();
    GameObject* object = Make("Lamp");
    object->SetActive(false);
    lamp = object->AddComponent<LampObject>();
    lamp->box = NewRenderer("Box", object);
    lamp->boxOffMaterial = NewMaterial("box off");
    lamp->boxOnMaterial = NewMaterial("box on");
    lamp->sphereLight = NewRenderer("Light", object);
    lamp->lightOffMaterial = NewMaterial("light off");
    lamp->lightOnMaterial = NewMaterial("light on");
    face = Make("Face", object)->AddComponent<LampFace>();
    face->frame = NewRenderer("Frame", face->gameObject());
    face->frameOffMaterial = NewMaterial("frame off");
    face->frameOnMaterial = NewMaterial("frame on");
    face->glow = NewRenderer("Glow", face->gameObject());
    face->glowOffMaterial = NewMaterial("glow off");
    face->glowOnMaterial = NewMaterial("glow on");
    object->SetActive(true);
  }
  std::string Looks() const {
    return Shown(lamp->box.get()) + ", " + Shown(lamp->sphereLight.get()) + ", " + Shown(face->frame.get()) + ", " +
           Shown(face->glow.get());
  }

  Trigger* first = nullptr;
  Trigger* second = nullptr;
  LampObject* lamp = nullptr;
  LampFace* face = nullptr;
};

TEST_F(LampTest, ALampLightsWithItsTriggerAndEveryFaceLightsWithIt) {
  lamp->triggers = {first};
  Frame();
  EXPECT_FALSE(lamp->isOn());
  EXPECT_EQ(Looks(), "none, none, none, none");  // an unlit lamp keeps what it was authored with
  first->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::On);
  Frame();
  EXPECT_TRUE(lamp->isOn());
  EXPECT_EQ(Looks(), "box on, light on, frame on, glow on");
  first->ForceTriggerWithoutPlayingNodes(GameLogic::TriggerAction::Off);
  Frame();
  EXPECT_EQ(Looks(), "box off, light off, frame off, glow off");
  first->DisableTrigger();  // a switched-off trigger counts as lit
  Frame();
  EXPECT_TRUE(lamp->isOn());
}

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
