#include "engine/input/InputScript.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

class InputScriptTest : public EngineTest {
 protected:
  // Feeds the script for every frame and records finger 0 as the game reads it.
  std::vector<Touch> Run(const InputScript& script, int frames) {
    std::vector<Touch> seen;
    for (int f = 1; f <= frames; ++f) {
      script.Feed(f);
      Frame();
      if (Input::touchCount() > 0) seen.push_back(Input::GetTouch(0));
    }
    return seen;
  }
};

TEST_F(InputScriptTest, TapTouchesDownAndLiftsOnTheNextFrame) {
  std::string error;
  auto script = InputScript::Parse(R"({"events": [{"frame": 2, "tap": [100, 200]},]})", &error);
  ASSERT_TRUE(script) << error;
  auto seen = Run(*script, 5);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(seen[1].position.y, 200.0f);
}

TEST_F(InputScriptTest, DragMovesEvenlyAndHoldStaysStill) {
  std::string error;
  auto script = InputScript::Parse(
      R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [40, 0], "frames": 4}},
                     {"frame": 10, "hold": {"at": [5, 5], "frames": 2}}]})",
      &error);
  ASSERT_TRUE(script) << error;
  auto seen = Run(*script, 14);
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(seen[1].deltaPosition.x, 10.0f);
  EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(seen[4].position.x, 40.0f);
  EXPECT_EQ(seen[6].phase, TouchPhase::Stationary);
  EXPECT_EQ(script->lastFrame(), 12);
}

TEST_F(InputScriptTest, KeysAreDownForOneFrame) {
  std::string error;
  auto script = InputScript::Parse(R"({"events": [{"frame": 2, "key": "Escape"}]})", &error);
  ASSERT_TRUE(script);
  std::vector<bool> down;
  for (int f = 1; f <= 3; ++f) {
    script->Feed(f);
    Frame();
    down.push_back(Input::GetKeyDown(KeyCode::Escape));
  }
  EXPECT_EQ(down, (std::vector<bool>{false, true, false}));
}

TEST_F(InputScriptTest, MalformedScriptsAreRefusedWithAReason) {
  const char* cases[] = {
      "not json", R"({"nope": []})", R"({"events": [{"tap": [1, 2]}]})", R"({"events": [{"frame": 1}]})",
      R"({"events": [{"frame": 1, "tap": [1]}]})", R"({"events": [{"frame": 1, "key": "Nope"}]})",
      R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}]})"};
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(InputScriptTest, MouseButtonEdges) {
  Input::SetMouse({10, 10}, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::SetMouse({10, 10}, false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
