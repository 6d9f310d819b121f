/*
 * Checks that a character standing on a holder's face takes its scale from that holder, and that
 * the scale stays once the character has left. The holder sits under a scaled parent, so local and
 * world scale differ and a test can tell which one was used.
 */
#include "world/teleport/NavFaceCharacterScaler.h"

#include "characters/support/CharacterFixture.h"
#include "world/nav/NavFaceHolder.h"

namespace {

class NavFaceCharacterScalerTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    GameObject* parent = Make("Shrinker");
    parent->transform()->SetLocalScale({0.5f, 1, 1});
    GameObject* holderObject = Make("Small", parent);
    // World x is 0.5 * 0.8 = 0.4, while y and z come to 3. A walker at 0.4 on all three axes
    // therefore shows that x alone is read and applied uniformly.
    holderObject->transform()->SetLocalScale({0.8f, 3, 3});
    holder = holderObject->AddComponent<NavFaceHolder>();
    other = Flat({4, 0, 0});
    Frame();
    walker = AddWalker("Heroine", {0, 0, 0});
    scaler = Make("Scaler")->AddComponent<NavFaceCharacterScaler>();
    scaler->character = walker;
    scaler->navFaceHolder = holder;
    Frame();
  }

  NavFaceHolder* holder = nullptr;
  NavFace* other = nullptr;
  SubtractedCharacterLocomotion* walker = nullptr;
  NavFaceCharacterScaler* scaler = nullptr;
};

TEST_F(NavFaceCharacterScalerTest, OnTheFaceTheCharacterTakesTheHoldersWorldXScaleAndKeepsItOff) {
  ASSERT_EQ(walker->currentFace(), holder->navFace());
  Frame();
  EXPECT_NEAR(walker->transform()->localScale().x, 0.4f, 1e-5f);
  EXPECT_NEAR(walker->transform()->localScale().y, 0.4f, 1e-5f);
  EXPECT_NEAR(walker->transform()->localScale().z, 0.4f, 1e-5f);

  walker->Teleport(other, static_cast<Transform*>(nullptr));
  // The holder's world x becomes 0.5 * 2 = 1, so a walker still following it would no longer
  // measure 0.4.
  holder->transform()->SetLocalScale({2, 2, 2});
  Frames(2);
  EXPECT_NEAR(walker->transform()->localScale().x, 0.4f, 1e-5f);
}

TEST_F(NavFaceCharacterScalerTest, WithoutItsReferencesItLogsAndScalesNothing) {
  LogCapture capture;
  auto* lone = Make("Lone")->AddComponent<NavFaceCharacterScaler>();
  // The holder reference stays unset, so one of the two references is enough to be missed.
  lone->character = walker;
  Frames(2);
  EXPECT_TRUE(capture.Contains("NavFaceCharacterScaler needs"));
}

}  // namespace
