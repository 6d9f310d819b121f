#pragma once

#include <boost/describe.hpp>
#include <vector>

#include "core/Prelude.h"

namespace GameLogic {

class Node;
class Noodle;

// A node's port: the noodles joined to it and the nodes at their other ends.
class Socket : public Component {
 public:
  enum class SocketType { Input = 0, Output = 1 };

  SocketType socketType = SocketType::Input;
  Ref<Node> parent;
  std::vector<Ref<Noodle>> noodles;  // an input socket holds at most one

  void Start() override { SetConnectedNodes(); }

  // The nodes at the other ends, in noodle order. Built on first use when the socket has not started yet,
  // so graphs can be walked and played while the scene's components are still starting.
  const std::vector<Ref<Node>>& GetConnectedNodes();
  void SetConnectedNodes();

  bool isConnected() const { return noodleCount() > 0; }
  bool canCreateNoodle() const { return socketType == SocketType::Output || noodleCount() == 0; }
  int noodleCount() const { return static_cast<int>(noodles.size()); }
  Noodle* firstNoodle() const { return noodles.empty() ? nullptr : noodles.front().get(); }
  Socket* getFirstOtherSocketConnected() const;
  std::vector<Socket*> GetOtherConnectedSockets() const;

 private:
  std::vector<Ref<Node>> _connectedNodes;
  bool _built = false;
};

// One connection from an upstream node's output socket to a downstream node's input socket.
class Noodle : public Component {
 public:
  Ref<Socket> inputSocket;
  Ref<Socket> outputSocket;
  bool selected = false;

  Node* outputNode() const;
  Node* inputNode() const;
  bool isConnected() const { return inputSocket.get() != nullptr && outputSocket.get() != nullptr; }
  Node* GetConnectedNode() const { return isConnected() ? outputNode() : nullptr; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(Socket::SocketType, Input, Output)
BOOST_DESCRIBE_STRUCT(Socket, (), (socketType, parent, noodles))
BOOST_DESCRIBE_STRUCT(Noodle, (), (inputSocket, outputSocket))
}  // namespace GameLogic
