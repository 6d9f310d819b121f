// The totem block: drags from face to face, carrying its faces; refused moves; its glow and sounds.
#include "characters/totem/TotemCharacter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/sensors/CharacterLocator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"
#include "support/TotemTrackKit.h"
#include "world/nav/ScreenZone.h"

namespace {

int Posted(const std::string& event) {
  const std::vector<std::string> posted = AudioEngine::PostedEvents();
  return static_cast<int>(std::count(posted.begin(), posted.end(), event));
}

class TotemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    kit.Build(scene);
    Frames(3);  // set-up and the first rebuilds
  }
  // A fresh level, before its first frame.
  void Rebuild() {
    world.Renew();
    kit = TotemTrackKit();
    kit.Build(scene);
  }
  NavFace* TopFace() const { return kit.totem->topNavFace->navFace(); }
  // Drags toward a point far along the track and lets the frames run.
  void DragEastFor(int frames) {
    kit.Grab();
    kit.DragTo(Vector3(9, 0.5f, 0));
    Frames(frames);
  }

  TotemTrackKit kit;
};

TEST_F(TotemTest, SetUpStandsTheTotemOnTheNearestFaceAtRestAsADoor) {
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(0));
  EXPECT_TRUE(kit.totem->atRest());
  EXPECT_FALSE(kit.totem->isMoving());
  EXPECT_EQ(kit.totem->totemId(), 0);
  EXPECT_EQ(kit.totem->totemFaces().size(), 4u);  // top, two sides, the front
  EXPECT_TRUE(kit.totem->IsTotemFace(TopFace()));
  EXPECT_TRUE(kit.doortem->inDoorMode());
  EXPECT_EQ(kit.totemDoor->doorNavFace(), kit.Track(0));
}

TEST_F(TotemTest, ADragCarriesTheTotemAndItsFacesFaceByFaceEachInATenthOfASecond) {
  kit.Grab();
  kit.DragTo(kit.Track(1)->worldPosition);
  Frame();  // chooses the move at the end of the pass
  ASSERT_FALSE(kit.totem->atRest());
  EXPECT_FLOAT_EQ(kit.totem->interpolator()->duration(), 0.1f);
  EXPECT_EQ(kit.totem->interpolator()->destinationFace(), kit.Track(1));
  EXPECT_EQ(Posted("totem_move_start"), 1);
  Frames(7);
  EXPECT_TRUE(kit.totem->atRest());
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(1));
  // The carried top face stands one unit over the new face, refreshed in camera space.
  EXPECT_LT((TopFace()->worldPosition - Vector3(1, 1.5f, 0)).magnitude(), 1e-4f);
  EXPECT_LT((TopFace()->cameraSpacePosition - NavService::Instance()->ToCameraSpace(TopFace()->worldPosition)).magnitude(),
            1e-4f);
  // The face left behind is walkable again; the covered one is not.
  EXPECT_TRUE(kit.Track(0)->enable);
  // The finger stays on the new face: no further move, and the stop is heard once.
  EXPECT_EQ(Posted("totem_move_stop"), 1);
  EXPECT_EQ(Posted("totem_move_start"), 1);
}

TEST_F(TotemTest, ALongFrameChainsMovesAndLeavesTheTotemPartWayIntoTheThird) {
  kit.Grab();
  kit.DragTo(Vector3(9, 0.5f, 0));
  Frame();  // the first move starts
  ASSERT_EQ(kit.totem->interpolator()->destinationFace(), kit.Track(1));
  Frame(0.24f);  // 0.1 + 0.1 + four tenths of the third
  const TotemFaceInterpolator* move = kit.totem->interpolator();
  EXPECT_EQ(move->originFace(), kit.Track(2));
  EXPECT_EQ(move->destinationFace(), kit.Track(3));
  EXPECT_NEAR(move->progress(), 0.4f, 1e-3f);
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(2));
}

TEST_F(TotemTest, ADragThatEndsLetsTheMoveUnderWayFinishAndStartsNoOther) {
  kit.Grab();
  kit.DragTo(Vector3(9, 0.5f, 0));
  Frame();
  kit.Lift();
  Frames(20);
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(1));
  EXPECT_TRUE(kit.totem->atRest());
}

