/*
 * Finds the sockets and nodes at the far ends of a socket's noodles. GetConnectedNodes serves a
 * stored list, so later changes to the noodles show there only after SetConnectedNodes runs again.
 * The socket lookups read the noodles afresh at each call.
 */
#include "logic/nodes/Socket.h"

#include "logic/nodes/Node.h"

namespace GameLogic {

const std::vector<Ref<Node>>& Socket::GetConnectedNodes() {
  if (!_built) SetConnectedNodes();
  return _connectedNodes;
}

void Socket::SetConnectedNodes() {
  std::vector<Ref<Node>> nodes;
  nodes.reserve(20);
  for (const Ref<Noodle>& ref : noodles) {
    Noodle* noodle = ref.get();
    if (noodle == nullptr) continue;
    // The direction comes from which end of the noodle is this socket, not from socketType; a
    // noodle with this socket at neither end adds nothing.
    if (noodle->outputSocket.get() == this) {
      // A far socket without a parent still adds an entry, so readers must check each handle for
      // null.
      if (Socket* other = noodle->inputSocket.get()) nodes.emplace_back(other->parent.get());
    } else if (noodle->inputSocket.get() == this) {
      if (Socket* other = noodle->outputSocket.get()) nodes.emplace_back(other->parent.get());
    }
  }
  _connectedNodes = std::move(nodes);
  _built = true;
}

Socket* Socket::getFirstOtherSocketConnected() const {
  Noodle* noodle = firstNoodle();
  if (noodle == nullptr) return nullptr;
  return socketType == SocketType::Output ? noodle->inputSocket.get() : noodle->outputSocket.get();
}

std::vector<Socket*> Socket::GetOtherConnectedSockets() const {
  std::vector<Socket*> sockets;
  for (const Ref<Noodle>& ref : noodles) {
    Noodle* noodle = ref.get();
    if (noodle == nullptr) continue;
    Socket* other = socketType == SocketType::Output ? noodle->inputSocket.get() : noodle->outputSocket.get();
    if (other != nullptr) sockets.push_back(other);
  }
  return sockets;
}

Node* Noodle::outputNode() const {
  Socket* socket = outputSocket.get();
  return socket ? socket->parent.get() : nullptr;
}

Node* Noodle::inputNode() const {
  Socket* socket = inputSocket.get();
  return socket ? socket->parent.get() : nullptr;
}

}  // namespace GameLogic
