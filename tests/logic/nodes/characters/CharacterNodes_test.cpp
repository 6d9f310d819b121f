#include <functional>

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/locomotion/SubtractedCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "logic/GraphBuilder.h"
#include "logic/nodes/characters/AutoWalkTavi.h"
#include "logic/nodes/characters/CharacterStopNodes.h"
#include "logic/nodes/characters/ClosestNavFace.h"
#include "logic/nodes/characters/MoveInDepth.h"
#include "logic/nodes/characters/PlayCharacterAnimation.h"
#include "logic/nodes/characters/TeleportIndirection.h"
#include "support/ScopedFastForward.h"
#include "world/input/NavIndicator.h"
#include "world/input/NavInput.h"
#include "world/nav/NavFaceHolder.h"
#include "world/nav/NavService.h"

namespace logic_test {
namespace {

using Status = Node::Status;

// tests/fixtures/logic/CharacterWalk: faces Mid (-1, 0, 0) and Near (0, 0, 0) touch; Far (4, -3, 3) only
// meets Near on screen; Alone (-3, 0, 0) is linked to nothing. The heroine, the NavInput's default character,
// stands on Mid; her steps last half a second. The scene's own graph "WalkFar" walks the default character
// to the face nearest FarMarker.
class CharacterNodesTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    RegisterContentTypes();
    AddOtherCharacters();  // before the scene: its navigation collects the characters when it initialises
    const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/logic/CharacterWalk.scene.json";
    auto data = ContentRoot::ReadJson(file);
    ASSERT_TRUE(data);
    // The log is captured around the build so that a result other than 0 prints the reasons with
    // the failure.
    LogCapture capture;
    ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
    // The lookups below read live state, such as the input's instance and the character's current
    // face, so the scene gets a frame to come up first.
    Frame();
    heroine = dynamic_cast<AIWalkerCharacter*>(NavInput::Instance()->defaultCharacter.get());
    ASSERT_NE(heroine, nullptr);
    locomotion = dynamic_cast<SubtractedCharacterLocomotion*>(heroine->baseCharLocomotion.get());
    ASSERT_NE(locomotion, nullptr);
    mid = FaceAt(Vector3(-1, 0, 0));
    near = FaceAt(Vector3(0, 0, 0));
    far = FaceAt(Vector3(4, -3, 3));
    alone = FaceAt(Vector3(-3, 0, 0));
    ASSERT_TRUE(mid && near && far && alone);
    // The routes the tests expect all count from Mid. Checking it here makes a changed start
    // position fail in the setup instead of as a puzzling wrong destination later.
    ASSERT_EQ(locomotion->currentFace(), mid);
  }

