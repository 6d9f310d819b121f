/*
 * Checks how two movers drive a character's kneeling and rising around a plinth. The fixture makes
 * the walker and both movers before the first frame, in which the plinth component finds the
 * walker and creates its gear. The gear turns a mover's position into animation time, while the
 * walker's scrub behaviour holds the clip being shown. Clip and mover have to change together, so
 * the second test checks the pair after each switch.
 */
#include "characters/sensors/PlinthCharBuildAnimator.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/support/CharacterFixture.h"
#include "movers/gears/AnimatorGearDriver.h"
#include "movers/mover/Mover.h"

namespace {

// The walker on one face with its animator, two sliders (build and explode), and the plinth animator.
class PlinthCharBuildAnimatorTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    NavFace* face = Flat({0, 0, 0});
    SubtractedCharacterLocomotion* loco = AddWalker("Walker", face->worldPosition, true);
    walker = loco->gameObject()->AddComponent<AIWalkerCharacter>();
    walker->baseCharLocomotion = loco;
    build = Make("Build")->AddComponent<Mover>();
    explode = Make("Explode")->AddComponent<Mover>();
    plinth = Make("Plinth")->AddComponent<PlinthCharBuildAnimator>();
    plinth->buildMover = build;
    plinth->explodeMover = explode;
    plinth->lowerPlinthAnimation = CharacterClip{"LowerPlinth", 2.0f};
    plinth->raisePlinthAnimation = CharacterClip{"RaisePlinth", 2.0f};
    Frame();
  }
  LogCapture quiet;  // the fixture controller is no override: clip swaps are refused with a message

  AIWalkerCharacter* walker = nullptr;
  Mover* build = nullptr;
  Mover* explode = nullptr;
  PlinthCharBuildAnimator* plinth = nullptr;
};

TEST_F(PlinthCharBuildAnimatorTest, ItFindsTheWalkerAndAddsADisabledAnimatorGear) {
  // The fixture never assigns the walker, so the component must have found it by itself.
  EXPECT_EQ(plinth->walkerCharacter.get(), walker);
  EXPECT_EQ(plinth->characterAnimator.get(), animator);
  AnimatorGearDriver* gear = plinth->gearDriver();
  ASSERT_NE(gear, nullptr);
  // The gear lives on the plinth's object but drives the walker's animator.
  EXPECT_EQ(gear->gameObject(), plinth->gameObject());
  EXPECT_EQ(gear->animator.get(), animator);
  EXPECT_FALSE(gear->enabled());
}

TEST_F(PlinthCharBuildAnimatorTest, TheBuildMoverScrubsTheLoweringClipUntilThePlinthIsBuilt) {
  plinth->StartGearedAnimation();
  AnimatorGearDriver* gear = plinth->gearDriver();
  EXPECT_TRUE(gear->enabled());
  EXPECT_EQ(gear->moverInput.get(), build);
  EXPECT_EQ(walker->scrubAnimBehaviour()->status(), AIBehaviour::Status::Running);
  EXPECT_EQ(walker->scrubAnimBehaviour()->currentClip().name, "LowerPlinth");

  build->translator.SetDisplacement(0.0f);  // half way along -5..5
  Frame();
  // The time is a fraction of the mover's travel: (0 - -5) / 10 = 0.5.
  EXPECT_NEAR(gear->animationTime(), 0.5f, 1e-5f);

  plinth->StartExplode();
  // The switch happens while the gear is running, without a new call to StartGearedAnimation.
  EXPECT_EQ(gear->moverInput.get(), explode);
  EXPECT_EQ(walker->scrubAnimBehaviour()->currentClip().name, "RaisePlinth");
  plinth->SwitchGearingAnimation();
  EXPECT_EQ(gear->moverInput.get(), build);
  EXPECT_EQ(walker->scrubAnimBehaviour()->currentClip().name, "LowerPlinth");

  plinth->PlinthBuild();
  EXPECT_FALSE(gear->enabled());
  EXPECT_EQ(walker->scrubAnimBehaviour()->status(), AIBehaviour::Status::Finished);
  // Kneeling runs in a behaviour of its own, started after the scrubbing has finished.
  plinth->Kneel();
  EXPECT_EQ(walker->plinthBehaviour()->status(), AIBehaviour::Status::Running);
}

}  // namespace
