/*
 * Checks how character code talks to an animator: the parameters it writes, the clips it swaps and
 * the notices it gets back from animation states. Each test starts from a controller loaded out of
 * the fixture content, already stepped by one frame and with its write log emptied. Parameters are
 * set, a frame lets the state machine react, and the results are read from the animator or from
 * registered delegates. Those delegates are held statically, so they have to be removed before the
 * next test.
 */
#include "characters/animation/AnimatorParameters.h"
#include "characters/animation/CharacterAnimatorUtility.h"
#include "characters/animation/ClearResetFlag.h"
#include "characters/animation/NotifyEndOfAnim.h"
#include "characters/animation/RootMotionNotifier.h"
#include "characters/loco/LocoStepAnimParams.h"
#include "core/ContentTypes.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentRoot.h"
#include "engine/reflect/EngineTypes.h"
#include "support/EngineTest.h"

namespace {

using Anim = CharacterAnimatorUtility;
using Kind = AnimatorParameterKind;
using F = NavFace::NavFaceType;

// Sits on the animator's own object and is not registered anywhere; the step state finds it there
// through the interface.
class ProgressListener : public Component, public IRootMotionStateProgress {
 public:
  void SetRootMotionStateProgress(float normalizedTime) override { last = normalizedTime; }
  // Progress is not negative, so -1 means that no state has reported yet.
  float last = -1.0f;
};

class CharacterAnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterEngineTypes();
    RegisterCharacterTypes();
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/characters");
    animator = Make("Hero")->AddComponent<Animator>();
    animator->runtimeAnimatorController = Assets::Load<RuntimeAnimatorController>("Anim/Walker");
    ASSERT_NE(animator->runtimeAnimatorController.get(), nullptr);
    // The animator enters its first state in this frame. The log is cleared afterwards, so the
    // counts in the tests cover just their own writes.
    Frame();
    animator->ClearWrites();
  }
  // The delegates capture local variables of a test by reference and would dangle once it returns.
  // They are removed before the base teardown, while the animator can still serve as the key.
  void TearDown() override {
    RootMotionNotifier::UnRegisterStartDelegate(animator);
    RootMotionNotifier::UnRegisterEndDelegate(animator);
    NotifyEndOfAnim::endDelegate = nullptr;
    EngineTest::TearDown();
  }
  Animator* animator = nullptr;
};

TEST_F(CharacterAnimationTest, StepParametersAreWrittenEveryTimeInContractOrder) {
  LocoStepAnimParams current;
  // Arguments are the current face type, the destination type, idle and upwards.
  const LocoStepAnimParams step(F::Flat, F::Ladder, false, true);
  EXPECT_TRUE(step.currentFlat && step.destLadder && step.upwards && !step.idle && !step.destFlat);
  Anim::SetStepAnimParams(animator, current, step);
  Anim::SetStepAnimParams(animator, current, step);  // unchanged values are still written
  EXPECT_EQ(current, step);
  const int order[] = {Anim::destFlat,      Anim::destStairs,    Anim::destLadder, Anim::currentFlat,
                       Anim::currentStairs, Anim::currentLadder, Anim::idle,       Anim::upwards};
  // Two calls of eight writes each. The second changes nothing, so 16 shows that equal values are
  // not skipped, and i % 8 checks that both calls keep the same order.
  ASSERT_EQ(animator->writes().size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(animator->writes()[i].id, order[i % 8]) << i;
    EXPECT_EQ(animator->writes()[i].kind, Kind::Bool);
  }
  EXPECT_TRUE(animator->GetBool("_cFlat"));
  EXPECT_TRUE(animator->GetBool("destLadder"));
  // Building the parameters from the animator reads back what was written, which closes the round
  // trip.
  EXPECT_EQ(LocoStepAnimParams(*animator), step);

  LocoWalkAnimParams walk;
  Anim::SetWalkAnimParams(nullptr, walk, LocoWalkAnimParams(true));  // no animator: only remembered
  EXPECT_TRUE(walk.walk);
  EXPECT_FALSE(animator->GetBool("walk"));
}

