#pragma once

#include <string>
#include <vector>

#include "core/startup/GameStart.h"
#include "logic/SequencerService.h"
#include "logic/nodes/Sequencer.h"
#include "logic/nodes/Socket.h"
#include "support/EngineTest.h"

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

// Builds small graphs in code: nodes on objects under one sequencer, joined by noodles.
class GraphTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace.clear();
    service = Make("Services")->AddComponent<SequencerService>();
    sequencerObject = Make("Graph");
    sequencer = sequencerObject->AddComponent<Sequencer>();
  }
  // A test that fast-forwards never leaves the flag set for the next one.
  void TearDown() override {
    GameStart::FASTFORWARD = false;
    EngineTest::TearDown();
  }

  template <class T>
  T* AddNode(const std::string& label) {
    T* node = Make(label, sequencerObject)->template AddComponent<T>();
    node->name = label;
    node->sequencer = sequencer;
    sequencer->nodes.emplace_back(node);
    return node;
  }

  Socket* OutputOf(Node* node) {
    if (node->outputs.empty()) {
      auto* socket = node->gameObject()->AddComponent<Socket>();
      socket->socketType = Socket::SocketType::Output;
      socket->parent = node;
      node->outputs.emplace_back(socket);
    }
    return node->outputs.front().get();
  }
  Socket* InputOf(Node* node) {
    if (node->inputs.empty()) {
      auto* socket = node->gameObject()->AddComponent<Socket>();
      socket->socketType = Socket::SocketType::Input;
      socket->parent = node;
      node->inputs.emplace_back(socket);
    }
    return node->inputs.front().get();
  }
  void Connect(Node* from, Node* to) {
    Socket* out = OutputOf(from);
    Socket* in = InputOf(to);
    auto* noodle = from->gameObject()->AddComponent<Noodle>();
    noodle->outputSocket = out;
    noodle->inputSocket = in;
    out->noodles.emplace_back(noodle);
    in->noodles.emplace_back(noodle);
  }
  // Sockets build their lists when they start; the sequencer initialises its bookmarks.
  void StartGraph() { Frame(); }

  SequencerService* service = nullptr;
  GameObject* sequencerObject = nullptr;
  Sequencer* sequencer = nullptr;
};

}  // namespace logic_test
