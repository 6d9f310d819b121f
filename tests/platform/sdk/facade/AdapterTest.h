#pragma once

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/android/AndroidJavaObject.h"
#include "platform/sdk/bridge/BridgeTest.h"
#include "platform/sdk/facade/JxPlatform.h"
#include "platform/sdk/native/PelmAdapterControl.h"

// The bridge's fresh start, a fresh platform object, and the desktop stand-in of the adapter library with
// its default outcomes and nobody logged in.
class AdapterTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
#ifdef BRISEL_DEVELOPER
    Pelm::PelmAdapterControl::Reset();
#else
    sdk().JxLogout();  // the stand-in keeps a login from one test to the next, as a phone would
#endif
  }
  void TearDown() override {
#ifdef BRISEL_DEVELOPER
    Pelm::PelmAdapterControl::Reset();
#endif
    BridgeTest::TearDown();
  }

  static Pelm::IPelm& sdk() { return Pelm::JxPlatform::Instance(); }

  // Runs frames until the condition holds: the stand-in answers from its own thread, so this waits for
  // it in real time, up to a bound no healthy run comes near.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

#ifdef BRISEL_DEVELOPER
  static boost::json::array Journal() { return boost::json::parse(Pelm::PelmAdapterControl::Journal()).as_array(); }
  // The arguments of every call of that entry the stand-in was asked, oldest first.
  static std::vector<boost::json::array> Asked(std::string_view entry) {
    std::vector<boost::json::array> calls;
    for (const boost::json::value& call : Journal()) {
      const boost::json::object& fields = call.as_object();
      if (fields.contains("entry") && fields.at("entry").as_string() == entry)
        calls.push_back(fields.at("args").as_array());
    }
    return calls;
  }
  // The entries asked, in order, without their arguments.
  static std::vector<std::string> Entries() {
    std::vector<std::string> entries;
    for (const boost::json::value& call : Journal())
      if (const boost::json::value* entry = call.as_object().if_contains("entry"))
        entries.emplace_back(entry->as_string());
    return entries;
  }
#endif
};
