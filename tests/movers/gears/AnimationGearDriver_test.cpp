/*
 * Checks how an input mover's place becomes a clip time, and how that time poses an animated
 * object. Door() builds the driven object around an Input() mover; the tests then place the input
 * directly. GetAnimationTime() gives the time computed from the input, animationTime() the time
 * reached after lazy following, and LeafAngle() the pose that was sampled. The last test does the
 * same through an Animator, where the normalised time of a state takes the place of seconds.
 */
#include "movers/gears/AnimationGearDriver.h"

#include <cmath>
#include <memory>

#include "engine/content/Assets.h"
#include "movers/gears/AnimatorGearDriver.h"
#include "movers/support/MoverFixture.h"

namespace {

// A door whose leaf swings from 0 to -100 degrees over a clip of two seconds, geared to an input mover.
class AnimationGearDriverTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    swing.name = "Swing";
    swing.SetCurve("Leaf", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, -100.0f));
  }

  AnimationGearDriver* Door(Mover* input, bool withAnimation = true, bool withClip = true) {
    GameObject* door = Make("Door");
    leaf = Make("Leaf", door);
    // Activation is held back until the input and the clip are set, so the gear does not wake half
    // configured.
    door->SetActive(false);
    if (withAnimation) {
      auto* animation = door->AddComponent<Animation>();
      animation->playAutomatically = false;
      if (withClip) animation->clip = &swing;
    }
    auto* gear = door->AddComponent<AnimationGearDriver>();
    gear->moverInput = input;
    door->SetActive(true);
    Frame();  // starts: the input's motion type is taken
    return gear;
  }
  Mover* Input(bool rotates, const std::function<void(Mover&)>& configure = nullptr) {
    return MakeMover("Input", Vector3::zero, [&](Mover& m) {
      if (rotates) m.limits.motionType = MoverLimits::MotionType::Rotate;
      if (configure) configure(m);
    });
  }
  // Folds a reading above 180 to its negative equal, so that 335 compares as -25.
  float LeafAngle() const {
    const float y = leaf->transform()->localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }

  AnimationClip swing;
  GameObject* leaf = nullptr;
};

TEST_F(AnimationGearDriverTest, TheInputsPlaceInItsRangeGivesTheClipTime) {
  struct Row {
    const char* name;
    bool rotates;
    float input;
    std::function<void(AnimationGearDriver&)> configure;
    float expected;
    std::function<void(Mover&)> configureInput = nullptr;
  };
  // The share of the input's range is multiplied by the clip's two seconds. Turning 45 of 360
  // gives 0.25 s, and 45 of 180 gives 0.5 s. The slides run from -5 to 5, so 2.5 is a share of
  // 0.75 and gives 1.5 s, or 0.5 s reversed. At 5 a gearing factor of 2 asks for 4 s, which is
  // held at 2 s unless the animation cycles. A range of 0.5 to 1.5 at half way gives 0.5 + 0.5 * 1
  // = 1 s.
  const Row rows[] = {
      {"a rotating input at 45 of a free turn", true, 45.0f, nullptr, 0.25f},
      {"a rotating input within limits of 180", true, 45.0f, nullptr, 0.5f,
       [](Mover& m) { m.limits.limitRotation = true, m.limits.minAngle = 0.0f, m.limits.maxAngle = 180.0f; }},
      {"a sliding input half way", false, 0.0f, nullptr, 1.0f},
      {"a range of the clip", false, 0.0f, [](AnimationGearDriver& g) { g.rangeStart = 0.5f, g.rangeEnd = 1.5f; },
       1.0f},
      {"a range the wrong way round is the whole clip", false, 2.5f,
       [](AnimationGearDriver& g) { g.rangeStart = 1.5f, g.rangeEnd = 0.5f; }, 1.5f},
      {"reversed", false, 2.5f, [](AnimationGearDriver& g) { g.isReverse = true; }, 0.5f},
      {"geared past the end is held there", false, 5.0f, [](AnimationGearDriver& g) { g.gearingFactor = 2.0f; }, 2.0f},
      {"geared past the end cycles on", false, 5.0f,
       [](AnimationGearDriver& g) { g.gearingFactor = 2.0f, g.cycleAnimation = true; }, 4.0f},
      {"with an offset", false, -5.0f, [](AnimationGearDriver& g) { g.offset = 0.25f; }, 0.25f},
  };
  // No frame runs between placing the input and asking for the time, so the answer has to come
  // from the mover's present place and not from a value stored in the last frame.
  for (const Row& row : rows) {
    Mover* input = Input(row.rotates, row.configureInput);
    AnimationGearDriver* gear = Door(input);
    if (row.configure) row.configure(*gear);
    if (row.rotates)
      input->rotator.SetRotationToAngle(row.input);
    else
      input->translator.SetDisplacement(row.input);
    EXPECT_FLOAT_EQ(gear->GetAnimationTime(), row.expected) << row.name;
  }
}

