/*
 * Exercises the legacy dragger, a piece that slides along one axis between two limits, together
 * with what hangs on it: touch input, actuators, sensor, audio, saving, glow and handles. Most
 * touch tests build the piece through Slider, press it with Grab, move the finger with Touch and
 * end with Lift, then read the displacement the driver stores and the position the piece shows.
 * Other tests set the displacement or an actuator's target directly and need no finger. Frames are
 * stepped by hand between an action and its check, because components react when they update.
 * Sounds are checked through the calls AudioEngine has recorded.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/MeshRenderer.h"
#include "movers/legacy/InteractionGlow.h"
#include "presentation/materials/MaterialInstantiator.h"
#include "movers/legacy/LegacyActuators.h"
#include "movers/legacy/LegacyAudio.h"
#include "movers/legacy/LegacyRecords.h"
#include "movers/legacy/LegacySensors.h"
#include "movers/support/LegacyFixture.h"

namespace {

class LegacyDraggerTest : public HandleFixture {
 protected:
  template <class Actuator = DEPRECATED_DraggerLinearActuator, class Driver = DEPRECATED_DraggerDriver>
  Driver* Dragger(const std::string& name, const Vector3& at = Vector3::zero, float min = 0.0f, float max = 5.0f,
                  GameObject* parent = nullptr) {
    return legacy.Dragger<Actuator, Driver>(name, at, min, max, parent);
  }
  template <class Touch, class Driver>
  Touch* TouchOn(Driver* driver) {
    return legacy.TouchOn<Touch>(driver);
  }
  // A slider at the origin along x with a touch driver, taking touches.
  DEPRECATED_DraggerTouchDriver* Slider(float min = 0.0f, float max = 5.0f, const Vector3& axis = Vector3::right,
                                        const std::function<void(GameObject*)>& beforeStart = nullptr) {
    // Stored in the fixture so that X and the test bodies can reach the piece without passing it
    // around.
    driver = Dragger("Slider", Vector3::zero, min, max);
    driver->axis = axis;
    touch = TouchOn<DEPRECATED_DraggerTouchDriver>(driver);
    touch->draggerDriver = driver;
    // Runs once the piece and its touch driver are linked but before input starts, so a test can
    // still add components that the touch driver looks up when it starts.
    if (beforeStart) beforeStart(driver->gameObject());
    StartInput();
    return touch;
  }
  // Presses where the world origin appears on screen, which is where Slider puts the piece, then
  // keeps the finger still for two steps so the touch is owned before a test moves it.
  void Grab() {
    Touch(TouchPhase::Began, Screen(Vector3::zero));
    Hold(2);
  }
  // Reads the shown position, not the stored displacement. The two agree here because Slider
  // starts at the origin and the tests that call this keep the axis on x.
  float X() const { return driver->transform()->localPosition().x; }

  // Both pointers stay null until Slider runs, so a test that uses them or X has to call it first.
  DEPRECATED_DraggerDriver* driver = nullptr;
  DEPRECATED_DraggerTouchDriver* touch = nullptr;

  LegacyPieces legacy{world};
};

TEST_F(LegacyDraggerTest, ADefaultDraggerRunsFromZeroToFiveAndItsAuthoredPoseIsZero) {
  // A minimum of 5 is asked for, but the minimum cannot lie above zero, so it becomes 0 while the
  // maximum stays 5.
  auto* d = Dragger("Default", Vector3(3, 1, 0), 5.0f, 5.0f);
  EXPECT_EQ(d->minDisplacement, 0.0f);
  EXPECT_EQ(d->maxDisplacement, 5.0f);
  EXPECT_EQ(d->currentDisplacement(), 0.0f);
  // Displacement counts from the authored position: 3 + 2 gives x = 5, and y keeps its 1.
  d->ForceDisplacement(2.0f);
  EXPECT_EQ(d->transform()->localPosition(), Vector3(5, 1, 0));
  d->SetLimits(1.0f, -1.0f);  // both clamp to their side of zero
  EXPECT_EQ(d->minDisplacement, 0.0f);
  EXPECT_EQ(d->maxDisplacement, 0.0f);
}

TEST_F(LegacyDraggerTest, TheClosestUnitRoundsHalvesToEvenInsideTheLimits) {
  auto* d = Dragger("Slider", Vector3::zero, -2.0f, 5.0f);
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values outside the limits end
  // on the nearer limit: 7 gives 5 and -9 gives -2.
  const std::pair<float, float> cases[] = {{2.5f, 2.0f},  {3.5f, 4.0f},   {4.6f, 5.0f},  {7.0f, 5.0f},
                                           {-0.5f, 0.0f}, {-1.5f, -2.0f}, {-9.0f, -2.0f}};
  for (const auto& [in, out] : cases) EXPECT_EQ(d->CalculateClosestUnitDisplacement(in), out) << in;
  // Only the part along the axis counts: x = 3.4 rounds to 3 and the 7 in y is dropped.
  EXPECT_EQ(d->CalculateClosestUnitDisplacementFromPosition(Vector3(3.4f, 7, 0)), 3.0f);
}

TEST_F(LegacyDraggerTest, ThePieceFollowsTheFingerAlongItsAxisAndSnapsWhenItLifts) {
  Slider();
  Grab();
  ASSERT_EQ(Owner(), touch);
  EXPECT_TRUE(touch->touchActive);
  Touch(TouchPhase::Moved, Screen(Vector3(2.5f, 3.0f, 0)));  // off the axis too: only the axis counts
  EXPECT_NEAR(driver->currentDisplacement(), 2.5f, 1e-3f);
  EXPECT_NEAR(X(), 2.5f, 1e-3f);  // no speed cap
  // The finger at 9 is past the maximum, so the displacement stops at 5.
  Touch(TouchPhase::Moved, Screen(Vector3(9, 0, 0)));
  EXPECT_EQ(driver->currentDisplacement(), 5.0f);
  // Comes back inside the limits to a value between units, so the lift has something to round: 3.6
  // becomes 4. Lifting at 5 would not show the snap.
  Touch(TouchPhase::Moved, Screen(Vector3(3.6f, 0, 0)));
  Lift();
  EXPECT_EQ(driver->currentDisplacement(), 4.0f);
  EXPECT_EQ(X(), 4.0f);
  EXPECT_FALSE(touch->touchActive);
}

TEST_F(LegacyDraggerTest, AFingerRayParallelToTheDragPlaneLeavesTheDisplacement) {
  Slider(0.0f, 5.0f, Vector3::forward);  // its plane holds the view direction
  driver->ForceDisplacement(0.0f);
  Grab();
  ASSERT_EQ(Owner(), touch);
  // The ray never meets the plane at a usable point, so neither the displacement nor the stored
  // hit position changes from zero.
  Touch(TouchPhase::Moved, Screen(Vector3(0.3f, 0.2f, 0)));
  EXPECT_EQ(driver->currentDisplacement(), 0.0f);
  EXPECT_EQ(touch->touchHitPosition(), Vector3::zero);
  Lift();
}

TEST_F(LegacyDraggerTest, DisablingDuringADragSnapsAtOnceRetractsTheHandlesAndIgnoresTheFinger) {
  Slider();
  Grab();
  // Leaves the piece between units, so the snap to 1 can only come from the disable call, as the
  // finger is still down.
  Touch(TouchPhase::Moved, Screen(Vector3(1.4f, 0, 0)));
  auto* handle = driver->gameObject()->GetComponentInChildren<HandleController>();
  ASSERT_NE(handle, nullptr);
  touch->DisableDragger();
  EXPECT_EQ(driver->currentDisplacement(), 1.0f);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_FALSE(handle->handlesOpen());
  Touch(TouchPhase::Moved, Screen(Vector3(3, 0, 0)));
  EXPECT_EQ(Owner(), touch);  // it still holds the touch
  EXPECT_EQ(driver->currentDisplacement(), 1.0f);
  // The old touch is ended before the dragger is enabled again, so the handles reopen with no
  // finger on the piece.
  Lift();
  touch->EnableDragger();
  EXPECT_TRUE(handle->handlesOpen());
}

TEST_F(LegacyDraggerTest, TheSpringActuatorIsCriticallyDampedAndSettlesOnItsTarget) {
  auto* d = Dragger<DEPRECATED_DraggerPhysicsActuator>("Spring", Vector3::zero, 0, 5);
  auto* spring = static_cast<DEPRECATED_DraggerPhysicsActuator*>(d->draggerActuator());
  // Critical damping is 2 * sqrt(stiffness * mass): 2 * sqrt(400 * 1) = 40. More would make the
  // spring slower, less would let it swing past the target.
  EXPECT_EQ(DEPRECATED_DraggerPhysicsActuator::CalculateCriticalDamping(400.0f, 1.0f), 40.0f);
  d->SetActuatorTargetPosition(Vector3(1, 0, 0));
  spring->FixedUpdate();  // v = 400 * 1 * 0.02 = 8, then x = 8 * 0.02
  EXPECT_NEAR(spring->_previousVelocityLS.x, 8.0f, 1e-5f);
  EXPECT_NEAR(spring->transform()->localPosition().x, 0.16f, 1e-6f);
  // The remaining way is 1 - 0.16 = 0.84, so the pull is 336 and the damping 320. The difference
  // of 16 over 0.02 s adds 0.32 to the speed of 8.
  spring->FixedUpdate();  // v += (400 * 0.84 - 40 * 8) * 0.02
  EXPECT_NEAR(spring->_previousVelocityLS.x, 8.32f, 1e-4f);
  float highest = 0.0f;
  // 200 steps of 0.02 s are four seconds, ample for settling. The peak is recorded along the way
  // because the final position alone would not reveal an overshoot.
  for (int i = 0; i < 200; ++i) {
    spring->FixedUpdate();
    highest = std::max(highest, spring->transform()->localPosition().x);
  }
  EXPECT_EQ(spring->transform()->localPosition().x, 1.0f);  // within 0.001 it is put on the target
  EXPECT_LT(highest, 1.001f);                               // and never overshoots past that
}

TEST_F(LegacyDraggerTest, TheSensorComparesTheDisplacementWithALimitExactly) {
  auto* d = Dragger("Slider", Vector3::zero, 0, 2);
  auto* sensor = Make("Sensor")->AddComponent<DraggerSensor>();
  sensor->dragger = d;
  using C = DraggerSensor::Condition;
  // Pairs of values on a limit and just beside it. There is no tolerance: 1.9999 is already not at
  // the maximum of 2, and 0.0001 is not at the minimum of 0.
  struct Case {
    float displacement;
    C condition;
    bool met;
  } cases[] = {{2.0f, C::NotAtMax, false}, {1.9999f, C::NotAtMax, true}, {2.0f, C::AtMax, true},
               {0.0f, C::AtMin, true},     {0.0001f, C::AtMin, false},   {0.0001f, C::NotAtMin, true}};
  for (const Case& c : cases) {
    d->SetCurrentDisplacement(c.displacement);
    sensor->condition = c.condition;
    // The frame runs after both the displacement and the condition are set, so the sensor answers
    // for this case and not for the one before.
    Frame();
    EXPECT_EQ(sensor->AreConditionsMet(), c.met) << c.displacement << " " << static_cast<int>(c.condition);
  }
}

TEST_F(LegacyDraggerTest, TheNavActivatorShowsOneGroupByTheTargetsWholeUnitsAndNothingWithoutGroups) {
  runtime().BeginWakeBatch();
  GameObject* piece = Make("Piece");
  auto* activator = piece->AddComponent<DEPRECATED_GearedNavActivator>();
  std::vector<GameObject*> groups;
  // The groups are listed in order inside the wake batch, so the list is complete when the batch
  // ends. A group's place in it is the bucket that shows it.
  for (int i = 0; i < 3; ++i) {
    groups.push_back(Make("Group" + std::to_string(i)));
    activator->navGroups.emplace_back(groups.back()->transform());
  }
  runtime().EndWakeBatch();
  // The length of the target picks the group, whatever its direction. 7 is past the last of three
  // groups, so the highest index, 2, is used.
  activator->SetTargetPosition(Vector3(0, 7, 0));
  EXPECT_EQ(activator->lastBucket, 2);
  EXPECT_FALSE(groups[0]->activeSelf());
  EXPECT_FALSE(groups[1]->activeSelf());
  EXPECT_TRUE(groups[2]->activeSelf());
  // A length of 1.5 is cut to 1, not rounded up, so group 1 takes over and group 2 is hidden.
  activator->SetTargetPosition(Vector3(1.5f, 0, 0));
  EXPECT_TRUE(groups[1]->activeSelf());
  EXPECT_FALSE(groups[2]->activeSelf());
  EXPECT_EQ(piece->transform()->localPosition(), Vector3::zero);  // it moves nothing

  auto* empty = Make("Empty")->AddComponent<DEPRECATED_GearedNavActivator>();
  // With no groups the bucket keeps its -1, yet the target is still stored and can be read back.
  empty->SetTargetPosition(Vector3(3, 0, 0));
  EXPECT_EQ(empty->lastBucket, -1);
  EXPECT_EQ(empty->GetTargetPosition(), Vector3(3, 0, 0));
}

TEST_F(LegacyDraggerTest, TheAudioSendsANormalisedPositionAndAPieceWithoutTravelSendsZero) {
  // Both limits are 0, so there is no width to divide by when the position is normalised. The
  // answer has to be a plain 0.
  Slider(0.0f, 0.0f);
  auto* audio = driver->gameObject()->AddComponent<DEPRECATED_DraggerAudio>();
  audio->interactionStartEvent = "slide_grab";
  audio->interactionStopEvent = "slide_release";
  audio->positionParameter = "slide_position";
  Frame();
  Grab();
  EXPECT_TRUE(audio->interactionActive());
  EXPECT_EQ(audio->positionNormalised(), 0.0f);
  Lift();
  // Gives the audio an update after the lift, so the stop event is posted before the list is
  // copied.
  Frame();
  const std::vector<std::string> events = AudioEngine::PostedEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "slide_grab"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "slide_release"), 1);

  // The same piece now has a width of 4, so a drag to 1 gives 1 / 4 = 0.25.
  driver->SetLimits(0.0f, 4.0f);
  Grab();
  Touch(TouchPhase::Moved, Screen(Vector3(1, 0, 0)));
  EXPECT_NEAR(audio->positionNormalised(), 0.25f, 1e-4f);
  Lift();
}

TEST_F(LegacyDraggerTest, TheRecordKeepsTheDisplacementAndTheGrowthCountsAPieceWithoutTravelAtItsMinimum) {
  auto* d = Dragger("Slider", Vector3::zero, 0, 4);
  auto* record = d->gameObject()->AddComponent<DEPRECATED_SaveDragger>();
  d->ForceDisplacement(3.0f);
  record->OnSave();
  // Moves the piece away from the saved value, so the 3 checked below can only come from the load.
  d->ForceDisplacement(0.0f);
  record->OnLoad();
  EXPECT_EQ(d->currentDisplacement(), 3.0f);
  EXPECT_EQ(d->transform()->localPosition(), Vector3(3, 0, 0));

  auto* still = Dragger("Still", Vector3::zero, 0, 0);
  auto* tree = Make("Tree")->AddComponent<DEPRECATED_TreeLevelDraggers>();
  tree->draggers = {Ref<DEPRECATED_DraggerDriver>(d), Ref<DEPRECATED_DraggerDriver>(still)};
  Frame();
  // Two draggers give at most 2, less the share of its range that each has moved. The first is at
  // 3 of 4 and takes off 0.75, the second has no range and takes off nothing, leaving 1.25.
  EXPECT_EQ(tree->currentGrowth, 2.0f - 0.75f);
}

TEST_F(LegacyDraggerTest, TheGlowGoesFullOnATouchAndFadesInThePiecesOwnCopyWritingNothingOnceAtZero) {
  Material shared;
  shared.name = "Teal";
  InteractionGlow* glow = nullptr;
  MaterialInstantiator* copies = nullptr;
  // The renderer gets the shared material before the copy is made from it, and the glow is added
  // last.
  Slider(0.0f, 5.0f, Vector3::right, [&](GameObject* piece) {  // the touch driver takes the glow when it starts
    piece->AddComponent<MeshRenderer>()->SetSharedMaterial(&shared);
    copies = piece->AddComponent<MaterialInstantiator>();
    copies->materialToSearchFor = &shared;
    copies->Awake();  // added after the piece woke
    glow = piece->AddComponent<InteractionGlow>();
  });
  // A second piece shares the material and is never touched.
  auto* other = Make("Other")->AddComponent<MeshRenderer>();
  other->SetSharedMaterial(&shared);
  Idle(1);
  // The copy belongs to the instantiator, so this is a borrowed pointer, valid while that
  // component keeps it.
  Material* copy = copies->instantiatedMaterial.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Teal_MaterialInstantiator");
  EXPECT_EQ(glow->GetComponent<MeshRenderer>()->sharedMaterial(), copy);
  EXPECT_FALSE(copy->HasProperty(InteractionGlow::GLOW_AMOUNT));  // at 0 nothing is written
  Grab();
  EXPECT_EQ(copy->GetFloat(InteractionGlow::GLOW_AMOUNT), 1.0f);
  EXPECT_FALSE(shared.HasProperty(InteractionGlow::GLOW_AMOUNT));  // the other piece does not glow
  EXPECT_EQ(other->sharedMaterial(), &shared);
  Lift();
  // At 60 frames a second 45 frames are 0.75 s, longer than the fade needs. The last value written
  // has to be the 0 itself, or the material would keep a faint glow.
  Idle(45);  // 2 per second: gone in half a second
  EXPECT_EQ(glow->glowAmount(), 0.0f);
  EXPECT_EQ(copy->GetFloat(InteractionGlow::GLOW_AMOUNT), 0.0f);
}

TEST_F(LegacyDraggerTest, HandlesPlayAndSoundOncePerChangeAndTheFirstFramesAreSilent) {
  auto* d = Dragger("Slider");
  auto* handle = Make("Handle", d->gameObject())->AddComponent<HandleController>();
  Frame();
  handle->UpdateVisuals(true);  // the scene's first frames make no sound
  EXPECT_TRUE(AudioEngine::PostedEvents().empty());
  // Passing true retracts the handles. Opening them here makes the next retract a real change, and
  // the frames that follow take it past the silent start.
  handle->UpdateVisuals(false);
  Frames(3);
  handle->UpdateVisuals(true);
  // The second identical request changes nothing, so the count below stays at one.
  handle->UpdateVisuals(true);
  const std::vector<std::string> events = AudioEngine::PostedEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "handle_default_retract"), 1);
  EXPECT_FALSE(handle->handlesOpen());
}

TEST_F(LegacyDraggerTest, TheScaleAndPathActuatorsFollowTheTargetsLength) {
  auto* scale = Make("Grower")->AddComponent<ScaleActuator>();
  scale->initScale = 1.0f;
  scale->scaleFactor = 0.5f;
  scale->rotate = false;
  // The target's length is 4, so the scale is 1 + 0.5 * 4 = 3 on all axes.
  scale->SetTargetPosition(Vector3(0, 0, 4));
  EXPECT_EQ(scale->transform()->localScale(), Vector3(3, 3, 3));
  EXPECT_NEAR(Quaternion::Angle(scale->transform()->rotation(), Quaternion::Euler(-90, 0, 0)), 0.0f, 1e-3f);

  auto* path = Make("Mover")->AddComponent<PosMoveActuator>();
  path->doLineRenderer = false;
  for (int i = 0; i < 3; ++i) {
    GameObject* point = Make("Point" + std::to_string(i));
    // The points lie at x = 0, 2 and 4 with scales 1, 2 and 3, so position and scale can both be
    // checked in between.
    point->transform()->SetPosition(Vector3(static_cast<float>(2 * i), 0, 0));
    point->transform()->SetLocalScale(Vector3::one * static_cast<float>(i + 1));
    path->targetPositions.emplace_back(point);
  }
  // The whole part of the length, 1, picks the pair and the rest, 0.5, blends it: x = 2 + 0.5 * 2
  // = 3 and scale 2.5.
  path->SetTargetPosition(Vector3(1.5f, 0, 0));  // half way from point 1 to point 2
  EXPECT_EQ(path->transform()->position(), Vector3(3, 0, 0));
  EXPECT_EQ(path->transform()->localScale(), Vector3::one * 2.5f);
  path->SetTargetPosition(Vector3(0, 9, 0));  // past the last pair: it stays
  EXPECT_EQ(path->transform()->position(), Vector3(3, 0, 0));
  path->targetPositions[1] = nullptr;
  // A length of 0.5 needs points 0 and 1, and point 1 was just cleared.
  path->SetTargetPosition(Vector3(0.5f, 0, 0));  // a missing point: it stays
  EXPECT_EQ(path->transform()->position(), Vector3(3, 0, 0));
}

TEST_F(LegacyDraggerTest, ThePhysicsFollowerKeepsItsBodyOnTheFollowedPieceInThePlane) {
  auto* d = Dragger("Slider", Vector3(0, 0, 5), 0, 5);
  // The turn is about z and does not tilt the slide: the displacement still runs along the
  // parent's x, so the body ends at (2, 0) with rotation 30.
  d->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
  GameObject* shadow = Make("Shadow");
  auto* body = shadow->AddComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::Kinematic);
  auto* follower = shadow->AddComponent<DEPRECATED_DraggerPhysics2DFollower>();
  follower->followTransform = d->transform();
  follower->rigidBody = body;
  d->ForceDisplacement(2.0f);
  // Stepped directly, so the result does not depend on when the physics step would run.
  follower->FixedUpdate();
  EXPECT_NEAR(body->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(body->position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(body->rotation(), 30.0f, 1e-3f);
  EXPECT_EQ(shadow->transform()->position().z, 0.0f);  // its own depth
}

TEST_F(LegacyDraggerTest, TheMoverHandleGlowIsFullWhileTheMoverIsHeldAndFadesOut) {
  Mover* mover = MakeMover("Mover");
  Material material;
  GameObject* handle = Make("Handle", mover->gameObject());
  handle->AddComponent<MeshRenderer>()->SetSharedMaterial(&material);
  auto* copies = handle->AddComponent<MaterialInstantiator>();
  copies->materialToSearchFor = &material;
  copies->Awake();
  auto* glow = handle->AddComponent<DEPRECATED_MoverHandleGlow>();  // takes the parent's mover and the copy
  Frame();
  Material& copy = *copies->instantiatedMaterial.get();
  EXPECT_FALSE(copy.HasProperty(InteractionGlow::GLOW_AMOUNT));
  // Control starts on the translator itself, so this test needs no finger.
  mover->translator.StartControl();
  Frame();
  EXPECT_TRUE(glow->glowing());
  EXPECT_EQ(copy.GetFloat(InteractionGlow::GLOW_AMOUNT), 1.0f);
  EXPECT_FALSE(material.HasProperty(InteractionGlow::GLOW_AMOUNT));
  mover->translator.ForceRest();
  Frame();
  // One frame of fading at 2 per second takes off 2 / 60, leaving about 0.967.
  EXPECT_NEAR(glow->glowAmount(), 1.0f - 2.0f / 60.0f, 1e-5f);
  // The whole fade takes 30 frames, so 40 more are enough to reach exactly 0.
  Frames(40);
  EXPECT_EQ(glow->glowAmount(), 0.0f);
  EXPECT_FALSE(glow->glowing());
}

TEST_F(LegacyDraggerTest, MovementSoundsFollowThePiecesSpeedAndTheGlobalAudioSendsWhileItIsHeld) {
  Slider();
  auto* audio = driver->gameObject()->AddComponent<DEPRECATED_DraggerAudio>();
  audio->movementStartEvent = "slide_start";
  audio->movementStopEvent = "slide_stop";
  audio->speedParameter = "slide_speed";
  auto* global = Make("Global")->AddComponent<DEPRECATED_DraggerGlobalAudio>();
  global->draggerAudio = audio;
  global->positionParameter = "slides_position";
  global->speedParameter = "slides_speed";
  Frame();
  Grab();
  Touch(TouchPhase::Moved, Screen(Vector3(0.5f, 0, 0)));
  EXPECT_TRUE(audio->movementActive());
  EXPECT_NEAR(audio->currentSpeed(), 0.5f * 0.85f, 1e-3f);
  // A second move in a row continues the same movement, so the start event is still counted once.
  Touch(TouchPhase::Moved, Screen(Vector3(1.0f, 0, 0)));
  Hold(1);  // still: below the threshold
  EXPECT_FALSE(audio->movementActive());
  Lift();
  Frame();
  const std::vector<std::string> events = AudioEngine::PostedEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "slide_start"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "slide_stop"), 1);
  // The sends are counted by name and only have to be above zero, since their number depends on
  // how many frames the piece is held.
  int positions = 0;
  int speeds = 0;
  for (const AudioCall& call : AudioEngine::CallsOf(AudioCall::Kind::SetGlobalParameter)) {
    positions += call.name == "slides_position";
    speeds += call.name == "slides_speed";
  }
  EXPECT_GT(positions, 0);
  EXPECT_GT(speeds, 0);
}

}  // namespace
