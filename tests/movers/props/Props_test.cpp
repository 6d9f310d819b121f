/*
 * Tests movable scene props, each built from plain objects in the fixture's world. A test sets a
 * mover's reading or a driver's rotation, runs frames and then looks at what the prop did to
 * transforms, materials or active flags. Slider and Turner make the input movers; each runs one
 * frame before it writes the reading, so a prop added before such a call has already been updated
 * once. Expected values assume sixty frames a second. Calculations such as TiltFor, ComputeGrowth
 * and IsInverted are called directly, without waiting for an update.
 */
#include <cmath>
#include <functional>
#include <string>

#include "characters/sensors/CharacterNavDetector.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "movers/legacy/RotatorDriver.h"
#include "movers/props/FadeLineRenderer.h"
#include "movers/props/GardenDrivers.h"
#include "movers/props/InvertRotationController.h"
#include "movers/props/LeafSides.h"
#include "movers/props/PrideMultistable.h"
#include "movers/props/RotatorDepthController.h"
#include "movers/props/SausageBlock.h"
#include "movers/props/SeesawController.h"
#include "movers/props/TreeProps.h"
#include "movers/support/MoverFixture.h"
#include "presentation/effects/LeafGrowthBehaviour.h"
#include "support/Near.h"
#include "world/teleport/NavLevelActivator.h"

namespace {

using engine::test::ExpectNear;

class PropsTest : public MoverFixture {
 protected:
  // The callback captures min and max by reference, so it must run before this function returns.
  // The reading is written straight into motionInfo after the frame, without a clamp here. With
  // min equal to max the slider has no travel, the case where a fraction of the travel would
  // divide by zero.
  Mover* Slider(const std::string& name, float min, float max, float at) {
    Mover* mover = MakeMover(name, Vector3::zero, [&](Mover& m) {
      m.limits.minDisplacement = min;
      m.limits.maxDisplacement = max;
    });
    Frame();  // started: its origin taken
    mover->motionInfo.CurrentDisplacement = at;
    return mover;
  }
  // The angle is stored as given, neither wrapped nor clamped by this helper, so tests can pass
  // readings such as -90 or 250 degrees.
  Mover* Turner(const std::string& name, float angle) {
    Mover* mover =
        MakeMover(name, Vector3::zero, [](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
    Frame();
    mover->motionInfo.CurrentAngle = angle;
    return mover;
  }
  LeafGrowthBehaviour* Leaf(const std::string& name, GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<LeafGrowthBehaviour>();
  }
};

// --- seesaw

TEST_F(PropsTest, TheSeesawsTiltRisesLinearlyToOneUnitThenBySensitivityUpToItsMaximum) {
  auto* seesaw = Make("Seesaw")->AddComponent<SeesawController>();
  struct Case {
    float m;
    float tilt;
  };
  // Up to 1 the tilt is 15 degrees a unit, beyond that 5 a unit, and 30 at the most: 2 gives 15 +
  // 5 = 20, while 10 would give 60 and is held at 30. The sign is the opposite of m, so a load on
  // the negative side tilts by a positive angle.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, -7.5f}, Case{-0.5f, 7.5f}, Case{1.0f, -15.0f}, Case{2.0f, -20.0f},
                        Case{-3.0f, 25.0f}, Case{10.0f, -30.0f}, Case{-100.0f, 30.0f}})
    EXPECT_FLOAT_EQ(seesaw->TiltFor(c.m), c.tilt) << c.m;
}

TEST_F(PropsTest, TheSeesawTurnsTowardItsTiltAtItsSpeedUnderARiderAndTwoRidersCancel) {
  StubCharacter* left = Character("Left");
  StubCharacter* right = Character("Right");
  AddNav();
  GameObject* seesawObject = Make("Seesaw");
  GeoChunk* plank = Chunk(seesawObject, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  Frame();
  auto* detector = seesawObject->AddComponent<CharacterNavDetector>();
  detector->transformToSearch = seesawObject->transform();
  auto* seesaw = seesawObject->AddComponent<SeesawController>();
  seesaw->detector = detector;
  seesaw->char1 = left;
  seesaw->char2 = right;
  NavFace* leftEnd = plank->geoFaceNavPairs.at(0).navFace;
  NavFace* rightEnd = plank->geoFaceNavPairs.at(2).navFace;
  left->StandOn(leftEnd);
  Frame();
  // One frame at 90 degrees a second turns 1.5 degrees toward +15 (the left end goes down).
  float angle = 0.0f;
  Vector3 axis;
  seesawObject->transform()->localRotation().ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 1.5f, 1e-3f);
  EXPECT_GT(axis.z, 0.99f);
  // With the first frame this allows 21 x 1.5 = 31.5 degrees of turning, so a reading near 15
  // shows that the seesaw stops at its target and does not swing past it.
  Frames(20);
  seesawObject->transform()->localRotation().ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 15.0f, 0.5f);

