// The child's follow: how far it walks after its parent, when it counts as separated and where it then goes,
// the switches scripts turn, and what a child that cannot follow does.
#include "characters/ai/AIChildCharacter.h"

#include <functional>

#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/sensors/ChildMarkerRegion.h"
#include "characters/support/CharacterFixture.h"
#include "world/doors/Door.h"

namespace {

using FollowStatus = AIChildCharacter::FollowStatus;
using FollowType = AIChildCharacter::FollowType;

// A row of five faces r0..r4 along x and, far off at x = -6, an island that links to nothing. The parent is
// a plain walker; the child follows it on the step-path locomotion (or, with `oldFollow`, on the simple one).
struct ChildLevel {
  void Build(TestWorld& world, const Vector3& parentAt, const Vector3& childAt, bool oldFollow = false,
             const std::function<void(AIChildCharacter&)>& configure = nullptr) {
    world.UseIsometricCamera();
    world.AddNav();
    SubtractedCharacterLocomotion* parentLoco = world.AddWalker("Parent", parentAt);
    parentLoco->moveSpeed = 2.0f;
    parent = parentLoco->gameObject()->AddComponent<AIWalkerCharacter>();
    parent->baseCharLocomotion = parentLoco;
    parent->useNavInput = false;
    GameObject* body = world.Make("Child");
    body->transform()->SetPosition(childAt);
    if (oldFollow) {
      auto* simple = body->AddComponent<CharacterLocomotion>();
      simple->LinearMoveSpeed = 2.0f;
      childLoco = simple;
    } else {
      auto* stepPath = body->AddComponent<SubtractedCharacterLocomotion>();
      stepPath->moveSpeed = 2.0f;
      childLoco = stepPath;
    }
    child = body->AddComponent<AIChildCharacter>();
    child->baseCharLocomotion = childLoco;
    child->useNavInput = false;
    child->useNewAnimation = !oldFollow;
    child->parentCharacter = parent;
    if (configure) configure(*child);
    for (int i = 0; i < 5; ++i) row[i] = world.Flat({static_cast<float>(i), 0, 0});
    island = world.Flat({-6, 0, 0});
    world.Frame();
  }
  AIChildFollowBehaviourBase* follow() const {
    return child->useNewAnimation ? static_cast<AIChildFollowBehaviourBase*>(child->followParentBehaviourNew())
                                  : child->followParentBehaviour();
  }

