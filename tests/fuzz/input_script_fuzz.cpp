// An input script from any bytes: refused with a reason naming the script, or fed for every frame it
// touches without overflow, and quiet after its last frame.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/FuzzSupport.h"

// Parses the bytes as a script, then feeds it frame by frame, starting a new input frame after
// each feed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::InputScript;
  engine::LogCapture quiet;
  std::string error;
  const auto script = InputScript::Parse(std::string(fuzz::Text(data, size)), &error, "fuzz.input.json");
  if (!script) {
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    FUZZ_CHECK(error.rfind("fuzz.input.json", 0) == 0, "a refusal names the script");
    return 0;
  }
  const int last = script->lastFrame();
  for (const InputScript::Event& event : script->events()) {
    FUZZ_CHECK(event.frame >= 1 && event.frame <= InputScript::MAX_FRAME, "frames stay in range");
    FUZZ_CHECK(event.frames >= 1 && event.frames <= InputScript::MAX_SPAN, "spans stay in range");
    FUZZ_CHECK(event.frame < last, "the last frame is after every event's start");
    // The frames just before, at and just after an event's start, and the first one past its span.
    for (int frame : {event.frame - 1, event.frame, event.frame + 1, event.frame + event.frames}) {
      script->Feed(frame);
      engine::Input::BeginFrame();
    }
  }
  // The extreme values would expose an overflow in the script's frame arithmetic.
  for (int frame : {std::numeric_limits<int>::min(), 0, last, std::numeric_limits<int>::max()}) {
    script->Feed(frame);
    engine::Input::BeginFrame();
  }
  script->Feed(last + 1);
  engine::Input::BeginFrame();
  FUZZ_CHECK(engine::Input::touchCount() == 0, "nothing touches after the last frame");
  // Input state is static, so it is cleared before the next run.
  engine::Input::Reset();
  return 0;
}