  right->StandOn(rightEnd);
  Frames(30);
  seesawObject->transform()->localRotation().ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 0.0f, 0.01f);
}

// --- fading line

TEST_F(PropsTest, TheLineIsNearWithinFiveDegreesOfAMultipleOfItsAngleAndNeverForAnAngleOfZero) {
  auto* fade = Make("Line")->AddComponent<FadeLineRenderer>();
  struct Case {
    int angle;
    float mover;
    bool near;
  };
  // The edges are not mirror images: 5.9 is near, but 84.9, only 5.1 short of 90, is not. The
  // cases fit an angle cut to whole degrees before it is compared, giving 5 and 84. 357 and -93
  // are each 3 away from a multiple of 90.
  for (const Case& c : {Case{90, 0.0f, true}, Case{90, 5.9f, true}, Case{90, 6.0f, false}, Case{90, 357.0f, true},
                        Case{90, 84.9f, false}, Case{90, 85.0f, true}, Case{90, -93.0f, true}, Case{90, -50.0f, false},
                        Case{0, 0.0f, false}, Case{0, 3.0f, false}}) {
    fade->angle = c.angle;
    EXPECT_EQ(fade->IsNear(c.mover), c.near) << c.angle << " at " << c.mover;
  }
}

// The fade in takes 0.5 s, or 30 frames, and the fade out a quarter of that, 7.5 frames. In both
// directions one frame goes on noticing the change before alpha moves, so a single Frame is run
// before the counting starts.
TEST_F(PropsTest, TheLineFadesInWhileNearAndOutFourTimesFaster) {
  Mover* mover = Turner("Turner", 0.0f);
  GameObject* object = Make("Line");
  auto* line = object->AddComponent<LineRenderer>();
  line->colorGradient = Gradient(Color::red, Color::blue);
  auto* fade = object->AddComponent<FadeLineRenderer>();
  fade->mover = mover;
  fade->angle = 90;
  Frame();  // fading out from the start; near now, so the fade in starts next frame
  EXPECT_TRUE(fade->_isFading);
  Frames(15);  // 0.25 s of the 0.5 s fade
  EXPECT_NEAR(fade->alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(line->colorGradient.Evaluate(0.0f).a, fade->alpha(), 1e-6f);
  EXPECT_NEAR(line->colorGradient.Evaluate(1.0f).a, fade->alpha(), 1e-6f);
  EXPECT_EQ(line->colorGradient.colorKeys.size(), 2u);  // its colours kept
  Frames(20);
  EXPECT_EQ(fade->alpha(), 1.0f);
  mover->motionInfo.CurrentAngle = 45.0f;
  Frame();
  Frames(4);  // 4 of the 7.5 frames of the fade out
  EXPECT_NEAR(fade->alpha(), 1.0f - 4.0f / 7.5f, 0.02f);
  Frames(5);
  EXPECT_EQ(fade->alpha(), 0.0f);
}

// --- growing leaves

TEST_F(PropsTest, TreeLevelMoversGrowByTurnOrByHowFarTheSlidersAreFromTheirMaximum) {
  struct Case {
    const char* label;
    MoverLimits::MotionType type;
    std::vector<float> values;  // angles or displacements (sliders 0..2)
    float anglePerLevel;
    bool bounce;
    int levels;
    float growth;
  };
  const auto rotate = MoverLimits::MotionType::Rotate;
  const auto translate = MoverLimits::MotionType::Translate;
  // Turners add up their unsigned angles: (90 + 45) / 90 = 1.5, which may exceed the number of
  // levels. With bounce the angle climbs to numberOfLevels x anglePerLevel, here 180, and comes
  // down again, so 250 counts as 360 - 250 = 110. Each slider adds the share of its travel left
  // before its maximum: two at their minimum give 1 + 1 = 2, one at half and one at its maximum
  // give 0.5 + 0. Without an angle per level the growth is 0.
  const Case cases[] = {
      {"two turners", rotate, {-90.0f, 45.0f}, 90.0f, false, 1, 1.5f},
      {"no angle per level", rotate, {90.0f}, 0.0f, false, 1, 0.0f},
      {"bounce rising", rotate, {60.0f}, 90.0f, true, 2, 60.0f / 90.0f},
      {"bounce falling", rotate, {250.0f}, 90.0f, true, 2, 110.0f / 90.0f},
      {"bounce rounds halves to even", rotate, {60.5f}, 90.0f, true, 2, 60.0f / 90.0f},
      {"sliders at their minimum", translate, {0.0f, 0.0f}, 90.0f, false, 1, 2.0f},
      {"sliders half out", translate, {1.0f, 2.0f}, 90.0f, false, 1, 0.5f},
  };
  for (const Case& c : cases) {
    auto* tree = Make(std::string("Tree ") + c.label)->AddComponent<TreeLevelMovers>();
    tree->motionType = c.type;
    tree->anglePerLevel = c.anglePerLevel;
    tree->bounce = c.bounce;
    tree->numberOfLevels = c.levels;
    for (float v : c.values) tree->movers.emplace_back(c.type == rotate ? Turner("T", v) : Slider("S", 0, 2, v));
    EXPECT_NEAR(tree->ComputeGrowth(), c.growth, 1e-5f) << c.label;
  }
}

TEST_F(PropsTest, ASliderWithoutTravelCountsAsAtItsMinimum) {
  auto* tree = Make("Tree")->AddComponent<TreeLevelMovers>();
  // The travel is 1 - 1 = 0, so the share that is left cannot be computed and is taken as 1, as
  // for a slider at its minimum.
  tree->movers.emplace_back(Slider("Stuck", 1, 1, 1));
  EXPECT_EQ(tree->ComputeGrowth(), 1.0f);
}

TEST_F(PropsTest, TreeLevelMoversSetTheLevelOfTheLeavesAndTurningTreesAlsoOfTheNavActivators) {
  GameObject* treeObject = Make("Tree");
  LeafGrowthBehaviour* leaf = Leaf("Leaf", treeObject);
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  b->transform()->SetPosition({0, 4, 0});
  leaf->targetPositions = {a, b};
  GameObject* groupsObject = Make("Groups", treeObject);
  auto* activator = groupsObject->AddComponent<NavLevelActivator>();
  GameObject* low = Make("Low", groupsObject);
  GameObject* high = Make("High", groupsObject);
  activator->navGroups = {low->transform(), high->transform()};
  auto* tree = treeObject->AddComponent<TreeLevelMovers>();
  tree->motionType = MoverLimits::MotionType::Rotate;
  Mover* turner = Turner("Turner", 45.0f);
  tree->movers.emplace_back(turner);
  Frame();
  // 45 of 90 degrees is a growth of 0.5, so the leaf stands halfway between A at 0 and B at 4. The
  // activator is still in bucket 0 there and reaches bucket 1 with a full level at 90.
  ExpectNear(leaf->transform()->position(), {0, 2, 0});
  EXPECT_EQ(activator->lastBucket, 0);
  turner->motionInfo.CurrentAngle = 90.0f;
  Frame();
  EXPECT_EQ(activator->lastBucket, 1);

  // Sliding trees leave the activators alone.
  Mover* slider = Slider("Slider", 0, 4, 4);
  // Type and list change with no frame between them, so the tree is not updated with a mismatched
  // pair. At 4 of 4 the growth is 0; an activator still driven by the tree would go back to bucket
  // 0, so the 1 below shows that it was left alone.
  tree->motionType = MoverLimits::MotionType::Translate;
  tree->movers = {slider};
  Frame();
  EXPECT_EQ(tree->currentGrowth, 0.0f);
  ExpectNear(leaf->transform()->position(), {0, 0, 0});
  EXPECT_EQ(activator->lastBucket, 1);
}

TEST_F(PropsTest, TwoSidesOfLeavesTradePlacesOverAHalfTurn) {
  struct Case {
    float angle;
    float progress;
  };
  // Progress falls from 1 at 0 degrees to 0 at 180 and is back at 1 at 360. It repeats with each
  // full turn and is the same in both directions: 540 counts as 180, and -90 as 90.
  for (const Case& c :
       {Case{0, 1}, Case{90, 0.5f}, Case{180, 0}, Case{270, 0.5f}, Case{360, 1}, Case{-90, 0.5f}, Case{540, 0}})
    EXPECT_NEAR(HalfTurnProgress(c.angle), c.progress, 1e-6f) << c.angle;

  // 135 degrees gives a progress of 1 - 135 / 180 = 0.25. Side A gets 0.25 of its scale of 2,
  // which is 0.5, and side B the remaining 0.75, which is 1.5.
  Mover* turner = Turner("Turner", 135.0f);
  LeafGrowthBehaviour* a = Leaf("A");
  LeafGrowthBehaviour* b = Leaf("B");
  a->DesiredScale = b->DesiredScale = Vector3(2, 2, 2);
  auto* tree = Make("Tree")->AddComponent<TreeFromRotate>();
  tree->SideA = {a};
  tree->SideB = {b};
  tree->mover = turner;
  Frame();
  ExpectNear(a->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  ExpectNear(b->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

// --- rows of blocks

TEST_F(PropsTest, ASausageRowTurnsEachBlockAboutItsOwnCentreAsTheDriverTurns) {
  GameObject* driver = Make("Driver");
  GameObject* row = Make("Row");
  for (int i = 0; i < 3; ++i) Make("Block" + std::to_string(i), row)->transform()->SetLocalPosition({i * 2.0f, 0, 0});
  // An inactive child is not taken into the row, so _children holds 3 entries and not 4.
  Make("Hidden", row)->SetActive(false);
  auto* sausage = Make("Sausage")->AddComponent<SausageBlock>();
  sausage->driverBlock = driver->transform();
  sausage->blocks = row->transform();
  Frame();
  ASSERT_EQ(sausage->_children.size(), 3u);
  driver->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Frame();
  for (int i = 0; i < 3; ++i) {
    const Transform* block = sausage->_children[static_cast<std::size_t>(i)].get();
    ExpectNear(block->position(), {i * 2.0f, 0, 0});  // in place
    EXPECT_LT(Quaternion::Angle(block->rotation(), Quaternion::Euler(0, 0, 90)), 0.01f);
    // Row was made outside the Sausage object, yet each block now has that object as its
    // grandparent. The component rearranges the hierarchy, and the blocks must keep their world
    // positions while it does.
    EXPECT_EQ(block->parent()->parent(), sausage->transform());
  }
}

TEST_F(PropsTest, ADoubleEndedRowStepsFromTheStartDriversRotationAndStopsOneStepShortOfTheEnd) {
  GameObject* start = Make("Start");
  GameObject* end = Make("End");
  end->transform()->SetRotation(Quaternion::Euler(0, 0, 80));
  auto* row = Make("Row")->AddComponent<DoubleEndedSausageBlock>();
  for (int i = 0; i < 4; ++i) row->blocks.emplace_back(Make("B" + std::to_string(i))->transform());
  Frame();
  for (int i = 0; i < 4; ++i) {
    float angle = 0.0f;
    Vector3 axis;
    row->_children[static_cast<std::size_t>(i)]->rotation().ToAngleAxis(angle, axis);
    // Not authored yet: the row waits.
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
  }
  row->startDriver = start->transform();
  row->endDriver = end->transform();
  Frame();
  for (int i = 0; i < 4; ++i) {
    // The divisor is the number of blocks, 4, not the 3 gaps between them. The blocks stand at
    // about 0, 20, 40 and 60 degrees, so the first matches the start driver and the last is about
    // 20 short of 80.
    const Quaternion expected = Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(0, 0, 80), i / 4.0f);
    EXPECT_LT(Quaternion::Angle(row->_children[static_cast<std::size_t>(i)]->rotation(), expected), 0.01f) << i;
  }
  // The last block stops a step short of the end driver.
  EXPECT_GT(Quaternion::Angle(row->_children[3]->rotation(), end->transform()->rotation()), 15.0f);
}

// --- garden drivers

TEST_F(PropsTest, TheGardenBlendSharesOneCopyBlendedByBothSlidersAndReblendsOnlyOnRealMoves) {
  // The component is given the addresses of these locals, so they must stay alive while frames
  // run. With _Glow at 0 and 1, the blended value equals the blend factor and can be read off the
  // copy.
  Material low, high;
  low.name = "Low";
  low.SetFloat("_Glow", 0.0f);
  high.SetFloat("_Glow", 1.0f);
  Mover* vertical = Slider("Vertical", 0, 4, 1);      // a = 0.25
  Mover* horizontal = Slider("Horizontal", 0, 2, 0);  // b = 0
  GameObject* object = Make("Garden");
  auto* first = Make("R1")->AddComponent<MeshRenderer>();
  auto* second = Make("R2")->AddComponent<MeshRenderer>();
  auto* blend = object->AddComponent<Garden_DoubleGearedBlendByMover>();
  blend->verticalDragger = vertical;
  blend->horizontalDragger = horizontal;
  blend->materialMin = &low;
  blend->materialMax = &high;
  blend->targetRenderers = {first, second};
  Frame();
  Material* common = blend->commonMaterial();
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->name, "Garden_DoubleGearedBlendByMover_Garden");
  EXPECT_EQ(first->sharedMaterial(), common);
  EXPECT_EQ(second->sharedMaterial(), common);
  EXPECT_NEAR(common->GetFloat("_Glow"), 0.25f, 1e-5f);

  // The factor is lerp(a, 1 - a, b): with b at 0 it was a = 0.25, and with b at 1 it becomes 1 -
  // 0.25 = 0.75.
  horizontal->motionInfo.CurrentDisplacement = 2.0f;  // b = 1 mirrors a
  Frame();
  EXPECT_NEAR(common->GetFloat("_Glow"), 0.75f, 1e-5f);
  // This makes a 0.25125, which would blend to 0.74875. The tolerance of 1e-5 is fine enough to
  // notice that, so an unchanged 0.75 shows that the small move was skipped.
  vertical->motionInfo.CurrentDisplacement = 1.005f;  // less than 0.01 of travel further: not blended again
  Frame();
  EXPECT_NEAR(common->GetFloat("_Glow"), 0.75f, 1e-5f);
  blend->invert = true;
  vertical->motionInfo.CurrentDisplacement = 2.0f;
  Frame();
  EXPECT_NEAR(common->GetFloat("_Glow"), 0.5f, 1e-5f);
  EXPECT_NEAR(low.GetFloat("_Glow"), 0.0f, 1e-6f);  // the authored materials stay as they are
}

TEST_F(PropsTest, TheGardenBlendWithOneMaterialLogsOnceAndNeverBlends) {
  Material low;
  Mover* vertical = Slider("V", 0, 1, 0);
  Mover* horizontal = Slider("H", 0, 1, 0);
  auto* renderer = Make("R")->AddComponent<MeshRenderer>();
  auto* blend = Make("Garden")->AddComponent<Garden_DoubleGearedBlendByMover>();
  blend->verticalDragger = vertical;
  blend->horizontalDragger = horizontal;
  blend->materialMin = &low;
  blend->targetRenderers = {renderer};
  // The capture begins after the sliders have run their own frames but before the component's
  // first one, so its error is caught. Five frames show that it is not repeated.
  engine::LogCapture log;
  Frames(5);
  EXPECT_FALSE(blend->isCorrect());
  EXPECT_EQ(blend->commonMaterial(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "Blending materials using Garden_DoubleGearedBlendByMover with no materials: Garden"),
            1u)
      << log.Dump();
}

TEST_F(PropsTest, TheGardenBlendTakesASliderWithoutTravelAsAtItsFarEnd) {
  Material low, high;
  high.SetFloat("_Glow", 1.0f);
  Mover* vertical = Slider("V", 2, 2, 2);
  Mover* horizontal = Slider("H", 0, 0, 0);
  auto* blend = Make("Garden")->AddComponent<Garden_DoubleGearedBlendByMover>();
  blend->verticalDragger = vertical;
  blend->horizontalDragger = horizontal;
  blend->materialMin = &low;
  blend->materialMax = &high;
  Frame();
  // a = 1 and b = 1: lerp(1, 0, 1) = 0.
  EXPECT_EQ(blend->BlendFactor(), 0.0f);
  // The copy is read as well as the factor, because 0 / 0 would give NaN and could be carried on
  // into the material.
  EXPECT_FALSE(std::isnan(blend->commonMaterial()->GetFloat("_Glow")));
}

// The only curve sets x equal to the time, from 0 to 10, so the object's position tells which
// moment was sampled. The player is given the address of the clip inside this struct, so a kit
// must not be moved after Build and has to outlive the frames.
struct ClipKit {
  AnimationClip clip;
  Animation* player = nullptr;
  GameObject* object = nullptr;

  void Build(TestWorld& world) {
    clip.SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f));
    object = world.Make("Flower");
    player = object->AddComponent<Animation>();
    player->playAutomatically = false;
    player->clip = &clip;
  }
  float Time() const { return object->transform()->localPosition().x; }
};

