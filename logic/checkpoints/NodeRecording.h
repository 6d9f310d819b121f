#pragma once

#include <boost/describe.hpp>
#include <string>

namespace GameLogic {

// One recorded start of a critical node: the node's static id.
struct NodeRecording {
  std::string id;
};

}  // namespace GameLogic

namespace GameLogic {
BOOST_DESCRIBE_STRUCT(NodeRecording, (), (id))
}  // namespace GameLogic
