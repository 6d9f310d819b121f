#pragma once

#include <boost/describe.hpp>

#include "logic/nodes/Bookmark.h"

namespace GameLogic {

// The old counting component, kept loadable: plays its bookmark once, when scripts have called
// IncrementTrigger exactly the limit's number of times.
class CumulativeTrigger_DEPRECATED : public Component {
 public:
  int triggerCountLimit = 2;
  Ref<Bookmark> bookmark;

  // Called by scripts.
  void IncrementTrigger();
  int triggerCount() const { return _triggerCount; }

 private:
  int _triggerCount = 0;
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CumulativeTrigger_DEPRECATED, (), (triggerCountLimit, bookmark))
}  // namespace GameLogic