TEST_F(PropsTest, TheFlowerScrubsItsClipBetweenItsTimesFollowingLazily) {
  ClipKit kit;
  kit.Build(world);
  Mover* slider = Slider("Slider", 0, 4, 2);
  auto* flower = Make("Driver")->AddComponent<FlowerAnimationDriver>();
  flower->moverInput = slider;
  flower->animationOutput = kit.player;
  flower->startTime = 2.0f;
  flower->endTime = 6.0f;
  flower->lazyFollowFactor = 0.5f;
  // The slider at 2 of 4 aims at 2 + 0.5 x 4 = 4 seconds. The time begins at startTime and covers
  // lazyFollowFactor of the remaining gap in a frame: 2 to 3, then 3 to 3.5.
  Frame();  // from 2 halfway to 4
  EXPECT_NEAR(kit.Time(), 3.0f, 1e-4f);
  Frame();
  EXPECT_NEAR(kit.Time(), 3.5f, 1e-4f);
  flower->invertAnimation = true;
  slider->motionInfo.CurrentDisplacement = 4.0f;  // inverted: the start time
  flower->lazyFollowFactor = 1.0f;
  Frame();
  EXPECT_NEAR(kit.Time(), 2.0f, 1e-4f);
  // A slider without travel stands at its start.
  slider->limits.maxDisplacement = slider->limits.minDisplacement;
  // Inversion is switched off because it would turn the fraction of 0 into 1 and aim at endTime
  // instead.
  flower->invertAnimation = false;
  Frame();
  EXPECT_NEAR(kit.Time(), 2.0f, 1e-4f);
}

