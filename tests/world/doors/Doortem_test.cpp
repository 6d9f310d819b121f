// The totem's door: door mode at rest and block mode while dragged, its face only walkable from the side the
// camera sees, the lock, the idle choice, and the door that sends a character back when there is no way out.
#include "world/doors/Doortem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "logic/sensors/AIWalkerCharacterInVolume.h"
#include "support/EngineTest.h"
#include "support/ScopedFastForward.h"
#include "support/TotemTrackKit.h"

namespace {

// Counts exact name matches, so a test can tell one post from two, and 0 proves that the event was
// not posted at all.
int Posted(const std::string& event) {
  const std::vector<std::string> posted = AudioEngine::PostedEvents();
  return static_cast<int>(std::count(posted.begin(), posted.end(), event));
}

class DoortemTest : public EngineTest {
 protected:
  // The base class goes first because the kit is built into its scene. Three frames then pass, so
  // every test body starts from a totem already at rest on Track(0) in door mode.
  void SetUp() override {
    EngineTest::SetUp();
    kit.Build(scene);
    Frames(3);
  }
  NavFaceHolder* Front() const { return kit.doortem->totemFrontNavFaceHolder.get(); }
  NavTouchProxyDriver* Proxy() const { return kit.doortem->doorNavTouchProxyDriver.get(); }
  // The landing is the totem door's only way out; without it the door has nowhere to send anyone.
  void RemoveTheWayOut() {
    // Switching the object off is enough to take the exit away; two frames pass before the door is
    // asked again. The ASSERT returns only from this helper, so a failure here is recorded but the
    // calling test runs on.
    kit.holders.at("Landing")->gameObject()->SetActive(false);
    Frames(2);
    ASSERT_FALSE(kit.totemDoor->hasValidExit());
  }
  // Waits up to a number of frames for the condition.
  template <class F>
  bool FramesUntil(int frames, F done) {
    // The condition is tested before each frame and once more after the last one, so a limit of
    // 120 allows 121 checks, and a condition that already holds costs no frame.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  TotemTrackKit kit;
};

TEST_F(DoortemTest, AtRestTheTotemIsADoorAndADragTurnsItBackIntoABlock) {
  EXPECT_TRUE(kit.doortem->inDoorMode());
  // The door has no face of its own: it borrows the track face the totem rests on, and the touch
  // proxy has to name the same one, or taps would lead somewhere other than the door.
  EXPECT_EQ(kit.totemDoor->doorNavFace(), kit.Track(0));
  EXPECT_EQ(Proxy()->GetNavFace(), kit.Track(0));
  EXPECT_TRUE(Proxy()->enabled());
  EXPECT_FALSE(Front()->gameObject()->activeSelf());

  kit.Grab();
  kit.DragTo(kit.Track(1)->worldPosition);
  Frame();
  EXPECT_FALSE(kit.doortem->inDoorMode());
  EXPECT_EQ(kit.totemDoor->doorNavFace(), nullptr);
  EXPECT_FALSE(Proxy()->enabled());
  EXPECT_TRUE(Front()->gameObject()->activeSelf());

  kit.Lift();
  // The drop needs some frames to settle. Afterwards the door must have taken up the new track
  // face, not kept Track(0) from before the drag.
  Frames(10);
  EXPECT_TRUE(kit.doortem->inDoorMode());
  EXPECT_EQ(kit.totemDoor->doorNavFace(), kit.Track(1));
  EXPECT_EQ(Proxy()->GetNavFace(), kit.Track(1));
}

TEST_F(DoortemTest, TheDoorFaceIsWalkableOnlyWhileTheProxyLooksTowardTheCamera) {
  // What decides is the sign of the dot product with the camera direction: (0, 0, -1) and (-1, 0,
  // 0) give -1 and are walkable, (0, 0, 1) gives 1 and is not. (1, 0, -1) gives exactly 0 and is
  // not walkable either, so the comparison is strict.
  struct Case {
    Vector3 proxyForward;
    bool walkable;
  };
  // The camera looks along (1, -1, 1).
  const Case cases[] = {{{0, 0, -1}, true}, {{-1, 0, 0}, true}, {{1, 0, -1}, false}, {{0, 0, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.proxyForward));
    Proxy()->transform()->SetRotation(Quaternion::LookRotation(c.proxyForward));
    Frame();
    EXPECT_EQ(kit.Track(0)->enable, c.walkable);
  }
}

TEST_F(DoortemTest, TheTouchColliderIsLockedWhileAWalkerStandsOnTheTotemOrLeavesThroughThePairedDoor) {
  BoxCollider* collider = kit.doortem->touchCollider.get();
  ASSERT_TRUE(collider->enabled());
  kit.walkerLoco->Teleport(kit.totem->topNavFace->navFace(), Quaternion::identity);
  Frame();
  EXPECT_EQ(kit.doortem->lockState(), Doortem::LockState::Locked);
  EXPECT_FALSE(collider->enabled());
  // Track(4) is clear of the totem, so the lock must release itself within a frame, without any
  // call to unlock.
  kit.walkerLoco->Teleport(kit.Track(4), Quaternion::identity);
  Frame();
  EXPECT_EQ(kit.doortem->lockState(), Doortem::LockState::Unlocked);
  EXPECT_TRUE(collider->enabled());

  // The flag is set by hand to stand for a character on her way out of door A. Nobody is on the
  // totem now, so this reason alone must switch the collider off.
  kit.doorA->characterExitingDoor = true;
  Frame();
  EXPECT_FALSE(collider->enabled());
  kit.doorA->characterExitingDoor = false;
  Frame();
  EXPECT_TRUE(collider->enabled());
}

TEST_F(DoortemTest, TheWeightedIdleChoiceTakesTheFirstEntryThatUsesUpTheDrawnValue) {
  const std::vector<Doortem::WeightedTrigger> set = {{"Hop", 1.0f}, {"Spin", 2.0f}, {"Nod", 1.0f}};
  struct Case {
    float value;
    const char* chosen;
  };
  // Each weight is taken off the value in turn until nothing is left. 1.0 is used up by Hop, 1.01
  // leaves 0.01 for Spin, 3.0 is just used up by Spin, and 3.9 leaves 0.9 for Nod. A value on a
  // boundary therefore belongs to the earlier entry.
  const Case cases[] = {{0.0f, "Hop"}, {0.5f, "Hop"}, {1.0f, "Hop"}, {1.01f, "Spin"}, {3.0f, "Spin"}, {3.9f, "Nod"}};
  for (const Case& c : cases) EXPECT_EQ(kit.doortem->ChooseWeighted(set, c.value)->triggerName, c.chosen) << c.value;
  LogCapture log;
  // The weights add up to 4, so 4.5 is never used up; the first entry serves as the fallback.
  EXPECT_EQ(kit.doortem->ChooseWeighted(set, 4.5f)->triggerName, "Hop");  // beyond every weight: logged
  EXPECT_NE(log.Dump().find("Couldn't find a trigger with rand val "), std::string::npos);
  // An empty set has no fallback entry, so callers must be ready for null.
  EXPECT_EQ(kit.doortem->ChooseWeighted({}, 0.5f), nullptr);
}

TEST_F(DoortemTest, AnEmptyIdleSetChoosesNothingAndAWalkerOnTopPicksTheOnTopSet) {
  LogCapture log;
  Frames(300);  // well past the longest wait, with every set empty
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();
  // Addresses are compared because the sets are all empty here and would be equal by content.
  EXPECT_EQ(&kit.doortem->currentIdleSet(), &kit.doortem->allIdleAnimTriggers);
  kit.doortem->DisableJumpIdles();
  Frame();
  EXPECT_EQ(&kit.doortem->currentIdleSet(), &kit.doortem->noJumpIdleAnimTriggers);
  // Jump idles are still off at this point, so this also shows that a walker on top outranks the
  // no-jump choice.
  kit.walkerLoco->Teleport(kit.totem->topNavFace->navFace(), Quaternion::identity);
  Frame();
  EXPECT_EQ(&kit.doortem->currentIdleSet(), &kit.doortem->charOnTotemIdleAnimTriggers);
  kit.doortem->EnableJumpIdles();
  kit.walkerLoco->Teleport(kit.Track(4), Quaternion::identity);
  Frame();
  EXPECT_EQ(&kit.doortem->currentIdleSet(), &kit.doortem->allIdleAnimTriggers);
}

TEST_F(DoortemTest, OnceTheWaitIsOverTheChosenIdleIsTriggeredOnceUntilAnIdleEnds) {
  auto* animator = kit.totem->gameObject()->AddComponent<Animator>();
  kit.doortem->doortemAnimator = animator;
  kit.doortem->allIdleAnimTriggers = {{"Hop", 1.0f}};
  // The writes are read afresh at each call, and only trigger writes count, so the same lambda
  // serves before and after the second idle.
  auto hops = [&] {
    return std::count_if(animator->writes().begin(), animator->writes().end(), [](const Animator::Write& write) {
      return write.id == Animator::StringToHash("Hop") && write.kind == AnimatorParameterKind::Trigger;
    });
  };
  Frames(250);  // past the longest wait
  EXPECT_EQ(hops(), 1);
  // The huge wait holds back the next idle while this one plays. Only the end of the animation
  // draws a normal wait again; without that call no second Hop would come.
  EXPECT_EQ(kit.doortem->timeToNextIdle(), 99999.0f);
  kit.doortem->OnIdleAnimationEnded();
  Frames(250);
  EXPECT_EQ(hops(), 2);
}

TEST_F(DoortemTest, TheIdleTimerWaitsWhileTheTotemIsDraggedAndAnIdleEndDrawsTheNextWait) {
  Frames(30);
  EXPECT_GT(kit.doortem->idleTimer(), 0.4f);
  kit.Grab();
  kit.DragTo(kit.Track(1)->worldPosition);
  Frame();
  // Dragging puts the timer back to zero rather than just pausing it, so a full wait lies ahead
  // after the drop.
  EXPECT_EQ(kit.doortem->idleTimer(), 0.0f);
  kit.doortem->OnIdleAnimationEnded();
  EXPECT_GE(kit.doortem->timeToNextIdle(), kit.doortem->minIdleTime);
  EXPECT_LE(kit.doortem->timeToNextIdle(), kit.doortem->maxIdleTime);
}

TEST_F(DoortemTest, ACharacterSentToTheTotemDoorWalksOutOfItsFrontOntoTheLanding) {
  ASSERT_TRUE(kit.totemDoor->hasValidExit());
  kit.totemDoor->TeleportHereAndExit(kit.walker);
  EXPECT_EQ(kit.walkerLoco->currentFace(), kit.Track(0));
  EXPECT_EQ(Posted("dootem_portal_exit"), 1);
  // Both conditions are needed, since the face alone could match while she is still moving.
  EXPECT_TRUE(FramesUntil(120, [&] { return kit.walkerLoco->currentFace() == kit.Face("Landing") && !kit.walkerLoco->isMoving(); }));
  EXPECT_TRUE(kit.totemDoor->isAcceptingCharacters());
}

TEST_F(DoortemTest, WithNoWayOutTheCharacterLooksOverTheEdgeAndIsSentBackOnceTheWayOutThereIsFree) {
  RemoveTheWayOut();
  // Someone stands on door A's way out for now.
  kit.bystander->Teleport(kit.Face("DoorAWayOut"), Quaternion::identity);
  // She starts away from the door, so finding her on Track(0) right after the call can only come
  // from the teleport.
  kit.walkerLoco->Teleport(kit.Track(3), Quaternion::identity);
  kit.totemDoor->TeleportHereAndExit(kit.walker);
  EXPECT_EQ(kit.walkerLoco->currentFace(), kit.Track(0));
  // The door stays closed to others for as long as she is stuck in it, and opens again only at the
  // end of the whole trip.
  EXPECT_FALSE(kit.totemDoor->isAcceptingCharacters());
  EXPECT_EQ(kit.walker->faceDirectionBehaviour()->status(), AIBehaviour::Status::Running);  // looking at the edge
  Frames(2);
  EXPECT_NE(kit.walker->faceDirectionBehaviour()->status(), AIBehaviour::Status::Running);
  // The clip is over (there is no animator), so door A has taken her; she waits while the way out is taken.
  EXPECT_TRUE(FramesUntil(10, [&] { return kit.walkerLoco->currentFace() == kit.doorA->doorNavFace(); }));
  // Thirty idle frames show that she is really held back by the bystander and not merely slow to
  // leave.
  Frames(30);
  EXPECT_EQ(kit.walkerLoco->currentFace(), kit.doorA->doorNavFace());
  kit.bystander->Teleport(kit.Face("Aside"), Quaternion::identity);
  EXPECT_TRUE(FramesUntil(120, [&] { return kit.walkerLoco->currentFace() == kit.Face("DoorAWayOut"); }));
  EXPECT_TRUE(kit.totemDoor->isAcceptingCharacters());
}

TEST_F(DoortemTest, WithNoWayOutFastForwardSendsTheCharacterStraightOnThroughThePairedDoor) {
  RemoveTheWayOut();
  {
    ScopedFastForward fastForward;
    kit.totemDoor->TeleportHereAndExit(kit.walker);
  }
  // No frame runs after the call, so the whole detour through door A has to be finished inside it.
  EXPECT_EQ(kit.walkerLoco->currentFace(), kit.Face("DoorAWayOut"));
  EXPECT_TRUE(kit.totemDoor->isAcceptingCharacters());
  EXPECT_EQ(Posted("dootem_portal_exit"), 0);
}

TEST_F(DoortemTest, WithNoWayOutAndThePairedDoorGoneTheCharacterStaysAndItIsSaid) {
  RemoveTheWayOut();
  DestroyImmediate(kit.doorA->gameObject());
  for (const bool fastForward : {true, false}) {
    SCOPED_TRACE(fastForward);
    // The capture is made anew for each pass, so exactly one error is expected per attempt, and
    // the ten frames below show that it is not repeated every frame.
    LogCapture log;
    {
      ScopedFastForward scoped(fastForward);
      kit.totemDoor->TeleportHereAndExit(kit.walker);
    }
    Frames(10);
    EXPECT_EQ(kit.walkerLoco->currentFace(), kit.Track(0));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.Dump();
    EXPECT_NE(log.Dump().find("no connected door"), std::string::npos);
  }
}

TEST_F(DoortemTest, OnlyAWalkerCanBeSentBackFromADoorWithNoWayOut) {
  RemoveTheWayOut();
  LogCapture log;
  kit.totemDoor->TeleportHere(kit.totemAI);
  Frames(3);
  EXPECT_NE(log.Dump().find("Teleported character is not a walker type! Cannot deal with this scenario"),
            std::string::npos);
}

TEST_F(DoortemTest, TheTotemDoorPostsItsPortalSoundsOutsideFastForwardOnly) {
  // Standing on the door's face is enough to be taken in; no door method is called here.
  kit.walkerLoco->Teleport(kit.Track(0), Quaternion::identity);
  Frame();  // taken in and sent on to door A
  EXPECT_EQ(Posted("dootem_portal_enter"), 1);
  {
    ScopedFastForward fastForward;
    kit.totemDoor->TeleportHereAndExit(kit.walker);
  }
  EXPECT_EQ(Posted("dootem_portal_exit"), 0);
}

}  // namespace
