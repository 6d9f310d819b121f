#pragma once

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

// A graph with an on- and an off-bookmark, each followed by an instant node that records its name.
class TriggerTest : public logic_test::GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    save = Make("Save")->AddComponent<RecordingSaveService>();
    onBookmark = AddNode<Bookmark>("On");
    offBookmark = AddNode<Bookmark>("Off");
    Connect(onBookmark, AddNode<logic_test::Instant>("on-script"));
    Connect(offBookmark, AddNode<logic_test::Instant>("off-script"));
    StartGraph();
    logic_test::g_trace.clear();
  }
  FakeSensor* AddSensor(const std::string& name = "Sensor") { return Make(name)->AddComponent<FakeSensor>(); }
  int Played(const std::string& script) const {
    int count = 0;
    for (const std::string& entry : logic_test::g_trace) count += entry == script ? 1 : 0;
    return count;
  }

  RecordingSaveService* save = nullptr;
  Bookmark* onBookmark = nullptr;
  Bookmark* offBookmark = nullptr;
};

}  // namespace trigger_test
