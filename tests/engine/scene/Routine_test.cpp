/*
 * Checks when a coroutine run by a component starts, waits, resumes and ends. StartRoutine runs
 * the body up to its first wait, and Frame then moves it on in the phase its wait names; stopping
 * it, deactivating or destroying its object, or an exception ends it. The bodies report through a
 * log or through counters. Lambdas called on the spot take pointers as parameters, because
 * parameters are copied into the coroutine while captures stay in the lambda object, which is gone
 * after the statement.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = Make("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
  std::vector<std::string> log;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  // The captured `this` lives in the lambda object and not in the coroutine, so `body` has to
  // outlast the routine's last step. As a local of the test it does.
  auto body = [this]() -> Routine {
    log.push_back("a");
    co_await NextFrame{};
    log.push_back("b");
  };
  RoutineHandle h = host->StartRoutine(body());
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_TRUE(runtime().IsRoutineRunning(h));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(runtime().IsRoutineRunning(h));
}

TEST_F(RoutineTest, RoutineThatWaitsForNothingCompletesInsideTheCall) {
  auto body = [this]() -> Routine {
    log.push_back("done");
    // The keyword makes this lambda a coroutine even though it waits for nothing.
    co_return;
  };
  RoutineHandle h = host->StartRoutine(body());
  // A routine that is already finished leaves nothing to stop or query, so the handle is not
  // valid.
  EXPECT_FALSE(h.IsValid());
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, NextFrameStartedDuringUpdateResumesTheFollowingFrame) {
  struct Starter : Component {
    // Has no initial value; the test sets it after AddComponent and before the first frame, where
    // Update first reads it.
    std::vector<int>* frames;
    bool started = false;
    void Update() override {
      if (started) return;
      started = true;
      StartRoutine([](std::vector<int>* out) -> Routine {
        co_await NextFrame{};
        out->push_back(Time::frameCount());
      }(frames));
    }
  };
  std::vector<int> frames;
  auto* s = Make("S")->AddComponent<Starter>();
  s->frames = &frames;
  Frame();  // frame 1: started in Update
  EXPECT_TRUE(frames.empty());
  Frame();
  // The wait began during frame 1, so resuming in a later phase of that same frame would have
  // recorded 1.
  EXPECT_EQ(frames, std::vector<int>{2});
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealtimeIgnoresTheScale) {
  bool scaled = false, real = false;
  host->StartRoutine([](bool* done) -> Routine {
    co_await WaitForSeconds{0.5f};
    *done = true;
  }(&scaled));
  host->StartRoutine([](bool* done) -> Routine {
    co_await WaitForSecondsRealtime{0.5f};
    *done = true;
  }(&real));
  Time::SetTimeScale(0.0f);
  // 40 * 0.02 is 0.8 s of real time, past the half second, while a scale of 0 adds nothing to
  // scaled time.
  Frames(40, 0.02f);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.0f);
  // 24 frames make 0.48 s, just short. The 25th lands on 0.5, where rounding could decide either
  // way, so the next check waits for the 26th, at 0.52.
  Frames(24, 0.02f);
  EXPECT_FALSE(scaled);
  Frames(2, 0.02f);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, UntilIsTestedAtOnceThenOncePerFrame) {
  int calls = 0;
  bool open = true;
  bool passed = false;
  host->StartRoutine([](int* calls, bool* open, bool* passed) -> Routine {
    // Copies the pointers, not the values, so the condition sees later changes to the test's
    // `open`.
    co_await WaitUntil{[=] {
      ++*calls;
      return *open;
    }};
    *passed = true;
  }(&calls, &open, &passed));
  EXPECT_TRUE(passed);
  EXPECT_EQ(calls, 1);

  open = false;
  passed = false;
  calls = 0;
  host->StartRoutine([](int* calls, bool* open, bool* passed) -> Routine {
    co_await WaitUntil{[=] {
      ++*calls;
      return *open;
    }};
    *passed = true;
  }(&calls, &open, &passed));
  Frames(3);
  // One test inside the start call and one in each of the three frames.
  EXPECT_EQ(calls, 4);
  open = true;
  Frame();
  EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, OuterResumesWhenNestedEnds) {
  auto inner = [this]() -> Routine {
    log.push_back("inner1");
    co_await NextFrame{};
    log.push_back("inner2");
  };
  // Holds its own copy of `inner`, so the nested lambda lives as long as this one.
  auto outer = [this, inner]() -> Routine {
    log.push_back("outer1");
    co_await inner();
    log.push_back("outer2");
  };
  host->StartRoutine(outer());
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1"}));
  Frame();
  // The outer routine goes on in the same frame in which the inner one ends, not a frame later.
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepResumeInTheirPhases) {
  struct Probe : Component {
    std::vector<std::string>* log;
    void FixedUpdate() override { log->push_back("FixedUpdate"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
  };
  auto* probe = Make("P")->AddComponent<Probe>();
  probe->log = &log;
  Frame(0.001f);  // Start
  log.clear();
  host->StartRoutine([](std::vector<std::string>* log) -> Routine {
    co_await WaitForEndOfFrame{};
    log->push_back("end");
    co_await WaitForFixedUpdate{};
    log->push_back("fixed");
  }(&log));
  Frame(0.02f);
  Frame(0.02f);
  // The first frame runs its phases and then "end". The wait for a fixed step begins after that
  // frame's step has passed, so it resumes in the second frame, after FixedUpdate and before
  // LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "LateUpdate", "end", "FixedUpdate", "fixed",
                                           "LateUpdate"}));
}

TEST_F(RoutineTest, SteppingByHandAdvancesOnceWithoutTheScheduler) {
  auto body = [this]() -> Routine {
    log.push_back("1");
    co_await WaitForSeconds{100.0f};
    log.push_back("2");
    co_await WaitForSeconds{100.0f};
    log.push_back("3");
  };
  Routine r = body();
  // Creating the routine runs nothing; each MoveNext runs to the next wait and ignores how long it
  // asks for. It returns true while stopped at a wait, false once the body ends, and further calls
  // do nothing.
  EXPECT_TRUE(r.MoveNext());
  EXPECT_TRUE(r.MoveNext());
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(r.MoveNext());
  EXPECT_TRUE(r.IsDone());
  EXPECT_FALSE(r.MoveNext());
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
  int ticks = 0;
  auto forever = [](int* ticks) -> Routine {
    for (;;) {
      ++*ticks;
      co_await NextFrame{};
    }
  };
  host->StartRoutine(forever(&ticks));
  Frames(2);
  // One tick in the start call and one in each frame. Deactivating ends the routine for good:
  // activating the object again does not resume it.
  EXPECT_EQ(ticks, 3);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(ticks, 3);

  host->StartRoutine(forever(&ticks));
  Destroy(host->gameObject());
  Frames(3);
  EXPECT_EQ(ticks, 5);  // started (4), one more frame before the destroy (5)
  EXPECT_EQ(runtime().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
  int a = 0, b = 0;
  auto count = [](int* n) -> Routine {
    for (;;) {
      // Waiting before counting means the start call adds nothing, so each counter equals the
      // number of frames its routine lived.
      co_await NextFrame{};
      ++*n;
    }
  };
  RoutineHandle ha = host->StartRoutine(count(&a));
  host->StartRoutine(count(&b));
  Frame();
  host->StopRoutine(ha);
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAnError) {
  host->gameObject()->SetActive(false);
  LogCapture capture;
  bool ran = false;
  host->StartRoutine([](bool* ran) -> Routine {
    *ran = true;
    co_return;
  }(&ran));
  // The refusal comes before the first step, so no part of the body runs.
  EXPECT_FALSE(ran);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, ExceptionInsideARoutineIsLoggedAndEndsIt) {
  LogCapture capture;
  host->StartRoutine([]() -> Routine {
    co_await NextFrame{};
    // Thrown after the wait, so it arises inside Frame, which must log it and return normally.
    throw std::runtime_error("boom");
  }());
  Frame();
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_EQ(runtime().runningRoutineCount(), 0u);
}

}  // namespace
