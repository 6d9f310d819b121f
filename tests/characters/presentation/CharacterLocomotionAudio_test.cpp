/*
 * Checks the footstep sounds that follow a walker: a surface switch for the face it stands on, and
 * start and stop events for walking, stairs and ladders. Within a step the sound changes at
 * halfway, where the walker's face changes. The tests compare the calls recorded by the audio
 * engine, in order, and clear them with Reset where only later calls matter. Muting and a missing
 * locomotion are covered too.
 */
#include "characters/presentation/CharacterLocomotionAudio.h"

#include <string>
#include <vector>

#include "characters/support/CharacterFixture.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

using Audio = NavFace::NavAudioType;
using Link = NavEdgeLink::NavLinkType;

// A Deck face a, with a Leaves face b to its right, a Deck face c to its left and stairs climbing from its
// front edge. The walker steps at two steps a second.
class FootstepTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    a = Flat({0, 0, 0});
    b = Flat({3, 0, 0});
    c = Flat({-3, 0, 0});
    a->navAudioType = c->navAudioType = Audio::Deck;
    b->navAudioType = Audio::Leaves;
    stairs = faces.emplace_back(std::make_unique<NavFace>()).get();
    stairs->UpdatePositionAndRotation({0, 0.5f, 1.0f}, Quaternion::Euler(0, 180, 0));
    stairs->SetupAsStairs();
    nav->RegisterNavFace(stairs);
    walker = AddWalker("Walker", {0, 0, 0}, true);
    // Each 0.1 s frame therefore moves a step on by 0.2, from its first frame on.
    walker->moveSpeed = 2.0f;
    audio = walker->gameObject()->AddComponent<CharacterLocomotionAudio>();
    audio->walkStartEvent = "walk_start";
    audio->walkStopEvent = "walk_stop";
    audio->ladderUpStartEvent = "ladder_up_start";
    audio->ladderUpStopEvent = "ladder_up_stop";
    audio->ladderDownStartEvent = "ladder_down_start";
    audio->ladderDownStopEvent = "ladder_down_stop";
    audio->stairsUpStartEvent = "stairs_up_start";
    audio->stairsUpStopEvent = "stairs_up_stop";
    audio->stairsDownStartEvent = "stairs_down_start";
    audio->stairsDownStopEvent = "stairs_down_stop";
    Frame();
    HandLink(*nav, a->edges[kRight], b->edges[kLeft]);
    HandLink(*nav, a->edges[kLeft], c->edges[kRight]);
    HandLink(*nav, a->edges[kFront], stairs->edges[0], Link::Stairs);
  }
  static std::vector<std::string> Switches() {
    std::vector<std::string> states;
    for (const auto& call : engine::AudioEngine::CallsOf(engine::AudioCall::Kind::SetSwitch)) {
      // Sits in the helper so that each recorded switch is checked for its group, while the caller
      // compares only the states.
      EXPECT_EQ(call.name, "fs_surface_type");
      states.push_back(call.state);
    }
    return states;
  }
  static std::vector<std::string> Posted() { return engine::AudioEngine::PostedEvents(); }
  static const std::vector<std::string>& AllStops() {
    static const std::vector<std::string> stops{"walk_stop", "ladder_up_stop", "ladder_down_stop", "stairs_up_stop",
                                                "stairs_down_stop"};
    return stops;
  }

  NavFace *a, *b, *c, *stairs;
  SubtractedCharacterLocomotion* walker = nullptr;
  CharacterLocomotionAudio* audio = nullptr;
};

TEST_F(FootstepTest, TheSurfaceSwitchIsSetOnTheFirstPassThenOncePerStepAtHalfwayBetweenDifferentSurfaces) {
  EXPECT_EQ(Switches(), std::vector<std::string>{"Deck"});
  struct Row {
    NavFace* to;
    std::vector<std::string> switches;
  };
  // Deck to Leaves sends one switch; Deck to Deck sends none, as the surface stays the same.
  for (const Row& row : {Row{b, {"Leaves"}}, Row{c, {}}}) {
    walker->Teleport(a, Quaternion::identity);
    Frame(0.1f);
    // Drops the calls of the teleport back to a, which after the first row changes the surface
    // from Leaves to Deck.
    engine::AudioEngine::Reset();
    walker->QueuePath(PathOf(a, row.to));
    Frames(2, 0.1f);  // 0.4
    EXPECT_TRUE(Switches().empty());
    Frame(0.1f);  // 0.6
    EXPECT_EQ(Switches(), row.switches);
    Frames(6, 0.1f);
    EXPECT_EQ(Switches(), row.switches);
    EXPECT_FALSE(walker->isMoving());
  }
}

TEST_F(FootstepTest, TurningOntoStairsSwapsTheEventsInOnePassAndStoppingStopsThemAll) {
  walker->QueuePath(PathOf(a, stairs, 15));
  ASSERT_EQ(walker->currentStep().end.face, stairs);
  Frame(0.1f);
  EXPECT_EQ(Posted(), std::vector<std::string>{"walk_start"});
  Frames(2, 0.1f);  // past halfway: on the stairs, climbing
  // The stop of the old sound comes before the start of the new one, so the two do not overlap.
  EXPECT_EQ(Posted(), (std::vector<std::string>{"walk_start", "walk_stop", "stairs_up_start"}));
  Frames(4, 0.1f);
  ASSERT_FALSE(walker->isMoving());
  std::vector<std::string> expected{"walk_start", "walk_stop", "stairs_up_start"};
  // Stopping posts the stop event of each kind, in this fixed order, and not just that of the
  // stairs sound that was playing.
  expected.insert(expected.end(), AllStops().begin(), AllStops().end());
  EXPECT_EQ(Posted(), expected);
}

TEST_F(FootstepTest, MutingWhileWalkingStopsEverythingAndUnmutingStartsTheCurrentSoundAgain) {
  walker->QueuePath(PathOf(a, b));
  Frame(0.1f);
  engine::AudioEngine::Reset();
  audio->SetMute(true);
  EXPECT_EQ(Posted(), AllStops());
  audio->SetMute(true);  // no change: nothing posted
  // Progress goes from 0.2 to 0.8 here, past the halfway point where the Leaves switch would
  // otherwise be sent.
  Frames(3, 0.1f);       // muted passes post nothing, not even the surface switch
  EXPECT_EQ(Posted(), AllStops());
  EXPECT_TRUE(Switches().empty());
  ASSERT_TRUE(walker->isMoving());
  engine::AudioEngine::Reset();
  audio->SetMute(false);
  // Comes from the SetMute call itself, since no frame has run after it.
  EXPECT_EQ(Posted(), std::vector<std::string>{"walk_start"});
  EXPECT_FALSE(audio->mute());
}

TEST_F(FootstepTest, WithoutAStepPathLocomotionItLogsAndStaysSilent) {
  LogCapture capture;
  auto* lonely = Make("Lonely")->AddComponent<CharacterLocomotionAudio>();
  lonely->walkStartEvent = "walk_start";
  engine::AudioEngine::Reset();
  Frames(2);
  // Two frames give one error, so the missing locomotion is reported once and not per frame.
  EXPECT_EQ(capture.Count(LogLevel::Error, "step-path locomotion"), 1u);
  lonely->SetMute(true);
  lonely->SetMute(false);
  // Muting may still post stop events, so only the start event is ruled out.
  for (const std::string& event : Posted()) EXPECT_NE(event, "walk_start");
}

}  // namespace
