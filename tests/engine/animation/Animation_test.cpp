/*
 * Drives an Animation component through frames and reads the result back from the door's y
 * rotation. The fixture shares two clips built in code, and Swing runs from 0 to 90 degrees in one
 * second, so within that second the expected angle is 90 times the clip time. Tests either let
 * time pass with Frames or set a state's time and call Sample, which poses the object with no
 * frame in between.
 */
#include "engine/animation/Animation.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

class AnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    swing.name = "Swing";
    swing.SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f));
    lift.name = "Lift";
    lift.SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    door = Make("Door");
    animation = door->AddComponent<Animation>();
    // The default clip is not repeated in the list, yet the component reports two clips: the
    // default one gets a state just as the listed ones do.
    animation->clip = &swing;
    animation->clips = {&lift};
  }
  float Angle() const { return door->transform()->localEulerAngles().y; }

  AnimationClip swing;
  AnimationClip lift;
  GameObject* door = nullptr;
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, StatesAreNamedAfterTheirClipsAndPlayInTheAnimationPass) {
  EXPECT_EQ(animation->GetClipCount(), 2);
  ASSERT_NE(animation->GetState("Lift"), nullptr);
  EXPECT_EQ(animation->GetState("Nothing"), nullptr);
  ASSERT_TRUE(animation->Play());
  EXPECT_TRUE(animation->IsPlaying("Swing"));
  // 15 frames of 1/60 s make 0.25 s, a quarter of the clip: 90 * 0.25 = 22.5 degrees.
  Frames(15, 1.0f / 60.0f);
  EXPECT_NEAR(Angle(), 22.5f, 1e-3f);
  EXPECT_NEAR((*animation)["Swing"]->normalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimationTest, AOnceStateStopsAtItsEndKeepingTheEndPose) {
  animation->Play("Swing");
  // About 1.17 s, past the end of the clip. Without the stop at the end the angle would go on to
  // 105.
  Frames(70, 1.0f / 60.0f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(Angle(), 90.0f, 1e-3f);
  EXPECT_EQ((*animation)["Swing"]->time, 0.0f);  // rewound for the next play
}

TEST_F(AnimationTest, LoopingStatesRunOnAndBackwardsStatesEndAtTheStart) {
  swing.wrapMode = WrapMode::Loop;
  animation->Play("Swing");
  Frames(75, 1.0f / 60.0f);  // 1.25 s
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_NEAR((*animation)["Swing"]->time, 1.25f, 1e-4f);
  // The state's time counts on past the length and only the pose wraps: 1.25 s shows the angle at
  // 0.25 s.
  EXPECT_NEAR(Angle(), 22.5f, 1e-2f);

  // The mode changes on the clip while its state is playing and must take effect without another
  // Play.
  swing.wrapMode = WrapMode::Default;  // the component's mode, else Once
  AnimationState* state = (*animation)["Swing"];
  state->time = 1.0f;
  state->speed = -2.0f;
  // From 1.0 at speed -2 the start is reached after 0.5 s, which is 30 frames; five more leave a
  // margin.
  Frames(35, 1.0f / 60.0f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
}

TEST_F(AnimationTest, PlayingOneStateStopsTheOthers) {
  animation->Play("Lift");
  animation->Play("Swing", PlayMode::StopAll);
  EXPECT_FALSE(animation->IsPlaying("Lift"));
  EXPECT_TRUE(animation->IsPlaying("Swing"));
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, SampleAppliesPlayingStatesAtTheirTimeAndWeightZeroAppliesNothing) {
  AnimationState* state = (*animation)["Swing"];
  animation->Play("Swing");
  state->time = 0.5f;
  animation->Sample();
  EXPECT_NEAR(Angle(), 45.0f, 1e-3f);
  // At time 1.0 the pose would be 90 degrees. That the angle stays at 45 shows that a weightless
  // state writes nothing, instead of resetting the pose.
  state->weight = 0.0f;
  state->time = 1.0f;
  animation->Sample();
  EXPECT_NEAR(Angle(), 45.0f, 1e-3f);
}

TEST_F(AnimationTest, ADefaultClipSetLaterGetsItsStateAndAMissingStateIsLogged) {
  AnimationClip other;
  other.name = "Other";
  animation->clip = &other;
  EXPECT_NE(animation->GetState("Other"), nullptr);
  LogCapture log;
  EXPECT_FALSE(animation->Play("Ghost"));
  EXPECT_EQ(log.Count(LogLevel::Error, "no state named \"Ghost\""), 1u);
}

TEST_F(AnimationTest, PlaysItsDefaultClipWhenEnabledUnlessTold) {
  GameObject* a = Make("A");
  // The object is inactive while the component is set up, so enabling comes after the clip and
  // playAutomatically have their values.
  a->SetActive(false);
  auto* automatic = a->AddComponent<Animation>();
  automatic->clip = &lift;
  a->SetActive(true);
  EXPECT_TRUE(automatic->IsPlaying("Lift"));
  GameObject* b = Make("B");
  b->SetActive(false);
  auto* manual = b->AddComponent<Animation>();
  manual->clip = &lift;
  manual->playAutomatically = false;
  b->SetActive(true);
  EXPECT_FALSE(manual->isPlaying());
}

}  // namespace
