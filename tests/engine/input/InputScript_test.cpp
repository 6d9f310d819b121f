/*
 * Checks that a JSON input script turns into touches and key presses on the right frames, and that
 * a script which cannot be honoured is refused with a message. A test parses text with
 * InputScript::Parse, then for each frame calls Feed and after it Frame, and reads the outcome
 * through Input's static calls. Other tests skip the frame loop and look at the parsed events, the
 * last frame or the error text. The mouse test sets Input directly, without a script.
 */
#include "engine/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <limits>

#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

using namespace engine;

namespace {

class InputScriptTest : public EngineTest {
 protected:
  // Feeds the script for every frame and records finger 0 as the game reads it.
  std::vector<Touch> Run(const InputScript& script, int frames) {
    // Frames without a touch add nothing, so an index here is not a frame number: a tap at frame 2
    // fills seen[0] on frame 2 and seen[1] on frame 3.
    std::vector<Touch> seen;
    for (int f = 1; f <= frames; ++f) {
      // Feed hands over the input of frame f and Frame makes it what Input reports, so the read
      // must follow both.
      script.Feed(f);
      Frame();
      if (Input::touchCount() > 0) seen.push_back(Input::GetTouch(0));
    }
    return seen;
  }
};

TEST_F(InputScriptTest, TapTouchesDownAndLiftsOnTheNextFrame) {
  std::string error;
  // The comma after the only event is deliberate: scripts are parsed tolerantly and it must not
  // count as an error.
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
  // The drag covers frames 1 to 5 (a start and 4 steps) and the hold frames 10 to 12, which makes
  // 5 + 3 = 8 readings. The hold therefore begins at seen[5], and the last frame is 10 + 2 = 12.
  auto script = InputScript::Parse(
      R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [40, 0], "frames": 4}},
                     {"frame": 10, "hold": {"at": [5, 5], "frames": 2}}]})",
      &error);
  ASSERT_TRUE(script) << error;
  auto seen = Run(*script, 14);
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  // 40 units over 4 frames is 10 for each step.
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
  // The event names frame 2, so the frame before it must stay quiet and the one after it must not
  // report the press again.
  EXPECT_EQ(down, (std::vector<bool>{false, true, false}));
}

