#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/ContentTypes.h"
#include "engine/core/Log.h"
#include "platform/sdk/bridge/DataGenerator.h"
#include "platform/sdk/bridge/MessageCenter.h"
#include "platform/sdk/events/PelmEvent.h"
#include "support/EngineTest.h"

// A fresh runtime with the bridge's queue, component and event hub as at the start of a run.
class BridgeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterSdkTypes();
  }

  // What the adapter does: one message through the C entry, the answer taken and freed.
  static std::string Deliver(const std::string& json) {
    char* answer = ::MessageConsumer(json.c_str());
    std::string copy = answer != nullptr ? answer : "";
    std::free(answer);
    return copy;
  }

  Pelm::PelmEvent& hub = Pelm::PelmEvent::Instance();
};