TEST_F(PropsTest, TheDoubleGearAnimationCrossesTheTwoSlidersAndGivesNoNaNWithoutTravel) {
  ClipKit kit;
  kit.Build(world);
  Mover* vertical = Slider("V", 0, 1, 0.25f);
  Mover* horizontal = Slider("H", 0, 1, 1.0f);
  Mover* stuck = Slider("Stuck", 1, 1, 1);
  Mover* stuckToo = Slider("Stuck too", 1, 1, 1);
  auto* driver = Make("Driver")->AddComponent<Garden_DoubleGearAnimationDriver>();
  driver->verticalDragger = vertical;
  driver->horizontalDragger = horizontal;
  driver->animationOutput = kit.player;
  // The sliders cross as in the garden blend: lerp(0.25, 0.75, 1) = 0.75, and inversion then gives
  // 1 - 0.75 = 0.25. No start or end time is set; by default the fraction is also the time in
  // seconds.
  Frame();
  EXPECT_NEAR(driver->_animationTime, 0.75f, 1e-5f);
  EXPECT_NEAR(kit.Time(), 0.75f, 1e-4f);
  driver->invert = true;
  Frame();
  EXPECT_NEAR(driver->_animationTime, 0.25f, 1e-5f);
  // Two sliders without travel count as 1 each, so the crossing gives lerp(1, 0, 1) = 0, and the
  // inversion, still on, makes it 1.
  driver->verticalDragger = stuck;
  driver->horizontalDragger = stuckToo;
  Frame();
  EXPECT_FALSE(std::isnan(driver->_animationTime));
  EXPECT_NEAR(driver->_animationTime, 1.0f, 1e-5f);
}

