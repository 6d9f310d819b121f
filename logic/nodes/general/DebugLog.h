#pragma once

#include <string>

#include "logic/nodes/TaskNode.h"

namespace GameLogic {

// Writes a line to the log when it is an error line; the other kinds are notes for the script's author.
class DebugLog : public TaskNode {
 public:
  enum class LogType { Normal = 0, Warning = 1, Error = 2 };

  std::string log = "Hello World";
  LogType logType = LogType::Normal;

  void OnExecute() override;
  void FastForwardExecute() override { OnExecute(); }
  std::string info() const override { return log; }
};

}  // namespace GameLogic

// Descriptions live in the types' namespace, where lookup finds them.
namespace GameLogic {
BOOST_DESCRIBE_ENUM(DebugLog::LogType, Normal, Warning, Error)
BOOST_DESCRIBE_STRUCT(DebugLog, (), (log, logType))
}  // namespace GameLogic
