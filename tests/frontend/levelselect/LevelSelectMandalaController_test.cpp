/*
 * Checks what the wheel's controller does when a finished level asks for the next one: it scrolls
 * to the next button and plays that button's unlock, or a split, reunion or ending sequence in its
 * place. The kit chains three buttons and gives each possible outcome its own bookmark, so a test
 * can tell which sequence ran by which bookmark reads as finished. Init on the buttons comes after
 * a first frame, and the tests then call the controller directly.
 */
#include "frontend/levelselect/LevelSelectMandalaController.h"

#include <gtest/gtest.h>

#include "core/ContentTypes.h"
#include "core/services/FinalUpdateService.h"
#include "frontend/levelselect/LevelSelectWheelFace.h"
#include "logic/SequencerService.h"
#include "movers/easing/EaseDriver.h"
#include "movers/mover/Mover.h"
#include "support/EngineTest.h"
#include "support/ScopedFastForward.h"

namespace {

using GameLogic::Bookmark;

// Three buttons in a row on faces 0 to 2, each with an unlock bookmark, and the controller's branch and
// ending bookmarks; a bookmark that played reads as finished.
struct BranchKit {
  LevelSelectMandalaController* controller = nullptr;
  Mover* scroll = nullptr;
  LevelSelectMandalaButton* buttons[3] = {};
  Bookmark* unlocks[3] = {};
  Bookmark* split = nullptr;
  Bookmark* reunion = nullptr;
  Bookmark* ending = nullptr;

  void Build(TestScene& world) {
    RegisterContentTypes();
    GameObject* services = world.Make("Services");
    services->AddComponent<GameLogic::SequencerService>();
    services->AddComponent<FinalUpdateService>()->active = false;
    GameObject* root = world.Make("Wheel");
    controller = root->AddComponent<LevelSelectMandalaController>();
    scroll = world.Make("Scroll")->AddComponent<Mover>();
    controller->wheelController.scrollMover = scroll;
    const auto bookmark = [&](const std::string& name) { return world.Make(name)->AddComponent<Bookmark>(); };
    for (int i = 0; i < 3; ++i) {
      auto* face = world.Make("Face" + std::to_string(i))->AddComponent<LevelSelectWheelFace>();
      // The indexes are set by hand because the wheel controller is given no list of faces to
      // number.
      face->faceIndex = i;
      buttons[i] = world.Make("Button" + std::to_string(i), root)->AddComponent<LevelSelectMandalaButton>();
      buttons[i]->face = face;
      unlocks[i] = bookmark("Unlock" + std::to_string(i));
      buttons[i]->unlockSequence = unlocks[i];
    }
    // The chain ends at the third button, whose nextButton stays unset; that is what makes it the
    // last level.
    buttons[0]->nextButton = buttons[1];
    buttons[1]->nextButton = buttons[2];
    split = bookmark("Split");
    reunion = bookmark("Reunion");
    ending = bookmark("Ending");
    controller->splitSequence = split;
    controller->reunionSequence = reunion;
    controller->endingSequence = ending;
  }
  // The bookmarks have nothing to run, so they reach Finish within the call that plays them and
  // most tests need no frame before asking.
  static bool Played(const Bookmark* bookmark) { return bookmark->status == GameLogic::Node::Status::Finish; }
};

class WheelUnlockTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kit.Build(world);
    Frame();
    for (LevelSelectMandalaButton* button : kit.buttons) button->Init(kit.controller);
  }
  BranchKit kit;
};

TEST_F(WheelUnlockTest, FastForwardedTheWheelTurnsAtOnceAndTheNextButtonUnlocks) {
  ScopedFastForward fastForward;
  kit.controller->ScrollToAndUnlockNextLevel(kit.buttons[0], 2.0f);
  // The next button sits on face 1, so its scroll is 1 * notchSeparation, reached without a frame
  // despite the duration of 2.
  EXPECT_FLOAT_EQ(kit.scroll->motionInfo.CurrentDisplacement, kit.scroll->limits.notchSeparation);
  EXPECT_TRUE(BranchKit::Played(kit.unlocks[1]));
  EXPECT_FALSE(BranchKit::Played(kit.unlocks[2]));
  EXPECT_FALSE(BranchKit::Played(kit.split));
}

TEST_F(WheelUnlockTest, TheBranchPointsPlayTheSplitAndTheReunionInsteadOfAnUnlock) {
  // The two branch points are matched from different ends: the split by the button that asks, the
  // reunion by the button that would be unlocked. Asking from button 0 hence plays the split, and
  // asking from button 1, whose next is button 2, plays the reunion.
  kit.controller->beforeSplitButton = kit.buttons[0];
  kit.controller->reunionButton = kit.buttons[2];
  kit.controller->PlayUnlockSequenceForNextButton(kit.buttons[0]);
  EXPECT_TRUE(BranchKit::Played(kit.split));
  EXPECT_FALSE(BranchKit::Played(kit.unlocks[1]));
  kit.controller->PlayUnlockSequenceForNextButton(kit.buttons[1]);
  EXPECT_TRUE(BranchKit::Played(kit.reunion));
  EXPECT_FALSE(BranchKit::Played(kit.unlocks[2]));
}

TEST_F(WheelUnlockTest, TheLastLevelAskingForTheNextPlaysTheEnding) {
  kit.controller->ScrollToAndUnlockNextLevel(kit.buttons[2], 2.0f);
  EXPECT_TRUE(BranchKit::Played(kit.ending));
  // With no next button there is nothing to scroll to, so the wheel stays at rest.
  EXPECT_FLOAT_EQ(kit.scroll->motionInfo.CurrentDisplacement, 0.0f);
}

TEST_F(WheelUnlockTest, AtNormalSpeedTheUnlockWaitsForTheEase) {
  kit.scroll->gameObject()->AddComponent<EaseDriver>();
  // The limit is put well above one notch so that it cannot cut the ease short.
  kit.scroll->limits.maxDisplacement = 100.0f;
  Frame();
  kit.controller->ScrollToAndUnlockNextLevel(kit.buttons[0], 0.5f);
  // Five frames catch the ease on its way: the wheel has moved but the unlock has not played.
  // Forty more let it finish.
  Frames(5);
  EXPECT_FALSE(BranchKit::Played(kit.unlocks[1]));
  EXPECT_GT(kit.scroll->motionInfo.CurrentDisplacement, 0.0f);
  Frames(40);
  EXPECT_TRUE(BranchKit::Played(kit.unlocks[1]));
  EXPECT_NEAR(kit.scroll->motionInfo.CurrentDisplacement, kit.scroll->limits.notchSeparation, 1e-3f);
}

}  // namespace
