// The animation behaviours drive only the step-path locomotion: on the simple one each says so once and
// finishes, so whoever waits for it goes on.
#include "characters/ai/AIWalkerCharacter.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/support/CharacterFixture.h"

namespace {

using Status = AIBehaviour::Status;

class AnimationKindsTest : public CharacterFixture {};

TEST_F(AnimationKindsTest, OnTheSimpleLocomotionEachAnimationBehaviourLogsOnceAndFinishes) {
  UseIsometricCamera();
  AddNav();
  GameObject* body = Make("Creature");
  auto* loco = body->AddComponent<CharacterLocomotion>();
  auto* walker = body->AddComponent<AIWalkerCharacter>();
  walker->baseCharLocomotion = loco;
  walker->useNavInput = false;
  Flat({0, 0, 0});
  Frame();
  engine::LogCapture log;
  for (int round = 0; round < 2; ++round) {
    Routine played = walker->PlayAnimation(CharacterClip{"Wave", 1.0f}, false);
    // The walker's routine ends on its first run: the behaviour it waits for has already finished.
    EXPECT_FALSE(played.MoveNext()) << round;
    EXPECT_EQ(walker->playAnimBehaviour()->status(), Status::Finished);
    walker->StartScrubAnimation(CharacterClip{"Lower", 1.0f});
    EXPECT_EQ(walker->scrubAnimBehaviour()->status(), Status::Finished);
    walker->Kneel();
    EXPECT_EQ(walker->plinthBehaviour()->status(), Status::Finished);
  }
  // Once per behaviour, however often it is asked.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u) << log.Dump();
  // Nothing holds the selection: a walk still goes.
  Frame();
  EXPECT_EQ(walker->rootBehaviour()->currentBehaviour(), nullptr);
}

}  // namespace
