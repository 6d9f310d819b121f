/*
 * Gives cloud tests a common fixture: short access to the client, profile and extend singletons,
 * and a recorder for the events they raise. A test calls Listen before it makes a request, runs a
 * frame so that the reply is delivered, then reads the count and the last record.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/core/ToText.h"
#include "engine/storage/Files.h"
#include "platform/services/cloud/ExtendService.h"
#include "platform/services/cloud/library/QuarnLibrary.h"
#include "platform/services/cloud/library/QuarnLibraryFaults.h"
#include "platform/services/cloud/ProfileService.h"
#include "platform/services/cloud/QuarnAdapter.h"
#include "platform/services/cloud/QuarnClient.h"
#include "support/CloudSession.h"
#include "support/EngineTest.h"
#include "support/TempDataRoot.h"

// A fresh cloud layer (client, services, manager, stand-in library) over an empty data root.
class CloudTest : public EngineTest {
 protected:
  static Quarn::QuarnClient& client() { return *Quarn::QuarnClient::Instance(); }
  static Quarn::ProfileService& profile() { return *Quarn::ProfileService::Instance(); }
  static Quarn::ExtendService& extend() { return *Quarn::ExtendService::Instance(); }

  // The last record an event raised, and how many times it was raised.
  template <class Record>
  struct Heard {
    // Empty until the event is first raised, so check count before reading through it.
    std::optional<Record> last;
    int count = 0;
  };
  template <class Record, class Event>
  static std::shared_ptr<Heard<Record>> Listen(Event& event) {
    // Shared between the subscription and the caller, so the handler still has a valid record if
    // the test's own pointer goes first.
    auto heard = std::make_shared<Heard<Record>>();
    event.Subscribe([heard](const Record& record) {
      heard->last = record;
      ++heard->count;
    });
    return heard;
  }

  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  TempDataRoot root;
};
