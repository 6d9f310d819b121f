// The script nodes that switch the child's follow measure, hand the child to the player and show the
// mother's hat; and the sensor of the child's follow state.
#include "logic/nodes/characters/ChildNodes.h"

#include "logic/GraphBuilder.h"
#include "logic/sensors/ChildAIStateSensor.h"
#include "support/ScopedFastForward.h"
#include "world/input/NavInput.h"

namespace logic_test {
namespace {

using Status = Node::Status;
using FollowType = AIChildCharacter::FollowType;
using FollowStatus = AIChildCharacter::FollowStatus;

// A mother and her child standing on two faces; the child's body holds its character on a child object.
struct FamilyKit {
  // Builds the surroundings before the characters and steps a frame at the end, after the two
  // faces are in place, so the tests start with a family that has already been updated once.
  void Build(TestWorld& world) {
    world.AddCameraRig();
    world.AddNav();
    world.AddPathfinder();
    input = world.Make("NavInput")->AddComponent<NavInput>();
    SubtractedCharacterLocomotion* motherLoco = world.AddWalker("Mother", {1, 0, 0});
    mother = motherLoco->gameObject()->AddComponent<AIMotherCharacter>();
    mother->baseCharLocomotion = motherLoco;
    mother->useNavInput = false;
    GameObject* hat = world.Make("Hat", motherLoco->gameObject());
    mother->hatTransform = hat->transform();
    holder = world.Make("ChildHolder");
    SubtractedCharacterLocomotion* childLoco = world.AddWalker("Child", {0, 0, 0});
    // The walker is moved below the holder so that the child character sits one level under the
    // object a test hands to a node, which then has to search downwards.
    childLoco->transform()->SetParent(holder->transform());
    child = childLoco->gameObject()->AddComponent<AIChildCharacter>();
    child->baseCharLocomotion = childLoco;
    child->useNavInput = false;
    world.Flat({0, 0, 0});
    world.Flat({1, 0, 0});
    world.Frame();
  }
  // Filled by Build and owned by the world's objects. ControlChild removes the child's character
  // component, so child must not be used after that node has run and a frame has passed.
  NavInput* input = nullptr;
  AIMotherCharacter* mother = nullptr;
  AIChildCharacter* child = nullptr;
  GameObject* holder = nullptr;
};

class ChildNodesTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    kit.Build(world);
  }
  FamilyKit kit;
};

TEST_F(ChildNodesTest, SwitchingTheFollowMechanismFindsTheChildBelowTheObjectOrIsAnError) {
  // The two passes ask for different mechanisms, World and then VerticalCameraSpace, so the second
  // cannot succeed on what the first left behind.
  for (const bool fastForward : {false, true}) {
    auto* node = AddNode<SwitchChildFollowMechanism>("switch");
    node->childCharacter = kit.holder;
    node->childFollowMechanism = fastForward ? FollowType::VerticalCameraSpace : FollowType::World;
    if (fastForward) {
      ScopedFastForward on;
      node->FastForwardExecute();
    } else {
      node->BeginExecute();
    }
    EXPECT_EQ(node->status, Status::Finish) << fastForward;
    EXPECT_EQ(kit.child->followType, node->childFollowMechanism) << fastForward;
  }
  // The character's own setting changes at once, as checked in the loop. The follow behaviour is
  // compared after a frame, when it has had an update in which to take the setting over.
  Frame();
  EXPECT_EQ(kit.child->followParentBehaviourNew()->followType, FollowType::VerticalCameraSpace);

  auto* missing = AddNode<SwitchChildFollowMechanism>("missing");
  // The mother's object has just the hat below it and no child character anywhere, so the search
  // fails although an object was given.
  missing->childCharacter = kit.mother->gameObject();
  LogCapture log;
  missing->BeginExecute();
  EXPECT_EQ(missing->status, Status::Error);
  EXPECT_TRUE(log.Contains("SwitchChildFollowMechanism task doesn't have a valid child character setup."));
}

TEST_F(ChildNodesTest, ControllingTheChildPutsATapDrivenWalkerOnItsLocomotion) {
  // Both are fetched beforehand because the component they are reached through is gone after the
  // node has run. The locomotion must survive and be handed to the new walker.
  BaseCharacterLocomotion* locomotion = kit.child->baseCharLocomotion.get();
  GameObject* body = kit.child->gameObject();
  auto* node = AddNode<ControlChild>("control");
  node->BeginExecute();
  EXPECT_EQ(node->status, Status::Finish);
  // The node has finished already, but the swap of components is judged after a frame has passed.
  Frame();
  EXPECT_EQ(body->GetComponent<AIChildCharacter>(), nullptr);
  auto* walker = body->GetComponent<AIWalkerCharacter>();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->baseCharLocomotion.get(), locomotion);
  EXPECT_TRUE(kit.input->CanCharacterReceiveNavInput(walker));
  // A second run finds no child and does nothing more.
  auto* again = AddNode<ControlChild>("again");
  again->BeginExecute();
  EXPECT_EQ(again->status, Status::Finish);
}

TEST_F(ChildNodesTest, TheHatNodeShowsOrHidesTheMothersHatAndSaysWhichInItsLabel) {
  auto* node = AddNode<MotherEnableHatMode>("hat");
  node->targetCharacter = kit.mother;
  node->enable = false;
  EXPECT_EQ(node->info(), "Disable Mum Hat");
  node->BeginExecute();
  EXPECT_EQ(node->status, Status::Finish);
  EXPECT_FALSE(kit.mother->hatTransform->gameObject()->activeSelf());
  auto* show = AddNode<MotherEnableHatMode>("show");
  // The enable setting is left alone here, so the label and the result also show that the node
  // shows the hat by default. The hat is hidden at this point, which makes the change visible.
  show->targetCharacter = kit.mother;
  EXPECT_EQ(show->info(), "Enable Mum Hat");
  show->FastForwardExecute();
  EXPECT_TRUE(kit.mother->hatTransform->gameObject()->activeSelf());
  auto* missing = AddNode<MotherEnableHatMode>("missing");
  LogCapture log;
  missing->BeginExecute();
  EXPECT_EQ(missing->status, Status::Error);
}

TEST_F(ChildNodesTest, TheStateSensorReadsTheOldFollowsStatusAndIsNeverMetWithoutAChild) {
  auto* sensor = Make("Sensor")->AddComponent<ChildAIStateSensor>();
  sensor->followStatus = FollowStatus::Separated;
  // The sensor is checked in three stages: no child, a child whose status does not match yet, and
  // a child whose status does. The first two must both give false.
  EXPECT_FALSE(sensor->AreConditionsMet());
  sensor->childCharacter = kit.child;
  EXPECT_FALSE(sensor->AreConditionsMet());
  kit.child->followParentBehaviour()->SetFollowStatus(FollowStatus::Separated);
  EXPECT_TRUE(sensor->AreConditionsMet());
  // The new follow's status is not what it reads.
  kit.child->followParentBehaviour()->SetFollowStatus(FollowStatus::Following);
  // The old follow was set back to Following just before. With Separated now on the new follow
  // alone, a sensor reading the wrong one would give true.
  kit.child->followParentBehaviourNew()->SetFollowStatus(FollowStatus::Separated);
  EXPECT_FALSE(sensor->AreConditionsMet());
}

}  // namespace
}  // namespace logic_test