// --- arms in front and behind

TEST_F(PropsTest, AnArmJumpsToTheSideItsForwardFacesAndTakesThatSidesMaterial) {
  Material left, right;
  auto* depth = Make("Depth")->AddComponent<RotatorDepthController>();
  depth->leftMaterial = &left;
  depth->rightMaterial = &right;
  GameObject* aForward = Make("AForward");
  GameObject* bForward = Make("BForward");
  GameObject* armA = Make("ArmA");
  GameObject* armB = Make("ArmB");
  auto* aRenderer = Make("Mesh", armA)->AddComponent<MeshRenderer>();
  auto* bRenderer = armB->AddComponent<MeshRenderer>();
  depth->armAForward = aForward->transform();
  depth->armBForward = bForward->transform();
  depth->armA = armA->transform();
  depth->armB = armB->transform();
  // Forward (0, 0, 1) faces the left test direction (-1, 0, 1) and away from the right one (1, 0, -1).
  Frame();
  ExpectNear(armA->transform()->localPosition(), {5, -5, 5});
  ExpectNear(armB->transform()->localPosition(), {-5, 5, -5});
  EXPECT_EQ(aRenderer->sharedMaterial(), &left);
  EXPECT_EQ(bRenderer->sharedMaterial(), &left);
  // Half a turn about y makes forward (0, 0, -1). Its dot product with the right direction (1, 0,
  // -1) is 1 and with the left one -1, so both arms change sides.
  aForward->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  bForward->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  Frame();
  ExpectNear(armA->transform()->localPosition(), {-5, 5, -5});
  ExpectNear(armB->transform()->localPosition(), {5, -5, 5});
  EXPECT_EQ(aRenderer->sharedMaterial(), &right);
  EXPECT_EQ(bRenderer->sharedMaterial(), &right);
}

