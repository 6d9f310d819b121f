/*
 * Steps small scenes frame by frame and checks how water moves through them. A source casts a ray
 * down, the blocker it hits turns wet, and a wet blocker starts the source hung on it. A section's
 * fill amount follows its flow calls and goes into its material copy, and a fall also takes the
 * height of its sheet from its source's ray. Effects can take more than one frame to arrive, so
 * the number of frames stepped before a check matters. Tests that loop over cases renew the scene
 * after each one.
 */
#include <memory>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/materials/MaterialInstantiator.h"
#include "presentation/water/DripWaterController.h"
#include "presentation/water/WaterBlocker.h"
#include "presentation/water/WaterFall.h"
#include "presentation/water/WaterLevel.h"
#include "presentation/water/WaterPlaneGenerator.h"
#include "presentation/water/WaterSource.h"
#include "support/EngineTest.h"

namespace {

class WaterTest : public EngineTest {
 protected:
  // A one-unit box collider at position, a blocker when asked.
  GameObject* Box(const std::string& name, const Vector3& position, bool blocker = true) {
    GameObject* box = Make(name);
    box->transform()->SetPosition(position);
    box->AddComponent<BoxCollider>();
    if (blocker) box->AddComponent<WaterBlocker>();
    return box;
  }
  // The position is in world coordinates even with a parent: UpperLip at x 2 hangs above Lower at
  // x 2, though its parent stands at x 0. No water flows until the source is started.
  WaterSource* Source(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
    GameObject* object = Make(name, parent);
    object->transform()->SetPosition(position);
    return object->AddComponent<WaterSource>();
  }
};

// Only the spout is started by hand. Lower can get wet only through the source on Upper, so its
// state proves the cascade both when it starts and when it dries.
TEST_F(WaterTest, WaterCascadesFromBlockerToBlockerAndDriesWhenTheSourceIsCut) {
  WaterSource* spout = Source("Spout", {0, 10, 0});
  GameObject* upper = Box("Upper", {0, 6, 0});
  // The upper blocker carries a source at its far end, pouring onto the lower one.
  Source("UpperLip", {2, 5.4f, 0}, upper);
  GameObject* lower = Box("Lower", {2, 1, 0});
  auto* upperBlocker = upper->GetComponent<WaterBlocker>();
  auto* lowerBlocker = lower->GetComponent<WaterBlocker>();
  Frame();
  EXPECT_FALSE(upperBlocker->AreConditionsMet());

  spout->StartWaterfall();
  Frames(3);  // a cascade of n blockers takes up to n frames
  EXPECT_EQ(spout->currentBlocker(), upper);
  EXPECT_TRUE(upperBlocker->TheresWaterHere);
  EXPECT_TRUE(upperBlocker->AreConditionsMet());
  EXPECT_TRUE(lowerBlocker->AreConditionsMet());
  // The box is one unit high and centred on y 6, so its top is at 6.5 and the ray from y 10
  // travels 3.5.
  EXPECT_NEAR(spout->lastHit().distance, 3.5f, 1e-4f);

  spout->StopWaterfall();
  Frames(3);
  EXPECT_EQ(spout->currentBlocker(), nullptr);
  EXPECT_FALSE(upperBlocker->TheresWaterHere);
  EXPECT_FALSE(upperBlocker->AreConditionsMet());
  EXPECT_FALSE(lowerBlocker->AreConditionsMet());
}

TEST_F(WaterTest, ASourceWhoseRayMissesOrHitsNoBlockerReleasesItsBlockerAndWetsNothing) {
  for (bool moveAway : {true, false}) {
    SCOPED_TRACE(moveAway ? "the ray misses" : "the ray hits something that is no blocker");
    WaterSource* spout = Source("Spout", {0, 10, 0});
    GameObject* basin = Box("Basin", {0, 5, 0});
    auto* blocker = basin->GetComponent<WaterBlocker>();
    spout->StartWaterfall();
    Frames(2);
    ASSERT_TRUE(blocker->AreConditionsMet());
    if (moveAway) {
      spout->transform()->SetPosition({20, 10, 0});
    } else {
      Box("Ledge", {0, 8, 0}, false);  // in the way, on the blocker layer but no blocker
    }
    Frame();
    EXPECT_FALSE(blocker->TheresWaterHere);
    EXPECT_EQ(spout->currentBlocker(), nullptr);
    // The flag on the blocker is gone after one frame, but its conditions are given a second frame
    // to follow.
    Frame();
    EXPECT_FALSE(blocker->AreConditionsMet());
    world.Renew();
  }
}

TEST_F(WaterTest, TheMaskLimitsWhatTheWaterReaches) {
  WaterSource* spout = Source("Spout", {0, 10, 0});
  spout->mask = LayerMask::GetMask({"Water"});
  // It is nearer to the source than the basin, so without the mask the ray would stop here.
  Box("Ledge", {0, 8, 0});  // a blocker on another layer
  GameObject* basin = Box("Basin", {0, 2, 0});
  basin->layer = LayerMask::NameToLayer("Water");
  spout->StartWaterfall();
  Frame();
  EXPECT_EQ(spout->currentBlocker(), basin);
}

TEST_F(WaterTest, ASectionFillsAndDrainsWithinItsBoundsAndWritesItsMaterialCopy) {
  Material water;
  water.name = "Water";
  GameObject* pond = Make("Pond");
  pond->AddComponent<MeshRenderer>()->SetSharedMaterial(&water);
  auto* copies = pond->AddComponent<MaterialInstantiator>();
  copies->materialToSearchFor = &water;
  // materialToSearchFor has to be set before Awake looks for it, and the copy has to exist before
  // the section writes to it.
  copies->Awake();
  auto* section = pond->AddComponent<WaterSection>();
  section->beginEmpty = true;
  Frame();
  EXPECT_TRUE(section->IsEmpty());
  EXPECT_FLOAT_EQ(copies->instantiatedMaterial.get()->GetFloat(WaterSection::FILL_AMOUNT), 0.0f);
  section->StartFlow();
  Frames(60);  // 0.4 per second
  EXPECT_NEAR(section->fillAmount, 0.4f, 1e-4f);
  EXPECT_NEAR(copies->instantiatedMaterial.get()->GetFloat(WaterSection::FILL_AMOUNT), 0.4f, 1e-4f);
  // Only the copy may be written: a change to the shared material would show on whatever else uses
  // it.
  EXPECT_FALSE(water.HasProperty(WaterSection::FILL_AMOUNT));
  // Two more seconds would give 0.4 + 0.8 = 1.2, so an exact 1 shows the upper bound at work.
  Frames(120);
  EXPECT_FLOAT_EQ(section->fillAmount, 1.0f);
  section->StopFlow();
  Frames(180);
  EXPECT_FLOAT_EQ(section->fillAmount, 0.0f);

  auto* level = pond->AddComponent<WaterLevel>();
  level->waterSection = section;
  EXPECT_TRUE(level->IsWaterEmpty());
  EXPECT_FALSE(level->IsPondFilled());
  level->PondIsFilled();
  EXPECT_TRUE(level->IsPondFilled());
  // PondIsFilled flips the state, so a second call takes back the first; IsPondFilled is the one
  // that only asks.
  level->PondIsFilled();
  EXPECT_FALSE(level->IsPondFilled());
}

// beginEmpty wins over beginFilled. A negative fill rate means draining, and the amount stays at
// 0, its lower bound.
TEST_F(WaterTest, ASectionMarkedBothFilledAndEmptyStartsEmptyAndDraining) {
  auto* section = Make("Pond")->AddComponent<WaterSection>();
  section->beginFilled = true;
  section->beginEmpty = true;
  Frame();
  EXPECT_FLOAT_EQ(section->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(section->fillRate(), -section->depletionSpeed);
}

// A fall hanging from a source, its sheet a child tile with its own material.
struct FallKit {
  WaterFall* fall = nullptr;
  WaterSource* source = nullptr;
  GameObject* tile = nullptr;
  std::unique_ptr<Material> sheet = std::make_unique<Material>();

  void Build(TestScene& world, const Vector3& at) {
    GameObject* origin = world.Make("Fall");
    origin->transform()->SetPosition(at);
    source = origin->AddComponent<WaterSource>();
    tile = world.Make("Tile", origin);
    // The offsets in x and z are there to show that hanging the sheet moves it in y alone.
    tile->transform()->SetLocalPosition({0.5f, 0, 0.25f});
    tile->AddComponent<MeshRenderer>()->SetSharedMaterial(sheet.get());
    fall = origin->AddComponent<WaterFall>();
    fall->tile = tile;
    fall->beginEmpty = true;
  }
};

TEST_F(WaterTest, AFallHangsItsSheetDownToWhatItsWaterReaches) {
  for (bool doNotScale : {false, true}) {
    SCOPED_TRACE(doNotScale ? "doNotScale" : "scaled");
    FallKit kit;
    kit.Build(world, {0, 10, 0});
    kit.fall->doNotScale = doNotScale;
    Box("Basin", {0, 3, 0});
    Frame();
    EXPECT_FLOAT_EQ(kit.tile->transform()->localScale().y, 20.0f);  // maxHeight until it flows
    kit.source->StartWaterfall();
    Frames(2);
    // The drop is 10 - 3 = 7, measured to the basin's centre and not to its top at 3.5. With
    // doNotScale the sheet keeps its 20 whatever lies below.
    const float h = doNotScale ? 20.0f : 7.0f;
    EXPECT_NEAR(kit.tile->transform()->localScale().y, h, 1e-4f);
    // The tile scales about its centre, so it sits half its height down to keep its upper edge at
    // the source: -3.5 for a height of 7.
    EXPECT_NEAR(kit.tile->transform()->localPosition().y, -h / 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(kit.tile->transform()->localPosition().x, 0.5f);
    // The texture repeats in step with the height, so the pattern does not stretch.
    EXPECT_NEAR(kit.sheet->GetTextureScale("_MainTex").y, h, 1e-4f);
    EXPECT_FLOAT_EQ(kit.sheet->GetTextureScale("_MainTex").x, 1.0f);
    world.Renew();
  }
}

// The ray does meet the ledge, but only a blocker shortens the sheet.
TEST_F(WaterTest, AFallWhoseWaterLandsOnWhatIsNoBlockerHangsItsFullHeight) {
  FallKit kit;
  kit.Build(world, {0, 10, 0});
  Box("Ledge", {0, 3, 0}, false);
  Frame();
  kit.source->StartWaterfall();
  Frames(2);
  EXPECT_EQ(kit.source->currentBlocker(), nullptr);
  EXPECT_FLOAT_EQ(kit.tile->transform()->localScale().y, kit.fall->maxHeight);
}

// Nothing lies below the three sources, so filling does not depend on the water landing. The
// child's own source runs from the start, which leaves b as the one thing holding it back.
TEST_F(WaterTest, AFallWithParentsFillsOnceEveryParentIsHalfFullAndDrainsWhenItsSourceStops) {
  FallKit a, b, child;
  a.Build(world, {-5, 10, 0});
  b.Build(world, {5, 10, 0});
  child.Build(world, {0, 10, 0});
  child.fall->parentWaterFall = {Ref<WaterFall>(a.fall), Ref<WaterFall>(b.fall)};
  Frame();
  a.source->StartWaterfall();
  child.source->StartWaterfall();
  Frames(120);  // a is full; b has not begun
  EXPECT_GT(a.fall->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(child.fall->fillAmount, 0.0f);
  b.source->StartWaterfall();
  // At 0.4 per second half full takes 75 frames, so the child has only a few left in which to rise
  // above 0.
  Frames(80);  // b passes half full after 1.25 s
  EXPECT_GE(b.fall->fillAmount, 0.5f);
  EXPECT_GT(child.fall->fillAmount, 0.0f);
  child.source->StopWaterfall();
  Frame();  // the section steps before the fall looks at its source, so it drains from the next frame
  EXPECT_FLOAT_EQ(child.fall->fillRate(), -child.fall->depletionSpeed);
  const float reached = child.fall->fillAmount;
  Frame();
  EXPECT_LT(child.fall->fillAmount, reached);
}

TEST_F(WaterTest, TheDripControllerRunsTheStreamTheTurnerPicksOnlyWithTheDoorOpen) {
  struct Case {
    float door, angle;
    bool enabled;
    float progress1, progress2;
  };
  // The door lets water through from somewhere between -1 and -2. Angles 10 and 60 pick streams 1
  // and 2, while at 40 the water is on but neither stream grows.
  const Case cases[] = {
      {-1.0f, 10.0f, false, 0.0f, 0.0f},
      {-2.0f, 10.0f, true, 0.5f, 0.0f},
      {-3.0f, 60.0f, true, 0.0f, 0.5f},
      {-3.0f, 40.0f, true, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "door " << c.door << ", angle " << c.angle);
    GameObject* rig = Make("Drips");
    auto* door = Make("Door")->AddComponent<Mover>();
    auto* turner = Make("Turner")->AddComponent<Mover>();
    GameObject* stream1 = Make("Stream1", rig);
    GameObject* drop = Make("Drop", stream1);
    GameObject* trough = Make("Trough1", rig);
    auto* drips = rig->AddComponent<DripWaterController>();
    drips->stream1 = stream1->transform();
    drips->stream2 = Make("Stream2", rig)->transform();
    drips->stream1Trough = trough->transform();
    drips->waterDoor = door;
    drips->waterSourceRotator = turner;
    LogCapture log;  // the movers have no final-update service here
    // The door and the turner are set after this frame, so it adds no progress, and the 30 frames
    // that follow give 0.5 at one per second.
    Frame();
    door->motionInfo.CurrentDisplacement = c.door;
    turner->motionInfo.CurrentAngle = c.angle;
    Frames(30);
    EXPECT_EQ(drips->waterEnabled(), c.enabled);
    EXPECT_NEAR(drips->progress(1), c.progress1, 1e-4f);
    EXPECT_NEAR(drips->progress(2), c.progress2, 1e-4f);
    EXPECT_EQ(drop->activeSelf(), c.progress1 > 0.01f);
    if (c.progress1 > 0.01f) {
      EXPECT_NEAR(drop->transform()->localScale().z, c.progress1 * 0.8f, 1e-4f);
      EXPECT_NEAR(trough->transform()->localPosition().y, -0.5f, 1e-4f);  // on its way down by 1.5
    }
    world.Renew();
  }
}

TEST_F(WaterTest, TheWaterPlaneHasSixVerticesAQuadCarryingTheirTrianglesCornerHeights) {
  GameObject* plane = Make("Plane");
  auto* filter = plane->AddComponent<MeshFilter>();
  auto* generator = plane->AddComponent<WaterPlaneGenerator>();
  generator->numQuadsX = 2;
  generator->numQuadsZ = 1;
  generator->sizeQuadX = 2.0f;
  generator->Generate();
  const Mesh* mesh = filter->sharedMesh.get();
  ASSERT_NE(mesh, nullptr);
  // Two quads of six vertices make 12, while the height field has one value per grid point, 3 * 2
  // = 6. x runs fastest, so point (x, z) is at x + 3 * z and (1, 1) is h[4].
  ASSERT_EQ(mesh->vertices.size(), 12u);
  ASSERT_EQ(generator->noiseHeightField.size(), 6u);
  const auto& h = generator->noiseHeightField;
  // Quad (0, 0) spans x -2..0, z -0.5..0.5; its first vertex is (x0, z0), its fourth (x1, z1).
  EXPECT_TRUE(mesh->vertices[0] == Vector3(-2, 0, -0.5f));
  EXPECT_TRUE(mesh->vertices[3] == Vector3(0, 0, 0.5f));
  // Red, green and blue hold the heights of the triangle's three corners, so a single vertex knows
  // its whole triangle.
  EXPECT_FLOAT_EQ(mesh->colors[0].r, h[0]);  // h00
  EXPECT_FLOAT_EQ(mesh->colors[0].g, h[3]);  // h01: grid point (0, 1)
  EXPECT_FLOAT_EQ(mesh->colors[0].b, h[1]);  // h10
  EXPECT_FLOAT_EQ(mesh->colors[3].r, h[4]);  // h11
  // Alpha tells the quad's six vertices apart in steps of 0.1.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(mesh->colors[static_cast<std::size_t>(i)].a, 0.1f * static_cast<float>(i), 1e-6f);
  EXPECT_NEAR(mesh->uv[0].x, 0.0f, 1e-6f);
  // u spans the whole plane, so the far edge of the first of two quads is at 1 / 2.
  EXPECT_NEAR(mesh->uv[3].x, 0.5f, 1e-6f);
  // Triangles share no vertices, so the indices simply count up.
  for (std::size_t i = 0; i < mesh->triangles.size(); ++i) EXPECT_EQ(mesh->triangles[i], static_cast<int>(i));
}

}  // namespace
