// Doors: taking characters in, handing them to the connected door, opening, closing and blocking.
#include "world/doors/Door.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/support/CharacterFixture.h"
#include "core/save/SaveService.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "logic/SequencerService.h"
#include "logic/sensors/Sensor.h"
#include "support/ScopedFastForward.h"
#include "world/input/NavInput.h"
#include "world/nav/NavBlockerVolume.h"
#include "world/nav/NavEdgeHolder.h"
#include "world/nav/NavFaceHolder.h"

namespace {

using GameLogic::BaseTrigger;
using GameLogic::TriggerAction;

class RecordingSaveService : public SaveService {
 public:
  std::vector<std::pair<BaseTrigger*, TriggerAction>> published;
  void PublishTrigger(BaseTrigger* trigger, TriggerAction action) override { published.emplace_back(trigger, action); }
};

// Counts what its trigger tells it; never met (doors do not read their sensors).
class CountingSensor : public GameLogic::Sensor {
 public:
  int toldOn = 0;
  int toldOff = 0;
  bool AreConditionsMet() override { return false; }
  void TriggerOn() override { ++toldOn; }
  void TriggerOff() override { ++toldOff; }
};

int Posted(const std::string& event) {
  const std::vector<std::string> posted = AudioEngine::PostedEvents();
  return static_cast<int>(std::count(posted.begin(), posted.end(), event));
}

// Door A's face lies at the end of the walk a - b - A along x, its front toward b. Door B's face starts the
// walk B - e - f - g six units away, its front toward e and its back edge on the open side. A sends its
// characters to B. Each door swings a leaf with its clips and carries a nav blocker. The heroine starts on a,
// a friend on g.
class DoorTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    openClip.name = Door::OPEN_CLIP;
    openClip.SetCurve("Leaf", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 90.0f));
    closeClip.name = Door::CLOSE_CLIP;
    closeClip.SetCurve("Leaf", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 90.0f, 0.5f, 0.0f));
    UseIsometricCamera();
    AddNav(true);  // a closed door's blocker keeps links off its face until it opens
    save = Make("Save")->AddComponent<RecordingSaveService>();
    navInput = Make("Input")->AddComponent<NavInput>();
    // Navigation collects doors and characters when it initialises, with the first face.
    doorA = MakeDoor("DoorA", {2, 0, 0}, -90.0f);
    doorB = MakeDoor("DoorB", {0, 0, 6}, 90.0f);
    doorA->connectedDoor = doorB;
    heroine = MakeWalker("Heroine", {0, 0, 0});
    friendly = MakeWalker("Friend", {3, 0, 6});
    friendly->useNavInput = false;
    navInput->defaultCharacter = heroine;
    a = Flat({0, 0, 0});
    b = Flat({1, 0, 0});
    faceA = Flat({2, 0, 0});
    faceB = Flat({0, 0, 6});
    e = Flat({1, 0, 6});
    f = Flat({2, 0, 6});
    g = Flat({3, 0, 6});
    doorA->SetNavFace(faceA);
    doorB->SetNavFace(faceB);
  }

  Door* MakeDoor(const std::string& name, const Vector3& at, float yaw) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    object->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* animation = object->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->clips = {&openClip, &closeClip};
    Make("Leaf", object)->transform()->SetLocalEulerAngles({0, 45, 0});
    Make("Blocker", object)->AddComponent<NavBlockerVolume>();
    return object->AddComponent<Door>();
  }
  AIWalkerCharacter* MakeWalker(const std::string& name, const Vector3& at) {
    GameObject* body = Make(name);
    body->transform()->SetPosition(at);
    auto* loco = body->AddComponent<SubtractedCharacterLocomotion>();
    loco->moveSpeed = 2.0f;
    auto* walker = body->AddComponent<AIWalkerCharacter>();
    walker->baseCharLocomotion = loco;
    return walker;
  }
  // The first frame: everything starts, the links are built (none onto a closed door's face).
  void Begin() {
    Frame();
    EXPECT_EQ(LinkOf(b->edges[kRight], faceA->edges[kLeft]) != nullptr, !doorA->isClosed());
    EXPECT_EQ(LinkOf(faceB->edges[kRight], e->edges[kLeft]) != nullptr, !doorB->isClosed());
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds * 40.0f + 0.5f), 1.0f / 40.0f); }
  static BaseCharacterLocomotion* Loco(const AICharacter* character) { return character->baseCharLocomotion.get(); }
  static float Leaf(const Door* door) {
    return door->transform()->Find("Leaf")->localEulerAngles().y;
  }
  static bool BlockerOn(const Door* door) { return door->GetComponentInChildren<NavBlockerVolume>()->enabled(); }
  // Runs frames until the heroine stands still on the face, at most the given seconds; false if she never did.
  bool RunUntilStandingOn(const NavFace* face, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 40.0f); ++i) {
      Frame(1.0f / 40.0f);
      if (Loco(heroine)->currentFace() == face && !Loco(heroine)->isMoving()) return true;
    }
    return false;
  }

  AnimationClip openClip;
  AnimationClip closeClip;
  RecordingSaveService* save = nullptr;
  NavInput* navInput = nullptr;
  Door* doorA = nullptr;
  Door* doorB = nullptr;
  AIWalkerCharacter* heroine = nullptr;
  AIWalkerCharacter* friendly = nullptr;
  NavFace *a, *b, *faceA, *faceB, *e, *f, *g;
};

