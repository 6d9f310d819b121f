// The mother waits and waves at a door while her child is not following, gives input back however the wave
// ends, and faces the child; the storyteller faces its look target and closes the faces it stands on.
#include "characters/ai/AIMotherCharacter.h"

#include "characters/ai/AIChildCharacter.h"
#include "characters/ai/AIMotherWalkToDestinationBehaviour.h"
#include "characters/ai/AIStoryTellerCharacter.h"
#include "characters/support/CharacterFixture.h"
#include "movers/input/InputService.h"
#include "world/doors/Door.h"

namespace {

using FollowStatus = AIChildCharacter::FollowStatus;

// The mother on m, one step before a door's face d (which keeps whoever enters: it sends no one on); the
// child either beside her on c or, separated, on an island that links to nothing.
struct MotherLevel {
  // Sets everything up before the single frame at the end, so the characters first run with their
  // faces, door and flags in place. Mother and child are deliberately not linked here: the first
  // test checks that they find each other. The faces c, m and d lie at x = 0, 1 and 2, while the
  // island at x = -6 is too far off to join them, which is what makes a child there separated.
  void Build(TestWorld& world, bool childSeparated, bool enterWithoutChild = false) {
    world.UseIsometricCamera();
    world.AddNav();
    input = world.Make("Input")->AddComponent<InputService>();
    GameObject* doorObject = world.Make("Door");
    doorObject->transform()->SetPosition({2, 0, 0});
    doorObject->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
    door = doorObject->AddComponent<Door>();
    // With the exit off she stays on the door's face, so a test can tell that she entered by
    // finding her on d.
    door->autoExit = false;
    SubtractedCharacterLocomotion* motherLoco = world.AddWalker("Mother", {1, 0, 0});
    motherLoco->moveSpeed = 2.0f;
    mother = motherLoco->gameObject()->AddComponent<AIMotherCharacter>();
    mother->baseCharLocomotion = motherLoco;
    mother->useNavInput = false;
    mother->enterDoorsWithoutChild = enterWithoutChild;
    SubtractedCharacterLocomotion* childLoco =
        world.AddWalker("Child", childSeparated ? Vector3(-6, 0, 0) : Vector3(0, 0, 0));
    childLoco->moveSpeed = 2.0f;
    child = childLoco->gameObject()->AddComponent<AIChildCharacter>();
    child->baseCharLocomotion = childLoco;
    child->useNavInput = false;
    child->useNewAnimation = true;
    c = world.Flat({0, 0, 0});
    m = world.Flat({1, 0, 0});
    d = world.Flat({2, 0, 0});
    island = world.Flat({-6, 0, 0});
    door->SetNavFace(d);
    world.Frame();
  }
  BaseCharacterLocomotion* motherLoco() const { return mother->baseCharLocomotion.get(); }

  InputService* input = nullptr;
  Door* door = nullptr;
  AIMotherCharacter* mother = nullptr;
  AIChildCharacter* child = nullptr;
  NavFace *c = nullptr, *m = nullptr, *d = nullptr, *island = nullptr;
};

class MotherTest : public CharacterFixture {
 protected:
  // The default adds up to 2.0 of simulated time, ample for the one face between her and the door
  // at a speed of 2.
  void Walk(int frames = 20) { Frames(frames, 0.1f); }
  MotherLevel level;
};

TEST_F(MotherTest, FindsTheChildAndReplacesTheWalkToWithHerOwnAndAFaceChildBehaviour) {
  level.Build(world, false);
  EXPECT_EQ(level.mother->childCharacter.get(), level.child);
  EXPECT_EQ(level.child->parentCharacter.get(), level.mother);
  // The accessor returns the general walk-to type, so only the cast shows that her own kind was
  // put in its place.
  EXPECT_NE(dynamic_cast<AIMotherWalkToDestinationBehaviour*>(level.mother->walkToBehaviour()), nullptr);
  const auto& behaviours = level.mother->rootBehaviour()->behaviours();
  // Five behaviours come before the face-child one, the same number a child has before its follow,
  // so her walk-to was swapped in and not added beside the old one.
  ASSERT_EQ(behaviours.size(), 6u);
  EXPECT_EQ(behaviours.back(), static_cast<AIBehaviour*>(level.mother->faceChildBehaviour()));
  EXPECT_EQ(behaviours.back()->priority, AIMotherCharacter::FACE_CHILD_PRIORITY);
}

TEST_F(MotherTest, TappedOntoADoorWhileTheChildIsSeparatedSheWavesInsteadAndGivesInputBack) {
  level.Build(world, true);
  // The wave depends on this status, so the test stops here if the single frame in the setup did
  // not establish it.
  ASSERT_EQ(level.child->childFollowStatusNew(), FollowStatus::Separated);
  level.mother->NavigateTo(level.d);
  // No frame has run since the tap: the flag, the input lock and the destination are all set
  // within the call itself.
  EXPECT_TRUE(level.mother->playingWave);
  EXPECT_FALSE(level.input->isEnabled());
  // Her destination is the face before the door, where she already stands, so she waves on the
  // spot and never steps onto d.
  EXPECT_EQ(level.motherLoco()->GetDestination(), level.m);
  // Ten frames of 0.1 outlast the wave, after which the flag and the input lock must both be
  // released.
  Walk(10);
  EXPECT_FALSE(level.mother->playingWave);
  EXPECT_TRUE(level.input->isEnabled());
  EXPECT_EQ(level.motherLoco()->currentFace(), level.m);
}

TEST_F(MotherTest, SheEntersTheDoorWhenTheChildFollowsOrWhenAllowedWithout) {
  for (const bool separated : {false, true}) {
    // Each round needs a fresh world, and the level is reset with it because its pointers refer to
    // objects of the old one.
    world.Renew();
    world.AddCameraRig();
    world.AddPathfinder();
    level = MotherLevel();
    // One flag drives both arguments: the first round has a following child and no permission, the
    // second a separated child and permission. Either condition alone must let her in.
    level.Build(world, separated, /*enterWithoutChild=*/separated);
    Walk(5);
    level.mother->NavigateTo(level.d);
    EXPECT_FALSE(level.mother->playingWave) << separated;
    Walk();
    EXPECT_EQ(level.motherLoco()->currentFace(), level.d) << separated;
  }
}

TEST_F(MotherTest, AWaveTornDownMidWayGivesInputBackAndClearsItsFlag) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (const Case& teardown : {Case{"disabled", false}, Case{"destroyed", true}}) {
    world.Renew();
    world.AddCameraRig();
    world.AddPathfinder();
    level = MotherLevel();
    level.Build(world, true);
    level.mother->NavigateTo(level.d);
    ASSERT_TRUE(level.mother->playingWave) << teardown.name;
    // One frame lets the wave get under way, so the teardown interrupts it instead of preceding
    // it.
    Frame();
    Ref<AIMotherCharacter> mother = level.mother;
    if (teardown.destroy)
      Destroy(level.mother->gameObject());
    else
      level.mother->gameObject()->SetActive(false);
    Frames(3);
    EXPECT_TRUE(level.input->isEnabled()) << teardown.name;
    // The flag is read only after disabling, since a destroyed mother has no state left to ask;
    // the input service lives on its own object and is checked in both cases.
    if (!teardown.destroy) {
      EXPECT_FALSE(mother->playingWave) << teardown.name;
    }
  }
}

