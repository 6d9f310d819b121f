/*
 * Follows a tap from a screen point to a walking character. The touch's start collects candidate
 * faces within a radius, the tap then picks one, preferring those a registered character can
 * reach, and the choice is sent to the characters and pinged on the indicator. The candidates are
 * kept in the input object between the two steps, so they must be gathered before a face is
 * chosen. Other tests come in by the debug mouse, the developer teleport or a touch proxy, or take
 * pieces away halfway through.
 */
#include "world/input/NavInput.h"

#include "characters/ai/AIWalkerCharacter.h"
#include "characters/support/CharacterFixture.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "movers/input/GameTouch.h"
#include "presentation/audio/AudioEventManager.h"
#include "world/input/NavIndicator.h"
#include "world/input/NavTouchProxyDriver.h"

namespace {

// Looking down (1, -1, 1), 96 pixels per world unit. The walker stands on a; r touches a; u lies far off in
// the world but just beyond r on screen, linked to nothing.
class NavInputTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseIsometricCamera();
    AddNav();
    a = Flat({0, 0, 0});
    r = Flat({1, 0, 0});
    // Moving along the view direction does not change the screen position, so u, really at (6.6,
    // -4, 4), appears where (2.6, 0, 0) would.
    u = Flat(Vector3(2.6f, 0, 0) + Vector3(1, -1, 1) * 4.0f);
    input = Make("NavInput")->AddComponent<NavInput>();
    Frame();
  }

  // No test registers the new character by hand: by the time this returns it has registered itself
  // with NavInput, if there is one.
  AIWalkerCharacter* AddAIWalker(const std::string& name, NavFace* on) {
    SubtractedCharacterLocomotion* loco = AddWalker(name, on->worldPosition);
    loco->moveSpeed = 2.0f;
    auto* character = loco->gameObject()->AddComponent<AIWalkerCharacter>();
    character->baseCharLocomotion = loco;
    Frame();
    return character;
  }
  Vector2 Screen(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Navigation that is not continuous refreshes faces added after its start only when asked.
  void Refresh() {
    nav->DirtyAllNavFaces();
    nav->UpdateFaceCameraPositionAndEdgeVectors();
    nav->Reconfigure();
  }
  // A face owned by the test, made by hand.
  NavFace* Ladder(const Vector3& at, const Quaternion& rotation) {
    // The navigation gets a raw pointer while the vector owns the face. Holding it by unique_ptr
    // keeps its address valid when the vector grows.
    faces.push_back(std::make_unique<NavFace>(at, rotation, false, false));
    faces.back()->SetupAsLadder();
    nav->RegisterNavFace(faces.back().get());
    return faces.back().get();
  }
  // Plays both halves of a touch at one point: the gathering done at its start, then the tap,
  // which works on what was gathered.
  void Tap(const Vector2& at) {
    input->PopulateCandidateFacesForTapPosition(at);
    GameTouch touch;
    touch.position = at;
    touch.startPosition = at;
    input->OnTap(touch);
  }
  using Faces = std::vector<NavFace*>;

  NavFace *a, *r, *u;
  NavInput* input = nullptr;
};

TEST_F(NavInputTest, FacesJoinedOnOnePixelGiveOneCandidateTheNearerOne) {
  input->faceTapRadius = 0.3f;
  // behind lies straight behind a along the view, registered before or after it.
  for (bool behindFirst : {true, false}) {
    // Taking a out and putting it back after behind reverses the order of registration, so the
    // result cannot depend on which face came first.
    if (behindFirst) nav->UnRegisterNavFace(a);
    NavFace* behind = Flat(a->worldPosition + Vector3(1, -1, 1) * 5.0f);
    if (behindFirst) nav->RegisterNavFace(a);
    Refresh();
    // Shows that behind would be a valid candidate by itself, so only its depth can have ruled it
    // out.
    ASSERT_LT(behind->screenUp.z, 0.0f);
    EXPECT_TRUE(input->PopulateCandidateFacesForTapPosition(Screen(a->worldPosition)));
    EXPECT_EQ(input->candidateFaces(), Faces{a}) << behindFirst;
    nav->UnRegisterNavFace(behind);
  }
}

