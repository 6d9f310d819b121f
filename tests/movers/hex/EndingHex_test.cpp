/*
 * Checks a ring of six hexes in which dragging one draws a length towards a goal while the ring
 * lays the others out around it. Tests hand touches straight to a TouchHex, then run frames in
 * which the ring places the rest. The active hex, the drawn length and the solved flag are static
 * members of TouchHex, so the hexes share one finger and one total. Before SetReadyForTouch() the
 * ring follows hex 0; afterwards it follows the hex that is dragged.
 */
#include <cmath>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/TrailRenderer.h"
#include "logic/nodes/Bookmark.h"
#include "movers/hex/EndingHex.h"
#include "movers/hex/TouchHex.h"
#include "movers/input/GameTouch.h"
#include "movers/support/MoverFixture.h"
#include "support/Near.h"
#include "support/ScopedFastForward.h"

namespace {

using engine::test::ExpectNear;

// Six hexes round a centre ten units in front of the camera, which looks along +z; the third stands at half
// the distance of the others.
struct HexRingKit {
  static constexpr int kCount = 6;
  EndingHex* ring = nullptr;
  // Filled in step with the trails and with the ring's own list, so one index means the same hex
  // in all three.
  std::vector<TouchHex*> hexes;
  std::vector<engine::TrailRenderer*> trails;
  Vector3 centre{0, 0, 10};

  void Build(TestWorld& world) {
    GameObject* ringObject = world.Make("Ring");
    ringObject->transform()->SetPosition(centre);
    ring = ringObject->AddComponent<EndingHex>();
    for (int i = 0; i < kCount; ++i) {
      GameObject* hex = world.Make("Hex" + std::to_string(i));
      // All six start on the same spot, two units to the right of the centre; the ring spreads
      // them out in its first frame.
      hex->transform()->SetPosition(centre + Vector3(2, 0, 0));
      hexes.push_back(hex->AddComponent<TouchHex>());
      trails.push_back(hex->AddComponent<engine::TrailRenderer>());
      ring->hexes.push_back(HexObject{i == 2 ? 0.5f : 1.0f, hex->transform(), trails.back()});
    }
  }
  Vector3 At(int i) const { return hexes[static_cast<std::size_t>(i)]->transform()->position(); }
  // The point of the ring's plane at an angle and distance from the centre.
  Vector3 OnRing(float degrees, float distance) const {
    // Angle 0 lies along +x and 90 along +y.
    const float r = degrees * Mathf::Deg2Rad;
    return centre + Vector3(std::cos(r), std::sin(r), 0) * distance;
  }
};

class EndingHexTest : public MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    kit.Build(world);
    Frame();
  }
  TouchHex* Hex(int i) { return kit.hexes[static_cast<std::size_t>(i)]; }
  // The finger at a point of the ring's plane.
  GameTouch& Finger(const Vector3& at) {
    // One touch object is reused, so a reference from an earlier call sees the new position too.
    touch.position = Screen(at);
    return touch;
  }
  void Drag(TouchHex* hex, const Vector3& to) { hex->TouchMoved(Finger(to)); }

  HexRingKit kit;
  GameTouch touch;
};

TEST_F(EndingHexTest, BeforeItIsReadyTheRingFollowsTheFirstHex) {
  kit.hexes[0]->transform()->SetPosition(kit.OnRing(90, 3));
  Frame();
  // Moving hex 0 to 90 degrees at distance 3 sets the whole layout: the others follow in steps of
  // 60 degrees at the same distance, and hex 2 stands at half of it, 1.5.
  for (int a = 1; a < HexRingKit::kCount; ++a)
    ExpectNear(kit.At(a), kit.OnRing(90.0f + 60.0f * a, a == 2 ? 1.5f : 3.0f), 1e-3f);
  EXPECT_TRUE(Hex(1)->transform()->rotation() == Quaternion::identity);
}