  // Searches the registered faces and nothing else, so null means either that no face is within
  // 0.001 of the position or that the face there is out of navigation at the moment. The
  // unregistered-face test relies on the second meaning.
  static NavFace* FaceAt(const Vector3& position) {
    for (NavFace* face : NavService::Instance()->navFaces)
      if (Vector3::Distance(face->worldPosition, position) < 1e-3f) return face;
    return nullptr;
  }
  // A new bookmark leading to the node, then to "after".
  template <class T>
  T* Chain() {
    // Each call replaces start, so Play runs the chain built last even when a loop has left
    // earlier chains in the graph. The traced node behind shows in g_trace whether the script went
    // on past the node under test.
    start = AddNode<Bookmark>("Start");
    T* node = AddNode<T>("node");
    Connect(start, node);
    Connect(node, AddNode<Instant>("after"));
    return node;
  }
  // Needs a Chain call first, because start is null until then. No frame is stepped here, so a
  // status read right after Play is what the node reached while being played.
  void Play() {
    StartGraph();
    service->PlayFromBookmark(start);
  }
  // Frames until the condition holds; false after the limit.
  bool RunUntil(const std::function<bool()>& done, int limit = 240) {
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // asked once more after the loop, so a condition met by the very last frame still counts.
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
  Transform* MarkerAt(const Vector3& position) {
    Transform* marker = Make("Marker")->transform();
    marker->SetPosition(position);
    return marker;
  }
  // Called from SetUp before the scene is built, so an override must not use the heroine, the
  // locomotion or the faces, which are still null then.
  virtual void AddOtherCharacters() {}
  SubtractedCharacterLocomotion* AddStandingWalker(const Vector3& at) {
    GameObject* body = Make("Blocker");
    body->transform()->SetPosition(at);
    auto* walkerLocomotion = body->AddComponent<SubtractedCharacterLocomotion>();
    walkerLocomotion->moveSpeed = 2.0f;
    auto* walker = body->AddComponent<AIWalkerCharacter>();
    walker->baseCharLocomotion = walkerLocomotion;
    // The blocker must stay where it was put, so it is cut off from tap input and moves only when
    // a test moves it through its locomotion.
    walker->useNavInput = false;
    return walkerLocomotion;
  }

  // Plain pointers into the scene's objects, filled by SetUp. They keep nothing alive, so a test
  // that destroys the heroine or a face's object must not read the matching pointer afterwards.
  AIWalkerCharacter* heroine = nullptr;
  SubtractedCharacterLocomotion* locomotion = nullptr;
  NavFace* mid = nullptr;
  NavFace* near = nullptr;
  NavFace* far = nullptr;
  NavFace* alone = nullptr;
  Bookmark* start = nullptr;
};

// --- AutoWalkTavi

TEST_F(CharacterNodesTest, TheAuthoredWalkTakesTheDefaultCharacterAndFinishesDuringTheLastStep) {
  Bookmark* walkFar = nullptr;
  for (Bookmark* bookmark : FindObjectsOfType<Bookmark>())
    if (bookmark->name == "WalkFar") walkFar = bookmark;
  auto* walk = FindObjectOfType<AutoWalkTavi>();
  ASSERT_TRUE(walkFar && walk);
  EXPECT_EQ(walk->info(), "Walk To");

  service->PlayFromBookmark(walkFar);
  EXPECT_EQ(walk->status, Status::Running);
  // The node resolves its character and its face while it is being played, so both can be read
  // here before any frame has passed.
  EXPECT_EQ(walk->character.get(), heroine);
  EXPECT_EQ(walk->closestNavFace(), far);
  EXPECT_EQ(locomotion->GetDestination(), far);

  ASSERT_TRUE(RunUntil([&] { return walk->status != Status::Running; }));
  EXPECT_EQ(walk->status, Status::Finish);
  EXPECT_EQ(locomotion->currentFace(), far);
  EXPECT_TRUE(locomotion->isMoving()) << "arrival counts from the halfway point of the last step";
}

TEST_F(CharacterNodesTest, ArrivalRulesWhenTheCharacterAlreadyStandsOnTheFace) {
  // Both settings of checkIfMoving end the node: the character is there and nothing would move it again.
  for (const bool checkIfMoving : {false, true}) {
    SCOPED_TRACE(checkIfMoving);
    auto* walk = Chain<AutoWalkTavi>();
    // The marker floats 0.2 above the centre of Mid. Near is about 1.02 away from it and Alone
    // about 2.01, so Mid is still the nearest face and no step is needed.
    walk->target = MarkerAt(Vector3(-1, 0.2f, 0));
    walk->checkIfMoving = checkIfMoving;
    LogCapture capture;
    Play();
    EXPECT_EQ(walk->status, Status::Running);
    Frame();
    EXPECT_EQ(walk->status, Status::Finish);
    EXPECT_FALSE(locomotion->isMoving());
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << capture.Dump();
  }
}

TEST_F(CharacterNodesTest, CheckWithDistanceWaitsUntilTheCharacterIsAtTheCentre) {
  auto* walk = Chain<AutoWalkTavi>();
  walk->character = heroine;
  walk->target = MarkerAt(Vector3(0, 0, 0));
  // With the moving check off, the distance is what has to hold the node back. Mid and Near lie 1
  // apart, so arrival at the halfway point would leave her about 0.5 from the centre, ten times
  // the tolerance.
  walk->checkIfMoving = false;
  walk->checkWithDistance = true;
  walk->tolerance = 0.05f;
  Play();
  ASSERT_TRUE(RunUntil([&] { return walk->status != Status::Running; }));
  EXPECT_EQ(walk->status, Status::Finish);
  EXPECT_LT(Vector3::Distance(heroine->transform()->position(), near->worldPosition), 0.05f);
}

TEST_F(CharacterNodesTest, TeleportingAndFastForwardPutTheCharacterOnTheFaceAtOnce) {
  for (const bool fastForward : {false, true}) {
    SCOPED_TRACE(fastForward);
    // The first pass leaves her on Alone, where the second pass would pass without doing anything,
    // so she is put back on Mid each time.
    heroine->TeleportToNav(mid, nullptr);
    Frame();
    auto* walk = Chain<AutoWalkTavi>();
    walk->target = MarkerAt(Vector3(-3, 0, 0.3f));  // Alone: no path leads there
    // Exactly one of the two causes is active per pass: the first teleports at normal speed, the
    // second walks under fast-forward. Each has to place her on Alone by itself.
    walk->teleport = !fastForward;
    {
      ScopedFastForward guard(fastForward);
      Play();
    }
    // No frame has run since Play, so the node must have finished and moved her within the call.
    EXPECT_EQ(walk->status, Status::Finish);
    EXPECT_EQ(locomotion->currentFace(), alone);
    EXPECT_EQ(walk->character.get(), heroine);
  }
}

// Another walker stands on Near.
class CharacterNodesBesideBlockerTest : public CharacterNodesTest {
 protected:
  // The blocker has to exist before the scene's navigation collects the characters, hence the hook
  // and not the test body. The locomotion is kept because the test later moves the walker off the
  // face with it.
  void AddOtherCharacters() override { blocker = AddStandingWalker(Vector3(0, 0, 0)); }
  SubtractedCharacterLocomotion* blocker = nullptr;
};

TEST_F(CharacterNodesBesideBlockerTest, AWalkOntoAnOccupiedFaceIsRetriedUntilTheFaceIsFree) {
  ASSERT_EQ(blocker->currentFace(), near);
  auto* walk = Chain<AutoWalkTavi>();
  walk->character = heroine;
  walk->target = MarkerAt(Vector3(0, 0, 0));
  LogCapture capture;
  Play();
  // The first attempt fails during Play itself, and that failure is logged as an error while the
  // node stays Running.
  EXPECT_EQ(capture.Count(LogLevel::Error, "Auto Walk failed to find a path"), 1u) << capture.Dump();
  Frames(30);
  EXPECT_EQ(walk->status, Status::Running);
  EXPECT_EQ(locomotion->currentFace(), mid);

  // Alone lies on the far side of Mid, so the blocker frees Near without ending up between the
  // heroine and her target.
  blocker->Teleport(alone, static_cast<Transform*>(nullptr));
  ASSERT_TRUE(RunUntil([&] { return walk->status != Status::Running; }));
  EXPECT_EQ(walk->status, Status::Finish);
  EXPECT_EQ(locomotion->currentFace(), near);
}

// A face that merely leaves navigation (its holder disabled) may come back: the walk runs on meanwhile.
TEST_F(CharacterNodesTest, AWalkToAnUnregisteredFaceKeepsRunningUntilItArrives) {
  auto* walk = Chain<AutoWalkTavi>();
  walk->character = heroine;
  walk->target = MarkerAt(Vector3(4, -3, 3));
  LogCapture capture;
  Play();
  // The face is resolved before its holder is switched off. That way the test covers a walk that
  // loses a known face, not one that never found it.
  ASSERT_EQ(walk->closestNavFace(), far);
  NavFaceHolder* holder = nullptr;
  for (NavFaceHolder* each : FindObjectsOfType<NavFaceHolder>())
    if (each->navFace() == far) holder = each;
  ASSERT_EQ(holder->navFace(), far);
  holder->SetEnabled(false);
  // FaceAt looks in the registry, while far still points at the face itself. The same pointer is
  // compared again at the end, after the holder is back.
  ASSERT_EQ(FaceAt(Vector3(4, -3, 3)), nullptr);  // no longer registered
  Frames(10);
  EXPECT_EQ(walk->status, Status::Running);
  holder->SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return walk->status != Status::Running; }));
  EXPECT_EQ(walk->status, Status::Finish);
  EXPECT_EQ(locomotion->currentFace(), far);
  EXPECT_FALSE(capture.Contains("Auto Walk lost")) << capture.Dump();
}