TEST_F(AnimationGearDriverTest, AnInputRangeOfZeroSizeStandsAtTheStartOfTheClip) {
  for (bool rotates : {false, true}) {
    Mover* input = Input(rotates, [](Mover& m) {
      // Equal limits would make the share 0 / 0, and the resulting NaN would pass on into the
      // leaf's rotation. Both kinds of limit are collapsed, so the same setup serves the sliding
      // and the rotating input.
      m.limits.minDisplacement = m.limits.maxDisplacement = 2.0f;
      m.limits.limitRotation = true;
      m.limits.minAngle = m.limits.maxAngle = 30.0f;
    });
    AnimationGearDriver* gear = Door(input);
    const float time = gear->GetAnimationTime();
    EXPECT_FALSE(std::isnan(time));
    EXPECT_EQ(time, 0.0f) << rotates;
    Frame();
    EXPECT_FALSE(std::isnan(LeafAngle()));
  }
}

TEST_F(AnimationGearDriverTest, TheLeafFollowsTheInputEveryFrameAndLazilyWhenAsked) {
  Mover* input = Input(true);
  AnimationGearDriver* gear = Door(input);
  input->rotator.SetRotationToAngle(90.0f);  // a notch: it stays there
  Frame();
  EXPECT_NEAR(LeafAngle(), -25.0f, 1e-3f);  // 0.5 s of 2

  // A factor of 0.5 closes half of the remaining gap in a frame: from 0.5 s towards 1.5 s it
  // reaches 1.0, then 1.25.
  gear->SetLazyFollowFactor(0.5f);
  input->rotator.SetRotationToAngle(270.0f);  // 1.5 s
  Frame();
  EXPECT_NEAR(gear->animationTime(), 1.0f, 1e-4f);
  Frame();
  EXPECT_NEAR(gear->animationTime(), 1.25f, 1e-4f);
  // Used as it stands, 7 would overshoot to 1.25 + 7 * 0.25 = 3 s; the expected 1.5 s shows that
  // it is capped at 1.
  gear->SetLazyFollowFactor(7.0f);  // above 1 follows at once
  Frame();
  EXPECT_NEAR(gear->animationTime(), 1.5f, 1e-4f);
}

TEST_F(AnimationGearDriverTest, WithoutAnAnimationOrAClipItLogsEveryFrameAndSamplesNothing) {
  struct Row {
    bool withAnimation;
    const char* message;
  };
  for (const Row& row : {Row{false, "doesn't have an animationOutput animation"},
                         Row{true, "that doesn't have a default animation. Please set the default animation"}}) {
    LogCapture log;
    Mover* input = Input(false);
    Door(input, row.withAnimation, false);
    // Door() has already run one frame and logged in it, so the count starts from here and three
    // more frames must add exactly three.
    const std::size_t before = log.Count(LogLevel::Error, row.message);
    EXPECT_GE(before, 1u);
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, row.message), before + 3) << row.message;
    EXPECT_EQ(LeafAngle(), 0.0f);
  }
}

TEST_F(AnimationGearDriverTest, AnAnimatorGearSetsTheNormalisedTimeOfTheCurrentState) {
  auto controller = std::make_unique<AnimatorController>();
  controller->states = {AnimatorStateData{"Scrub", "LowerPlinth", 3.0f, false, 0.0f, {}}};
  auto* asset = static_cast<AnimatorController*>(Assets::Add("Anim/Scrub", std::move(controller)));
  GameObject* walker = Make("Walker");
  auto* animator = walker->AddComponent<Animator>();
  animator->SetController(asset);
  Mover* input = Input(false);
  auto* gear = walker->AddComponent<AnimatorGearDriver>();
  gear->moverInput = input;
  Frame();
  EXPECT_EQ(gear->animator.get(), animator);  // its own object's
  // The slide runs from -5 to 5, so -2.5 is (-2.5 + 5) / 10 = 0.25 of the range.
  input->translator.SetDisplacement(-2.5f);   // a quarter of the way
  Frame();
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);

  // Without an animator it does nothing, and logs nothing.
  LogCapture log;
  // With the animator taken away the 0.8 has nowhere to go, so the state keeps the 0.25 it was
  // given before.
  gear->animator = nullptr;
  gear->SetAnimationTime(0.8f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-5f);
}

}  // namespace
