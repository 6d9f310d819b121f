#include "characters/presentation/HeadInterpolation.h"

#include "support/EngineTest.h"

namespace {

// A body facing +z with a head bone whose rest pose is the body's; the test poses the head before each
// frame as the animation would.
class HeadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* body = Make("Body");
    head = Make("Head", body)->transform();
    head->SetLocalPosition({0, 1.6f, 0});
    interpolation = body->AddComponent<HeadInterpolation>();
    interpolation->headBone = head;
    interpolation->Awake();  // the bone was set after the component woke
  }
  // Poses the head, runs one frame, and gives the head's rotation after the smoothing.
  Quaternion Posed(const Quaternion& animated, float dt) {
    head->SetRotation(animated);
    Frame(dt);
    return head->rotation();
  }

  Transform* head = nullptr;
  HeadInterpolation* interpolation = nullptr;
};

TEST_F(HeadTest, TheHeadBlendsTowardTheAnimatedPoseAtTheTurnSpeed) {
  Posed(Quaternion::identity, 0.05f);
  // 10 per second over 0.05 s: half way.
  const Quaternion half = Posed(Quaternion::Euler(0, 40, 0), 0.05f);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 20, 0)), 0.0f, 0.05f);
  const Quaternion whole = Posed(Quaternion::Euler(0, 40, 0), 0.2f);
  EXPECT_NEAR(Quaternion::Angle(whole, Quaternion::Euler(0, 40, 0)), 0.0f, 0.05f);
}

TEST_F(HeadTest, NearTheBodysForwardTheHeadIsUprightedBeyondItFollowsTheAnimation) {
  struct Row {
    Quaternion animated;
    Quaternion expected;
  };
  const Quaternion roll = Quaternion::AngleAxis(30, Vector3::forward);
  const Quaternion turnedFar = Quaternion::Euler(0, 70, 0) * roll;
  for (const Row& row : {Row{roll, Quaternion::identity}, Row{turnedFar, turnedFar}}) {
    Posed(row.animated, 1.0f);
    const Quaternion got = Posed(row.animated, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(got, row.expected), 0.0f, 0.05f) << row.animated;
  }
}

TEST_F(HeadTest, APausedFirstFrameLeavesTheHeadAsAnimated) {
  const Quaternion got = Posed(Quaternion::Euler(0, 70, 0), 0.0f);
  EXPECT_NEAR(Quaternion::Angle(got, Quaternion::Euler(0, 70, 0)), 0.0f, 0.05f);
  EXPECT_FALSE(std::isnan(got.w));
}

TEST_F(HeadTest, WithoutAHeadBoneNothingHappens) {
  interpolation->headBone = nullptr;
  Frame();
  EXPECT_EQ(Quaternion::Dot(interpolation->prevLookDir, interpolation->prevLookDir), 0.0f);
}

}  // namespace
