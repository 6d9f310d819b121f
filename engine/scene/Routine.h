#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a routine can wait for: `co_await NextFrame{}`, `co_await WaitForSeconds{1.5f}`, ...
struct NextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
// Tested at once, then once per frame. With GCC 12, build the predicate outside the co_await expression
// when its captures have destructors: a lambda temporary written inside it can be destroyed twice.
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

class Routine;

enum class WaitKind { None, NextFrame, Seconds, RealtimeSeconds, Until, While, EndOfFrame, FixedStep, Nested };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  int sinceFrame = 0;     // frame-phase waits resume in a later frame than this
  float resumeAt = 0.0f;  // scaled or real time, by kind
  std::function<bool()> predicate;
  std::shared_ptr<Routine> nested;
};

// A routine across frames, written as a C++20 coroutine returning Routine. Created suspended; the runtime
// (or a caller stepping it by hand) runs it step by step. Awaiting a Routine runs it as a nested routine:
// its first step happens at once, and the outer one resumes when it ends.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Runs up to the next wait, whatever the current wait is (stepping by hand); a routine waiting on a nested
  // one steps that one instead and resumes itself only once it has ended. False once the routine has finished.
  bool MoveNext();
  bool IsDone() const { return !_handle || _handle.done(); }
  bool IsValid() const { return static_cast<bool>(_handle); }
  // The wait this routine is suspended on; for a nested wait, the innermost routine's wait.
  const RoutineWait& CurrentWait() const;

  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitForSeconds wait);
    Suspend await_transform(WaitForSecondsRealtime wait);
    Suspend await_transform(WaitUntil wait);
    Suspend await_transform(WaitWhile wait);
    Suspend await_transform(WaitForEndOfFrame);
    Suspend await_transform(WaitForFixedUpdate);
    Suspend await_transform(Routine&& nested);
  };

 private:
  Handle _handle;
};

// Builds a routine from a callable returning Routine, keeping the callable alive as long as the routine:
// lambdas with captures must not be coroutines themselves when they outlive their call.
Routine MakeRoutine(std::function<Routine()> body);

}  // namespace engine
