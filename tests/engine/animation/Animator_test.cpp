/*
 * Runs an Animator on the Walker controller from the fixture content and checks its current state,
 * its parameters and what a state behaviour hears. Parameters set by a test lead to a transition
 * in the next Frame, whereas Play switches at once. Types and content root have to be in place
 * before the controller is loaded, so SetUp does them in that order.
 */
#include "engine/animation/Animator.h"

#include "engine/content/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// No test holds a pointer to the behaviour, so its events come out through this global. It
// outlives the fixture and has to be cleared for each test.
std::vector<std::string> g_events;

class CountingBehaviour : public StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
    g_events.push_back("enter " + std::to_string(info.length));
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
    // The cut applies to the number alone, and to_string writes six decimals: 0.250000 becomes
    // "0.25".
    g_events.push_back("exit " + std::to_string(info.normalizedTime).substr(0, 4));
  }
  int updates = 0;
};

class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    RegisterEngineTypes();
    TypeRegistry::Get().Register<CountingBehaviour>("CountingBehaviour");
    ContentRoot::Set(std::string(BRISEL_FIXTURES_DIR) + "/content");
    animator = Make("Hero")->AddComponent<Animator>();
    animator->runtimeAnimatorController = Assets::Load<RuntimeAnimatorController>("Anim/Walker");
    ASSERT_NE(animator->runtimeAnimatorController.get(), nullptr);
  }
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStatePlaysAndBehavioursHearEnterWithTheLength) {
  Frames(5, 0.1f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(g_events, std::vector<std::string>{"enter 2.000000"});
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // Five frames of 0.1 s are 0.5 s of a 2 s clip, hence 0.25.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("animSpeed"), 1.0f);
}

TEST_F(AnimatorTest, BoolsMoveBetweenStatesAndTriggersAreConsumedByTheTransitionTheyFire) {
  Frame();
  animator->SetBool("walk", true);
  Frame();
  EXPECT_EQ(animator->currentStateName(), "Walk");
  animator->SetTrigger("reset");
  Frame();
  EXPECT_EQ(animator->currentStateName(), "Stumble");
  // A trigger can be read like a bool; it is false again once its transition has fired.
  EXPECT_FALSE(animator->GetBool("reset"));
  // Stumble leaves by its exit time (0.25 s of clip).
  animator->SetBool("walk", false);
  // 0.4 s is enough to pass the exit time. walk was cleared first, because with it still true Idle
  // would move on to Walk again.
  Frames(20, 0.02f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->enteredStates(), (std::vector<std::string>{"Idle", "Walk", "Stumble", "Idle"}));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndRecordsWrites) {
  Frame();
  animator->Play("Walk", 0, 0.5f);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  // Drops what was recorded before, so the count of two covers just the next two calls. The second
  // goes by hash and must be recorded as well.
  animator->ClearWrites();
  animator->SetBool("walk", true);
  animator->SetTrigger(Animator::StringToHash("reset"));
  ASSERT_EQ(animator->writes().size(), 2u);
  EXPECT_EQ(animator->writes()[1].kind, AnimatorParameterKind::Trigger);
  LogCapture capture;
  animator->SetBool("missing", true);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST_F(AnimatorTest, OverrideControllerReplacesClipLengthsAndSwappingRebinds) {
  Frame();
  animator->SetBool("walk", true);
  auto* fast = Assets::Load<RuntimeAnimatorController>("Anim/WalkerFast");
  animator->SetController(fast);
  EXPECT_FALSE(animator->GetBool("walk"));  // parameters back to their defaults
  // Set again because the swap reset it. The same condition still leads to Walk, so the override
  // changes the clip and keeps the transitions.
  animator->SetBool("walk", true);
  Frame();
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.25f);
}

}  // namespace
