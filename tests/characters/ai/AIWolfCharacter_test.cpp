// The wolf's watch, alert, charge and follow; its choice when the prey stands on its own face; the scared
// creature's flight; the crow's walk; the wanderer's draws.
#include "characters/ai/AIWolfCharacter.h"

#include "characters/ai/AICrowCharacter.h"
#include "characters/ai/AIWolfCheckCharacterBehaviour.h"
#include "characters/ai/AIWolfScaredCharacter.h"
#include "characters/ai/WalkToRandomNav.h"
#include "characters/locomotion/CharacterLocomotion.h"
#include "characters/locomotion/CharacterRoles.h"
#include "characters/support/CharacterFixture.h"
#include "world/nav/NavBlockerVolume.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"

namespace {

using State = AIWolfCheckCharacterBehaviour::State;

// A walker on the simple locomotion, off tap input.
template <class Character>
Character* AddSimpleWalker(TestWorld& world, const std::string& name, const Vector3& at,
                           const Quaternion& rotation = Quaternion::identity) {
  GameObject* body = world.Make(name);
  body->transform()->SetPosition(at);
  body->transform()->SetRotation(rotation);
  auto* loco = body->AddComponent<CharacterLocomotion>();
  loco->LinearMoveSpeed = 2.0f;
  auto* character = body->AddComponent<Character>();
  character->baseCharLocomotion = loco;
  character->useNavInput = false;
  return character;
}

CharacterLocomotion* SimpleLoco(const AICharacter* character) {
  return static_cast<CharacterLocomotion*>(character->baseCharLocomotion.get());
}

// The wolf sits on r0 looking along +x down a row r0..r5; s is a face off r1's side (+z), inside its
// alertness radius but not in its line. The prey walks on the simple locomotion.
struct WolfLevel {
  void Build(TestWorld& world, const Vector3& preyAt, bool withBlocker = false) {
    world.UseIsometricCamera();
    world.AddNav();
    wolf = AddSimpleWalker<AIWolfCharacter>(world, "Wolf", {0, 0, 0}, Quaternion::Euler(0, 90, 0));
    GameObject* stand = world.Make("Stand", wolf->gameObject());
    GameObject* sit = world.Make("Sit", wolf->gameObject());
    wolf->standGeometry = stand->transform();
    wolf->sitGeometry = sit->transform();
    alert = world.Make("Alert", wolf->gameObject())->AddComponent<ParticleSystem>();
    wolf->alertParticles = alert;
    if (withBlocker) {
      GameObject* blockerObject = world.Make("WolfBlocker");
      blockerObject->transform()->SetPosition({0, 0.25f, 0});
      blocker = blockerObject->AddComponent<NavBlockerVolume>();
      blocker->size = {0.5f, 0.5f, 0.5f};
      wolf->characterBlocker = blockerObject->transform();
    }
    prey = AddSimpleWalker<AIWalkerCharacter>(world, "Prey", preyAt);
    for (int i = 0; i < 6; ++i) row[i] = world.Flat({static_cast<float>(i), 0, 0});
    side = world.Flat({1, 0, 1});
    den = world.Flat(kDen);
    world.Frame();
  }
  AIWolfCheckCharacterBehaviour* check() const { return wolf->checkBehaviour(); }
  CharacterLocomotion* wolfLoco() const { return SimpleLoco(wolf); }
  CharacterLocomotion* preyLoco() const { return SimpleLoco(prey); }

