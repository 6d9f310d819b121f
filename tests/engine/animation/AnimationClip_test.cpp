/*
 * Checks how a clip turns named curves into changes of an object. Each curve has a target path,
 * empty for the object itself, and a property name; sampling evaluates the curves at a time and
 * writes the results to transforms or to a renderer's overrides. Times outside the clip are folded
 * by its wrap mode, and its length comes from the keys unless it was set beforehand.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class AnimationClipTest : public EngineTest {
 protected:
  // x rises from 0 to 2 over two seconds in a straight line.
  static void MakeSlide(AnimationClip& clip) {
    clip.name = "Slide";
    // Value and time are equal along this line, so the tests can compare x with the time directly.
    clip.SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f));
  }
};

TEST_F(AnimationClipTest, SamplesItsCurvesAtExactTimes) {
  AnimationClip clip;
  MakeSlide(clip);
  EXPECT_FLOAT_EQ(clip.length, 2.0f);  // the last key, as nothing was authored
  GameObject* object = Make("Object");
  object->transform()->SetLocalPosition({0.0f, 7.0f, 0.0f});
  for (float t : {0.0f, 0.5f, 1.0f, 1.75f, 2.0f}) {
    clip.SampleAnimation(object, t);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, t) << t;
    EXPECT_FLOAT_EQ(object->transform()->localPosition().y, 7.0f);  // not animated: left alone
  }
}

TEST_F(AnimationClipTest, WrapModesFoldTheTimeIntoTheClip) {
  struct Case {
    WrapMode mode;
    float time;
    float expected;
  };
  // The length is 2. Loop takes -0.5 to 1.5, counting back from the end. PingPong repeats every 4
  // seconds: 2.5 is on the way back, 4 - 2.5 = 1.5, and 4.5 is 0.5 into the next round.
  const Case cases[] = {
      {WrapMode::Once, -1.0f, 0.0f},        {WrapMode::Once, 3.0f, 2.0f},     {WrapMode::Default, 2.5f, 2.0f},
      {WrapMode::ClampForever, 9.0f, 2.0f}, {WrapMode::Loop, 2.5f, 0.5f},     {WrapMode::Loop, 4.0f, 0.0f},
      {WrapMode::Loop, -0.5f, 1.5f},        {WrapMode::PingPong, 2.5f, 1.5f}, {WrapMode::PingPong, 4.5f, 0.5f},
      {WrapMode::PingPong, -0.5f, 0.5f},    {WrapMode::PingPong, 3.0f, 1.0f},
  };
  AnimationClip clip;
  MakeSlide(clip);
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(clip.WrapTime(c.time, c.mode), c.expected) << static_cast<int>(c.mode) << " at " << c.time;
}

TEST_F(AnimationClipTest, AClipOfLengthZeroSamplesItsFirstKeysInEveryModeWithoutNaN) {
  AnimationClip clip;
  // A single key at time 0 makes the length 0, where folding by a plain remainder would yield NaN.
  clip.SetCurve("", "localPosition.y", AnimationCurve{Keyframe(0.0f, 4.0f)});
  ASSERT_EQ(clip.length, 0.0f);
  GameObject* object = Make("Object");
  for (WrapMode mode : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever}) {
    // NaN as a time must come out as 0 too, and 1e9f stands for a time far past the end.
    for (float t : {-1.0f, 0.0f, 0.5f, 1e9f, NAN}) {
      EXPECT_EQ(clip.WrapTime(t, mode), 0.0f);
      clip.wrapMode = mode;
      clip.SampleAnimation(object, t);
      EXPECT_EQ(object->transform()->localPosition().y, 4.0f);
    }
  }
}

TEST_F(AnimationClipTest, EulerCurvesOfOneTargetApplyTogetherToDescendantsByPath) {
  AnimationClip clip;
  clip.SetCurve("Frame/Leaf", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f));
  clip.SetCurve("Frame/Leaf", "localEulerAngles.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 30.0f));
  clip.SetCurve("Missing", "localScale.x", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f));
  GameObject* root = Make("Door");
  GameObject* leaf = Make("Leaf", Make("Frame", root));
  clip.SampleAnimation(root, 0.5f);
  // Halfway, x is 15 and y is 45. Both must go into one rotation, although they are separate
  // curves and y was added first.
  EXPECT_TRUE(leaf->transform()->localRotation() == Quaternion::Euler(15.0f, 45.0f, 0.0f));
  EXPECT_TRUE(root->transform()->localScale() == Vector3::one);  // a missing target is skipped
}

TEST_F(AnimationClipTest, MaterialValuesGoToTheRendererOverridesAndLeaveTheSharedMaterialAlone) {
  Material shared(Shader::Find("Test/Flat"));
  shared.SetColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
  GameObject* object = Make("Lamp");
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(&shared);
  AnimationClip clip;
  clip.SetCurve("", "material._Color.a", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
  clip.SetCurve("", "material._Glow", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
  clip.SampleAnimation(object, 0.25f);
  // At 0.25 alpha has gone from 1 to 0.75. It is the one animated channel, so red, green and blue
  // must be filled in from the shared material.
  EXPECT_TRUE(renderer->propertyBlock().GetColor("_Color") == Color(0.1f, 0.2f, 0.3f, 0.75f));
  EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Glow"), 0.5f);
  EXPECT_TRUE(shared.color() == Color(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(AnimationClipTest, UnknownPropertiesAreLoggedAndSkipped) {
  LogCapture log;
  AnimationClip clip;
  clip.name = "Odd";
  // As the loader leaves it: fields applied, then told.
  clip.curves = {{"", "localPosition.q", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)},
                 {"", "colour", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)}};
  // Needed because the curves were assigned directly and did not pass through SetCurve; the errors
  // counted next, one per bad name, are logged by now.
  clip.OnLoaded();
  EXPECT_EQ(log.Count(LogLevel::Error, "unknown property"), 2u);
  GameObject* object = Make("Object");
  clip.SampleAnimation(object, 1.0f);
  EXPECT_TRUE(object->transform()->localPosition() == Vector3::zero);
}

TEST_F(AnimationClipTest, AnAuthoredLengthIsKeptWhenCurvesChange) {
  AnimationClip clip;
  // Set before a curve is added, which marks the length as authored; the shorter curve must not
  // pull it down to 1.
  clip.length = 3.0f;
  clip.SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(clip.length, 3.0f);
  AnimationClip derived;
  derived.SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  // Without an authored length the latest last key decides, here 4 over the first curve's 1.
  derived.SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 1.0f));
  EXPECT_FLOAT_EQ(derived.length, 4.0f);
}

}  // namespace
