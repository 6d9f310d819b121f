#pragma once

#include <string>
#include <vector>

#include "logic/nodes/TaskNode.h"
#include "support/WorldTest.h"

namespace logic_test {

using namespace GameLogic;

inline std::vector<std::string> g_trace;

// Finishes inside its execute step.
class Instant : public TaskNode {
 public:
  void OnExecute() override {
    g_trace.push_back(name);
    Finish();
  }
  void FastForwardExecute() override { OnExecute(); }
};

// Runs until it has been ticked `ticks` times; records each tick.
class Wait : public TaskNode {
 public:
  int ticks = 1;
  int ticked = 0;
  void OnExecute() override {
    ticked = 0;
    g_trace.push_back(name + ".start");
    if (ticks <= 0) Finish();
  }
  void Tick() override {
    ++ticked;
    g_trace.push_back(name + ".tick");
    if (ticked >= ticks) Finish();
  }
  void FastForwardExecute() override { Finish(); }
};

class Failing : public TaskNode {
 public:
  void OnExecute() override {
    g_trace.push_back(name);
    status = Status::Error;
  }
};

// Builds small graphs in code: nodes on objects under one sequencer, joined by noodles (the world's
// sequencer part).
class GraphTest : public WorldTest {
 protected:
  void SetUp() override {
    g_trace.clear();
    world.AddSequencer();
  }

  SequencerService*& service = world.sequencerService;
  GameObject*& sequencerObject = world.sequencerObject;
  Sequencer*& sequencer = world.sequencer;
};

}  // namespace logic_test