// --- two groups for two turners

TEST_F(PropsTest, TheMovingTurnersGroupIsShownTheInvertedWinningAndRenderersTakeTheirTurnersRotation) {
  Mover* normal = Turner("Normal", 0.0f);
  Mover* inverted = Turner("Inverted", 0.0f);
  GameObject* normalParent = Make("NormalGroup");
  GameObject* invertedParent = Make("InvertedGroup");
  auto* normalMesh = Make("Mesh", normalParent)->AddComponent<MeshRenderer>();
  auto* invertedMesh = Make("Mesh", invertedParent)->AddComponent<MeshRenderer>();
  auto* controller = Make("Controller")->AddComponent<InvertRotationController>();
  controller->normalSource = normal;
  controller->invertedSource = inverted;
  controller->normalParent = normalParent->transform();
  controller->invertedParent = invertedParent->transform();
  Frame();
  EXPECT_TRUE(normalParent->activeSelf());
  EXPECT_TRUE(invertedParent->activeSelf());
  normal->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
  inverted->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -30));
  normal->rotator.StartControl();
  Frame();
  EXPECT_TRUE(normalParent->activeSelf());
  EXPECT_FALSE(invertedParent->activeSelf());
  EXPECT_TRUE(normalMesh->transform()->localRotation() == Quaternion::Euler(0, 0, 30));
  // The inverted group is hidden in this same frame, yet its renderer has the new rotation: hiding
  // a group must not stop the updates below it.
  EXPECT_TRUE(invertedMesh->transform()->localRotation() == Quaternion::Euler(0, 0, -30));
  // Control of the normal turner was not ended, so both are under control here and the inverted
  // one takes precedence.
  inverted->rotator.StartControl();
  Frame();
  EXPECT_FALSE(normalParent->activeSelf());
  EXPECT_TRUE(invertedParent->activeSelf());
}

