/*
 * Drives a walking AI character over a few faces and checks what its behaviours and its locomotion
 * report after taps, bookmarks, kneeling, teleports and clips. A request such as NavigateTo
 * changes the destination at once, while the walk itself advances with the frames a test runs. The
 * fixture builds the scene in a fixed order, walkers before faces. The tests then compare two
 * sides that can disagree: the status of the walk-to behaviour and the face and destination held
 * by the locomotion. The last test leaves the fixture aside and calls the plain base class in a
 * scene of its own.
 */
#include "characters/ai/AIWalkerCharacter.h"
#include "support/ScopedFastForward.h"

#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/support/CharacterFixture.h"
#include "logic/nodes/Bookmark.h"
#include "logic/nodes/Sequencer.h"
#include "logic/nodes/Socket.h"
#include "logic/SequencerService.h"
#include "movers/input/InputService.h"
#include "world/input/NavInput.h"

namespace {

using Status = AIBehaviour::Status;
using namespace GameLogic;

// Runs until ticked `ticks` times.
class HoldNode : public TaskNode {
 public:
  int ticks = 3;
  int ticked = 0;
  // The count restarts with each run, so a node played twice holds for the full number of ticks
  // both times.
  void OnExecute() override { ticked = 0; }
  void Tick() override {
    if (++ticked >= ticks) Finish();
  }
  // A fast-forwarded run ends without waiting for a tick.
  void FastForwardExecute() override { Finish(); }
};

// Looking down (1, -1, 1): a meets b only on screen (b lies five units away in the world), c touches b,
// and far links to nothing. The walker stands on a; steps take half a second.
class WalkerTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseIsometricCamera();
    AddNav();
    input = Make("NavInput")->AddComponent<NavInput>();
    // Before the first face: navigation collects the characters when it initialises.
    walker = AddAIWalker("Walker", {0, 0, 0});
    AddOtherCharacters();
    a = Flat({0, 0, 0});
    b = Flat(kB);
    c = Flat(b->worldPosition + Vector3(1, 0, 0));
    far = Flat({0, 0, -6});
    Frame();
    // Most walks here cross from a to b, so a missing link would make their results meaningless. A
    // fatal failure in SetUp keeps the test body from running.
    ASSERT_NE(nav->GetLink(a->edges[kRight], b->edges[kLeft]), nullptr);
  }
  AIWalkerCharacter* AddAIWalker(const std::string& name, const Vector3& at, bool withAnimator = false) {
    SubtractedCharacterLocomotion* loco = AddWalker(name, at, withAnimator);
    // At two units a second, a step of one unit takes 0.5 s. A walker with an animator keeps the
    // speed it was given.
    if (!withAnimator) loco->moveSpeed = 2.0f;
    auto* character = loco->gameObject()->AddComponent<AIWalkerCharacter>();
    character->baseCharLocomotion = loco;
    return character;
  }
  // SetUp calls this before it creates the faces, so an override must place its characters by
  // position: a, b and c are not set yet.
  virtual void AddOtherCharacters() {}
  BaseCharacterLocomotion* loco() const { return walker->baseCharLocomotion.get(); }
  AIWalkToDestinationBehaviour* walkTo() const { return walker->walkToBehaviour(); }
  // The default is 20 frames of 0.1 s, two seconds in all, which is ample for the two half-second
  // steps from a to c.
  void Walk(int frames = 20) { Frames(frames, 0.1f); }

  // A bookmark followed by a node that runs for `ticks` frames.
  Bookmark* BookmarkHolding(int ticks) {
    Make("Services")->AddComponent<SequencerService>();
    GameObject* graph = Make("Graph");
    auto* sequencer = graph->AddComponent<Sequencer>();
    auto* bookmark = Make("Begin", graph)->AddComponent<Bookmark>();
    hold = Make("Hold", graph)->AddComponent<HoldNode>();
    hold->ticks = ticks;
    // The casts give both pointers one type, which the braced list needs. Each node must know its
    // sequencer, and the sequencer must list the node.
    for (TaskNode* node : {static_cast<TaskNode*>(bookmark), static_cast<TaskNode*>(hold)}) {
      node->sequencer = sequencer;
      sequencer->nodes.emplace_back(node);
    }
    auto* out = bookmark->gameObject()->AddComponent<Socket>();
    out->socketType = Socket::SocketType::Output;
    out->parent = bookmark;
    bookmark->outputs.emplace_back(out);
    auto* in = hold->gameObject()->AddComponent<Socket>();
    in->socketType = Socket::SocketType::Input;
    in->parent = hold;
    hold->inputs.emplace_back(in);
    auto* noodle = bookmark->gameObject()->AddComponent<Noodle>();
    noodle->outputSocket = out;
    noodle->inputSocket = in;
    // The link is stored at both ends, so it can be followed from the bookmark's output to the
    // node and back from the node's input.
    out->noodles.emplace_back(noodle);
    in->noodles.emplace_back(noodle);
    Frame();
    return bookmark;
  }

  // Moving along the view direction does not change where a point appears on screen. So b at (4,
  // -3, 3) is drawn where (1, 0, 0) would be, right beside a.
  static inline const Vector3 kB = Vector3(1, 0, 0) + Vector3(1, -1, 1) * 3.0f;
  NavFace *a, *b, *c, *far;
  NavInput* input = nullptr;
  AIWalkerCharacter* walker = nullptr;
  HoldNode* hold = nullptr;
};