// Only a destroyed face or character ends a walk, in Error; the script goes on.
class AutoWalkLosesTest : public CharacterNodesTest, public ::testing::WithParamInterface<bool> {};

// Alone is linked to nothing, so the walk waits (retrying) with the heroine standing on Mid.
TEST_P(AutoWalkLosesTest, AWalkWhoseFaceOrCharacterIsDestroyedEndsInError) {
  // True destroys the object holding Alone, false destroys the heroine. The two cases share every
  // other step.
  const bool destroyFace = GetParam();
  auto* walk = Chain<AutoWalkTavi>();
  walk->character = heroine;
  walk->target = MarkerAt(Vector3(-3, 0, 0));
  LogCapture capture;
  Play();
  // Running for a few frames first proves that a face without a path does not end the walk, so the
  // Error below can be put down to the destruction.
  Frames(3);
  ASSERT_EQ(walk->status, Status::Running);
  if (destroyFace) {
    for (NavFaceHolder* each : FindObjectsOfType<NavFaceHolder>())
      if (each->navFace() == alone) Destroy(each->gameObject());
  } else {
    Destroy(heroine->gameObject());
  }
  Frames(2);
  EXPECT_EQ(walk->status, Status::Error);
  // Compares two booleans so that one line serves both cases: the node's face reads as null when
  // the face was destroyed and is still there when the heroine was.
  EXPECT_EQ(walk->closestNavFace() == nullptr, destroyFace);
  EXPECT_TRUE(capture.Contains("Auto Walk lost its character or face")) << capture.Dump();
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"});
}

