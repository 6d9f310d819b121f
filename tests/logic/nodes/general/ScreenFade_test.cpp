/*
 * Plays a ScreenFade node against an image that a UIService offers as its fadeImage, and checks
 * the colour, the node's status and whether the image's object is still shown. The fixture sets up
 * a fade from opaque black to transparent and starts the graph; each test then adjusts the node
 * before playing it. Frame counts assume 60 frames a second.
 */
#include "logic/nodes/general/ScreenFade.h"
#include "frontend/ui/UIService.h"
#include "logic/GraphBuilder.h"
#include "support/ScopedFastForward.h"

namespace logic_test {
namespace {

using Status = Node::Status;

class ScreenFadeTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    fadeObject = Make("Fade");
    image = fadeObject->AddComponent<UIImage>();
    ui = Make("UI")->AddComponent<UIService>();
    ui->fadeImage = image;
    fade = AddNode<ScreenFade>("fade");
    fade->startColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    fade->targetColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    StartGraph();
  }

  GameObject* fadeObject = nullptr;
  UIImage* image = nullptr;
  UIService* ui = nullptr;
  ScreenFade* fade = nullptr;
};

TEST_F(ScreenFadeTest, FadesOverItsDurationAndSwitchesATransparentImageOff) {
  fadeObject->SetActive(false);
  fade->duration = 1.0f;
  service->PlayFromNode(fade);
  EXPECT_TRUE(fadeObject->activeSelf());  // shown for the fade
  EXPECT_EQ(fade->status, Status::Running);
  // 29 frames are just under half of the 1 s fade, so alpha has gone from 1 to about 0.5; the
  // margin of 0.02 covers a step of about 0.017 either way.
  Frames(29);
  EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
  EXPECT_EQ(fade->status, Status::Running);
  // 69 frames in all, past the 60 that the fade needs.
  Frames(40);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(fadeObject->activeSelf());
}

TEST_F(ScreenFadeTest, AnOpaqueTargetStaysShown) {
  fade->startColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
  fade->targetColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  fade->duration = 0.25f;
  service->PlayFromNode(fade);
  Frames(20);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_EQ(image->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
  // The image is switched off only when it ends transparent; here the alpha ends at 1.
  EXPECT_TRUE(fadeObject->activeSelf());
}

// A fade of no time never takes a step; it must still end on the target colour.
TEST_F(ScreenFadeTest, AZeroDurationFadeLandsOnTheTargetColour) {
  fade->targetColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
  fade->duration = 0.0f;
  service->PlayFromNode(fade);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_EQ(image->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// The fade runs on the sequencer service, so switching the graph off does not freeze the screen mid-fade.
TEST_F(ScreenFadeTest, TheFadeGoesOnWhenTheGraphIsSwitchedOff) {
  fade->duration = 0.25f;
  service->PlayFromNode(fade);
  sequencerObject->SetActive(false);
  // 20 frames are about 0.33 s, enough for the 0.25 s fade to end.
  Frames(20);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_FALSE(fadeObject->activeSelf());
}

TEST_F(ScreenFadeTest, FastForwardSetsTheTargetColourAtOnce) {
  fade->duration = 5.0f;
  ScopedFastForward fastForward;
  service->PlayFromNode(fade);
  // No frame has run, so the 5 s are skipped within the call, including the step that switches the
  // image off.
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_FALSE(fadeObject->activeSelf());
  EXPECT_FALSE(service->isPlaying());
}

TEST_F(ScreenFadeTest, KeepsTheImageItFoundOnceTheInterfaceHasGone) {
  fade->duration = 0.0f;
  service->PlayFromNode(fade);
  // Only the UIService component goes; the image is on another object and lives on. The second
  // play has to use the image found by the first.
  DestroyImmediate(ui);
  fade->targetColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
  service->PlayFromNode(fade);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_EQ(image->color, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(ScreenFadeTest, WithoutAFadeImageItFails) {
  // This must come before the node first plays, since a node that has found its image keeps it.
  ui->fadeImage = nullptr;
  LogCapture capture;
  service->PlayFromNode(fade);
  EXPECT_EQ(fade->status, Status::Error);
  EXPECT_TRUE(capture.Contains("ScreenFade has no fade image"));
}

TEST_F(ScreenFadeTest, AnImageDestroyedMidFadeEndsTheNode) {
  fade->duration = 1.0f;
  service->PlayFromNode(fade);
  DestroyImmediate(fadeObject);
  // Two frames are far short of the 1 s duration, so the node ends because its image is gone, and
  // the service is not left with a fade that cannot finish.
  Frames(2);
  EXPECT_EQ(fade->status, Status::Finish);
  EXPECT_FALSE(service->isPlaying());
}

}  // namespace
}  // namespace logic_test