TEST_F(WalkerTest, StartsWithFiveBehavioursInPriorityOrderAndRegistersForTaps) {
  const auto& behaviours = walker->rootBehaviour()->behaviours();
  ASSERT_EQ(behaviours.size(), 5u);
  const int priorities[] = {100, 199, 200, 201, 202};
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    EXPECT_EQ(behaviours[i]->priority, priorities[i]) << i;
    // A behaviour that has not been asked to run counts as Finished, not as some separate idle
    // state.
    EXPECT_EQ(behaviours[i]->status(), Status::Finished) << i;
  }
  EXPECT_TRUE(input->CanCharacterReceiveNavInput(walker));
  EXPECT_TRUE(input->CanBaseCharacterReceiveNavInput(loco()));
  // The link-break test now knows who takes taps.
  EXPECT_TRUE(CharacterRoles::ReceivesNavInput(*loco()));
}

// The tap sets the destination and the status before a frame has run; the frames that follow are
// needed for the steps and for the behaviour to notice the arrival.
TEST_F(WalkerTest, ABroadcastTapWalksAcrossTheImpossibleLinkAndFinishesOnArrival) {
  input->BroadcastNavigateToAllCharacters(c, false);
  EXPECT_EQ(walkTo()->status(), Status::Running);
  EXPECT_EQ(loco()->GetDestination(), c);
  EXPECT_EQ(walker->previousDestination(), c);
  Walk();
  EXPECT_EQ(loco()->currentFace(), c);
  EXPECT_FALSE(loco()->isMoving());
  EXPECT_EQ(walkTo()->status(), Status::Finished);
}

TEST_F(WalkerTest, DestinationsThatChangeNothing) {
  // With far enabled, the missing link is the one reason left to refuse it; the disabled face is a
  // case of its own.
  far->enable = true;
  struct Case {
    const char* what;
    NavFace* face;
  };
  NavFace disabled({0, 0, 3}, Quaternion::identity, true, false);
  disabled.enable = false;
  const Case cases[] = {{"none", nullptr}, {"unreachable", far}, {"disabled", &disabled}, {"already there", a}};
  for (const Case& c : cases) {
    walker->NavigateTo(c.face);
    EXPECT_EQ(walkTo()->status(), Status::Finished) << c.what;
    // A standing walker reports its own face as its destination, so a refused request leaves a
    // here rather than null.
    EXPECT_EQ(loco()->GetDestination(), a) << c.what;
  }
}