// Bool() runs the test twice, with false for the heroine and true for the face.
INSTANTIATE_TEST_SUITE_P(FaceOrCharacter, AutoWalkLosesTest, ::testing::Bool());

TEST_F(CharacterNodesTest, AutoWalkWithoutATargetOrCharacterIsAnError) {
  auto* noTarget = Chain<AutoWalkTavi>();
  LogCapture capture;
  Play();
  EXPECT_EQ(noTarget->status, Status::Error);
  EXPECT_EQ(g_trace, std::vector<std::string>{"after"}) << "the script goes on";

  // The first node had a character to fall back on but no target. With the default removed, the
  // second has a target but no character, so each failure has a single cause.
  NavInput::Instance()->defaultCharacter = nullptr;
  auto* noCharacter = AddNode<AutoWalkTavi>("noCharacter");
  noCharacter->target = MarkerAt(Vector3(0, 0, 0));
  noCharacter->BeginExecute();
  EXPECT_EQ(noCharacter->status, Status::Error);
  EXPECT_GE(capture.Count(LogLevel::Error, "Auto Walk"), 2u);
}

TEST_F(CharacterNodesTest, AWalkPingsTheTapIndicatorOnlyWithFakeTouchInputSetByName) {
  auto* indicator = Make("Indicator")->AddComponent<NavIndicator>();
  // A ping lasts while its particles play.
  indicator->worldSpaceParticle = Make("Ping", indicator->gameObject())->AddComponent<ParticleSystem>();
  Frame();
  auto* quiet = Chain<AutoWalkTavi>();
  quiet->target = MarkerAt(Vector3(0, 0, 0));
  Play();
  EXPECT_EQ(indicator->pingedFace(), nullptr);
  // Lets the quiet walk end before the next one starts, so that two walks do not steer the same
  // character. She is on Near by then, which makes Mid a real walk again.
  ASSERT_TRUE(RunUntil([&] { return quiet->status != Status::Running; }));

  auto* pinged = Chain<AutoWalkTavi>();
  pinged->target = MarkerAt(Vector3(-1, 0, 0));
  const engine::TypeInfo* info = engine::TypeRegistry::Get().TypeOf(*pinged);
  ASSERT_NE(info, nullptr);
  // Looks the setter up by name and parameter type, as a caller without the C++ type would. The
  // test fails here if the method is not registered or takes something else.
  const engine::MethodInfo* method = engine::TypeRegistry::Get().FindMethod(*info, "SetFakeTouchInput", {"bool"});
  ASSERT_NE(method, nullptr);
  // The argument span points at this value and does not copy it, so it has to be a named variable
  // that outlives the call.
  const engine::Value on = true;
  method->invoke(*pinged, std::span<const engine::Value>(&on, 1));
  EXPECT_TRUE(pinged->fakeTouchInput());
  Play();
  EXPECT_EQ(indicator->pingedFace(), mid);
}