TEST_F(EndingHexTest, TheDraggedHexLagsTheFingerAndTheLagIsTheLengthDrawn) {
  TouchHex* hex = Hex(0);
  hex->TouchBegan(Finger(kit.At(0)));
  ASSERT_EQ(TouchHex::activeTouchHex.get(), hex);
  Drag(hex, kit.At(0) + Vector3(5, 0, 0));
  // The length added is the gap of 5 between finger and hex before the hex moves, and 25 units
  // count as a full draw.
  EXPECT_NEAR(TouchHex::normalizedDrawnLength, 5.0f / 25.0f, 1e-4f);
  // A sixtieth of a second of a tenth's lag: a sixth of the way.
  ExpectNear(kit.At(0), kit.centre + Vector3(2 + 5.0f / 6.0f, 0, 0), 1e-3f);

  // A second finger-down on another hex is ignored.
  Hex(1)->TouchBegan(Finger(kit.At(1)));
  EXPECT_EQ(TouchHex::activeTouchHex.get(), hex);
  EXPECT_FALSE(Hex(1)->isActive());
  hex->TouchEnded(touch);
  EXPECT_EQ(TouchHex::activeTouchHex.get(), nullptr);
  EXPECT_FALSE(TouchHex::hexHasHappened);
}

TEST_F(EndingHexTest, StrokesAccumulateAndOnlyALiftAtTheFullLengthSolves) {
  TouchHex* hex = Hex(0);
  hex->TouchBegan(Finger(kit.At(0)));
  // The shared total is set just short of full, so that two short strokes can reach either side of
  // 1.
  TouchHex::normalizedDrawnLength = 0.98f;
  Drag(hex, kit.At(0) + Vector3(0.25f, 0, 0));  // +0.01
  hex->TouchEnded(touch);
  EXPECT_NEAR(TouchHex::normalizedDrawnLength, 0.99f, 1e-4f);
  EXPECT_FALSE(TouchHex::hexHasHappened);
  EXPECT_FALSE(kit.ring->AreConditionsMet());

  hex->TouchBegan(Finger(kit.At(0)));
  // This adds 0.5 / 25 = 0.02 to the 0.99 kept from the last stroke and takes the total past 1.
  Drag(hex, kit.At(0) + Vector3(0.5f, 0, 0));
  EXPECT_FALSE(TouchHex::hexHasHappened);  // not before the finger lifts
  hex->TouchEnded(touch);
  EXPECT_TRUE(TouchHex::hexHasHappened);
  EXPECT_TRUE(kit.ring->AreConditionsMet());

  // Solved: no hex takes a touch.
  Hex(3)->TouchBegan(Finger(kit.At(3)));
  EXPECT_EQ(TouchHex::activeTouchHex.get(), nullptr);
}

TEST_F(EndingHexTest, ADragBeforeTheRingIsReadyStillDrawsButTheRingKeepsFollowingTheFirst) {
  TouchHex* hex = Hex(3);
  hex->TouchBegan(Finger(kit.At(3)));
  Drag(hex, kit.At(3) + Vector3(0, 4, 0));
  Frame();
  EXPECT_GT(TouchHex::normalizedDrawnLength, 0.0f);
  // The loop takes in hex 3 itself: dragged upwards, it is put back at 180 degrees because the
  // ring still follows hex 0.
  for (int a = 1; a < HexRingKit::kCount; ++a)
    ExpectNear(kit.At(a), kit.OnRing(60.0f * a, a == 2 ? 1.0f : 2.0f), 1e-3f);
}

TEST_F(EndingHexTest, OnceReadyTheRingArrangesItselfRoundTheDraggedHexByDistanceRatio) {
  kit.ring->SetReadyForTouch();
  TouchHex* hex = Hex(2);  // the half-distance hex
  hex->TouchBegan(Finger(kit.At(2)));
  // The main hex is at distance 1 with a ratio of 0.5, so the full radius is 1 / 0.5 = 2.
  hex->transform()->SetPosition(kit.OnRing(0, 1));
  Frame();
  EXPECT_EQ(kit.ring->mainHexTransform.get(), hex->transform());
  // The others, at twice the main hex's distance, follow it round from hex 3 on.
  for (int i = 1; i < HexRingKit::kCount; ++i) {
    // The index wraps round the ring: for i = 4 it is hex 0, which stands at 240 degrees.
    const int k = (2 + i) % HexRingKit::kCount;
    ExpectNear(kit.At(k), kit.OnRing(60.0f * i, 2.0f), 1e-3f);
  }
  EXPECT_EQ(kit.ring->GetHexObjectIndexOfMainHex(hex->transform()), 2);
  EXPECT_EQ(kit.ring->GetHexObjectIndexOfMainHex(kit.ring->transform()), -1);
}

