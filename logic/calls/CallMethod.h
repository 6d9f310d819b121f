#pragma once

#include <boost/describe.hpp>

#include "logic/calls/MethodSerializer.h"
#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Calls a registered operation of a scene component by name with stored arguments. An operation that
// returns a routine keeps the node running until the routine ends.
class CallMethod : public TaskNode {
 public:
  Ref<GameObject> targetObject;  // must be set
  MethodSerializer methodSerializer;

  // Resolves (and upgrades) the stored call and makes its argument values, once.
  void OnInit() override;
  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(CallMethod, (), (targetObject, methodSerializer))
}  // namespace GameLogic