// A move is refused when the face it would go to is taken, is a door's, or is not flat.
TEST_F(TotemTest, ATakenDoorOrSlopedFaceStopsTheTotem) {
  struct Case {
    const char* what;
    void (*arrange)(TotemTrackKit&);
  };
  const Case cases[] = {
      {"a walker stands on it", [](TotemTrackKit& k) { k.walkerLoco->Teleport(k.Track(1), Quaternion::identity); }},
      {"a door's face", [](TotemTrackKit& k) { k.trackDoor->SetNavFace(k.Track(1)); }},
      {"not flat", [](TotemTrackKit& k) { k.Track(1)->navFaceType = NavFace::NavFaceType::Stairs; }},
      {"a walker stands on the totem's door", [](TotemTrackKit& k) {
         k.totemDoor->autoExit = false;  // she stays on the door face
         k.walkerLoco->Teleport(k.Track(0), Quaternion::identity);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rebuild();
    Frames(3);
    c.arrange(kit);
    DragEastFor(20);
    EXPECT_EQ(kit.totem->currentFace(), kit.Track(0));
    EXPECT_TRUE(kit.totem->atRest());
  }
}

TEST_F(TotemTest, ATotemWhoseTopLooksAwayFromTheCameraCannotBeDragged) {
  kit.totem->topNavFace->transform()->SetRotation(Quaternion::Euler(180, 0, 0));
  DragEastFor(20);
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(0));
}

TEST_F(TotemTest, TheDepthPushIsAlwaysAWholeNumberOfStepsAlongTheView) {
  kit.Track(2)->hasManualDepthOffset = true;
  kit.Track(2)->manualDepthOffset = -2.9f;
  DragEastFor(2);
  for (int i = 0; i < 30; ++i) {
    Frame();
    const Vector3 push = kit.totem->interpolator()->depthOffset();
    const float steps = push.magnitude() / TotemFaceInterpolator::kDepthStep;
    EXPECT_NEAR(steps, std::round(steps), 1e-4f) << i;
  }
}

TEST_F(TotemTest, TheGlowIsFullUnderTheFingerAndFadesInHalfASecond) {
  // A fresh totem whose body has a glowing material and a plain one.
  Rebuild();
  Material glowing;
  glowing.name = "Glowing";
  glowing.SetFloat(DoortemGlow::GLOW_INTERACTIVE, 1.0f);
  glowing.EnableKeyword(DoortemGlow::GLOW_KEYWORD);
  Material plain;
  plain.name = "Plain";
  auto* body = Make("Body", kit.totem->gameObject())->AddComponent<MeshRenderer>();
  body->SetSharedMaterials({&glowing, &plain});
  auto* cap = Make("Cap", kit.totem->gameObject())->AddComponent<MeshRenderer>();
  cap->SetSharedMaterial(&glowing);
  kit.totem->glow.Initialise(kit.totem);
  ASSERT_EQ(kit.totem->glow.instantiatedMaterials().size(), 1u);
  Material* copy = kit.totem->glow.instantiatedMaterials().front().get();
  EXPECT_EQ(copy->name, "Glowing_MaterialInstantiator");
  EXPECT_EQ(body->sharedMaterials[0].get(), copy);
  EXPECT_EQ(body->sharedMaterials[1].get(), &plain);
  EXPECT_EQ(cap->sharedMaterial(), copy);

  kit.Grab();
  Frame();
  EXPECT_FLOAT_EQ(copy->GetFloat(DoortemGlow::GLOW_AMOUNT), 1.0f);
  kit.Lift();
  Frames(15);
  EXPECT_NEAR(copy->GetFloat(DoortemGlow::GLOW_AMOUNT), 0.5f, 0.02f);
  EXPECT_TRUE(kit.totem->glow.glowing());
  Frames(16);
  EXPECT_FLOAT_EQ(copy->GetFloat(DoortemGlow::GLOW_AMOUNT), 0.0f);
  EXPECT_FALSE(kit.totem->glow.glowing());
}

TEST_F(TotemTest, AWalkerOnTheTopFaceIsOnTopAndRetractsHandles) {
  EXPECT_FALSE(kit.totem->IsCharacterOnTop(*kit.totem));
  EXPECT_FALSE(kit.totem->shouldRetractHandles());
  kit.walkerLoco->Teleport(TopFace(), Quaternion::identity);
  EXPECT_TRUE(kit.totem->IsCharacterOnTop(*kit.walkerLoco));
  EXPECT_TRUE(kit.totem->shouldRetractHandles());
}

TEST_F(TotemTest, TeleportsPlaceTheTotemAtRestAndTheLocatorRefreshesItsFaces) {
  kit.totem->Teleport(kit.Track(3), Quaternion::identity);
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(3));
  EXPECT_TRUE(kit.totem->atRest());
  EXPECT_EQ(kit.totemDoor->doorNavFace(), kit.Track(3));  // in door mode the door follows
  EXPECT_LT((kit.totem->transform()->position() - kit.Track(3)->worldPosition).magnitude(), 1e-4f);
  kit.totem->Teleport(nullptr, Quaternion::identity);  // ignored
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(3));

  // The locator moves the totem through its character and refreshes the carried faces at once.
  auto* locator = Make("Locator")->AddComponent<CharacterLocator>();
  locator->transform()->SetPosition(kit.Track(4)->worldPosition);
  locator->character = kit.totemAI;
  locator->TeleportCharacter();
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(4));
  EXPECT_LT((TopFace()->worldPosition - Vector3(4, 1.5f, 0)).magnitude(), 1e-4f);
}

