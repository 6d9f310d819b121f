/*
 * Checks the queries of LevelMap on the flow fixture's content, which has two main lists, Level1
 * and Level2, and an additional one, Special. Lists are found by scene path or by name, turned
 * into numbers, and followed to the next one.
 */
#include "core/flow/FlowTestSupport.h"

namespace flow_test {
namespace {

using LevelMapTest = FlowTest;

TEST_F(LevelMapTest, LooksUpListsByPathAndName) {
  LevelMap* map = Map();
  ASSERT_NE(map, nullptr);
  struct Case {
    const char* path;
    const char* list;  // "" for none
  };
  const Case cases[] = {
      {"Scenes/Level1_1", "Level1"},   {"Scenes/Level1_2", "Level1"},
      {"Scenes/Special_1", "Special"}, {"Scenes/Level2_1", "Level2"},  // also in an additional list: the main one wins
      {"Scenes/FrontEnd", ""},         {"Level1_1", ""},               // paths match as whole texts
  };
  for (const Case& c : cases) {
    SceneList* list = map->GetSceneListForPath(c.path);
    // A missing list is turned into "", so hits and misses go through one comparison.
    EXPECT_EQ(list != nullptr ? list->levelName() : std::string(), c.list) << c.path;
  }
  EXPECT_EQ(map->GetSceneListFromName("Level2"), List("Level2"));
  EXPECT_EQ(map->GetSceneListFromName("Special"), List("Special"));
  EXPECT_EQ(map->GetSceneListFromName("Nowhere"), nullptr);
}

TEST_F(LevelMapTest, NumbersMainLevelsFromOneAndAdditionalOnesAs1002) {
  LevelMap* map = Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetSceneNumberFromName("Level1"), 1);
  EXPECT_EQ(map->GetSceneNumberFromName("Level2"), 2);
  EXPECT_EQ(map->GetSceneNumberFromName("Special"), 1002);
  EXPECT_EQ(map->GetSceneNumberFromName("Nowhere"), -1);
  // Index and number agree for a main list (2 for Level2) but not for an additional one: Special
  // has number 1002 and index 0.
  EXPECT_EQ(map->GetLevelIndexFromSceneList(List("Level2")), 2);
  EXPECT_EQ(map->GetLevelIndexFromSceneList(List("Special")), 0);
  EXPECT_TRUE(map->IsPartOfMainGame(List("Level1")));
  EXPECT_FALSE(map->IsPartOfMainGame(List("Special")));
}

TEST_F(LevelMapTest, NextListFollowsTheMainOrderOnly) {
  LevelMap* map = Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetNextSceneList(List("Level1")), List("Level2"));
  // Three ways to null: the end of the main order, a list outside it, and no list given.
  EXPECT_EQ(map->GetNextSceneList(List("Level2")), nullptr);
  EXPECT_EQ(map->GetNextSceneList(List("Special")), nullptr);
  EXPECT_EQ(map->GetNextSceneList(nullptr), nullptr);
}

}  // namespace
}  // namespace flow_test
