#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/save/SaveService.h"
#include "logic/GraphBuilder.h"
#include "logic/sensors/Sensor.h"
#include "logic/triggers/BaseTrigger.h"

namespace trigger_test {

using namespace GameLogic;

// A sensor the test sets by hand; counts how often it is asked and told.
class FakeSensor : public Sensor {
 public:
  bool met = false;
  int asked = 0;
  int toldOn = 0;
  int toldOff = 0;
  bool AreConditionsMet() override {
    ++asked;
    return met;
  }
  void TriggerOn() override { ++toldOn; }
  void TriggerOff() override { ++toldOff; }
};

class RecordingSaveService : public SaveService {
 public:
  std::vector<std::pair<BaseTrigger*, TriggerAction>> published;
  void PublishTrigger(BaseTrigger* trigger, TriggerAction action) override { published.emplace_back(trigger, action); }
};

// A graph with an on- and an off-bookmark, each followed by an instant node that records its name, and a
// save service that records what triggers publish. The trigger fixtures each own one, built on their world's
// sequencer.
struct TriggerGraph {
  void Build(TestWorld& on) {
    world = &on;
    save = world->Make("Save")->AddComponent<RecordingSaveService>();
    onBookmark = world->AddNode<Bookmark>("On");
    offBookmark = world->AddNode<Bookmark>("Off");
    TestWorld::Connect(onBookmark, world->AddNode<logic_test::Instant>("on-script"));
    TestWorld::Connect(offBookmark, world->AddNode<logic_test::Instant>("off-script"));
    world->Frame();  // sockets build their lists when they start
    logic_test::g_trace.clear();
  }
  FakeSensor* AddSensor(const std::string& name = "Sensor") {
    return world->Make(name)->AddComponent<FakeSensor>();
  }
  static int Played(const std::string& script) {
    int count = 0;
    for (const std::string& entry : logic_test::g_trace) count += entry == script ? 1 : 0;
    return count;
  }

  TestWorld* world = nullptr;
  RecordingSaveService* save = nullptr;
  Bookmark* onBookmark = nullptr;
  Bookmark* offBookmark = nullptr;
};

// The trigger graph alone, its names read unqualified.
class TriggerTest : public logic_test::GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    triggers.Build(world);
  }
  FakeSensor* AddSensor(const std::string& name = "Sensor") { return triggers.AddSensor(name); }
  static int Played(const std::string& script) { return TriggerGraph::Played(script); }

  TriggerGraph triggers;
  RecordingSaveService*& save = triggers.save;
  Bookmark*& onBookmark = triggers.onBookmark;
  Bookmark*& offBookmark = triggers.offBookmark;
};

}  // namespace trigger_test
