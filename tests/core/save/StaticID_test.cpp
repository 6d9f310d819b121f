/*
 * Exercises how saved objects are named, stored and looked up. The path tests read texts built
 * from an object's ancestors, which the static id component works out once and then keeps. The
 * save tests take a SaveTransform through two separate routes: OnSave and OnLoad move a pose
 * between the transform and the stored fields, while the JSON calls move those fields to and from
 * text. The map test works on static state, so it clears the map before and after itself.
 */
#include "core/ContentTypes.h"
#include "core/save/SaveData.h"
#include "core/save/SaveTransform.h"
#include "core/save/StaticIDBehaviour.h"
#include "core/save/StaticIDMap.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class StaticIDTest : public EngineTest {};

TEST_F(StaticIDTest, PathTextsOfNestedAndRootObjects) {
  GameObject* world = Make("World");
  GameObject* level = Make("Level", world);
  GameObject* door = Make("Door1", level);
  auto* id = door->AddComponent<StaticIDBehaviour>();
  // Ancestors are joined by slashes and the object's own name follows in brackets, whereas
  // GetObjectPath makes that name the last segment.
  EXPECT_EQ(id->scenePathToComponent(), "World/Level (Door1)");
  EXPECT_EQ(SaveData::GetObjectPath(door), "World/Level/Door1");

  auto* start = Make("Start")->AddComponent<StaticIDBehaviour>();
  // With no ancestors the part before the bracket is empty, but the separating space stays.
  EXPECT_EQ(start->scenePathToComponent(), " (Start)");
  EXPECT_EQ(SaveData::GetObjectPath(start->gameObject()), "Start");
}

TEST_F(StaticIDTest, TransformScenePathWithAndWithoutTheSceneName) {
  GameObject* root = Make("Root");
  GameObject* child = Make("Child", root);
  EXPECT_EQ(StaticIDBehaviour::GetTransformScenePath(root->transform(), false), "");
  EXPECT_EQ(StaticIDBehaviour::GetTransformScenePath(root->transform(), true), "TestScene");
  EXPECT_EQ(StaticIDBehaviour::GetTransformScenePath(child->transform(), true), "TestScene/Root");
  EXPECT_EQ(StaticIDBehaviour::GetTransformScenePath(child->transform(), false), "Root");
}

TEST_F(StaticIDTest, ScenePathIsComputedOnce) {
  GameObject* parent = Make("Parent");
  GameObject* door = Make("Door", parent);
  auto* id = door->AddComponent<StaticIDBehaviour>();
  EXPECT_EQ(id->scenePathToComponent(), "Parent (Door)");
  // The read above has to come first: it fixes the text, so neither the new name nor the lost
  // parent shows afterwards.
  door->name = "Renamed";
  door->transform()->SetParent(nullptr);
  EXPECT_EQ(id->scenePathToComponent(), "Parent (Door)");
}

TEST_F(StaticIDTest, SaveTransformRoundTripsTheWorldPose) {
  auto* save = Make("Box")->AddComponent<SaveTransform>();
  save->transform()->SetPosition({1, 2, 3});
  save->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  save->OnSave();
  // Moves the pose away from the saved one, so the checks pass only if OnLoad writes it back.
  save->transform()->SetPosition({0, 0, 0});
  save->transform()->SetRotation(Quaternion::identity);
  save->OnLoad();
  EXPECT_NEAR(save->transform()->position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(save->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(save->loadOrder, Save::LoadOrder::Movers);
}

TEST_F(StaticIDTest, StaticIdMapRefusesASecondRegistration) {
  StaticIDMap::Clear();
  LogCapture capture;
  EXPECT_TRUE(StaticIDMap::Register("a", 7));
  EXPECT_FALSE(StaticIDMap::Register("a", 8));
  EXPECT_EQ(StaticIDMap::GetInstanceId("a"), 7);
  EXPECT_TRUE(StaticIDMap::ContainsStaticId("a"));
  StaticIDMap::Deregister("a");
  EXPECT_FALSE(StaticIDMap::ContainsStaticId("a"));
  EXPECT_EQ(StaticIDMap::GetInstanceId("a"), 0);
  StaticIDMap::Clear();
}

}  // namespace

namespace {

TEST_F(StaticIDTest, SaveWritesAndAppliesItsStoredFields) {
  RegisterCoreTypes();
  auto* save = Make("Box")->AddComponent<SaveTransform>();
  save->SetId("box-1");
  save->position = Vector3(1, 2, 3);
  save->rotation = Vector3(0, 0, 0);
  const std::string json = save->SaveToJson();
  // Compared as exact text, so key order, missing whitespace and whole numbers without decimals
  // all matter to this check.
  EXPECT_EQ(json, R"({"_id":"box-1","position":{"x":1,"y":2,"z":3},"rotation":{"x":0,"y":0,"z":0}})");
  auto* other = Make("Other")->AddComponent<SaveTransform>();
  // A partial object is accepted and an unknown key does not make the load fail.
  EXPECT_TRUE(other->LoadFromJson(R"({"position":{"x":5},"unknown":1})"));
  EXPECT_FLOAT_EQ(other->position.x, 5.0f);
  LogCapture capture;
  EXPECT_FALSE(other->LoadFromJson("{broken"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
