/*
 * Locks and unlocks a mover and checks three results on its handles: the open flag, the grip's
 * height and the audio events posted. Handles() hangs a controller and a Grip child under the
 * mover, and both clips key the Grip's local y, so GripY() shows which pose was sampled last, 0
 * for open and -1 for closed. The posted events are held in static audio state shared between
 * tests, so the fixture resets it before and after each one.
 */
#include "movers/feedback/MoverHandleController.h"

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "movers/support/MoverFixture.h"
#include "presentation/audio/AudioEventManager.h"

namespace {

// A mover whose handle child sinks by one unit when it closes and rises again when it opens, each in 0.25 s.
class MoverHandleControllerTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
    AudioEngine::Reset();
    AudioEventManager::ResetState();
    open.name = "HandlesOpen";
    open.SetCurve("Grip", "localPosition.y", AnimationCurve::Linear(0.0f, -1.0f, 0.25f, 0.0f));
    close.name = "HandlesClose";
    close.SetCurve("Grip", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 0.25f, -1.0f));
  }
  void TearDown() override {
    MoverFixture::TearDown();
    AudioEngine::Reset();
    AudioEventManager::ResetState();
  }

  MoverHandleController* Handles(Mover* mover, bool withAnimation = true) {
    GameObject* handles = Make("Handles", mover->gameObject());
    grip = Make("Grip", handles);
    // The object stays inactive while its components are filled in, so the animation and both
    // clips are in place by the time activation wakes the controller.
    handles->SetActive(false);
    auto* controller = handles->AddComponent<MoverHandleController>();
    if (withAnimation) {
      auto* animation = handles->AddComponent<Animation>();
      animation->playAutomatically = false;
      animation->clips = {&open, &close};
      controller->handleAnimation = animation;
    }
    controller->openAnimationClip = &open;
    controller->closeAnimationClip = &close;
    handles->SetActive(true);
    return controller;
  }
  static std::vector<std::string> Events() { return AudioEngine::PostedEvents(); }
  float GripY() const { return grip->transform()->localPosition().y; }

  AnimationClip open;
  AnimationClip close;
  GameObject* grip = nullptr;
};

TEST_F(MoverHandleControllerTest, ALockedMoverRetractsItsHandlesAndAFreeOneExpandsThem) {
  Mover* mover = MakeMover("Slider");
  MoverHandleController* handles = Handles(mover);
  Frames(3);  // past the silent opening frames
  mover->Lock();
  // Twenty frames of a sixtieth of a second are 0.33 s, longer than the 0.25 s clip, so the grip
  // has reached its end pose.
  Frames(20);
  EXPECT_FALSE(handles->handlesOpen());
  EXPECT_NEAR(GripY(), -1.0f, 1e-4f);
  mover->Unlock();
  Frames(20);
  EXPECT_TRUE(handles->handlesOpen());
  EXPECT_NEAR(GripY(), 0.0f, 1e-4f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"handle_default_retract", "handle_default_expand"}));
}

TEST_F(MoverHandleControllerTest, LockedFromTheStartShowsClosedHandlesAtOnceWithoutASound) {
  Mover* mover = MakeMover("Slider", Vector3::zero, [](Mover& m) { m.startLocked = true; });
  // The lock comes before the handles exist. After a single frame a playing clip would have moved
  // the grip only part of the way, so -1 means that the end pose was set directly.
  mover->Lock();
  MoverHandleController* handles = Handles(mover);
  Frame();
  EXPECT_FALSE(handles->handlesOpen());
  EXPECT_NEAR(GripY(), -1.0f, 1e-4f);
  EXPECT_TRUE(Events().empty());
}

TEST_F(MoverHandleControllerTest, ALockInTheFirstTwoFramesAnimatesSilently) {
  Mover* mover = MakeMover("Slider");
  Handles(mover);
  Frame();
  mover->Lock();
  Frames(20);
  EXPECT_NEAR(GripY(), -1.0f, 1e-4f);
  EXPECT_TRUE(Events().empty());
}

TEST_F(MoverHandleControllerTest, HandlesWithoutAnAnimationNeverCloseAndWithoutAMoverItSaysSo) {
  Mover* mover = MakeMover("Slider");
  // With no Animation to play, the controller keeps reporting open handles under a lock and posts
  // no event.
  MoverHandleController* handles = Handles(mover, false);
  Frames(3);
  mover->Lock();
  Frames(3);
  EXPECT_TRUE(handles->handlesOpen());
  EXPECT_TRUE(Events().empty());

  LogCapture log;
  GameObject* loose = Make("Loose");
  loose->AddComponent<MoverHandleController>();
  // Two frames but one expected error: the missing mover is reported once, not per frame.
  Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Error, "Couldn't find mover"), 1u);
}

}  // namespace