TEST_F(NavInputTest, AReachableCandidateBeatsANearerUnreachableOneOnlyWhenACharacterJudges) {
  // The tap lies 65% of the way from r to u. With the isometric shortening of about 0.82 that is
  // some 0.85 units from r and 0.46 from u, both within the radius of 1.2, while a is about 1.67
  // away and drops out.
  const Vector2 tap = Screen(r->worldPosition) * 0.35f + Screen(u->worldPosition) * 0.65f;
  input->faceTapRadius = 1.2f;
  ASSERT_TRUE(input->PopulateCandidateFacesForTapPosition(tap));
  // The list is not sorted by nearness: u is closer to the tap but comes second. Picking the best
  // is left to FindBestNavForTap.
  ASSERT_EQ(input->candidateFaces(), (Faces{r, u}));
  // Nobody registered: screen nearness alone.
  EXPECT_EQ(input->FindBestNavForTap(tap), u);
  EXPECT_TRUE(input->accessibleFaces().empty());

  AIWalkerCharacter* walker = AddAIWalker("Walker", a);
  ASSERT_TRUE(input->PopulateCandidateFacesForTapPosition(tap));
  // The walker on a can step to r but has no link to u, so being reachable outweighs u's shorter
  // distance.
  EXPECT_EQ(input->FindBestNavForTap(tap), r);
  EXPECT_EQ(input->accessibleFaces(), Faces{r});
  Tap(tap);
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), r);
  EXPECT_EQ(input->chosenFace(), r);
}

TEST_F(NavInputTest, CandidatesNeedTheirTopTowardTheCameraAndLaddersTheirFrontToo) {
  // Turned by 180 degrees the ladder's front points along -z, against the camera's (1, -1, 1); the
  // one below, unturned, points along +z and shows its back.
  NavFace* front = Ladder({-3, 0, 3}, Quaternion::Euler(0, 180, 0));
  NavFace* back = Ladder({3, 0, -3}, Quaternion::Euler(0, 0, 0));
  NavFace* under = Flat({0, 0, 5}, Quaternion::Euler(180, 0, 0));
  Refresh();
  // These checks pin down the setup: both ladders have their tops toward the camera, so only the
  // front can separate them, and the flipped face fails by its top.
  ASSERT_LT(front->screenUp.z, 0.0f);
  ASSERT_LT(back->screenUp.z, 0.0f);
  ASSERT_LT(front->screenNormal.z, 0.0f);
  ASSERT_GT(back->screenNormal.z, 0.0f);
  ASSERT_GT(under->screenUp.z, 0.0f);
  input->faceTapRadius = 0.3f;
  struct Case {
    NavFace* face;
    bool candidate;
  };
  for (const Case& c : {Case{front, true}, Case{back, false}, Case{under, false}}) {
    EXPECT_EQ(input->PopulateCandidateFacesForTapPosition(Screen(c.face->worldPosition)), c.candidate)
        << c.face->worldPosition.x;
  }
  // A disabled face drops out at once, without a refresh of the navigation.
  a->enable = false;
  EXPECT_FALSE(input->PopulateCandidateFacesForTapPosition(Screen(a->worldPosition)));
}

TEST_F(NavInputTest, TheTapRadiusIsInWorldUnitsSoAZoomedInCameraCoversMorePixels) {
  // 144 pixels: 1.5 world units at size 10 (96 px a unit), 0.75 at size 5.
  const Vector2 tap = Screen(a->worldPosition) + Vector2(0, -144);
  input->faceTapRadius = 1.0f;
  EXPECT_FALSE(input->PopulateCandidateFacesForTapPosition(tap));
  // Halving the size doubles the scale to 192 pixels a unit, which brings the same 144 pixels
  // inside the radius of 1.
  camera->orthographicSize = 5.0f;
  nav->DirtyAllNavFaces();
  Frame();
  // The face's screen position is worked out again because the zoom has moved it.
  const Vector2 zoomed = Screen(a->worldPosition) + Vector2(0, -144);
  EXPECT_TRUE(input->PopulateCandidateFacesForTapPosition(zoomed));
}

TEST_F(NavInputTest, TapsWithInputOffChangeNothing) {
  AIWalkerCharacter* walker = AddAIWalker("Walker", a);
  input->faceTapRadius = 0.3f;
  input->DisableNavInput();
  Tap(Screen(r->worldPosition));
  // -1 is the value from before any accepted tap, so a refused tap must not leave a time behind.
  EXPECT_FLOAT_EQ(input->lastInputTime(), -1.0f);
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), a);
  // The switch also holds for a broadcast made directly, not just for taps.
  input->BroadcastNavigateToAllCharacters(r, false);
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), a);

  input->EnableNavInput();
  Frames(3);
  Tap(Screen(r->worldPosition));
  EXPECT_FLOAT_EQ(input->lastInputTime(), Time::time());
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), r);
}