  NavFace* row[5] = {};
  NavFace* island = nullptr;
  AIWalkerCharacter* parent = nullptr;
  AIChildCharacter* child = nullptr;
  BaseCharacterLocomotion* childLoco = nullptr;
};

class ChildTest : public CharacterFixture {
 protected:
  void Walk(int frames = 40) { Frames(frames, 0.1f); }
  // A new world with a camera rig and a pathfinder, for cases that build the level more than once.
  void RenewLevel() {
    world.Renew();
    world.AddCameraRig();
    world.AddPathfinder();
    level = ChildLevel();
  }
  ChildLevel level;
};

TEST_F(ChildTest, RegistersOneFollowUnderTheWalkersBehavioursAndIsTheIdleFallback) {
  for (const bool oldFollow : {false, true}) {
    RenewLevel();
    level.Build(world, {4, 0, 0}, {0, 0, 0}, oldFollow);
    const auto& behaviours = level.child->rootBehaviour()->behaviours();
    ASSERT_EQ(behaviours.size(), 6u) << oldFollow;
    EXPECT_EQ(behaviours.back(), static_cast<AIBehaviour*>(level.follow())) << oldFollow;
    EXPECT_EQ(behaviours.back()->priority, AIChildCharacter::FOLLOW_PRIORITY);
    EXPECT_EQ(level.child->rootBehaviour()->currentBehaviour(), behaviours.back()) << oldFollow;
  }
}

TEST_F(ChildTest, WalksAfterAStillParentUntilOneFaceShortAndEndsFollowing) {
  for (const bool oldFollow : {false, true}) {
    RenewLevel();
    level.Build(world, {4, 0, 0}, {0, 0, 0}, oldFollow);
    // Four steps away is not close: it reunites.
    EXPECT_EQ(level.follow()->followStatus, FollowStatus::Reuniting) << oldFollow;
    EXPECT_EQ(level.childLoco->GetDestination(), level.row[3]) << oldFollow;
    Walk();
    EXPECT_EQ(level.childLoco->currentFace(), level.row[3]) << oldFollow;
    EXPECT_FALSE(level.childLoco->isMoving());
    EXPECT_EQ(level.follow()->followStatus, FollowStatus::Following) << oldFollow;
    EXPECT_EQ(level.follow()->doorTraversedByMother(), nullptr);
  }
}

TEST_F(ChildTest, TheChildTurnsItsHeadToThePartedParentOnlyWhileTheSwitchIsOn) {
  for (const bool headLook : {true, false}) {
    RenewLevel();
    // She stands far along -x, out of reach.
    level.Build(world, {-6, 0, 0}, {0, 0, 0});
    auto* loco = static_cast<SubtractedCharacterLocomotion*>(level.childLoco);
    level.child->SetFaceMotherActive(headLook);
    // Something else turns the child away; only the head switch turns it back to her.
    loco->SetFaceDirection({0, 0, 1});
    Frames(60);
    const float x = loco->faceDirection().x;
    if (headLook) {
      EXPECT_LT(x, -0.9f);
    } else {
      EXPECT_GT(x, -0.5f);
    }
  }
}

TEST_F(ChildTest, FollowsAWalkingParentAndStopsBesideHer) {
  level.Build(world, {1, 0, 0}, {0, 0, 0});
  level.parent->NavigateTo(level.row[4]);
  Walk(60);
  EXPECT_EQ(level.parent->baseCharLocomotion->currentFace(), level.row[4]);
  EXPECT_EQ(level.childLoco->currentFace(), level.row[3]);
  EXPECT_EQ(level.follow()->followStatus, FollowStatus::Following);
}

TEST_F(ChildTest, ASeparatedChildWalksToTheReachableFaceNearestItsParent) {
  level.Build(world, {-6, 0, 0}, {2, 0, 0});
  EXPECT_EQ(level.follow()->followStatus, FollowStatus::Separated);
  Walk();
  EXPECT_EQ(level.childLoco->currentFace(), level.row[0]);
  EXPECT_EQ(level.follow()->followStatus, FollowStatus::Separated);
}

TEST_F(ChildTest, ASeparatedChildAlreadyNearestItsParentStaysWhereItIs) {
  level.Build(world, {-6, 0, 0}, {0, 0, 0});
  bool separated = false;
  EXPECT_EQ(level.follow()->GetTargetFace(separated), nullptr);
  EXPECT_TRUE(separated);
  Walk();
  EXPECT_EQ(level.childLoco->currentFace(), level.row[0]);
  EXPECT_FALSE(level.childLoco->isMoving());
}

TEST_F(ChildTest, AParentInAMarkerRegionSendsTheSeparatedChildToTheMarkerFace) {
  level.Build(world, {-6, 0, 0}, {3, 0, 0});
  GameObject* marker = Make("Marker");
  marker->transform()->SetPosition({2, 0, 0});
  GameObject* regionObject = Make("Region");
  regionObject->transform()->SetPosition({-6, 0, 0});
  auto* region = regionObject->AddComponent<ChildMarkerRegion>();
  region->childMarker = marker->transform();
  Frame();
  ASSERT_EQ(region->GetFaceWhereChildShouldMove(), level.row[2]);
  Walk();
  EXPECT_EQ(level.childLoco->currentFace(), level.row[2]);
}

TEST_F(ChildTest, StoppedFollowingASeparatedChildStandsStillButAConnectedOneStillFollows) {
  level.Build(world, {-6, 0, 0}, {3, 0, 0});
  level.child->DisableFollowMum();
  level.child->TeleportToNav(level.row[3], nullptr);
  Walk();
  EXPECT_EQ(level.childLoco->currentFace(), level.row[3]);
  EXPECT_EQ(level.follow()->followStatus, FollowStatus::Separated);

  // The parent comes onto the row: connected again, the child walks to her.
  level.parent->TeleportToNav(level.row[0], nullptr);
  Walk();
  EXPECT_EQ(level.childLoco->currentFace(), level.row[1]);
  level.child->EnableFollowMum();
  EXPECT_FALSE(level.child->followParentBehaviourNew()->isStoppedFollowing());
}

TEST_F(ChildTest, TheFollowTypeSetOnTheChildReachesTheBehaviourOnTheNextFrame) {
  level.Build(world, {4, 0, 0}, {0, 0, 0});
  AIChildFollowParentBehaviourNew* follow = level.child->followParentBehaviourNew();
  EXPECT_EQ(follow->followType, FollowType::Manhattan);
  level.child->followType = FollowType::World;
  Frame();
  EXPECT_EQ(follow->followType, FollowType::World);
  EXPECT_NEAR(follow->CalculateDistanceBetweenParentAndFace(level.row[1]), 3.0f, 1e-4f);
  // Every measure puts the nearer face nearer.
  for (const FollowType type :
       {FollowType::Manhattan, FollowType::World, FollowType::CameraSpace, FollowType::VerticalCameraSpace}) {
    follow->followType = type;
    EXPECT_LT(follow->CalculateDistanceBetweenParentAndFace(level.row[3]),
              follow->CalculateDistanceBetweenParentAndFace(level.row[1]))
        << static_cast<int>(type);
  }
}

TEST_F(ChildTest, AChildThatCannotFollowStandsStillAndSaysSoOnce) {
  struct Case {
    const char* name;
    bool oldFollowOnStepPath;  // the old follow chosen for a child on the step-path locomotion
    bool noParent;
  };
  for (const Case& c : {Case{"wrong locomotion", true, false}, Case{"no parent and no mother", false, true}}) {
    RenewLevel();
    engine::LogCapture log;
    level.Build(world, {4, 0, 0}, {0, 0, 0}, false, [&](AIChildCharacter& child) {
      if (c.oldFollowOnStepPath) child.useNewAnimation = false;
      if (c.noParent) child.parentCharacter = nullptr;
    });
    Walk();
    EXPECT_EQ(level.childLoco->currentFace(), level.row[0]) << c.name;
    EXPECT_FALSE(level.childLoco->isMoving()) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.name << log.Dump();
  }
}

// A row d0..d3 whose last face is a door; its twin stands far off at the start of a landing e0, e1.
class ChildDoorTest : public CharacterFixture {};

TEST_F(ChildDoorTest, TheChildCachesTheDoorHerParentTookAndWalksTheWholeWayIntoIt) {
  UseIsometricCamera();
  AddNav();
  auto makeDoor = [&](const char* name, const Vector3& at, float yaw) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    object->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    return object->AddComponent<Door>();
  };
  Door* near = makeDoor("Near", {3, 0, 0}, -90);
  Door* far = makeDoor("Far", {-6, 0, -6}, 90);
  near->connectedDoor = far;
  far->connectedDoor = near;
  SubtractedCharacterLocomotion* parentLoco = AddWalker("Parent", {1, 0, 0});
  parentLoco->moveSpeed = 2.0f;
  auto* parent = parentLoco->gameObject()->AddComponent<AIWalkerCharacter>();
  parent->baseCharLocomotion = parentLoco;
  parent->useNavInput = false;
  parent->exitDoorFaceDistance = 2;  // leaves the first face out of the door free for the child
  SubtractedCharacterLocomotion* childLoco = AddWalker("Child", {0, 0, 0});
  childLoco->moveSpeed = 2.0f;
  auto* child = childLoco->gameObject()->AddComponent<AIChildCharacter>();
  child->baseCharLocomotion = childLoco;
  child->useNavInput = false;
  child->useNewAnimation = true;
  child->parentCharacter = parent;
  NavFace* d[4];
  for (int i = 0; i < 4; ++i) d[i] = Flat({static_cast<float>(i), 0, 0});
  NavFace* farFace = Flat({-6, 0, -6});
  NavFace* e0 = Flat({-5, 0, -6});
  Flat({-4, 0, -6});
  near->SetNavFace(d[3]);
  far->SetNavFace(farFace);
  Frames(3);
  AIChildFollowParentBehaviourNew* follow = child->followParentBehaviourNew();

