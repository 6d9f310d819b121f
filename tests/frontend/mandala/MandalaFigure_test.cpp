// The figure's pieces: where a follower puts a sample, its symmetric copies, the pen's line and the symbol's circle.
#include <cmath>

#include "engine/core/Log.h"
#include "frontend/mandala/MandalaController.h"
#include "frontend/mandala/MandalaSymbol.h"
#include "support/EngineTest.h"

namespace {

// Derives the angle and the normalised values from the position, with 6 as the outer radius: (0,
// 3) gives angle 0 and distance 0.5. The length is taken as given and need not match the position.
MandalaInputPoint At(float x, float y, float length = 0.0f) {
  MandalaInputPoint point;
  point.inputPosition = Vector3(x, y, 0.0f);
  point.normalisedPosition = point.inputPosition / 6.0f;
  point.polarAngle = PolarCoordinates::GetAngleFromPos(point.inputPosition);
  point.polarDistance = point.normalisedPosition.magnitude();
  point.lineLength = length;
  return point;
}

// No frame is run in these tests, so the controller is never started and its default values apply,
// such as the radii 1 and 6 that the expected positions rest on.
class MandalaFigureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    controller = Make("Mandala")->AddComponent<MandalaController>();
  }
  MandalaController* controller = nullptr;
};

