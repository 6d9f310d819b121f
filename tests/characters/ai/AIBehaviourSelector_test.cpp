/*
 * Checks how the selector chooses, pauses and resumes the behaviour it steps, and how the base
 * behaviour changes status on pause and resume. The selector tests register probes that append
 * each call they receive to one log, so a single vector shows both which probe was reached and in
 * what order. Steps go through the fixture, which empties the log first; a test then changes a
 * probe's status from outside and steps again to watch the selection move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/ai/AIBehaviour.h"

namespace {

using Status = AIBehaviour::Status;

// Records its steps, pauses and resumes into a shared log as "<name>.<call>".
class Probe : public AIBehaviour {
 public:
  Probe(std::string name, int order, Status status, std::vector<std::string>& log)
      : AIBehaviour(nullptr, status), _name(std::move(name)), _log(log) {
    priority = order;
  }
  void StepFrame() override { _log.push_back(_name + ".step"); }
  void OnPauseBehaviour() override {
    _log.push_back(_name + ".pause");
    // The entry goes in first; the base call then makes the real status change, without which a
    // paused walk would still read as Running.
    AIBehaviour::OnPauseBehaviour();
  }
  void OnResumeBehaviour() override {
    _log.push_back(_name + ".resume");
    AIBehaviour::OnResumeBehaviour();
  }
  void OnTeleported() override { _log.push_back(_name + ".teleported"); }
  void Set(Status status) { SetStatus(status); }

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

using Log = std::vector<std::string>;

TEST(AIBehaviourTest, PauseAndResumeLeaveFinishedAlone) {
  struct Case {
    Status from;
    Status paused;
    Status resumed;
  };
  const Case cases[] = {{Status::Running, Status::Paused, Status::Running},
                        {Status::Paused, Status::Paused, Status::Running},
                        {Status::Error, Status::Paused, Status::Running},
                        {Status::Finished, Status::Finished, Status::Finished}};
  for (const Case& c : cases) {
    AIBehaviour pause(nullptr, c.from);
    pause.OnPauseBehaviour();
    EXPECT_EQ(pause.status(), c.paused) << static_cast<int>(c.from);
    // A second object starts from the same status, so the resumed column does not depend on the
    // pause above: Error resumes to Running directly.
    AIBehaviour resume(nullptr, c.from);
    resume.OnResumeBehaviour();
    EXPECT_EQ(resume.status(), c.resumed) << static_cast<int>(c.from);
  }
  // Built without a status, a behaviour counts as finished and so is not selectable until
  // something sets it going.
  EXPECT_EQ(AIBehaviour(nullptr).status(), Status::Finished);
}

class SelectorTest : public ::testing::Test {
 protected:
  Probe& Add(const std::string& name, int order, Status status) {
    // Held by pointer so that a growing vector never moves a probe whose address the selector and
    // the tests keep.
    probes.push_back(std::make_unique<Probe>(name, order, status, log));
    selector.AddBehaviour(probes.back().get());
    return *probes.back();
  }
  Log Step() {
    log.clear();
    selector.StepFrame();
    return log;
  }

  // Declared before the probes, which hold references to it: members are destroyed in reverse
  // order, so the log outlives them.
  Log log;
  AIBehaviourSelector selector{nullptr};
  std::vector<std::unique_ptr<Probe>> probes;
};

TEST_F(SelectorTest, HighestPriorityNotFinishedIsTheOnlyOneStepped) {
  Add("low", 100, Status::Running);
  Probe& high = Add("high", 200, Status::Running);
  Add("done", 300, Status::Finished);
  // Being selected brings a resume before the first step, even for a probe that was Running from
  // the start; the next step has none.
  EXPECT_EQ(Step(), (Log{"high.resume", "high.step"}));
  EXPECT_EQ(Step(), (Log{"high.step"}));
  // When it finishes the lower one takes over; the finished one is not paused.
  high.Set(Status::Finished);
  EXPECT_EQ(Step(), (Log{"low.resume", "low.step"}));
  EXPECT_EQ(selector.currentBehaviour(), probes[0].get());
}

TEST_F(SelectorTest, AHigherPriorityStartingPausesTheRunningOneWhichResumesLater) {
  Probe& walk = Add("walk", 100, Status::Running);
  Probe& kneel = Add("kneel", 202, Status::Finished);
  Step();
  kneel.Set(Status::Running);
  EXPECT_EQ(Step(), (Log{"walk.pause", "kneel.resume", "kneel.step"}));
  EXPECT_EQ(walk.status(), Status::Paused);
  kneel.Set(Status::Finished);
  // Paused behaviours still take part in the selection.
  EXPECT_EQ(Step(), (Log{"walk.resume", "walk.step"}));
  EXPECT_EQ(walk.status(), Status::Running);
}

TEST_F(SelectorTest, EqualPrioritiesGoToTheFirstRegisteredUnlessTheCurrentOneIsRunning) {
  Probe& first = Add("first", 100, Status::Finished);
  Probe& second = Add("second", 100, Status::Running);
  EXPECT_EQ(Step(), (Log{"second.resume", "second.step"}));
  // The running current one keeps its place against an equal that comes back.
  first.Set(Status::Running);
  EXPECT_EQ(Step(), (Log{"second.step"}));
  // Not running any more (paused from outside): the earliest registered wins.
  second.Set(Status::Paused);
  // No pause is logged for the second one, as it was already paused when it lost its place.
  EXPECT_EQ(Step(), (Log{"first.resume", "first.step"}));
}

TEST_F(SelectorTest, NothingUnfinishedStepsNothing) {
  Probe& only = Add("only", 1, Status::Running);
  Step();
  only.Set(Status::Finished);
  EXPECT_EQ(Step(), Log{});
  EXPECT_EQ(selector.currentBehaviour(), nullptr);
  // Stepping again with no current behaviour must also be harmless.
  EXPECT_EQ(Step(), Log{});
}

TEST_F(SelectorTest, RemovingTheCurrentBehaviourStopsItBeingStepped) {
  Probe& a = Add("a", 5, Status::Running);
  Add("b", 1, Status::Running);
  Step();
  selector.RemoveBehaviour(&a);
  selector.RemoveBehaviour(&a);  // absent: nothing happens
  EXPECT_EQ(selector.currentBehaviour(), nullptr);
  EXPECT_EQ(Step(), (Log{"b.resume", "b.step"}));
}

TEST_F(SelectorTest, TeleportReachesEveryBehaviourInOrder) {
  Add("a", 5, Status::Finished);
  Add("b", 1, Status::Running);
  // Called directly rather than through a step, and the finished probe is told as well.
  selector.OnTeleported();
  EXPECT_EQ(log, (Log{"a.teleported", "b.teleported"}));
}

}  // namespace
