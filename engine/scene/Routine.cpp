/*
 * Implements the stepping of coroutine routines and the waits they suspend on. Each
 * await_transform overload records a RoutineWait in the promise, or returns ready so that the
 * coroutine runs straight on. The scheduler reads that record through CurrentWait to decide when
 * to call MoveNext, which clears it and resumes the frame. Nested routines live inside the outer
 * routine's wait, so they are stepped and destroyed through it.
 */
#include "engine/scene/Routine.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

void ReportFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
}

// Gives CurrentWait something lasting to refer to once a routine has no frame.
const RoutineWait kNoWait{};

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The replaced coroutine is dropped where it stands, which destroys the locals in its frame.
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

bool Routine::MoveNext() {
  if (IsDone()) return false;
  promise_type& promise = _handle.promise();
  if (promise.wait.kind == WaitKind::Nested && promise.wait.nested && !promise.wait.nested->IsDone()) {
    // When the nested routine ends in this step, control falls through and the outer one resumes
    // in the same call.
    if (promise.wait.nested->MoveNext()) return true;
  }
  // Clearing the wait frees the finished nested routine and any predicate. References obtained
  // from CurrentWait must not be used past this point.
  promise.wait = RoutineWait{};
  _handle.resume();
  if (promise.error) {
    ReportFailure(promise.error);
    promise.error = nullptr;
    // A failed routine is finished: drop its frame so IsDone holds.
    _handle.destroy();
    _handle = {};
    return false;
  }
  return !_handle.done();
}

const RoutineWait& Routine::CurrentWait() const {
  if (IsDone()) return kNoWait;
  const RoutineWait& wait = _handle.promise().wait;
  if (wait.kind == WaitKind::Nested && wait.nested && !wait.nested->IsDone()) return wait.nested->CurrentWait();
  return wait;
}

using Suspend = Routine::promise_type::Suspend;

Suspend Routine::promise_type::await_transform(NextFrame) {
  wait = RoutineWait{WaitKind::NextFrame, Time::frameCount(), 0.0f, {}, {}};
  return {false};
}

Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
  // The deadline is absolute: a 1.5 second wait begun at time 10 is due at 11.5.
  wait = RoutineWait{WaitKind::Seconds, Time::frameCount(), Time::time() + w.seconds, {}, {}};
  return {false};
}

Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = RoutineWait{WaitKind::RealtimeSeconds, Time::frameCount(), Time::realtimeSinceStartup() + w.seconds, {}, {}};
  return {false};
}

Suspend Routine::promise_type::await_transform(WaitUntil w) {
  // An empty predicate or one already true does not suspend at all.
  if (!w.predicate || w.predicate()) return {true};
  wait = RoutineWait{WaitKind::Until, Time::frameCount(), 0.0f, std::move(w.predicate), {}};
  return {false};
}

Suspend Routine::promise_type::await_transform(WaitWhile w) {
  if (!w.predicate || !w.predicate()) return {true};
  wait = RoutineWait{WaitKind::While, Time::frameCount(), 0.0f, std::move(w.predicate), {}};
  return {false};
}

Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = RoutineWait{WaitKind::EndOfFrame, Time::frameCount(), 0.0f, {}, {}};
  return {false};
}

Suspend Routine::promise_type::await_transform(WaitForFixedUpdate) {
  wait = RoutineWait{WaitKind::FixedStep, Time::frameCount(), 0.0f, {}, {}};
  return {false};
}

Suspend Routine::promise_type::await_transform(Routine&& nested) {
  auto inner = std::make_shared<Routine>(std::move(nested));
  // An inner routine that finishes or fails in its first step does not suspend the outer one; a
  // failure has been logged by then and the outer routine carries on.
  if (!inner->MoveNext()) return {true};
  wait = RoutineWait{WaitKind::Nested, Time::frameCount(), 0.0f, {}, std::move(inner)};
  return {false};
}

// Nothing of body runs until the first MoveNext, since routines start suspended.
Routine MakeRoutine(std::function<Routine()> body) {
  // The callable lives in this frame, so its captures outlive every step of the inner routine.
  co_await body();
}

}  // namespace engine
