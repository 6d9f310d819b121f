#include <limits>
#include <vector>

#include "movers/magnets/MagnetFixture.h"
#include "movers/mover/Mover.h"

namespace {

using engine::test::ExpectNear;

using MagnetTest = MagnetFixture;

TEST_F(MagnetTest, ACaughtPointCarriesThePieceFacingItAtAnyDistanceUntilItLosesPower) {
  // The magnet sits half a unit in front of the piece's centre, facing +z.
  Magnet* magnet = MagnetOn("Block", {0, 0, 0}, {0, 0, 0.5f});
  // The point faces -x, so the magnet must turn to face +x: the piece turns a quarter about y.
  MagnetAttachPoint* point = Point("Point", {0.2f, 0, 0.5f}, Quaternion::Euler(0, -90, 0));
  Frame();
  Transform* piece = magnet->transform()->parent();
  magnet->Magnetise();
  ASSERT_EQ(magnet->CurrentAttachPoint(), point);
  ExpectNear(magnet->transform()->position(), point->transform()->position());
  ExpectNear(magnet->transform()->forward(), -point->transform()->forward());
  ExpectNear(magnet->transform()->up(), point->transform()->up());
  ExpectNear(piece->position(), {-0.3f, 0, 0.5f});  // half a unit behind the magnet, along -x

  // Held and powered: it follows however far the point goes, and keeps the magnet's pose on the piece.
  point->transform()->SetPosition({10, 2, -4});
  magnet->UpdatePreviousFrameAttachPointPositions();
  magnet->Magnetise();
  ExpectNear(magnet->transform()->position(), {10, 2, -4});
  ExpectNear(magnet->transform()->localPosition(), {0, 0, 0.5f});

  // Unpowered, it is let go at the next call and the piece stays where it was left.
  point->TurnOff();
  point->transform()->SetPosition({20, 0, 0});
  magnet->Magnetise();
  EXPECT_FALSE(magnet->HasActiveAttachPoint());
  ExpectNear(magnet->transform()->position(), {10, 2, -4});
  magnet->UpdatePreviousFrameAttachPointPositions();
  point->Power();
  magnet->Magnetise();
  EXPECT_FALSE(magnet->HasActiveAttachPoint());  // powered again, but out of reach
}

TEST_F(MagnetTest, OfTwoPointsAtTheSameDistanceTheEarlierRegisteredIsCaught) {
  for (const bool leftFirst : {true, false}) {
    SCOPED_TRACE(leftFirst);
    Fresh();
    Magnet* magnet = MagnetOn("Block", {0, 0, 0});
    MagnetAttachPoint* first = Point(leftFirst ? "Left" : "Right", {leftFirst ? -0.2f : 0.2f, 0, 0});
    Point(leftFirst ? "Right" : "Left", {leftFirst ? 0.2f : -0.2f, 0, 0});
    Frame();
    EXPECT_EQ(magnet->GetClosestPoweredAttachPoint(), first);
  }
}

TEST_F(MagnetTest, TheSweepSincePreviousFrameLengthenedByRangeDecidesTheCatch) {
  struct Case {
    const char* what;
    Vector3 from, to;
    bool caught;
  };
  const std::vector<Case> cases = {
      {"resting within range", {0.3f, 0, 0}, {0.3f, 0, 0}, true},
      {"resting out of range", {0.5f, 0, 0}, {0.5f, 0, 0}, false},
      {"passing the magnet between two frames", {-5, 0, 0.1f}, {5, 0, 0.1f}, true},
      {"passing too far off", {-5, 0, 0.5f}, {5, 0, 0.5f}, false},
      {"stopping short, but within range of the lengthened end", {-5, 0.3f, 0}, {-0.35f, 0.3f, 0}, true},
      {"stopping short of the lengthened end", {-5, 0, 0.3f}, {-0.9f, 0, 0.3f}, false},
      {"starting past the magnet", {1.0f, 0, 0.1f}, {6, 0, 0.1f}, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Fresh();
    Magnet* magnet = MagnetOn("Block", {0, 0, 0});
    MagnetAttachPoint* point = Point("Point", row.from);
    Frame();  // the magnet starts and records where the point stands
    point->transform()->SetPosition(row.to);
    EXPECT_EQ(magnet->GetClosestPoweredAttachPoint() == point, row.caught);
  }
}

TEST_F(MagnetTest, TheSegmentTestMatchesItsDefinition) {
  Magnet* magnet = MagnetOn("Block", {0, 0, 0});
  const float huge = std::numeric_limits<float>::max();
  EXPECT_FLOAT_EQ(magnet->DistanceOfPointFromLineSegment({0, 0, 0}, {0, 0, 0}, {0, 3, 4}), 5.0f);
  EXPECT_FLOAT_EQ(magnet->DistanceOfPointFromLineSegment({0, 0, 0}, {2, 0, 0}, {1, 1, 0}), 1.0f);
  EXPECT_FLOAT_EQ(magnet->DistanceOfPointFromLineSegment({0, 0, 0}, {2, 0, 0}, {2.3f, 0.1f, 0}), 0.1f);
  EXPECT_EQ(magnet->DistanceOfPointFromLineSegment({0, 0, 0}, {2, 0, 0}, {2.5f, 0, 0}), huge);
  EXPECT_EQ(magnet->DistanceOfPointFromLineSegment({0, 0, 0}, {2, 0, 0}, {-0.5f, 0, 0}), huge);
}

TEST_F(MagnetTest, TheIgnoredPointIsNeverCaughtAndUnpoweredPointsAreSkipped) {
  Magnet* magnet = MagnetOn("Block", {0, 0, 0});
  MagnetAttachPoint* own = Point("Own", {0, 0, 0.1f}, Quaternion::identity, magnet->transform()->parent()->gameObject());
  magnet->ignorePoint = own;
  Frame();
  magnet->Magnetise();
  EXPECT_FALSE(magnet->HasActiveAttachPoint());

  MagnetAttachPoint* off = Point("Off", {0, 0.1f, 0});
  off->TurnOff();
  Frame();
  magnet->Magnetise();
  EXPECT_FALSE(magnet->HasActiveAttachPoint());
  off->Power();
  magnet->Magnetise();
  EXPECT_EQ(magnet->CurrentAttachPoint(), off);
}

TEST_F(MagnetTest, TheRollTakesTheNearestQuarterTurnAndTheLowerAngleOnATie) {
  // The point faces the magnet head on; its up is turned about the shared axis by `twist` degrees.
  struct Case {
    float twist;
    float expectedTurn;  // the quarter turn about the axis that the piece's up ends on, from the point's up
  };
  const std::vector<Case> cases = {{0, 0}, {30, 0}, {60, 270}, {100, 270}, {135, 180}, {200, 180}, {300, 90},
                                   {45, 0}, {-45, 0}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.twist);
    Fresh();
    Magnet* magnet = MagnetOn("Block", {0, 0, 0});
    // The magnet faces +z; the point, just ahead, faces -z, its up twisted about z.
    MagnetAttachPoint* point =
        Point("Point", {0, 0, 0.1f}, Quaternion::AngleAxis(row.twist, Vector3::forward) * Quaternion::Euler(0, 180, 0));
    Frame();
    magnet->Magnetise();
    ASSERT_EQ(magnet->CurrentAttachPoint(), point);
    const Vector3 axis = -point->transform()->forward();
    ExpectNear(magnet->transform()->forward(), axis);
    ExpectNear(magnet->transform()->up(), Quaternion::AngleAxis(row.expectedTurn, axis) * point->transform()->up(),
               1e-3f);
  }
}

TEST_F(MagnetTest, WithoutAParentItLogsAndNeitherRecordsNorSnaps) {
  GameObject* loose = Make("Loose");
  loose->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  Magnet* magnet = loose->AddComponent<Magnet>();
  Point("Point", {0, 0, 0.1f}, Quaternion::Euler(0, 90, 0));
  LogCapture log;
  Frame();
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_NE(log.Dump().find(Magnet::NO_PARENT_ERROR), std::string::npos) << log.Dump();
  EXPECT_TRUE(magnet->pieceOrientationRelativeToMagnet() == Quaternion::identity);
  magnet->Magnetise();
  EXPECT_TRUE(magnet->HasActiveAttachPoint());
  ExpectNear(loose->transform()->position(), {0, 0, 0});
  EXPECT_LT(Quaternion::Angle(loose->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 1e-3f);
}

TEST_F(MagnetTest, PreviousPositionsAreKeptForDisabledPointsAndDroppedForDestroyedOnes) {
  Magnet* magnet = MagnetOn("Block", {0, 0, 0});
  MagnetAttachPoint* kept = Point("Kept", {3, 0, 0});
  MagnetAttachPoint* gone = Point("Gone", {5, 0, 0});
  Frame();
  ASSERT_TRUE(magnet->PreviousFramePosition(kept).has_value());
  EXPECT_EQ(magnet->previousPositionCount(), 2u);

  kept->SetEnabled(false);
  DestroyImmediate(gone->gameObject());
  magnet->UpdatePreviousFrameAttachPointPositions();
  EXPECT_EQ(magnet->previousPositionCount(), 1u);
  ASSERT_TRUE(magnet->PreviousFramePosition(kept).has_value());
  ExpectNear(*magnet->PreviousFramePosition(kept), {3, 0, 0});
  Frame();

  // A point made afterwards starts from where it stands, not from any entry a former point left.
  MagnetAttachPoint* fresh = Point("Fresh", {0, 0, 0.2f});
  EXPECT_FALSE(magnet->PreviousFramePosition(fresh).has_value());
  magnet->UpdatePreviousFrameDictionary();
  ExpectNear(*magnet->PreviousFramePosition(fresh), {0, 0, 0.2f});
  magnet->Magnetise();
  EXPECT_EQ(magnet->CurrentAttachPoint(), fresh);
}

TEST_F(MagnetTest, AHeldPointThatIsDestroyedCountsAsNone) {
  Magnet* magnet = MagnetOn("Block", {0, 0, 0});
  MagnetAttachPoint* point = Point("Point", {0, 0, 0.1f}, Quaternion::Euler(0, 180, 0));
  Frame();
  magnet->Magnetise();
  ASSERT_TRUE(magnet->HasActiveAttachPoint());
  DestroyImmediate(point->gameObject());
  EXPECT_FALSE(magnet->HasActiveAttachPoint());
  magnet->Magnetise();
  EXPECT_EQ(magnet->CurrentAttachPoint(), nullptr);
}

TEST_F(MagnetTest, AMoverPointIsPoweredWhileItsMoverMovesAndOneFrameAfter) {
  Mover* mover = MakeMover("Slider");
  GameObject* slider = mover->gameObject();
  auto* point = Point<MoverMagnetAttachPoint>("Point", {0, 0, 0}, Quaternion::identity, slider);
  Frame();
  EXPECT_EQ(point->mover.get(), mover);  // found on the parent
  EXPECT_TRUE(point->powered);            // at rest from the start: on through the first frame
  Frame();
  EXPECT_FALSE(point->powered);

  mover->StartInteraction();
  mover->translator.SetDisplacement(0.4f);
  mover->EndInteraction();
  ASSERT_TRUE(mover->IsMoving());
  Frame();
  EXPECT_TRUE(point->powered);
  Frame();
  EXPECT_TRUE(point->powered);
  mover->ForceRestAndLock();
  Frame();
  EXPECT_TRUE(point->powered);  // the first frame at rest
  Frame();
  EXPECT_FALSE(point->powered);
  Frame();
  EXPECT_FALSE(point->powered);

  // Listed both as an attach point and as a mover attach point while enabled.
  auto* service = ComponentRegisterService::Instance();
  EXPECT_EQ(service->GetComponentsForType<MagnetAttachPoint>().Count(), 1u);
  EXPECT_EQ(service->GetComponentsForType<MoverMagnetAttachPoint>().Count(), 1u);
  point->SetEnabled(false);
  EXPECT_EQ(service->GetComponentsForType<MagnetAttachPoint>().Count(), 0u);
  EXPECT_EQ(service->GetComponentsForType<MoverMagnetAttachPoint>().Count(), 0u);
  DestroyImmediate(service);
  point->SetEnabled(true);
  point->SetEnabled(false);  // no register service: skipped silently
}

}  // namespace