TEST_F(MotherTest, SheTurnsToTheChildOnlyWhileItIsNotFollowing) {
  level.Build(world, true);
  auto* loco = static_cast<SubtractedCharacterLocomotion*>(level.motherLoco());
  // She stands at x = 1 and the separated child at x = -6, so the offset to it is -7 along x and
  // the sign alone settles the direction.
  Frames(60);
  // The child lies far along -x: she looks that way on screen.
  EXPECT_LT(loco->faceDirection().x, 0.0f);
  level.mother->SetFaceChildActive(false);
  EXPECT_FALSE(level.mother->faceChildBehaviour()->isActive());
}

TEST_F(MotherTest, EnteringWithoutTheChildIsSetOnlyWhenSheHasOne) {
  level.Build(world, true);
  // The setter has to reach both her own field and the walk-to behaviour, which holds a separate
  // copy of the flag.
  level.mother->SetEnterDoorsWithoutChild(true);
  auto* walkTo = dynamic_cast<AIMotherWalkToDestinationBehaviour*>(level.mother->walkToBehaviour());
  EXPECT_TRUE(level.mother->enterDoorsWithoutChild);
  EXPECT_TRUE(walkTo->enterDoorsWithoutChild);
  level.mother->childCharacter = nullptr;
  // The flag was turned on first so that this refused call is visible: had it gone through without
  // a child, the field would now be false.
  level.mother->SetEnterDoorsWithoutChild(false);
  EXPECT_TRUE(level.mother->enterDoorsWithoutChild);
}

class StoryTellerTest : public CharacterFixture {};

TEST_F(StoryTellerTest, ClosesTheFacesItStandsOnAndFacesItsLookTarget) {
  UseIsometricCamera();
  AddNav();
  GameObject* look = Make("Look");
  look->transform()->SetPosition({4, 0, 0});
  SubtractedCharacterLocomotion* loco = AddWalker("Teller", {0, 0, 0});
  loco->moveSpeed = 2.0f;
  auto* teller = loco->gameObject()->AddComponent<AIStoryTellerCharacter>();
  teller->baseCharLocomotion = loco;
  teller->useNavInput = false;
  teller->characterLookTarget = look->transform();
  NavFace* a = Flat({0, 0, 0});
  NavFace* b = Flat({1, 0, 0});
  Frames(60);
  EXPECT_FALSE(a->enable);
  // Only the face underfoot is closed; its neighbour stays open until the teller is moved there.
  EXPECT_TRUE(b->enable);
  EXPECT_GT(loco->faceDirection().x, 0.0f);
  // Moving on closes the new face without reopening the old one, so closed faces add up along the
  // teller's way.
  teller->TeleportToNav(b, nullptr);
  Frame();
  EXPECT_FALSE(a->enable);  // left closed
  EXPECT_FALSE(b->enable);
}

}  // namespace
