/*
 * Checks gears that tie one mover's motion to another's, over the four pairings of slide and turn,
 * and a ratchet that passes on forward steps alone. Geared() builds both movers and puts the gear
 * on the output; a test places the input, runs a frame for the gear to carry the value over, and
 * reads the result with Out(). A plain gear maps the input's present place, while a ratchet adds
 * up its steps, so for a ratchet the order of placements matters. The last test loads geared
 * movers from a scene and calls a gear through the type registry.
 */
#include <string>
#include <vector>

#include "core/ContentTypes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "movers/gears/GearDriver.h"
#include "movers/gears/RatchetGearDriver.h"
#include "movers/support/MoverFixture.h"

namespace {

class GearDriverTest : public MoverFixture {
 protected:
  // The gear is held by its base type, so a pair built with a ratchet comes back in the same
  // struct.
  struct Pair {
    Mover* input;
    Mover* output;
    GearDriver* gear;
  };

  // G has to be GearDriver or derive from it, since the result is returned as a GearDriver. The
  // gear type decides whether each end slides or turns, and configureOutput runs after that
  // choice, so it can override it. The closing frame lets the gear start before the caller places
  // the input.
  template <typename G = GearDriver>
  Pair Geared(GearType type, float multiplier, const std::function<void(Mover&)>& configureOutput = nullptr) {
    const bool rotatingInput = !GearDriver::InputTranslates(type);
    Mover* input = MakeMover("Input", Vector3::zero, [rotatingInput](Mover& m) {
      if (rotatingInput) m.limits.motionType = MoverLimits::MotionType::Rotate;
    });
    G* gear = nullptr;
    Mover* output = MakeMover("Output", Vector3(0, 5, 0), [&](Mover& m) {
      if (!GearDriver::OutputTranslates(type)) m.limits.motionType = MoverLimits::MotionType::Rotate;
      if (configureOutput) configureOutput(m);
      // The gear goes on the output mover's own object, which is how it finds its output; the
      // input is the one end that has to be assigned.
      gear = m.gameObject()->AddComponent<G>();
      gear->moverInput = input;
      gear->gearType = type;
      gear->gearedMultiplier = multiplier;
    });
    Frame();
    return {input, output, gear};
  }

