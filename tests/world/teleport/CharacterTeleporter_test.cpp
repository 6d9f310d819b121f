/*
 * Checks that a teleporter moves a character to the nav face closest to the teleporter itself. The
 * fixture lays three faces in a row, stands a walker on the first and puts the teleporter beside
 * the second. The tests then reach the same move by a direct call with an object and by a message
 * sent by name, and finally try the inputs that must leave the walker in place.
 */
#include "world/teleport/CharacterTeleporter.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/support/CharacterFixture.h"
#include "core/ContentTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "world/input/NavInput.h"

namespace {

class CharacterTeleporterTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    AddNav();
    start = Flat({0, 0, 0});
    near = Flat({6, 0, 0});
    Flat({12, 0, 0});
    // The character's body is a child of the object scripts name.
    root = Make("Heroine");
    SubtractedCharacterLocomotion* body = AddWalker("Body", start->worldPosition);
    body->transform()->SetParent(root->transform());
    loco = body;
    heroine = body->gameObject()->AddComponent<AIWalkerCharacter>();
    heroine->baseCharLocomotion = body;
    teleporter = Make("Teleporter")->AddComponent<CharacterTeleporter>();
    // Off centre on purpose: the teleporter is 0.5 from near, about 5.6 from the third face and
    // 6.4 from start, so near is the one right answer.
    teleporter->transform()->SetPosition({6.4f, 0, 0.3f});
    Frame();
    // Every test relies on this starting face; without it, landing on near or staying on start
    // would prove nothing.
    ASSERT_EQ(loco->currentFace(), start);
  }

  NavFace *start = nullptr, *near = nullptr;
  GameObject* root = nullptr;
  SubtractedCharacterLocomotion* loco = nullptr;
  AIWalkerCharacter* heroine = nullptr;
  CharacterTeleporter* teleporter = nullptr;
};

TEST_F(CharacterTeleporterTest, TheCharacterAmongTheChildrenLandsOnTheFaceNearestTheTeleporter) {
  teleporter->TeleportCharacter(root);
  EXPECT_EQ(loco->currentFace(), near);
  // The walker stands at the face's own position, x 6, not at the teleporter's 6.4.
  EXPECT_EQ(loco->transform()->position(), near->worldPosition);
}

TEST_F(CharacterTeleporterTest, ScriptsTeleportTheTapInputsDefaultCharacterByName) {
  RegisterWorldTypes();
  auto* input = Make("Input")->AddComponent<NavInput>();
  input->defaultCharacter = heroine;
  Frame();
  // Asserted first, so a message that reached no handler is told apart from a teleport to the
  // wrong face.
  ASSERT_TRUE(SendMessage(teleporter->gameObject(), "Teleport"));
  EXPECT_EQ(loco->currentFace(), near);
}

TEST_F(CharacterTeleporterTest, MissingCharactersChangeNothing) {
  LogCapture capture;
  teleporter->Teleport();  // no tap input
  teleporter->TeleportCharacter(nullptr);
  // One error from each call above: the missing tap input and the null object.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u) << capture.Dump();
  capture.Clear();
  teleporter->TeleportCharacter(Make("Prop"));  // no character among its children: quietly nothing
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  EXPECT_EQ(loco->currentFace(), start);
}

}  // namespace