// --- the nearest face

TEST_F(CharacterNodesTest, OnEqualDistanceTheLaterRegisteredFaceIsNearest) {
  const auto& faces = NavService::Instance()->navFaces;
  const auto indexOf = [&](NavFace* face) { return std::find(faces.begin(), faces.end(), face) - faces.begin(); };
  // The order of registration comes from the scene, so the test works out which of the two faces
  // is later instead of assuming it.
  NavFace* later = indexOf(mid) > indexOf(near) ? mid : near;
  // At x = -0.5 both Mid and Near are 0.5 away and the order decides. At x = -0.6 Mid is 0.4 away
  // and Near 0.6, so distance decides, whatever the order.
  EXPECT_EQ(ClosestRegisteredNavFace(Vector3(-0.5f, 0, 0)), later);
  EXPECT_EQ(ClosestRegisteredNavFace(Vector3(-0.6f, 0, 0)), mid);
}

// --- TeleportIndirection

TEST_F(CharacterNodesTest, TeleportInDirectionMovesTheDefaultCharacterToTheFaceThatWay) {
  auto* teleport = Chain<TeleportIndirection>();
  // Counted from Mid at x = -1, the direction leads to x = 0.1. That is 0.1 from Near and 1.1 from
  // Mid, so Near is picked although the point is not exactly on it.
  teleport->Direction = Vector3(1.1f, 0, 0);
  Play();
  EXPECT_EQ(teleport->status, Status::Finish);
  EXPECT_EQ(teleport->character.get(), heroine);
  EXPECT_EQ(teleport->closestNavFace(), near);
  EXPECT_EQ(locomotion->currentFace(), near);

  NavInput::Instance()->defaultCharacter = nullptr;
  auto* orphan = AddNode<TeleportIndirection>("orphan");
  LogCapture capture;
  orphan->BeginExecute();
  EXPECT_EQ(orphan->status, Status::Error);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// --- stop nodes

TEST_F(CharacterNodesTest, AStopDropsTheStepsNotBegunAndWaitsForTheStepInProgress) {
  // The route to Far leads over Near. After one frame she is in the step from Mid to Near, with
  // the step from Near to Far not yet begun.
  heroine->NavigateTo(far);
  Frame();
  ASSERT_TRUE(locomotion->isMoving());
  ASSERT_EQ(locomotion->GetDestination(), far);

  auto* stop = Chain<AICharacterStopNode>();
  stop->character = heroine;
  Play();
  EXPECT_EQ(stop->status, Status::Running);
  // The stop takes effect at once on the route, whose end is now the step in progress, although
  // the node itself still waits for that step.
  EXPECT_EQ(locomotion->GetDestination(), near);
  ASSERT_TRUE(RunUntil([&] { return stop->status != Status::Running; }));
  EXPECT_EQ(stop->status, Status::Finish);
  EXPECT_FALSE(locomotion->isMoving());
  EXPECT_EQ(locomotion->currentFace(), near);
  EXPECT_EQ(stop->info(), "Stop Heroine");
}

TEST_F(CharacterNodesTest, StopsThatDoNotWaitOrAreFastForwardedFinishAtOnce) {
  struct Case {
    const char* label;
    bool waitForFinish;
    bool fastForward;
    bool givenLocomotion;
  };
  // The previous test shows that a waiting stop stays Running. Here the wait is removed in two
  // ways: by the setting, and by fast-forward although the setting asks to wait. The third case
  // repeats the first with the node that takes a locomotion instead of a character.
  for (const Case& c : {Case{"no wait", false, false, false}, Case{"fast-forward", true, true, false},
                        Case{"locomotion, no wait", false, false, true}}) {
    SCOPED_TRACE(c.label);
    // The pass before leaves her in the middle of a step to Near, so she is put back on Mid and
    // sent off again.
    heroine->TeleportToNav(mid, nullptr);
    heroine->NavigateTo(far);
    Frame();
    ASSERT_TRUE(locomotion->isMoving());
    CharacterStopBase* stop = nullptr;
    if (c.givenLocomotion) {
      auto* node = AddNode<CharacterStopNode>("stop");
      node->character = locomotion;
      stop = node;
    } else {
      auto* node = AddNode<AICharacterStopNode>("stop");
      node->character = heroine;
      stop = node;
    }
    stop->waitForFinish = c.waitForFinish;
    {
      ScopedFastForward guard(c.fastForward);
      stop->BeginExecute();
    }
    EXPECT_EQ(stop->status, Status::Finish);
    // Finish speaks for the node alone: she is still in her step, and the route has been cut to
    // end on Near.
    EXPECT_TRUE(locomotion->isMoving());
    EXPECT_EQ(locomotion->GetDestination(), near);
  }
}

TEST_F(CharacterNodesTest, AStopOnACharacterStandingStillFinishesInTheFrameItRuns) {
  auto* stop = Chain<CharacterStopNode>();
  stop->character = locomotion;
  Play();
  EXPECT_EQ(stop->status, Status::Finish);
  EXPECT_EQ(stop->info(), "Stop Heroine");

  // Without a character the label simply ends after the verb, and running the node gives one
  // logged error.
  auto* empty = AddNode<AICharacterStopNode>("empty");
  EXPECT_EQ(empty->info(), "Stop ");
  LogCapture capture;
  empty->BeginExecute();
  EXPECT_EQ(empty->status, Status::Error);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// --- MoveInDepth

TEST_F(CharacterNodesTest, MoveInDepthMovesAlongTheViewDiagonal) {
  struct Case {
    MoveInDepth::Mode mode;
    int depth;
    Vector3 expected;
  };
  // One unit of depth away from the camera is (1, -1, 1), and moving towards it flips the sign.
  // Depth -1 towards the camera therefore gives (1, -1, 1), the same as 1 away from it.
  for (const Case& c : {Case{MoveInDepth::Mode::AwayFromCamera, 2, Vector3(2, -2, 2)},
                        Case{MoveInDepth::Mode::TowardsCamera, 2, Vector3(-2, 2, -2)},
                        Case{MoveInDepth::Mode::TowardsCamera, -1, Vector3(1, -1, 1)}}) {
    auto* move = AddNode<MoveInDepth>("move");
    // A fresh marker at the origin for each case keeps the moves from adding up, so the expected
    // values are plain offsets.
    move->target = MarkerAt(Vector3::zero);
    move->mode = c.mode;
    move->depth = c.depth;
    move->BeginExecute();
    EXPECT_EQ(move->status, Status::Finish);
    EXPECT_LT(Vector3::Distance(move->target->position(), c.expected), 1e-5f);
  }
  auto* missing = AddNode<MoveInDepth>("missing");
  LogCapture capture;
  missing->BeginExecute();
  EXPECT_EQ(missing->status, Status::Error);
}

// --- PlayCharacterAnimation

// Records the animation requests; each clip plays for `frames` frames, none while fast-forwarding.
class AnimatedStandIn : public AICharacter {
 public:
  int frames = 3;
  std::vector<std::string> calls;
  // Clips begun and not yet ended. It lets a test tell a finished node from a finished clip.
  int playing = 0;

  // This is an ordinary function that returns Play's coroutine, so the request is recorded at the
  // call itself, however the routine is run afterwards.
  Routine PlayAnimation(CharacterClip clip, bool moveToIdleOnCompletion) override {
    calls.push_back("play " + clip.name + (moveToIdleOnCompletion ? " idle" : ""));
    return Play();
  }
  Routine PlayAnimationAndTeleport(CharacterClip clip, Transform* teleportTo, bool moveToIdleOnCompletion) override {
    calls.push_back("teleport " + clip.name + " " + (teleportTo != nullptr ? teleportTo->gameObject()->name : "-") +
                    (moveToIdleOnCompletion ? " idle" : ""));
    return Play();
  }

 private:
  Routine Play() {
    ++playing;
    // The flag is read once, when the clip starts. Under fast-forward the routine never suspends,
    // so playing is back to its old value by the end of the same run.
    if (!RunFlags::FASTFORWARD)
      for (int i = 0; i < frames; ++i) co_await NextFrame{};
    --playing;
  }
};

TEST_F(CharacterNodesTest, PlayCharacterAnimationWaitsForTheClipOnlyWhenAsked) {
  auto* actor = Make("Actor")->AddComponent<AnimatedStandIn>();
  auto* play = Chain<PlayCharacterAnimation>();
  play->targetCharacter = actor;
  play->clip = CharacterClip{"Wave", 1.0f};
  EXPECT_EQ(play->info(), "Character Animation\nWave");
  Play();
  EXPECT_EQ(play->status, Status::Running);
  // The "idle" ending shows that returning to idle is on unless a node switches it off, since this
  // one leaves the setting alone.
  EXPECT_EQ(actor->calls, std::vector<std::string>{"play Wave idle"});
  // The clip lasts three frames: after two the node still waits, and the third ends both clip and
  // node.
  Frames(2);
  EXPECT_EQ(play->status, Status::Running);
  Frame();
  EXPECT_EQ(play->status, Status::Finish);
  EXPECT_EQ(actor->playing, 0);

  // Without waiting the node ends in the frame it starts while the clip plays on.
  auto* noWait = AddNode<PlayCharacterAnimation>("noWait");
  noWait->targetCharacter = actor;
  noWait->clip = CharacterClip{"Bow", 1.0f};
  noWait->waitForComplete = false;
  // This setting sends the request through PlayAnimationAndTeleport, recorded as "teleport Bow
  // Marker": the clip, then the name of the marker's object, with no "idle" because that is turned
  // off below.
  noWait->teleportAfterAnimation = true;
  noWait->teleportLocation = MarkerAt(Vector3::zero);
  noWait->moveToIdleOnCompletion = false;
  noWait->BeginExecute();
  EXPECT_EQ(noWait->status, Status::Finish);
  EXPECT_EQ(actor->calls.back(), "teleport Bow Marker");
  EXPECT_EQ(actor->playing, 1);
  Frames(3);
  EXPECT_EQ(actor->playing, 0);
}

TEST_F(CharacterNodesTest, PlayCharacterAnimationFastForwardsAndRejectsMissingSettings) {
  auto* actor = Make("Actor")->AddComponent<AnimatedStandIn>();
  auto* play = AddNode<PlayCharacterAnimation>("play");
  play->targetCharacter = actor;
  play->clip = CharacterClip{"Wave", 1.0f};
  {
    ScopedFastForward fastForward;
    play->BeginExecute();
  }
  EXPECT_EQ(play->status, Status::Finish);
  EXPECT_EQ(actor->playing, 0);

  auto* noClip = AddNode<PlayCharacterAnimation>("noClip");
  noClip->targetCharacter = actor;
  EXPECT_EQ(noClip->info(), "Character Animation\nNULL");
  auto* noCharacter = AddNode<PlayCharacterAnimation>("noCharacter");
  noCharacter->clip = CharacterClip{"Wave", 1.0f};
  LogCapture capture;
  noClip->BeginExecute();
  noCharacter->BeginExecute();
  EXPECT_EQ(noClip->status, Status::Error);
  EXPECT_EQ(noCharacter->status, Status::Error);
  // The one call is the fast-forwarded clip. The two failing nodes gave up before asking the
  // character for anything.
  EXPECT_EQ(actor->calls.size(), 1u);
}

}  // namespace
}  // namespace logic_test