TEST_F(DoorTest, ADoorThatStartsClosedShowsItsClosedPoseAtOnceSilentlyWithItsBlockerOn) {
  doorA->doorStartState = Door::DoorStartState::Closed;
  Begin();
  EXPECT_NEAR(Leaf(doorA), 0.0f, 1e-3f);  // the closing clip's end, from the authored 45
  EXPECT_TRUE(doorA->isClosed());
  EXPECT_FALSE(doorA->isAcceptingCharacters());
  EXPECT_TRUE(BlockerOn(doorA));
  // The other starts open, as authored by default.
  EXPECT_NEAR(Leaf(doorB), 90.0f, 1e-3f);
  EXPECT_FALSE(doorB->isClosed());
  EXPECT_TRUE(doorB->isAcceptingCharacters());
  EXPECT_FALSE(BlockerOn(doorB));
  EXPECT_EQ(Posted("door_default_close"), 0);
  EXPECT_EQ(Posted("door_default_open"), 0);
}

TEST_F(DoorTest, TheFrontAndBackEdgesFaceTheDoorsForwardAndBackward) {
  Begin();
  EXPECT_EQ(doorA->doorFrontEdge(), faceA->edges[kLeft]);
  EXPECT_EQ(doorA->doorBackEdge(), faceA->edges[kRight]);
  EXPECT_EQ(doorB->doorFrontEdge(), faceB->edges[kRight]);
  EXPECT_EQ(doorB->doorBackEdge(), faceB->edges[kLeft]);
  // Without a face a door has no edges and takes nobody in.
  doorA->SetNavFace(nullptr);
  EXPECT_EQ(doorA->doorFrontEdge(), nullptr);
  EXPECT_EQ(doorA->doorBackEdge(), nullptr);
  Loco(heroine)->Teleport(faceA, static_cast<Transform*>(nullptr));
  Run(0.5f);
  EXPECT_EQ(Loco(heroine)->currentFace(), faceA);
}

TEST_F(DoorTest, ADoorWhoseFaceHolderHasGoneHasNoFace) {
  Begin();
  GameObject* holderObject = Make("Holder");
  holderObject->transform()->SetPosition({5, 0, 0});
  for (const auto& [name, at, yaw] : {std::tuple{"Left", Vector3(-0.5f, 0, 0), -90.0f},
                                      std::tuple{"Right", Vector3(0.5f, 0, 0), 90.0f},
                                      std::tuple{"Front", Vector3(0, 0, 0.5f), 0.0f},
                                      std::tuple{"Back", Vector3(0, 0, -0.5f), 180.0f}}) {
    GameObject* edge = Make(name, holderObject);
    edge->transform()->SetLocalPosition(at);
    edge->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    edge->AddComponent<NavEdgeHolder>();
  }
  auto* holder = holderObject->AddComponent<NavFaceHolder>();
  Door* door = Make("Carried")->AddComponent<Door>();
  door->SetNavFaceFromNavFaceHolder(holder);
  ASSERT_NE(door->doorNavFace(), nullptr);
  EXPECT_NE(door->doorFrontEdge(), nullptr);
  DestroyImmediate(holderObject);
  EXPECT_EQ(door->doorNavFace(), nullptr);
  EXPECT_EQ(door->doorFrontEdge(), nullptr);
  Run(0.1f);  // its per-frame step does nothing
  EXPECT_FALSE(door->triggered());
}

