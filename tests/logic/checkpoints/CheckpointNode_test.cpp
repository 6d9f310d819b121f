/*
 * Tests what a checkpoint does when it executes: it forces movers to stored angles and
 * displacements, brings navigation faces along with their geometry, and puts characters at their
 * locators, in an order that the later steps rely on. The tests fill the node's lists, run a frame
 * or two to start the scene, call OnExecute directly and read the result without a further frame.
 * Entries with nothing in them are logged and skipped, and the node still finishes. Other tests
 * cover node labels and the change from an older object reference to a trigger.
 */
#include "logic/checkpoints/CheckpointNode.h"
#include "support/Near.h"

#include "characters/ai/AICharacter.h"
#include "logic/checkpoints/CheckpointTestSupport.h"

namespace checkpoint_test {
namespace {

using engine::test::ExpectNear;

using CheckpointNodeTest = CheckpointTest;

TEST_F(CheckpointNodeTest, PlacesRotatorsBeforeDraggersSoASlideFollowsTheTurnItGotFromTheSameCheckpoint) {
  // One piece that both turns and slides: its slide axis turns with it, so the order shows in its pose.
  Mover* piece = MakeMover("Piece", Vector3::zero, [](Mover& m) {
    m.limits.translateAxis = {0, 0, 1};
    m.limits.rotationAxis = {0, 1, 0};
  });
  auto* checkpoint = AddNode<CheckpointNode>("Reached");
  // The displacement is filled in before the angle to show that the node's own order counts. Slid
  // while still unturned, the piece would end 2 along +z and not along +x.
  checkpoint->draggerDisplacements.push_back({piece, 2.0f});
  checkpoint->rotatorAngles.push_back({piece, 90.0f});
  Frame();

  checkpoint->OnExecute();
  EXPECT_FLOAT_EQ(piece->motionInfo.CurrentAngle, 90.0f);
  EXPECT_FLOAT_EQ(piece->motionInfo.CurrentDisplacement, 2.0f);
  // Turned a quarter about up first, local +z slides along world +x.
  ExpectNear(piece->transform()->localPosition(), {2, 0, 0});
  EXPECT_EQ(checkpoint->status, Node::Status::Finish);
}

TEST_F(CheckpointNodeTest, EntriesApplyInListOrderAndAMissingMoverIsLoggedAndSkipped) {
  Mover* turner = Turner();
  Mover* slider = Slider();
  auto* checkpoint = AddNode<CheckpointNode>("Reached");
  // turner is listed twice, so ending at 180 shows that the later entry wins. Each list also has
  // one entry without a mover, which makes two errors in all, and the entries behind them still
  // apply.
  checkpoint->rotatorAngles = {{turner, 90.0f}, {nullptr, 45.0f}, {turner, 180.0f}};
  checkpoint->draggerDisplacements = {{nullptr, 1.0f}, {slider, 3.0f}};
  Frame();

  LogCapture capture;
  checkpoint->OnExecute();
  EXPECT_FLOAT_EQ(turner->motionInfo.CurrentAngle, 180.0f);
  EXPECT_FLOAT_EQ(slider->motionInfo.CurrentDisplacement, 3.0f);
  EXPECT_EQ(capture.Count(LogLevel::Error, "without a mover"), 2u) << capture.Dump();
  EXPECT_EQ(checkpoint->status, Node::Status::Finish);
}

TEST_F(CheckpointNodeTest, RePosesAMovedChunksFacesAndRefreshesTheirCameraSpacePositions) {
  GeoChunk* chunk = Chunk(nullptr, {Vector3::zero});
  auto* checkpoint = AddNode<CheckpointNode>("Reached");
  Frames(2);
  ASSERT_EQ(chunk->geoFaceNavPairs.size(), 1u);
  NavFace* face = chunk->geoFaceNavPairs[0].navFace;
  // The later check is relative to this reading: the chunk's move of 3 along x has to appear in it
  // in full.
  const Vector3 before = face->cameraSpacePosition;

  // Moved by a replay with no frame since: only the checkpoint can bring the faces along.
  chunk->transform()->SetPosition({3, 0, 0});
  checkpoint->OnExecute();
  ExpectNear(face->cameraSpacePosition, before + Vector3(3, 0, 0));
  EXPECT_EQ(checkpoint->status, Node::Status::Finish);
}

TEST_F(CheckpointNodeTest, AnEmptyCheckpointFinishesQuietlyAlsoWithoutNavigation) {
  auto* checkpoint = AddNode<CheckpointNode>("Reached");
  Frame();
  // Takes navigation away altogether. A checkpoint with empty lists has to cope without it, and
  // its absence is not logged as an error.
  DestroyImmediate(nav->gameObject());
  LogCapture capture;
  checkpoint->OnExecute();
  EXPECT_EQ(checkpoint->status, Node::Status::Finish);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
}

TEST_F(CheckpointNodeTest, LabelsNameUnnamedNodesAndFollowTheTrigger) {
  auto* unnamed = AddNode<CheckpointNode>("");
  auto* named = AddNode<CheckpointNode>("Bridge up");
  // Switched off here, this leaves the named node without an icon, while the unnamed one keeps its
  // default and shows one.
  named->useForSaveResume = false;
  Trigger* trigger = AddTrigger("Lever", "lever-1");
  auto* withTrigger = AddTriggerNode("t1", trigger);
  auto* without = AddTriggerNode("t2", nullptr);
  // Older scenes name the trigger's object; the label reads it before the node has started.
  auto* legacy = AddTriggerNode("t3", nullptr);
  legacy->targetObject = trigger->gameObject();
  EXPECT_EQ(legacy->info(), "Lever");
  // Asking for the label must not change the node, so the old reference is still set here. It is
  // cleared when the node starts and takes over the trigger.
  EXPECT_TRUE(legacy->targetObject.get() != nullptr);

  Frame();
  // Starting fills in an empty name with the default; a name that was given is kept.
  EXPECT_EQ(unnamed->name, CheckpointNode::defaultCheckpointName);
  EXPECT_EQ(unnamed->info(), "Checkpoint");
  EXPECT_EQ(named->info(), "Bridge up");
  EXPECT_FALSE(unnamed->icon().empty());
  EXPECT_TRUE(named->icon().empty());
  EXPECT_EQ(withTrigger->info(), "Lever");
  EXPECT_EQ(without->info(), "TriggerNode");
  EXPECT_EQ(legacy->trigger.get(), trigger);
  EXPECT_EQ(legacy->targetObject.get(), nullptr);
}

TEST_F(CheckpointNodeTest, ALegacyObjectWithoutATriggerLeavesTheNodeWithoutOne) {
  auto* legacy = AddTriggerNode("t", nullptr);
  // This object has no trigger to take over, yet the old reference is cleared all the same. The
  // node ends up with neither, and its label falls back on the type name.
  legacy->targetObject = Make("Plain");
  Frame();
  EXPECT_EQ(legacy->trigger.get(), nullptr);
  EXPECT_EQ(legacy->targetObject.get(), nullptr);
  EXPECT_EQ(legacy->info(), "TriggerNode");
}

// Remembers where it was put.
class PlacedCharacter : public StubCharacter {
 public:
  NavFace* placedOn = nullptr;
  Vector3 facing;
  // Records the request without moving anything. The direction is copied as a vector, so turning
  // the locator later cannot alter what was recorded.
  void Teleport(NavFace* destination, Transform* facingDir) override {
    placedOn = destination;
    facing = facingDir->forward();
  }
};

TEST_F(CheckpointNodeTest, CharactersArePutAtTheirLocatorsOnTheFacesAsTheCheckpointLeavesThem) {
  // The slider carries the only face; the checkpoint slides it under the locator and then places the character.
  Mover* slider = Slider();
  GeoChunk* chunk = Chunk(slider->gameObject(), {Vector3::zero});
  GameObject* heroine = Make("Heroine");
  auto* body = heroine->AddComponent<PlacedCharacter>();
  auto* character = heroine->AddComponent<AICharacter>();
  // The character passes its placement on to this body, which is how the test gets to see the
  // Teleport call.
  character->baseCharLocomotion = body;
  auto* locator = Make("Locator")->AddComponent<CharacterLocator>();
  locator->transform()->SetPosition({0, 0.5f, 3});
  // A quarter turn about y takes forward from +z to +x, the facing expected below.
  locator->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  locator->character = character;
  auto* checkpoint = AddNode<CheckpointNode>("Reached");
  // The face starts at z = 0 and the slide carries it to z = 3, where the locator stands. Were the
  // character placed before the slide, the face would not be there yet.
  checkpoint->draggerDisplacements.push_back({slider, 3.0f});
  // The empty second entry should cost one logged error and leave the first placement untouched.
  checkpoint->characterLocators = {locator, nullptr};
  Frames(2);

  LogCapture capture;
  checkpoint->OnExecute();
  ASSERT_NE(body->placedOn, nullptr);
  EXPECT_EQ(body->placedOn, chunk->geoFaceNavPairs.at(0).navFace);
  ExpectNear(body->placedOn->worldPosition, {0, 0.5f, 3});
  ExpectNear(body->facing, {1, 0, 0});
  EXPECT_EQ(capture.Count(LogLevel::Error, "empty character locator"), 1u) << capture.Dump();
  EXPECT_EQ(checkpoint->status, Node::Status::Finish);
}

}  // namespace
}  // namespace checkpoint_test