// Another walker stands on b.
class WalkerBesideAnotherTest : public WalkerTest {
 protected:
  // Uses kB because the face b does not exist yet when this runs.
  void AddOtherCharacters() override { other = AddAIWalker("Mother", kB); }
  AIWalkerCharacter* other = nullptr;
};

TEST_F(WalkerBesideAnotherTest, AFaceWhereAnotherStandsStillIsRefusedUnlessTheOtherIsTheChild) {
  ASSERT_EQ(other->baseCharLocomotion->currentFace(), b);
  walker->NavigateTo(b);
  EXPECT_EQ(loco()->GetDestination(), a);
  // A refused face is not remembered as a previous destination either.
  EXPECT_EQ(walker->previousDestination(), nullptr);

  // Being static, the variable can be read by the lambda without a capture.
  static BaseCharacterLocomotion* child = nullptr;
  child = other->baseCharLocomotion.get();
  CharacterRoles::isChild = [](const BaseCharacterLocomotion& who) { return &who == child; };
  walker->NavigateTo(b);
  EXPECT_EQ(loco()->GetDestination(), b);
}

TEST_F(WalkerTest, BookmarkModePlaysTheBookmarkOnceInsteadOfWalking) {
  Bookmark* bookmark = BookmarkHolding(3);
  walker->StartPlaySequencerOnSetDestination(bookmark);
  // Unreachable faces do not use up the mode.
  walker->NavigateTo(far);
  EXPECT_EQ(hold->status, Node::Status::Idle);

  walker->NavigateTo(b);
  // The accepted tap starts the bookmark in place of a path: the walker's destination stays its
  // own face, yet the walk-to behaviour counts as Running until the bookmark ends.
  EXPECT_EQ(loco()->GetDestination(), a);
  EXPECT_EQ(hold->status, Node::Status::Running);
  EXPECT_EQ(walkTo()->status(), Status::Running);
  // A second tap while the bookmark plays is ignored.
  walker->NavigateTo(c);
  EXPECT_EQ(loco()->GetDestination(), a);

  // Three ticks finish the held node; the fourth frame leaves room for the behaviour to see that
  // the bookmark is done.
  Frames(4);
  EXPECT_TRUE(bookmark->HasFinishedPlaying());
  EXPECT_EQ(walkTo()->status(), Status::Finished);
  // The mode is used up by one playing: flag and bookmark are both cleared, which is why the next
  // tap on b walks again.
  EXPECT_FALSE(walkTo()->playBookmark);
  EXPECT_EQ(walkTo()->bookmark.get(), nullptr);
  EXPECT_EQ(loco()->currentFace(), a);

  walker->NavigateTo(b);
  EXPECT_EQ(loco()->GetDestination(), b);
}

TEST_F(WalkerTest, BookmarkModeSetWhileWalkingWaitsForTheNextDestination) {
  Bookmark* bookmark = BookmarkHolding(1);
  walker->NavigateTo(b);
  // After 0.1 s of a half-second step the walker is still between a and b when the mode is set.
  Frame(0.1f);
  walker->StartPlaySequencerOnSetDestination(bookmark);
  Walk();
  // The walk ends; the bookmark, never played, does not hold the behaviour.
  EXPECT_EQ(loco()->currentFace(), b);
  EXPECT_EQ(walkTo()->status(), Status::Finished);
  EXPECT_TRUE(walkTo()->playBookmark);
  walker->NavigateTo(c);
  // The waiting mode takes this tap, so the walker stays on b and the held node is started
  // instead.
  EXPECT_EQ(loco()->GetDestination(), b);
  EXPECT_NE(hold->status, Node::Status::Idle);
}

TEST_F(WalkerTest, AfterKneelingATapStillQueuesAPathButOnlyTheKneelIsStepped) {
  walker->Kneel();
  Frame();
  EXPECT_EQ(walker->rootBehaviour()->currentBehaviour(), walker->plinthBehaviour());
  walker->NavigateTo(b);
  // The locomotion accepts the path and walks it by itself, without help from the behaviour that
  // asked for it.
  EXPECT_EQ(loco()->GetDestination(), b);
  Walk();
  EXPECT_EQ(loco()->currentFace(), b);
  EXPECT_EQ(walker->rootBehaviour()->currentBehaviour(), walker->plinthBehaviour());
  EXPECT_EQ(walkTo()->status(), Status::Running);  // never stepped, so never finished
}