TEST_F(NavInputTest, ATapPingsTheIndicatorWhichFollowsTheFaceUntilItsParticlesEnd) {
  auto* indicator = Make("Indicator")->AddComponent<NavIndicator>();
  GameObject* burst = Make("World", indicator->gameObject());
  // The object is inactive while the particle system is set up, so it wakes with playOnAwake
  // already off and only the ping can start it.
  burst->SetActive(false);
  auto* particles = burst->AddComponent<ParticleSystem>();
  particles->playOnAwake = false;
  particles->looping = false;
  particles->duration = 0.5f;
  particles->startLifetime = {0.2f, 0.2f};
  particles->rateOverTime = 0.0f;
  particles->bursts = {{0.0f, 12}};
  burst->SetActive(true);
  indicator->worldSpaceParticle = particles;
  indicator->panSpaceRoot = Make("PanRoot", indicator->gameObject())->transform();
  indicator->positiveAudioEvent = "Play_NavPing";
  Frame();
  input->faceTapRadius = 0.3f;
  Tap(Screen(r->worldPosition));
  EXPECT_EQ(indicator->pingedFace(), r);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_LT(Vector3::Distance(particles->transform()->position(), r->worldPosition), 0.5f);
  EXPECT_EQ(AudioEventManager::recentEvents().count("Play_NavPing"), 1u);
  // The screen-space root sits on the face's line of sight, in front of the camera's near plane.
  const Vector3 root = camera->WorldToScreenPoint(indicator->panSpaceRoot->position());
  EXPECT_NEAR(Vector2::Distance(Vector2(root.x, root.y), Screen(r->worldPosition)), 0.0f, 0.5f);
  // One unit beyond the near plane keeps the root from being clipped, whatever the depth of the
  // face.
  EXPECT_NEAR(root.z, camera->nearClipPlane + 1.0f, 1e-3f);
  Frame();
  EXPECT_EQ(particles->particleCount(), 12);  // the burst, at the next simulation step

  // The burst's particles live 0.2 s and the system runs 0.5 s without looping, so forty frames
  // outlast both, and the indicator lets go of the face by itself.
  Frames(40);
  EXPECT_EQ(indicator->pingedFace(), nullptr);
  EXPECT_FALSE(particles->IsAlive());
  // A broadcast without a ping leaves it idle.
  input->BroadcastNavigateToAllCharacters(a, false);
  EXPECT_EQ(indicator->pingedFace(), nullptr);
}

TEST_F(NavInputTest, DebugInputSendsTheCharactersToTheFaceUnderAMousePressWithoutAPing) {
  AIWalkerCharacter* walker = AddAIWalker("Walker", a);
  auto* indicator = Make("Indicator")->AddComponent<NavIndicator>();
  input->faceTapRadius = 0.3f;
  Input::SetMouse(Screen(r->worldPosition), true);
  Frame();
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), a);  // debug input is off

  // The button is let go for a frame so that the next SetMouse counts as a new press, this time
  // with debug input on.
  Input::SetMouse(Screen(r->worldPosition), false);
  Frame();
  input->debugInput = true;
  Input::SetMouse(Screen(r->worldPosition), true);
  Frame();
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), r);
  EXPECT_EQ(indicator->pingedFace(), nullptr);
  // The debug path moves characters but does not count as player input.
  EXPECT_FLOAT_EQ(input->lastInputTime(), -1.0f);
  // The mouse state is static and would otherwise carry over into the next test.
  Input::Reset();
}

TEST_F(NavInputTest, DeveloperTeleportPicksTheCharacterByDebugIdElseTheDefaultOne) {
  AIWalkerCharacter* first = AddAIWalker("First", a);
  AIWalkerCharacter* second = AddAIWalker("Second", a);
  second->debugId = 2;
  input->TeleportWithScreenPoint(Screen(r->worldPosition), 2);
  // The teleport takes effect within the call; no frame is needed before the face is read.
  EXPECT_EQ(second->baseCharLocomotion->currentFace(), r);
  EXPECT_EQ(first->baseCharLocomotion->currentFace(), a);
  // No match and no default character: nobody moves.
  input->TeleportWithScreenPoint(Screen(a->worldPosition), 7);
  EXPECT_EQ(second->baseCharLocomotion->currentFace(), r);
  input->defaultCharacter = second;
  input->TeleportWithScreenPoint(Screen(a->worldPosition), 7);
  EXPECT_EQ(second->baseCharLocomotion->currentFace(), a);
}