TEST_F(MandalaFigureTest, AFollowerPlacesASampleByItsLayout) {
  struct Case {
    const char* what;
    MandalaFollowerLayout layout;
    MandalaInputPoint point;
    Vector3 expected;
  };
  MandalaFollowerLayout plain;
  MandalaFollowerLayout flipped;
  flipped.distanceRatio = -1.0f;
  MandalaFollowerLayout hex;
  // The hexagon has its corners at multiples of 60 degrees from +y. A point at radius 6 keeps its
  // distance at a corner, while midway along a side, at 30 degrees, it is pulled in to 6 * cos 30
  // = 5.196.
  hex.constrainDistanceByHex = true;
  hex.distanceSource = MandalaFollowerLayout::DistanceSource::Constant;
  MandalaFollowerLayout turned;
  // The ratio is applied before the offset: a sample at 90 degrees becomes 90 * -1 + 90 = 0, which
  // is straight up.
  turned.angleOffset = 90.0f;
  turned.angleRatio = -1.0f;
  // The sample's own position plays no part here. A length of 20 out of 80 is a quarter, so the
  // angle is 90 degrees and the distance Lerp(1, 6, 0.25) = 2.25.
  MandalaFollowerLayout byCompletion;
  byCompletion.angleSource = MandalaFollowerLayout::AngleSource::Completion;
  byCompletion.distanceSource = MandalaFollowerLayout::DistanceSource::Completion;
  const float s30 = std::sin(30.0f * Mathf::Deg2Rad);
  const float c30 = std::cos(30.0f * Mathf::Deg2Rad);
  const Case cases[] = {
      {"half way out sits at Lerp(1, 6, 0.5)", plain, At(0, 3), Vector3(0, 3.5f, 0)},
      {"the sample's angle is kept", plain, At(3, 0), Vector3(3.5f, 0, 0)},
      {"a ratio of -1 flips through the centre", flipped, At(0, 3), Vector3(0, -3.5f, 0)},
      {"the hexagon pulls in a mid-side point", hex, At(6 * s30, 6 * c30), Vector3(5.196152f * s30, 5.196152f * c30, 0)},
      {"the hexagon keeps a corner", hex, At(0, 6), Vector3(0, 6, 0)},
      {"offset and mirrored angle", turned, At(3, 0), Vector3(0, 3.5f, 0)},
      {"completion drives both", byCompletion, At(0, 1, 20), Vector3(2.25f, 0, 0)},
  };
  for (const Case& c : cases) {
    const Vector3 got = MandalaFollower::GetPosition(c.layout, *controller, c.point, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.what;
  }
  // The scale multiplies the finished position, so 3.5 becomes 7.
  controller->displayScale = 2.0f;
  EXPECT_NEAR(MandalaFollower::GetPosition(plain, *controller, At(0, 3), 0, 1, 1).y, 7.0f, 1e-4f);
  // The result is the unsigned distance to the nearest corner: -50 is 10 from the corner at -60,
  // and 100 is 20 from the one at 120.
  EXPECT_FLOAT_EQ(MandalaFollower::GetAngleFromHexCorner(-50.0f), 10.0f);
  EXPECT_FLOAT_EQ(MandalaFollower::GetAngleFromHexCorner(100.0f), 20.0f);
}

TEST_F(MandalaFigureTest, SymmetryMakesTurnedCopiesAndMirroredTwinsThatOwnTheirLayouts) {
  GameObject* figure = Make("Figure", controller->gameObject());
  GameObject* point = Make("Point", figure);
  auto* follower = point->AddComponent<MandalaFollower>();
  follower->layout.degreeOfSymmetry = 6;
  follower->layout.createMirror = true;
  follower->layout.alternateDirections = true;
  auto* pen = point->AddComponent<MandalaPen>();
  pen->mandalaFollower = follower;
  pen->lineRenderer = Make("Line", point)->AddComponent<LineRenderer>();
  // The follower and its pen must be fully wired before this point, because the copies are made
  // from them as they stand.
  follower->InitWithController(controller);
  follower->SpawnSymmetries();
  const auto all = figure->GetComponentsInChildren<MandalaFollower>();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(follower->layout.angleOffset, 0.0f);  // the source is unchanged
  const auto named = [&](const char* name) { return GameObject::Find(name)->GetComponent<MandalaFollower>(); };
  EXPECT_FLOAT_EQ(named("Point2")->layout.angleOffset, 60.0f);
  // Alternation gives the odd turns a ratio of -1, and a twin negates the ratio of its original.
  // So the first turn has -1 and its twin 1, while the second turn is back at 1.
  EXPECT_FLOAT_EQ(named("Point2")->layout.angleRatio, -1.0f);  // odd copy, alternating
  EXPECT_FLOAT_EQ(named("Point3")->layout.angleRatio, 1.0f);   // its twin
  EXPECT_FLOAT_EQ(named("Point1")->layout.angleRatio, -1.0f);
  EXPECT_FLOAT_EQ(named("Point4")->layout.angleOffset, 120.0f);
  EXPECT_FLOAT_EQ(named("Point4")->layout.angleRatio, 1.0f);
  // Each copy draws with its own line and follower, and only the source keeps the touch target.
  auto* copyPen = GameObject::Find("Point2")->GetComponent<MandalaPen>();
  // A copy that still referred to the source's follower or line would draw over the source instead
  // of at its own angle.
  EXPECT_EQ(copyPen->mandalaFollower.get(), named("Point2"));
  EXPECT_NE(copyPen->lineRenderer.get(), pen->lineRenderer.get());
  EXPECT_FALSE(copyPen->layout.showTouchAttractPulse);
  EXPECT_TRUE(pen->layout.showTouchAttractPulse);
  EXPECT_NE(named("Point2")->layout.followerId, follower->layout.followerId);
}

TEST_F(MandalaFigureTest, APenTakesEveryStrideAndEndsOnTheFollowerAndIsCutTo128) {
  GameObject* point = Make("Point", controller->gameObject());
  auto* follower = point->AddComponent<MandalaFollower>();
  follower->InitWithController(controller);
  auto* pen = point->AddComponent<MandalaPen>();
  pen->mandalaFollower = follower;
  auto* line = Make("Line", point)->AddComponent<LineRenderer>();
  pen->lineRenderer = line;
  pen->InitWithController(controller);
  std::vector<MandalaInputPoint> samples;
  // The height and the length both rise with the index, so a position on the line tells which
  // sample it came from.
  for (int i = 0; i < 200; ++i) samples.push_back(At(0, 0.01f * static_cast<float>(i), static_cast<float>(i)));
  const auto yOf = [&](int i) { return follower->GetPosition(samples[static_cast<std::size_t>(i)]).y; };

  pen->layout.inputToLineStride = 2;
  // The last index is the sample being approached and the fraction tells how far: 0.5 puts the end
  // halfway between samples 8 and 9. The end is added even though 9 is not on the stride.
  pen->UpdatePoints(samples, 0, 9, 0.5f, false);
  ASSERT_EQ(line->positionCount(), 6);  // 0, 2, 4, 6, 8 and the end
  EXPECT_FLOAT_EQ(line->positions[4].y, yOf(8));
  EXPECT_FLOAT_EQ(line->positions[5].y, (yOf(8) + yOf(9)) / 2.0f);

  pen->layout.inputToLineStride = 1;
  pen->UpdatePoints(samples, 0, 199, 1.0f, false);
  ASSERT_EQ(line->positionCount(), 128);
  // The cut drops the oldest samples and keeps the tip: 200 - 128 = 72 is the first one left.
  EXPECT_FLOAT_EQ(line->positions[0].y, yOf(72));

  LogCapture log;
  // The range runs past the last sample, 199. The pen logs one error and draws samples 190 to 199,
  // ten positions in all.
  pen->UpdatePoints(samples, 190, 205, 1.0f, false);
  EXPECT_EQ(line->positionCount(), 10);  // stops at the end of the samples
  EXPECT_EQ(log.Count(LogLevel::Error, "MandalaPen is going to the list of mandala points: Point"), 1u);

  pen->layout.showLine = false;
  // Hiding the line clears the positions left by the previous call.
  pen->UpdatePoints(samples, 0, 9, 1.0f, false);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(MandalaFigureTest, ASymbolDrawsAClosedCircleOfSegmentsByItsDiameter) {
  // The radius is the distance between the two points given, here 1. The last position repeats the
  // first to close the ring, so 64 positions make 63 segments.
  const std::vector<Vector3> circle = MandalaSymbol::CirclePositions(Vector3(0, 1, 0), Vector3::zero, 1.0f, 10.0f);
  ASSERT_EQ(circle.size(), 64u);
  EXPECT_EQ(circle.front(), Vector3::zero);  // starts on the radius locator
  EXPECT_NEAR(Vector3::Distance(circle.back(), circle.front()), 0.0f, 1e-4f);
  for (const Vector3& p : circle) EXPECT_NEAR(Vector3::Distance(p, Vector3(0, 1, 0)), 1.0f, 1e-4f);
}

}  // namespace