TEST_F(WalkerTest, ATeleportFinishesTheWalk) {
  walker->NavigateTo(c);
  Frame(0.1f);
  walker->TeleportToNav(c, nullptr);
  // The teleport ends the behaviour within the call, with no frame in between.
  EXPECT_EQ(walkTo()->status(), Status::Finished);
  EXPECT_EQ(loco()->currentFace(), c);
  // Two more seconds show that the rest of the old path, still under way when the teleport came,
  // does not move the walker again.
  Walk();
  EXPECT_EQ(loco()->currentFace(), c);
  EXPECT_FALSE(loco()->isMoving());
}

TEST_F(WalkerTest, FaceDirectionRunsOnlyWhenEnabledAndTurnsTheStandingWalker) {
  walker->SetFaceDirection(Vector3::right);
  Frame();
  // Setting a direction just stores it; the behaviour starts when it is enabled, and disabling it
  // finishes it at once.
  EXPECT_EQ(walker->faceDirectionBehaviour()->status(), Status::Finished);
  walker->EnableFaceDirection(true);
  Frames(30);
  auto* stepPath = dynamic_cast<SubtractedCharacterLocomotion*>(loco());
  // A dot product of 1 between two unit vectors means they point the same way.
  EXPECT_NEAR(Vector3::Dot(stepPath->faceDirection(), Vector3::right), 1.0f, 1e-3f);
  walker->EnableFaceDirection(false);
  EXPECT_EQ(walker->faceDirectionBehaviour()->status(), Status::Finished);
}

TEST_F(WalkerTest, WhileFastForwardingPlayAnimationReturnsAtOnce) {
  AIWalkerCharacter* animated = AddAIWalker("Animated", c->worldPosition, true);
  Frame();
  using Anim = CharacterAnimatorUtility;
  auto customTriggers = [this] { return Writes(Anim::custom, AnimatorParameterKind::Trigger); };
  // Begins after the frame above, so the new walker has started at normal speed.
  ScopedFastForward fastForward;
  LogCapture quiet;  // the fixture controller lacks the custom parameters
  {
    Routine routine = animated->PlayAnimation(CharacterClip{"Wave", 1.0f}, true);
    // False from the first MoveNext means the routine has nothing left to wait for, although the
    // clip is one second long.
    EXPECT_FALSE(routine.MoveNext());
    // Called with true, the clip is passed over: the animator is told to go back to idle and the
    // custom trigger is not fired.
    EXPECT_TRUE(animator->GetBool(Anim::customToIdle));
    EXPECT_EQ(customTriggers(), 0);
  }
  {
    Routine routine = animated->PlayAnimation(CharacterClip{"Wave", 1.0f}, false);
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(customTriggers(), 1);
    // Called with false, the clip does start. The caller is released at once, but the behaviour
    // stays Running and keeps the clip.
    EXPECT_EQ(animated->playAnimBehaviour()->status(), Status::Running);
    EXPECT_EQ(animated->playAnimBehaviour()->currentClip().name, "Wave");
  }
}

TEST_F(WalkerTest, WithoutAnAnimatorAPlayedClipEndsAtOnceSoItsWaitersGoOn) {
  Routine routine = walker->PlayAnimation(CharacterClip{"Wave", 1.0f}, true);
  EXPECT_FALSE(routine.MoveNext());
  EXPECT_EQ(walker->playAnimBehaviour()->status(), Status::Finished);
  // The same for a teleporting clip, which still teleports.
  GameObject* spot = Make("Spot");
  spot->transform()->SetPosition(c->worldPosition);
  Routine teleporting = walker->PlayAnimationAndTeleport(CharacterClip{"Bow", 1.0f}, spot->transform(), false);
  EXPECT_FALSE(teleporting.MoveNext());
  EXPECT_EQ(loco()->currentFace(), c);
}