TEST_F(DoorTest, TheDoorQueriesAnswerFromTheDoorsCollectedAtInitialisation) {
  Begin();
  EXPECT_EQ(nav->GetDoorFromNavFace(faceA), doorA);
  EXPECT_EQ(nav->GetDoorFromNavFace(faceB), doorB);
  EXPECT_EQ(nav->GetDoorFromNavFace(e), nullptr);
  EXPECT_EQ(nav->GetDoorFromNavFace(nullptr), nullptr);
  EXPECT_TRUE(nav->IsNavFaceOnDoor(faceA));
  EXPECT_FALSE(nav->IsNavFaceOnDoor(b));
  EXPECT_TRUE(nav->IsNavFaceOnDoorOrNeighbour(faceA));
  EXPECT_TRUE(nav->IsNavFaceOnDoorOrNeighbour(b));
  EXPECT_TRUE(nav->IsNavFaceOnDoorOrNeighbour(e));
  EXPECT_FALSE(nav->IsNavFaceOnDoorOrNeighbour(a));
  EXPECT_FALSE(nav->IsNavFaceOnDoorOrNeighbour(f));
  // A door made later is not among them.
  Door* late = Make("Late")->AddComponent<Door>();
  late->SetNavFace(g);
  EXPECT_EQ(nav->GetDoorFromNavFace(g), nullptr);
  // Nor one destroyed since.
  DestroyImmediate(doorB->gameObject());
  EXPECT_EQ(nav->GetDoorFromNavFace(faceB), nullptr);
}

TEST_F(DoorTest, TapToWalkRefusesTheFaceOfADoorThatTakesNobodyAndAcceptsItOnceItOpens) {
  doorA->doorStartState = Door::DoorStartState::Closed;
  Begin();
  navInput->BroadcastNavigateToAllCharacters(faceA, true);
  EXPECT_FALSE(Loco(heroine)->isMoving());
  doorA->OpenDoor();
  EXPECT_EQ(Posted("door_default_open"), 1);
  EXPECT_FALSE(BlockerOn(doorA));
  Frame();  // the links onto its face come back
  navInput->BroadcastNavigateToAllCharacters(faceA, true);
  EXPECT_TRUE(Loco(heroine)->isMoving());
  Run(0.25f);  // the leaf swings open by its clip
  EXPECT_GT(Leaf(doorA), 5.0f);
  EXPECT_LT(Leaf(doorA), 85.0f);
}

TEST_F(DoorTest, AHeroineWhoStopsOnAnOpenDoorComesOutOfTheConnectedDoorAndWalksOneFaceOut) {
  Begin();
  heroine->NavigateTo(faceA);
  // Crossing the door face she is not taken in; she is once she stands still on it.
  bool crossed = false;
  while (!(Loco(heroine)->currentFace() == faceA && !Loco(heroine)->isMoving())) {
    Frame(1.0f / 40.0f);
    if (Loco(heroine)->currentFace() == faceA && Loco(heroine)->isMoving()) {
      crossed = true;
      EXPECT_TRUE(doorA->isAcceptingCharacters());
    }
    ASSERT_LT(Time::time(), 5.0f) << "she never reached the door";
  }
  EXPECT_TRUE(crossed);
  EXPECT_FALSE(heroine->CanReceiveInput());  // on a door face
  Frame(1.0f / 40.0f);
  // Taken in and handed on: at B's back edge, B busy with her, A taking characters again.
  EXPECT_EQ(doorA->currentCharacter(), heroine);
  EXPECT_TRUE(doorA->isAcceptingCharacters());
  EXPECT_EQ(doorB->currentCharacter(), heroine);
  EXPECT_FALSE(doorB->isAcceptingCharacters());
  EXPECT_TRUE(doorB->characterExitingDoor);
  EXPECT_EQ(Loco(heroine)->currentStep().start.face, faceB);
  EXPECT_TRUE(save->published.empty()) << "doors without bookmarks record nothing";
  ASSERT_TRUE(RunUntilStandingOn(e, 3.0f));
  EXPECT_FALSE(doorB->characterExitingDoor);
  EXPECT_TRUE(doorB->isAcceptingCharacters());
  EXPECT_TRUE(heroine->CanReceiveInput());
  Run(0.5f);
  EXPECT_EQ(Loco(heroine)->currentFace(), e);  // and nobody takes her back
}