TEST_F(EndingHexTest, AMainHexAtTheCentreLeavesTheRingWhereItIsAndLogsOnce) {
  kit.ring->SetReadyForTouch();
  // The radius comes from dividing by this ratio, so zero leaves no radius to work out, and the
  // ring has to keep its hexes in place instead of spreading NaN.
  kit.ring->hexes[0].distanceFromCenter = 0.0f;
  const Vector3 before = kit.At(1);
  Hex(0)->TouchBegan(Finger(kit.At(0)));
  engine::LogCapture log;
  Frames(3);
  ExpectNear(kit.At(1), before);
  EXPECT_FALSE(std::isnan(kit.At(1).x));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "centre"), 1u) << log.Dump();
}

TEST_F(EndingHexTest, TheMarkerShowsTheDrawnShareAtMostAtOneAndTheFirstTouchPlaysTheBookmarkOnce) {
  AnimationClip marker;
  // The curve's value equals its time, so the marker's x reads back the time sampled. A share of
  // 0.4 gives 0.4 and not 0.8: it is taken as seconds, not as a part of the two-second clip.
  marker.SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f));
  GameObject* markerObject = Make("Marker");
  auto* player = markerObject->AddComponent<Animation>();
  player->playAutomatically = false;
  kit.ring->progressMarkerAnimation = player;
  kit.ring->progressMarkerAnimationClip = &marker;
  world.AddSequencer();
  auto* bookmark = world.AddNode<GameLogic::Bookmark>("First touch");
  kit.ring->playBookmarkOnFirstTouch = bookmark;
  kit.ring->SetReadyForTouch();
  Frame();
  TouchHex::normalizedDrawnLength = 0.4f;
  Frame();
  EXPECT_NEAR(markerObject->transform()->localPosition().x, 0.4f, 1e-4f);
  TouchHex::normalizedDrawnLength = 3.0f;
  Frame();
  EXPECT_NEAR(markerObject->transform()->localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(bookmark->status, GameLogic::Node::Status::Idle);

  Hex(0)->TouchBegan(Finger(kit.At(0)));
  Frame();
  EXPECT_TRUE(bookmark->hasFinished());
  // The status is put back by hand, so a second start would show up as a change from Idle.
  bookmark->status = GameLogic::Node::Status::Idle;
  Frames(2);
  EXPECT_EQ(bookmark->status, GameLogic::Node::Status::Idle);
}

TEST_F(EndingHexTest, GatheringAndFadingRunTheirFullTimeEvenFastForwarding) {
  kit.ring->SetReadyForTouch();
  ScopedFastForward fastForward;
  const Vector3 start = kit.At(0);
  // Both routines start before the next frame, so moving and fading run side by side and can be
  // checked at the same moment.
  kit.ring->StartRoutine(kit.ring->MoveToCentre(0.5f, AnimationCurve::Linear(0, 0, 1, 1)));
  kit.ring->StartRoutine(kit.ring->FadeHexOut(0.5f, AnimationCurve::Linear(0, 0, 1, 1)));
  Frames(14);  // with the first step, 15 of the 30 steps
  ExpectNear(kit.At(0), Vector3::Lerp(start, kit.centre, 0.5f), 0.05f);
  EXPECT_NEAR(kit.trails[0]->material()->GetFloat("_MaxAlpha"), 0.5f, 0.05f);
  // Together with the 14 frames before, this passes the 30 steps of half a second, so the end
  // values have to be reached and held.
  Frames(20);
  for (int i = 0; i < HexRingKit::kCount; ++i) {
    ExpectNear(kit.At(i), kit.centre, 1e-4f);
    EXPECT_EQ(kit.trails[static_cast<std::size_t>(i)]->material()->GetFloat("_MaxAlpha"), 0.0f);
  }
}

}  // namespace