TEST_F(WalkerTest, StopInputAndPlayAnimationFinishesTheStepThenWaitsHalfASecondWithInputOff) {
  auto* inputService = Make("Input")->AddComponent<InputService>();
  Frame();
  walker->NavigateTo(c);
  // The walker is now 0.1 s into its step from a to b, with the step to c still queued.
  Frame(0.1f);
  walker->StartRoutine(walker->StopInputAndPlayAnimation(CharacterClip{"Wave", 1.0f}));
  EXPECT_TRUE(walker->playingWave);
  EXPECT_FALSE(inputService->isEnabled());
  // At 0.6 s the step, due at 0.5 s, is over, but the half-second wait that follows it is not.
  Frames(5, 0.1f);  // the step onto b ends; the one onto c was dropped
  EXPECT_EQ(loco()->currentFace(), b);
  EXPECT_FALSE(loco()->isMoving());
  EXPECT_FALSE(inputService->isEnabled());
  // At 1.2 s that wait, due to end at about 1.0 s, has passed. The clip's own second is not waited
  // for, as this walker has no animator.
  Frames(6, 0.1f);
  EXPECT_TRUE(inputService->isEnabled());
  EXPECT_FALSE(walker->playingWave);
  EXPECT_EQ(loco()->currentFace(), b);
}

TEST_F(WalkerTest, AWalkerAuthoredWithoutItsLocomotionUsesTheOneBesideIt) {
  SubtractedCharacterLocomotion* body = AddWalker("Bare", c->worldPosition);
  // The locomotion is deliberately left unassigned; the frame below is when the character looks
  // for one on its own object.
  auto* bare = body->gameObject()->AddComponent<AIWalkerCharacter>();
  Frame();
  EXPECT_EQ(bare->baseCharLocomotion.get(), body);
  EXPECT_TRUE(input->CanBaseCharacterReceiveNavInput(body));
}

TEST_F(WalkerTest, AllCharactersHoldsEnabledCharactersOnceAndDropsDestroyedOnes) {
  AIWalkerCharacter* second = AddAIWalker("Second", c->worldPosition);
  // Counts entries by identity, so a character listed twice gives 2.
  auto count = [](const AICharacter* who) {
    int n = 0;
    for (const auto& held : AICharacter::allCharacters()) n += held.get() == who ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(walker), 1);
  EXPECT_EQ(count(second), 1);
  second->SetEnabled(false);
  EXPECT_EQ(count(second), 0);
  second->SetEnabled(true);
  // Enabling an enabled character must not add a second entry.
  second->SetEnabled(true);
  EXPECT_EQ(count(second), 1);
  Frame();
  ASSERT_TRUE(input->CanCharacterReceiveNavInput(second));

  // Destroyed: skipped by every holder; a tap still reaches the survivor.
  DestroyImmediate(second->gameObject());
  // Counting null finds entries whose character is gone.
  EXPECT_EQ(count(nullptr), 0);
  input->BroadcastNavigateToAllCharacters(b, false);
  EXPECT_EQ(loco()->GetDestination(), b);
}

TEST(AICharacterBaseTest, OperationsASubclassMustSupplyLogUnimplemented) {
  TestScene world;
  auto* character = world.Make("Plain")->AddComponent<AICharacter>();
  LogCapture capture;
  character->NavigateTo(nullptr);
  character->TeleportToNav(nullptr, nullptr);
  character->EnableHat(true);
  Routine routine = character->PlayAnimation(CharacterClip{}, true);
  EXPECT_FALSE(routine.IsValid());
  // One error for each of the four calls above; the routine returned by the last is invalid, so it
  // must not be stepped.
  EXPECT_EQ(capture.Count(LogLevel::Error, "Unimplemented"), 4u);
  EXPECT_TRUE(character->CanReceiveInput());  // no locomotion
}

}  // namespace
