/*
 * Checks the path a Lightbeam follows through box colliders, read from ReflectionPositions, and
 * whether its sensor condition is met. Mirrors and light triggers are told from other boxes by
 * their layer, so the fixture names two layers before the beam exists. The path is worked out as
 * frames run, so each test places its boxes first and then steps.
 */
#include "logic/sensors/Lightbeam.h"

#include "support/EngineTest.h"

namespace {

using namespace GameLogic;

constexpr int MIRROR_LAYER = 20;
constexpr int LIGHT_TRIGGER_LAYER = 21;

// A beam at the origin shining along +z.
class LightbeamTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LayerMask::SetLayerName(MIRROR_LAYER, "Mirror");
    LayerMask::SetLayerName(LIGHT_TRIGGER_LAYER, "LightTrigger");
    GameObject* source = Make("Beam");
    line = source->AddComponent<LineRenderer>();
    beam = source->AddComponent<Lightbeam>();
  }
  void TearDown() override {
    // The layer names are not tied to the objects of a test, so they are cleared here to keep them
    // from reaching the next one.
    LayerMask::SetLayerName(MIRROR_LAYER, "");
    LayerMask::SetLayerName(LIGHT_TRIGGER_LAYER, "");
    EngineTest::TearDown();
  }
  GameObject* Box(const std::string& name, const Vector3& position, int layer, const Vector3& euler = Vector3::zero,
                  const Vector3& size = Vector3::one) {
    GameObject* box = Make(name);
    box->layer = layer;
    box->transform()->SetPosition(position);
    box->transform()->SetEulerAngles(euler);
    box->AddComponent<BoxCollider>()->size = size;
    return box;
  }

  LineRenderer* line = nullptr;
  Lightbeam* beam = nullptr;
};

TEST_F(LightbeamTest, AMirrorTurnsTheBeamOntoALightTriggerAndTheSensorStaysMet) {
  // A thin plate turned 45 degrees sends the beam along -x.
  Box("Mirror", Vector3(0.0f, 0.0f, 5.0f), MIRROR_LAYER, Vector3(0.0f, 45.0f, 0.0f), Vector3(3.0f, 3.0f, 0.1f));
  GameObject* target = Box("Target", Vector3(-5.0f, 0.0f, 5.0f), LIGHT_TRIGGER_LAYER);
  // Nothing has been cast before the first frame, so the sensor starts unmet.
  EXPECT_FALSE(beam->AreConditionsMet());
  Frame();
  EXPECT_TRUE(beam->AreConditionsMet());
  // Source, the mirror, the target, and where the scattered light ends.
  ASSERT_EQ(beam->ReflectionPositions.size(), 4u);
  // The target's near face is at x = -5 + 0.5 = -4.5, so a third point below -4 means the beam
  // reached it.
  EXPECT_LT(beam->ReflectionPositions[2].x, -4.0f);
  EXPECT_EQ(line->positions, beam->ReflectionPositions);

  // With the target out of the way the path loses a point, yet the condition stays met: one hit is
  // enough for good.
  target->transform()->SetPosition(Vector3(0.0f, 40.0f, 0.0f));
  Frame();
  EXPECT_TRUE(beam->AreConditionsMet());
  EXPECT_EQ(beam->ReflectionPositions.size(), 3u);  // source, mirror, open end
}

TEST_F(LightbeamTest, AnythingButAMirrorScattersTheBeamShortly) {
  Box("Wall", Vector3(0.0f, 0.0f, 5.0f), 0);
  Frames(2);
  EXPECT_FALSE(beam->AreConditionsMet());
  ASSERT_EQ(beam->ReflectionPositions.size(), 3u);
  // The wall's front face is at z = 5 - 0.5 = 4.5, and the scattered end lies back from it toward
  // the source.
  EXPECT_NEAR(beam->ReflectionPositions[2].z, 4.5f - Lightbeam::SCATTERED_MISS_LENGTH, 1e-4f);
}

TEST_F(LightbeamTest, MirrorsFacingEachOtherEndTheBeamAfterABoundedNumberOfCasts) {
  Box("Front", Vector3(0.0f, 0.0f, 5.0f), MIRROR_LAYER);
  Box("Back", Vector3(0.0f, 0.0f, -5.0f), MIRROR_LAYER);
  Frames(2);
  // The faces at z = 4.5 and z = -4.5 would pass the beam to and fro without end, so the limit on
  // casts decides the length.
  EXPECT_EQ(beam->ReflectionPositions.size(), static_cast<std::size_t>(Lightbeam::MAX_CASTS));
  EXPECT_FALSE(beam->AreConditionsMet());
}

}  // namespace
