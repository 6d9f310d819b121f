#include "characters/ai/AIWalkerCharacter.h"
#include "characters/locomotion/BaseCharacterLocomotion.h"
#include "core/ContentTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/input/InputScript.h"
#include "logic/sensors/AIWalkerCharacterInVolume.h"
#include "logic/triggers/Trigger.h"
#include "support/EngineTest.h"

namespace {

using namespace GameLogic;

// tests/fixtures/logic/WalkIntoGoal: the tap-to-walk level of tests/fixtures/walk with a box around the
// far face, across the impossible link, whose trigger plays the bookmark "GoalReached". The input script
// taps the far face, then a face linked to nothing.
class WalkIntoGoalTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContentTypes();
    const std::string file = std::string(BRISEL_FIXTURES_DIR) + "/logic/WalkIntoGoal.scene.json";
    auto data = ContentRoot::ReadJson(file);
    ASSERT_TRUE(data);
    LogCapture capture;
    ASSERT_EQ(SceneFile::Build(*data, scene, file), 0) << capture.Dump();
    std::string error;
    auto loaded = InputScript::Load(std::string(BRISEL_FIXTURES_DIR) + "/walk/TapFarThenAlone.input.json", &error);
    ASSERT_TRUE(loaded) << error;
    script = *loaded;
    Frame();
    heroine = FindObjectOfType<AIWalkerCharacter>();
    sensor = FindObjectOfType<AIWalkerCharacterInVolume>();
    trigger = FindObjectOfType<Trigger>();
    bookmark = FindObjectOfType<Bookmark>();
    ASSERT_TRUE(heroine && sensor && trigger && bookmark);
  }
  void RunUntil(int frame) {
    for (; _frame < frame; ++_frame) {
      script.Feed(_frame);
      Frame();
    }
  }

  InputScript script;
  AIWalkerCharacter* heroine = nullptr;
  AIWalkerCharacterInVolume* sensor = nullptr;
  Trigger* trigger = nullptr;
  Bookmark* bookmark = nullptr;
  int _frame = 0;
};

TEST_F(WalkIntoGoalTest, WalkingOntoTheFarFacePlaysTheGoalBookmarkOnce) {
  EXPECT_EQ(trigger->Id(), "trigger-goal");
  ASSERT_EQ(sensor->walkerCharacters().size(), 1u);
  EXPECT_FALSE(sensor->AreConditionsMet());
  RunUntil(20);  // walking, not yet over the link's halfway point
  EXPECT_FALSE(trigger->triggered());
  EXPECT_EQ(bookmark->status, Node::Status::Idle);

  RunUntil(60);
  EXPECT_TRUE(sensor->AreConditionsMet());
  EXPECT_TRUE(trigger->triggered());
  EXPECT_EQ(bookmark->status, Node::Status::Finish);

  // The second tap goes nowhere; the trigger does not repeat.
  bookmark->status = Node::Status::Idle;
  RunUntil(script.lastFrame() + 30);
  EXPECT_TRUE(trigger->triggered());
  EXPECT_EQ(bookmark->status, Node::Status::Idle);
}

TEST_F(WalkIntoGoalTest, ASpecificCharacterCountsAloneAndAMissingOneFallsBackToAll) {
  RunUntil(60);
  ASSERT_TRUE(sensor->AreConditionsMet());
  GameObject* other = Make("Other");
  auto* stranger = other->AddComponent<AIWalkerCharacter>();
  sensor->useSpecificCharacter = true;
  sensor->walkerCharacter = stranger;
  EXPECT_FALSE(sensor->AreConditionsMet());
  sensor->walkerCharacter = heroine;
  EXPECT_TRUE(sensor->AreConditionsMet());
  sensor->walkerCharacter = nullptr;
  EXPECT_TRUE(sensor->AreConditionsMet());
  // A box that holds no face is never met.
  sensor->transform()->SetPosition(Vector3(40.0f, 0.0f, 0.0f));
  EXPECT_FALSE(sensor->AreConditionsMet());
}

}  // namespace