// --- the multistable piece

TEST_F(PropsTest, TheMultistablePieceShowsItsInvertedFacesAtEvenSixthsOfATurn) {
  GameObject* piece = Make("Piece");
  auto* driver = piece->AddComponent<DEPRECATED_RotatorDriver>();
  auto* rotator = piece->AddComponent<PrideMultistableRotator>();
  rotator->rotator = driver;
  struct Case {
    float angle;
    bool inverted;
  };
  // The angle is rounded to the nearest multiple of 60, and an even count means inverted: 25
  // rounds to 0, 35 to 1, and 300 is 5. Negative counts need care: -60 is -1 and must come out
  // odd, although -1 % 2 is -1 in C++.
  for (const Case& c : {Case{0, true}, Case{60, false}, Case{120, true}, Case{180, false}, Case{-60, false},
                        Case{-120, true}, Case{25, true}, Case{35, false}, Case{300, false}}) {
    driver->SetCurrentAngle(c.angle);
    EXPECT_EQ(rotator->IsInverted(), c.inverted) << c.angle;
  }
}

TEST_F(PropsTest, SomeoneOnTheStaticChunkPutsEachRotatorsFacesForItsAngleInPlay) {
  StubCharacter* walker = Character("Walker");
  AddNav();
  GameObject* still = Make("Still");
  GeoChunk* stillChunk = Chunk(still, {{0, 0, 0}});
  Frame();
  auto* stillDetector = still->AddComponent<CharacterNavDetector>();
  stillDetector->transformToSearch = still->transform();
  GameObject* piece = Make("Piece");
  auto* driver = piece->AddComponent<DEPRECATED_RotatorDriver>();
  auto* regular = Make("Regular", piece)->AddComponent<CharacterNavDetector>();
  auto* invertedSet = Make("Inverted", piece)->AddComponent<CharacterNavDetector>();
  // Offsets that are neither zero nor 1000 let the test tell an untouched set from one in play and
  // from one put away.
  regular->transform()->SetLocalPosition({0, 1, 0});
  invertedSet->transform()->SetLocalPosition({0, 2, 0});
  auto* rotator = piece->AddComponent<PrideMultistableRotator>();
  rotator->rotator = driver;
  rotator->regularNavDetector = regular;
  rotator->invertedNavDetector = invertedSet;
  auto* controller = Make("Controller")->AddComponent<PrideMultistableController>();
  controller->staticChunkNavDetector = stillDetector;
  controller->prideMultistableRotators = {rotator};
  driver->SetCurrentAngle(60.0f);
  Frame();
  ExpectNear(regular->transform()->localPosition(), {0, 1, 0});  // nobody on the chunk: untouched
  walker->StandOn(stillChunk->geoFaceNavPairs.at(0).navFace);
  Frame();
  ExpectNear(regular->transform()->localPosition(), Vector3::zero);
  // The set that does not fit the angle is moved far off, and the fitting one to the local origin.
  // 60 degrees is an odd sixth, so the regular faces are in play; at 120 the two swap.
  ExpectNear(invertedSet->transform()->localPosition(), {1000, 1000, 1000});
  driver->SetCurrentAngle(120.0f);
  Frame();
  ExpectNear(regular->transform()->localPosition(), {1000, 1000, 1000});
  ExpectNear(invertedSet->transform()->localPosition(), Vector3::zero);
}