TEST_F(CharacterAnimationTest, IdsAreTheEngineHashesOfTheContractNames) {
  EXPECT_EQ(Anim::currentFlat, Animator::StringToHash("_cFlat"));
  EXPECT_EQ(Anim::reset, Animator::StringToHash("reset"));
  EXPECT_EQ(Anim::HashToString(Anim::currentLadder), "_cLadder");
  // A hash cannot be reversed by itself: the name is found because it was hashed through this
  // class. A number without a known name gives an empty string.
  EXPECT_EQ(Anim::HashToString(Anim::StringToHash("someFlag")), "someFlag");
  EXPECT_EQ(Anim::HashToString(12345), "");
}

TEST_F(CharacterAnimationTest, SwappingAClipNeedsAnOverrideAndKeepsTheParameters) {
  LogCapture capture;
  // A plain controller is refused with a single error.
  Anim::SwapClip(*animator, "Walk", "Run", 0.3f);
  EXPECT_EQ(capture.Count(LogLevel::Error,
                          "AnimatorController is not an override, must be an override to set new animations"),
            1u);

  auto* over = Assets::Load<RuntimeAnimatorController>("Anim/WalkerOverride");
  animator->SetController(over);
  // These values differ from the defaults, so a swap that reset the animator would show up in the
  // checks after it.
  animator->SetBool("walk", true);
  animator->SetBool("_cStairs", true);
  animator->SetFloat("animSpeed", 1.5f);
  Anim::SwapClip(*animator, "Walk", "Run", 0.3f);
  EXPECT_TRUE(animator->GetBool("walk"));
  EXPECT_TRUE(animator->GetBool("_cStairs"));
  EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 1.5f);
  Frame();
  // The state keeps its name although its clip was replaced; the new length, 0.3 s, is what proves
  // the swap.
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.3f);
}

TEST_F(CharacterAnimationTest, JumpToEndOfStateFinishesTheCurrentStateOnly) {
  Anim::JumpToEndOfState(animator);
  // The state is moved to its end, normalized time 1, but not left: no transition is taken by the
  // call itself.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  GameObject* other = Make("Unstarted");
  // This animator has not run a frame yet, so it has no current state to finish. That case and
  // null are both quietly ignored.
  auto* fresh = other->AddComponent<Animator>();
  LogCapture capture;
  Anim::JumpToEndOfState(fresh);
  Anim::JumpToEndOfState(nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(CharacterAnimationTest, StepStatesTellEveryRegisteredListenerTheirLengthAndProgress) {
  auto* listener = animator->gameObject()->AddComponent<ProgressListener>();
  std::vector<float> heard;
  RootMotionNotifier::RegisterStartDelegate(animator, [&](float length) { heard.push_back(length); });
  // The minus sign tells the two delegates apart and shows that they are called in the order they
  // were registered.
  RootMotionNotifier::RegisterStartDelegate(animator, [&](float length) { heard.push_back(-length); });
  int ends = 0;
  RootMotionNotifier::RegisterEndDelegate(animator, [&] { ++ends; });
  animator->SetBool("walk", true);
  Frame(0.1f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, -0.5f}));
  // The state is entered and advanced in the same frame: 0.1 s of a 0.5 s state is 0.2.
  EXPECT_NEAR(listener->last, 0.2f, 1e-5f);
  animator->SetBool("walk", false);
  Frame(0.1f);
  EXPECT_EQ(ends, 1);

  // Removal goes by animator, not by delegate, so the count stays at 2 when the state is entered
  // again.
  RootMotionNotifier::UnRegisterStartDelegate(animator);  // drops both
  animator->SetBool("walk", true);
  Frame(0.1f);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CharacterAnimationTest, OtherStateBehavioursClearTheirParametersAndFlags) {
  int ended = 0;
  NotifyEndOfAnim::endDelegate = [&] { ++ended; };
  // Passing through this state and on to Idle calls the end delegate exactly once.
  animator->Play("LadderUpIdle");
  animator->Play("Idle");
  EXPECT_EQ(ended, 1);

  LocoStepAnimParams current;
  // Four of the parameters are set to true first, so that the clearing on the way into Stumble is
  // visible.
  Anim::SetStepAnimParams(animator, current, LocoStepAnimParams(F::Stairs, F::Ladder, true, true));
  animator->SetTrigger("reset");
  Frame();
  EXPECT_EQ(animator->currentStateName(), "Stumble");
  EXPECT_EQ(LocoStepAnimParams(*animator), LocoStepAnimParams());
}

}  // namespace