  // The value is in units for a sliding input and in degrees for a turning one.
  static void Place(Mover* input, float value) {
    if (input->limits.Cantranslate())
      input->translator.SetDisplacement(value);
    else
      input->rotator.SetRotationToAngle(value);
  }
  static float Out(const Mover* m, GearType type) {
    return GearDriver::OutputTranslates(type) ? m->motionInfo.CurrentDisplacement : m->motionInfo.CurrentAngle;
  }
};

TEST_F(GearDriverTest, TheOutputFollowsTheInputByGearType) {
  struct Row {
    const char* name;
    GearType type;
    float multiplier;
    float outputMin, outputMax;  // displacement limits of the output
    bool corlan;
    float input;
    float expected;
  };
  // A slide output folds back at its limits: 7 is 2 past the maximum of 5 and gives 3, and -8 is 3
  // below -5 and gives -2. A turning input counts in whole turns, so 5400 degrees are 15 units,
  // which fold from 5 back by 10 to -5. A slide that drives a turn goes the other way: 1 * 0.25 *
  // 360 = 90 degrees.
  const Row rows[] = {
      {"one to one", GearType::TranslateToTranslate, 1, -5, 5, false, 1, 1},
      {"past the maximum it comes back", GearType::TranslateToTranslate, 1, -5, 5, false, 7, 3},
      {"below the minimum it comes back", GearType::TranslateToTranslate, 1, -5, 5, false, -8, -2},
      {"halved", GearType::TranslateToTranslate, 0.5f, -5, 5, false, 3, 1.5f},
      {"mirrored about the minimum", GearType::TranslateToTranslate, 1, -2, 2, true, 1, -1},
      {"not mirrored", GearType::TranslateToTranslate, 1, -2, 2, false, 1, 1},
      {"a zero range holds the minimum", GearType::TranslateToTranslate, 1, 3, 3, false, 4, 3},
      {"a quarter turn per unit", GearType::TranslateToRotate, 0.25f, -5, 5, false, 1, 90},
      {"one turn per unit", GearType::TranslateToRotate, 1, -5, 5, false, 2, 720},
      {"fifteen turns fold back to the minimum", GearType::RotateToTranslate, 1, -5, 5, false, 5400, -5},
      {"a half turn", GearType::RotateToTranslate, 2, -5, 5, false, 180, 1},
      {"a backward turn folds too", GearType::RotateToTranslate, 1, 0, 2, false, -360, 1},
      {"doubled angle", GearType::RotateToRotate, 2, -5, 5, false, 30, 60},
  };
  for (const Row& row : rows) {
    // Each row gets a renewed world, so the fixture's setup has to run again before new movers are
    // made.
    world.Renew();
    SetUp();
    Pair p = Geared(row.type, row.multiplier, [&row](Mover& m) {
      m.limits.minDisplacement = row.outputMin;
      m.limits.maxDisplacement = row.outputMax;
    });
    // Set after the gear has started, so the flag has to be read while it runs and not just once
    // at the start.
    p.gear->corlanHack = row.corlan;
    Place(p.input, row.input);
    Frame();
    EXPECT_NEAR(Out(p.output, row.type), row.expected, 1e-4f) << row.name;
  }
}

TEST_F(GearDriverTest, TheOutputIsPlacedWhereTheGearSays) {
  Pair p = Geared(GearType::TranslateToTranslate, 1, [](Mover& m) { m.limits.translateAxis = Vector3::up; });
  Place(p.input, 2);
  Frame();
  // The output was made at y = 5 and slides 2 along the up axis.
  EXPECT_NEAR(p.output->transform()->position().y, 7.0f, 1e-4f);
}

TEST_F(GearDriverTest, TheOutputIsHeldAndSilentForTheWholeScene) {
  // This fixture does not reset the audio engine for its tests, so events left by an earlier one
  // are dropped here and this test's own are dropped at the end.
  AudioEngine::Reset();
  Material glowing;
  glowing.SetFloat(MoverGlow::GLOW_INTERACTIVE, 1.0f);
  glowing.EnableKeyword(MoverGlow::GLOW_KEYWORD);
  MeshRenderer* renderer = nullptr;
  Pair p = Geared(GearType::TranslateToTranslate, 1, [&](Mover& m) {
    renderer = Make("Mesh", m.gameObject())->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({&glowing});
  });
  EXPECT_TRUE(p.output->moverAudio.mute);
  EXPECT_TRUE(p.output->IsControlled());
  EXPECT_TRUE(p.output->IsMoving());
  // The input is dragged and let go: it snaps and rests, the output follows and stays held.
  p.input->StartInteraction();
  Place(p.input, 1.3f);
  Frames(10);  // held still, so it lets go without momentum
  p.input->EndInteraction();
  // The limit of 600 frames keeps an input that never comes to rest from hanging the run; the
  // displacement check below would then fail instead.
  for (int i = 0; i < 600 && p.input->IsMoving(); ++i) Frame();
  Frames(3);
  // Let go at 1.3, the input snaps to exactly 1, and the gear brings the output along.
  EXPECT_EQ(p.input->motionInfo.CurrentDisplacement, 1.0f);
  EXPECT_NEAR(p.output->motionInfo.CurrentDisplacement, 1.0f, 1e-4f);
  EXPECT_TRUE(p.output->IsControlled());
  EXPECT_EQ(p.output->glow.glowAmount(), 1.0f);
  EXPECT_EQ(renderer->sharedMaterial()->GetFloat(MoverGlow::GLOW_AMOUNT), 1.0f);
  // Only the input made a sound.
  const std::vector<std::string> posted = AudioEngine::PostedEvents();
  EXPECT_EQ(posted, (std::vector<std::string>{MoverAudio::DRAGGER_START, MoverAudio::DRAGGER_STOP}));
  AudioEngine::Reset();
}

TEST_F(GearDriverTest, AnInactiveGearFreezesItsOutputWithoutReleasingIt) {
  Pair p = Geared(GearType::RotateToRotate, 1);
  Place(p.input, 30);
  Frame();
  p.gear->SetActive(false);
  // The input moves on while the gear is off. A plain gear maps places and not steps, so one frame
  // after it is switched on the output stands at 60, with nothing lost.
  Place(p.input, 60);
  Frames(3);
  EXPECT_FLOAT_EQ(p.output->motionInfo.CurrentAngle, 30.0f);
  EXPECT_TRUE(p.output->IsControlled());
  p.gear->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(p.output->motionInfo.CurrentAngle, 60.0f);
}

TEST_F(GearDriverTest, MissingEndsAreLoggedOnceAndNothingMoves) {
  LogCapture capture;
  Mover* output = MakeMover("Output", Vector3::zero, [](Mover& m) { m.gameObject()->AddComponent<GearDriver>(); });
  Frames(3);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no input"), 1u) << capture.Dump();
  EXPECT_EQ(output->motionInfo.CurrentDisplacement, 0.0f);

  Mover* input = MakeMover("Input");
  // This gear has an input, but its object carries no Mover to act as the output.
  auto* lonely = Make("Lonely")->AddComponent<GearDriver>();
  lonely->moverInput = input;
  Frames(3);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no output"), 1u) << capture.Dump();

  // The input is destroyed under a working gear.
  Pair p = Geared(GearType::TranslateToTranslate, 1);
  Place(p.input, 1);
  Frame();
  Destroy(p.input->gameObject());
  Frames(3);
  // The capture still holds the error of the first gear, so 2 means that the orphaned gear logged
  // once in three frames. Its output keeps the last place it was given.
  EXPECT_EQ(capture.Count(LogLevel::Error, "no input"), 2u) << capture.Dump();
  EXPECT_NEAR(p.output->motionInfo.CurrentDisplacement, 1.0f, 1e-4f);
}

TEST_F(GearDriverTest, ARatchetOnlyAdvances) {
  Pair p = Geared<RatchetGearDriver>(GearType::TranslateToTranslate, 1);
  // The first step adds 2, the step back to 1 is dropped, and the return to 2 adds 1 more, which
  // makes 3. A plain gear would end at 2.
  for (float at : {2.0f, 1.0f, 2.0f}) {
    Place(p.input, at);
    Frame();
  }
  EXPECT_NEAR(p.output->motionInfo.CurrentDisplacement, 3.0f, 1e-4f);
}

TEST_F(GearDriverTest, ARatchetStartsFromTheInputsPlaceAndScalesItsSteps) {
  struct Row {
    const char* name;
    GearType type;
    float multiplier;
    float start;
    std::vector<float> inputs;
    float expected;
  };
  // The sums follow the forward steps. For 90, 45, 180 the steps are +90, a lost one and +135,
  // together 225 degrees, and 225 / 360 * 2 = 1.25 units. For 4 units doubled to 8, the slide
  // limit of 5 folds the extra 3 back to 2. A turning output is clamped instead of folded: one
  // unit asks for 360 degrees and stops at 90.
  const Row rows[] = {
      {"starts where the input stands", GearType::TranslateToTranslate, 1, 2, {3}, 3},
      {"folds on a translate output", GearType::TranslateToTranslate, 2, 0, {4}, 2},
      {"a turn per unit, within the angle limits", GearType::TranslateToRotate, 0.125f, 0, {1}, 45},
      {"clamped to the angle limits", GearType::TranslateToRotate, 1, 0, {1}, 90},
      {"degrees into units", GearType::RotateToTranslate, 2, 0, {90, 45, 180}, 1.25f},
      {"backward turns are lost", GearType::RotateToRotate, 1, 0, {40, 10, 30}, 60},
  };
  for (const Row& row : rows) {
    world.Renew();
    SetUp();
    // Placed before the gear starts.
    Mover* input = MakeMover("Input", Vector3::zero, [&row](Mover& m) {
      if (!GearDriver::InputTranslates(row.type)) m.limits.motionType = MoverLimits::MotionType::Rotate;
    });
    // The input runs a frame by itself first, so it has already started when it is placed and the
    // later gear finds it standing there.
    Frame();
    Place(input, row.start);
    RatchetGearDriver* gear = nullptr;
    Mover* output = MakeMover("Output", Vector3::zero, [&](Mover& m) {
      if (!GearDriver::OutputTranslates(row.type)) m.limits.motionType = MoverLimits::MotionType::Rotate;
      m.limits.minAngle = 0;
      m.limits.maxAngle = 90;
      gear = m.gameObject()->AddComponent<RatchetGearDriver>();
      gear->moverInput = input;
      gear->gearType = row.type;
      gear->gearedMultiplier = row.multiplier;
    });
    Frame();
    // The first row is the telling one: the ratchet has to start from 2, or the single step to 3
    // would give 1 instead of 3.
    EXPECT_EQ(gear->accumulated(), row.start) << row.name;
    for (float at : row.inputs) {
      Place(input, at);
      Frame();
    }
    EXPECT_NEAR(Out(output, row.type), row.expected, 1e-4f) << row.name;
  }
}

TEST_F(GearDriverTest, AGearedSceneLoadsAndScriptsReachTheGears) {
  RegisterContentTypes();
  Frame();  // the fixture's own services start first
  const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/movers/Gears.scene.json";
  auto data = ContentRoot::ReadJson(file);
  ASSERT_TRUE(data);
  LogCapture capture;
  ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
  Frame();
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  Mover *crank = nullptr, *lift = nullptr, *latch = nullptr;
  for (Mover* m : FindObjectsOfType<Mover>()) {
    if (m->gameObject()->name == "Crank") crank = m;
    if (m->gameObject()->name == "Lift") lift = m;
    if (m->gameObject()->name == "Latch") latch = m;
  }
  ASSERT_TRUE(crank && lift && latch);
  EXPECT_EQ(crank->gears().size(), 2u);  // the ratchet counts for the lock rule too

  crank->rotator.SetRotationToAngle(45);
  Frame();
  EXPECT_NEAR(lift->motionInfo.CurrentDisplacement, 0.5f, 1e-4f);
  EXPECT_NEAR(latch->motionInfo.CurrentAngle, 22.5f, 1e-4f);
  // The lock is put on a driven mover, yet the crank reports itself locked: the rule reaches back
  // through the crank's list of gears.
  latch->Lock();
  EXPECT_TRUE(crank->Locked());

  TypeRegistry& types = TypeRegistry::Get();
  auto* gear = lift->gameObject()->GetComponent<GearDriver>();
  // A method is looked up by its name and the type names of its parameters, so the arguments
  // passed to invoke have to match that list.
  const MethodInfo* setMultiplier = types.FindMethod(*types.Find("GearDriver"), "SetGearedMultiplier", {"float"});
  const MethodInfo* corlan = types.FindMethod(*types.Find("GearDriver"), "EnableCorlanHack", {});
  ASSERT_TRUE(setMultiplier && corlan);
  std::vector<Value> args{Value(8.0f)};
  EXPECT_TRUE(setMultiplier->invoke(*gear, args).called);
  Frame();
  // The crank still stands at 45 degrees, and 45 / 360 * 8 = 1, twice the 0.5 from before the new
  // multiplier.
  EXPECT_NEAR(lift->motionInfo.CurrentDisplacement, 1.0f, 1e-4f);
  std::vector<Value> none;
  EXPECT_TRUE(corlan->invoke(*gear, none).called);
  EXPECT_TRUE(gear->corlanHack);
  crank->rotator.SetRotationToAngle(22.5f);
  Frame();
  EXPECT_NEAR(lift->motionInfo.CurrentDisplacement, 0.5f, 1e-4f);  // the mirror is for slide-to-slide gears only
}

}  // namespace
