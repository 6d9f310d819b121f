#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "core/save/StaticIDBehaviour.h"

namespace GameLogic {

class Socket;
class Sequencer;

// A node of a script graph, joined to others through its sockets.
class Node : public StaticIDBehaviour {
 public:
  enum class Status { Idle = 0, Running = 1, Stop = 2, Finish = 3, Error = 4 };

  std::string name;  // the label; empty means the class name
  Vector2 position;  // place in the graph editor
  bool isActive = true;
  std::vector<Ref<Socket>> inputs;   // only the first takes part in play
  std::vector<Ref<Socket>> outputs;  // only the first takes part in play
  Ref<Sequencer> sequencer;

  Status status = Status::Idle;
  bool hasInvalidData = false;

  virtual void CreateSockets() { OnInit(); }
  virtual void OnInit() {}
  virtual std::string info() const;
  virtual std::string icon() const { return ""; }

  Socket* firstInputSocket() const;
  Socket* firstOutputSocket() const;
  // The nodes joined to the first output socket; none when it has no noodle.
  const std::vector<Ref<Node>>* GetChildNodes() const;
  // Stop, Finish or Error.
  bool hasFinished() const { return status == Status::Stop || status == Status::Finish || status == Status::Error; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(Node::Status, Idle, Running, Stop, Finish, Error)
BOOST_DESCRIBE_STRUCT(Node, (), (name, position, isActive, inputs, outputs, sequencer))
}  // namespace GameLogic