TEST_F(TotemTest, TheTotemCharacterOnlyTeleportsAndNeverUsesDoors) {
  EXPECT_FALSE(kit.totemAI->CanUseDoors());
  LogCapture log;
  kit.totemAI->TeleportToNav(kit.Track(2), nullptr);
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(2));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  kit.totemAI->NavigateTo(kit.Track(3));  // not a walker
  EXPECT_EQ(kit.totem->currentFace(), kit.Track(2));
}

TEST_F(TotemTest, NavigationSeesTheTotemAsEnteringItsDoorOnlyInDoorMode) {
  const NavService* nav = NavService::Instance();
  EXPECT_TRUE(nav->CanEnterDoortem(kit.totem));
  EXPECT_FALSE(nav->CanEnterDoortem(kit.walkerLoco));
  EXPECT_FALSE(nav->CanEnterDoortem(nullptr));
  // Standing still in door mode, the totem is nobody standing on its face.
  EXPECT_EQ(nav->IsAnyCharacterStandingStillOnNavFace(kit.Track(0), nullptr), nullptr);
  kit.Grab();
  kit.DragTo(kit.Track(1)->worldPosition);
  Frame();
  EXPECT_FALSE(kit.doortem->inDoorMode());
  EXPECT_FALSE(nav->CanEnterDoortem(kit.totem));
}

TEST_F(TotemTest, ATotemWithMoreThanSeventeenFaceHoldersKeepsSeventeenAndSaysSoOnce) {
  Rebuild();
  for (int i = 0; i < 15; ++i) {
    GameObject* extra = Make("Extra" + std::to_string(i), kit.totem->gameObject());
    extra->transform()->SetLocalPosition(Vector3(0, 5.0f + static_cast<float>(i), 0));
    extra->AddComponent<NavFaceHolder>();
  }
  LogCapture log;
  Frames(3);
  EXPECT_EQ(kit.totem->totemFaces().size(), static_cast<std::size_t>(TotemCharacter::kNavFacesPerTotem));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.Dump();
  EXPECT_NE(log.Dump().find("Nav"), std::string::npos);
}

TEST_F(TotemTest, ASideEdgeThatLeavesTheZoneGridKeepsNoZoneAndFindsNoNeighbour) {
  TotemNavUpdater* updater = kit.totem->totemNavUpdator.get();
  NavEdge* east = kit.totem->navEdges[1]->navEdge();
  ScreenZone* old = east->screenZone;
  ASSERT_NE(old, nullptr);
  kit.totem->transform()->SetPosition(Vector3(500, 0.5f, -500));
  updater->SetOldZonesForEdges(kit.totem->navEdges);
  updater->UpdateTotemNavProbeFaces();
  updater->SetNewZonesForEdges(kit.totem->navEdges);
  EXPECT_EQ(east->screenZone, nullptr);
  for (int i = 0; i < old->numContainedEdges; ++i) EXPECT_NE(old->containedEdge(i), east);
  kit.totem->RecalculateAdjacentEdges();
  EXPECT_EQ(kit.totem->adjacentNavEdges()[1], nullptr);
}

}  // namespace