TEST_F(DoorTest, TheDoorsPlayTheirEntryAndExitBookmarksAndRecordThem) {
  auto* entry = Make("Entry")->AddComponent<GameLogic::Bookmark>();
  auto* exit = Make("Exit")->AddComponent<GameLogic::Bookmark>();
  doorA->entryBookmark = entry;
  doorB->bookmark = exit;  // the exit bookmark as older scenes stored it
  Make("Scripts")->AddComponent<GameLogic::SequencerService>();
  Begin();
  Loco(heroine)->Teleport(faceA, static_cast<Transform*>(nullptr));
  Frame();
  EXPECT_TRUE(doorA->triggered());
  EXPECT_EQ(doorB->exitBookmark.get(), exit);
  ASSERT_GE(save->published.size(), 2u);
  EXPECT_EQ(save->published[0], (std::pair<BaseTrigger*, TriggerAction>{doorA, TriggerAction::On}));
  EXPECT_EQ(save->published[1], (std::pair<BaseTrigger*, TriggerAction>{doorB, TriggerAction::Off}));
}

TEST_F(DoorTest, OneCharacterIsTakenInAFrame) {
  Begin();
  Loco(heroine)->Teleport(faceA, static_cast<Transform*>(nullptr));
  Loco(friendly)->Teleport(faceA, static_cast<Transform*>(nullptr));
  Frame();
  EXPECT_EQ(Loco(heroine)->currentStep().start.face, faceB);
  EXPECT_EQ(Loco(friendly)->currentFace(), faceA);
  Frame();  // A sent the heroine on and takes characters again
  EXPECT_EQ(Loco(friendly)->currentStep().start.face, faceB);
}

TEST_F(DoorTest, AutoExitThroughAClosedConnectedDoorOpensItWaitsForItsLeafAndWalksTheCharactersDistanceOut) {
  doorB->doorStartState = Door::DoorStartState::Closed;
  heroine->exitDoorFaceDistance = 2;
  Begin();
  ASSERT_TRUE(doorB->isClosed());
  Loco(heroine)->Teleport(faceA, static_cast<Transform*>(nullptr));
  Frame(1.0f / 40.0f);
  EXPECT_FALSE(doorB->isClosed());
  EXPECT_FALSE(BlockerOn(doorB));
  EXPECT_EQ(Posted("door_default_open"), 1);
  // Placed at B's back edge, standing while the leaf swings open.
  const LocoStep& step = Loco(heroine)->currentStep();
  EXPECT_EQ(step.locoStepType, LocoStep::LocoStepType::StartAtEdge);
  EXPECT_EQ(step.start.edge, faceB->edges[kLeft]);
  EXPECT_LT(Vector3::Distance(step.GetCurrentWorldPosition(), faceB->edges[kLeft]->worldPosition), 1e-3f);
  Run(0.3f);
  EXPECT_FALSE(Loco(heroine)->isMoving());
  EXPECT_LT(Leaf(doorB), 89.0f);
  ASSERT_TRUE(RunUntilStandingOn(f, 4.0f));
  EXPECT_NEAR(Leaf(doorB), 90.0f, 1e-3f);
}

TEST_F(DoorTest, ExitingWhileFastForwardingPlacesTheCharacterAtOnceSilentlyAndRecordsNothing) {
  auto* sensor = Make("Sensor")->AddComponent<CountingSensor>();
  doorB->sensors = {sensor};
  doorB->exitBookmark = Make("Exit")->AddComponent<GameLogic::Bookmark>();
  doorA->doorStartState = Door::DoorStartState::Closed;
  Begin();
  {
    ScopedFastForward fastForward;
    doorB->TeleportHereAndExit(heroine);
    // A door opened while fast-forwarding shows its open pose at once, silently.
    doorA->OpenDoor();
    EXPECT_NEAR(Leaf(doorA), 90.0f, 1e-3f);
  }
  BaseCharacterLocomotion* loco = Loco(heroine);
  EXPECT_EQ(loco->currentFace(), e);
  EXPECT_FALSE(loco->isMoving());
  EXPECT_LT(Vector3::Distance(loco->transform()->position(), e->worldPosition), 1e-3f);
  // Facing from the edge she came in by toward the face's centre.
  EXPECT_GT(Vector3::Dot(loco->transform()->forward(), Vector3::right), 0.99f);
  EXPECT_EQ(sensor->toldOff, 1);  // the exit bookmark played
  EXPECT_TRUE(save->published.empty());
  EXPECT_EQ(Posted("door_default_open"), 0);
  EXPECT_FALSE(doorB->characterExitingDoor);
  EXPECT_TRUE(doorB->isAcceptingCharacters());
  // Outside fast-forward the same exit is recorded.
  Frame();
  doorB->TeleportHereAndExit(heroine);
  Frame();
  ASSERT_FALSE(save->published.empty());
  EXPECT_EQ(save->published.back(), (std::pair<BaseTrigger*, TriggerAction>{doorB, TriggerAction::Off}));
}