  AIWolfCharacter* wolf = nullptr;
  AIWalkerCharacter* prey = nullptr;
  ParticleSystem* alert = nullptr;
  NavBlockerVolume* blocker = nullptr;
  NavFace* row[6] = {};
  NavFace* side = nullptr;
  NavFace* den = nullptr;  // links to nothing
  static inline const Vector3 kDen{-8, 0, -8};
};

class WolfTest : public CharacterFixture {
 protected:
  WolfLevel level;
};

TEST_F(WolfTest, WatchesItsLineThenTheFacesAroundIt) {
  level.Build(world, WolfLevel::kDen);
  const std::vector<NavFace*>& watched = level.check()->facesInFront();
  ASSERT_GE(watched.size(), 7u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(watched[static_cast<std::size_t>(i)], level.row[i]) << i;
  EXPECT_EQ(watched[6], level.side);
  EXPECT_EQ(level.check()->state(), State::LOOKING);
  EXPECT_TRUE(CharacterRoles::IsWolf(*level.wolfLoco()));
  EXPECT_FALSE(CharacterRoles::IsWolf(*level.preyLoco()));
}

TEST_F(WolfTest, ASpottedPreyIsStoppedThenChargedAndShadowed) {
  level.Build(world, {4, 0, 0});
  AIWolfCheckCharacterBehaviour* check = level.check();
  // Spotted on r4: the blocker goes on the face before it, the wolf stands, the prey turns to the wolf.
  EXPECT_EQ(check->state(), State::ALERTED);
  EXPECT_EQ(level.wolf->currentBlockerTarget(), level.row[3]);
  EXPECT_EQ(level.wolf->characterBeingChased.get(), level.preyLoco());
  EXPECT_TRUE(level.wolf->standGeometry->gameObject()->activeSelf());
  EXPECT_FALSE(level.wolf->sitGeometry->gameObject()->activeSelf());
  EXPECT_TRUE(level.alert->isPlaying());
  // It waits a second before it charges, at its charge speed.
  Frames(50);
  EXPECT_EQ(check->state(), State::ALERTED);
  EXPECT_EQ(level.wolfLoco()->currentFace(), level.row[0]);
  Frames(20);
  EXPECT_EQ(check->state(), State::CHARGING);
  EXPECT_FLOAT_EQ(level.wolfLoco()->LinearMoveSpeed, level.wolf->chargeSpeed);
  Frames(120);
  // At the blocker's face it follows at the prey's own speed, next to the prey.
  EXPECT_EQ(check->state(), State::FOLLOWING);
  EXPECT_EQ(level.wolfLoco()->currentFace(), level.row[3]);
  EXPECT_FLOAT_EQ(level.wolfLoco()->LinearMoveSpeed, level.preyLoco()->LinearMoveSpeed);
  EXPECT_EQ(level.wolf->currentBlockerTarget(), nullptr);
  // The prey moves on; the wolf keeps next to it.
  level.prey->NavigateTo(level.row[5]);
  Frames(120);
  EXPECT_EQ(level.preyLoco()->currentFace(), level.row[5]);
  EXPECT_EQ(level.wolfLoco()->currentFace(), level.row[4]);
}

TEST_F(WolfTest, APreyFoundAroundTheWolfHasTheFaceListedBeforeItAsTheBlockerTarget) {
  level.Build(world, {1, 0, 1});
  EXPECT_EQ(level.check()->state(), State::ALERTED);
  EXPECT_EQ(level.wolf->currentBlockerTarget(), level.row[5]);
}

TEST_F(WolfTest, APreyOnTheWolfsOwnFaceMakesTheWolfCycleThroughEveryStateAndFindItAgain) {
  level.Build(world, {0, 0, 0});
  AIWolfCheckCharacterBehaviour* check = level.check();
  // Nothing precedes the wolf's own face in its list: it aims at its own face.
  EXPECT_EQ(level.wolf->currentBlockerTarget(), level.row[0]);
  std::vector<State> seen{check->state()};
  int alerts = 1;
  for (int i = 0; i < 300 && alerts < 3; ++i) {
    Frame();
    if (seen.back() == check->state()) continue;
    seen.push_back(check->state());
    if (check->state() != State::ALERTED) continue;
    ++alerts;
    // Each find stops the prey where it stands.
    EXPECT_FALSE(level.preyLoco()->isMoving()) << alerts;
    EXPECT_EQ(level.preyLoco()->GetDestination(), level.row[0]) << alerts;
  }
  const std::vector<State> cycle = {State::ALERTED, State::CHARGING, State::FOLLOWING,
                                    State::LOST,    State::LOOKING,  State::ALERTED};
  ASSERT_GE(seen.size(), cycle.size());
  for (std::size_t i = 0; i < cycle.size(); ++i) EXPECT_EQ(seen[i], cycle[i]) << i;
  EXPECT_EQ(level.wolfLoco()->currentFace(), level.row[0]);
}

TEST_F(WolfTest, TheWolfsBlockerNeverWallsInAPreyOnItsFace) {
  level.Build(world, {0, 0, 0}, /*withBlocker=*/true);
  ASSERT_EQ(level.check()->state(), State::ALERTED);
  // The blocker would sit on the prey's own face: it stands aside, so a tap walks the prey off.
  EXPECT_FALSE(level.blocker->enabled());
  EXPECT_FALSE(PathOf(level.row[0], level.row[1]).empty());
  level.prey->NavigateTo(level.row[1]);
  EXPECT_EQ(level.preyLoco()->GetDestination(), level.row[1]);
  Frames(120);
  EXPECT_NE(level.preyLoco()->currentFace(), level.row[0]);
  // Off the wolf's face, the blocker is back.
  EXPECT_TRUE(level.blocker->enabled());
}

TEST_F(WolfTest, ThePreyOutOfReachSendsTheWolfBackToItsLastValidFaceAndToLooking) {
  level.Build(world, {3, 0, 0});
  Frames(70);
  ASSERT_EQ(level.check()->state(), State::CHARGING);
  // The prey is taken away where nothing links.
  level.preyLoco()->Teleport(level.den, static_cast<Transform*>(nullptr));
  Frames(240);
  EXPECT_EQ(level.check()->state(), State::LOOKING);
  EXPECT_EQ(level.wolf->characterBeingChased.get(), nullptr);
  EXPECT_EQ(level.check()->lastValidCharacterFace(), nullptr);
  EXPECT_FALSE(level.wolf->standGeometry->gameObject()->activeSelf());
}

TEST_F(WolfTest, CanonicalDirectionsSnapToTheNearestWorldAxis) {
  struct Case {
    Vector3 in, out;
  };
  const Case cases[] = {{{0.2f, 0, 1}, {0, 0, 1}},
                        {{0.2f, 0, -1}, {0, 0, -1}},
                        {{1, 0, 0.9f}, {1, 0, 0}},
                        {{-1, 0.5f, 0.3f}, {-1, 0, 0}},
                        {{1, 0, 1}, {1, 0, 0}}};
  for (const Case& c : cases) {
    const Vector3 out = AIWolfCheckCharacterBehaviour::CalculateCanonicalDirection(c.in);
    EXPECT_LT((out - c.out).magnitude(), 1e-5f) << ToString(c.in, 2);
  }
}

// --- the scared creature

class ScaredTest : public CharacterFixture {};

TEST_F(ScaredTest, ChillsUntilAWolfIsCloseThenRunsAwayFromTheFirstWolfInSceneOrder) {
  for (const int distance : {3, 5}) {
    world.Renew();
    world.AddCameraRig();
    world.AddPathfinder();
    UseIsometricCamera();
    AddNav();
    // Two wolves looking away, watching nothing around them: two and four steps from the creature.
    auto* wolf = AddSimpleWalker<AIWolfCharacter>(world, "Wolf", {0, 0, 0}, Quaternion::Euler(0, 180, 0));
    auto* far = AddSimpleWalker<AIWolfCharacter>(world, "FarWolf", {6, 0, 0}, Quaternion::Euler(0, 180, 0));
    wolf->alernessRadius = 0;
    far->alernessRadius = 0;
    auto* creature = AddSimpleWalker<AIWolfScaredCharacter>(world, "Creature", {2, 0, 0});
    creature->distanceBeforePoo = distance;
    for (int i = 0; i < 7; ++i) Flat({static_cast<float>(i), 0, 0});
    Frame();
    AIRunAwayFromWolfBehaviour* runAway = creature->runAwayBehaviour();
    // Within three steps only the near wolf chases; within five both do, and the first in scene order counts.
    EXPECT_EQ(runAway->FindWolfChasingMe(), wolf) << distance;
    EXPECT_EQ(runAway->state(), AIRunAwayFromWolfBehaviour::State::RUNNINGAWAY) << distance;
    EXPECT_EQ(SimpleLoco(creature)->currentFace()->worldPosition.x, 2.0f);  // no move in the frame it starts
    Frames(30);
    EXPECT_GT(SimpleLoco(creature)->currentFace()->worldPosition.x, 2.0f) << distance;
  }
}

TEST_F(ScaredTest, TheRunawayFaceIsAheadElseTheFirstSideElseTheSecondNeverBack) {
  UseIsometricCamera();
  AddNav();
  // Open to the east, west and north; nothing to the south.
  NavFace* centre = Flat({0, 0, 0});
  NavFace* east = Flat({1, 0, 0});
  NavFace* north = Flat({0, 0, 1});
  NavFace* west = Flat({-1, 0, 0});
  Frame();
  EXPECT_EQ(AIRunAwayFromWolfBehaviour::FindRunawayFace(centre, {1, 0, 0}), east);
  EXPECT_EQ(AIRunAwayFromWolfBehaviour::FindRunawayFace(centre, {0, 0, 1}), north);
  // Southward there is no face ahead: the first side is the west, never the north behind.
  EXPECT_EQ(AIRunAwayFromWolfBehaviour::FindRunawayFace(centre, {0, 0, -1}), west);
  EXPECT_EQ(AIRunAwayFromWolfBehaviour::FindRunawayFace(centre, {0, 0, 0}), nullptr);
}

// --- the crow

class CrowTest : public CharacterFixture {};

TEST_F(CrowTest, GoesStraightOnTurnsToTheFirstSideAtACornerAndBackAtADeadEnd) {
  UseIsometricCamera();
  AddNav();
  // A T: a stem along +x from s0 to s2, and at s2 both sides (+z and -z) open.
  NavFace* s0 = Flat({0, 0, 0});
  NavFace* s1 = Flat({1, 0, 0});
  NavFace* s2 = Flat({2, 0, 0});
  NavFace* plus = Flat({2, 0, 1});
  NavFace* minus = Flat({2, 0, -1});
  Frame();
  struct Case {
    const char* name;
    NavFace* from;
    Vector3 direction;
    NavFace* next;
    Vector3 nextDirection;
  };
  const Case cases[] = {
      {"straight on", s1, {1, 0, 0}, s2, {1, 0, 0}},
      {"corner: first side", s2, {1, 0, 0}, minus, {0, 0, -1}},
      {"dead end: back", s0, {-1, 0, 0}, s1, {1, 0, 0}},
      {"end of a side arm: back", plus, {0, 0, 1}, s2, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    NavFace* next = nullptr;
    Vector3 direction;
    ASSERT_TRUE(AICrowWalkBehaviour::FindNextFace(c.from, c.direction, 15, next, direction)) << c.name;
    EXPECT_EQ(next, c.next) << c.name;
    EXPECT_LT((direction - c.nextDirection).magnitude(), 1e-4f) << c.name;
  }
  NavFace* next = nullptr;
  Vector3 direction{5, 5, 5};
  EXPECT_FALSE(AICrowWalkBehaviour::FindNextFace(s1, Vector3::zero, 15, next, direction));
  EXPECT_EQ(next, nullptr);
}

TEST_F(CrowTest, WalksItsRoundAroundARingOfFaces) {
  UseIsometricCamera();
  AddNav();
  GameObject* body = Make("Crow");
  body->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto* loco = body->AddComponent<SubtractedCharacterLocomotion>();
  loco->moveSpeed = 2.0f;
  auto* crow = body->AddComponent<AICrowCharacter>();
  crow->baseCharLocomotion = loco;
  crow->useNavInput = false;
  // A ring of eight faces round an empty middle.
  std::vector<NavFace*> ring;
  for (const Vector3& at : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(2, 0, 1), Vector3(2, 0, 2),
                            Vector3(1, 0, 2), Vector3(0, 0, 2), Vector3(0, 0, 1)})
    ring.push_back(Flat(at));
  Frame();
  std::vector<NavFace*> visited;
  for (int i = 0; i < 400; ++i) {
    NavFace* face = loco->currentFace();
    if (visited.empty() || visited.back() != face) visited.push_back(face);
    Frame(0.05f);
  }
  ASSERT_GE(visited.size(), 9u);
  // It never turns back on the ring: every face follows its neighbour, round and round.
  for (std::size_t i = 0; i + 1 < visited.size(); ++i) {
    const auto at = std::find(ring.begin(), ring.end(), visited[i]) - ring.begin();
    const auto next = std::find(ring.begin(), ring.end(), visited[i + 1]) - ring.begin();
    EXPECT_EQ((next - at + 8) % 8, 1) << i;
  }
}

// --- the wanderer

// A walkable hand-placed face: a holder with its four edges.
NavFaceHolder* HolderAt(TestWorld& world, GameObject* container, const std::string& name, const Vector3& at) {
  GameObject* holder = world.Make(name, container);
  holder->transform()->SetPosition(at);
  const std::pair<Vector3, float> edges[] = {
      {{-0.5f, 0, 0}, -90.0f}, {{0.5f, 0, 0}, 90.0f}, {{0, 0, 0.5f}, 0.0f}, {{0, 0, -0.5f}, 180.0f}};
  for (const auto& [position, yaw] : edges) {
    GameObject* edge = world.Make(name + "Edge", holder);
    edge->transform()->SetLocalPosition(position);
    edge->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    edge->AddComponent<NavEdgeHolder>();
  }
  return holder->AddComponent<NavFaceHolder>();
}

class WandererTest : public CharacterFixture {};

TEST_F(WandererTest, DrawsOnlyFacesOtherThanTheOneStoodOnAndWaitsAgainWhenThereIsNone) {
  UseIsometricCamera();
  AddNav();
  auto* walker = AddSimpleWalker<AIWalkerCharacter>(world, "Walker", {0, 0, 0});
  GameObject* container = Make("Container");
  std::vector<NavFaceHolder*> holders;
  for (int i = 0; i < 3; ++i) {
    GameObject* holder = Make("Holder" + std::to_string(i), container);
    holder->transform()->SetPosition({static_cast<float>(i), 0, 0});
    holders.push_back(holder->AddComponent<NavFaceHolder>());
  }
  auto* wanderer = Make("Wanderer")->AddComponent<WalkToRandomNav>();
  wanderer->character = walker;
  wanderer->navContainer = container->transform();
  Frame();
  ASSERT_EQ(SimpleLoco(walker)->currentFace(), holders[0]->navFace());
  int drawn[3] = {0, 0, 0};
  for (int i = 0; i < 200; ++i) {
    NavFace* face = wanderer->GetRandomFace();
    for (int h = 0; h < 3; ++h)
      if (face == holders[static_cast<std::size_t>(h)]->navFace()) ++drawn[h];
  }
  EXPECT_EQ(drawn[0], 0);
  EXPECT_GT(drawn[1], 60);
  EXPECT_GT(drawn[2], 60);
  EXPECT_EQ(drawn[1] + drawn[2], 200);

  // With only the face it stands on, no face is drawn and it stays stopped, waiting again.
  Destroy(holders[1]->gameObject());
  Destroy(holders[2]->gameObject());
  Frame();
  EXPECT_EQ(wanderer->GetRandomFace(), nullptr);
  for (int i = 0; i < 10; ++i) Frame(1.0f);
  EXPECT_EQ(wanderer->state(), WalkToRandomNav::State::Stopped);
  EXPECT_GE(wanderer->waitTime(), wanderer->minWaitTime);
  EXPECT_LE(wanderer->waitTime(), wanderer->maxWaitTime);
}

TEST_F(WandererTest, WalksToADrawnFaceAfterItsWaitAndStopsOnRequest) {
  UseIsometricCamera();
  AddNav();
  auto* walker = AddSimpleWalker<AIWalkerCharacter>(world, "Walker", {0, 0, 0});
  GameObject* container = Make("Container");
  for (int i = 0; i < 2; ++i) HolderAt(world, container, "Holder" + std::to_string(i), {static_cast<float>(i), 0, 0});
  auto* wanderer = Make("Wanderer")->AddComponent<WalkToRandomNav>();
  wanderer->character = walker;
  wanderer->navContainer = container->transform();
  wanderer->minWaitTime = 0.5f;
  wanderer->maxWaitTime = 0.5f;
  Frames(3);
  EXPECT_EQ(wanderer->state(), WalkToRandomNav::State::Walking);
  Frames(35);
  EXPECT_EQ(SimpleLoco(walker)->currentFace()->worldPosition.x, 1.0f);
  EXPECT_EQ(wanderer->state(), WalkToRandomNav::State::Stopped);
  // After its wait it goes back to the only other face.
  Frames(70);
  EXPECT_EQ(SimpleLoco(walker)->currentFace()->worldPosition.x, 0.0f);
  wanderer->StopAllWalking();
  EXPECT_FALSE(wanderer->enabled());
}

}  // namespace