// --- missing inputs

TEST_F(PropsTest, APropMissingItsInputsLogsOnceAndStaysIdle) {
  struct Case {
    const char* label;
    std::function<Component*(TestWorld&)> make;
  };
  const Case cases[] = {
      {"seesaw", [](TestWorld& t) { return t.Make("Seesaw")->AddComponent<SeesawController>(); }},
      {"tree",
       [](TestWorld& t) {
         auto* tree = t.Make("Tree")->AddComponent<TreeLevelMovers>();
         tree->movers.emplace_back(nullptr);
         return tree;
       }},
      {"two sides", [](TestWorld& t) { return t.Make("Sides")->AddComponent<TreeFromRotate>(); }},
      {"flower", [](TestWorld& t) { return t.Make("Flower")->AddComponent<FlowerAnimationDriver>(); }},
      {"double gear", [](TestWorld& t) { return t.Make("Gear")->AddComponent<Garden_DoubleGearAnimationDriver>(); }},
      {"line", [](TestWorld& t) { return t.Make("Line")->AddComponent<FadeLineRenderer>(); }},
      {"arms", [](TestWorld& t) { return t.Make("Arms")->AddComponent<RotatorDepthController>(); }},
      {"groups", [](TestWorld& t) { return t.Make("Groups")->AddComponent<InvertRotationController>(); }},
      {"double row", [](TestWorld& t) { return t.Make("Row")->AddComponent<DoubleEndedSausageBlock>(); }},
      {"row", [](TestWorld& t) { return t.Make("Row")->AddComponent<SausageBlock>(); }},
      {"multistable", [](TestWorld& t) { return t.Make("Multi")->AddComponent<PrideMultistableController>(); }},
  };
  for (const Case& c : cases) {
    // A new capture for each case also takes in what is logged while the prop is made. Props from
    // earlier cases stay in the world, so a repeated message from one of them would push a later
    // count above 1.
    engine::LogCapture log;
    Component* prop = c.make(world);
    const Vector3 before = prop->transform()->position();
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "stays idle"), 1u) << c.label << "\n" << log.Dump();
    EXPECT_TRUE(prop->transform()->position() == before) << c.label;
  }
}

}  // namespace
