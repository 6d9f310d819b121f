/*
 * Gives a node its default label and reaches its neighbours through its first sockets.
 */
#include "logic/nodes/Node.h"

#include "logic/nodes/Socket.h"

namespace GameLogic {

std::string Node::info() const {
  if (!name.empty()) return name;
  std::string type = TypeNameOf(*this);
  // Keeps what follows the last dot: "A.B" gives "B".
  const std::size_t dot = type.rfind('.');
  return dot == std::string::npos ? type : type.substr(dot + 1);
}

Socket* Node::firstInputSocket() const { return inputs.empty() ? nullptr : inputs.front().get(); }

Socket* Node::firstOutputSocket() const { return outputs.empty() ? nullptr : outputs.front().get(); }

const std::vector<Ref<Node>>* Node::GetChildNodes() const {
  Socket* output = firstOutputSocket();
  if (output == nullptr || output->noodleCount() == 0) return nullptr;
  // This points at the socket's own list, whose contents change when SetConnectedNodes runs again.
  return &output->GetConnectedNodes();
}

}  // namespace GameLogic