TEST_F(DoorTest, BlockingOneOfTwoDoorsThatPointAtEachOtherBlocksBothOnceAndUnblockingMirrorsIt) {
  doorB->connectedDoor = doorA;
  Begin();
  doorA->BlockDoor();
  for (Door* door : {doorA, doorB}) {
    EXPECT_FALSE(door->isAcceptingCharacters()) << door->gameObject()->name;
    EXPECT_FALSE(door->doorNavFace()->enable) << door->gameObject()->name;
    EXPECT_FALSE(door->isClosed()) << door->gameObject()->name;
    EXPECT_FALSE(BlockerOn(door)) << door->gameObject()->name;
  }
  EXPECT_EQ(Posted("door_default_close"), 2);
  // The blocked face takes no tap.
  navInput->BroadcastNavigateToAllCharacters(faceA, true);
  EXPECT_FALSE(Loco(heroine)->isMoving());
  doorB->UnblockDoor();
  for (Door* door : {doorA, doorB}) {
    EXPECT_TRUE(door->isAcceptingCharacters()) << door->gameObject()->name;
    EXPECT_TRUE(door->doorNavFace()->enable) << door->gameObject()->name;
  }
  EXPECT_EQ(Posted("door_default_open"), 2);
}

TEST_F(DoorTest, ClosingWithoutSoundStopsTakingCharactersButLeavesIsClosed) {
  Begin();
  doorA->CloseDoorWithoutSound();
  EXPECT_FALSE(doorA->isAcceptingCharacters());
  EXPECT_FALSE(doorA->isClosed());
  EXPECT_TRUE(BlockerOn(doorA));
  EXPECT_FALSE(doorA->doorsOpen());
  EXPECT_EQ(Posted("door_default_close"), 0);
  doorA->mute = true;
  doorA->OpenDoor();
  doorA->CloseDoor();
  EXPECT_TRUE(doorA->isClosed());
  EXPECT_EQ(Posted("door_default_open") + Posted("door_default_close"), 0);
}

TEST_F(DoorTest, TheExitFaceLiesTheCharactersDistanceOutAndNeverBackTowardTheDoor) {
  Begin();
  struct Row {
    Door* door;
    int distance;
    NavFace* exit;
  };
  // From A the faces run out after a: the walk out stops at the last face found.
  for (const Row& row : {Row{doorB, 1, e}, Row{doorB, 2, f}, Row{doorB, 3, g}, Row{doorA, 1, b}, Row{doorA, 3, a},
                         Row{doorB, 0, e}, Row{doorB, 9, g}}) {
    heroine->exitDoorFaceDistance = row.distance;
    EXPECT_EQ(row.door->GetExitNavFace(heroine), row.exit) << row.door->gameObject()->name << " " << row.distance;
  }
  EXPECT_EQ(doorB->GetExitNavFace(nullptr), e);
  EXPECT_EQ(doorB->GetFirstConnectedFace(e, faceB), f);
  EXPECT_EQ(doorB->GetFirstConnectedFace(e, nullptr), faceB);
  // Only links that are exactly flat or exactly stairs lead out.
  nav->GetLink(faceB->edges[kRight], e->edges[kLeft])->navLinkType =
      NavEdgeLink::NavLinkType::Flat | NavEdgeLink::NavLinkType::OrientationChange;
  EXPECT_EQ(doorB->GetFirstConnectedFace(faceB, nullptr), nullptr);
}

TEST_F(DoorTest, ADestroyedConnectedDoorLeavesTheCharacterOnTheDoorAndIsReportedOnce) {
  Begin();
  DestroyImmediate(doorB->gameObject());
  LogCapture log;
  Loco(heroine)->Teleport(faceA, static_cast<Transform*>(nullptr));
  Run(0.5f);
  Loco(friendly)->Teleport(faceA, static_cast<Transform*>(nullptr));
  Run(0.5f);
  EXPECT_EQ(Loco(heroine)->currentFace(), faceA);
  EXPECT_EQ(doorA->currentCharacter(), heroine);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.Dump();
}

}  // namespace
