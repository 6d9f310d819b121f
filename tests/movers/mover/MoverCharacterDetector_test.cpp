/*
 * Checks when a mover counts a character as being on it, and when that locks the mover. The
 * fixture sets a lift block beside a fixed ground block; the tests place the character on their
 * nav faces, run a frame, then ask the detector or Locked(). The two answers are checked apart,
 * because detection goes on even with lockIfCharacterPresent off. Later tests cover which objects
 * are searched for faces and how the lock reaches a geared input.
 */
#include "movers/support/MoverFixture.h"
#include "world/nav/NavFaceHolder.h"

namespace {

// A mover carrying one block, a fixed block beside it, and a character placed by hand.
class MoverCharacterDetectorTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    AddNav();
    mover = MakeMover("Lift", {0, 0, 0}, [](Mover& m) { m.limits.lockIfCharacterPresent = true; });
    onMover = Chunk(mover->gameObject(), {{0, 0, 0}})->geoFaceNavPairs[0].navFace;
    ground = Chunk(nullptr, {{1, 0, 0}}, "Ground")->geoFaceNavPairs[0].navFace;
    character = Character();
    Frame();
  }
  // A placement or setting changed by hand gets one full frame before the question is asked.
  bool Detected() {
    Frame();
    return mover->characterDetector.IsCharacterOnMover();
  }

  Mover* mover = nullptr;
  NavFace* onMover = nullptr;
  NavFace* ground = nullptr;
  StubCharacter* character = nullptr;
};

TEST_F(MoverCharacterDetectorTest, StandingOrSteppingOntoAFaceOfThePieceLocksIt) {
  struct Row {
    const char* name;
    std::function<void(StubCharacter&, NavFace* piece, NavFace* ground)> place;
    bool detected;
  };
  const Row rows[] = {
      {"standing on the piece", [](StubCharacter& c, NavFace* p, NavFace*) { c.StandOn(p); }, true},
      {"standing beside it", [](StubCharacter& c, NavFace*, NavFace* g) { c.StandOn(g); }, false},
      {"walking onto it, first half", [](StubCharacter& c, NavFace* p, NavFace* g) { c.StepOnto(g, p, 0.2f); }, true},
      {"walking onto it, second half", [](StubCharacter& c, NavFace* p, NavFace* g) { c.StepOnto(g, p, 0.8f); }, true},
      {"leaving it, first half", [](StubCharacter& c, NavFace* p, NavFace* g) { c.StepOnto(p, g, 0.2f); }, true},
      {"leaving it, past halfway", [](StubCharacter& c, NavFace* p, NavFace* g) { c.StepOnto(p, g, 0.8f); }, false},
  };
  // One character and one mover serve the whole table, so the order matters a little: the second
  // row also shows that the lock from the first is dropped again.
  for (const Row& row : rows) {
    row.place(*character, onMover, ground);
    EXPECT_EQ(Detected(), row.detected) << row.name;
    EXPECT_EQ(mover->Locked(), row.detected) << row.name;
  }
}

TEST_F(MoverCharacterDetectorTest, OnlyCharactersThatRetractHandlesAndOnlyLiveGeometryCount) {
  character->StandOn(onMover);
  ASSERT_TRUE(Detected());
  character->retracts = false;
  EXPECT_FALSE(Detected());
  character->retracts = true;

  mover->limits.lockIfCharacterPresent = false;
  EXPECT_TRUE(Detected());
  EXPECT_FALSE(mover->Locked());
  mover->limits.lockIfCharacterPresent = true;

  // The child that carries the block is switched off while the mover stays active and the
  // character keeps standing on the same face.
  GameObject* chunkObject = mover->transform()->GetChild(0)->gameObject();
  chunkObject->SetActive(false);
  EXPECT_FALSE(Detected());
  chunkObject->SetActive(true);
  EXPECT_TRUE(Detected());

  // The fixture's character pointer must not be used after this; the rest of the test works with
  // late.
  DestroyImmediate(character->gameObject());
  EXPECT_FALSE(Detected());
  // Characters that appear later are seen.
  StubCharacter* late = Character("Late");
  late->StandOn(onMover);
  EXPECT_TRUE(Detected());
}

TEST_F(MoverCharacterDetectorTest, HandPlacedFacesAndAnAuthoredHierarchyAreSearched) {
  GameObject* holderObject = Make("Step", mover->gameObject());
  holderObject->transform()->SetLocalPosition({0, 1, 0});
  auto* holder = holderObject->AddComponent<NavFaceHolder>();
  Frame();
  character->StandOn(holder->navFace());
  // The detector searched its hierarchy at the first check, before the holder existed.
  EXPECT_FALSE(Detected());

  Mover* later = MakeMover("Later", {5, 0, 0});
  GameObject* elsewhere = Make("Elsewhere");
  GeoChunk* far = Chunk(elsewhere, {{5, 0, 0}}, "Far");
  // Set before this mover's first frame, since the detector searches its hierarchy at the first
  // check.
  later->characterDetector.hierarchyToSearch = elsewhere->transform();
  GameObject* holder2Object = Make("Step2", later->gameObject());
  auto* holder2 = holder2Object->AddComponent<NavFaceHolder>();
  Frame();
  character->StandOn(far->geoFaceNavPairs[0].navFace);
  Frame();
  EXPECT_TRUE(later->characterDetector.IsCharacterOnMover());
  character->StandOn(holder2->navFace());  // under the mover, not under the authored hierarchy
  Frame();
  EXPECT_FALSE(later->characterDetector.IsCharacterOnMover());
}

TEST_F(MoverCharacterDetectorTest, ACharacterOnAGearedOutputLocksTheInput) {
  runtime().BeginWakeBatch();
  GameObject* crank = Make("Crank");
  auto* input = crank->AddComponent<Mover>();
  auto* gear = mover->gameObject()->AddComponent<GearDriver>();
  // The lift is the output and the crank the input. The crank has no character on it and no lock
  // flag set, so its lock can only come through the gear.
  gear->moverInput = input;
  runtime().EndWakeBatch();
  Frame();
  character->StandOn(ground);
  Frame();
  EXPECT_FALSE(input->Locked());
  character->StandOn(onMover);
  Frame();
  EXPECT_TRUE(input->Locked());
}

}  // namespace