TEST_F(InputScriptTest, MalformedScriptsAreRefusedWithAReason) {
  // From the second case on, the text is valid JSON and fails on its meaning: no events list, no
  // frame, no action, a point with one coordinate, an unknown key, a drag over zero frames.
  const char* cases[] = {"not json",
                         R"({"nope": []})",
                         R"({"events": [{"tap": [1, 2]}]})",
                         R"({"events": [{"frame": 1}]})",
                         R"({"events": [{"frame": 1, "tap": [1]}]})",
                         R"({"events": [{"frame": 1, "key": "Nope"}]})",
                         R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}}]})"};
  for (const char* text : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the check of the
    // next.
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(InputScriptTest, OutOfRangeNumbersAreRefusedWithTheScriptsNameAndLine) {
  // Several numbers would look harmless if they were narrowed before the check: 4294967297 is 2^32
  // + 1 and would wrap to frame 1 in 32 bits, and -2147483649 would wrap to 2147483647.
  const struct {
    const char* event;  // on the script's third line
    const char* refusal;
  } cases[] = {
      {R"({"frame": 4294967297, "tap": [1, 2]})", "frame 4294967297 is out of range (1 to 1000000000)"},
      {R"({"frame": 2147483648, "tap": [1, 2]})", "frame 2147483648 is out of range"},
      {R"({"frame": 18446744073709551615, "key": "Escape"})", "frame 18446744073709551615 is out of range"},
      {R"({"frame": -2147483649, "tap": [1, 2]})", "frame -2147483649 is out of range"},
      {R"({"frame": 0, "tap": [1, 2]})", "frame 0 is out of range"},
      {R"({"frame": 1, "hold": {"at": [1, 2], "frames": 4294967297}})", "frames 4294967297 is out of range (1 to"},
      {R"({"frame": 1, "drag": {"from": [0, 0], "to": [1, 1], "frames": 0}})", "frames 0 is out of range"},
      {R"({"frame": 1, "tap": [1e39, 2]})", "tap[0] 1e+39 is out of range"},
      {R"({"frame": 1, "drag": {"from": [0, 0], "to": [1, -1e400]}})", "to[1] (beyond a double) is out of range"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("{\"events\": [\n  {\"frame\": 1, \"tap\": [5, 5]},\n  ") + c.event + "\n]}";
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, &error, "Level.input.json")) << c.event;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(error.rfind("Level.input.json line 3: events[1]: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
  }
}

TEST_F(InputScriptTest, TheLargestFramesAndSpansFeedAndEndWithoutOverflow) {
  std::string error;
  const std::string text = "{\"events\": [{\"frame\": " + std::to_string(InputScript::MAX_FRAME) +
                           ", \"hold\": {\"at\": [1, 1], \"frames\": " + std::to_string(InputScript::MAX_SPAN) + "}}]}";
  auto script = InputScript::Parse(text, &error);
  ASSERT_TRUE(script) << error;
  // Both limits are inclusive, and a hold ends at its start frame plus its span.
  EXPECT_EQ(script->lastFrame(), InputScript::MAX_FRAME + InputScript::MAX_SPAN);
  // Events added in code are not range-checked; the sums still must not overflow.
  script->Add(InputScript::Event{InputScript::Event::Kind::Hold,
                                 std::numeric_limits<int>::max(),
                                 {},
                                 {},
                                 std::numeric_limits<int>::max(),
                                 KeyCode::None,
                                 {}});
  // The plain sum would be twice the largest int; the last frame stops at that largest value
  // instead.
  EXPECT_EQ(script->lastFrame(), std::numeric_limits<int>::max());
  for (int frame : {std::numeric_limits<int>::min(), -1, InputScript::MAX_FRAME, std::numeric_limits<int>::max()}) {
    script->Feed(frame);
    Frame();
  }
  EXPECT_EQ(Input::touchCount(), 1);  // the added hold, on the last frame fed
}

TEST_F(InputScriptTest, LoadNamesTheFileAndRefusesWhatIsNotARegularFile) {
  TempDataRoot root;
  const std::filesystem::path script = root.path() / "Bad.input.json";
  WriteFile(script, "{\"events\": [\n{\"frame\": 4294967297, \"tap\": [1, 2]}]}");
  std::string error;
  // Load gives no separate name, so the path itself must open the message, followed by the line of
  // the number that does not fit.
  EXPECT_FALSE(InputScript::Load(script.string(), &error));
  EXPECT_EQ(error.rfind(script.string() + " line 2: ", 0), 0u) << error;

  const std::filesystem::path fifo = root.path() / "Fifo.input.json";
  // Opening a FIFO for reading normally waits until a writer appears, so Load has to look at the
  // file type before it opens the file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Run aside so a load that blocks fails the test instead of hanging it: a writer opened after the wait
  // lets it return.
  auto load = std::async(std::launch::async, [&] {
    std::string why;
    LogCapture quiet;
    return std::make_pair(InputScript::Load(fifo.string(), &why).has_value(), why);
  });
  if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // ADD_FAILURE does not leave the test, so the next line still runs and frees the loader;
    // otherwise get() would wait for ever. O_NONBLOCK keeps that open from blocking in its turn if
    // no reader is there.
    ADD_FAILURE() << "loading a FIFO blocked";
    ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
  }
  const auto [loaded, why] = load.get();
  EXPECT_FALSE(loaded);
  EXPECT_EQ(why, fifo.string() + ": not a regular file");
}

TEST_F(InputScriptTest, MouseButtonEdges) {
  Input::SetMouse({10, 10}, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // No new SetMouse before this frame: the button stays held, while the press edge lasts one
  // frame.
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::SetMouse({10, 10}, false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputScriptTest, ADragThroughPointsMovesEvenlyAlongItsLineAndRefusesBadPoints) {
  std::string error;
  // The line is 30 + 10 = 40 long, so 4 frames move 10 each: (0,0), (10,0), (20,0), (30,0),
  // (30,10).
  auto script = InputScript::Parse(
      R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "through": [[30, 0]], "to": [30, 10], "frames": 4}}]})",
      &error);
  ASSERT_TRUE(script) << error;
  const InputScript::Event& drag = script->events()[0];
  EXPECT_EQ(drag.At(0.0f), Vector2(0, 0));
  EXPECT_EQ(drag.At(0.5f), Vector2(20, 0));  // 40 long: half way is two thirds along the first leg
  // 0.875 of 40 is 35: the first leg uses up 30 and leaves 5 along the second.
  EXPECT_EQ(drag.At(0.875f), Vector2(30, 5));
  EXPECT_EQ(drag.At(1.0f), Vector2(30, 10));
  const std::vector<Touch> seen = Run(*script, 5);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[2].position, Vector2(20, 0));
  EXPECT_EQ(seen[2].deltaPosition, Vector2(10, 0));
  EXPECT_FALSE(InputScript::Parse(R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "through": [[1]], "to": [1, 1]}}]})",
                                  &error));
  // Read before the next Parse, which is given the same error string.
  EXPECT_NE(error.find("drag.through"), std::string::npos) << error;
  EXPECT_FALSE(InputScript::Parse(R"({"events": [{"frame": 1, "drag": {"from": [0, 0], "through": 3, "to": [1, 1]}}]})",
                                  &error));
}

}  // namespace