  parent->NavigateTo(d[3]);
  bool cached = false, separated = false, headedForTheDoor = false;
  for (int i = 0; i < 200 && childLoco->currentFace() != farFace && childLoco->currentFace() != e0; ++i) {
    Frame(0.05f);
    cached = cached || follow->doorTraversedByMother() == d[3];
    if (follow->followStatus == FollowStatus::Separated) {
      separated = true;
      // Bound for the door face itself: no step is dropped on the way in.
      headedForTheDoor = headedForTheDoor || childLoco->GetDestination() == d[3];
    }
  }
  EXPECT_TRUE(cached);
  EXPECT_TRUE(separated);
  EXPECT_TRUE(headedForTheDoor);
  // The door took the child through to its twin.
  Frames(40, 0.05f);
  EXPECT_EQ(childLoco->currentFace(), e0);
  EXPECT_EQ(parentLoco->currentFace()->worldPosition, Vector3(-4, 0, -6));
}

TEST_F(ChildTest, ATapOnAFaceWhereTheChildStandsStillIsStillTaken) {
  level.Build(world, {4, 0, 0}, {0, 0, 0});
  Walk();
  ASSERT_EQ(level.childLoco->currentFace(), level.row[3]);
  level.parent->NavigateTo(level.row[3]);
  EXPECT_EQ(level.parent->baseCharLocomotion->GetDestination(), level.row[3]);
}

}  // namespace