// Mends: a scene missing pieces, and pieces that go away between a touch's start and its tap.
TEST_F(NavInputTest, MissingAndVanishedPiecesGiveNoFaceAndNoCrash) {
  AIWalkerCharacter* walker = AddAIWalker("Walker", a);
  AIWalkerCharacter* gone = AddAIWalker("Gone", u);
  input->faceTapRadius = 0.3f;
  ASSERT_TRUE(input->CanCharacterReceiveNavInput(gone));

  // A registered character destroyed: skipped when judging and when broadcasting.
  input->PopulateCandidateFacesForTapPosition(Screen(r->worldPosition));
  DestroyImmediate(gone->gameObject());
  Tap(Screen(r->worldPosition));
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), r);
  input->RegisterCharacterForInput(walker);
  // One entry shows two things: the destroyed character is no longer listed, and registering the
  // walker a second time did not add it twice.
  EXPECT_EQ(input->characters.size(), 1u);

  // A candidate face unregistered after the touch began is not chosen.
  ASSERT_TRUE(input->PopulateCandidateFacesForTapPosition(Screen(u->worldPosition)));
  // Only the registration ends here; the face object still exists and its position is read below.
  nav->UnRegisterNavFace(u);
  EXPECT_EQ(input->FindBestNavForTap(Screen(u->worldPosition)), nullptr);

  // No camera: no measure of the radius, no candidates.
  const Vector2 onA = Screen(a->worldPosition);
  DestroyImmediate(camera->gameObject());
  camera = nullptr;
  EXPECT_FALSE(input->PopulateCandidateFacesForTapPosition(onA));

  // No navigation at all.
  DestroyImmediate(nav->gameObject());
  nav = nullptr;
  EXPECT_FALSE(input->PopulateCandidateFacesForTapPosition(Vector2(540, 960)));
  EXPECT_EQ(input->FindBestNavForTap(Vector2(540, 960)), nullptr);
  // Nothing is expected of this tap except that it returns.
  Tap(Vector2(540, 960));
}

TEST_F(NavInputTest, WithoutNavInputWalkersAndProxiesDoNothing) {
  DestroyImmediate(input->gameObject());
  input = nullptr;
  ASSERT_EQ(NavInput::Instance(), nullptr);
  // The capture has to start before the walker is made, because the warning comes while it looks
  // for a NavInput.
  LogCapture capture;
  AIWalkerCharacter* walker = AddAIWalker("Walker", a);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "No NavInput"), 1u);
  auto* proxy = Make("Proxy")->AddComponent<NavTouchProxyDriver>();
  Frame();
  GameTouch touch;
  proxy->OnTap(touch);
  // With no NavInput to pass the tap on, the walker keeps the face it stands on as its
  // destination.
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), a);
  EXPECT_FALSE(CharacterRoles::ReceivesNavInput(*walker->baseCharLocomotion));
}

TEST_F(NavInputTest, AProxyStandsForTheNearestFaceAndADirectionalOneOnlyFromTheFront) {
  AIWalkerCharacter* walker = AddAIWalker("Walker", a);
  GameObject* object = Make("Proxy");
  // Placed slightly above r, so the proxy has to find its face by distance instead of by an exact
  // match.
  object->transform()->SetPosition(r->worldPosition + Vector3(0, 0.2f, 0));
  auto* proxy = object->AddComponent<NavTouchProxyDriver>();
  proxy->directional = true;
  Frame();
  ASSERT_EQ(proxy->GetNavFace(), r);
  GameTouch touch;
  EXPECT_TRUE(proxy->CanHandleTap(touch));
  // Seen from behind: its forward points along the camera's.
  object->transform()->SetForward(camera->forward());
  proxy->OnTap(touch);
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), a);
  object->transform()->SetForward(-camera->forward());
  proxy->OnTap(touch);
  EXPECT_EQ(walker->baseCharLocomotion->GetDestination(), r);
  EXPECT_FALSE(proxy->CanHandleDrag(touch));
  EXPECT_EQ(proxy->GetDriverName(), "NavProxyDriver");
  // A tap through a proxy sends the characters but leaves the time of the last input untouched,
  // unlike a tap on NavInput itself.
  EXPECT_FLOAT_EQ(input->lastInputTime(), -1.0f);
}

}  // namespace
